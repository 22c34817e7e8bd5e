/*
 * Closes a File block, with its own run step and its own button update.
 */
#pragma once

#include "AExportEndItem.h"

class AExportEndFileItem : public AExportEndItem {
public:
    String GetOutlineText() const override { return String("End file"); }
    void Execute(AExportTemplate& run) override;
    void UpdateButtons(AExportDialog& editor, int32_t row) override;
};
