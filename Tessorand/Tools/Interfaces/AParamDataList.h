#pragma once

#include <cstdint>

#include "AColorHandle.h"
#include "AListBox.h"
#include "APenHandle.h"
#include "YBlock.h"

class AInfoDialog;

// The parameter values of one object in its information dialog (kind
// "LayersDataList"): name, value and units per row. A value typed into a row
// overrides the computed one and is framed; an emptied value cell returns the row
// to its computed value; leaving a cell without typing changes nothing.
class AParamDataList : public AListBox {
public:
    enum Column : int32_t { kName = 1, kValue = 2, kUnits = 3 };

    AParamDataList(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~AParamDataList() override = default;

    // The rows come from the dialog.
    void Fill() override;
    bool HasCellText(int32_t cell) override;
    String GetCellText(int32_t cell) override;
    void SetCellText(int32_t cell, const String& text) override;
    bool CanEditCell(int32_t cell) override;
    bool AcceptCellText(int32_t cell, const String& text) override;
    void DrawCell(int32_t cell, int32_t code, const AScreenRect16& rect) override;
    int32_t KeyTyped(char character, int32_t keyCode, int32_t modifiers) override;

    AInfoDialog* GetDialog();
    bool IsTypedInto(int32_t row) const;

private:
    void MarkTyped(int32_t row, int32_t typed);

    APenHandle pen_;
    AColorHandle frameColor_;
    AColorHandle noColor_;
    YBlock<int32_t> typed_; // per row from 1, at index row - 1
};
