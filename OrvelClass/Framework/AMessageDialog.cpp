/*
 * Runs a message window and reports the name of the button that ended it. A widget event stores
 * the sender's name in pressed and ends the modal loop; closing the window picks a fitting button
 * name instead. GMessage does the whole round of opening, running, reading the name and closing.
 */
#include "AMessageDialog.h"

#include "ATextArea.h"
#include "ATextField.h"
#include "ERR.h"
#include "WIN.h"

AMessageDialog::AMessageDialog(ACommandHandler* owner, intptr_t unused, const String& module, const String& name)
    : AWindow(owner, nullptr, unused, module, name)
{}

int32_t AMessageDialog::DispatchWidgetEvent(const String& name, AOIWidget*, intptr_t, int32_t)
{
    pressed = name;
    WIN_ModalReturn(GetToolkitWindow(), 1);
    return 1;
}

void AMessageDialog::Open()
{
    AWindow::Open();
    // Runs after the window is open, so that a derived dialog can find its widgets and fill them.
    Setup();
}

void AMessageDialog::Setup() {}

void AMessageDialog::GetPressedButton(String* name)
{
    *name = pressed;
}

// The name is given without its ending: "Prompt" looks for "Prompt*TArea". A missing widget is
// passed over silently.
void AMessageDialog::SetTextArea(const String& name, const String& text)
{
    String full = name;
    full += "*TArea";
    if (ATextArea* area = dynamic_cast<ATextArea*>(FindWidget(full)))
        area->SetLabel(text);
}

void AMessageDialog::SetTextField(const String& name, const String& text)
{
    String full = name;
    full += "*TField";
    if (ATextField* field = dynamic_cast<ATextField*>(FindWidget(full)))
        field->SetText(text);
}

// Closing the window counts as pressing Cancel, or No if there is no Cancel; with neither, the
// name is empty.
void AMessageDialog::CloseWhileModal()
{
    if (HasWidget("Cancel*TButton"))
        pressed = "Cancel*TButton";
    else if (HasWidget("No*TButton"))
        pressed = "No*TButton";
    else
        pressed.Clear();
    WIN_ModalReturn(GetToolkitWindow(), 0);
}

String GMessage(const String& module, const String& name)
{
    AMessageDialog* dialog = A_NEW AMessageDialog(nullptr, 0, module, name);
    if (!dialog)
        YBlockRaiseMemoryFailure();
    // Stays empty if the dialog fails before the name is read.
    String answer;
    ERR_FRAME(frame, "GMessage") {
        dialog->Open();
        dialog->RunModal();
        dialog->GetPressedButton(&answer);
        dialog->Close(false);
    }
    ERR_ON_FAILURE(frame) {
        // The creator still holds the dialog, so it goes here.
        dialog->Close(false);
    }
    return answer;
}
