/*
 * Holds a document's layers under one Root layer with a name table beside them, and reports
 * through Changed when they are switched, shown or replaced. The current layer is moved to the
 * front of the Root's children while fCurrentPosition remembers its place in the layer order.
 * GetLayer and SetCurrentLayer translate between the two, so the Root's children must not be
 * indexed as if they stood in layer order. CopyLayerInfos and ApplyLayerInfos work as a pair:
 * descriptions are copied out, may be changed, and are then applied to rebuild the set of layers
 * in their order.
 */
#include "ALayerManager.h"

#include "ADocument.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerTypeRegistrar.h"
#include "AObjectRecord.h"
#include "AScroller.h"
#include "ASearchRequest.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "AToolManager.h"
#include "AValueRowList.h"
#include "ERR.h"
#include "EVENT.h"
#include "GMemory.h"

namespace {

// Has to use the same tag as GetTag, so that a stored manager is made again through
// CreateForStream.
AStreamClassRegistrar gRegistrar(ALayerManager::CreateForStream, MakeClassTag("LMgr"));

// Modifier bits of EVENT_GetKbMods that the layer steps test.
constexpr int32_t kShowStepped = 0x08;
constexpr int32_t kHideOthers = 0x20;

int32_t KindCodeOf(const String& kindName)
{
    const ALayerType* type = FindLayerType(kindName);
    return type != nullptr ? type->kindCode : ALayerType::kNone;
}

} // namespace

// The first character must be an ASCII letter; later ones may be anything outside kForbidden,
// digits and spaces included. So "Depth 2" passes, "2Depth" fails on its first character and
// "Depth-2" on the minus sign.
bool IsValidName(const String& name)
{
    if (name.Length() == 0) {
        return false;
    }
    const char first = name.Data()[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
        return false;
    }
    static const char kForbidden[] = ",*/+-=><&|~'.";
    for (int32_t i = 0; i < name.Length(); ++i) {
        for (const char* c = kForbidden; *c != '\0'; ++c) {
            if (name.Data()[i] == *c) {
                return false;
            }
        }
    }
    return true;
}

ALayerManager::ALayerManager() = default;

ALayerManager::~ALayerManager()
{
    // The view's tree owns an installed Root layer; one that no view holds is ours.
    if (fRoot != nullptr && fRoot->GetParent() == nullptr) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete fRoot;
    }
}

// Keys are in upper case, so Depth and DEPTH share one entry, and entering a name already in use
// points it at the new layer. Lookups and removals must convert the name the same way.
void ALayerManager::EnterName(const String& name, ALayer* layer)
{
    fNames[name.ToUpper()] = layer;
}

// The parent argument is ignored and new layers go under the Root, which must exist by then. An
// unknown kind gives null and leaves the name table as it was.
ALayer* ALayerManager::CreateLayer(const String& name, const String& kindName, ALayer*)
{
    ALayer* layer = CreateLayerOfType(kindName, fRoot, this);
    if (layer == nullptr) {
        return nullptr;
    }
    // Entered directly, because RenameLayer enters a name only for a layer it finds under its old
    // one.
    EnterName(name, layer);
    layer->SetName(name);
    Changed(0, 0);
    return layer;
}

// The table ends at an entry with a null name; a null table gives a Root without layers.
void ALayerManager::Initialize(const LayerSpec* table)
{
    AScreenPoint origin = fView != nullptr ? fView->GetContentOrigin() : AScreenPoint{};
    fRoot = A_NEW ALayer(fDocument, fView, origin, String("Root"), this);
    fRoot->MakeRoot();
    for (const LayerSpec* entry = table; entry != nullptr && entry->name != nullptr; ++entry) {
        CreateLayer(String(entry->name), String(entry->kindName), fRoot);
        ClearLayerFlag(String(entry->name));
    }
    // Links are made in a second pass, as the domain or contour layer may come later in the table
    // than the mesh or grid layer that needs it.
    for (int16_t i = 0; i < fRoot->GetChildLayerCount(); ++i) {
        ALayerInfo* info = fRoot->GetChildLayer(i)->GetLayerInfo();
        if (info->IsMeshType(this) || info->IsGridType(this)) {
            LinkToDomainAndContours(fRoot->GetChildLayer(i));
        }
    }
    if (fRoot->GetChildLayerCount() > 0) {
        SetCurrentLayer(fRoot->GetChildLayer(0));
    }
}

