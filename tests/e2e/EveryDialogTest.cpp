// Every dialog of the resource file, opened the way a user opens it (a menu choice, a
// button of another dialog, a double click), each of its controls used once by input
// posted at the control, then closed by OK or Cancel. One row a dialog: where it is
// reached from, what must hold first, how it closes and, for some, what the use changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ADocumentPreferences.h"
#include "AMeshDocument.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AToolManager.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "ApplicationFixture.h"
#include "AStartupRegistrar.h"
#include "CBOX.h"
#include "CommandNumbers.h"
#include "DRAW.h"
#include "Driver.h"
#include "EVENT.h"
#include "LBOX.h"
#include "PlatformFailure.h"
#include "RES.h"
#include "WGT.h"
#include "WIN.h"

namespace {

namespace fs = std::filesystem;

class EveryDialog;

// How one dialog is reached and closed. The steps run one a turn in the document
// window (or in a dialog they open on the way); the last opens the dialog.
struct DialogRow {
    const char* dialog;   // the window's resource name
    const char* document; // a sample of examples/, or "" for the new document
    const char* layer;    // the layer chosen in the layers combo first, or ""
    std::vector<std::function<void(EveryDialog&)>> steps;
    const char* closer = "Ok*TButton";
    // Controls left alone: those that close the dialog, or a user would not use at once.
    std::set<std::string> leave = {};
    // Files the user has beside the document (a name and its text).
    std::vector<std::pair<const char*, const char*>> files = {};
    // What is typed into a field, where "2" does not do.
    std::map<std::string, std::string> typed = {};
    // What the use changed, once the dialog has closed.
    std::function<void(EveryDialog&)> check = {};
};

std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

// The points of a widget, in the window.
RES_Box InWindow(RES_Obj widget, RES_Obj window)
{
    RES_Box box;
    WGT_GetBox(widget, &box);
    for (RES_Obj o = RES_GetParent(widget); o && o != window; o = RES_GetParent(o)) {
        RES_Box outer;
        WGT_GetBox(o, &outer);
        box.x = static_cast<int16_t>(box.x + outer.x);
        box.y = static_cast<int16_t>(box.y + outer.y);
    }
    return box;
}

bool Shown(RES_Obj widget, RES_Obj window)
{
    for (RES_Obj o = widget; o && o != window; o = RES_GetParent(o))
        if (!WGT_IsVisible(o))
            return false;
    return WGT_IsEnabled(widget);
}

void Click(Driver& driver, RES_Obj window, int16_t x, int16_t y)
{
    driver.MouseDown(x, y, 1, 0, window);
    driver.MouseUp(x, y, 1, 0, window);
}

void ClickWidget(Driver& driver, RES_Obj window, RES_Obj widget)
{
    RES_Box box = InWindow(widget, window);
    Click(driver, window, static_cast<int16_t>(box.x + box.w / 2), static_cast<int16_t>(box.y + box.h / 2));
}

// The controls a user works, in the resource's order, panels included.
void Controls(RES_Obj object, std::vector<RES_Obj>& out)
{
    for (int32_t i = 0; i < RES_GetNumChildren(object); ++i) {
        RES_Obj child = RES_GetNthChild(object, i);
        if (!child || RES_GetKind(child) != ResKind::Widget)
            continue;
        const std::string kind = RES_GetClass(child);
        if (kind == "TButton" || kind == "IButton" || kind == "TField" || kind == "CBox" || kind == "ListBox" ||
            kind == "Slider")
            out.push_back(child);
        Controls(child, out);
    }
}

// The texts of shown text areas and buttons that do not fit their boxes. The headless
// measure gives every character the same width, about 1.2 times the average of the
// dialog font on a screen, so a text is taken to fit within 1.2 times its box.
void Clipped(RES_Obj object, RES_Obj window, std::string& out)
{
    for (int32_t i = 0; i < RES_GetNumChildren(object); ++i) {
        RES_Obj child = RES_GetNthChild(object, i);
        if (!child || RES_GetKind(child) != ResKind::Widget || !WGT_IsVisible(child))
            continue;
        const std::string kind = RES_GetClass(child), label = RES_GetLabel(child);
        if ((kind == "TArea" || kind == "TButton") && !label.empty()) {
            RES_Box box;
            WGT_GetBox(child, &box);
            int16_t w = 0, h = 0;
            DRAW_QueryMultiLineTextExt(child, label, &w, &h);
            if (w * 5 > box.w * 6 || h > box.h)
                out += std::string(" ") + RES_GetName(child) + " \"" + label + "\" needs " + std::to_string(w) + "x" +
                       std::to_string(h) + " in " + std::to_string(box.w) + "x" + std::to_string(box.h) + ";";
        }
        Clipped(child, window, out);
    }
}

RES_Obj FindWindow(Driver& driver, const std::string& name)
{
    for (RES_Obj window : driver.OpenWindows())
        if (RES_GetName(window) == name)
            return window;
    return nullptr;
}

// Chooses the layer in the layers combo of the document window.
auto Layer(const std::string& name)
{
    return [name](auto& t) { t.D().ChooseComboElement("A*LayersCBox", name); };
}

class EveryDialog : public ApplicationFixture, public ::testing::WithParamInterface<DialogRow> {
public:
    // What the program runs after its set-up, as the program does.
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        RunStartupFunctions();
    }
    void TearDown() override
    {
        try {
            ApplicationFixture::TearDown();
            if (!folder_.empty())
                fs::remove_all(folder_);
        } catch (...) {
            ADD_FAILURE() << "closing the documents failed: " << PLATFORM_LastFailureMessage() << "\n" << log_.str();
        }
    }

