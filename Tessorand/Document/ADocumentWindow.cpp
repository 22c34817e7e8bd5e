#include "ADocumentWindow.h"

#include "AMeshDocument.h"
#include "WIN.h"

ADocumentWindow::ADocumentWindow(AMeshDocument* document, AWindow* parent, intptr_t unused, const String& module,
                                 const String& name)
    : AWindow(document, parent, unused, module, name), document_(document)
{}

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
}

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