// The first domain layer, and the first contour-holding layer other than it (the
// domain layer itself when it is the only one).
void ALayerManager::LinkToDomainAndContours(ALayer* layer)
{
    ALayerInfo* info = layer->GetLayerInfo();
    const int16_t count = fRoot->GetChildLayerCount();
    for (int16_t i = 0; i < count && info->GetDomainLink() == nullptr; ++i) {
        if (fRoot->GetChildLayer(i)->GetLayerInfo()->IsDomainType(this)) {
            info->SetDomainLink(fRoot->GetChildLayer(i));
        }
    }
    // Suppose the domain layer D holds contours and comes before a contour layer C. The link is
    // first set to D, the next pass goes on because it equals the domain link, and C replaces it;
    // the pass after that stops. If C comes first, it is kept.
    for (int16_t i = 0; i < count; ++i) {
        if (info->GetContourLink() != nullptr && info->GetContourLink() != info->GetDomainLink()) {
            break;
        }
        if (fRoot->GetChildLayer(i)->GetLayerInfo()->HoldsContours()) {
            info->SetContourLink(fRoot->GetChildLayer(i));
        }
    }
}

int16_t ALayerManager::GetLayerCount()
{
    return fRoot != nullptr ? fRoot->GetChildLayerCount() : 0;
}

// Takes a place in the layer order. With layers A B C D and C current, the children stand as C A B
// D and fCurrentPosition is 2: position 2 maps to child 0, positions 0 and 1 to children 1 and 2,
// and position 3 to itself.
ALayer* ALayerManager::GetLayer(int32_t position)
{
    if (fRoot == nullptr || position < 0 || position >= GetLayerCount()) {
        return nullptr;
    }
    int32_t index = position == fCurrentPosition ? 0 : (position < fCurrentPosition ? position + 1 : position);
    return fRoot->GetChildLayer(int16_t(index));
}

ALayer* ALayerManager::GetCurrentLayer()
{
    return fCurrent;
}

void ALayerManager::SetCurrentLayer(ALayer* layer)
{
    if (fCurrent != nullptr) {
        fCurrent->Deactivate();
        // The old current layer returns to its place first, as the position InsertChild reports
        // for the new one must be counted in the restored order. From C A B D with position 2 this
        // restores A B C D; choosing B then gives B A C D and position 1.
        fRoot->InsertChild(fCurrent, fCurrentPosition);
    }
    fCurrent = layer;
    fCurrentPosition = -1;
    if (layer != nullptr) {
        fCurrentPosition = fRoot->InsertChild(layer, 0);
        layer->Activate();
        if (fToolManager != nullptr) {
            fToolManager->SetLayer(layer->GetKindName(), layer);
        }
    }
    Changed(kLayersShown, 0);
    if (layer != nullptr) {
        layer->RefreshView();
    }
}

ALayer* ALayerManager::GetRootLayer()
{
    return fRoot;
}

bool ALayerManager::HasLayer(const String& name)
{
    return fNames.Find(name.ToUpper()).Entry() != nullptr;
}

ALayer* ALayerManager::GetLayerByName(const String& name)
{
    auto found = fNames.Find(name.ToUpper());
    return found.Entry() != nullptr ? static_cast<ALayer*>(found.Value()) : nullptr;
}

// Updates the table only, and only for a layer entered under its present name. The layer's stored
// name is left to the caller.
void ALayerManager::RenameLayer(ALayer* layer, const String& newName)
{
    const String present = layer->GetName().ToUpper();
    if (fNames.Find(present).Entry() != nullptr) {
        // Removal comes first: if the names differ only in case, both have the same key, and
        // removing last would delete the new entry.
        fNames.Remove(present);
        EnterName(newName, layer);
    }
}

void ALayerManager::RemoveLayerName(const String& name)
{
    fNames.Remove(name.ToUpper());
}

void ALayerManager::RefreshAll()
{
    if (fRoot != nullptr) {
        fRoot->UpdateView();
    }
}

void ALayerManager::SetDocument(ADocument* document)
{
    fDocument = document;
}