    // Runs the row; answers what went wrong, empty when nothing did.
    std::string Exercise(const DialogRow& row)
    {
        row_ = &row;
        steps_.clear();
        if (*row.layer)
            steps_.push_back(Layer(row.layer));
        steps_.insert(steps_.end(), row.steps.begin(), row.steps.end());
        std::vector<std::string> arguments;
        char pattern[] = "/tmp/tessorand-dialogs-XXXXXX";
        if (!mkdtemp(pattern))
            return "no scratch folder";
        folder_ = pattern;
        if (*row.document) {
            fs::copy_file(fs::path(TESSORAND_EXAMPLES) / row.document, fs::path(folder_) / row.document);
            arguments.push_back(folder_ + "/" + row.document);
        }
        for (const auto& [name, text] : row.files) {
            std::FILE* file = std::fopen((fs::path(folder_) / name).c_str(), "w");
            std::fputs(text, file);
            std::fclose(file);
        }
        Driver::Responder responder;
        responder.input = [this](WaitKind kind) { return Input(kind); };
        responder.alert = [this](const AlertRequest& request) {
            size_t chosen = 0;
            for (size_t i = 0; i < request.answers.size(); ++i)
                if (request.answers[i] == request.cancelAnswer)
                    chosen = i;
            for (size_t i = 0; i < request.labels.size(); ++i)
                if (ending_ && request.labels[i] == "Don't Save")
                    chosen = i;
            log_ << "  alert \"" << request.text << "\" answered " << request.labels[chosen] << "\n";
            return chosen;
        };
        responder.question = [this](const QuestionRequest& request) -> std::optional<std::string> {
            log_ << "  question \"" << request.prompt << "\" cancelled\n";
            return std::nullopt;
        };
        responder.fileChooser = [this](const FileChooserRequest&) -> std::optional<std::string> {
            log_ << "  file chooser cancelled\n";
            return std::nullopt;
        };
        responder.popup = [this](const std::vector<Driver::PopupEntry>& entries) {
            // The first enabled item (after those a step skips): a list cell's menu shows what it offers.
            int32_t skip = std::exchange(popupSkip_, 0);
            if (skip < 0)
                for (size_t i = entries.size(); i-- > 0;)
                    if (entries[i].enabled && entries[i].submenu.empty()) {
                        log_ << "  popup: " << entries[i].label << "\n";
                        return std::vector<int32_t>{static_cast<int32_t>(i)};
                    }
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].enabled && entries[i].submenu.empty() && skip-- <= 0) {
                    log_ << "  popup: " << entries[i].label << "\n";
                    return std::vector<int32_t>{static_cast<int32_t>(i)};
                }
            return std::vector<int32_t>{};
        };
        responder.print = [] { return false; };
        driver.Respond(responder);
        driver.SetClockStep(1);
        Run(arguments);
        std::string failure = failure_;
        if (failure.empty() && phase_ != Phase::Done)
            failure = "the run ended before the dialog was closed";
        return failure.empty() ? failure : failure + "\n" + log_.str();
    }
    void Fail(const std::string& text)
    {
        if (failure_.empty())
            failure_ = text;
    }
    Driver& D() { return driver; }
    AMeshDocument* Document() { return Front(); }
    AToolManager* Tools() { return Front()->GetToolManager(); }
    // The grid layer of the front document, and a point of its grid in the window: between
    // the centres of two blocks, by the weight of the second.
    AGridLayer* GridLayer()
    {
        ALayerManager* layers = Front()->GetLayerManager();
        for (int32_t i = 0; i < layers->GetLayerCount(); ++i)
            if (auto* grid = dynamic_cast<AGridLayer*>(layers->GetLayer(i)))
                return grid;
        return nullptr;
    }
    std::pair<int16_t, int16_t> GridPoint(ABlockId from, ABlockId to, double weight)
    {
        AGridLayer* layer = GridLayer();
        const APoint a = layer->GetGrid()->GetBlockCenter(from), b = layer->GetGrid()->GetBlockCenter(to);
        return WorldPoint(APoint(a.x + (b.x - a.x) * weight, a.y + (b.y - a.y) * weight));
    }
    // A point of the drawing in the window.
    std::pair<int16_t, int16_t> WorldPoint(APoint world)
    {
        AGridLayer* layer = GridLayer();
        const AScreenPoint p = layer->WorldToScreen(world);
        AScreenPoint16 out;
        layer->LogicalToToolkit(p, &out);
        RES_Box box;
        RES_QueryBox(layer->GetToolkitWidget(), &box);
        return {int16_t(out.x + box.x), int16_t(out.y + box.y)};
    }
    // The next popup menu no script answers takes its enabled item after the first skip ones
    // (the last for a negative skip).
    void SkipInNextPopup(int32_t skip) { popupSkip_ = skip; }
    RES_Obj Dialog() const { return dialog_; }
    const std::vector<std::string>& Used() const { return used_; }
    std::string DocumentFolder() const { return folder_; }

