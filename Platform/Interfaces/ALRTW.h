// Alerts: modal boxes with a text and up to three buttons, each with its answer.
#pragma once

#include "RES.h"

#include <cstdint>
#include <string>

using ALRTW_Obj = RES_Obj;

enum : int32_t {
    ALRTW_KIND_INFO = 0,
    ALRTW_KIND_CONFIRM = 1,
    ALRTW_KIND_WARNING = 2,
    ALRTW_KIND_ERROR = 3,
};

// Answers of the standard alerts.
enum : int32_t {
    ALRTW_ANSWER_DONT_SAVE = 1, // confirmation: "Don't Save"
    ALRTW_ANSWER_SAVE = 2,      // confirmation: "Save"
    ALRTW_ANSWER_CANCEL = 3,    // confirmation: "Cancel"
    ALRTW_ANSWER_OK = 4,        // information and warning: "OK"
    ALRTW_ANSWER_REFUSE = 5,    // warning: "Cancel"
};

// The description of an alert: a button is given by a non-zero answer and a label.
struct ALRTW_Info {
    int16_t version = 2;
    int32_t kind = ALRTW_KIND_INFO;
    int32_t flags = 0;
    int32_t answers[3] = {};
    const char* labels[3] = {};
    int32_t defaultAnswer = 0; // Return
    int32_t cancelAnswer = 0;  // Escape or closing the box; 0 means the default answer
    int32_t reserved[2] = {};
};

// The standard alerts: information ("OK" 4), warning ("OK" 4, "Cancel" 5) and
// confirmation ("Don't Save" 1, "Save" 2, "Cancel" 3).
ALRTW_Obj ALRTW_DefInfoAlrtW();
ALRTW_Obj ALRTW_DefWarningAlrtW();
ALRTW_Obj ALRTW_DefConfirmAlrtW();

// A new alert, shown with one "OK" button until ALRTW_SetInfo describes it.
ALRTW_Obj ALRTW_Create();
// Raises the layer's failure for a description without a button.
void ALRTW_SetInfo(ALRTW_Obj alert, const ALRTW_Info* info);
// Shows the alert with the text (used as it stands, never as a format) and
// answers the answer of the button the user chose.
int32_t ALRTW_Process(ALRTW_Obj alert, const std::string& text);
// Frees an alert of ALRTW_Create; the standard alerts stay.
void ALRTW_Terminate(ALRTW_Obj alert);
