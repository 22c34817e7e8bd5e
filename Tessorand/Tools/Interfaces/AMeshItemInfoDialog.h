#pragma once
// The information dialog of one mesh node ("dNodeInfoDBox") or element
// ("dElemInfoDBox"): its position or shape, name, icon and parameter values,
// where an accepted dialog stores the name, the icon and the typed overrides.
#include <cstdint>

#include "AInfoDialog.h"

class AGraphicElement;
class AGraphicItem;
class AGraphicMesh;
class AGraphicNode;
class ALayerView;

class AMeshItemInfoDialog : public AInfoDialog {
public:
    // The entry of the "Icons" combo box that stands for no icon.
    static constexpr int32_t kNoIconEntry = 11;

    AMeshItemInfoDialog(const String& name, const APoint& point, intptr_t object);

    // The runner the drawn mesh calls (kind 1 node, 2 element).
    static void Run(ALayerView* view, AGraphicMesh& mesh, AGraphicItem* item, int32_t kind, const APoint& point);
    // Makes Run the drawn mesh's information dialog runner.
    static void Install();

private:
    static void RunForNode(ALayerView* view, AGraphicMesh& mesh, AGraphicNode* node);
    static void RunForElement(ALayerView* view, AGraphicMesh& mesh, AGraphicElement* element);
    void FillTitle(const char* kind, int32_t number);
    void ShowIcon(int32_t icon);
    // The icon the combo box names, or false when its current entry has no label.
    bool ChosenIcon(int32_t* icon);
    String ChosenName();
};
