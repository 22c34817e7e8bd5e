/*
 * Ties the parts of a mesh document together: scale, layers, tools, icons, preferences and the
 * main window. MakeWindows builds the window around managers that are either new or were just read
 * from a file, and RemoveWindow saves the frame and view centre before the window goes. Menu
 * commands arrive in DoCommand, which mostly posts command objects, while the window's buttons
 * come in through its handlers. UpdateMenus brings buttons and menus in line with the layers.
 * Write and Read store the same fields in the same order, with Read skipping or dropping fields by
 * format version.
 */
#include "AMeshDocument.h"

#include "AAMGCommand.h"
#include "ACBoxView.h"
#include "ACommandButtonRecord.h"
#include "ADXFImpCommand.h"
#include "ADocumentWindow.h"
#include "ADrawingSizeCommand.h"
#include "AEditTemplateCommand.h"
#include "AExportCommand.h"
#include "AIButton.h"
#include "AIconHandle.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayersCBox.h"
#include "ALayersCommand.h"
#include "AListWindowDialog.h"
#include "AMenuBarManager.h"
#include "AObjectRecord.h"
#include "AOIWidget.h"
#include "APreferencesCommand.h"
#include "ASOverView.h"
#include "AScaleManager.h"
#include "AScaleUnitsCommand.h"
#include "AScroller.h"
#include "AShowLayerCommand.h"
#include "AHideOtherLayersCommand.h"
#include "AShowAllLayersCommand.h"
#include "AStream.h"
#include "AStreamClassRegistrar.h"
#include "ARuler.h"
#include "ATessorandFile.h"
#include "ATextArea.h"
#include "AMG_Types.h"
#include "AMeshLayer.h"
#include "AToolButtonRecord.h"
#include "AToolCommandFactories.h"
#include "AToolManager.h"
#include "AVersionRecord.h"
#include "AZoomCommand.h"
#include "AZoomField.h"
#include "CommandNumbers.h"
#include "ERR.h"
#include "EVENT.h"
#include "MENU.h"
#include "NotifyCodes.h"
#include "PRINT.h"
#include "TIME.h"

// The pair of nulls ends the table, because Initialize is given no count. The table is used for a
// new document only; one read from a file brings its own layers.
const ALayerManager::LayerSpec AMeshDocument::kDefaultLayers[] = {
    {"Domain Outline", "Domain"}, {"Mesh", "Mesh"}, {"Grid", "Grid"},
    {"Density", "Information"},   {"Maps", "Maps"}, {nullptr, nullptr},
};

