#pragma once
// The toolkit's alerts and question dialogs as the program uses them.

#include <cstdint>

#include "String.h"

void InfoAlert(const String& text);
void InfoAlertFromResource(const String& module, const String& name);
// True when the user confirmed ("OK").
bool WarningAlert(const String& text);
bool WarningAlertFromResource(const String& module, const String& name);
// The toolkit's answer: 1 do not save, 2 save, 3 cancel.
int32_t ConfirmAlert(const String& text);
int32_t ConfirmAlertFromResource(const String& module, const String& name);

// A typed message alert with one "OK" button, created and removed around its use.
void ShowMessageAlert(const String& text, int32_t kind);
void ShowErrorMessage(const String& text);
void ShowWarningMessage(const String& text);
void ShowInfoMessage(const String& text);

// Ask for one line of text; the answer is non-zero when the user confirmed,
// and then text holds the line, otherwise text is emptied.
int32_t AskText(const String& prompt, String* text);
int32_t AskTextWithMessage(const String& message, const String& prompt, String* text);