ADocument* ALayerManager::GetDocument()
{
    return fDocument;
}

void ALayerManager::SetView(AScroller* view)
{
    fView = view;
}

AScroller* ALayerManager::GetView()
{
    return fView;
}

void ALayerManager::SetToolManager(AToolManager* manager)
{
    fToolManager = manager;
}

AToolManager* ALayerManager::GetToolManager()
{
    return fToolManager;
}

int32_t ALayerManager::GetTypeHoldsContours(const String& kindName)
{
    const ALayerType* type = FindLayerType(kindName);
    return type != nullptr ? type->holdsContours : 0;
}

int32_t ALayerManager::GetTypeHasParameters(const String& kindName)
{
    const ALayerType* type = FindLayerType(kindName);
    return type != nullptr ? type->hasParameters : 0;
}

bool ALayerManager::IsDomainType(const String& kindName)
{
    return KindCodeOf(kindName) == ALayerType::kDomain;
}

bool ALayerManager::IsGridType(const String& kindName)
{
    return KindCodeOf(kindName) == ALayerType::kGrid;
}

bool ALayerManager::IsMeshType(const String& kindName)
{
    return KindCodeOf(kindName) == ALayerType::kMesh;
}

bool ALayerManager::IsRootName(const String& name)
{
    return name == "Root";
}

void ALayerManager::ClearLayerFlag(const String& name)
{
    if (ALayer* layer = GetLayerByName(name)) {
        layer->GetLayerInfo()->SetFirstFlag(0);
    }
}

void ALayerManager::SetLayerFlag(const String& name)
{
    if (ALayer* layer = GetLayerByName(name)) {
        layer->GetLayerInfo()->SetFirstFlag(1);
    }
}

bool ALayerManager::IsLayerVisible(const String& name)
{
    ALayer* layer = GetLayerByName(name);
    return layer != nullptr && layer->IsVisible() != 0;
}

void ALayerManager::SetLayerVisible(ALayer* layer, int32_t visible)
{
    layer->SetVisible(visible);
    RefreshAll();
    Changed(kLayersShown, 0);
}

void ALayerManager::ShowAllLayers()
{
    for (int32_t i = 0; i < GetLayerCount(); ++i) {
        GetLayer(i)->SetVisible(1);
    }
    RefreshAll();
    Changed(kLayersShown, 0);
}

// With no current layer this hides them all.
void ALayerManager::HideOtherLayers()
{
    for (int32_t i = 0; i < GetLayerCount(); ++i) {
        GetLayer(i)->SetVisible(GetLayer(i) == fCurrent ? 1 : 0);
    }
    RefreshAll();
    Changed(kLayersShown, 0);
}

int32_t ALayerManager::SelectPreviousLayer()
{
    return StepTo(-1);
}

int32_t ALayerManager::SelectNextLayer()
{
    return StepTo(1);
}

// One step in the layer order: with kShowStepped to the neighbour, which becomes
// visible; otherwise to the nearest visible layer, the walk ending at an end.
int32_t ALayerManager::StepTo(int32_t direction)
{
    const int32_t modifiers = EVENT_GetKbMods();
    const int32_t end = direction < 0 ? 0 : GetLayerCount() - 1;
    if (fCurrent == nullptr || fCurrentPosition == end) {
        return 0;
    }
    // The test above guarantees a neighbour in this direction, so the lookup stays within the
    // order.
    int32_t position = fCurrentPosition + direction;
    ALayer* target = GetLayer(position);
    if (modifiers & kShowStepped) {
        target->SetVisible(1);
    } else {
        // With A current, B hidden and C visible, a step forward starts at position 1, passes B
        // and stops at 2.
        while (position != end && !GetLayer(position)->IsVisible()) {
            position += direction;
        }
        target = GetLayer(position);
    }
    // The walk may end on a hidden layer at the end of the order; the current layer then stays as
    // it was.
    if (!target->IsVisible()) {
        return 0;
    }
    SetCurrentLayer(target);
    RefreshAll();
    // Has to follow SetCurrentLayer, since HideOtherLayers spares only the layer in fCurrent.
    if (modifiers & kHideOthers) {
        HideOtherLayers();
    }
    if (fDocument != nullptr) {
        fDocument->Changed(kLayerStepped, 0);
    }
    return 1;
}