namespace {

// Registers the creator under the tag during static initialization. The tag must equal the one
// GetTag returns, so that a stored document finds its way back to this class.
AStreamClassRegistrar gRegistrar(AMeshDocument::CreateForStream, MakeClassTag("msdc"));

// The order matters: a kind's place in this table plus one is its icon index, so Well is 1 and
// Transient is 10. Reordering would change the picture behind an index.
const char* const kIconKindNames[AMeshDocument::kIconKinds] = {
    "Well", "Sink", "Source", "Observation", "Pumping", "Disposal", "Dump", "Contamination", "Head", "Transient",
};

// The layer-submenu lists at most this many layers; more get the list item.
constexpr int32_t kListedLayers = 20;
// How long the lever is held in its middle position.
constexpr uint32_t kLeverMillis = 200;
// The colour panel's height while the colours are hidden.
constexpr int16_t kFoldedPanelHeight = 16;
// The first format versions that hold the frame, hold the preferences, no longer hold a leftover
// double, and hold the icon size. Read compares the stream's version against them.
constexpr int32_t kFormatWithFrame = 5;
constexpr int32_t kFormatWithPreferences = 7;
constexpr int32_t kFormatWithoutDiscardedDouble = 13;
constexpr int32_t kFormatWithLargeIcons = 26;

struct ToolButtonSpec {
    const char* name;
    const char* widget;
    int32_t alwaysShown;
};

// The last number is copied into the record's alwaysShown setting; the arrow, the lasso and the
// zoom tool have it set.
const ToolButtonSpec kToolButtons[] = {
    {"ArrowButton", "Arrow*ToolButton", 1},
    {"ContourCreateButton", "CreateContour*ToolButton", 0},
    {"GeoContourCreateButton", "CreateGeoContour*ToolButton", 0},
    {"ElementCreateButton", "CreateElement*ToolButton", 0},
    {"GridCreateButton", "CreateGrid*ToolButton", 0},
    {"LineCreateButton", "CreateLine*ToolButton", 0},
    {"DeleteButton", "Delete*ToolButton", 0},
    {"MagicWandButton", "MagicWand*ToolButton", 0},
    {"CreatePLineButton", "CreatePictLine*ToolButton", 0},
    {"CreatePRectButton", "CreatePictRect*ToolButton", 0},
    {"CreatePArcButton", "CreatePictArc*ToolButton", 0},
    {"CreatePCircleButton", "CreatePictCircle*ToolButton", 0},
    {"CreatePPolyButton", "CreatePictPoly*ToolButton", 0},
    {"CreatePTextButton", "CreatePictText*ToolButton", 0},
    {"LassoButton", "Lasso*ToolButton", 1},
    {"DetachButton", "Detach*ToolButton", 0},
    {"ZoomButton", "Zoom*ToolButton", 1},
};

const ToolButtonSpec kCommandButtons[] = {
    {"RefineButton", "Refine*CommandButton", 0},
    {"SmoothButton", "Smooth*CommandButton", 0},
};

// The generator's switches and smoothing passes from the document's preferences.
void MeshSettingsOf(ACommandHandler* handler, AMG_Preferences* preferences, int32_t* smoothPasses)
{
    // A handler that is not a mesh document leaves both outputs as the caller set them.
    auto* document = dynamic_cast<AMeshDocument*>(handler);
    if (document == nullptr) {
        return;
    }
    const ADocumentPreferences& chosen = document->GetPreferences();
    preferences->maxEdgeGrowth = chosen.MaxEdgeGrowth;
    preferences->c2c = chosen.C2C;
    preferences->c2w = chosen.C2W;
    preferences->w2w = chosen.W2W;
    preferences->smallSegment = chosen.SmallSegment;
    *smoothPasses = int16_t(chosen.NumSmoothIter);
}

// The records live as long as the registries, which live for the run.
bool RegisterButtons()
{
    // The tool factories reach the document's settings through these two hooks, so they need not
    // know the document class.
    AToolCommandFactories::Installed().meshSettings = MeshSettingsOf;
    AToolCommandFactories::Installed().minimumAngle = [](ACommandHandler* handler) {
        auto* document = dynamic_cast<AMeshDocument*>(handler);
        // Without a mesh document the angle comes from fresh preferences, which is pi / 8.
        return document != nullptr ? document->GetMinAngle() : ADocumentPreferences().MinAngle;
    };
    for (const ToolButtonSpec& entry : kToolButtons) {
        auto* record = new AToolButtonRecord{String(entry.name), String(entry.widget), entry.alwaysShown, 0};
        AToolManager::RegisterToolButton(record);
    }
    for (const ToolButtonSpec& entry : kCommandButtons) {
        auto* record = new ACommandButtonRecord{String(entry.name), String(entry.widget), entry.alwaysShown};
        AToolManager::RegisterCommandButton(record);
    }
    return true;
}

// The variable exists so that its initializer registers the buttons at startup, before a document
// builds its tool manager.
const bool gButtonsRegistered = RegisterButtons();

} // namespace

AMeshDocument::AMeshDocument() = default;

// The document owns the three managers and both icon sets. The main window is not deleted here.
AMeshDocument::~AMeshDocument()
{
    A_DELETE(scaleManager_);
    A_DELETE(layerManager_);
    A_DELETE(toolManager_);
    smallIcons_.DeleteAll();
    largeIconSet_.DeleteAll();
}

// The object comes back bare: the application, the file and the icons are set by
// InitializeDocument, not here.
AStreamable* AMeshDocument::CreateForStream()
{
    return A_NEW AMeshDocument();
}

AClassTag AMeshDocument::GetTag() const
{
    return MakeClassTag("msdc");
}

void AMeshDocument::InitializeDocument(AApplication* application, AFile* file)
{
    Initialize(application, file);
    LoadIcons();
}

// Fills both icon sets in the same order, so one index means the same kind in either size. Slot 0
// holds null in both, which makes index 0 mean "no icon".
void AMeshDocument::LoadIcons()
{
    smallIcons_.InsertAt(nullptr, smallIcons_.Count());
    for (const char* kind : kIconKindNames) {
        // Well gives "iWellIcon1" here and "iWellIconLarge" in the set below.
        String name = String("i") + kind + "Icon1";
        smallIcons_.InsertAt(new AIconHandle(String("IconsMod"), name), smallIcons_.Count());
    }
    largeIconSet_.InsertAt(nullptr, largeIconSet_.Count());
    for (const char* kind : kIconKindNames) {
        String name = String("i") + kind + "IconLarge";
        largeIconSet_.InsertAt(new AIconHandle(String("IconsMod"), name), largeIconSet_.Count());
    }
}

// The icon size setting picks the set at each call, so switching it needs a redraw but no change
// to the stored indices. Index 0 and any index outside the set give null.
AIconHandle* AMeshDocument::GetIcon(int32_t index) const
{
    const YBlock<AIconHandle*>& set = largeIcons_ ? largeIconSet_ : smallIcons_;
    return index >= 0 && index < set.Count() ? set.Item(index) : nullptr;
}

