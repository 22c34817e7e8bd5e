/*
 * Implements the layer that owns at most one grid and connects it to menus, drawing, selection,
 * dragging, expression evaluation, text export and streaming. Much of the work is passed on to
 * fGrid, which may be null, so the entry points test it first and the private steps behind them
 * rely on that test. The layer deletes its grid when it is replaced or when the layer dies, except
 * that TakeSelection hands it to the caller and RestoreTaken takes it back. The display options
 * are plain flags that the menu commands toggle, UpdateMenus shows as check marks, and Write and
 * ReadOwnFields store in a fixed order.
 */
#include "AGridLayer.h"

#include <cstdio>

#include "AAddLineIButton.h"
#include "AAddLineTool.h"
#include "AWidgetKind.h"
#include "AApplication.h"
#include "ADeleteLineTool.h"
#include "AGridCreateTool.h"
#include "AGridFunCx.h"
#include "AGridLayerFunCx.h"
#include "ALayerParamFunCx.h"
#include "ACellIconCommand.h"
#include "AColorHandle.h"
#include "ACursorHandle.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AFontHandle.h"
#include "AGraphicGrid.h"
#include "AIconHandle.h"
#include "ADeactivateCommand.h"
#include "ADialogBox.h"
#include "ALayerDocument.h"
#include "AGotoBlockCommand.h"
#include "AGridSearchCommand.h"
#include "AGridLineFeedback.h"
#include "AGridMoveFeedback.h"
#include "AGridPainter.h"
#include "AGridResizeFeedback.h"
#include "AGridResources.h"
#include "ALayerTypeRegistrar.h"
#include "AMenuBarManager.h"
#include "AObjectRecord.h"
#include "ASearchRequest.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "AVersionRecord.h"
#include "DSPLY.h"
#include "EVENT.h"
#include "GMemory.h"
#include "MENU.h"
#include "AScaleManager.h"

namespace {

// These masks pick the parameters of the layer as a whole or those of its blocks from the layer
// info.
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
// The tag is the same one that GetTag answers, so the two have to change together.
AStreamClassRegistrar gRegistrar(AGridLayer::CreateForStream, MakeClassTag("grdl"));

AMenuBarManager* Menus()
{
    return AMenuBarManager::Current();
}

// One text shared by all grid layers. As a local static it is built on the first call, so it can
// be used whatever the order in which other sources initialise.
String& DefaultExportTemplate()
{
    static String text;
    return text;
}

} // namespace

void AGridLayer::RegisterKind()
{
    // The grid tools register from their own sources. A bare (void)&Make names
    // nothing the compiler keeps, so the linker would drop them: a volatile
    // read of their factories keeps the references.
    static ATool* (*const volatile kToolFactories[])(AToolManager*, AToolRecord*) = {
        AAddLineTool::Make, ADeleteLineTool::Make, AGridCreateTool::Make};
    (void)kToolFactories[0];
    // The add-line tool's palette button registers its widget kind alike.
    static AWidgetFactory const volatile kButtonFactory = AAddLineIButton::Make;
    (void)kButtonFactory;
    // gKind above registers the same kind during static initialisation. The lookup keeps this call
    // from registering it a second time.
    if (FindLayerType(String("Grid")) == nullptr) {
        ALayerTypeRegistrar registrar("Grid", GridKind());
    }
}

AGridLayer::AGridLayer(ACommandHandler* owner, AInterfaceObject* parent, const String& kindName, ALayerManager* manager)
    : ALayer(owner, parent, AScreenPoint{}, kindName, manager)
{
    Setup();
    // A layer made this way starts with the default template in force at this moment. The stream
    // constructor does not apply it.
    GetLayerInfo()->SetExportTemplate(DefaultExportTemplate());
}

AGridLayer::AGridLayer()
{
    // Only a starting value: ReadOwnFields replaces it with the stored flag.
    fIcons = 0;
    Setup();
}

void AGridLayer::SetDefaultExportTemplate(const String& text)
{
    DefaultExportTemplate() = text;
}

AGridLayer::~AGridLayer()
{
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete fGrid;
}

