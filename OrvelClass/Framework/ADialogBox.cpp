/*
 * Runs a dialog window: opening it binds the standard buttons and loads the values, and OK, Apply,
 * Revert and Cancel then work through CheckValues, StoreValues, LoadValues and FinishEdit, which
 * do next to nothing here. OK ends the modal run with 1, Cancel with 0. The text, button, combo
 * and slider methods find their widget by a plain name plus a type suffix. If it is missing or of
 * another type, setters do nothing, and getters return false or 0 or leave the output as it was.
 */
#include "ADialogBox.h"

#include "ACBoxView.h"
#include "AListBox.h"
#include "ASlider.h"
#include "ATButton.h"
#include "ATextArea.h"
#include "ATextField.h"
#include "EVENT.h"
#include "LBOX.h"
#include "WGT.h"
#include "WIN.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <cstring>
#include <limits>

ADialogBox::ADialogBox(ACommandHandler* owner, intptr_t unused, const String& module, const String& name)
    : AWindow(owner, nullptr, unused, module, name)
{}

void ADialogBox::HandleEvent(int32_t code)
{
    // The dialog sees keys before the window does; one it uses is marked as handled and never
    // reaches AWindow.
    if (code == NFY_KEY && HandleDialogKey(EVENT_GetKbAsciiChar(), EVENT_GetKeyCode(), EVENT_GetKbMods())) {
        WGT_KeyHandled(GetToolkitWindow());
        return;
    }
    AWindow::HandleEvent(code);
}

void ADialogBox::Open()
{
    // SetupButtons looks up widgets in the window, so the base class opens it first.
    AWindow::Open();
    SetupButtons();
}

void ADialogBox::SetupButtons()
{
    struct Standard {
        const char* name;
        int32_t (ADialogBox::*action)(AOIWidget*, intptr_t);
    };
    static const Standard standard[] = {
        {"Ok*TButton", &ADialogBox::OnOk},         {"Cancel*TButton", &ADialogBox::OnCancel},
        {"Revert*TButton", &ADialogBox::OnRevert}, {"Apply*TButton", &ADialogBox::OnApply},
        {"Help*TButton", &ADialogBox::OnHelp},
    };
    // A dialog need not have all five buttons; those it lacks are skipped.
    for (const Standard& button : standard)
        if (HasWidget(button.name))
            BindWidgetToSelf(button.name, button.action, 1);
    LoadValues();
}

// The handlers are called with a null widget, so they must not rely on one. True means the key is
// used up, even when OnOk keeps the dialog open because CheckValues refused.
bool ADialogBox::HandleDialogKey(char, int32_t keyCode, int32_t)
{
    if (keyCode == EVENT_KEY_ESCAPE) {
        OnCancel(nullptr, 0);
        return true;
    }
    // Without a default button, Enter is left to the window.
    if ((keyCode == EVENT_KEY_ENTER || keyCode == EVENT_KEY_RETURN || keyCode == EVENT_KEY_ACCEPT) && defaultButton) {
        OnOk(nullptr, 0);
        return true;
    }
    return false;
}

int32_t ADialogBox::OnOk(AOIWidget*, intptr_t)
{
    // The text being typed into a list cell is taken over first.
    YBlock<AListBox*> lists;
    // The lists are only gathered during this walk and worked on afterwards, so ending a cell edit
    // cannot disturb the table while it is being iterated.
    Map<String, intptr_t>::Iterator it(NamedWidgetTable());
    while (auto* entry = it.Next()) {
        auto* widget = reinterpret_cast<AOIWidget*>(entry->value);
        RES_Obj object = widget ? widget->GetToolkitObject() : nullptr;
        if (object && std::strcmp(RES_GetClass(object), LBOX_Class()) == 0)
            if (AListBox* list = dynamic_cast<AListBox*>(widget))
                lists.InsertAt(list, -1);
    }
    for (int32_t i = 0; i < lists.Count(); ++i)
        lists.At(i)->EndCellEdit(LBOX_CurQueryCell(lists.At(i)->GetToolkitObject()), 0);
    // The check comes after the cell edits have ended, so it covers the text just typed. A refusal
    // stores nothing and leaves the dialog open.
    if (!CheckValues())
        return 0;
    StoreValues();
    FinishEdit();
    WIN_ModalReturn(GetToolkitWindow(), 1);
    return 1;
}

int32_t ADialogBox::OnCancel(AOIWidget*, intptr_t)
{
    // Nothing is stored on this path, which the Cancel button, Escape and CloseWhileModal share.
    FinishEdit();
    WIN_ModalReturn(GetToolkitWindow(), 0);
    return 0;
}

// Stores like OnOk but leaves the dialog open, and does not end a cell edit in a list first. The
// caller gets the result of StoreValues, which OnOk ignores.
int32_t ADialogBox::OnApply(AOIWidget*, intptr_t)
{
    if (!CheckValues())
        return 0;
    return StoreValues();
}