// Picks the file kind from the command that asks for the file. Text import shares the export kind,
// and commands not listed get the ordinary document kind.
AFile* AMeshDocument::NewFile(int16_t id)
{
    switch (id) {
    case kCmdOpenAnyFile:
        return A_NEW ATessorandFile(ATessorandFile::kAnyFile);
    case kCmdImportText:
    case kCmdExportText:
    case kCmdExportTemplate:
        return A_NEW ATessorandFile(ATessorandFile::kExport);
    case kCmdImportDXF:
    case kCmdImportDXF2:
        return A_NEW ATessorandFile(ATessorandFile::kDXF);
    case kCmdEditTemplate:
        return A_NEW ATessorandFile(ATessorandFile::kTemplate);
    default:
        return A_NEW ATessorandFile(ATessorandFile::kDocument);
    }
}

void AMeshDocument::RemoveWindow(AWindow* window)
{
    // Other windows of the document pass straight to the base class; only the main one carries the
    // frame and the view.
    if (window != nullptr && window == mainWindow_) {
        // Before the window deletes its widgets: the frame and view centre stay known.
        mainWindow_->GetFrame(frame_);
        if (layerManager_ != nullptr) {
            if (AScroller* view = layerManager_->GetView()) {
                AScreenPoint centre = view->GetViewCentre();
                viewCentre_[0] = centre.x;
                viewCentre_[1] = centre.y;
            }
            // The manager itself stays alive, so a later MakeWindows installs the existing layers
            // instead of creating default ones.
            layerManager_->ForgetLayers();
        }
        // With the pointer cleared, Write stores the frame saved above instead of asking a window
        // that is gone.
        mainWindow_ = nullptr;
    }
    ADocument::RemoveWindow(window);
}

// The named value is an integer that is taken as a widget pointer, so the names used here must
// belong to widgets. Callers put the result through dynamic_cast or test it for null, and so
// tolerate a missing widget or one of another class.
AOIWidget* AMeshDocument::NamedWidget(const char* name)
{
    return reinterpret_cast<AOIWidget*>(GetNamedValue(String(name)));
}

// Builds the main window in a fixed order: managers, window, tool manager, view, layers, then
// opening. The view centre, the notifications and the button bindings come after the window has
// been opened.
void AMeshDocument::MakeWindows(bool)
{
    if (scaleManager_ != nullptr) {
        scaleManager_->Refresh();
    } else {
        scaleManager_ = A_NEW AScaleManager();
    }
    // A layer manager that already exists came from Read or from an earlier window. The flag is
    // taken before the manager is created and later chooses between creating layers and installing
    // them.
    const bool isNew = layerManager_ == nullptr;
    if (isNew) {
        layerManager_ = A_NEW ALayerManager();
    }
    mainWindow_ = A_NEW ADocumentWindow(this, nullptr, 0, String("TessorandMod"), String("MainWin"));
    AddWindow(mainWindow_);
    // The frame must be set before Open, which is what applies it.
    mainWindow_->SetFrame(frame_);
    mainWindow_->BindWidget(String("A*LayersCBox"), mainWindow_,
                            static_cast<AWidgetProc>(&ADocumentWindow::OnLayersCombo), 1);
    toolManager_ = A_NEW AToolManager(this);
    auto* scroller = dynamic_cast<AScroller*>(NamedWidget("A*Scroller"));
    if (auto* overview = dynamic_cast<ASOverView*>(NamedWidget("A*SOver")); overview && scroller) {
        overview->LinkScroller(scroller);
    }
    if (scroller != nullptr) {
        if (ARuler* ruler = scroller->GetRuler1()) {
            ruler->SetScaleManager(scaleManager_);
        }
        if (ARuler* ruler = scroller->GetRuler2()) {
            ruler->SetScaleManager(scaleManager_);
        }
    }
    // The manager gets its document, view and tool manager first, so they are in place when
    // Initialize or InstallInDocument sets up the layers.
    layerManager_->SetDocument(this);
    layerManager_->SetView(scroller);
    layerManager_->SetToolManager(toolManager_);
    if (auto* combo = dynamic_cast<ALayersCBox*>(NamedWidget("A*LayersCBox"))) {
        combo->AttachLayerManager(layerManager_);
    }
    if (isNew) {
        layerManager_->Initialize(kDefaultLayers);
    } else {
        layerManager_->InstallInDocument(this, scroller);
    }
    if (ALayer* root = layerManager_->GetRootLayer()) {
        // The root layer receives the shared scale, the tool handlers and the position fields
        // before InheritFromParent is called on it.
        root->SetScaleManager(scaleManager_);
        root->SetHandlerSet(toolManager_);
        root->SetPositionFields(dynamic_cast<ATextArea*>(NamedWidget("InfoRuler0*TArea")),
                                dynamic_cast<ATextArea*>(NamedWidget("InfoRuler*TArea")));
        root->InheritFromParent();
    }
    mainWindow_->Open();
    mainWindow_->RunModal();
    // Restores the view centre that was read from the file or saved by RemoveWindow.
    if (scroller != nullptr) {
        AScreenPoint centre{viewCentre_[0], viewCentre_[1]};
        scroller->FitScrollArea(&centre);
    }
    // Both managers announce a change once the window is open, so that whatever listens to them
    // can take up the current scale and layers.
    scaleManager_->Changed(AScaleManager::kScaleChanged, 0);
    layerManager_->Changed(ALayerManager::kLayersApplied, 0);
    BindControls();
    if (auto* zoom = dynamic_cast<AZoomField*>(NamedWidget("Zoom*ZoomField"))) {
        zoom->Attach(layerManager_, scaleManager_);
    }
    // Comes last to bring the lever and the panel into the state that was loaded.
    ColorsPanel();
}

