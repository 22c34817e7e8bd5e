/*
 * Implements a map layer whose content is a container of picture objects. Drawing, export,
 * streaming and the empty test go straight to that container, while import runs a text reader and
 * hands the finished objects over together through AddObjects. A failed import shows the reader's
 * message and raises a cancel before anything has been added. The two file-level registrars
 * register the layer kind and its stream class during static initialisation.
 */
#include "APictLayer.h"

#include <algorithm>

#include "ACreatePArcTool.h"
#include "ACreatePCircleTool.h"
#include "ACreatePLineTool.h"
#include "ACreatePPolyTool.h"
#include "ACreatePRectTool.h"
#include "Alerts.h"
#include "ALayerTypeRegistrar.h"
#include "AMenuBarManager.h"
#include "APendingError.h"
#include "APictTextReader.h"
#include "APlaceImageCommand.h"
#include "AProgressDialog.h"
#include "AStreamClassRegistrar.h"
#include "GMemory.h"

namespace {

ALayerType PictureKind()
{
    ALayerType type;
    type.creator = APictLayer::Create;
    type.holdsContours = 0;
    type.hasParameters = 0;
    type.kindCode = ALayerType::kNone;
    return type;
}

ALayerTypeRegistrar gKind("Maps", PictureKind());
// The same tag as in GetTag, so that a stored layer leads back to CreateForRead.
AStreamClassRegistrar gRegistrar(APictLayer::CreateForRead, MakeClassTag("picl"));

// The progress dialog of an import, closed however the import ends.
class ImportProgress {
public:
    // A progress of 0 means no dialog, and the pointer stays null, which the reader accepts. A
    // plain import animates; a sectioned one starts a phase from the negative of the value, so
    // that -501 passes 500 to BeginPhase.
    ImportProgress(int64_t progress, bool animated)
    {
        if (progress == 0)
            return;
        dialog = A_NEW AProgressDialog(String("Importing picture..."), false, animated);
        dialog->Open();
        if (!animated)
            dialog->BeginPhase(0, double(-progress - 1), 100);
    }
    ~ImportProgress()
    {
        if (dialog)
            dialog->Close(false);
    }
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    AProgressDialog* dialog = nullptr;
};

} // namespace

APictLayer::APictLayer(ACommandHandler* owner, AInterfaceObject* parent, const String& kindName, ALayerManager* manager)
    : ALayer(owner, parent, AScreenPoint{}, kindName, manager)
{
    Setup();
}

APictLayer::APictLayer()
{
    Setup();
}

APictLayer::~APictLayer() = default;

// Runs from both constructors, so a layer made for reading from a stream handles interaction like
// one made by Create.
void APictLayer::Setup()
{
    SetCapabilities(1, 0, 1, 1, 1);
    SetHasColorScale(1);
    AInteractionHandler::SetKind(1);
    AInteractionHandler::SetOwner(&fContainer);
}

ALayer* APictLayer::Create(ACommandHandler* owner, ALayer* parent, const String& kindName, ALayerManager* manager)
{
    return A_NEW APictLayer(owner, parent, kindName, manager);
}

AStreamable* APictLayer::CreateForRead()
{
    return A_NEW APictLayer();
}

const AToolFactory* APictLayer::CreationTools()
{
    // The null entry ends the list, as the caller gets no count.
    static const AToolFactory tools[] = {ACreatePPolyTool::Make, ACreatePCircleTool::Make, ACreatePArcTool::Make,
                                         ACreatePRectTool::Make, ACreatePLineTool::Make,   nullptr};
    return tools;
}

void APictLayer::AddPicture(APictObject* object)
{
    fContainer.AddItem(object);
}

void APictLayer::RemovePicture(APictObject* object)
{
    fContainer.RemoveItem(object);
}

void APictLayer::DoCommand(int16_t command)
{
    // Placing an image needs an active layer; otherwise the request falls through to ALayer.
    if (command == kPlaceImage && IsActive()) {
        PostCommand(A_NEW APlaceImageCommand(command, this));
        return;
    }
    ALayer::DoCommand(command);
}

void APictLayer::UpdateCommandStates()
{
    ALayer::UpdateCommandStates();
    // The base class has run first, so these states replace what it set. Cut and Copy look at the
    // selection, Export at the whole container.
    const int32_t selected = fContainer.AnyExportable(false, true) ? 1 : 0;
    SetCommandState(kExportState, fContainer.AnyExportable(false, false) ? 1 : 0);
    SetCommandState(kCutState, selected);
    SetCommandState(kCopyState, selected);
}

