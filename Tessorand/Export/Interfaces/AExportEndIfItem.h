/*
 * Closes an If block; LinkBlocks recognizes it by the code "enif".
 */
#pragma once

#include "AExportEndItem.h"

class AExportEndIfItem : public AExportEndItem {
public:
    int32_t GetTypeCode() const override { return ExportTypeCode("enif"); }
    String GetOutlineText() const override { return String("End if"); }
};
