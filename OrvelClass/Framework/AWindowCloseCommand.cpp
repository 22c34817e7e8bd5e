#include "AWindowCloseCommand.h"

#include "AWindow.h"

AWindowCloseCommand::AWindowCloseCommand(int16_t number, AWindow* closing)
    : window(closing), toolkitWindow(closing ? closing->GetToolkitWindow() : nullptr)
{
    Setup(number, nullptr, false, true, nullptr);
}

void AWindowCloseCommand::Do()
{
    // The window may have been closed between the posting and this turn.
    if (window && AWindow::FromToolkit(toolkitWindow) == window)
        window->RequestClose(false);
}