void APictLayer::UpdateMenus()
{
    ALayer::UpdateMenus();
    AMenuBarManager* menus = AMenuBarManager::Current();
    if (!IsActive() || menus == nullptr)
        return;
    menus->SetMenuItemVisible(15152, true);
    menus->SetMenuItemVisible(kPlaceImage, false);
    menus->SetMenuItemEnabled(kPlaceImage, false);
    for (int16_t item : {130, 140, 150, 160, 170, 501, 502, 503, 504, 551, 552, 553, 554, 555, 710, 712, 720, 730, 740})
        menus->SetMenuItemVisible(item, false);
    for (int16_t item : {561, 562, 563, 564, 565}) {
        menus->SetMenuItemVisible(item, true);
        menus->SetMenuItemEnabled(item, false);
    }
    for (int16_t item : {510, 511, 512, 513, 610, 611, 612})
        menus->SetMenuItemEnabled(item, false);
    menus->SetMenuItemVisible(701, true);
    menus->SetMenuItemEnabled(701, false);
    menus->SetMenuItemLabel(701, String("Goto..."));
    menus->SetMenuItemLabel(711, String("Info..."));
    menus->SetMenuItemEnabled(711, false);
    menus->SetMenuItemVisible(711, false);
    for (int16_t item : {703, 712, 730})
        menus->SetNextMenuItemVisible(item, false);
}

void APictLayer::DrawContents(const AScreenRect& clip)
{
    fContainer.DrawIfInRect(this, reinterpret_cast<intptr_t>(GetToolkitWidget()), clip);
}

bool APictLayer::IsEmpty()
{
    return fContainer.GetChildCount() == 0;
}

int32_t APictLayer::GetPictureTarget()
{
    return 1;
}

void APictLayer::ExportObjects(std::ostream& out, int32_t, int32_t selectedOnly, int32_t)
{
    fContainer.ExportChildren(out, this, false, selectedOnly != 0);
}

AObject* APictLayer::ImportObjects(std::istream& in, int32_t, ARect* bounds, int32_t, int64_t progress,
                                   int32_t sectioned)
{
    if (sectioned)
        return ImportSections(in, nullptr, bounds, progress);
    APictTextReader reader(in, this, bounds);
    bool read = false;
    {
        // The inner block closes the dialog before an error message can come up.
        ImportProgress dialog(progress, true);
        read = reader.ReadPlain(dialog.dialog);
    }
    if (!read)
        ReportImportFailure(reader.GetError());
    // The old selection goes first, so that afterwards just the imported objects are selected.
    fContainer.DeselectAllParts(this, 0);
    AddObjects(reader.TakeObjects(), true);
    RefreshView();
    return nullptr;
}

AObject* APictLayer::ImportSections(std::istream& in, AObject* record, ARect* bounds, int64_t progress)
{
    APictTextReader reader(in, this, bounds);
    bool read = false;
    {
        ImportProgress dialog(progress, false);
        read = reader.ReadSections(dialog.dialog);
    }
    if (!read) {
        // The record is given up on failure and returned to the caller on success, so ownership
        // passes in and, if all goes well, out again.
        A_DELETE(record);
        ReportImportFailure(reader.GetError());
    }
    AddObjects(reader.TakeObjects(), false);
    RefreshView();
    return record;
}

void APictLayer::AddObjects(const std::vector<APictObject*>& objects, bool select)
{
    bool any = false;
    // Gathers one rectangle around the new objects, to be invalidated once. Boxes at x 10 with
    // width 5 and x 30 with width 10 give left 10, right 40 and width 30. The edges are 64-bit
    // because x plus width can leave the 32-bit range.
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    for (APictObject* object : objects) {
        fContainer.AddItem(object);
        if (select)
            object->SetFlags(AGraphicItem::kSelected);
        AScreenRect r;
        object->GetBounds(this, &r);
        // An object with an empty box has nothing to redraw, and its corner would stretch the
        // rectangle for no reason.
        if (r.width <= 0 || r.height <= 0)
            continue;
        if (!any) {
            left = r.x, top = r.y, right = int64_t(r.x) + r.width, bottom = int64_t(r.y) + r.height;
            any = true;
        }
        left = std::min<int64_t>(left, r.x);
        top = std::min<int64_t>(top, r.y);
        right = std::max<int64_t>(right, int64_t(r.x) + r.width);
        bottom = std::max<int64_t>(bottom, int64_t(r.y) + r.height);
    }
    if (any)
        InvalidateRect(AScreenRect{int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)});
}

// Both import paths would go on to add objects after this call, so they count on RaiseCancel not
// returning here.
void APictLayer::ReportImportFailure(const String& message)
{
    ShowErrorMessage(message);
    APendingError::RaiseCancel();
}

void APictLayer::UndoImport(AObject*) {}

void APictLayer::RedoImport(AObject*) {}

void APictLayer::Write(AStreamBase& stream)
{
    ALayer::Write(stream);
    fContainer.Write(stream);
}

// Must mirror the order in Write: the layer's own data, then the container.
void APictLayer::Read(AStreamBase& stream)
{
    ALayer::Read(stream);
    fContainer.Read(stream);
}

AClassTag APictLayer::GetTag() const
{
    return MakeClassTag("picl");
}
