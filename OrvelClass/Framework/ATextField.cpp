/*
 * Wraps a toolkit edit field and reports two things to the owner: each key handled as typing, and
 * the end of an entry. HandleEvent makes that choice, and both reports are dispatched under the
 * widget's name. Text, numbers and selection live in the toolkit object.
 */
#include "ATextField.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "EVENT.h"
#include "TED.h"

namespace {

AOIWidget* MakeField(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ATextField(owner, parent, object);
}

const AWidgetKind fieldKind{MakeField, 0};
AWidgetKindRegistrar fieldRegistrar("TField", &fieldKind);

} // namespace

ATextField::ATextField(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateFromResource(owner, parent, object);
}

ATextField::ATextField(ACommandHandler* owner, AInterfaceObject* parent, const AScreenRect16& rect)
{
    RES_Box box;
    box.x = rect.x;
    box.y = rect.y;
    box.w = rect.width;
    box.h = rect.height;
    // Without a resource, the toolkit field is created from the rectangle first and then attached
    // like a loaded one.
    CreateFromResource(owner, parent, TED_Create(&box));
}

void ATextField::HandleEvent(int32_t code)
{
    if (code == NFY_KEY) {
        int32_t key = EVENT_GetKeyCode();
        // Return and Enter finish the entry and are kept from the base class. Other keys go to it
        // first, so TextChanged is called after the key has been handled.
        if (key == EVENT_KEY_RETURN || key == EVENT_KEY_ENTER) {
            TextEntered(code);
        } else {
            AOIWidget::HandleEvent(code);
            TextChanged(code);
        }
    } else {
        AOIWidget::HandleEvent(code);
    }
    // Leaving the field ends an entry too, so TextEntered can come again after Return without a
    // change of text.
    if (code == NFY_FOCUS_LOST || code == NFY_TED_ACCEPT)
        TextEntered(code);
}

void ATextField::SetFont(const AFontHandle& font)
{
    // Styles the text already present, from the start over its full length.
    TED_SetIndexRangeStyle(GetToolkitObject(), 0, GetTextLength(), font.GetFont());
    AOIWidget::SetFont(font);
}

void ATextField::TextChanged(int32_t event)
{
    DispatchWidgetEvent(GetName(), this, event, 1);
}

void ATextField::TextEntered(int32_t event)
{
    DispatchWidgetEvent(GetName(), this, event, 1);
}

String ATextField::GetText()
{
    return String(TED_GetStr(GetToolkitObject()).c_str());
}

bool ATextField::GetLong(int32_t* value)
{
    return TED_GetInt32(GetToolkitObject(), value);
}

void ATextField::SetText(const String& text)
{
    // Before initialisation the text can only be given as the initial text.
    if (IsInitialized())
        TED_SetStr(GetToolkitObject(), text.CStr());
    else
        TED_SetInitialText(GetToolkitObject(), text.CStr());
}

void ATextField::SetLong(int32_t value)
{
    TED_SetInt32(GetToolkitObject(), value);
}

void ATextField::InsertText(const String& text)
{
    TED_InsertStr(GetToolkitObject(), text.CStr());
}

int32_t ATextField::GetTextLength()
{
    return TED_GetStrLen(GetToolkitObject());
}

void ATextField::SelectRange(int32_t first, int32_t last)
{
    // The last index is included: 2 to 4 selects three characters.
    TED_SelectRange(GetToolkitObject(), first, last - first + 1);
}

void ATextField::GetSelection(int32_t* first, int32_t* end)
{
    TED_QuerySelRange(GetToolkitObject(), first, end);
}

void ATextField::SelectAll()
{
    TED_SelectRange(GetToolkitObject(), 0, GetTextLength());
}

String ATextField::GetSelectedText()
{
    int32_t first = 0;
    int32_t end = 0;
    GetSelection(&first, &end);
    String text = GetText();
    // Here the end is exclusive: 2 to 5 gives three characters. An empty selection, or one
    // reaching outside the text, gives an empty string.
    if (first < 0 || end > text.Length() || end <= first)
        return String();
    return text.Mid(first, end - first);
}

int32_t ATextField::GetInsertPos()
{
    int32_t first = 0;
    int32_t end = 0;
    GetSelection(&first, &end);
    // With text selected, this is the start of the selection.
    return first;
}

void ATextField::SetInsertPos(int32_t position)
{
    // A selection of length zero places the insertion point.
    TED_SelectRange(GetToolkitObject(), position, 0);
}

void ATextField::SetJustification(int32_t justification)
{
    TED_SetJustif(GetToolkitObject(), justification);
}