void AMeshDocument::BindControls()
{
    struct Binding {
        const char* name;
        AWidgetProc procedure;
        int32_t trigger;
    };
    // Each visible layer button has an invisible partner with the same handler. UpdateLayerButtons
    // shows the partner when the visible one is disabled, so a click still reaches the layer
    // manager. The colours menu is the one entry with trigger 0.
    const Binding bindings[] = {
        {"UpLayer*IButton", static_cast<AWidgetProc>(&ADocumentWindow::OnLayerUp), 1},
        {"DownLayer*IButton", static_cast<AWidgetProc>(&ADocumentWindow::OnLayerDown), 1},
        {"InvisibleUpLayer*IButton", static_cast<AWidgetProc>(&ADocumentWindow::OnLayerUp), 1},
        {"InvisibleDownLayer*IButton", static_cast<AWidgetProc>(&ADocumentWindow::OnLayerDown), 1},
        {"ZoomIn*IButton", static_cast<AWidgetProc>(&ADocumentWindow::OnZoomIn), 1},
        {"ZoomOut*IButton", static_cast<AWidgetProc>(&ADocumentWindow::OnZoomOut), 1},
        {"ColorsLever*IPlainButton", static_cast<AWidgetProc>(&ADocumentWindow::OnColorsLever), 1},
        {"ColorsMenu*IButton", static_cast<AWidgetProc>(&ADocumentWindow::OnColorsMenu), 0},
    };
    for (const Binding& binding : bindings) {
        mainWindow_->BindWidget(String(binding.name), mainWindow_, binding.procedure, binding.trigger);
    }
}

// Cases that return count as handled even when they find nothing to act on. Only a number that
// matches neither a case nor the layer range goes on to the base class.
void AMeshDocument::DoCommand(int16_t number)
{
    switch (number) {
    case kCmdHideOtherLayers:
        PostCommand(A_NEW AHideOtherLayersCommand(number, this));
        return;
    case kCmdShowAllLayers:
        PostCommand(A_NEW AShowAllLayersCommand(number, this));
        return;
    case kCmdZoomIn:
        ZoomIn();
        return;
    case kCmdZoomOut:
        ZoomOut();
        return;
    case kCmdZoomToOne:
        ZoomToOne();
        return;
    case kCmdZoomHook:
        ZoomHook();
        return;
    case kCmdMeshAll:
        // Meshing needs a mesh layer as the current one; with another kind of layer the command
        // does nothing.
        if (auto* mesh = dynamic_cast<AMeshLayer*>(layerManager_->GetCurrentLayer())) {
            PostCommand(A_NEW AAMGCommand(number, this, mesh, nullptr));
        }
        return;
    case kCmdDrawingSize:
        PostCommand(A_NEW ADrawingSizeCommand(number, this));
        return;
    case kCmdScaleUnits:
        PostCommand(A_NEW AScaleUnitsCommand(number, this));
        return;
    case kCmdExportTemplate:
        // The export command gets the addresses of the template delimiter and the wrap setting,
        // not copies. They point into this document's preferences, so the document must outlive
        // the command.
        if (ALayer* layer = layerManager_->GetCurrentLayer())
            PostCommand(
                A_NEW AExportCommand(number, this, this, layer, &preferences_.TemplateDelimiter, &preferences_.Wrap));
        return;
    case kCmdEditTemplate:
        if (ALayer* layer = layerManager_->GetCurrentLayer())
            PostCommand(A_NEW AEditTemplateCommand(number, this, this, layer));
        return;
    case kCmdPreferences:
        PostCommand(A_NEW APreferencesCommand(number, this));
        return;
    case kCmdLayers:
        PostCommand(A_NEW ALayersCommand(number, this));
        return;
    case kCmdMoreLayers:
        ChooseLayerToShowOrHide();
        return;
    case kCmdImportDXF:
        if (ALayer* layer = layerManager_->GetCurrentLayer(); layer != nullptr && layer->CanImportDXF()) {
            ADXFImpCommand::ChooseAndPost(layer);
        }
        return;
    case kCmdSmallIcons:
    case kCmdLargeIcons:
        // Changes the setting directly, without posting a command, and then refreshes all layers
        // so that their icons are drawn in the new size.
        SetLargeIcons(number == kCmdLargeIcons ? 1 : 0);
        layerManager_->RefreshAll();
        return;
    default:
        break;
    }
    // The layer entries have consecutive numbers, so this range is tested after the switch. The
    // distance from the first number is the layer's index.
    if (number >= kCmdFirstShowLayer && number <= kCmdLastShowLayer) {
        ShowOrHideLayer(number);
        return;
    }
    ADocument::DoCommand(number);
}

