#pragma once
// Opens a File block: the output goes to the named file until End file.

#include "AExportBlockItem.h"

class AExportFileItem : public AExportBlockItem {
public:
    explicit AExportFileItem(const String& name = String()) : fileName(name) {}

    void ParseArgument(const String& text) override { SetFileName(AfterColon(text)); }
    String GetOutlineText() const override;
    virtual void SetFileName(const String& name) { fileName = name; }
    // The name; with a base text, its first "@BaseName@" replaced by it.
    virtual String GetFileName(const String* base) const;
    // Level of the layer: point (0, 0), object 0, the layer's own preparation.
    void SetupContext(AExportTemplate& run, AEvalContext& context) override;
    void Execute(AExportTemplate& run) override;
    void ShowPanel(AExportDialog& editor) override;
    void ReadPanel(AExportDialog& editor) override;
    void UpdateButtons(AExportDialog& editor, int32_t row) override;

private:
    String fileName;
};