private:
    enum class Phase { Reaching, Using, Closing, Ending, Done };

    bool Input(WaitKind kind)
    {
        if (++turns_ > 2000) {
            Fail("the program did not let go of its dialogs");
            return false;
        }
        RES_Obj front = driver.FrontWindow();
        switch (phase_) {
        case Phase::Reaching:
            if (step_ < steps_.size()) {
                steps_[step_++](*this);
                return true;
            }
            dialog_ = FindWindow(driver, row_->dialog);
            if ((!dialog_ || front != dialog_) && front && grace_++ < 3) {
                // A command posted by the last step opens it at the next turn.
                driver.Expose(front);
                return true;
            }
            if (!dialog_ || front != dialog_) {
                std::string layers;
                if (RES_Obj combo = front ? RES_FindChild(front, "A*LayersCBox") : nullptr)
                    for (int32_t i = 0; i < CBOX_GetMaxElts(combo); ++i)
                        if (CBOX_GoIndex(combo, i))
                            layers += " \"" + CBOX_CurGetLabel(combo) + "\"";
                if (AMeshDocument* document = Front())
                    for (int32_t i = 0; i < document->GetLayerManager()->GetLayerCount(); ++i)
                        layers += " [" + Std(document->GetLayerManager()->GetLayer(i)->GetName()) + "]";
                Fail(std::string("the dialog ") + row_->dialog + " did not open; in front: " +
                     (front ? RES_GetName(front) : "nothing") + " \"" + driver.Title(front) + "\"; layers:" + layers);
                return End(kind);
            }
            if (std::string clipped; Clipped(dialog_, dialog_, clipped), !clipped.empty())
                Fail(std::string("texts of ") + row_->dialog + " do not fit:" + clipped);
            Controls(dialog_, controls_);
            phase_ = Phase::Using;
            [[fallthrough]];
        case Phase::Using:
            if (!RES_IsLive(dialog_) || !FindWindow(driver, row_->dialog)) {
                Fail(std::string("the dialog closed after ") + (used_.empty() ? "nothing" : used_.back()));
                return End(kind);
            }
            if (front != dialog_)
                return CloseNested(front);
            while (next_ < controls_.size()) {
                RES_Obj control = controls_[next_++];
                if (!RES_IsLive(control) || !Shown(control, dialog_))
                    continue;
                const std::string name = RES_GetName(control);
                if (name == row_->closer || name == "Ok*TButton" || name == "Cancel*TButton" ||
                    row_->leave.count(name))
                    continue;
                Use(control);
                return true;
            }
            if (RES_Obj closer = RES_FindChild(dialog_, row_->closer); closer && Shown(closer, dialog_)) {
                log_ << "close by " << row_->closer << "\n";
                if (std::string(RES_GetClass(closer)) == "ListBox")
                    Use(closer);
                else
                    ClickWidget(driver, dialog_, closer);
            } else {
                Fail(std::string("the dialog shows no ") + row_->closer);
                return End(kind);
            }
            phase_ = Phase::Closing;
            return true;
        case Phase::Closing:
            if (FindWindow(driver, row_->dialog)) {
                if (front && front != FindWindow(driver, row_->dialog))
                    return CloseNested(front);
                Fail(std::string("the dialog stayed open after ") + row_->closer);
                return End(kind);
            }
            phase_ = Phase::Ending;
            if (row_->check)
                row_->check(*this);
            [[fallthrough]];
        case Phase::Ending:
            if (kind != WaitKind::NextEvent)
                return End(kind);
            phase_ = Phase::Done;
            ending_ = true;
            return false;
        case Phase::Done:
            return End(kind);
        }
        return false;
    }

    // Leaves whatever runs: the dialogs by Cancel or Escape, then the loop.
    bool End(WaitKind kind)
    {
        ending_ = true;
        if (kind == WaitKind::NextEvent)
            return false;
        if (RES_Obj front = driver.FrontWindow())
            return CloseNested(front);
        return false;
    }

    bool CloseNested(RES_Obj window)
    {
        log_ << "  close " << RES_GetName(window) << "\n";
        for (const char* name : {"Cancel*TButton", "Ok*TButton"})
            if (RES_Obj button = RES_FindChild(window, name); button && Shown(button, window)) {
                ClickWidget(driver, window, button);
                return true;
            }
        driver.Key(EVENT_KEY_ESCAPE, 27, 0, window);
        return true;
    }

    void Use(RES_Obj control)
    {
        const std::string kind = RES_GetClass(control), name = RES_GetName(control);
        used_.push_back(name);
        log_ << "use " << name << "\n";
        driver.AdvanceClock(700);
        if (kind == "TField") {
            ClickWidget(driver, dialog_, control);
            driver.Key(EVENT_KEY_CHAR, 'a', EVENT_MOD_CTRL, dialog_);
            auto typed = row_->typed.find(name);
            driver.Type(typed == row_->typed.end() ? "2" : typed->second, 0, dialog_);
        } else if (kind == "CBox") {
            // The next element after the chosen one (or the first).
            int32_t count = CBOX_GetMaxElts(control);
            int32_t chosen = CBOX_ChosenGetIndex(control);
            std::string label;
            for (int32_t i = 1; i <= count && label.empty(); ++i) {
                int32_t index = (std::max(chosen, 0) + i) % count;
                if (CBOX_GoIndex(control, index) && index != chosen)
                    label = CBOX_CurGetLabel(control);
            }
            if (!label.empty() && label != "-")
                driver.ChoosePopupItem(label);
            ClickWidget(driver, dialog_, control);
        } else if (kind == "ListBox") {
            int32_t rows = LBOX_GetUsedRows(control);
            if (rows <= 0) {
                ClickWidget(driver, dialog_, control);
                return;
            }
            int32_t saved = LBOX_CurQueryCell(control);
            LBOX_GoColRow(control, 1, std::min(rows, 2));
            LBOX_CurShow(control);
            RES_Box cell;
            LBOX_CurQueryRects(control, &cell, nullptr);
            LBOX_GoCell(control, saved);
            RES_Box box = InWindow(control, dialog_);
            Click(driver, dialog_, static_cast<int16_t>(box.x + cell.x + std::min<int16_t>(cell.w / 2, 20)),
                  static_cast<int16_t>(box.y + cell.y + cell.h / 2));
        } else if (kind == "Slider") {
            driver.SetSlider(name, 1, dialog_);
        } else {
            ClickWidget(driver, dialog_, control);
        }
    }

    const DialogRow* row_ = nullptr;
    std::vector<std::function<void(EveryDialog&)>> steps_;
    std::string folder_;
    Phase phase_ = Phase::Reaching;
    size_t step_ = 0, next_ = 0;
    int32_t grace_ = 0;
    int32_t turns_ = 0;
    bool ending_ = false;
    int32_t popupSkip_ = 0;
    RES_Obj dialog_ = nullptr;
    std::vector<RES_Obj> controls_;
    std::vector<std::string> used_;
    std::string failure_;
    std::ostringstream log_;
};

