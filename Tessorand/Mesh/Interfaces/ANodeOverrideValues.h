#pragma once
// The override values of the nodes of a drawn mesh: items are drawn nodes,
// written by reference, evaluated at the node's position. Stored under "NOvr".
#include <cstdint>

#include "AOverrideValues.h"

class AGraphicNode;
class AItemValuesDialog;

class ANodeOverrideValues : public AOverrideValues {
public:
    ANodeOverrideValues();
    explicit ANodeOverrideValues(ALayer* owner);

    static intptr_t ItemOf(const AGraphicNode* item);

    // Makes the table a dependent of the item, which drops its values when deleted.
    void SetValue(Key key, intptr_t item, const GeneralValue& value) override;
    int32_t GetItemKind() override;
    void WriteItem(AStreamBase& stream, intptr_t item) override;
    // A reference that yields no node fails the read.
    int32_t ReadItem(AStreamBase& stream, intptr_t& item) override;

    virtual void SetNodeValue(Key key, AGraphicNode* item, const GeneralValue& value);
    virtual GeneralValue GetNodeValue(Key key, AGraphicNode* item, int32_t errorTolerant);
    virtual void RemoveNodeValue(Key key, AGraphicNode* item);
    virtual bool IsNodeNotOverridden(Key key, AGraphicNode* item);
    virtual bool EditNodeValues(AItemValuesDialog& dialog, AGraphicNode* item, const APoint& point);

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
};
