/*
 * Offers the document's layers in a combo box and makes the chosen one current. The client data of
 * an element is a layer's address or one of the special values for a separator, the longer list
 * and the layers dialog. Rebuild fills the box when the manager is attached and again when it
 * reports a change. ElementChosen then either goes to ChooseLayer, which changes the manager and
 * refreshes, or runs a command and puts the selection back on current_, the layer that Rebuild
 * last found current.
 */
#include "ALayersCBox.h"

#include <algorithm>
#include <vector>

#include "ADocument.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "AListWindowDialog.h"
#include "AWidgetKind.h"
#include "CBOX.h"
#include "CommandNumbers.h"
#include "MENU.h"
#include "WGT.h"

namespace {

const AWidgetKind layersCBoxKind{ALayersCBox::Create, 0};
AWidgetKindRegistrar layersCBoxRegistrar("LayersCBox", &layersCBoxKind);

struct Entry {
    intptr_t clientData;
    bool enabled;
    bool checked;
};

} // namespace

ALayersCBox::ALayersCBox(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : ACBoxView(owner, parent, object)
{}

AOIWidget* ALayersCBox::Create(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ALayersCBox(owner, parent, object);
}

void ALayersCBox::AttachLayerManager(ALayerManager* manager)
{
    manager_ = manager;
    if (manager_ != nullptr) {
        manager_->AddDependent(this);
        Rebuild();
    }
}

void ALayersCBox::Update(int32_t aspect, AObject* sender, intptr_t value)
{
    // A disabled box is not rebuilt; the message goes to the base class instead.
    if (sender == manager_ && manager_ != nullptr && WGT_IsEnabled(GetToolkitCBox())) {
        Rebuild();
        return;
    }
    ACBoxView::Update(aspect, sender, value);
}

String ALayersCBox::GetLabelFor(intptr_t clientData, int32_t)
{
    switch (clientData) {
    case kMoreLayers:
        return String("More layers...");
    case kLayersDialog:
        return String("Layers...");
    case kSeparator:
        return String("----------");
    default:
        break;
    }
    // The special values are dealt with above because they are not addresses; from here on a
    // positive value is cast to a layer.
    if (clientData <= 0) {
        return String();
    }
    String name = reinterpret_cast<ALayer*>(clientData)->GetName();
    if (name.Length() > kLongestLabel) {
        String shortened = name.Mid(0, kShortenedLength);
        shortened += "...";
        return shortened;
    }
    return name;
}

void ALayersCBox::Rebuild()
{
    RemoveAllElements();
    if (manager_ == nullptr) {
        return;
    }
    ALayer* current = manager_->GetCurrentLayer();
    const int32_t count = manager_->GetLayerCount();
    const int32_t listed = std::min(count, kListedLayers);
    std::vector<Entry> entries;
    bool currentListed = false;
    for (int32_t i = 0; i < listed; ++i) {
        ALayer* layer = manager_->GetLayer(i);
        currentListed = currentListed || layer == current;
        entries.push_back(
            {reinterpret_cast<intptr_t>(layer), manager_->GetLayerFlag2(layer->GetName()), layer == current});
    }
    // The current layer must be in the list to be selected below. When it lies beyond the listed
    // ones, it follows them after a separator, and the two commands come behind it.
    if (current != nullptr && !currentListed) {
        entries.push_back({kSeparator, false, false});
        entries.push_back({reinterpret_cast<intptr_t>(current), true, true});
    }
    if (count > kListedLayers) {
        entries.push_back({kSeparator, false, false});
        entries.push_back({kMoreLayers, true, false});
    }
    entries.push_back({kSeparator, false, false});
    entries.push_back({kLayersDialog, true, false});
    // Each element goes in before the first, so the list is built from its end.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        AddEntry(it->clientData, it->enabled, it->checked);
    }
    // Kept so that ElementChosen can return to it when a choice leads to no other layer.
    current_ = current;
    if (current != nullptr) {
        SelectByClientData(reinterpret_cast<intptr_t>(current));
    }
}

void ALayersCBox::AddEntry(intptr_t clientData, bool enabled, bool checked)
{
    AddElement(GetLabelFor(clientData, 0), clientData, 0);
    RES_Obj menu = GetMenu();
    if (menu == nullptr) {
        return;
    }
    // AddElement put the new element at index 0, so the menu item that belongs to it is there too.
    MENU_GoIndex(menu, 0);
    if (clientData == kSeparator) {
        // The box's menu mirrors its elements one for one: the item is replaced.
        MENU_RemoveElt(menu);
        MENU_GoIndex(menu, 0);
        MENU_AddSeparator(menu);
        return;
    }
    MENU_CurSetClientData(menu, clientData);
    MENU_CurSetEnabled(menu, enabled);
    MENU_CurSetCheckedMode(menu, 1);
    MENU_CurSetChecked(menu, checked);
}

void ALayersCBox::ElementChosen(intptr_t clientData)
{
    if (manager_ == nullptr) {
        return;
    }
    switch (clientData) {
    case kMoreLayers:
        if (ALayer* layer = ChooseFromVisibleLayers()) {
            ChooseLayer(layer);
        } else {
            // Without a choice the box would go on showing the command, so it returns to the
            // current layer.
            SelectByClientData(reinterpret_cast<intptr_t>(current_));
        }
        return;
    case kLayersDialog:
        // The document posts the layers dialog's command.
        SelectByClientData(reinterpret_cast<intptr_t>(current_));
        if (ADocument* document = manager_->GetDocument()) {
            document->DoCommand(kCmdLayers);
        }
        return;
    default:
        break;
    }
    if (clientData > 0) {
        ChooseLayer(reinterpret_cast<ALayer*>(clientData));
    }
}

ALayer* ALayersCBox::ChooseFromVisibleLayers()
{
    YBlock<String> names;
    for (int32_t i = 0; i < manager_->GetLayerCount(); ++i) {
        String name = manager_->GetLayer(i)->GetName();
        if (manager_->GetLayerFlag2(name)) {
            names.InsertAt(name, names.Count());
        }
    }
    // The list window deletes itself when its run ends.
    auto* list = A_NEW AListWindowDialog(names);
    String name;
    int32_t index = 0;
    if (!list->Run(&name, &index)) {
        return nullptr;
    }
    // The list holds part of the layers, so its index is no layer number: with layers 0 and 2
    // listed, index 1 means layer 2. The name finds the right one.
    return manager_->GetLayerByName(name);
}

void ALayersCBox::ChooseLayer(ALayer* layer)
{
    if (layer == nullptr || layer == current_) {
        SelectByClientData(reinterpret_cast<intptr_t>(current_));
        return;
    }
    // A layer that is not shown is made visible before it becomes current.
    if (!manager_->GetLayerFlag2(layer->GetName())) {
        manager_->SetLayerVisible(layer, 1);
    }
    manager_->SetCurrentLayer(layer);
    manager_->RefreshAll();
    // As a step to the layer by its buttons: the document brings its menus up to date.
    if (ADocument* document = manager_->GetDocument()) {
        document->Changed(ALayerManager::kLayerStepped, 0);
    }
}
