#pragma once
// The override values of the elements of a drawn mesh: items are drawn elements,
// written by reference, evaluated at the element's centroid. Stored under "EOvr".
#include <cstdint>

#include "AMeshItemOverrideValues.h"

class AGraphicElement;
class AItemValuesDialog;

class AElemOverrideValues : public AMeshItemOverrideValues<AGraphicElement> {
public:
    AElemOverrideValues();
    explicit AElemOverrideValues(ALayer* owner);

    int32_t GetItemKind() override;

    virtual void SetElementValue(Key key, AGraphicElement* item, const GeneralValue& value);
    virtual GeneralValue GetElementValue(Key key, AGraphicElement* item, int32_t errorTolerant);
    virtual void RemoveElementValue(Key key, AGraphicElement* item);
    virtual bool IsElementNotOverridden(Key key, AGraphicElement* item);
    virtual bool EditElementValues(AItemValuesDialog& dialog, AGraphicElement* item, const APoint& point);

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
};
