#pragma once
// The outline list of the template editor, widget kind "ExportOutline": one
// row per item, indented by depth, never edited in place. Selecting a row
// shows the item's panel (not again for the row already selected) and lets the
// item set the editor's insert buttons.

#include "AListOutline.h"

class AExportDialog;
class ALayerManager;

class AExportOutline : public AListOutline {
public:
    AExportOutline(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);

    // The editor inserts every row itself.
    void Fill() override {}
    bool AcceptCellText(int32_t, const String&) override { return true; }
    bool CanEditCell(int32_t) override { return false; }
    void CellSelected(int32_t cell, int32_t code) override;

    virtual void SetLayerManager(ALayerManager* manager) { layers_ = manager; }
    ALayerManager* GetLayerManager() const { return layers_; }

private:
    AExportDialog* Editor();

    ALayerManager* layers_ = nullptr;
};