// The menu entry is a toggle: the command is given the opposite of the layer's visibility at the
// moment of the choice. An index without a layer is ignored.
void AMeshDocument::ShowOrHideLayer(int16_t number)
{
    ALayer* layer = layerManager_->GetLayer(number - kCmdFirstShowLayer);
    if (layer == nullptr) {
        return;
    }
    PostCommand(A_NEW AShowLayerCommand(number, this, layer->IsVisible() ? 0 : 1, layer));
}

// Offers the other layers in a list, each labelled with what choosing it would do. The current
// layer is left out, so a position in the list is not a layer index and the choice is looked up by
// name.
void AMeshDocument::ChooseLayerToShowOrHide()
{
    YBlock<String> labels;
    ALayer* current = layerManager_->GetCurrentLayer();
    for (int32_t i = 0; i < layerManager_->GetLayerCount(); ++i) {
        ALayer* layer = layerManager_->GetLayer(i);
        if (layer == current) {
            continue;
        }
        labels.InsertAt(String(layer->IsVisible() ? "Hide " : "Show ") + layer->GetName(), labels.Count());
    }
    // The list window deletes itself when its run ends.
    auto* list = A_NEW AListWindowDialog(labels);
    String chosen;
    int32_t index = 0;
    if (!list->Run(&chosen, &index)) {
        return;
    }
    // "Hide " and "Show " are both five characters long, so cutting five turns "Show Maps" into
    // "Maps". A label with another length would break this lookup.
    ALayer* layer = layerManager_->GetLayerByName(chosen.Suffix(5));
    if (layer != nullptr) {
        PostCommand(A_NEW AShowLayerCommand(kCmdMoreLayers, this, layer->IsVisible() ? 0 : 1, layer));
    }
}

void AMeshDocument::UpdateMenus()
{
    ADocument::UpdateMenus();
    // Menus can be updated before MakeWindows has created the layer manager.
    if (layerManager_ == nullptr) {
        return;
    }
    UpdateLayerButtons();
    UpdateLayerMenu();
}

// Enables the up and down buttons by whether a visible layer lies before or after the current one.
void AMeshDocument::UpdateLayerButtons()
{
    ALayer* current = layerManager_->GetCurrentLayer();
    const int32_t count = layerManager_->GetLayerCount();
    // Starts at count, which stands for "not found". In that case the first scan below covers all
    // layers and the second covers none.
    int32_t currentIndex = count;
    for (int32_t i = 0; i < count; ++i) {
        if (layerManager_->GetLayer(i) == current) {
            currentIndex = i;
        }
    }
    bool before = false;
    // With five layers and the current one at index 2, this looks at 0 and 1, and the second scan
    // looks at 4 and 3.
    for (int32_t i = 0; i < currentIndex; ++i) {
        before = before || layerManager_->GetLayer(i)->IsVisible();
    }
    bool after = false;
    for (int32_t i = count - 1; i > currentIndex; --i) {
        after = after || layerManager_->GetLayer(i)->IsVisible();
    }
    if (auto* up = dynamic_cast<AIButton*>(NamedWidget("UpLayer*IButton"))) {
        up->SetEnabled(before);
    }
    if (auto* down = dynamic_cast<AIButton*>(NamedWidget("DownLayer*IButton"))) {
        down->SetEnabled(after);
    }
    if (auto* up = dynamic_cast<AIButton*>(NamedWidget("InvisibleUpLayer*IButton"))) {
        // The invisible button is shown exactly when no visible layer lies in its direction, that
        // is, when its visible partner is disabled.
        before ? up->Hide() : up->Show();
    }
    if (auto* down = dynamic_cast<AIButton*>(NamedWidget("InvisibleDownLayer*IButton"))) {
        after ? down->Hide() : down->Show();
    }
    // Without a current layer the button keeps its former state, as there is no layer type to ask.
    if (auto* colors = dynamic_cast<AIButton*>(NamedWidget("ColorsMenu*IButton")); colors && current) {
        colors->SetEnabled(current->GetLayerInfo()->TypeHasParameters(layerManager_));
    }
}

