/*
 * Opens a Line block; its outline text is fixed and shows no argument.
 */
#pragma once

#include "AExportBlockItem.h"

class AExportLineItem : public AExportBlockItem {
public:
    String GetOutlineText() const override { return String("Start a new line"); }
    void UpdateButtons(AExportDialog& editor, int32_t row) override;
};
