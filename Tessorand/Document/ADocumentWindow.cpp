/*
 * Places a document's window on the screen and passes its widgets' notifications on to the
 * document. The stored frame travels through SetFrame before Open, is applied by Open, and comes
 * back through GetFrame when the document saves or loses the window. After the frame is applied,
 * the window steps aside if another document window already sits at the same corner. The handlers
 * keep no state of their own; they forward to the document.
 */
#include "ADocumentWindow.h"

#include "AMeshDocument.h"
#include "DSPLY.h"
#include "WIN.h"

namespace {

// A new window over another document window moves this far down and right, at most this often.
constexpr int16_t kCascadeStep = 24;
constexpr int32_t kCascadeLimit = 64;

} // namespace

ADocumentWindow::ADocumentWindow(AMeshDocument* document, AWindow* parent, intptr_t unused, const String& module,
                                 const String& name)
    : AWindow(document, parent, unused, module, name), document_(document)
{}

// The base class opens first, and then the frame is applied to the toolkit window. A width of zero
// means that no frame was stored, so the window keeps the place and size it opened with.
void ADocumentWindow::Open()
{
    AWindow::Open();
    if (frame_[2] != 0) {
        RES_Box origin{};
        origin.x = frame_[0];
        origin.y = frame_[1];
        RES_Box size{};
        size.w = frame_[2];
        size.h = frame_[3];
        WIN_ConfigureAbsFrame(GetToolkitWindow(), &origin, &size);
    }
    Cascade();
}

// Moves the window until its top left corner differs from that of each other visible document
// window. With one at (100, 80), a window opening there goes to (124, 104). After 64 moves it
// stays at the last spot tried, taken or not.
void ADocumentWindow::Cascade()
{
    RES_Obj self = GetToolkitWindow();
    RES_Box frame{};
    WIN_QueryAbsFrame(self, &frame);
    int16_t width = 0, height = 0;
    DSPLY_QueryExt(&width, &height);
    auto taken = [self](const RES_Box& at) {
        for (int32_t i = 0; i < WIN_GetNumWindows(); ++i) {
            RES_Obj other = WIN_GetNthWindow(i);
            // The window itself, hidden windows and windows of other classes do not block a spot.
            if (other == self || !WIN_IsVisible(other) || !dynamic_cast<ADocumentWindow*>(AWindow::FromToolkit(other)))
                continue;
            RES_Box box{};
            WIN_QueryAbsFrame(other, &box);
            if (box.x == at.x && box.y == at.y)
                return true;
        }
        return false;
    };
    RES_Box origin = frame;
    for (int32_t step = 0; step < kCascadeLimit && taken(origin); ++step) {
        origin.x = static_cast<int16_t>(origin.x + kCascadeStep);
        origin.y = static_cast<int16_t>(origin.y + kCascadeStep);
        // Off the screen's bottom or right: start a new cascade from the top left.
        if (origin.x + frame.w > width || origin.y + frame.h > height) {
            // The start shifts with the step count so that a new cascade need not land on the last
            // one: step 3 starts at x 72, step 7 at 168, and step 8 at 0 again.
            origin.x = static_cast<int16_t>(kCascadeStep * (step % 8));
            origin.y = 0;
        }
    }
    if (origin.x != frame.x || origin.y != frame.y)
        WIN_ConfigureAbsFrame(self, &origin, nullptr);
}

// Only stores the numbers; they reach the screen in Open, so this must be called before it.
void ADocumentWindow::SetFrame(const int16_t (&frame)[4])
{
    for (int i = 0; i < 4; ++i) {
        frame_[i] = frame[i];
    }
}

void ADocumentWindow::GetFrame(int16_t (&frame)[4])
{
    RES_Box box{};
    WIN_QueryAbsFrame(GetToolkitWindow(), &box);
    // A maximized window reports a reduced, centred frame instead of its full size, so reopening
    // gives an ordinary window. A box of 1600 by 960 gives origin (100, 60) and size 1400 by 840.
    if (WIN_IsMaximized(GetToolkitWindow())) {
        const int16_t width = box.w;
        const int16_t height = box.h;
        frame_[0] = static_cast<int16_t>(width / 16);
        frame_[1] = static_cast<int16_t>(height / 16);
        frame_[2] = static_cast<int16_t>(width - width / 8);
        frame_[3] = static_cast<int16_t>(height - height / 8);
    } else {
        frame_[0] = box.x;
        frame_[1] = box.y;
        frame_[2] = box.w;
        frame_[3] = box.h;
    }
    SetFrame(frame_);
    for (int i = 0; i < 4; ++i) {
        frame[i] = frame_[i];
    }
}

int32_t ADocumentWindow::OnLayersCombo(AOIWidget* sender, intptr_t)
{
    document_->LayersComboChanged(sender);
    return 1;
}

int32_t ADocumentWindow::OnZoomIn(AOIWidget*, intptr_t)
{
    document_->ZoomIn();
    return 1;
}

int32_t ADocumentWindow::OnZoomOut(AOIWidget*, intptr_t)
{
    document_->ZoomOut();
    return 1;
}

int32_t ADocumentWindow::OnLayerUp(AOIWidget* sender, intptr_t value)
{
    return document_->LayerUp(sender, value);
}

int32_t ADocumentWindow::OnLayerDown(AOIWidget* sender, intptr_t value)
{
    return document_->LayerDown(sender, value);
}

int32_t ADocumentWindow::OnColorsLever(AOIWidget*, intptr_t)
{
    document_->ColorsLever();
    return 1;
}

int32_t ADocumentWindow::OnColorsMenu(AOIWidget* sender, intptr_t value)
{
    document_->ShowColorsMenu(sender, value);
    return 1;
}
