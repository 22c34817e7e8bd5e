// Alerts.
#include "ALRTW.h"

#include "Backend.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "SystemDriver.h"

#include <algorithm>

namespace {

// Turns a handle into its object for the public calls. The kind test keeps callers from reaching
// for alert state that other kinds of object do not have.
ResObject* Alert(ALRTW_Obj alert, const char* call)
{
    ResObject* live = ResObject::Check(alert, call);
    if (live->kind != ResKind::Alert)
        PLATFORM_Fail(std::string(call) + ": not an alert");
    return live;
}

// Builds an alert that is complete at once and so carries the initialized flag; ALRTW_Create takes
// that flag off again.
ResObject* Make(int32_t kind, std::vector<AlertButton> buttons, int32_t defaultAnswer, int32_t cancelAnswer)
{
    auto* alert = new ResObject(ResKind::Alert, "Alert", std::string());
    alert->alert = std::make_unique<AlertState>();
    alert->alert->kind = kind;
    alert->alert->buttons = std::move(buttons);
    alert->alert->defaultAnswer = defaultAnswer;
    alert->alert->cancelAnswer = cancelAnswer;
    alert->flags |= RES_FLAG_INITIALIZED;
    return alert;
}

// Returns the alert kept in the slot, making it on first use or when the kept one is no longer
// live. The kind, buttons and answers count only at that moment; a later call returns the existing
// alert as it stands, including changes made through ALRTW_SetInfo.
RES_Obj Standard(RES_Obj& slot, int32_t kind, std::vector<AlertButton> buttons, int32_t defaultAnswer,
                 int32_t cancelAnswer)
{
    if (!ResObject::IsLive(slot)) {
        ResObject* made = Make(kind, std::move(buttons), defaultAnswer, cancelAnswer);
        made->shares = 1; // kept by the layer
        made->permanent = true;
        slot = made->handle;
    }
    return slot;
}

RES_Obj infoAlert = nullptr;
RES_Obj warningAlert = nullptr;
RES_Obj confirmAlert = nullptr;

} // namespace

ALRTW_Obj ALRTW_DefInfoAlrtW()
{
    return Standard(infoAlert, ALRTW_KIND_INFO, {{"OK", ALRTW_ANSWER_OK}}, ALRTW_ANSWER_OK, ALRTW_ANSWER_OK);
}

ALRTW_Obj ALRTW_DefWarningAlrtW()
{
    // Dismissing the warning box gives the same answer as its Cancel button.
    return Standard(warningAlert, ALRTW_KIND_WARNING, {{"OK", ALRTW_ANSWER_OK}, {"Cancel", ALRTW_ANSWER_REFUSE}},
                    ALRTW_ANSWER_OK, ALRTW_ANSWER_REFUSE);
}

ALRTW_Obj ALRTW_DefConfirmAlrtW()
{
    // Dismissing this box answers Cancel, so neither saving nor discarding follows from closing
    // it.
    return Standard(
        confirmAlert, ALRTW_KIND_CONFIRM,
        {{"Don't Save", ALRTW_ANSWER_DONT_SAVE}, {"Save", ALRTW_ANSWER_SAVE}, {"Cancel", ALRTW_ANSWER_CANCEL}},
        ALRTW_ANSWER_SAVE, ALRTW_ANSWER_CANCEL);
}

ALRTW_Obj ALRTW_Create()
{
    ResObject* alert = Make(ALRTW_KIND_INFO, {{"OK", ALRTW_ANSWER_OK}}, ALRTW_ANSWER_OK, ALRTW_ANSWER_OK);
    alert->flags &= ~RES_FLAG_INITIALIZED;
    return HandleOf(alert);
}

void ALRTW_SetInfo(ALRTW_Obj alert, const ALRTW_Info* info)
{
    ResObject* live = Alert(alert, "ALRTW_SetInfo");
    std::vector<AlertButton> buttons;
    // A slot becomes a button only with both a nonzero answer and a label, so gaps are closed up:
    // slots 0 and 2 filled give two buttons.
    for (int i = 0; i < 3; ++i)
        if (info->answers[i] != 0 && info->labels[i])
            buttons.push_back({info->labels[i], info->answers[i]});
    // Checked before the state is touched, so a refused call leaves the alert as it was.
    if (buttons.empty())
        PLATFORM_Fail("ALRTW_SetInfo: an alert needs a button");
    AlertState& state = *live->alert;
    state.kind = info->kind;
    state.buttons = std::move(buttons);
    // Looks in the new buttons, so it may be used only after they have been moved into the state.
    auto known = [&](int32_t answer) {
        return std::any_of(state.buttons.begin(), state.buttons.end(),
                           [&](const AlertButton& b) { return b.answer == answer; });
    };
    // An answer that no button gives is replaced. With buttons answering 5 and 7, a default of 9
    // becomes 5, the first button's, and an unknown cancel answer then becomes 5 too.
    state.defaultAnswer = known(info->defaultAnswer) ? info->defaultAnswer : state.buttons.front().answer;
    state.cancelAnswer = known(info->cancelAnswer) ? info->cancelAnswer : state.defaultAnswer;
}

int32_t ALRTW_Process(ALRTW_Obj alert, const std::string& text)
{
    ResObject* live = Alert(alert, "ALRTW_Process");
    const AlertState& state = *live->alert;
    AlertRequest request;
    request.kind = static_cast<AlertKind>(state.kind);
    request.text = text;
    // Labels and answers are filled together, so the same index in both means the same button.
    for (const AlertButton& button : state.buttons) {
        request.labels.push_back(button.label);
        request.answers.push_back(button.answer);
    }
    request.defaultAnswer = state.defaultAnswer;
    request.cancelAnswer = state.cancelAnswer;
    int32_t answer = Backend::System().RunAlert(request);
    // Only an answer of a button is answered; anything else dismissed the box.
    if (std::find(request.answers.begin(), request.answers.end(), answer) == request.answers.end())
        answer = request.cancelAnswer;
    return answer;
}

void ALRTW_Terminate(ALRTW_Obj alert)
{
    ResObject* live = Alert(alert, "ALRTW_Terminate");
    // The shared alerts outlive this call, since other callers get the same handles.
    if (alert == infoAlert || alert == warningAlert || alert == confirmAlert)
        return;
    ResObject::Destroy(live);
}
