#pragma once

#include <cstdint>

#include "ADialogBox.h"
#include "AEvalContext.h"
#include "AItemValuesDialog.h"
#include "APoint.h"
#include "AValueRowList.h"
#include "GeneralValue.h"

class ALayer;
class AParamDataList;

// The information dialog of one object (a node, an element, a block or a contour):
// its parameters' values in "LayersData*LayersDataList", where a typed value
// overrides the computed one. It keeps its own copy of the value rows and the
// object's point and identity, with which it computes a row's value.
class AInfoDialog : public ADialogBox, public AItemValuesDialog {
public:
    AInfoDialog(ACommandHandler* owner, intptr_t unused, const String& module, const String& name, const APoint& point,
                intptr_t object);
    ~AInfoDialog() override = default;

    // Rows count from 1.
    virtual void LoadRows(AValueRowList& rows);
    virtual void StoreRows(AValueRowList& rows);
    virtual String GetRowName(int32_t row);
    virtual String GetRowText(int32_t row);
    virtual int32_t IsRowOverridden(int32_t row);
    // Either way the row starts from the value computed for the object.
    virtual void SetRowOverridden(int32_t row, int32_t overridden);
    virtual String FormatRowValue(int32_t row);
    virtual void SetRowValue(int32_t row, const GeneralValue& value);
    virtual bool ParseRowValue(int32_t row, const String& text);
    virtual AParamDataList* GetList();

    int32_t OnCancel(AOIWidget* sender, intptr_t value) override;

    // AItemValuesDialog, for the override tables.
    void ShowValueRows(AValueRowList& rows) override { LoadRows(rows); }
    void TakeValueRows(AValueRowList& rows) override { StoreRows(rows); }
    int32_t RunModal() override { return ADialogBox::RunModal(); }

    // The layer in whose context the rows are computed, if any.
    void SetLayer(ALayer* layer) { layer_ = layer; }
    // What the object names, for the functions of one kind of object.
    void SetObjectKind(AEvalContext::ObjectKind kind) { objectKind_ = kind; }
    int32_t CountRows() { return rows_.Count(); }
    // The "Icons" combo's labels from "mIconsMenu", its entry before the last turned into a separator.
    void PrepareIcons();

private:
    AValueRow* Row(int32_t row);

    AParamDataList* list_ = nullptr;
    AValueRowList rows_;
    APoint point_;
    intptr_t object_;
    AEvalContext::ObjectKind objectKind_ = AEvalContext::kNoObject;
    ALayer* layer_ = nullptr;
    int32_t cancelled_ = 0;
};