// Steps of a user.
// The menu item, which must be there and enabled, as a user sees it.
auto Menu(int16_t id)
{
    return [id](EveryDialog& t) {
        Driver& d = t.D();
        Driver::MenuItemState item = d.MenuItem(id);
        if (!item.found || !item.enabled || !item.visible)
            ADD_FAILURE() << "the menu item " << id << " \"" << item.label << "\" is "
                          << (!item.found ? "missing" : !item.visible ? "hidden" : "dimmed");
        d.ChooseMenuItem(id);
    };
}
auto Press(const std::string& button)
{
    return [button](EveryDialog& t) { t.D().PressButton(button); };
}

// The file chooser's next answer: that file of the scratch folder.
auto Answer(const std::string& name)
{
    return [name](EveryDialog& t) { t.D().AnswerFileChooser(t.DocumentFolder() + "/" + name); };
}
// Presses the button and answers the popup menu it opens with its enabled item after skip ones.
auto PressForPopup(const std::string& button, int32_t skip)
{
    return [button, skip](EveryDialog& t) {
        t.SkipInNextPopup(skip);
        t.D().PressButton(button);
    };
}
// Types into the field of the front window, over what it holds.
auto TypeOver(const std::string& field, const std::string& text)
{
    return [field, text](EveryDialog& t) {
        t.D().TypeInto(field, "");
        t.D().Key(EVENT_KEY_CHAR, 'a', EVENT_MOD_CTRL);
        t.D().Type(text);
    };
}
// Steps as one turn.
auto Together(std::vector<std::function<void(EveryDialog&)>> steps)
{
    return [steps](EveryDialog& t) {
        for (const auto& step : steps)
            step(t);
    };
}

