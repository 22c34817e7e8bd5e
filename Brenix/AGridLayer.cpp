#include "AGridLayer.h"

#include <cstdio>

#include "AApplication.h"
#include "AColorHandle.h"
#include "ACursorHandle.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicGrid.h"
#include "ALayerDocument.h"
#include "AGridPainter.h"
#include "ALayerTypeRegistrar.h"
#include "AMenuBarManager.h"
#include "AObjectRecord.h"
#include "ASearchRequest.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "AVersionRecord.h"
#include "DSPLY.h"
#include "GMemory.h"

namespace {

constexpr int32_t kLayerWide = 0x10;
constexpr int32_t kBlockParameters = 0x80;

ALayer* CreateGridLayer(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    return A_NEW AGridLayer(owner, parent, kind, manager);
}

ALayerType GridKind()
{
    ALayerType type;
    type.creator = CreateGridLayer;
    type.holdsContours = 0;
    type.hasParameters = 1;
    type.kindCode = ALayerType::kGrid;
    return type;
}

ALayerTypeRegistrar gKind("Grid", GridKind());
AStreamClassRegistrar gRegistrar(AGridLayer::CreateForStream, MakeClassTag("grdl"));

AMenuBarManager* Menus()
{
    return AMenuBarManager::Current();
}

} // namespace

AGridLayer::AGridLayer(ACommandHandler* owner, AInterfaceObject* parent, const String& kindName, ALayerManager* manager)
    : ALayer(owner, parent, AScreenPoint{}, kindName, manager)
{
    Setup();
}

AGridLayer::AGridLayer()
{
    fIcons = 0;
    Setup();
}

AGridLayer::~AGridLayer()
{
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete fGrid;
}

void AGridLayer::Setup()
{
    // No import, export and export templates, the colour-range items.
    SetCapabilities(1, 1, 0, 0, 0);
    SetHasColorScale(1);
    if (ASearchRequest* request = GetLayerInfo()->GetSearchRequest()) {
        request->SetDomain(ASearchRequest::kBlocks);
    }
}

void AGridLayer::SetGrid(AGraphicGrid* grid)
{
    if (grid == fGrid) {
        return;
    }
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete fGrid;
    fGrid = grid;
}

void AGridLayer::DoCommand(int16_t command)
{
    switch (command) {
    case kNextSelected:
        if (fGrid != nullptr) {
            GoToNextSelected();
        }
        return;
    case kLockGrid:
        if (fGrid != nullptr) {
            fGrid->IsLocked() ? fGrid->HideAnimated(this, false) : fGrid->ShowAnimated(this, false);
        }
        return;
    case kNewGridBoundaries:
    case kNewGridCentred:
        fNewGrid = command == kNewGridBoundaries ? 1 : 0;
        return;
    case kOpaque:
        ToggleOption(fOpaque, kOpaque);
        return;
    case kBlockNumbers:
        ToggleOption(fBlockNumbers, kBlockNumbers);
        return;
    case kIcons:
        ToggleOption(fIcons, kIcons);
        return;
    case kBullets:
        ToggleOption(fBullets, kBullets);
        return;
    default:
        // The commands that post grid commands and dialogs come with those commands.
        ALayer::DoCommand(command);
    }
}

void AGridLayer::ToggleOption(int32_t& option, int16_t item)
{
    option = option ? 0 : 1;
    if (AMenuBarManager* menus = Menus()) {
        menus->SetMenuItemChecked(item, option != 0);
    }
    if (fGrid == nullptr) {
        return;
    }
    if (item == kOpaque) {
        fGrid->Invalidate(this);
        return;
    }
    AScreenRect bounds;
    fGrid->GetBounds(this, &bounds);
    InvalidateRect(bounds);
}

void AGridLayer::GoToNextSelected()
{
    // Keys order blocks column by column, as the scan runs: the first selected
    // key at or after the position is the next selected block.
    const intptr_t position = GetNextSelectedIndex();
    AValueMap::Iterator it = fGrid->GetCellValues().GetValueIterator(ACellOverrideValues::kSelectedKey);
    while (it.Next() != nullptr) {
        if (it.Key() < position) {
            continue;
        }
        const ABlockIndex found(int32_t(it.Key()));
        FlashPosition(fGrid->GetBlockCenter(ABlockId(found.row, found.column)));
        SetNextSelectedIndex(ABlockIndex(found.row + 1, found.column).ToKey());
        return;
    }
    DSPLY_Beep();
}

