#pragma once

#include <cstdint>

#include "AFontHandle.h"
#include "AIconHandle.h"
#include "AListBox.h"
#include "ALayerParamsMenu.h"
#include "MENU.h"
#include "YBlock.h"

class AContextMenu;
class ALayerInfo;
class ALayerManager;
class ALayersDialogInterface;
class AParamMenuEntry;

// The parameter table of the layers dialog (kind "LayerParamsList"): one row per
// parameter of the dialog's current layer with name, units, value type and value.
// The value cell opens the value menu, which makes the parameter refer to another
// layer's value or runs the expression editor. Row 1 of a contour-holding layer is
// the layer's own value, shown in the title font and not editable here. The list
// owns the entries of its value menu and frees each with its menu item.
class ALayerParamsList : public AListBox, public ALayerParamsMenu {
public:
    enum Column : int32_t { kName = 1, kUnits = 2, kType = 3, kValue = 4 };

    ALayerParamsList(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~ALayerParamsList() override;

    // Notes the current parameter at a press.
    void HandleEvent(int32_t code) override;
    void Fill() override;
    bool HasCellText(int32_t cell) override;
    String GetCellText(int32_t cell) override;
    void SetCellText(int32_t cell, const String& text) override;
    bool CanEditCell(int32_t cell) override;
    bool AcceptCellText(int32_t cell, const String& text) override;
    void DrawCell(int32_t cell, int32_t code, const AScreenRect16& rect) override;
    void DrawCellText(const String& text) override;
    void CellClicked(int32_t cell, int32_t code, const AScreenRect16& rect) override;
    void CellSelected(int32_t cell, int32_t code) override;

    // The document's layer manager.
    virtual void AttachDocument(ALayerManager* manager);
    virtual void Rebuild();
    virtual void RowInserted();
    virtual void RowRemoved();

    void RebuildValueMenu(const String& currentText) override;
    // Items of the layer's parameters that meet the mask; layer from 1.
    void FillLayerSubMenu(MENU_Obj submenu, int32_t layer, int32_t mask, const String& currentText);

    AContextMenu* GetValueMenu() const { return valueMenu_; }
    int32_t CountMenuEntries() const { return entries_.Count(); }
    ALayersDialogInterface* GetDialog();

private:
    bool IsTitleRow(int32_t row);
    void ChooseValue(int32_t row, const AScreenRect16& rect);
    void TakeMenuChoice(int32_t row, const String& label, const AParamMenuEntry* entry);
    void RunExpressionEditor(int32_t row);
    void EndLayerListEdit();
    void RedrawCell(int32_t column, int32_t row);
    void EmptyValueMenu();
    void ReleaseEntries(MENU_Obj menu);
    void AddFront(MENU_Obj menu, const String& label, bool submenu, const String& expressionText, const String& text);

    AContextMenu* valueMenu_ = nullptr;
    ALayerManager* manager_ = nullptr;
    AFontHandle textFont_;
    AFontHandle titleFont_;
    AIconHandle popUpIcon_;
    YBlock<AParamMenuEntry*> entries_;
    int32_t parameterAtPress_ = 0; // the current parameter when the press came
};
