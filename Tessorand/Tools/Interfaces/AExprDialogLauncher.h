#pragma once

#include "AExpressionEditorLauncher.h"

// Opens the expression editor for the template editor's expression buttons.
class AExprDialogLauncher : public AExpressionEditorLauncher {
public:
    bool Edit(const Request& request, String* expression) override;
};