void ALayerManager::GetLayerTypeNames(std::vector<String>& names)
{
    names.clear();
    ALayerTypeRegistry& registry = EnsureLayerTypeRegistry();
    MapIterator<String, void*> it(registry);
    while (it.Next() != nullptr) {
        names.push_back(it.Key());
    }
}

// The copies run in layer order and keep their owner pointers, by which ApplyLayerInfos recognises
// existing layers. The returned position counts from 1: fCurrentPosition 2 gives 3, and no current
// layer gives 1.
void ALayerManager::CopyLayerInfos(YBlock<ALayerInfo*>& infos, int32_t* position)
{
    infos.DeleteAll();
    for (int32_t i = 0; i < GetLayerCount(); ++i) {
        infos.InsertAt(A_NEW ALayerInfo(*GetLayer(i)->GetLayerInfo()), -1);
    }
    *position = fCurrent != nullptr ? fCurrentPosition + 1 : 1;
}

void ALayerManager::ApplyLayerInfos(YBlock<ALayerInfo*>& infos, const YBlock<AExpression*>* removedKeys, int32_t redraw)
{
    // Forgotten before any layer is dropped, because SetCurrentLayer would otherwise deactivate
    // and reinsert a layer that may have been deleted.
    fCurrent = nullptr;
    fCurrentPosition = -1;
    DropLayersNotIn(infos);
    ALayer* active = nullptr;
    for (int32_t i = 0; i < infos.Count(); ++i) {
        ALayer* layer = AttachDescribed(infos.Item(i), removedKeys);
        // If several descriptions are active the last one wins; if none is, no layer becomes
        // current. Descriptions of an unknown kind are skipped.
        if (layer != nullptr && infos.Item(i)->IsActive()) {
            active = layer;
        }
    }
    SetCurrentLayer(active);
    if (redraw) {
        RefreshAll();
    }
    Changed(kLayersApplied, 0);
}

// Takes every layer out of the Root; one that no description owns is deleted, and
// no name entry is left pointing at it.
void ALayerManager::DropLayersNotIn(YBlock<ALayerInfo*>& infos)
{
    // Runs backwards because each pass takes a child out and shifts those behind it.
    for (int32_t i = fRoot->GetChildLayerCount() - 1; i >= 0; --i) {
        ALayer* layer = fRoot->GetChildLayer(int16_t(i));
        fRoot->RemoveChildLayer(layer);
        bool kept = false;
        for (int32_t k = 0; k < infos.Count() && !kept; ++k) {
            kept = infos.Item(k)->GetOwnerLayer() == layer;
        }
        if (kept) {
            continue;
        }
        // Entries are matched by layer, not by name, so one under a different name goes too.
        MapIterator<String, void*> it(fNames);
        while (it.Next() != nullptr) {
            if (it.Value() == layer) {
                fNames.Remove(it.Key());
            }
        }
        layer->NotifyChanged();
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete layer;
    }
}

// Puts a description's own layer back under the Root, or creates one of its kind if it has no
// owner yet. The result is null when the kind is unknown.
ALayer* ALayerManager::AttachDescribed(ALayerInfo* info, const YBlock<AExpression*>* removedKeys)
{
    const String name = info->GetName();
    ALayer* layer = info->GetOwnerLayer();
    if (layer != nullptr) {
        RemoveLayerName(name);
        EnterName(name, layer);
        fRoot->AddChildLayer(layer);
    } else {
        layer = CreateLayerOfType(info->GetKindName(), fRoot, this);
        if (layer == nullptr) {
            return nullptr;
        }
        EnterName(name, layer);
        // Recorded so that applying the same description again reuses this layer.
        info->SetOwnerLayer(layer);
        // What the new layer's kind starts with: its template and the objects its searches look for.
        info->SetExportTemplate(layer->GetLayerInfo()->GetExportTemplate());
        if (ASearchRequest* request = layer->GetLayerInfo()->GetSearchRequest()) {
            info->SetSearchRequest(*request);
        }
    }
    EnterName(name, layer);
    // Comes after the new layer's starting values have been put into info, since info now
    // describes the layer and would otherwise replace them with its own.
    layer->SetLayerInfo(*info, removedKeys);
    layer->AttachParameters();
    return layer;
}

