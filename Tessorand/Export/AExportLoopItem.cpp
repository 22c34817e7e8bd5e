/*
 * Runs a template loop over the members of a set: elements, nodes, grid lines, blocks, layers or
 * parameters. Execute pushes the loop, places current before the first member and jumps to
 * endIndex. Step then advances and, while HasMore agrees, publishes the member as the loop value.
 * SetupContext turns the same member into a point and object for evaluation. Mesh and Grid keep
 * their lookup for as long as the run's layer stays the same.
 */
#include "AExportLoopItem.h"
#include "ACBoxView.h"
#include "AExportDialog.h"
#include "MENU.h"

#include <charconv>
#include <cstdio>

#include "ABlockId.h"
#include "ABlockIndex.h"
#include "AEvalContext.h"
#include "AExportTemplate.h"
#include "AGraphicElement.h"
#include "AGraphicGrid.h"
#include "AGraphicNode.h"
#include "AGridLayer.h"
#include "ALayerManager.h"
#include "AMeshLayer.h"
#include "BreakState.h"

namespace {

// A kind read from text takes its parameterMask from mask, while a kind set by index takes it from
// contextKinds. The two differ for rows, columns and parameters.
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

// The word matches in upper or lower case. An unknown word leaves the kind and the mask as they
// were.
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

// A kind that is not in the table gives 0.
int32_t AExportLoopItem::KindContextKinds(int32_t kind)
{
    const LoopKindRow* row = FindKind(kind);
    return row ? row->contextKinds : 0;
}

namespace {

// Null for a null layer as well as for one without a mesh, since dynamic_cast passes null through.
AGraphicMesh* MeshOf(ALayer* layer)
{
    auto* meshLayer = dynamic_cast<AMeshLayer*>(layer);
    return meshLayer != nullptr ? &meshLayer->GetMesh() : nullptr;
}

AGraphicGrid* GridOf(ALayer* layer)
{
    auto* gridLayer = dynamic_cast<AGridLayer*>(layer);
    return gridLayer != nullptr ? gridLayer->GetGrid() : nullptr;
}

const char* PlaceholderOf(int32_t kind)
{
    switch (kind) {
    case AExportLoopItem::kElements:
        return "$ELEMENT$";
    case AExportLoopItem::kNodes:
        return "$NODE$";
    case AExportLoopItem::kRows:
        return "$ROW$";
    case AExportLoopItem::kColumns:
        return "$COLUMN$";
    case AExportLoopItem::kBlocks:
        return "$CELL$";
    case AExportLoopItem::kLayers:
        return "$LAYER$";
    case AExportLoopItem::kParameters:
        return "$PARAMETER$";
    default:
        return "";
    }
}

// SetupContext has nothing to set for rows, columns and parameters, so Execute pushes those loops
// with no context provider.
bool GivesContext(int32_t kind)
{
    return kind == AExportLoopItem::kElements || kind == AExportLoopItem::kNodes || kind == AExportLoopItem::kBlocks ||
           kind == AExportLoopItem::kLayers;
}

String Decimal(int32_t value)
{
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return String(text, int32_t(end - text));
}

} // namespace

// Saves two dynamic_casts per step by keeping their results for the last layer seen. The looked_
// flag is needed because a null layer is a legitimate answer and would otherwise look the same as
// no lookup yet.
void AExportLoopItem::LookUpLayer(AExportTemplate& run)
{
    ALayer* layer = run.GetLayer();
    if (looked_ && layer == lookedUp_)
        return;
    looked_ = true;
    lookedUp_ = layer;
    mesh_ = MeshOf(layer);
    grid_ = GridOf(layer);
}

AGraphicMesh* AExportLoopItem::Mesh(AExportTemplate& run)
{
    LookUpLayer(run);
    return mesh_;
}

AGraphicGrid* AExportLoopItem::Grid(AExportTemplate& run)
{
    LookUpLayer(run);
    return grid_;
}

void AExportLoopItem::Execute(AExportTemplate& run)
{
    // Drops what an earlier execution found, even if the layer pointer is unchanged.
    looked_ = false;
    run.PushLoop(String(PlaceholderOf(kind)), GivesContext(kind) ? this : nullptr);
    // Both start values lie before the first member: Step turns -1 into 0, and turns a block key
    // of 0 into row 1, column 1.
    current = kind == kBlocks ? 0 : -1;
    if (kind == kParameters) {
        ALayer* layer = run.GetLayer();
        // The parameters on offer depend on where the loop stands, so the mask is worked out anew
        // from the run's context kinds. A grid type adds 0x80, the value the blocks row carries in
        // the table.
        parameterMask = uint32_t(run.GetContextKinds() | ALayerInfo::kLayerWide);
        if (layer != nullptr && layer->GetLayerInfo()->IsGridType(layer->GetLayerManager()))
            parameterMask |= 0x80;
    }
    // The body is not entered from here, because no member is current until Step has run.
    run.JumpTo(endIndex);
}

// Blocks go along a row before the next row starts. With 2 rows and 3 columns the order is (1,1),
// (1,2), (1,3), (2,1), (2,2), (2,3) as row and column; the next step gives (3,1), where HasMore
// ends the loop.
void AExportLoopItem::Step(AExportTemplate& run)
{
    if (kind != kBlocks) {
        ++current;
    } else {
        ABlockIndex block(current);
        AGraphicGrid* grid = Grid(run);
        if (block.column == 0) {
            block = ABlockIndex(1, 1);
        } else if (grid != nullptr && block.column + 1 > grid->GetColumnCount()) {
            block = ABlockIndex(block.row + 1, 1);
        } else {
            block = ABlockIndex(block.row, block.column + 1);
        }
        current = block.ToKey();
    }
    // SetValueOfCurrent uses the layer and the mesh without testing them, so it may run only after
    // HasMore has confirmed a member.
    if (HasMore(run))
        SetValueOfCurrent(run);
}

bool AExportLoopItem::HasMore(AExportTemplate& run)
{
    // Every loop asks this before its next member, so a break request also ends the loops around
    // this one.
    if (IsBreakRequested())
        return false;
    if (kind == kBlocks) {
        AGraphicGrid* grid = Grid(run);
        ABlockIndex block(current);
        // Testing the row is enough at the far end, as Step wraps the column by itself. The column
        // test rejects the start position.
        return grid != nullptr && block.column >= 1 && block.row <= grid->GetRowCount();
    }
    return current >= 0 && current < SetSize(run);
}

// The count is taken anew at each call. A missing layer, mesh or grid counts as an empty set, and
// blocks are handled in HasMore instead.
int32_t AExportLoopItem::SetSize(AExportTemplate& run)
{
    ALayer* layer = run.GetLayer();
    if (layer == nullptr)
        return 0;
    AGraphicMesh* mesh = Mesh(run);
    AGraphicGrid* grid = Grid(run);
    switch (kind) {
    case kElements:
        return mesh != nullptr ? mesh->ElementCount() : 0;
    case kNodes:
        return mesh != nullptr ? mesh->NodeCount() : 0;
    case kRows:
        return grid != nullptr ? grid->GetRowLineCount() : 0;
    case kColumns:
        return grid != nullptr ? grid->GetColumnLineCount() : 0;
    case kLayers:
        return layer->GetLayerManager() != nullptr ? layer->GetLayerManager()->GetLayerCount() : 0;
    case kParameters:
        return layer->GetLayerInfo()->CountParametersWithGlobal(int32_t(parameterMask));
    default:
        return 0;
    }
}

void AExportLoopItem::SetValueOfCurrent(AExportTemplate& run)
{
    ALayer* layer = run.GetLayer();
    switch (kind) {
    case kElements:
        run.SetLoopNumber(Mesh(run)->ElementAt(current)->GetNumber());
        break;
    case kNodes:
        run.SetLoopNumber(Mesh(run)->NodeAt(current)->GetNumber());
        break;
    case kBlocks: {
        ABlockIndex block(current);
        // The column comes first here, the reverse of ABlockIndex: row 2, column 3 gives "3,2".
        run.SetLoopValue(Decimal(block.column) + "," + Decimal(block.row));
        break;
    }
    case kLayers: {
        ALayer* next = layer->GetLayerManager()->GetLayer(current);
        run.SetLoopValue(next != nullptr ? next->GetName() : String());
        // Loops inside this one then work on the new layer, and their LookUpLayer casts again
        // because the pointer differs.
        run.SetLayer(next);
        break;
    }
    case kParameters:
        // The index counts within the set chosen by parameterMask, so this must be the same mask
        // that SetSize counted with.
        run.SetLoopValue(layer->GetParameterName(int32_t(parameterMask), current));
        break;
    default:
        // Rows and columns publish current itself, so their numbers start at 0.
        run.SetLoopNumber(current);
        break;
    }
}

void AExportLoopItem::SetupContext(AExportTemplate& run, AEvalContext& context)
{
    if (kind == kElements || kind == kNodes) {
        AGraphicMesh* mesh = Mesh(run);
        // Before the first Step there is no element or node to describe, so the context is left
        // alone.
        if (mesh == nullptr || current < 0)
            return;
        if (kind == kElements) {
            AGraphicElement* element = mesh->GraphicElementAt(current);
            context.SetPoint(element->Centroid());
            context.SetObjectIndex(AMeshItemOverrideValues<AGraphicElement>::ItemOf(element),
                                   AEvalContext::kElementObject);
            mesh->UseElementOverrides(context);
        } else {
            // The node values are the provider of node parameters' overrides.
            AGraphicNode* node = mesh->GraphicNodeAt(current);
            context.SetPoint(node->GetPosition());
            context.SetObjectIndex(AMeshItemOverrideValues<AGraphicNode>::ItemOf(node), AEvalContext::kNodeObject);
            context.SetOverrideValues(&mesh->NodeValues());
        }
    } else if (kind == kBlocks) {
        AGraphicGrid* grid = Grid(run);
        if (grid == nullptr)
            return;
        ABlockIndex block(current);
        context.SetPoint(grid->GetBlockCenter(ABlockId(block)));
        // The object index of a block is its key, the value that Step stores in current.
        context.SetObjectIndex(current, AEvalContext::kBlockObject);
        grid->PrepareEvalContext(context);
    }
}

void AExportLoopItem::ShowPanel(AExportDialog& editor)
{
    editor.ShowOnlyPanel("LoopItem*Panel");
    const bool mesh = editor.IsCurrentLayerMesh();
    const bool grid = editor.IsCurrentLayerGrid();
    if (ACBoxView* combo = editor.LoopKindCombo()) {
        RES_Obj menu = combo->GetMenu();
        const struct {
            int32_t index;
            bool visible;
        } entries[] = {{kElements, mesh}, {kNodes, mesh},    {kRows, grid},   {kColumns, grid},
                       {kBlocks, grid},   {6, mesh || grid}, {kLayers, false}};
        // Elements and nodes are offered on mesh layers, rows, columns and blocks on grid layers.
        // The layers entry stays hidden in both cases.
        for (const auto& entry : entries) {
            MENU_GoIndex(menu, entry.index);
            MENU_CurSetVisibility(menu, entry.visible);
        }
    }
    editor.SelectComboIndex(String("LoopFor"), GetKindIndex());
    // An element loop on a grid layer is turned into a block loop, in the combo box as well as in
    // the item. ReadPanel then refreshes the item's row.
    if (grid && kind == kElements) {
        editor.SelectComboIndex(String("LoopFor"), kBlocks);
        SetKindByIndex(kBlocks);
        ReadPanel(editor);
    }
}

void AExportLoopItem::HidePanel(AExportDialog& editor)
{
    int32_t index = editor.GetComboIndex(String("LoopFor"));
    // A negative index means the combo box has no selection, and the kind is kept.
    if (index >= 0)
        SetKindByIndex(int16_t(index));
    editor.HideWidget(String("LoopItem*Panel"));
}

void AExportLoopItem::ReadPanel(AExportDialog& editor)
{
    String label;
    editor.GetComboLabel(&label, String("LoopFor"));
    if (label.IsEmpty())
        return;
    // The choice goes to the dialog's current item, which need not be this object, and only if
    // that item is a loop.
    if (auto* loop = dynamic_cast<AExportLoopItem*>(editor.CurrentItem()))
        loop->SetKindByIndex(int16_t(editor.GetComboIndex(String("LoopFor"))));
    editor.RefreshCurrentItem();
}