// A double click with the arrow tool between two blocks' centres (at the first's for 0).
auto DoubleClickGrid(ABlockId from, ABlockId to, double weight)
{
    return [from, to, weight](EveryDialog& t) {
        auto [x, y] = t.GridPoint(from, to, weight);
        for (int i = 0; i < 2; ++i) {
            t.D().MouseDown(x, y);
            t.D().MouseUp(x, y);
        }
    };
}
// A click on the grid's lever, which selects and locks the grid; the lock released by the
// menu then lets clicks choose blocks.
auto ChooseBlocks()
{
    return [](EveryDialog& t) {
        AGridLayer* layer = t.GridLayer();
        const AScreenRect r = layer->WorldRectToScreen(layer->GetGrid()->GetRect());
        AScreenPoint16 out;
        layer->LogicalToToolkit(AScreenPoint{r.x + 2, r.y + 2}, &out);
        RES_Box box;
        RES_QueryBox(layer->GetToolkitWidget(), &box);
        t.D().MouseDown(int16_t(out.x + box.x), int16_t(out.y + box.y));
        t.D().MouseUp(int16_t(out.x + box.x), int16_t(out.y + box.y));
        t.D().AdvanceClock(1000);
    };
}
// A click with the current tool at a point of the drawing.
auto ClickWorld(double x, double y)
{
    return [x, y](EveryDialog& t) {
        auto [wx, wy] = t.WorldPoint(APoint(x, y));
        t.D().AdvanceClock(1000);
        t.D().MouseDown(wx, wy);
        t.D().MouseUp(wx, wy);
    };
}
// A drag with the current tool from one block's centre to another's: the press and a
// first move, which post the tool's tracker; the rest when it waits.
std::vector<std::function<void(EveryDialog&)>> DragGrid(ABlockId from, ABlockId to)
{
    return {[from, to](EveryDialog& t) {
                auto [x0, y0] = t.GridPoint(from, from, 0);
                auto [x1, y1] = t.GridPoint(to, to, 0);
                t.D().MouseDown(x0, y0);
                t.D().MouseMove(int16_t((x0 + x1) / 2), int16_t((y0 + y1) / 2));
            },
            [to](EveryDialog& t) {
                auto [x1, y1] = t.GridPoint(to, to, 0);
                t.D().MouseMove(x1, y1);
                t.D().MouseUp(x1, y1);
                t.D().MouseMove(x1, y1);
            }};
}

// The template editor's first expression item chosen in its outline (the mesh layer's
// template: a file, a line, then expressions).
auto ExpressionItem()
{
    return [](EveryDialog& t) { t.D().SelectRow("Items*ExportOutline", 3); };
}

