// The standard dialogs as modal FLTK windows titled "Tessorand".
#pragma once

#include "SystemDriver.h"

#include <string>

// The answer of the button pressed; Return presses the default button,
// Escape and the close box answer the cancel answer.
int32_t FLTK_RunAlert(const AlertRequest& request);
bool FLTK_RunQuestion(const QuestionRequest& request, std::string& answer);
// FLTK's own file chooser: the name typed or picked, with its directory.
bool FLTK_RunFileChooser(const FileChooserRequest& request, std::string& name);
