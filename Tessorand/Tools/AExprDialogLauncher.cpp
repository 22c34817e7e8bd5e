/*
 * Runs the expression dialog modally for one request and reports whether it was accepted. The text
 * is copied out before the dialog is closed, the caller's string stays as it was on a cancel, and
 * the failure branch closes the dialog too.
 */
#include "AExprDialogLauncher.h"

#include "AExprDialog.h"
#include "ERR.h"

bool AExprDialogLauncher::Edit(const Request& request, String* expression)
{
    auto* editor =
        A_NEW AExprDialog(String("LayersMod"), String("dExpressionDialogBox"), request.layerInfos, request.expression,
                          request.layerIndex, request.parameterIndex, request.kinds, request.layers);
    bool accepted = false;
    ERR_FRAME(frame, "AExprDialogLauncher") {
        editor->Open();
        accepted = editor->RunModal() != 0;
        if (accepted && expression != nullptr)
            *expression = editor->GetExpression();
        editor->Close(false);
    }
    ERR_ON_FAILURE(frame) {
        editor->Close(false);
    }
    return accepted;
}
