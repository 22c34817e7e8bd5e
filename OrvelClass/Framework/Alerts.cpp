/*
 * Shows alerts and asks for a line of text through the toolkit's dialogs. Alert texts come
 * directly or, by module and name, through Loaded. The Info, Warning and Confirm alerts use the
 * toolkit's default alerts, while the Show functions build a one-button alert in ShowMessageAlert.
 * Both Ask functions finish in Answered, which decides what the caller's text holds.
 */
#include "Alerts.h"

#include "ALRTW.h"
#include "ASKW.h"
#include "ERR.h"
#include "NotifyCodes.h"
#include "RES.h"
#include "STR.h"

#include <string>

namespace {

std::string Loaded(const String& module, const String& name)
{
    return STR_LoadStr(module.CStr(), name.CStr());
}

// At most this many characters, the terminating zero included, come back
// from a question.
constexpr size_t kAnswerSize = 1000;

int32_t Answered(int32_t answer, const std::string& line, String* text)
{
    // A line of 1200 characters is cut to 999; a zero answer empties the caller's text, so no old
    // value survives.
    if (answer)
        *text = String(line.c_str(), static_cast<int32_t>(line.size() < kAnswerSize ? line.size() : kAnswerSize - 1));
    else
        text->Clear();
    return answer;
}

} // namespace

void InfoAlert(const String& text)
{
    ALRTW_Process(ALRTW_DefInfoAlrtW(), text.CStr());
}

void InfoAlertFromResource(const String& module, const String& name)
{
    ALRTW_Process(ALRTW_DefInfoAlrtW(), Loaded(module, name));
}

bool WarningAlert(const String& text)
{
    // Only answer 4 counts as yes; the confirm alerts instead hand back the raw answer.
    return ALRTW_Process(ALRTW_DefWarningAlrtW(), text.CStr()) == 4;
}

bool WarningAlertFromResource(const String& module, const String& name)
{
    return ALRTW_Process(ALRTW_DefWarningAlrtW(), Loaded(module, name)) == 4;
}

int32_t ConfirmAlert(const String& text)
{
    return ALRTW_Process(ALRTW_DefConfirmAlrtW(), text.CStr());
}

int32_t ConfirmAlertFromResource(const String& module, const String& name)
{
    return ALRTW_Process(ALRTW_DefConfirmAlrtW(), Loaded(module, name));
}

void ShowMessageAlert(const String& text, int32_t kind)
{
    ALRTW_Obj alert = ALRTW_Create();
    ALRTW_Info info;
    info.kind = kind;
    info.answers[0] = 4;
    info.labels[0] = "OK";
    ERR_FRAME(frame, "ShowMessageAlert") {
        ALRTW_SetInfo(alert, &info);
        // The initialisation is sent only to an alert that has not had it, and after its info is
        // set.
        if (!RES_IsInitialized(alert))
            RES_Notify(alert, NFY_INIT);
        ALRTW_Process(alert, text.CStr());
        ALRTW_Terminate(alert);
    }
    ERR_ON_FAILURE(frame) {
        ALRTW_Terminate(alert);
    }
}

void ShowErrorMessage(const String& text)
{
    ShowMessageAlert(text, 3);
}

void ShowWarningMessage(const String& text)
{
    ShowMessageAlert(text, 2);
}

void ShowInfoMessage(const String& text)
{
    ShowMessageAlert(text, 0);
}

int32_t AskText(const String& prompt, String* text)
{
    std::string line;
    // Answered takes the line by reference, so it sees the dialog's result whichever argument is
    // evaluated first.
    return Answered(ASKW_Dialog(prompt.CStr(), line), line, text);
}

int32_t AskTextWithMessage(const String& message, const String& prompt, String* text)
{
    std::string line;
    return Answered(ASKW_MsgDialog(message.CStr(), prompt.CStr(), line), line, text);
}
