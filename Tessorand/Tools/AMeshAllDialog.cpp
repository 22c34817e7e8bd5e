/*
 * Asks two either-or questions before meshing and reports the answers as two flags. Each question
 * is a pair of buttons that ChoiceMade keeps exclusive, and the second button of a pair stands for
 * true.
 */
#include "AMeshAllDialog.h"

#include "ATButton.h"
#include "ERR.h"

namespace {

// The two pairs; the second of each is on when the dialog opens.
const char* const kPairs[2][2] = {{"SkipOnZeroDens*TButton", "IgnoreZeroDens*TButton"},
                                  {"SkipOnElems*TButton", "RemoveElems*TButton"}};

} // namespace

AMeshAllDialog::AMeshAllDialog() : ADialogBox(nullptr, 0, String("Mesh"), String("dMeshAllDBox"))
{
    for (const auto& pair : kPairs)
        for (const char* name : pair)
            BindWidgetToSelf(String(name), &AMeshAllDialog::ChoiceMade, 1);
}

// A missing widget, or one that is not an ATButton, counts as off.
bool AMeshAllDialog::IsOn(const char* name)
{
    auto* button = dynamic_cast<ATButton*>(FindWidget(String(name)));
    return button && button->IsSelected();
}

void AMeshAllDialog::Choose(const char* on, const char* off)
{
    if (auto* button = dynamic_cast<ATButton*>(FindWidget(String(on))))
        button->SetSelected(true);
    if (auto* button = dynamic_cast<ATButton*>(FindWidget(String(off))))
        button->SetSelected(false);
}

// Finds the sender among the four buttons and switches its partner off: for index 0 the partner is
// 1 - 0 = 1. Pressing a button that is already on leaves it on, so a pair cannot end up empty.
int32_t AMeshAllDialog::ChoiceMade(AOIWidget* sender, intptr_t)
{
    for (const auto& pair : kPairs)
        for (int32_t i = 0; i < 2; ++i)
            if (FindWidget(String(pair[i])) == sender)
                Choose(pair[i], pair[1 - i]);
    return 1;
}

bool AMeshAllDialog::Ask(bool* ignoreZeroDensities, bool* removeElements)
{
    return (A_NEW AMeshAllDialog())->Run(ignoreZeroDensities, removeElements);
}

// Both flags are written even when the dialog is not confirmed, so callers must look at the return
// value before using them. The buttons are read before Close, while their widgets are still there.
bool AMeshAllDialog::Run(bool* ignoreZeroDensities, bool* removeElements)
{
    bool confirmed = false;
    ERR_FRAME(frame, "AMeshAllDialog") {
        Open();
        for (const auto& pair : kPairs)
            Choose(pair[1], pair[0]);
        confirmed = RunModal() != 0;
        *ignoreZeroDensities = IsOn(kPairs[0][1]);
        *removeElements = IsOn(kPairs[1][1]);
    }
    ERR_ON_FAILURE(frame) {
        Close(false);
    }
    Close(false);
    return confirmed;
}