// Rebuilds the layer submenu from scratch, since names, visibility and the number of layers may
// have changed since the last update. It then sets the enabled state of the document's menu items.
void AMeshDocument::UpdateLayerMenu()
{
    AMenuBarManager* menus = AMenuBarManager::Current();
    if (menus == nullptr) {
        return;
    }
    ALayer* current = layerManager_->GetCurrentLayer();
    const int32_t count = layerManager_->GetLayerCount();
    bool otherVisible = false;
    bool hidden = false;
    int16_t menuId = 0;
    int16_t itemId = 0;
    if (RES_Obj menu = menus->FindMenuItem(kCmdLayerMenu, &menuId, &itemId); menu && MENU_GoId(menu, kCmdLayerMenu)) {
        if (MENU_Obj sub = MENU_CurGetSubMenu(menu)) {
            MENU_GoFirst(sub);
            // Removing goes on until the submenu has no current element left, so old labels and
            // ids do not mix with the new ones.
            while (MENU_IsOk(sub)) {
                MENU_RemoveElt(sub);
            }
            // Runs from the highest listed index down to 0: from 4 with five layers, from 19 with
            // thirty. Without layers it does not run at all.
            for (int32_t i = std::min(count - 1, kListedLayers - 1); i >= 0; --i) {
                ALayer* layer = layerManager_->GetLayer(i);
                const bool visible = layer->IsVisible() != 0;
                MENU_AddItem(sub);
                // The id carries the layer's index, which DoCommand and ShowOrHideLayer turn back
                // into a layer.
                MENU_CurSetId(sub, static_cast<int16_t>(kCmdFirstShowLayer + i));
                String label = String(visible ? "Hide " : "Show ") + layer->GetName();
                MENU_CurSetLabel(sub, label.CStr());
                // The current layer cannot be hidden from this menu while it is visible. If it is
                // hidden, its entry stays enabled so that it can be shown.
                if (layer == current && visible) {
                    MENU_CurSetEnabled(sub, false);
                }
            }
            if (count - 1 > kListedLayers) {
                // Steps past the last element first, so that the extra item lands at the end of
                // the list.
                MENU_GoLast(sub);
                MENU_GoNext(sub);
                MENU_AddItem(sub);
                MENU_CurSetId(sub, kCmdMoreLayers);
                MENU_CurSetLabel(sub, "More layers...");
            }
        }
    }
    for (int32_t i = 0; i < std::min(count, kListedLayers); ++i) {
        ALayer* layer = layerManager_->GetLayer(i);
        otherVisible = otherVisible || (layer != current && layer->IsVisible());
        hidden = hidden || !layer->IsVisible();
    }
    for (int16_t always : {kCmdLayers, kCmdLayerMenu, kCmdZoomIn, kCmdZoomOut, kCmdZoomToOne, kCmdDrawingSize,
                           kCmdScaleUnits, kCmdPreferences}) {
        menus->SetMenuItemEnabled(always, true);
    }
    menus->SetMenuItemEnabled(kCmdHideOtherLayers, otherVisible);
    menus->SetMenuItemEnabled(kCmdShowAllLayers, hidden);
    for (int16_t never : {kCmdZoomHook, kCmdDisabled620, kCmdDisabled621}) {
        menus->SetMenuItemEnabled(never, false);
    }
    // Only the icon size that is not in use can be chosen.
    menus->SetMenuItemEnabled(kCmdSmallIcons, largeIcons_ != 0);
    menus->SetMenuItemEnabled(kCmdLargeIcons, largeIcons_ == 0);
}

bool AMeshDocument::HandleKey(char character, int32_t keyCode, int32_t modifiers)
{
    // Either modifier will do. Arrow keys without one go to the base class, as does every other
    // key.
    const bool stepping = (modifiers & (EVENT_MOD_CTRL | EVENT_MOD_META)) != 0;
    if (stepping && layerManager_ != nullptr && (keyCode == EVENT_KEY_UP || keyCode == EVENT_KEY_DOWN)) {
        keyCode == EVENT_KEY_UP ? layerManager_->SelectPreviousLayer() : layerManager_->SelectNextLayer();
        return true;
    }
    return ADocument::HandleKey(character, keyCode, modifiers);
}

// Prints the root layer at zoom 1 and then returns to the zoom the user had. The result is 1 after
// a completed print and 0 after a failed one.
int32_t AMeshDocument::Print()
{
    int32_t printed = 0;
    // The zoom is taken before the guarded part changes it, so the old value is at hand on both
    // paths.
    const double zoom = scaleManager_ != nullptr ? scaleManager_->GetZoom() : 1.0;
    AScroller* scroller = layerManager_ != nullptr ? layerManager_->GetView() : nullptr;
    ERR_FRAME(frame, "AMeshDocument") {
        scaleManager_->SetZoom(1.0, scroller, nullptr);
        PRINT_WgtContents(layerManager_->GetRootLayer()->GetToolkitWidget());
        printed = 1;
    }
    ERR_ON_FAILURE(frame) {
        // Ends the failure here, so that control goes on to restore the zoom. As printed is set
        // after the print call, it is still 0.
        ERR_Recover(&frame);
    }
    // The zoom comes back on every path, also after a failed print.
    if (scaleManager_ != nullptr) {
        scaleManager_->SetZoom(zoom, scroller, nullptr);
    }
    return printed;
}

void AMeshDocument::Redraw()
{
    if (layerManager_ != nullptr) {
        layerManager_->RefreshAll();
    }
}