// Shared by both constructors, so a layer created for a stream has the same capabilities and
// functions as one created by the user.
void AGridLayer::Setup()
{
    // Export and export templates but no import; the colour-range items.
    SetCapabilities(1, 1, 0, 0, 0);
    SetHasColorScale(1);
    AInteractionHandler::SetKind(1);
    if (ASearchRequest* request = GetLayerInfo()->GetSearchRequest()) {
        request->SetDomain(ASearchRequest::kBlocks);
    }
    AddGridFunctions();
}

// The layer's parameters, then the grid's functions: layer-wide first, then
// those of the block.
void AGridLayer::AddGridFunctions()
{
    AddContext(A_NEW ALayerParamFunCx(this));
    AddContext(A_NEW AGridLayerFunCx(this));
    AddContext(A_NEW AGridFunCx(this));
}

// The document's options take precedence over the layer's own, which serve only when there is no
// document. Whichever supplied the starting values also receives the answer. If the question is
// declined, the result is 0 and nothing is stored.
int32_t AGridLayer::AskExportOptions(int32_t*)
{
    ALayerDocument* document = GetLayerDocument();
    ATextExportOptions options = document != nullptr ? document->GetTextExportOptions() : ATextExportOptions();
    if (document == nullptr) {
        options.delimiter = fExportOptions.delimiter;
        options.titles = fExportOptions.titles;
        options.data = fExportOptions.data;
    }
    if (!AGridTextExport::AskOptions(options)) {
        return 0;
    }
    if (document != nullptr) {
        document->SetTextExportOptions(options);
    } else {
        fExportOptions = AGridTextExport::OptionsOf(options);
    }
    return 1;
}

void AGridLayer::ExportObjects(std::ostream& out, int32_t, int32_t, int32_t)
{
    ALayerDocument* document = GetLayerDocument();
    // Chooses between document and layer just as AskExportOptions does, so the options stored
    // there are the ones used here.
    const AGridExportOptions options =
        document != nullptr ? AGridTextExport::OptionsOf(document->GetTextExportOptions()) : fExportOptions;
    AGridTextExport(*this, options).Write(out);
}

// Takes ownership of the grid, and null simply drops the present one. Passing the grid already
// held must return early, or it would be deleted and then kept as a dangling pointer.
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
            // A locked grid is unlocked by hiding and an unlocked one is locked by showing.
            // ClickSelectedPart pairs Show and Hide with the two levers in the same way.
            fGrid->IsLocked() ? fGrid->HideAnimated(this, false) : fGrid->ShowAnimated(this, false);
        }
        return;
    case kDeactivate:
        if (fGrid != nullptr) {
            // The modifier keys are read now and handed to the command, so it works with the keys
            // held when it was given.
            PostCommand(A_NEW ADeactivateCommand(this, EVENT_GetKbMods()));
        }
        return;
    case kGotoBlock:
        if (fGrid != nullptr) {
            PostCommand(A_NEW AGotoBlockCommand(this));
        }
        return;
    case kSearch:
        if (fGrid != nullptr) {
            PostCommand(A_NEW AGridSearchCommand(command, this, this));
        }
        return;
    case kGridInfo:
        if (fGrid != nullptr) {
            ShowGridInfo();
        }
        return;
    case kBlocksInfo:
        if (fGrid != nullptr) {
            fGrid->ShowBlockInfo(this, nullptr);
        }
        return;
    case kNewGridBoundaries:
    case kNewGridCentred:
        // 1 stands for lines on the boundaries and 0 for centred. UpdateMenus turns the one value
        // into two check marks that exclude each other.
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
        // An icon's command is 7200 plus its number, so 7203 would post icon 3, while kNoIcon
        // posts 0. UpdateIconItems applies the same offset the other way round.
        if ((command >= kFirstIcon && command <= kLastIcon) || command == kNoIcon) {
            if (fGrid != nullptr) {
                PostCommand(A_NEW ACellIconCommand(this, command == kNoIcon ? 0 : command - 7200));
            }
            return;
        }
        // Only commands not listed above reach the base class. A grid command given while there is
        // no grid ends in its own case and is not passed on.
        ALayer::DoCommand(command);
    }
}