int32_t ADialogBox::OnRevert(AOIWidget*, intptr_t)
{
    // The edit ends before the old values are loaded over it.
    FinishEdit();
    LoadValues();
    return 0;
}

int32_t ADialogBox::OnHelp(AOIWidget*, intptr_t)
{
    return 0;
}

int32_t ADialogBox::CheckValues()
{
    // Accepts everything; returning 0 stops both OK and Apply before they store.
    return 1;
}

void ADialogBox::LoadValues() {}

int32_t ADialogBox::StoreValues()
{
    return 0;
}

void ADialogBox::FinishEdit() {}

void ADialogBox::CloseWhileModal()
{
    // Closing the window counts as Cancel, so the modal run ends with 0.
    OnCancel(nullptr, 0);
}

// Joins the two parts into the full widget name: "Size" and "*TField" look up "Size*TField".
AOIWidget* ADialogBox::Named(const String& name, const char* suffix)
{
    String full = name;
    full += suffix;
    return FindWidget(full);
}

ATextField* ADialogBox::Field(const String& name)
{
    // The cast gives null for a missing widget as well as for one of another type, so callers need
    // a single test.
    return dynamic_cast<ATextField*>(Named(name, "*TField"));
}

// This method and the four after it take the full widget name, suffix included, because they work
// on widgets of different types.
void ADialogBox::ShowWidget(const String& name)
{
    if (AOIWidget* widget = FindWidget(name))
        widget->Show();
}

void ADialogBox::HideWidget(const String& name)
{
    if (AOIWidget* widget = FindWidget(name))
        widget->Hide();
}

void ADialogBox::EnableWidget(const String& name)
{
    if (AOIWidget* widget = FindWidget(name))
        widget->Enable();
}

void ADialogBox::DisableWidget(const String& name)
{
    if (AOIWidget* widget = FindWidget(name))
        widget->Disable();
}

void ADialogBox::FocusWidget(const String& name)
{
    if (AOIWidget* widget = FindWidget(name))
        widget->GainFocus();
}

void ADialogBox::SetTextArea(const String& name, const String& text)
{
    if (ATextArea* area = dynamic_cast<ATextArea*>(Named(name, "*TArea")))
        area->SetLabel(text);
}

void ADialogBox::SetTextAreaLong(const String& name, int32_t number)
{
    // A text area keeps the padding blanks, so short numbers stay six characters wide;
    // SetTextFieldLong drops them, as a field is for editing.
    SetTextArea(name, FormatLong(number, true));
}

void ADialogBox::SetTextAreaReal(const String& name, double number)
{
    SetTextArea(name, FormatReal(number));
}

void ADialogBox::GetTextArea(const String& name, String* text)
{
    if (ATextArea* area = dynamic_cast<ATextArea*>(Named(name, "*TArea")))
        *text = area->GetOriginalLabel();
}

void ADialogBox::SetTextField(const String& name, const String& text)
{
    if (ATextField* field = Field(name))
        field->SetText(text);
}

void ADialogBox::InsertTextField(const String& name, const String& text)
{
    if (ATextField* field = Field(name))
        field->InsertText(text);
}

void ADialogBox::SetTextFieldLong(const String& name, int32_t number)
{
    SetTextField(name, FormatLong(number, false));
}

void ADialogBox::SetTextFieldReal(const String& name, double number)
{
    SetTextField(name, FormatReal(number));
}

void ADialogBox::GetTextField(const String& name, String* text)
{
    if (ATextField* field = Field(name))
        *text = field->GetText();
}

// False means either that the field is missing or that its text is no usable number; in both cases
// *number keeps its old value.
bool ADialogBox::GetTextFieldLong(const String& name, int32_t* number)
{
    ATextField* field = Field(name);
    return field && ParseLong(field->GetText(), number);
}

bool ADialogBox::GetTextFieldReal(const String& name, double* number)
{
    ATextField* field = Field(name);
    return field && ParseReal(field->GetText(), number);
}

void ADialogBox::GetTextFieldSelection(String* text, const String& name)
{
    if (ATextField* field = Field(name))
        *text = field->GetSelectedText();
}

void ADialogBox::SelectAllTextField(const String& name)
{
    if (ATextField* field = Field(name))
        field->SelectAll();
}

void ADialogBox::SelectTextFieldRange(const String& name, int32_t first, int32_t last)
{
    if (ATextField* field = Field(name))
        field->SelectRange(first, last);
}

void ADialogBox::SetButtonSelected(const String& name, bool selected)
{
    if (ATButton* button = dynamic_cast<ATButton*>(Named(name, "*TButton")))
        button->SetSelected(selected);
}

