#pragma once
// Opens a Loop block over nodes, elements, grid lines, blocks, layers or
// parameters.

#include "AExportBlockItem.h"

class AGraphicGrid;
class AGraphicMesh;
class ALayer;

class AExportLoopItem : public AExportBlockItem {
public:
    // Kind numbers; they are also the indices of the editor's kind menu, where
    // 2 and 6 carry no kind.
    enum Kind : int32_t {
        kElements = 0,
        kNodes = 1,
        kRows = 3,
        kColumns = 4,
        kBlocks = 5,
        kLayers = 7,
        kParameters = 8
    };

    AExportLoopItem() = default;
    explicit AExportLoopItem(const String& word) { SetKindFromText(word); }

    int32_t GetTypeCode() const override { return ExportTypeCode("loop"); }
    int32_t GetContextKinds() const override { return KindContextKinds(kind); }
    void ParseArgument(const String& text) override { SetKindFromText(AfterColon(text)); }
    String GetOutlineText() const override { return String("Loop for: ") + GetKindName(); }

    virtual void SetKind(int32_t number) { kind = number; }
    // A word that names none of the kinds leaves the loop as it is.
    virtual void SetKindFromText(const String& word);
    // Sets the kind and takes the parameter mask from its context kinds.
    virtual void SetKindByIndex(int16_t index);
    virtual void SetEndIndex(int32_t position) { endIndex = position; }
    // The next object; within the walked set it becomes the placeholder's value.
    virtual void Step(AExportTemplate& run);
    // False once the set is walked, on a layer without the set, or after Ctrl-C.
    virtual bool HasMore(AExportTemplate& run);
    // Starts the loop and jumps to its End loop, which takes the first step.
    void Execute(AExportTemplate& run) override;
    void SetupContext(AExportTemplate& run, AEvalContext& context) override;
    // The kind menu shows the kinds of the current layer; a new loop on a grid
    // layer becomes a Blocks loop.
    void ShowPanel(AExportDialog& editor) override;
    // Takes the combo's index before hiding.
    void HidePanel(AExportDialog& editor) override;
    void ReadPanel(AExportDialog& editor) override;

    int32_t GetKind() const { return kind; }
    int16_t GetKindIndex() const { return int16_t(kind); }
    String GetKindName() const;
    uint32_t GetParameterMask() const { return parameterMask; }
    int32_t GetEndIndex() const { return endIndex; }
    int32_t GetCurrentValue() const { return current; }

private:
    static int32_t KindContextKinds(int32_t kind);
    // The number of objects walked on the current layer; 0 without them.
    int32_t SetSize(AExportTemplate& run);
    void SetValueOfCurrent(AExportTemplate& run);
    // The mesh and the grid of the run's current layer, looked up again only when the
    // layer changes; each entry into the loop looks afresh.
    AGraphicMesh* Mesh(AExportTemplate& run);
    AGraphicGrid* Grid(AExportTemplate& run);
    void LookUpLayer(AExportTemplate& run);

    int32_t kind = kElements;
    uint32_t parameterMask = 0x20;
    int32_t endIndex = 0;
    int32_t current = -1;
    bool looked_ = false;
    ALayer* lookedUp_ = nullptr;
    AGraphicMesh* mesh_ = nullptr;
    AGraphicGrid* grid_ = nullptr;
};
