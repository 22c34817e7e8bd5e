#pragma once
// The override values of the elements of a drawn mesh: items are drawn elements,
// written by reference, evaluated at the element's centroid. Stored under "EOvr".
#include <cstdint>

#include "AOverrideValues.h"

class AGraphicElement;
class AItemValuesDialog;

class AElemOverrideValues : public AOverrideValues {
public:
    AElemOverrideValues();
    explicit AElemOverrideValues(ALayer* owner);

    static intptr_t ItemOf(const AGraphicElement* item);

    // Makes the table a dependent of the item, which drops its values when deleted.
    void SetValue(Key key, intptr_t item, const GeneralValue& value) override;
    int32_t GetItemKind() override;
    void WriteItem(AStreamBase& stream, intptr_t item) override;
    // A reference that yields no element fails the read.
    int32_t ReadItem(AStreamBase& stream, intptr_t& item) override;

    virtual void SetElementValue(Key key, AGraphicElement* item, const GeneralValue& value);
    virtual GeneralValue GetElementValue(Key key, AGraphicElement* item, int32_t errorTolerant);
    virtual void RemoveElementValue(Key key, AGraphicElement* item);
    virtual bool IsElementNotOverridden(Key key, AGraphicElement* item);
    virtual bool EditElementValues(AItemValuesDialog& dialog, AGraphicElement* item, const APoint& point);

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
};
