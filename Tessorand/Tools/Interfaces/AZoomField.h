#pragma once
// The text field ("ZoomField") that shows the view's zoom as a whole
// percentage and zooms to a typed one; a Ctrl-press returns to 100.

#include <cstdint>

#include "ATextField.h"
#include "String.h"

class ALayer;
class ALayerManager;
class AScaleManager;

class AZoomField : public ATextField {
public:
    AZoomField(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~AZoomField() override;
    AZoomField(const AZoomField&) = delete;
    AZoomField& operator=(const AZoomField&) = delete;

    // The document's managers: the field follows the scale manager's zoom.
    virtual void Attach(ALayerManager* layers, AScaleManager* scale);
    // Any announcement of the scale manager shows the zoom again.
    void Update(int32_t aspect, AObject* sender, intptr_t value) override;
    void HandleEvent(int32_t code) override;
    void TextEntered(int32_t event) override;
    // Zooms to the typed percentage, or refuses the text.
    virtual void Commit();

    // The percentage of a text of one whole number followed by blanks only;
    // false for anything else and for a number beyond 32 bits.
    static bool ReadPercentage(const String& text, int32_t* percent);

private:
    void ShowZoom();
    void RefreshCurrentView();
    ALayer* RootLayer();

    ALayerManager* layerManager = nullptr;
    AScaleManager* scaleManager = nullptr;
    ALayer* rootLayer = nullptr;
};
