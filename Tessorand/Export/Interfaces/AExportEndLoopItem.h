#pragma once
// Closes a Loop block; knows the position of its Loop item once linked.

#include "AExportEndItem.h"

class AExportEndLoopItem : public AExportEndItem {
public:
    int32_t GetTypeCode() const override { return ExportTypeCode("elop"); }
    String GetOutlineText() const override { return String("End loop"); }
    // Steps the running loop: back to the first item inside it while it has more.
    void Execute(AExportTemplate& run) override;
    virtual void SetLoopIndex(int32_t position) { loopIndex = position; }
    int32_t GetLoopIndex() const { return loopIndex; }

private:
    int32_t loopIndex = 0;
};