// The template editor's outline, which holds more rows than fit, scrolled as a user does:
// the wheel over it, its scroll bar's arrows, trough and thumb, then a click on a row that
// only scrolling brings into view. Each step checks what the one before it did.
std::vector<std::function<void(EveryDialog&)>> ScrollTheOutline()
{
    constexpr int16_t kBar = 15; // the bar is as thick as the view's
    struct Outline {
        RES_Obj list;
        RES_Box box; // in the window
        int32_t top, rows, shown;
        int16_t rowHeight;
    };
    auto outline = [](EveryDialog& t) {
        RES_Obj window = t.D().FrontWindow();
        RES_Obj list = RES_FindChild(window, "Items*ExportOutline");
        RES_Box box = InWindow(list, window);
        int32_t cell = 0, saved = LBOX_CurQueryCell(list);
        LBOX_GoColRow(list, 1, 1);
        RES_Box first;
        LBOX_CurQueryRects(list, &first, nullptr);
        LBOX_GoCell(list, saved);
        int32_t top = LBOX_FindCell(list, 2, 2, &cell) ? LBOX_CellRow(cell) : 0;
        const int16_t rowHeight = std::max<int16_t>(1, first.h);
        return Outline{list, box, top, LBOX_GetUsedRows(list), box.h / rowHeight, rowHeight};
    };
    auto expectTop = [outline](const char* after, std::function<int32_t(const Outline&)> wanted) {
        return [=](EveryDialog& t) {
            Outline o = outline(t);
            if (o.top != wanted(o))
                t.Fail(std::string("after ") + after + " the outline's top row is " + std::to_string(o.top) +
                       ", not " + std::to_string(wanted(o)) + " (" + std::to_string(o.rows) + " rows, " +
                       std::to_string(o.shown) + " shown)");
        };
    };
    auto clickBar = [outline](int16_t fromBottom) {
        return [=](EveryDialog& t) {
            Outline o = outline(t);
            const int16_t x = static_cast<int16_t>(o.box.x + o.box.w - kBar / 2);
            const int16_t y = static_cast<int16_t>(fromBottom < 0 ? o.box.y - fromBottom : o.box.y + o.box.h - fromBottom);
            t.D().MouseDown(x, y);
            t.D().MouseUp(x, y);
        };
    };
    auto wheel = [outline](int32_t notches) {
        return [=](EveryDialog& t) {
            Outline o = outline(t);
            t.D().Wheel(static_cast<int16_t>(o.box.x + o.box.w / 3), static_cast<int16_t>(o.box.y + o.box.h / 2), notches);
        };
    };
    return {
        [outline](EveryDialog& t) {
            Outline o = outline(t);
            if (o.rows < o.shown + 4)
                t.Fail("the mesh layer's template fills the outline: " + std::to_string(o.rows) + " rows");
            if (!LBOX_FindCell(o.list, static_cast<int16_t>(o.box.w - kBar - 1), 2, &o.top) ||
                LBOX_FindCell(o.list, static_cast<int16_t>(o.box.w - kBar + 1), 2, &o.top))
                t.Fail("the outline's rows reach under its scroll bar");
        },
        wheel(3),
        expectTop("three notches of the wheel down", [](const Outline&) { return 4; }),
        clickBar(3), // the down arrow
        expectTop("the down arrow", [](const Outline&) { return 5; }),
        wheel(-1),
        expectTop("a notch of the wheel up", [](const Outline&) { return 4; }),
        clickBar(-(kBar + 1)), // the trough just below the up arrow, above the thumb
        expectTop("a click in the trough above the thumb", [](const Outline&) { return 1; }),
        clickBar(kBar + 1), // the trough just above the down arrow, below the thumb
        expectTop("a click in the trough below the thumb",
                  [](const Outline& o) { return std::min(1 + o.shown, o.rows - o.shown + 1); }),
        clickBar(-2), // the up arrow
        expectTop("the up arrow", [](const Outline& o) { return std::min(1 + o.shown, o.rows - o.shown + 1) - 1; }),
        wheel(-50),
        expectTop("the wheel up past the first row", [](const Outline&) { return 1; }),
        // The thumb, at the top, dragged to the bottom of the trough: the last rows show.
        [outline](EveryDialog& t) {
            Outline o = outline(t);
            const int16_t x = static_cast<int16_t>(o.box.x + o.box.w - kBar / 2);
            t.D().Drag(x, static_cast<int16_t>(o.box.y + kBar + 4), x, static_cast<int16_t>(o.box.y + o.box.h - 2), 6);
        },
        expectTop("dragging the thumb down", [](const Outline& o) { return o.rows - o.shown + 1; }),
        // The last row, brought into view, chosen by a click.
        [outline](EveryDialog& t) {
            Outline o = outline(t);
            const int16_t y = static_cast<int16_t>(o.box.y + (o.shown - 1) * o.rowHeight + o.rowHeight / 2);
            t.D().MouseDown(static_cast<int16_t>(o.box.x + 40), y);
            t.D().MouseUp(static_cast<int16_t>(o.box.x + 40), y);
        },
        [outline](EveryDialog& t) {
            Outline o = outline(t);
            if (!LBOX_GoSelFirst(o.list) || LBOX_CellRow(LBOX_CurQueryCell(o.list)) != o.rows)
                t.Fail("a click on the last row, scrolled into view, did not select it");
        },
    };
}

// The sample's outlines meshed by "Automatic Mesh..." on the mesh layer, as a modeller
// does before working the mesh.
const std::vector<std::function<void(EveryDialog&)>> kMeshed = {Layer("Mesh"), Menu(kCmdMeshAll), Press("Ok*TButton")};