bool ADialogBox::IsButtonSelected(const String& name)
{
    ATButton* button = dynamic_cast<ATButton*>(Named(name, "*TButton"));
    return button && button->IsSelected();
}

void ADialogBox::SetButtonLabel(const String& name, const String& text)
{
    if (ATButton* button = dynamic_cast<ATButton*>(Named(name, "*TButton")))
        button->SetLabel(text);
}

ACBoxView* ADialogBox::Combo(const String& name)
{
    return dynamic_cast<ACBoxView*>(Named(name, "*CBox"));
}

void ADialogBox::SelectComboIndex(const String& name, int16_t index)
{
    // Choosing takes two steps here and in the methods below: a Go call moves the combo's current
    // position, then SelectCurrent chooses the element there.
    if (ACBoxView* combo = Combo(name)) {
        combo->GoIndex(index);
        combo->SelectCurrent();
    }
}

void ADialogBox::SelectComboLabel(const String& name, const String& label)
{
    if (ACBoxView* combo = Combo(name)) {
        combo->GoLabel(label);
        combo->SelectCurrent();
    }
}

int32_t ADialogBox::GetComboIndex(const String& name)
{
    ACBoxView* combo = Combo(name);
    // A missing combo also gives 0, so the result alone does not tell the two cases apart.
    return combo ? combo->GetChosenIndex() : 0;
}

void ADialogBox::GetComboLabel(String* label, const String& name)
{
    if (ACBoxView* combo = Combo(name))
        *label = combo->GetChosenLabel();
}

void ADialogBox::AddComboItem(const String& name, const String& label)
{
    if (ACBoxView* combo = Combo(name))
        combo->AddElement(label, 0, 0);
}

void ADialogBox::RemoveComboLabel(const String& name, const String& label)
{
    if (ACBoxView* combo = Combo(name)) {
        combo->GoLabel(label);
        combo->RemoveCurrent();
    }
}

void ADialogBox::ClearCombo(const String& name)
{
    if (ACBoxView* combo = Combo(name))
        combo->RemoveAllElements();
}

void ADialogBox::SelectFirstCombo(const String& name)
{
    if (ACBoxView* combo = Combo(name)) {
        combo->GoFirst();
        combo->SelectCurrent();
    }
}

void ADialogBox::SetSliderValue(const String& name, int32_t value)
{
    if (ASlider* slider = dynamic_cast<ASlider*>(Named(name, "*Slider")))
        slider->SetValue(value);
}

int32_t ADialogBox::GetSliderValue(const String& name)
{
    ASlider* slider = dynamic_cast<ASlider*>(Named(name, "*Slider"));
    return slider ? slider->GetValue() : 0;
}

namespace {

String WithoutLeadingBlanks(const char* text)
{
    while (*text == ' ')
        ++text;
    return String(text);
}

} // namespace

// Pads to at least six characters: 42 becomes four blanks and "42", or just "42" without
// keepBlanks. Longer numbers are not cut.
String ADialogBox::FormatLong(int32_t number, bool keepBlanks)
{
    char text[32];
    std::snprintf(text, sizeof text, "%6ld", static_cast<long>(number));
    return keepBlanks ? String(text) : WithoutLeadingBlanks(text);
}

// Keeps six significant digits, so 1234567 becomes "1.23457e+06" and 2.5 becomes "2.5".
String ADialogBox::FormatReal(double number)
{
    char text[64];
    std::snprintf(text, sizeof text, "%9lg", number);
    // Zeros are trimmed only after a decimal point and without an exponent: trimming "1.5e+10"
    // would turn it into "1.5e+1", and trimming "100" into "1".
    if (std::strchr(text, '.') && !std::strpbrk(text, "eE")) {
        size_t n = std::strlen(text);
        while (n > 0 && text[n - 1] == '0')
            text[--n] = '\0';
        if (n > 0 && text[n - 1] == '.')
            text[--n] = '\0';
    }
    return WithoutLeadingBlanks(text);
}

// Reads a decimal number from the start of the text and ignores what follows it: "12 pt" gives 12.
// On failure *number is left alone.
bool ADialogBox::ParseLong(const String& text, int32_t* number)
{
    const char* start = text.CStr();
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    // The wider type lets the range be tested before narrowing: 3000000000 is read correctly, then
    // refused because it does not fit 32 bits.
    if (end == start || errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return false;
    *number = static_cast<int32_t>(value);
    return true;
}

bool ADialogBox::ParseReal(const String& text, double* number)
{
    const char* start = text.CStr();
    char* end = nullptr;
    // Numbers are written in the C locale, so they are read in it too.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    double value = strtod_l(start, &end, cLocale);
    // An overflow reads as infinity and is refused with the rest.
    if (end == start || !std::isfinite(value))
        return false;
    *number = value;
    return true;
}
