/*
 * Keeps one launcher pointer for the whole program; Install replaces it without deleting the
 * previous one, and Installed answers null before that.
 */
#include "AExpressionEditorLauncher.h"

namespace {

AExpressionEditorLauncher* gLauncher = nullptr;

} // namespace

void AExpressionEditorLauncher::Install(AExpressionEditorLauncher* launcher)
{
    gLauncher = launcher;
}

AExpressionEditorLauncher* AExpressionEditorLauncher::Installed()
{
    return gLauncher;
}