// The option is a reference to one of the layer's flags, and item is the menu command that belongs
// to it. The check mark is updated at once, even without a grid; only the redrawing needs one.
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
        // The next search starts one row further down. After row 3 of column 2 it starts at row 4
        // of column 2; if that is past the last row, the key still sorts before column 3, so the
        // scan goes on there.
        SetNextSelectedIndex(ABlockIndex(found.row + 1, found.column).ToKey());
        return;
    }
    // No selected block lies at or after the position. The position is left as it was.
    DSPLY_Beep();
}

void AGridLayer::UpdateMenus()
{
    // The base class goes first, so that the states set below have the last word on the items both
    // of them touch.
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
    // Search and deactivation need at least one block, whereas locking, going to a block and the
    // grid information need only a grid.
    const bool blocks = grid && fGrid->GetColumnCount() > 0 && fGrid->GetRowCount() > 0;
    const bool selected = grid && fGrid->HasSelection();
    menus->SetMenuItemEnabled(kSearch, blocks);
    menus->SetMenuItemEnabled(kDeactivate, blocks);
    menus->SetMenuItemEnabled(kLockGrid, grid);
    if (grid) {
        // The label names what the command will do next, not the present state.
        menus->SetMenuItemLabel(kLockGrid, String(fGrid->IsLocked() ? "Unlock &Grid" : "Lock &Grid"));
    }
    // The two kinds can be chosen only while there is no grid, because fNewGrid describes a grid
    // still to be created.
    menus->SetMenuItemEnabled(kNewGridBoundaries, !grid);
    menus->SetMenuItemEnabled(kNewGridCentred, !grid);
    menus->SetMenuItemChecked(kNewGridBoundaries, fNewGrid == 1);
    menus->SetMenuItemChecked(kNewGridCentred, fNewGrid == 0);
    // The two arrays run in parallel: the flag at an index belongs to the menu item at the same
    // index, so a new option must be added to both at the same place.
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

// Needs a current menu bar, which UpdateMenus has made sure of before it calls this.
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
    // All the marks were cleared above, so at most one is set here. A shared icon of 4 checks item
    // 7204, and 0 checks kNoIcon. If the call answers false, no item stays checked.
    if (fGrid != nullptr && fGrid->GetSharedSelectedIcon(&icon)) {
        menus->SetMenuItemChecked(int16_t(icon == 0 ? int32_t(kNoIcon) : 7200 + icon), true);
    }
}

