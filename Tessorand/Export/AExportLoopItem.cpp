#include "AExportLoopItem.h"

namespace {

struct LoopKindRow {
    int32_t kind;
    const char* word;
    const char* name;
    uint32_t mask;
    int32_t contextKinds;
};

constexpr LoopKindRow kLoopKinds[] = {
    {AExportLoopItem::kElements, "ELEMENTS", "Elements", 0x20, 0x20},
    {AExportLoopItem::kNodes, "NODES", "Nodes", 0x40, 0x40},
    {AExportLoopItem::kRows, "ROWS", "Rows", 0x10, 0},
    {AExportLoopItem::kColumns, "COLUMNS", "Columns", 0x10, 0},
    {AExportLoopItem::kBlocks, "BLOCKS", "Blocks", 0x80, 0x80},
    {AExportLoopItem::kLayers, "LAYERS", "Layers", 0x10, 0x10},
    {AExportLoopItem::kParameters, "PARAMETERS", "Parameters", 0x90, 0},
};

const LoopKindRow* FindKind(int32_t kind)
{
    for (const LoopKindRow& row : kLoopKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

} // namespace

void AExportLoopItem::SetKindFromText(const String& word)
{
    String upper = word.ToUpper();
    for (const LoopKindRow& row : kLoopKinds) {
        if (upper == row.word) {
            kind = row.kind;
            parameterMask = row.mask;
            return;
        }
    }
}

void AExportLoopItem::SetKindByIndex(int16_t index)
{
    kind = index;
    parameterMask = uint32_t(KindContextKinds(index));
}

String AExportLoopItem::GetKindName() const
{
    const LoopKindRow* row = FindKind(kind);
    return String(row ? row->name : "");
}

int32_t AExportLoopItem::KindContextKinds(int32_t kind)
{
    const LoopKindRow* row = FindKind(kind);
    return row ? row->contextKinds : 0;
}
