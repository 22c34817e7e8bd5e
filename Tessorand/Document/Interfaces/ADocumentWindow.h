#pragma once

#include <cstdint>

#include "AWindow.h"

class AMeshDocument;

// The mesh document's main window ("MainWin" of "TessorandMod"). It keeps the frame
// the document stores and opens there once one is stored; its controls' callbacks
// pass on to the document.
class ADocumentWindow : public AWindow {
public:
    // Left, top, width, height.
    using Frame = int16_t[4];

    ADocumentWindow(AMeshDocument* document, AWindow* parent, intptr_t unused, const String& module,
                    const String& name);
    ~ADocumentWindow() override = default;

    // Opens centred, or at the stored frame once one is set.
    void Open() override;
    // Moves the window down and right while another document window stands at its place.
    void Cascade();
    virtual void SetFrame(const int16_t (&frame)[4]);
    // The window's frame (of a maximised window the inset frame), which is also stored.
    virtual void GetFrame(int16_t (&frame)[4]);

    // Callbacks of the main window's controls.
    int32_t OnLayersCombo(AOIWidget* sender, intptr_t value);
    int32_t OnZoomIn(AOIWidget* sender, intptr_t value);
    int32_t OnZoomOut(AOIWidget* sender, intptr_t value);
    int32_t OnLayerUp(AOIWidget* sender, intptr_t value);
    int32_t OnLayerDown(AOIWidget* sender, intptr_t value);
    int32_t OnColorsLever(AOIWidget* sender, intptr_t value);
    int32_t OnColorsMenu(AOIWidget* sender, intptr_t value);

private:
    AMeshDocument* document_;
    int16_t frame_[4] = {0, 0, 0, 0};
};