int32_t AGridLayer::HandleKey(int32_t keyCode, char character)
{
    if (ALayer::HandleKey(keyCode, character)) {
        return 1;
    }
    // The base class gets the key first. The letter takes the same path as the menu command, and
    // without a grid the key is reported as not handled.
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

void AGridLayer::DrawOutline()
{
    // The outline belongs to the linked domain layer; without a link nothing is drawn.
    if (ALayer* domain = GetLayerInfo()->GetDomainLink()) {
        domain->DrawOutline();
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
    // Leaves out a margin one pixel wide on each side, where no block is reported. For a grid at x
    // 10 with width 50, the columns 11 to 58 count as inside.
    if (point.x < r.x + 1 || point.x >= r.x + r.width - 1 || point.y < r.y + 1 || point.y >= r.y + r.height - 1) {
        return text;
    }
    const ABlockId block = fGrid->BlockAtScreenPoint(this, point);
    // Large enough for any two 32-bit numbers: 5 + 11 + 6 + 11 characters and the terminator make
    // 34.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "Row: %-6d Col: %-6d", int(block.Row()), int(block.Column()));
    return text + String(buffer);
}

void AGridLayer::SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>* removedKeys)
{
    // The base class must take over the new info first, because SyncParameterKeys reads the
    // parameters back from GetLayerInfo.
    ALayer::SetLayerInfo(info, removedKeys);
    SyncParameterKeys(removedKeys);
}

void AGridLayer::ComputeValueRange(double* minimum, double* maximum)
{
    *minimum = 0;
    *maximum = 100;
    // Without a grid or a colour expression the range stays 0 to 100. A grid without blocks gives
    // the same, since the loops below then never run.
    AExpression* expression = GetColorExpression();
    if (fGrid == nullptr || expression == nullptr) {
        return;
    }
    // Must come before the context is fetched: it sets up the layer's context and lets the grid
    // prepare it for evaluating blocks.
    SetEvalContext(nullptr);
    AEvalContext* context = GetEvalContext();
    // The first value replaces the defaults instead of being compared with them. Otherwise values
    // from 20 to 30 would still give the range 0 to 100.
    bool first = true;
    AApplication* application = AApplication::Current();
    for (int32_t c = 1; c <= fGrid->GetColumnCount(); ++c) {
        if (application != nullptr) {
            application->UseWaitCursor();
        }
        for (int32_t r = 1; r <= fGrid->GetRowCount(); ++r) {
            const ABlockId block(r, c);
            // Both the block's key and its centre are set before each evaluation, so that
            // functions of the block and functions of the position refer to the same block.
            context->SetObjectIndex(ACellOverrideValues::Item(block), AEvalContext::kBlockObject);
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

void AGridLayer::FillParameterMenu(MENU_Obj menu)
{
    ALayerInfo* info = GetLayerInfo();
    AFontHandle font(String("DialogMod"), String("DBoxTextFont"));
    auto append = [&](const String& name) {
        // The toolkit inserts before the current item, at the end past the last one.
        MENU_GoLast(menu);
        MENU_GoNext(menu);
        MENU_AddItem(menu, name.CStr());
        MENU_CurSetFont(menu, font.GetFont());
    };
    // Each name is appended at the end, so counting down lists the block parameters from the last
    // index to the first.
    for (int32_t i = info->CountParameters(kBlockParameters) - 1; i >= 0; --i) {
        append(info->GetParameterName(kBlockParameters, i));
    }
    // The layer-wide ones follow, with the base's limit and its "More parameters..." entry.
    MENU_GoLast(menu);
    MENU_GoNext(menu);
    ALayer::FillParameterMenu(menu);
}

void AGridLayer::SetEvalContext(AEvalContext* context)
{
    ALayer::SetEvalContext(context);
    if (fGrid != nullptr) {
        // With a null argument the grid prepares the layer's own context, which is read only after
        // the base class has handled the call.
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
    // Only item kind 2 concerns the grid, here and in the two methods below. For another kind, or
    // without a grid, adding and removing do nothing and HasParameterKey answers false.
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

// Null means that there is no document or that the document gave no icon for this number, so the
// caller has to test the result.
RES_Obj AGridLayer::GetIcon(int32_t number)
{
    ALayerDocument* document = GetLayerDocument();
    AIconHandle* icon = document != nullptr ? document->GetIcon(number) : nullptr;
    return icon != nullptr ? icon->GetIcon() : nullptr;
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

void AGridLayer::SetCursorAt(const AScreenPoint& point)
{
    // The dimmed cursor stands for every place where no line can be deleted: no grid, a locked
    // one, or a point outside its bounds. Inside an unlocked grid, the active cursor appears only
    // over a row or column line.
    AGridResources::Cursor cursor = AGridResources::kDeleteDimmed;
    if (fGrid != nullptr && !fGrid->IsLocked()) {
        AScreenRect bounds;
        fGrid->GetBounds(this, &bounds);
        const bool inside = point.x >= bounds.x && point.x < bounds.x + bounds.width && point.y >= bounds.y &&
                            point.y < bounds.y + bounds.height;
        if (inside) {
            const int32_t part = fGrid->HitTest(this, point);
            const bool onLine = part == AGraphicGrid::kRowLine || part == AGraphicGrid::kColumnLine;
            cursor = onLine ? AGridResources::kDeleteActive : AGridResources::kDeleteInactive;
        }
    }
    SetCursorObject(AGridResources::GetCursor(cursor));
}

void AGridLayer::Write(AStreamBase& stream)
{
    ALayer::Write(stream);
    // The order of these flags, then the grid, then fNewGrid is the stored format. ReadOwnFields
    // must read them in the same order, or every later value would be taken from the wrong place.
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
    // Older formats lack some fields, which get a default without anything being read. In format
    // 5, for example, fBullets is read, but fNewGrid becomes 1 and the stream stays where it is.
    const int16_t format = stream.GetVersionRecord().GetFormatVersion();
    fOpaque = stream.ReadBool();
    fReserved = stream.ReadBool();
    fBlockNumbers = stream.ReadBool();
    fIcons = stream.ReadBool();
    fBullets = format >= 3 ? stream.ReadBool() : 0;
    // Deletes a grid from an earlier read before its pointer is overwritten.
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

// Needs a grid, which DoCommand has tested. One pass over the blocks gathers all the figures, and
// the dialog is filled before it runs modally.
void AGridLayer::ShowGridInfo()
{
    int32_t selected = 0, active = 0, boundary = 0;
    double activeArea = 0;
    const int32_t columns = fGrid->GetColumnCount();
    const int32_t rows = fGrid->GetRowCount();
    for (int32_t c = 1; c <= columns; ++c) {
        for (int32_t r = 1; r <= rows; ++r) {
            const ABlockId block(r, c);
            // Selection is counted before the test for activity, so inactive blocks are included.
            // The area and the boundary count cover active blocks only.
            selected += fGrid->IsBlockSelected(block) ? 1 : 0;
            if (!fGrid->IsBlockActive(block)) {
                continue;
            }
            ++active;
            const ARect rect = fGrid->GetBlockRect(block);
            activeArea += rect.GetWidth() * rect.GetHeight();
            boundary += fGrid->IsBoundaryBlock(block) ? 1 : 0;
        }
    }
    ADialogBox* dialog = A_NEW ADialogBox(nullptr, 0, String("Brenix"), String("dGridInfoDBox"));
    dialog->Open();
    // The names are those of the dialog's text areas. In a grid of 4 rows and 5 columns with 15
    // active blocks, 6 of them on the boundary, 5 are excluded and 9 are internal.
    const struct {
        const char* name;
        int32_t value;
    } counts[] = {{"NumCells", rows * columns},
                  {"NumCols", columns},
                  {"NumRows", rows},
                  {"CellsExcluded", rows * columns - active},
                  {"CellsIncluded", active},
                  {"CellsOnBoundary", boundary},
                  {"CellsInternal", active - boundary},
                  {"CellsSelected", selected}};
    for (const auto& count : counts) {
        dialog->SetTextAreaLong(String(count.name), count.value);
    }
    dialog->SetTextAreaReal(String("ActiveArea"), activeArea);
    // The unit, scale and zoom are filled in only if the layer has a scale manager.
    if (AScaleManager* scale = GetScaleManager()) {
        dialog->SetTextArea(String("RulerUnits"), AScaleManager::RealUnitName(scale->GetRealUnitKind()));
        dialog->SetTextAreaReal(String("Scale"), scale->GetScaleRatio());
        dialog->SetTextAreaReal(String("Zoom"), scale->GetZoom());
    }
    dialog->RunModal();
    dialog->Close(false);
}

// Finds what lies under a point and who is to handle it. The outputs start as this layer with no
// part, so they are set on every path. Depending on the mode, the method answers from the grid's
// hit code or leaves the whole answer to the grid's own FindPart. The result is 1 when a part was
// found.
int32_t AGridLayer::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                             AGraphicItem** part, int32_t* kind)
{
    using G = AGraphicGrid;
    *handler = this;
    *part = nullptr;
    *kind = G::kNoPart;
    if (fGrid == nullptr) {
        return 0;
    }
    AScreenRect bounds;
    fGrid->GetBounds(this, &bounds);
    // The bounds are half open: the left and top edges belong to the grid, the right and bottom
    // ones do not. Points outside are left to the grid.
    if (point.x < bounds.x || point.x >= bounds.x + bounds.width || point.y < bounds.y ||
        point.y >= bounds.y + bounds.height) {
        return fGrid->FindPart(view, point, mode, handler, part, kind);
    }
    const int32_t code = fGrid->HitTest(this, point);
    *part = fGrid;
    // Every mode answers the plain code: the drags make their feedback in BeginDrag.
    *kind = code;
    const bool corner = G::IsCornerCode(code);
    switch (mode) {
    // The part is still reported, but without its kind, so the result is 1 here too.
    case G::kCodeMode:
        *kind = G::kNoPart;
        break;
    case G::kClickMode:
    case G::kDragMode:
    case G::kShiftDragMode:
        // A locked grid cannot be resized, so its corners answer no part at all. Levers, border
        // and lines stay with the layer, which starts their drags in BeginDrag, and any other code
        // goes to the grid.
        if (corner && fGrid->IsLocked()) {
            *part = nullptr;
            *kind = G::kNoPart;
        } else if (!corner && code != G::kUnlockedLever && code != G::kLockedLever && code != G::kBorder &&
                   code != G::kRowLine && code != G::kColumnLine) {
            return fGrid->FindPart(view, point, mode, handler, part, kind);
        }
        break;
    // The grid itself handles a lasso, whatever code was hit.
    case G::kLassoMode:
        *handler = fGrid;
        break;
    case G::kDoubleClickMode:
        // Only a double click on a line is answered here, with the grid as its handler.
        if (code != G::kRowLine && code != G::kColumnLine) {
            return fGrid->FindPart(view, point, mode, handler, part, kind);
        }
        *handler = fGrid;
        break;
    default:
        // Unlike the click and drag modes, this clears only the kind of a locked corner. The part
        // stays set and the result is 1.
        if (corner && fGrid->IsLocked()) {
            *kind = G::kNoPart;
        }
        break;
    }
    return *part != nullptr ? 1 : 0;
}

void AGridLayer::DeselectAllParts(ALayerView*, int32_t) {}

void AGridLayer::SelectAllParts(ALayerView* view)
{
    // A grid that is already selected is left alone, which saves a needless redraw.
    if (fGrid != nullptr && !fGrid->IsSelected()) {
        fGrid->Select(view);
        fGrid->Invalidate(view);
    }
}

void AGridLayer::SelectPart(ALayerView* view, AGraphicItem* part, int32_t kind)
{
    AInteractionHandler::SelectPart(view, part, kind);
    if (part != nullptr && kind == AGraphicGrid::kUnlockedLever) {
        part->Show(view);
    }
}

// Needs a grid. Edges that coincide count as enclosed: a grid at x 10 with width 50 needs a
// rectangle that starts at 10 or less and ends at 60 or more. A grid with no width or height on
// the screen counts as enclosed by any rectangle.
bool AGridLayer::EnclosesGrid(const AScreenRect& s)
{
    const AScreenRect g = fGrid->GetScreenRect(this);
    return g.width <= 0 || g.height <= 0 ||
           (s.x <= g.x && s.x + s.width >= g.x + g.width && s.y <= g.y && s.y + s.height >= g.y + g.height);
}

void AGridLayer::SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind)
{
    if (fGrid == nullptr) {
        return;
    }
    // When locked, the grid chooses among its blocks. When unlocked, it is selected as a whole,
    // and a rectangle that covers only part of it selects nothing.
    if (fGrid->IsLocked()) {
        fGrid->SelectPartsInRect(view, rect, kind);
    } else if (EnclosesGrid(rect)) {
        fGrid->Select(view);
    }
}

void AGridLayer::TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind)
{
    if (fGrid == nullptr) {
        return;
    }
    // A locked grid toggles the blocks inside; an unlocked one that the
    // rectangle encloses toggles its own selection.
    if (fGrid->IsLocked()) {
        fGrid->TogglePartsInRect(view, rect, kind);
    } else if (EnclosesGrid(rect)) {
        fGrid->ToggleSelection(view);
    }
}

ACursorHandle AGridLayer::GetCursor(ALayerView*, AGraphicItem*, int32_t kind)
{
    using R = AGridResources;
    using G = AGraphicGrid;
    R::Cursor cursor = R::kNormal;
    if (fGrid != nullptr) {
        switch (kind) {
        case G::kUnlockedLever:
            cursor = R::kOpenLeverHand;
            break;
        case G::kBorder:
            cursor = R::kMoveGrid;
            break;
        case G::kMovingGrid:
            cursor = R::kMovingGrid;
            break;
        case G::kLockedLever:
            cursor = R::kOpenDownLeverHand;
            break;
        case G::kRowLine:
            cursor = R::kMoveHLine;
            break;
        case G::kColumnLine:
            cursor = R::kMoveVLine;
            break;
        default:
            // Corners are tested here because they are a group of codes and not a single case. Any
            // other kind keeps the normal cursor.
            cursor = G::IsCornerCode(kind) ? R::kAboveNode : R::kNormal;
            break;
        }
    }
    return ACursorHandle(R::GetCursor(cursor));
}

AInteractionHandler* AGridLayer::GetTopOwner()
{
    // While locked, the grid handles interaction with its blocks itself. While unlocked, it is
    // merely the single part of this layer.
    if (fGrid != nullptr && fGrid->IsLocked()) {
        return fGrid;
    }
    return this;
}

int32_t AGridLayer::GetPartCount()
{
    return fGrid != nullptr ? 1 : 0;
}

int32_t AGridLayer::GetSelectedCount()
{
    return fGrid != nullptr && fGrid->IsSelected() ? 1 : 0;
}

// Removes the selected grid and hands it to the caller, who then owns it. Null means that there
// was nothing selected to take.
AObject* AGridLayer::TakeSelection(ALayerView*, AObject*)
{
    if (fGrid == nullptr || !fGrid->IsSelected()) {
        return nullptr;
    }
    AGraphicGrid* taken = fGrid;
    // The area is marked for redrawing while the grid is still attached to the layer.
    taken->Invalidate(this);
    // Cleared without a delete, because the grid lives on with the caller. Otherwise the layer's
    // destructor would delete it as well.
    fGrid = nullptr;
    return taken;
}

// The counterpart of TakeSelection. SetGrid deletes any other grid the layer has come to hold in
// the meantime. An object that is not a grid is left untouched in the container.
void AGridLayer::RestoreTaken(ALayerView*, AObject*& container)
{
    auto* grid = dynamic_cast<AGraphicGrid*>(container);
    if (grid == nullptr) {
        return;
    }
    SetGrid(grid);
    // Tells the caller that ownership has passed to the layer, so that the grid is not deleted
    // twice.
    container = nullptr;
    grid->Invalidate(this);
}

// Creates the feedback object for a drag according to the kind that FindPart answered. Null means
// that no drag starts, as for a corner of a locked grid.
AObject* AGridLayer::BeginDrag(ALayerView*, AGraphicItem*, int32_t kind, const AScreenPoint& point)
{
    using G = AGraphicGrid;
    if (fGrid == nullptr) {
        return nullptr;
    }
    switch (kind) {
    case G::kRowLine:
    case G::kColumnLine:
        return A_NEW AGridLineFeedback(this, fGrid, kind == G::kColumnLine, point);
    case G::kUnlockedLever:
    case G::kLockedLever:
    case G::kBorder:
        // This token is given neither the grid nor the point. The methods below pass it to the
        // grid, which works out the bounds, the drawing and the move.
        return A_NEW AGridMoveFeedback();
    default:
        if (G::IsCornerCode(kind) && !fGrid->IsLocked()) {
            return A_NEW AGridResizeFeedback(this, fGrid, kind, point);
        }
        return nullptr;
    }
}

void AGridLayer::GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token)
{
    // Without a grid the result is an empty rectangle, so the caller never reads an unset one.
    if (fGrid != nullptr) {
        fGrid->GetDragBounds(out, view, token);
    } else {
        *out = AScreenRect{};
    }
}

void AGridLayer::DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t draw)
{
    if (fGrid != nullptr) {
        fGrid->DrawDragFeedback(view, token, displacement, draw);
    }
}

bool AGridLayer::CanMoveBy(ALayerView*, AObject*, const AScreenPoint&)
{
    return true;
}

void AGridLayer::MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                        int32_t undo)
{
    if (fGrid != nullptr) {
        fGrid->MoveBy(view, token, displacement, world, undo);
    }
}

void AGridLayer::ClickSelectedPart(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint&)
{
    if (part == nullptr) {
        return;
    }
    // The lever shown tells the present state, so a click reverses it: the unlocked lever shows
    // the part and the locked one hides it.
    if (kind == AGraphicGrid::kUnlockedLever) {
        part->Show(view);
    } else if (kind == AGraphicGrid::kLockedLever) {
        part->Hide(view);
    }
}
