// The override values of the contours of one drawn family, keyed by the
// contour's address; stored under "COvr". The table depends on every contour
// that holds a value, so a deleted contour's values go with it.
#pragma once

#include "AOverrideValues.h"

class AGraphicContour;
class AItemValuesDialog;

class ACntrOverrideValues : public AOverrideValues {
public:
    ACntrOverrideValues();
    explicit ACntrOverrideValues(ALayer* owner);

    static intptr_t ItemOf(const AGraphicContour* contour) { return intptr_t(contour); }

    void SetValue(Key key, intptr_t item, const GeneralValue& value) override;
    void WriteItem(AStreamBase& stream, intptr_t item) override;
    int64_t ItemOrder(AStreamBase& stream, intptr_t item) override;
    // Only a contour read before (in its family's record) may be named.
    int32_t ReadItem(AStreamBase& stream, intptr_t& item) override;
    void FillValueList(AItemValuesDialog& dialog, AValueRowList& rows, intptr_t item) override;
    void ReadValueList(AItemValuesDialog& dialog, AValueRowList& rows, intptr_t item) override;

    virtual void SetContourValue(Key key, AGraphicContour* contour, const GeneralValue& value);
    // The context's key for the context's object (the contour).
    virtual GeneralValue GetContourValue(AEvalContext& context);
    virtual void RemoveContourValue(Key key, AGraphicContour* contour);
    virtual bool IsContourNotOverridden(Key key, AGraphicContour* contour);
    virtual int32_t EditContourValues(AItemValuesDialog& dialog, AGraphicContour* contour, const APoint& point);

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
};
