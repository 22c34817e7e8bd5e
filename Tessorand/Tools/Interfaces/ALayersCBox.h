#pragma once

#include <cstdint>

#include "ACBoxView.h"

class ALayer;
class ALayerManager;
class AOIPanel;

// The layer combo box of a document window (kind "LayersCBox"): the first 20
// layers, the current one after a separator when it is not among them, "More
// layers..." beyond 20 layers and always "Layers...". A dependent of the layer
// manager, rebuilt on its every change while the box is enabled.
class ALayersCBox : public ACBoxView {
public:
    // Client words of the entries that are no layer.
    static constexpr intptr_t kSeparator = -1;
    static constexpr intptr_t kLayersDialog = -2;
    static constexpr intptr_t kMoreLayers = -3;
    static constexpr int32_t kListedLayers = 20;
    static constexpr int32_t kLongestLabel = 28;
    static constexpr int32_t kShortenedLength = 25;

    ALayersCBox(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~ALayersCBox() override = default;

    static AOIWidget* Create(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t extra);

    // Becomes a dependent of the manager and shows its layers.
    virtual void AttachLayerManager(ALayerManager* manager);
    void Update(int32_t aspect, AObject* sender, intptr_t value) override;
    String GetLabelFor(intptr_t clientData, int32_t index) override;
    // The action of a choice: a layer becomes current (shown first when hidden),
    // "More layers..." lists the visible layers, "Layers..." runs command 520.
    virtual void ElementChosen(intptr_t clientData);
    virtual void Rebuild();

    ALayer* GetRememberedCurrent() const { return current_; }

private:
    void AddEntry(intptr_t clientData, bool enabled, bool checked);
    void ChooseLayer(ALayer* layer);
    ALayer* ChooseFromVisibleLayers();

    ALayerManager* manager_ = nullptr;
    ALayer* current_ = nullptr;
};