void AGridLayer::UpdateMenus()
{
    ALayer::UpdateMenus();
    AMenuBarManager* menus = Menus();
    if (menus == nullptr) {
        return;
    }
    for (int16_t item : {15152, 15153, 1525, 130, 501, 502, 503, 504, 561, 562, 563, 564, 565, 616, 712, 730}) {
        menus->SetMenuItemVisible(item, false);
    }
    for (int16_t item : {150, 140, 160, 170, 551, 552, 553, 554, 555, 701, 710, 711, 720, 740}) {
        menus->SetMenuItemVisible(item, true);
    }
    menus->SetNextMenuItemVisible(703, true);
    menus->SetNextMenuItemVisible(712, true);
    const bool grid = fGrid != nullptr;
    const bool blocks = grid && fGrid->GetColumnCount() > 0 && fGrid->GetRowCount() > 0;
    const bool selected = grid && fGrid->HasSelection();
    menus->SetMenuItemEnabled(kSearch, blocks);
    menus->SetMenuItemEnabled(kDeactivate, blocks);
    menus->SetMenuItemEnabled(kLockGrid, grid);
    if (grid) {
        menus->SetMenuItemLabel(kLockGrid, String(fGrid->IsLocked() ? "Unlock &Grid" : "Lock &Grid"));
    }
    menus->SetMenuItemEnabled(kNewGridBoundaries, !grid);
    menus->SetMenuItemEnabled(kNewGridCentred, !grid);
    menus->SetMenuItemChecked(kNewGridBoundaries, fNewGrid == 1);
    menus->SetMenuItemChecked(kNewGridCentred, fNewGrid == 0);
    const int32_t options[] = {fOpaque, fBlockNumbers, fIcons, fBullets};
    const int16_t optionItems[] = {kOpaque, kBlockNumbers, kIcons, kBullets};
    for (int32_t i = 0; i < 4; ++i) {
        menus->SetMenuItemEnabled(optionItems[i], true);
        menus->SetMenuItemChecked(optionItems[i], options[i] != 0);
    }
    menus->SetMenuItemEnabled(kReservedItem, false);
    menus->SetMenuItemChecked(kReservedItem, false);
    for (int16_t item : {510, 511, 512, 513, 610, 611, 612}) {
        menus->SetMenuItemEnabled(item, false);
    }
    menus->SetMenuItemLabel(kGotoBlock, String("Goto Block..."));
    menus->SetMenuItemEnabled(kGotoBlock, grid);
    menus->SetMenuItemLabel(kGridInfo, String("Grid Info..."));
    menus->SetMenuItemEnabled(kGridInfo, grid);
    menus->SetMenuItemLabel(kBlocksInfo, String("Blocks Info..."));
    menus->SetMenuItemEnabled(kBlocksInfo, selected);
    menus->SetMenuItemLabel(kBlockIcon, String("Block Icon"));
    menus->SetMenuItemEnabled(kBlockIcon, selected);
    UpdateIconItems();
}

void AGridLayer::UpdateIconItems()
{
    AMenuBarManager* menus = Menus();
    const bool selected = fGrid != nullptr && fGrid->HasSelection();
    for (int16_t item = kFirstIcon; item <= kLastIcon; ++item) {
        menus->SetMenuItemEnabled(item, selected);
        menus->SetMenuItemChecked(item, false);
    }
    menus->SetMenuItemEnabled(kNoIcon, selected);
    menus->SetMenuItemChecked(kNoIcon, false);
    int32_t icon = 0;
    if (fGrid != nullptr && fGrid->GetSharedSelectedIcon(&icon)) {
        menus->SetMenuItemChecked(int16_t(icon == 0 ? int32_t(kNoIcon) : 7200 + icon), true);
    }
}

int32_t AGridLayer::HandleKey(int32_t keyCode, char character)
{
    if (ALayer::HandleKey(keyCode, character)) {
        return 1;
    }
    if ((character == 'D' || character == 'd') && fGrid != nullptr) {
        DoCommand(kDeactivate);
        return 1;
    }
    return 0;
}

void AGridLayer::DrawSelf(const AScreenRect& clip)
{
    DrawContents(clip);
}

void AGridLayer::DrawContents(const AScreenRect& clip)
{
    if (fGrid != nullptr) {
        fGrid->Draw(this, clip);
    }
}

void AGridLayer::UpdateView()
{
    if (fGrid != nullptr) {
        AScreenRect bounds;
        fGrid->GetBounds(this, &bounds);
        InvalidateRect(bounds);
    }
}

String AGridLayer::FormatPosition(const AScreenPoint& point)
{
    String text = ALayer::FormatPosition(point);
    if (fGrid == nullptr) {
        return text;
    }
    const AScreenRect r = WorldRectToScreen(fGrid->GetRect());
    if (point.x < r.x + 1 || point.x >= r.x + r.width - 1 || point.y < r.y + 1 || point.y >= r.y + r.height - 1) {
        return text;
    }
    const ABlockId block = fGrid->BlockAtScreenPoint(this, point);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "Row: %-6d Col: %-6d", int(block.Row()), int(block.Column()));
    return text + String(buffer);
}

