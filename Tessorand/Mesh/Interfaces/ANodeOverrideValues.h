#pragma once
// The override values of the nodes of a drawn mesh: items are drawn nodes,
// written by reference, evaluated at the node's position. Stored under "NOvr".
#include <cstdint>

#include "AMeshItemOverrideValues.h"

class AGraphicNode;
class AItemValuesDialog;

class ANodeOverrideValues : public AMeshItemOverrideValues<AGraphicNode> {
public:
    ANodeOverrideValues();
    explicit ANodeOverrideValues(ALayer* owner);

    int32_t GetItemKind() override;

    virtual void SetNodeValue(Key key, AGraphicNode* item, const GeneralValue& value);
    virtual GeneralValue GetNodeValue(Key key, AGraphicNode* item, int32_t errorTolerant);
    virtual void RemoveNodeValue(Key key, AGraphicNode* item);
    virtual bool IsNodeNotOverridden(Key key, AGraphicNode* item);
    virtual bool EditNodeValues(AItemValuesDialog& dialog, AGraphicNode* item, const APoint& point);

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
};
