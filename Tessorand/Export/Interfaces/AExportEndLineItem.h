/*
 * Closes a Line block, with its own step during a run.
 */
#pragma once

#include "AExportEndItem.h"

class AExportEndLineItem : public AExportEndItem {
public:
    String GetOutlineText() const override { return String("End line"); }
    void Execute(AExportTemplate& run) override;
};
