// The test driver's widget, drawing, clipboard and printing calls.
#include "Driver.h"

#include "CBOX.h"
#include "ComboBoxClass.h"
#include "EVENT.h"
#include "HeadlessGraphicsDriver.h"
#include "HeadlessSystemDriver.h"
#include "LBOX.h"
#include "ListBoxClass.h"
#include "PlatformFailure.h"
#include "ResClass.h"
#include "ResObject.h"
#include "SLIDR.h"
#include "SliderClass.h"
#include "WidgetInput.h"

namespace {

// Offers the test calls that depend on a widget's class, and the reading of drawings, clipboard
// and printed pages. A widget is found by name, and an action meant for one class checks that
// class before it touches the widget. List cells and combo boxes are worked with posted mouse
// events, which take effect when processed, while SetSlider changes the model at once.
ResObject* Obj(RES_Obj object)
{
    return ResObject::Check(object, "the driver");
}

template <typename Class>
bool Is(RES_Obj widget)
{
    // The test is made on the class object behind the widget's class name, so classes derived from
    // Class pass too.
    return dynamic_cast<const Class*>(&ResClass::Of(Obj(widget)->className)) != nullptr;
}

} // namespace

void Driver::SelectRow(const std::string& list, int32_t row, RES_Obj window)
{
    SelectCell(list, 1, row, window);
}

void Driver::SelectCell(const std::string& list, int32_t col, int32_t row, RES_Obj window)
{
    ClickCell(list, col, row, 0, window);
}

void Driver::ClickCell(const std::string& list, int32_t col, int32_t row, int32_t mods, RES_Obj window)
{
    RES_Obj win = Window(window);
    RES_Obj widget = Named(list, win);
    if (!Is<ListBoxClass>(widget))
        PLATFORM_Fail("the driver's " + list + " is not a list box");
    // The rectangle can be asked for the current cell only, so the wanted cell is made current,
    // brought into view and measured. The former cell is then restored, so that the click itself
    // does the selecting.
    int32_t saved = LBOX_CurQueryCell(widget);
    if (!LBOX_GoColRow(widget, col, row))
        PLATFORM_Fail("the driver was given no cell (columns and rows count from 1)");
    LBOX_CurShow(widget);
    RES_Box cell;
    LBOX_CurQueryRects(widget, &cell, nullptr);
    LBOX_GoCell(widget, saved);
    // Tests the point that will be clicked, not the whole cell. In a list 100 wide, a cell at 80
    // that is 30 wide passes with its middle at 95, while one 40 wide fails at 100.
    if (cell.x + cell.w / 2 >= Obj(widget)->box.w)
        PLATFORM_Fail("the driver's cell lies beyond the list's width");
    int32_t x, y;
    // The cell's rectangle counts from the list's corner, but mouse events need window
    // coordinates.
    WGT_OffsetInWindow(Obj(widget), &x, &y);
    x += cell.x + cell.w / 2;
    y += cell.y + cell.h / 2;
    MouseDown(static_cast<int16_t>(x), static_cast<int16_t>(y), 1, mods, win);
    MouseUp(static_cast<int16_t>(x), static_cast<int16_t>(y), 1, mods, win);
}

void Driver::EditCell(const std::string& list, int32_t col, int32_t row, const std::string& text, RES_Obj window)
{
    RES_Obj win = Window(window);
    SelectCell(list, col, row, win);
    // Type turns the newline into the Return key, which follows the text.
    Type(text + "\n", 0, win);
}

void Driver::ChooseComboElement(const std::string& box, const std::string& label, RES_Obj window)
{
    RES_Obj win = Window(window);
    RES_Obj widget = Named(box, win);
    if (!Is<ComboBoxClass>(widget))
        PLATFORM_Fail("the driver's " + box + " is not a combo box");
    // The answer waits in the system driver until the posted click is processed and a popup opens.
    ChoosePopupItem(label);
    ClickAt(win, widget);
}