int32_t AMeshDocument::LayerUp(AOIWidget*, intptr_t code)
{
    // The widget sends other codes too; only an activation changes the layer. The notification
    // counts as handled in either case.
    if (code == NFY_ACTIVATED && layerManager_ != nullptr) {
        layerManager_->SelectPreviousLayer();
    }
    return 1;
}

int32_t AMeshDocument::LayerDown(AOIWidget*, intptr_t code)
{
    if (code == NFY_ACTIVATED && layerManager_ != nullptr) {
        layerManager_->SelectNextLayer();
    }
    return 1;
}

void AMeshDocument::ZoomHook() {}

// The zoom command is posted through the current layer, not through the document. Without a
// current layer nothing happens.
void AMeshDocument::PostZoom(double zoom)
{
    if (ALayer* current = layerManager_ != nullptr ? layerManager_->GetCurrentLayer() : nullptr) {
        current->PostCommand(A_NEW AZoomCommand(current, zoom));
    }
}

void AMeshDocument::ZoomIn()
{
    // Each step doubles the zoom and ZoomOut halves it, so one of each returns to the starting
    // value: 1.5, 3, 1.5.
    PostZoom(scaleManager_->GetZoom() * 2.0);
}

void AMeshDocument::ZoomOut()
{
    PostZoom(scaleManager_->GetZoom() / 2.0);
}

void AMeshDocument::ZoomToOne()
{
    PostZoom(1.0);
}

// A button that the window lacks is skipped silently.
void AMeshDocument::SetButtonValue(const char* name, int32_t value)
{
    if (auto* button = dynamic_cast<AIButton*>(NamedWidget(name))) {
        button->SetValue(value);
    }
}

// Flips the colour setting and plays the lever's movement: value 1 for the middle position, then
// the end position, which ColorsPanel sets to 2 or 0. Panel and layers follow after the pause.
void AMeshDocument::ColorsLever()
{
    colorsLever_ = colorsLever_ ? 0 : 1;
    SetButtonValue("ColorsLever*IPlainButton", 1);
    // Waits in a busy loop. The unsigned difference stays right when the millisecond counter
    // wraps: from 4294967200 to 104 is 200.
    const uint32_t start = TIME_GetCurMillisecs();
    while (TIME_GetCurMillisecs() - start < kLeverMillis) {
    }
    ColorsPanel();
    Redraw();
    Changed(0, 0);
}

void AMeshDocument::ShowColorsMenu(AOIWidget* button, intptr_t)
{
    ALayer* layer = layerManager_ != nullptr ? layerManager_->GetCurrentLayer() : nullptr;
    if (button == nullptr || layer == nullptr) {
        return;
    }
    // The offset is relative to the button. The conversion below changes both numbers in place to
    // absolute coordinates, which are where the menu pops up.
    int16_t x = -26;
    int16_t y = 2;
    button->ConvertWgtToAbs(&x, &y);
    layer->PopUpParameterMenu(AScreenPoint{x, y});
}

// Brings the lever, the panel's height and the current layer's colour scale in line with
// AreColorsShown. It can be called at any time, as it works from the state and not from a change.
void AMeshDocument::ColorsPanel()
{
    auto* panel = NamedWidget("Colors*Panel");
    SetButtonValue("ColorsLever*IPlainButton", AreColorsShown() ? 2 : 0);
    if (panel != nullptr) {
        AScreenRect16 resource{};
        panel->GetResourceBox(&resource);
        AScreenPoint16 size{};
        panel->GetBoxSize(&size);
        // The unfolded height comes from the panel's resource, so it is not lost while the panel
        // is folded.
        const int16_t height = AreColorsShown() ? resource.height : kFoldedPanelHeight;
        // The panel is configured only when its height really changes.
        if (height != size.y) {
            AScreenRect16 newSize{0, 0, resource.width, height};
            panel->Configure(nullptr, &newSize);
        }
    }
    if (layerManager_ != nullptr) {
        // The scale is rebuilt even if the panel kept its height, because the current layer may
        // have changed.
        if (ALayer* current = layerManager_->GetCurrentLayer()) {
            current->BuildColorScale();
        }
    }
}

// An open lever is not enough: the colours also stay hidden until the drawing is marked complete.
bool AMeshDocument::AreColorsShown()
{
    return colorsLever_ != 0 && drawingComplete_ != 0;
}

// Only stores the flag; lever and panel follow at the next ColorsPanel call.
void AMeshDocument::SetDrawingComplete(int32_t complete)
{
    drawingComplete_ = complete;
}

// A document without a layer manager counts as empty. Otherwise one layer with content is enough
// to make it not empty.
bool AMeshDocument::IsEmpty()
{
    if (layerManager_ == nullptr) {
        return true;
    }
    for (int32_t i = 0; i < layerManager_->GetLayerCount(); ++i) {
        if (!layerManager_->GetLayer(i)->IsEmpty()) {
            return false;
        }
    }
    return true;
}

