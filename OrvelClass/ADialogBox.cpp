/*
 * Runs a modal dialog from opening to its modal result. Open binds those standard buttons that the
 * window really has and then fills the controls; buttons and keys later lead to the same On
 * methods. OK and Apply store only after CheckValues agrees, while Cancel and Revert never store.
 * The checking, loading and storing steps here do nothing of their own, so a concrete dialog
 * supplies them. The remaining methods move text and numbers between controls and variables.
 */
#include "ADialogBox.h"

#include "ATButton.h"
#include "ATextArea.h"
#include "EVENT.h"
#include "WGT.h"
#include "WIN.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

ADialogBox::ADialogBox(ACommandHandler* owner, intptr_t unused, const String& module, const String& name)
    : AWindow(owner, nullptr, unused, module, name)
{
}

void ADialogBox::HandleEvent(int32_t code)
{
    // Only event 108 is offered to the key handler. A key it takes is reported to the toolkit and
    // never reaches the base window.
    if (code == 108 && HandleDialogKey(EVENT_GetKbAsciiChar(), EVENT_GetKeyCode(), EVENT_GetKbMods())) {
        WGT_KeyHandled(GetToolkitWindow());
        return;
    }
    AWindow::HandleEvent(code);
}

void ADialogBox::Open()
{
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
        {"Ok*TButton", &ADialogBox::OnOk},
        {"Cancel*TButton", &ADialogBox::OnCancel},
        {"Revert*TButton", &ADialogBox::OnRevert},
        {"Apply*TButton", &ADialogBox::OnApply},
        {"Help*TButton", &ADialogBox::OnHelp},
    };
    // A dialog may lack some of these buttons; a missing one is skipped.
    for (const Standard& button : standard)
        if (HasWidget(button.name))
            BindWidgetToSelf(button.name, button.action, 1);
    LoadValues();
}

bool ADialogBox::HandleDialogKey(char, int32_t keyCode, int32_t)
{
    // Code 3 cancels in every dialog. Codes 8, 10 and 34 mean OK only if there is a default
    // button; otherwise they stay unhandled and go on to the window.
    if (keyCode == 3) {
        OnCancel(nullptr, 0);
        return true;
    }
    if ((keyCode == 8 || keyCode == 10 || keyCode == 34) && defaultButton) {
        OnOk(nullptr, 0);
        return true;
    }
    return false;
}

int32_t ADialogBox::OnOk(AOIWidget*, intptr_t)
{
    // A refused check returns before WIN_ModalReturn, so the dialog stays open with its input
    // intact.
    if (!CheckValues())
        return 0;
    StoreValues();
    FinishEdit();
    WIN_ModalReturn(GetToolkitWindow(), 1);
    return 1;
}

int32_t ADialogBox::OnCancel(AOIWidget*, intptr_t)
{
    FinishEdit();
    WIN_ModalReturn(GetToolkitWindow(), 0);
    return 0;
}

int32_t ADialogBox::OnApply(AOIWidget*, intptr_t)
{
    if (!CheckValues())
        return 0;
    // Apply does not end the modal state; its result is whatever StoreValues reports.
    return StoreValues();
}

int32_t ADialogBox::OnRevert(AOIWidget*, intptr_t)
{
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
    // Closing counts as Cancel, so the modal caller receives 0.
    OnCancel(nullptr, 0);
}

void ADialogBox::SetTextArea(const String& name, const String& text)
{
    // The caller gives the bare name: "Total" looks up "Total*TArea". A widget that is missing or
    // of another kind is ignored.
    String full = name;
    full += "*TArea";
    if (ATextArea* area = dynamic_cast<ATextArea*>(FindWidget(full)))
        area->SetLabel(text);
}

void ADialogBox::SetTextAreaLong(const String& name, int32_t number)
{
    SetTextArea(name, FormatLong(number, true));
}

void ADialogBox::SetTextAreaReal(const String& name, double number)
{
    SetTextArea(name, FormatReal(number));
}

void ADialogBox::GetTextArea(const String& name, String* text)
{
    String full = name;
    full += "*TArea";
    // When no such text area exists, *text keeps its former value, so the caller should set it
    // beforehand.
    if (ATextArea* area = dynamic_cast<ATextArea*>(FindWidget(full)))
        *text = area->GetOriginalLabel();
}

void ADialogBox::SetButtonLabel(const String& name, const String& text)
{
    String full = name;
    full += "*TButton";
    if (ATButton* button = dynamic_cast<ATButton*>(FindWidget(full)))
        button->SetLabel(text);
}

namespace {

String WithoutLeadingBlanks(const char* text)
{
    while (*text == ' ')
        ++text;
    return String(text);
}

} // namespace

String ADialogBox::FormatLong(int32_t number, bool keepBlanks)
{
    char text[32];
    // Pads to six places: 42 becomes four blanks and "42", or just "42" without keepBlanks. Longer
    // numbers are not cut.
    std::snprintf(text, sizeof text, "%6ld", static_cast<long>(number));
    return keepBlanks ? String(text) : WithoutLeadingBlanks(text);
}

String ADialogBox::FormatReal(double number)
{
    char text[64];
    std::snprintf(text, sizeof text, "%9lg", number);
    // Text with an exponent is left alone: trimming zeros from "1.5e+10" would turn it into
    // "1.5e+1".
    if (std::strchr(text, '.') && !std::strpbrk(text, "eE")) {
        size_t n = std::strlen(text);
        while (n > 0 && text[n - 1] == '0')
            text[--n] = '\0';
        if (n > 0 && text[n - 1] == '.')
            text[--n] = '\0';
    }
    return WithoutLeadingBlanks(text);
}

bool ADialogBox::ParseLong(const String& text, int32_t* number)
{
    const char* start = text.CStr();
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    // Text without leading digits fails, and so does 3000000000, which is beyond 32 bits. Text
    // after the digits is ignored, so "12abc" gives 12. On failure *number is unchanged.
    if (end == start || errno == ERANGE || value < std::numeric_limits<int32_t>::min()
        || value > std::numeric_limits<int32_t>::max())
        return false;
    *number = static_cast<int32_t>(value);
    return true;
}

bool ADialogBox::ParseReal(const String& text, double* number)
{
    const char* start = text.CStr();
    char* end = nullptr;
    errno = 0;
    // strtod also accepts words such as "inf" and "nan", which the finite check turns away.
    double value = std::strtod(start, &end);
    // An overflow reads as infinity and is refused with the rest.
    if (end == start || !std::isfinite(value))
        return false;
    *number = value;
    return true;
}