void Driver::ChooseComboSubElement(const std::string& box, const std::string& label, const std::string& subLabel,
                                   RES_Obj window)
{
    RES_Obj win = Window(window);
    RES_Obj widget = Named(box, win);
    if (!Is<ComboBoxClass>(widget))
        PLATFORM_Fail("the driver's " + box + " is not a combo box");
    ChoosePopupItem(label, subLabel);
    ClickAt(win, widget);
}

void Driver::SetSlider(const std::string& slider, int32_t position, RES_Obj window)
{
    RES_Obj widget = Named(slider, Window(window));
    if (!Is<SliderClass>(widget))
        PLATFORM_Fail("the driver's " + slider + " is not a slider");
    // No mouse event is involved, so the press notification has to be sent by hand for the program
    // to learn of the new position.
    SLIDR_SetThumbPos(widget, position);
    RES_Notify(widget, NFY_PRESS);
}

std::string Driver::Label(const std::string& widget, RES_Obj window) const
{
    RES_Obj object = Named(widget, window);
    if (Is<ComboBoxClass>(object))
        return CBOX_ChosenGetLabel(object);
    return Obj(object)->label;
}

std::string Driver::Text(const std::string& widget, RES_Obj window) const
{
    RES_Obj object = Named(widget, window);
    if (Is<ListBoxClass>(object))
        return LBOX_GetEditStr(object);
    return Obj(object)->text;
}

int32_t Driver::State(const std::string& widget, RES_Obj window) const
{
    RES_Obj object = Named(widget, window);
    // The number depends on the class: the chosen index of a combo box, the current cell of a
    // list, the thumb position of a slider, and otherwise the value field.
    if (Is<ComboBoxClass>(object))
        return CBOX_ChosenGetIndex(object);
    if (Is<ListBoxClass>(object))
        return LBOX_CurQueryCell(object);
    if (Is<SliderClass>(object))
        return SLIDR_GetThumbPos(object);
    return Obj(object)->value;
}

const std::vector<DrawCall>& Driver::Drawing(RES_Obj window) const
{
    // Static, so that the reference returned for a window without a canvas stays valid. For other
    // windows it is the canvas's own list, which later drawing changes.
    static const std::vector<DrawCall> none;
    const HeadlessGraphicsDriver::Canvas* canvas = graphics_->Find(Obj(Window(window)));
    return canvas ? canvas->calls : none;
}

void Driver::Expose(RES_Obj window)
{
    EVENT_PostUpdate(Window(window));
}

uint32_t Driver::Pixel(int16_t x, int16_t y, RES_Obj window) const
{
    const HeadlessGraphicsDriver::Canvas* canvas = graphics_->Find(Obj(Window(window)));
    // A window that has no canvas yet reads as 0xFFFFFF everywhere.
    return canvas ? canvas->raster.Pixel(x, y) : 0xFFFFFF;
}

void Driver::ClearDrawing(RES_Obj window)
{
    // Empties the list of calls only; the raster keeps its pixels, so Pixel answers as before.
    graphics_->Clear(Obj(Window(window)));
}

void Driver::SetClipboard(const std::string& text)
{
    system_->clipboard = text;
}

std::string Driver::Clipboard() const
{
    return system_->clipboard;
}

void Driver::FailClipboardRead(bool fail)
{
    system_->clipboardReadFails = fail;
}

void Driver::AnswerPrintDialog(bool print)
{
    system_->printAnswers.push_back(print);
}

void Driver::SetPrintDirectory(const std::string& directory)
{
    // When this is empty, pages go to the system's temporary directory.
    system_->printDirectory = directory;
}

const std::vector<std::string>& Driver::PrintedPages() const
{
    return system_->printedPages;
}

const std::vector<std::vector<DrawCall>>& Driver::PrintedDrawing() const
{
    // Runs in step with PrintedPages: the same index gives the calls and the file of one page.
    return system_->printedCalls;
}