String AMeshDocument::GetCopyPasteDelimiter()
{
    return preferences_.CopyPasteDelimiter;
}

String AMeshDocument::GetExportDelimiter()
{
    return preferences_.ExportDelimiter;
}

void AMeshDocument::LayersComboChanged(AOIWidget* comboBox)
{
    // The box's one action for the choice.
    if (auto* combo = dynamic_cast<ALayersCBox*>(comboBox)) {
        combo->ElementChosen(combo->GetChosenClientData());
    }
}

void AMeshDocument::WriteTo(AFile* file, bool)
{
    AStream stream(file, AStream::kModeWrite);
    WriteObjectRecord(stream, *this);
}

void AMeshDocument::ReadFrom(AFile* file, int32_t)
{
    AStream stream(file, AStream::kModeRead);
    // Layer records that only shared references reach belong to nobody: they go
    // whether the read fails or not, and a file that holds one is damaged.
    struct DeleteUnowned {
        // The guard refers to the stream declared before it. Locals are destroyed in reverse
        // order, so the stream still exists when the guard's destructor runs.
        AStream& stream;
        bool done = false;
        ~DeleteUnowned()
        {
            if (!done)
                ALayer::DeleteUnownedLayers(stream);
        }
    } unowned{stream};
    ReadObjectRecord(stream, *this);
    // Once is enough: the walk goes over every object read.
    const int32_t deleted = ALayer::DeleteUnownedLayers(stream);
    // Set after the explicit call, so that the destructor does not walk the objects a second time
    // on the normal path.
    unowned.done = true;
    if (deleted > 0) {
        // A damaged file makes the whole read fail, even though the document itself was read.
        ERR_FailSilent();
    }
}

// Writes the fields in the order in which Read expects them: the managers, the view centre, the
// two flags, the frame and the preferences.
void AMeshDocument::Write(AStreamBase& stream)
{
    WriteObjectRef(stream, scaleManager_);
    WriteObjectRef(stream, layerManager_);
    // With a view open its present centre is stored; otherwise the one that RemoveWindow saved, or
    // that was read, is used.
    if (layerManager_ != nullptr && layerManager_->GetView() != nullptr) {
        AScreenPoint centre = layerManager_->GetView()->GetViewCentre();
        viewCentre_[0] = centre.x;
        viewCentre_[1] = centre.y;
    }
    stream.WriteLongPoint(viewCentre_);
    stream.WriteBool(colorsLever_ != 0);
    stream.WriteBool(largeIcons_ != 0);
    // The same holds for the frame: the window is asked while there is one.
    if (mainWindow_ != nullptr) {
        mainWindow_->GetFrame(frame_);
    }
    stream.WriteShortRect(frame_);
    WriteDocumentPreferences(stream, preferences_);
}

// A field that the version lacks keeps the value it had. A version 6 file holds the leftover
// double and the frame, but neither the icon size nor the preferences.
void AMeshDocument::Read(AStreamBase& stream)
{
    const int16_t v = stream.GetVersionRecord().GetFormatVersion();
    ReadOwnedObjectRef(stream, scaleManager_);
    ReadOwnedObjectRef(stream, layerManager_);
    // The double sits between the managers and the view centre. It has to be read, though its
    // value is dropped, or the fields after it would be misread.
    if (v < kFormatWithoutDiscardedDouble) {
        stream.ReadDouble();
    }
    stream.ReadLongPoint(viewCentre_);
    colorsLever_ = stream.ReadBool();
    if (v >= kFormatWithLargeIcons) {
        largeIcons_ = stream.ReadBool();
    }
    if (v >= kFormatWithFrame) {
        stream.ReadShortRect(frame_);
    }
    if (v >= kFormatWithPreferences) {
        ReadDocumentPreferences(stream, preferences_);
    }
}

// Hands out copies, so the caller can edit them freely; nothing changes in the document until
// SetTextExportOptions is called.
ATextExportOptions AMeshDocument::GetTextExportOptions()
{
    ATextExportOptions options;
    options.selectionOnly = preferences_.SelectionOnly;
    // The text export uses the field delimiter, not the preference that GetExportDelimiter
    // returns.
    options.delimiter = preferences_.ExportFieldDelimiter;
    options.titles = preferences_.Titles;
    options.data = preferences_.Data;
    options.elemPrefix = preferences_.ElemPrefix;
    options.nodePrefix = preferences_.NodePrefix;
    return options;
}

// The counterpart of GetTextExportOptions: it takes over the same six settings and leaves the
// other preferences alone. A setting added to one must be added to the other, or it is lost on the
// way back.
void AMeshDocument::SetTextExportOptions(const ATextExportOptions& options)
{
    preferences_.SelectionOnly = options.selectionOnly;
    preferences_.ExportFieldDelimiter = options.delimiter;
    preferences_.Titles = options.titles;
    preferences_.Data = options.data;
    preferences_.ElemPrefix = options.elemPrefix;
    preferences_.NodePrefix = options.nodePrefix;
}
