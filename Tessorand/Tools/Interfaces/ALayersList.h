#pragma once

#include <cstdint>

#include "AIconHandle.h"
#include "AListBox.h"

class AContextMenu;
class ALayerManager;
class ALayersDialog;
class AOIPanel;

// The layer table of the layers dialog (kind "LayersList"): per layer its current
// mark, visibility, lock, name, units and kind, with the kind menu while the kind
// can change. Clicks and edits become the dialog's operations.
class ALayersList : public AListBox {
public:
    enum Column : int32_t { kCurrent = 1, kVisible, kLock, kName, kUnits, kKind };

    ALayersList(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~ALayersList() override;

    static AOIWidget* Create(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t extra);

    void Fill() override;
    bool HasCellText(int32_t cell) override;
    String GetCellText(int32_t cell) override;
    void SetCellText(int32_t cell, const String& text) override;
    bool CanEditCell(int32_t cell) override;
    bool AcceptCellText(int32_t cell, const String& text) override;
    void DrawCell(int32_t cell, int32_t code, const AScreenRect16& rect) override;
    void CellClicked(int32_t cell, int32_t code, const AScreenRect16& rect) override;
    void CellSelected(int32_t cell, int32_t code) override;

    virtual void AttachDocument(ALayerManager* manager);
    virtual void DeleteCurrentRow();
    virtual void InsertRow();
    virtual void AddRow();
    void RebuildKindMenu();

    AContextMenu* GetKindMenu() const { return kindMenu_; }

private:
    ALayersDialog* Dialog();
    void ClickOnCurrentRow(int32_t cell, const AScreenRect16& rect);
    void ChooseKind(int32_t cell, const AScreenRect16& rect);
    void DrawKindCell(int32_t row, const AScreenRect16& rect);

    AIconHandle check_;
    AIconHandle eye_;
    AIconHandle eyeClosed_;
    AIconHandle lock_;
    AIconHandle popUp_;
    AContextMenu* kindMenu_ = nullptr;
    ALayerManager* manager_ = nullptr;
    // The row that the selection event of the click being handled made current.
    int32_t selectedByClick_ = 0;
};