std::vector<std::function<void(EveryDialog&)>> Then(std::vector<std::function<void(EveryDialog&)>> first,
                                                    const std::vector<std::function<void(EveryDialog&)>>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::vector<std::function<void(EveryDialog&)>> Meshed(std::vector<std::function<void(EveryDialog&)>> then)
{
    std::vector<std::function<void(EveryDialog&)>> steps = kMeshed;
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

const DialogRow kRows[] = {
    {"dAboutDBox", "", "", {[](EveryDialog& t) { t.D().About(); }}},
    {"dScaleNUnitsDialogBox", "", "", {Menu(kCmdScaleUnits)}},
    {"dDrawingSizeDialogBox", "", "", {Menu(kCmdDrawingSize)}, "Cancel*TButton"},
    {"PreferencesDialogBox", "", "", {Menu(kCmdPreferences)}},
    // The first panel alone, and what its fields took.
    {"PreferencesDialogBox", "", "", {Menu(kCmdPreferences)}, "Ok*TButton", {"Prefs*PrefsIcons", "Revert*TButton"}, {}, {},
     [](EveryDialog& t) {
         // "2" typed into every field of the first panel.
         ADocumentPreferences& prefs = t.Document()->GetPreferences();
         if (prefs.NumSmoothIter != 2 || std::abs(prefs.MinAngle - 2 * 0.017453292519943295) > 1e-12)
             t.Fail("the typed preferences were not stored");
     }},
    {"dGotoPosDBox", "", "", {Menu(kCmdGotoPosition)}, "Cancel*TButton"},
    {"LayersDialogBox", "", "", {Menu(kCmdLayers)}, "Ok*TButton", {}, {}, {},
     [](EveryDialog& t) {
         // "New" once, "Duplicate" once, "Remove" once: one more layer than the five.
         if (t.Document()->GetLayerManager()->GetLayerCount() != 6)
             t.Fail("the layers dialog left " + std::to_string(t.Document()->GetLayerManager()->GetLayerCount()) +
                    " layers");
     }},
    {"dAddMultipleDBox", "", "", {Menu(kCmdLayers), [](EveryDialog& t) { t.D().SelectRow("Layers*LayersList", 2); },
                                  Press("MultipleAdd*TButton")}},
    {"dImportOutOfDrawSizeDialogBox", "", "Domain Outline", {Together({Answer("far.txt"), Menu(kCmdImportText)})}, "Ok*TButton",
     {}, {{"far.txt", "5 1\n5000 5000\n6000 5000\n6000 6000\n5000 6000\n5000 5000\n"}}},
    {"dExportEditorDBox", "meshing.tsb", "Mesh", {Menu(kCmdEditTemplate)}, "Cancel*TButton"},
    {"dExportEditorDBox", "meshing.tsb", "Mesh", Then({Menu(kCmdEditTemplate)}, ScrollTheOutline()), "Cancel*TButton"},
    {"dNumFormatDBox", "meshing.tsb", "Mesh", {Menu(kCmdEditTemplate), ExpressionItem(), Press("ExprFormat*TButton")},
     "Ok*TButton", {}, {}, {{"TotalDigits*TField", "8"}, {"DecimalDigits*TField", "3"}}},
    {"dExpressionDialogBox", "meshing.tsb", "Mesh", {Menu(kCmdEditTemplate), ExpressionItem(), Press("ExpDialog*TButton")},
     "Cancel*TButton"},
    {"ParseErrorsDialogBox", "meshing.tsb", "Mesh",
     {Menu(kCmdEditTemplate), ExpressionItem(), Press("ExpDialog*TButton"), TypeOver("Expr*TField", "1+"),
      Press("Ok*TButton")}},
    {"TemplateParseErrorsDBox", "meshing.tsb", "Mesh", {Menu(kCmdEditTemplate), Together({Answer("bad.tpl"), Press("Load*TButton")})},
     "Ok*TButton", {}, {{"bad.tpl", "Loop: Nodes\nBogus: 1\nEnd loop\n"}}},
    {"dMeshAllDBox", "meshing.tsb", "Mesh", {Menu(kCmdMeshAll)}, "Cancel*TButton"},
    {"dExportDBox", "meshing.tsb", "", Meshed({Menu(kCmdExportText)}), "Cancel*TButton"},
    {"dExportDBox", "meshing.tsb", "", Meshed({Menu(kCmdExportTemplate)}), "Cancel*TButton"},
    {"dSearchDBox", "meshing.tsb", "", Meshed({Menu(120)}), "Cancel*TButton"},
    {"dMeshInfoDBox", "meshing.tsb", "", Meshed({Menu(710)})},
    {"dElemInfoDBox", "meshing.tsb", "", Meshed({Menu(kCmdSelectAll), Menu(711)})},
    {"dNodeInfoDBox", "meshing.tsb", "", Meshed({Menu(kCmdSelectAll), Menu(712)})},
    {"dGotoDBox", "meshing.tsb", "", Meshed({Menu(kCmdGotoObject1)}), "Cancel*TButton"},
    {"dRenumberDBox", "meshing.tsb", "", Meshed({Menu(kCmdSelectAll), Menu(611)})},
    {"dNoBadGuys", "meshing.tsb", "",
     {Menu(kCmdPreferences), TypeOver("MinAngle*TField", "1"), Press("Ok*TButton"), Layer("Mesh"), Menu(kCmdMeshAll),
      Press("Ok*TButton"), Menu(110)}},
    {"dListWindowDBox", "", "", {Menu(kCmdLayers), Together(std::vector<std::function<void(EveryDialog&)>>(17, Press("New*TButton"))),
                                 Press("Ok*TButton"), Layer("More layers...")},
     "List*ListBox", {}, {}, {},
     [](EveryDialog& t) {
         // The list's second row is the second layer.
         ALayerManager* layers = t.Document()->GetLayerManager();
         if (layers->GetCurrentLayer() != layers->GetLayer(1))
             t.Fail("the layer chosen in the list is not the current layer");
     }},
    {"dGetValuesDBox", "meshing.tsb", "Domain Outline", {Menu(711)}},
    {"dGotoDBox", "meshing.tsb", "Domain Outline", {Menu(kCmdGotoObject1)}, "Cancel*TButton"},
    {"dSearchDBox", "meshing.tsb", "Domain Outline", {Menu(120)}, "Cancel*TButton"},
    // "Auto" fills in the range of the data, which in the sample is one value: OK refuses it.
    {"dMinMaxDBox", "meshing.tsb", "Density", {PressForPopup("ColorsMenu*IButton", 1), Menu(kCmdColorRange)}, "Ok*TButton",
     {"Auto*TButton"}, {}, {{"Min*TField", "1"}, {"Max*TField", "9"}},
     [](EveryDialog& t) {
         ALayer* layer = t.Document()->GetLayerManager()->GetLayerByName(String("Density"));
         if (layer->GetColorMin() != 1 || layer->GetColorMax() != 9)
             t.Fail("the typed colour range was not taken");
     }},
    {"dGridInfoDBox", "grid.tsb", "Grid", {Menu(710)}},
    {"dBlockInfoDBox", "grid.tsb", "Grid", {ChooseBlocks(), Menu(140), DoubleClickGrid(ABlockId(1, 1), ABlockId(1, 1), 0)}},
    {"dLinePosDialogBox", "grid.tsb", "Grid", {ChooseBlocks(), Menu(140), DoubleClickGrid(ABlockId(1, 1), ABlockId(2, 1), 0.5)}, "Cancel*TButton"},
    {"dNumLinesDialogBox", "grid.tsb", "Grid", {ChooseBlocks(), Menu(140), Press("CreateLine*ToolButton"), DragGrid(ABlockId(1, 1), ABlockId(1, 3))[0],
      DragGrid(ABlockId(1, 1), ABlockId(1, 3))[1]},
     "Cancel*TButton"},
    {"dGotoBlockDBox", "grid.tsb", "Grid", {Menu(kCmdGotoObject1)}, "Cancel*TButton"},
    {"dSearchDBox", "grid.tsb", "Grid", {Menu(120)}, "Cancel*TButton"},
    {"dInactivateOnlyAlert", "autogrid.tsb", "Grid",
     {Press("MagicWand*ToolButton"), ClickWorld(15, 15), Press("MagicWand*ToolButton"), ClickWorld(15, 15)}, "Cancel*TButton", {"Yes*TButton", "No*TButton"}},
};

void PrintTo(const DialogRow& row, std::ostream* out)
{
    *out << row.dialog << " in " << (*row.document ? row.document : "a new document");
}

TEST_P(EveryDialog, OpensTakesEachControlAndCloses)
{
    EXPECT_EQ(Exercise(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryDialog, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<DialogRow>& info) {
                             std::string name = info.param.dialog;
                             name += std::string("_") + info.param.layer + "_" + std::to_string(info.index);
                             name.erase(std::remove_if(name.begin(), name.end(),
                                                       [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; }),
                                        name.end());
                             return name;
                         });

} // namespace