void AGridLayer::SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>* removedKeys)
{
    ALayer::SetLayerInfo(info, removedKeys);
    SyncParameterKeys(removedKeys);
}

void AGridLayer::ComputeValueRange(double* minimum, double* maximum)
{
    *minimum = 0;
    *maximum = 100;
    AExpression* expression = GetColorExpression();
    if (fGrid == nullptr || expression == nullptr) {
        return;
    }
    SetEvalContext(nullptr);
    AEvalContext* context = GetEvalContext();
    bool first = true;
    AApplication* application = AApplication::Current();
    for (int32_t c = 1; c <= fGrid->GetColumnCount(); ++c) {
        if (application != nullptr) {
            application->UseWaitCursor();
        }
        for (int32_t r = 1; r <= fGrid->GetRowCount(); ++r) {
            const ABlockId block(r, c);
            context->SetObjectIndex(ACellOverrideValues::Item(block));
            context->SetPoint(fGrid->GetBlockCenter(block));
            const double value = expression->Eval(*context).GetReal();
            *minimum = first ? value : std::min(*minimum, value);
            *maximum = first ? value : std::max(*maximum, value);
            first = false;
        }
    }
}

void AGridLayer::GetParameterNames(YBlock<String>& names)
{
    ALayerInfo* info = GetLayerInfo();
    for (int32_t mask : {kLayerWide, kBlockParameters}) {
        for (int32_t i = 0; i < info->CountParameters(mask); ++i) {
            names.InsertAt(info->GetParameterName(mask, i), -1);
        }
    }
}

void AGridLayer::SetEvalContext(AEvalContext* context)
{
    ALayer::SetEvalContext(context);
    if (fGrid != nullptr) {
        fGrid->PrepareEvalContext(context != nullptr ? *context : *GetEvalContext());
    }
}

void AGridLayer::SyncParameterKeys(const YBlock<AExpression*>* removedKeys)
{
    if (fGrid != nullptr) {
        fGrid->SyncParameterKeys(this, GetLayerInfo()->GetParameters(), removedKeys);
    }
}

void AGridLayer::RemoveParameterKey(int32_t itemKind, AExpression* expression)
{
    if (fGrid != nullptr && itemKind == 2) {
        fGrid->RemoveParameterKey(expression);
    }
}

void AGridLayer::AddParameterKey(int32_t itemKind, AExpression* expression)
{
    if (fGrid != nullptr && itemKind == 2) {
        fGrid->AddParameterKey(expression);
    }
}

bool AGridLayer::HasParameterKey(int32_t itemKind, AExpression* expression)
{
    return fGrid != nullptr && itemKind == 2 && fGrid->HasParameterKey(expression);
}

bool AGridLayer::ShowsBlockColors()
{
    return IsColorScaleShown();
}

RES_Obj AGridLayer::GetBlockColor(const GeneralValue& value)
{
    AColorHandle* color = GetColorForValue(value);
    return color != nullptr ? color->GetColor() : nullptr;
}

RES_Obj AGridLayer::GetIcon(int32_t)
{
    return nullptr;
}

void AGridLayer::SetDrawingComplete(bool complete)
{
    if (ALayerDocument* document = GetLayerDocument()) {
        document->SetDrawingComplete(complete ? 1 : 0);
    }
}

void AGridLayer::SetCursorObject(RES_Obj cursor)
{
    SetCursor(ACursorHandle(cursor));
}

void AGridLayer::Write(AStreamBase& stream)
{
    ALayer::Write(stream);
    for (int32_t option : {fOpaque, fReserved, fBlockNumbers, fIcons, fBullets}) {
        stream.WriteBool(option != 0);
    }
    WriteObjectRef(stream, fGrid);
    stream.WriteBool(fNewGrid != 0);
}

void AGridLayer::Read(AStreamBase& stream)
{
    ALayer::Read(stream);
    ReadOwnFields(stream);
}

void AGridLayer::ReadOwnFields(AStreamBase& stream)
{
    const int16_t format = stream.GetVersionRecord().GetFormatVersion();
    fOpaque = stream.ReadBool();
    fReserved = stream.ReadBool();
    fBlockNumbers = stream.ReadBool();
    fIcons = stream.ReadBool();
    fBullets = format >= 3 ? stream.ReadBool() : 0;
    SetGrid(nullptr);
    // Bound before its contents are read: a grid that fails half-way is deleted with the layer.
    ReadOwnedObjectRef(stream, fGrid);
    fNewGrid = format >= 8 ? stream.ReadBool() : 1;
}

AClassTag AGridLayer::GetTag() const
{
    return MakeClassTag("grdl");
}

AStreamable* AGridLayer::CreateForStream()
{
    return A_NEW AGridLayer();
}