// A parameter of kind 0x10 shows for each of the three item kinds, while 0x40 is added for item
// kind 1, and 0x20 or 0x80 for item kind 2 depending on whether the layer is a mesh. Any other
// item kind leaves the mask at 0, which matches nothing, so the rows stay empty.
void ALayerManager::GetValueRows(ALayer* layer, int32_t itemKind, AValueRowList& rows)
{
    rows.Clear();
    ALayerInfo* info = layer->GetLayerInfo();
    int32_t mask = 0;
    switch (itemKind) {
    case 0:
        mask = 0x10;
        break;
    case 1:
        mask = 0x50;
        break;
    case 2:
        mask = info->IsMeshType(this) ? 0x30 : 0x90;
        break;
    default:
        break;
    }
    for (int32_t i = 0; i < info->CountParameters(mask); ++i) {
        rows.Append(AValueRow(info->GetParameterExpression(mask, i), info->GetParameterName(mask, i),
                              info->GetParameterText(mask, i), 0, info->GetParameterType(mask, i)));
    }
}

void ALayerManager::InstallInDocument(ADocument* document, AScroller* view)
{
    SetDocument(document);
    fView = view;
    if (fRoot == nullptr) {
        return;
    }
    if (view != nullptr) {
        view->AddChild(fRoot);
    }
    fRoot->Install(document, nullptr);
    // Selecting the same layer again activates it and informs the tool manager now that the Root
    // is installed. Its position is unchanged, as it goes back to its place before moving to the
    // front.
    SetCurrentLayer(fCurrent);
}

// Drops the pointers without deleting anything, so the destructor then finds no Root to delete.
void ALayerManager::ForgetLayers()
{
    fRoot = nullptr;
    fCurrent = nullptr;
    fCurrentPosition = -1;
    fView = nullptr;
}

void ALayerManager::Write(AStreamBase& stream)
{
    WriteObjectRef(stream, fRoot);
    WriteObjectRef(stream, fCurrent);
    stream.WriteLong(fCurrentPosition);
    // Read takes this count back as a signed short, so at most 32767 entries can be stored.
    stream.WriteShort(int16_t(fNames.Count()));
    MapIterator<String, void*> it(fNames);
    while (it.Next() != nullptr) {
        stream.WriteString(it.Key());
        WriteObjectRef(stream, static_cast<ALayer*>(it.Value()));
    }
}

void ALayerManager::Read(AStreamBase& stream)
{
    ReadOwnedObjectRef(stream, fRoot);
    ReadObjectRef(stream, fCurrent);
    fCurrentPosition = stream.ReadLong();
    // The current layer is the Root's first child, and its position one of the order.
    const int32_t count = fRoot != nullptr ? fRoot->GetChildLayerCount() : 0;
    // GetLayer and SetCurrentLayer rely on both conditions without testing them; a wrong position
    // would make the layer order repeat one layer and miss another.
    if (fRoot == nullptr || !fRoot->IsRoot() ||
        (fCurrent != nullptr &&
         (fRoot->GetChildLayer(0) != fCurrent || fCurrentPosition < 0 || fCurrentPosition >= count))) {
        ERR_FailSilent();
    }
    if (fCurrent == nullptr) {
        // Without a current layer the position must be -1, so that GetLayer maps each position to
        // the child of the same index.
        fCurrentPosition = -1;
    }
    const int32_t entries = stream.ReadShort();
    // An entry takes at least a text length and a reference number.
    if (entries < 0 || int64_t(entries) * 2 * AStreamBase::kLongSize > stream.BytesLeft()) {
        ERR_FailSilent();
    }
    for (int32_t i = 0; i < entries; ++i) {
        String name;
        stream.ReadString(name);
        ALayer* layer = nullptr;
        ReadObjectRef(stream, layer);
        // A null entry would make HasLayer true for a name that GetLayerByName cannot resolve.
        if (layer == nullptr) {
            ERR_FailSilent();
        }
        EnterName(name, layer);
    }
}

AClassTag ALayerManager::GetTag() const
{
    return MakeClassTag("LMgr");
}

AStreamable* ALayerManager::CreateForStream()
{
    return A_NEW ALayerManager;
}
