/*
 * Edits a copy of the layer descriptions, infos_, and hands it to the layer manager through Apply.
 * Apply then copies fresh descriptions back, so an ALayerInfo pointer taken before it is out of
 * date afterwards. Layers and parameters are numbered from 1, and layer 0 means the current one.
 * An operation typically ends open cell edits first, since these may apply too, then changes the
 * description, rebuilds lists, link boxes and menus, and applies. Expressions of removed
 * parameters are kept until the dialog is destroyed, and replaced layers are noted until the next
 * apply has moved the links to them.
 */
#include "ALayersDialog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "ACBoxView.h"
#include "AExpression.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "ALayerParamsList.h"
#include "ALayersList.h"
#include "AMAListBox.h"
#include "AFontHandle.h"
#include "RESFullName.h"
#include "AParameterInfo.h"
#include "ARealType.h"
#include "ASearchRequest.h"
#include "ATButton.h"
#include "Alerts.h"
#include "ERR.h"
#include "GMemory.h"
#include "LBOX.h"
#include "ParametersInfoBlock.h"
#include "STR.h"
#include "WGT.h"

namespace {

// The kinds are single bits, so one mask can name several of them: kElement | kBlock is 32 + 128 =
// 160.
constexpr int32_t kLayerWide = 16;
constexpr int32_t kElement = 32;
constexpr int32_t kNode = 64;
constexpr int32_t kBlock = 128;
constexpr int32_t kAll = ALayerInfo::kAllKinds;

const char* const kModule = "LayersMod";

// Used to compare names without regard to case. The cast to unsigned char matters because toupper
// is undefined for negative values, which a plain char can hold for codes above 127.
std::string Upper(const String& text)
{
    std::string upper(text.CStr(), static_cast<size_t>(text.Length()));
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// Blanks at the front and inside stay: the five characters "a b  " become "a b", and a text of
// blanks alone becomes empty.
String WithoutTrailingBlanks(const String& text)
{
    int32_t length = text.Length();
    while (length > 0 && text.CStr()[length - 1] == ' ') {
        --length;
    }
    return text.Mid(0, length);
}

} // namespace

ALayersDialog::ALayersDialog(ALayerManager* manager, intptr_t unused, const String& module, const String& name)
    : ADialogBox(nullptr, unused, module, name), manager_(manager)
{
    BindHandlers();
    layersList_ = dynamic_cast<ALayersList*>(FindWidget(String("Layers*LayersList")));
    // The typed look-ups also keep the lists' widget kinds in the program.
    parametersList_ = dynamic_cast<ALayerParamsList*>(FindWidget(String("LayerParams*LayerParamsList")));
    elementTitle_ = String(STR_LoadStr(kModule, "ElementTitle").c_str());
    gridTitle_ = String(STR_LoadStr(kModule, "GridTitle").c_str());
    // The copy gives back the position of the layer to start with; 1 stands if it leaves the value
    // alone.
    int32_t position = 1;
    manager_->CopyLayerInfos(infos_, &position);
    currentLayer_ = position;
    if (layersList_ != nullptr) {
        layersList_->AttachDocument(manager_);
    }
}

ALayersDialog::~ALayersDialog()
{
    // The descriptions go before the removed expressions, which no description holds any more:
    // RemoveParameterAt took them out and left them to this dialog.
    infos_.DeleteAll();
    for (int32_t i = 0; i < removedExpressions_.Count(); ++i) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete removedExpressions_.Item(i);
    }
    if (removedExpressions_.Count() > 0) {
        AExpression::AdvanceGeneration();
    }
}

void ALayersDialog::BindHandlers()
{
    // Ties the name of a widget to the method that handles it; another button or box needs one
    // more line in the table below.
    struct Handler {
        const char* widget;
        int32_t (ALayersDialog::*operation)(AOIWidget*, intptr_t);
    };
    static const Handler handlers[] = {
        {"New*TButton", &ALayersDialog::OnNewLayer},
        {"Remove*TButton", &ALayersDialog::OnRemoveLayer},
        {"Duplicate*TButton", &ALayersDialog::OnDuplicateLayer},
        {"Up*TButton", &ALayersDialog::OnLayerUp},
        {"Down*TButton", &ALayersDialog::OnLayerDown},
        {"NewParam*TButton", &ALayersDialog::OnNewParameter},
        {"RemoveParam*TButton", &ALayersDialog::OnRemoveParameter},
        {"DuplicateParam*TButton", &ALayersDialog::OnDuplicateParameter},
        {"UpParam*TButton", &ALayersDialog::OnParameterUp},
        {"DownParam*TButton", &ALayersDialog::OnParameterDown},
        {"LayerParams*TButton", &ALayersDialog::OnLayerParams},
        {"ElementParams*TButton", &ALayersDialog::OnElementParams},
        {"NodeParams*TButton", &ALayersDialog::OnNodeParams},
        {"MultipleAdd*TButton", &ALayersDialog::OnAddMultiple},
        {"Geographic*CBox", &ALayersDialog::OnGeographicChosen},
        {"Density*CBox", &ALayersDialog::OnDensityChosen},
        {"ContourAlgs*CBox", &ALayersDialog::OnContourAlgChosen},
    };
    for (const Handler& handler : handlers) {
        BindWidgetToSelf(String(handler.widget), handler.operation, 1);
    }
}

// Accessors.

ALayerInfo* ALayersDialog::GetLayerInfo(int32_t layer)
{
    // Layer 3 is item 2 of infos_. A number out of range gives null, which the accessors below
    // turn into an empty text, 0, false or null, so callers need no check of their own to read a
    // value.
    const int32_t index = Index(layer);
    return index >= 1 && index <= infos_.Count() ? infos_.Item(index - 1) : nullptr;
}

String ALayersDialog::GetLayerName(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetName() : String();
}

String ALayersDialog::GetLayerType(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetKindName() : String();
}

String ALayersDialog::GetLayerDescription(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetDescription() : String();
}

ALayer* ALayersDialog::GetLayer(int32_t layer)
{
    // A description made in the dialog has no layer before it is applied, so null is possible for
    // a layer that is in the list.
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetOwnerLayer() : nullptr;
}

int32_t ALayersDialog::HoldsContours(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info && info->HoldsContours() != 0 ? 1 : 0;
}

bool ALayersDialog::IsLayerCurrent(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info && info->IsActive() != 0;
}

bool ALayersDialog::IsLayerVisible(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info && info->IsVisible() != 0;
}

bool ALayersDialog::IsTypeChangeable(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info && info->GetFirstFlag() != 0;
}

int32_t ALayersDialog::CountParameters(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->CountParameters(kAll) : 0;
}

String ALayersDialog::GetParameterName(int32_t parameter, int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetParameterName(kAll, parameter - 1) : String();
}

String ALayersDialog::GetParameterText(int32_t parameter, int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetParameterText(kAll, parameter - 1) : String();
}

String ALayersDialog::GetTypeName(int32_t parameter, int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetParameterTypeName(kAll, parameter - 1) : String();
}

AExpression* ALayersDialog::GetExpression(int32_t parameter, int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetParameterExpression(kAll, parameter - 1) : nullptr;
}

String ALayersDialog::GetExpressionText(int32_t parameter, int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetParameterExpressionText(kAll, parameter - 1) : String();
}

int32_t ALayersDialog::GetParameterKind(int32_t parameter, int32_t layer)
{
    // Takes the place among all parameters, without a mask, unlike the accessors above; with kAll
    // the two ways of counting agree.
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? info->GetParameterKind(parameter - 1) : 0;
}

ALayerManager* ALayersDialog::GetLayerManager()
{
    return manager_;
}

// The apply cycle.

void ALayersDialog::Apply(int32_t refresh)
{
    manager_->ApplyLayerInfos(infos_, &removedKeys_, refresh);
    // This order is needed. The replacing descriptions get their layers in ApplyLayerInfos, so the
    // links can't be moved earlier, and CopyLayerInfos below replaces the very descriptions that
    // replacingInfos_ points to, so they can't be moved later.
    FollowReplacedLinks();
    // No layer holds the removed expressions any more: they keep nothing of a layer
    // that may go before they do.
    for (int32_t i = 0; i < removedExpressions_.Count(); ++i) {
        removedExpressions_.Item(i)->SetFunCxList(nullptr);
    }
    // The position that comes back is not used: the layer selected in the dialog may differ from
    // the manager's current one and has to stay selected.
    int32_t position = 0;
    manager_->CopyLayerInfos(infos_, &position);
}

// A link to a layer that a kind change replaced follows the replacement when its
// new kind can serve the link, and is cleared otherwise. The replaced layers are
// gone: their addresses are only compared.
void ALayersDialog::FollowReplacedLinks()
{
    for (int32_t r = 0; r < replacedLayers_.Count(); ++r) {
        // The two lists run in step: entry r of one is the old layer, entry r of the other the
        // description that took its place.
        ALayer* replaced = replacedLayers_.Item(r);
        ALayer* replacement = replacingInfos_.Item(r)->GetOwnerLayer();
        ALayerInfo* described = replacement != nullptr ? replacement->GetLayerInfo() : nullptr;
        // The two uses are judged apart. A replacement that holds contours but is no domain type
        // keeps its density links and loses its domain links.
        ALayer* asDomain = described && described->IsDomainType(manager_) ? replacement : nullptr;
        ALayer* asDensity = described && described->HoldsContours() ? replacement : nullptr;
        for (int32_t i = 0; i < manager_->GetLayerCount(); ++i) {
            ALayerInfo* info = manager_->GetLayer(i)->GetLayerInfo();
            if (info->GetDomainLink() == replaced) {
                info->SetDomainLink(asDomain);
            }
            if (info->GetContourLink() == replaced) {
                info->SetContourLink(asDensity);
            }
        }
    }
    // The lists are emptied at once, because a layer made later could get the address of one that
    // is gone and would then be taken for it.
    replacedLayers_.Clear();
    replacingInfos_.Clear();
}

bool ALayersDialog::LayerIsEmpty(int32_t layer)
{
    // A layer that does not exist yet counts as empty. The callers use the answer to choose
    // between an apply with a refresh and one without.
    ALayer* owner = GetLayer(layer);
    return owner == nullptr || owner->IsEmpty();
}

void ALayersDialog::EndCellEdits()
{
    // The end of an edit hands the typed text over, which can rename something and so apply.
    // Descriptions must therefore be fetched after this call, not before it.
    for (AListBox* list : {static_cast<AListBox*>(layersList_), static_cast<AListBox*>(parametersList_)}) {
        if (list != nullptr) {
            list->EndCellEdit(LBOX_CurQueryCell(list->GetToolkitList()), 0);
        }
    }
}

// Opening, OK and Help.

void ALayersDialog::Open()
{
    ADialogBox::Open();
    // The boxes are filled first, because SelectLayer positions them on the links of the selected
    // layer.
    FillLinkBoxes();
    // Does nothing when this layer is already the active one, as no other active layer is then
    // found.
    MakeLayerCurrent(currentLayer_);
    SelectLayer(currentLayer_);
}

bool ALayersDialog::HandleDialogKey(char character, int32_t keyCode, int32_t modifiers)
{
    // A list that ended its cell edit with the key has used it.
    if (WGT_IsKeyHandled(GetToolkitWindow())) {
        return false;
    }
    // While a cell is being edited the key belongs to the edit; passed on, it could act on the
    // dialog and close it with the text unfinished.
    int32_t cell = 0;
    for (AListBox* list : {static_cast<AListBox*>(layersList_), static_cast<AListBox*>(parametersList_)}) {
        if (list != nullptr && LBOX_QueryEditedCell(list->GetToolkitList(), &cell)) {
            return false;
        }
    }
    return ADialogBox::HandleDialogKey(character, keyCode, modifiers);
}

int32_t ALayersDialog::OnOk(AOIWidget* sender, intptr_t value)
{
    EndCellEdits();
    for (int32_t i = 0; i < infos_.Count(); ++i) {
        AdjustForClosing(infos_.Item(i));
    }
    // refreshNeeded_ collects what the operations did since the dialog opened, so one refresh at
    // the end covers changes that were applied without one.
    Apply(refreshNeeded_);
    return ADialogBox::OnOk(sender, value);
}

// Leaves each layer the layer-wide parameters its kind needs; its kind is fixed from now on.
void ALayersDialog::AdjustForClosing(ALayerInfo* info)
{
    info->SetFirstFlag(0);
    const bool hasParameters = info->TypeHasParameters(manager_) != 0;
    // A kind without parameters keeps at most one layer-wide parameter: of three such parameters,
    // two are taken from the front. RemoveParameterAt is used so that their expressions outlive
    // the apply.
    while (!hasParameters && info->CountParameters(kLayerWide) > 1) {
        RemoveParameterAt(info, 0);
    }
    // The opposite case: a layer that needs a value of its own and has none gets one, named after
    // the layer.
    if (info->CountParameters(kLayerWide) == 0 && (!hasParameters || info->HoldsContours())) {
        info->InsertParameter(kLayerWide, 0, info->GetName());
    }
}

int32_t ALayersDialog::OnHelp(AOIWidget*, intptr_t)
{
    return 0;
}

// Selection.

void ALayersDialog::SelectLayer(int32_t layer)
{
    EndCellEdits();
    // A number past the end selects the last layer: 5 of 3 gives 3. The inner max keeps the upper
    // bound at 1 with an empty list, as clamp needs a lower bound that is not above the upper one.
    currentLayer_ = std::clamp(layer, 1, std::max(1, infos_.Count()));
    // The rows must match the new layer before SelectParameter goes to one of them. Its argument
    // is 0 for a layer without parameters, which means that none is current.
    RebuildParameterRows();
    SelectParameter(std::min(1, CountParameters(0)));
    if (layersList_ != nullptr) {
        layersList_->UnselectAll();
        layersList_->GoRow(currentLayer_);
        layersList_->SelectCurrentRow();
        layersList_->ShowCurrent();
    }
    ALayerInfo* info = GetLayerInfo(0);
    SetWidgetShown("Parameters*Panel", info && info->TypeHasParameters(manager_));
    UpdateLayerButtons();
    UpdateLayerPanels(info);
}

void ALayersDialog::UpdateLayerButtons()
{
    const int32_t count = infos_.Count();
    // The last remaining layer can't be removed, and the first and last have no way up or down.
    SetWidgetEnabled("Remove*TButton", count > 1);
    SetWidgetEnabled("Up*TButton", count > 1 && currentLayer_ > 1);
    SetWidgetEnabled("Down*TButton", count > 1 && currentLayer_ < count);
}

void ALayersDialog::UpdateLayerPanels(ALayerInfo* info)
{
    // Mesh and grid layers draw on other layers and get the two link boxes. Another layer that
    // holds contours gets the box of contour algorithms instead, and the rest get neither.
    const bool mesh = info && info->IsMeshType(manager_);
    const bool grid = info && info->IsGridType(manager_);
    const bool contours = info && info->HoldsContours();
    SetWidgetShown("GeoSelect*Panel", mesh || grid);
    SetWidgetShown("ContourAlgSelect*Panel", !(mesh || grid) && contours);
    if (mesh || grid) {
        PositionLinkBox("Geographic*CBox", GeographicIndex(0));
        PositionLinkBox("Density*CBox", DensityIndex(0));
    } else if (contours) {
        // For such a layer the options number is the index of the chosen algorithm, as
        // OnContourAlgChosen stores it.
        PositionLinkBox("ContourAlgs*CBox", info->GetOptions());
    }
    SetWidgetShown("SubParamsSelector*Panel", mesh || grid);
    if (mesh || grid) {
        // One button serves two kinds, elements for a mesh and blocks for a grid, so its label
        // changes with the layer. OnElementParams makes the same choice when it is pressed.
        SetButtonLabel(String("ElementParams"), mesh ? elementTitle_ : gridTitle_);
        SetWidgetShown("NodeParams*TButton", mesh);
    }
}

void ALayersDialog::PositionLinkBox(const char* name, int32_t index)
{
    auto* box = dynamic_cast<ACBoxView*>(FindWidget(String(name)));
    // GoIndex has to succeed before anything is selected; with an empty box or a bad index the
    // selection stays as it was.
    if (box != nullptr && box->GetCount() > 0 && box->GoIndex(index)) {
        box->SelectCurrent();
    }
}

void ALayersDialog::SelectParameter(int32_t parameter)
{
    // Stored before the list is touched, so that a selection the list reports in between already
    // finds the new number.
    currentParameter_ = parameter;
    ALayerInfo* info = GetLayerInfo(0);
    const int32_t count = CountParameters(0);
    if (parametersList_ != nullptr) {
        parametersList_->UnselectAll();
    }
    if (parameter >= 1 && parameter <= count) {
        if (parametersList_ != nullptr && parametersList_->GoRow(parameter)) {
            parametersList_->SelectCurrentRow();
            parametersList_->ShowCurrent();
        }
        currentKind_ = info->GetParameterKind(parameter - 1);
    } else {
        // With no parameter current, the next new one will be layer-wide, as OnNewParameter takes
        // its kind from here.
        currentKind_ = kLayerWide;
    }
    SetParameterKindButtons(currentKind_);
    UpdateParameterButtons();
}

void ALayersDialog::SetParameterKindButtons(int32_t kind)
{
    SetButtonSelected(String("LayerParams"), (kind & kLayerWide) != 0);
    // Elements and blocks share this button, so either bit selects it.
    SetButtonSelected(String("ElementParams"), (kind & (kElement | kBlock)) != 0);
    SetButtonSelected(String("NodeParams"), (kind & kNode) != 0);
}

void ALayersDialog::UpdateParameterButtons()
{
    const int32_t p = currentParameter_;
    const int32_t n = CountParameters(0);
    const bool holds = HoldsContours(0);
    // In a contour-holding layer with three parameters the first is fixed, the second can go down
    // and the third up. With two parameters the second has nowhere to go, which is the second case
    // of single below.
    const bool fixed = p == 0 || (p == 1 && holds);
    SetWidgetEnabled("RemoveParam*TButton", !fixed);
    const bool single = (n == 1 && p == 1) || (n == 2 && p == 2 && holds);
    const bool firstMovable = p == (holds ? 2 : 1);
    SetWidgetEnabled("UpParam*TButton", !fixed && !single && !firstMovable);
    SetWidgetEnabled("DownParam*TButton", !fixed && !single && p != n);
    SetWidgetEnabled("DuplicateParam*TButton", p != 0);
}

void ALayersDialog::SetWidgetEnabled(const char* name, bool enabled)
{
    enabled ? EnableWidget(String(name)) : DisableWidget(String(name));
}

void ALayersDialog::SetWidgetShown(const char* name, bool shown)
{
    shown ? ShowWidget(String(name)) : HideWidget(String(name));
}

// The lists and menus after a change.

void ALayersDialog::RebuildParameterRows()
{
    if (parametersList_ != nullptr) {
        parametersList_->Reset();
        parametersList_->Fill();
    }
}

void ALayersDialog::RebuildMenus()
{
    if (layersList_ != nullptr) {
        // Both menus are built from the descriptions and show names and kinds from them, so they
        // are out of date after a rename, an addition or a removal.
        layersList_->RebuildKindMenu();
    }
    if (parametersList_ != nullptr) {
        // No expression is given, because no particular value is being edited; the list builds the
        // menu again with the parameter's own expression before it opens it.
        parametersList_->RebuildValueMenu(String());
    }
}

// The layer list again after the descriptions changed: its rows, the selection, the
// link boxes and the menus.
void ALayersDialog::RefreshLists()
{
    if (layersList_ != nullptr) {
        layersList_->Reset();
        layersList_->Fill();
    }
    // The layer is selected first, because FillLinkBoxes looks up the links of the current one to
    // select an element in each box.
    SelectLayer(currentLayer_);
    FillLinkBoxes();
    RebuildMenus();
    if (layersList_ != nullptr) {
        layersList_->GainFocus();
    }
}

void ALayersDialog::FocusParameters()
{
    if (parametersList_ != nullptr) {
        parametersList_->GainFocus();
    }
}

// Link boxes.

void ALayersDialog::FillLinkBoxes()
{
    // A link box and the test a layer has to pass to be offered in it.
    struct Box {
        const char* name;
        bool (*fits)(ALayerInfo*, ALayerManager*);
    };
    static const Box boxes[] = {
        {"Geographic*CBox", [](ALayerInfo* info, ALayerManager* m) { return info->IsDomainType(m); }},
        {"Density*CBox", [](ALayerInfo* info, ALayerManager*) { return info->HoldsContours() != 0; }},
    };
    for (const Box& entry : boxes) {
        auto* box = dynamic_cast<ACBoxView*>(FindWidget(String(entry.name)));
        if (box == nullptr) {
            continue;
        }
        box->RemoveAllElements();
        // Each element goes in before the first: the candidates are added from the last.
        for (int32_t i = infos_.Count() - 1; i >= 0; --i) {
            ALayerInfo* info = infos_.Item(i);
            // The element's client data is the layer's address, so a description without a layer
            // can't be offered. A new layer therefore appears in the boxes once it has been
            // applied and the boxes are filled again.
            if (info->GetOwnerLayer() != nullptr && entry.fits(info, manager_)) {
                box->AddElement(info->GetName(), reinterpret_cast<intptr_t>(info->GetOwnerLayer()), 0);
            }
        }
        // The first letter tells the two boxes apart, so a third box would need another test here.
        const int32_t index = entry.name[0] == 'G' ? GeographicIndex(0) : DensityIndex(0);
        // The index is 0 when the layer has no link, which selects the first candidate; the
        // description itself is not changed by that.
        if (box->GetCount() > 0 && box->GoIndex(index)) {
            box->SelectCurrent();
            // A box that has candidates again is usable again.
            box->Enable();
        } else {
            box->Disable();
        }
    }
}

// Gives the position of the linked layer's name among the box's labels: with A, B and C listed and
// C linked, 2. No box, no link and no match give 0 as well, the same as a match on the first
// element.
int32_t ALayersDialog::LinkIndex(const char* name, ALayer* linked)
{
    auto* box = dynamic_cast<ACBoxView*>(FindWidget(String(name)));
    if (box == nullptr || linked == nullptr) {
        return 0;
    }
    const String linkedName = linked->GetName();
    int32_t index = 0;
    for (bool on = box->GoFirst(); on; on = box->GoNext(), ++index) {
        if (box->GetCurrentLabel() == linkedName) {
            return index;
        }
    }
    return 0;
}

int32_t ALayersDialog::GeographicIndex(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? LinkIndex("Geographic*CBox", info->GetDomainLink()) : 0;
}

int32_t ALayersDialog::DensityIndex(int32_t layer)
{
    ALayerInfo* info = GetLayerInfo(layer);
    return info ? LinkIndex("Density*CBox", info->GetContourLink()) : 0;
}

int32_t ALayersDialog::OnGeographicChosen(AOIWidget* sender, intptr_t)
{
    auto* box = dynamic_cast<ACBoxView*>(sender);
    // Client data 0 stands for no layer. The link is set on the current description before the
    // apply, which carries it to the manager and replaces that description.
    if (box != nullptr && box->GetChosenClientData() != 0 && GetLayerInfo(0) != nullptr) {
        GetLayerInfo(0)->SetDomainLink(reinterpret_cast<ALayer*>(box->GetChosenClientData()));
        Apply(0);
    }
    return 1;
}

int32_t ALayersDialog::OnDensityChosen(AOIWidget* sender, intptr_t)
{
    auto* box = dynamic_cast<ACBoxView*>(sender);
    if (box != nullptr && box->GetChosenClientData() != 0 && GetLayerInfo(0) != nullptr) {
        GetLayerInfo(0)->SetContourLink(reinterpret_cast<ALayer*>(box->GetChosenClientData()));
        Apply(0);
    }
    return 1;
}

int32_t ALayersDialog::OnContourAlgChosen(AOIWidget* sender, intptr_t)
{
    auto* box = dynamic_cast<ACBoxView*>(sender);
    // Index 0 is a valid algorithm here, so the test is for a negative index and not for zero as
    // in the link boxes.
    if (box != nullptr && box->GetChosenIndex() >= 0 && GetLayerInfo(0) != nullptr) {
        GetLayerInfo(0)->SetOptions(box->GetChosenIndex());
        Apply(0);
    }
    return 1;
}

// Names.

bool ALayersDialog::CheckCalculationName(const String& name)
{
    // Warns but does not refuse: the three renaming methods here ignore the result and use the
    // name anyway. The value menu then shows an entry with such a name disabled.
    if (IsValidName(name)) {
        return true;
    }
    InfoAlert(String("The name '") + name +
              "' cannot be used in a calculation because it begins with a digit or contains '+', '-', '*', '/' etc. ");
    return false;
}

// Adds one to a number held as text, so its length sets no limit. "0199" loses its zero, both
// nines turn to 0 and the 1 becomes 2, which gives "200". "99" runs out of digits and gets a 1 in
// front: "100". An empty text, or zeros alone, gives "1".
String ALayersDialog::IncrementDigits(const String& digits)
{
    // Leading zeros carry no value.
    int32_t first = 0;
    while (first < digits.Length() && digits.CStr()[first] == '0') {
        ++first;
    }
    std::string number(digits.CStr() + first, static_cast<size_t>(digits.Length() - first));
    int32_t i = static_cast<int32_t>(number.size()) - 1;
    for (; i >= 0 && number[static_cast<size_t>(i)] == '9'; --i) {
        number[static_cast<size_t>(i)] = '0';
    }
    if (i < 0) {
        number.insert(number.begin(), '1');
    } else {
        ++number[static_cast<size_t>(i)];
    }
    return String(number.c_str());
}

// Names that differ in case alone count as equal. The given layer is left out, so a layer may keep
// its own name; -1 leaves none out.
bool ALayersDialog::IsLayerNameUsed(const String& name, int32_t layer)
{
    const std::string upper = Upper(name);
    for (int32_t i = 1; i <= infos_.Count(); ++i) {
        if (i != layer && Upper(infos_.Item(i - 1)->GetName()) == upper) {
            return true;
        }
    }
    return false;
}

bool ALayersDialog::IsParameterNameUsed(int32_t layer, const String& name, int32_t parameter)
{
    ALayerInfo* info = GetLayerInfo(layer);
    // Parameter 0 becomes index -1, which matches no parameter, so a new name is compared with the
    // whole layer.
    return info != nullptr && info->IsParameterNameUsed(name, parameter - 1);
}

String ALayersDialog::NumberedLayerName(const String& name, int32_t layer)
{
    // The candidates are tested with the same exception for the layer itself, so it does not get
    // in its own way.
    return NextFreeName(name, [&](const String& candidate) { return IsLayerNameUsed(candidate, layer); });
}

String ALayersDialog::DefaultLayerName()
{
    String name("New Layer");
    // Gives "New Layer" first, then "New Layer 1", "New Layer 2" and so on until a name is free.
    for (int32_t n = 1; IsLayerNameUsed(name, -1); ++n) {
        name = String("New Layer ") + String(std::to_string(n).c_str());
    }
    return name;
}

String ALayersDialog::DefaultParameterName(int32_t layer)
{
    String name("New Parameter");
    for (int32_t n = 1; IsParameterNameUsed(layer, name, 0); ++n) {
        name = String("New Parameter ") + String(std::to_string(n).c_str());
    }
    return name;
}

// Goes through the expressions of all layers, not just the renamed one, because a reference can
// stand in any of them. The targets are the addresses of the renamed layer or of the expressions
// behind the name.
void ALayersDialog::RenameReferences(const String& oldName, const String& newName, const YBlock<void*>& targets)
{
    for (int32_t i = 0; i < infos_.Count(); ++i) {
        ALayerInfo* info = infos_.Item(i);
        for (int32_t p = 0; p < info->CountParameters(kAll); ++p) {
            if (AExpression* expression = info->GetParameterExpression(kAll, p)) {
                expression->RenameReferences(oldName, newName, targets);
            }
        }
    }
    // The list shows expression texts, and these may have changed with the name.
    if (parametersList_ != nullptr) {
        parametersList_->Invalidate(1);
    }
}

bool ALayersDialog::IsReferenced(const String& name, void* target)
{
    for (int32_t i = 0; i < infos_.Count(); ++i) {
        ALayerInfo* info = infos_.Item(i);
        for (int32_t p = 0; p < info->CountParameters(kAll); ++p) {
            AExpression* expression = info->GetParameterExpression(kAll, p);
            // The parameter's own expression is passed over: removing it takes that reference away
            // too.
            if (expression != nullptr && expression != target && expression->ReferencesName(name, target)) {
                return true;
            }
        }
    }
    return false;
}

bool ALayersDialog::IsLayerReferenced(int32_t layer)
{
    // Looks for references in two ways, to the layer's name and to the names of its parameters.
    // The result leads to a warning and does not forbid the removal.
    ALayerInfo* removed = GetLayerInfo(layer);
    ALayer* target = GetLayer(layer);
    if (removed == nullptr) {
        return false;
    }
    const String name = removed->GetName();
    for (int32_t i = 0; i < infos_.Count(); ++i) {
        ALayerInfo* info = infos_.Item(i);
        // The test against removed stands in the loop condition, so that references inside the
        // layer to itself do not count.
        for (int32_t p = 0; info != removed && p < info->CountParameters(kAll); ++p) {
            AExpression* expression = info->GetParameterExpression(kAll, p);
            if (expression == nullptr) {
                continue;
            }
            // This test needs the layer object. A layer without one can still be found through its
            // parameters below.
            if (target != nullptr && expression->ReferencesPart(name, target)) {
                return true;
            }
            for (int32_t q = 0; q < removed->CountParameters(kAll); ++q) {
                AExpression* parameter = removed->GetParameterExpression(kAll, q);
                if (parameter != nullptr && expression->ReferencesName(removed->GetParameterName(kAll, q), parameter)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Layer operations.

AExpression* ALayersDialog::NewExpression()
{
    AExpression* expression = A_NEW AExpression(this);
    // A new parameter starts as the constant 0 and so has a value from the beginning.
    expression->SetText(String("0"));
    return expression;
}

int32_t ALayersDialog::OnNewLayer(AOIWidget*, intptr_t)
{
    EndCellEdits();
    const String name = DefaultLayerName();
    // The description is created without a layer; the apply below makes one for it.
    auto* info = A_NEW ALayerInfo(name, 0, String("Units"), String("Information"), 1, 0, 1, 0, nullptr, manager_);
    info->AddParameter(kLayerWide, name, String("Units"), ARealType::Instance(), NewExpression());
    // An index from 0 equals the number of the layer before it: with layer 2 current, index 2 puts
    // the new one third, and it is selected as currentLayer_ + 1.
    infos_.InsertAt(info, currentLayer_);
    if (layersList_ != nullptr) {
        layersList_->AddRow();
    }
    SelectLayer(currentLayer_ + 1);
    Apply(0);
    // Done after the apply, because the link boxes take layers that exist and the menus should
    // show the fresh descriptions.
    RefreshLists();
    return 1;
}

bool ALayersDialog::ConfirmRemovalOfLayer()
{
    ALayer* layer = GetLayer(0);
    // A link from another layer forbids the removal, since that layer would be left without its
    // source. A layer that is not yet applied can't be linked to, so the loop is skipped.
    for (int32_t i = 0; i < infos_.Count() && layer != nullptr; ++i) {
        ALayerInfo* other = infos_.Item(i);
        if (other->GetDomainLink() == layer || other->GetContourLink() == layer) {
            InfoAlert(String("Sorry, this layer is used by another layer and can't be removed..."));
            return false;
        }
    }
    if (IsLayerReferenced(0)) {
        return WarningAlert(String("Caution, this layer is used in another layer's expression, are you sure you "
                                   "want to remove it?"));
    }
    return true;
}

int32_t ALayersDialog::OnRemoveLayer(AOIWidget*, intptr_t)
{
    if (infos_.Count() <= 1 || !ConfirmRemovalOfLayer()) {
        return 1;
    }
    EndCellEdits();
    const bool wasCurrent = IsLayerCurrent(0);
    // There has to be an active layer after the removal, so a neighbour takes over first: the next
    // one, or the one before if the last is removed.
    if (wasCurrent) {
        const int32_t removed = currentLayer_;
        MakeLayerCurrent(currentLayer_ < infos_.Count() ? currentLayer_ + 1 : currentLayer_ - 1);
        // Set again after the call, so that the layer deleted below is the one that was confirmed.
        currentLayer_ = removed;
    }
    // The name is read from the description, so this comes before the description is deleted.
    manager_->RemoveLayerName(GetLayerName(0));
    A_DELETE(infos_.Item(currentLayer_ - 1));
    infos_.RemoveAt(currentLayer_ - 1);
    // After the removal of layer 3 of 3 the second one is selected; otherwise the layer that moved
    // up into the gap is.
    currentLayer_ = std::min(currentLayer_, infos_.Count());
    SelectLayer(currentLayer_);
    refreshNeeded_ = 1;
    // The drawing is refreshed when the active layer changed or the layer now selected holds
    // something. refreshNeeded_ makes OK refresh in the other case.
    Apply(wasCurrent || !LayerIsEmpty(0) ? 1 : 0);
    RefreshLists();
    return 1;
}

int32_t ALayersDialog::OnDuplicateLayer(AOIWidget*, intptr_t)
{
    EndCellEdits();
    ALayerInfo* source = GetLayerInfo(0);
    if (source == nullptr) {
        return 1;
    }
    auto* copy = A_NEW ALayerInfo(*source);
    // The copy must not share the source's layer, or the two descriptions would describe one
    // layer. It is not active either, because the source may be.
    copy->SetOwnerLayer(nullptr);
    copy->SetActive(0);
    const ParametersInfoBlock& parameters = copy->GetParameters();
    // The copied parameters still point to the source's expressions. Each gets an expression of
    // its own, so that a change or deletion in one layer leaves the other alone.
    for (int32_t i = 0; i < parameters.Count(); ++i) {
        if (AExpression* expression = parameters.At(i)->GetExpression()) {
            parameters.At(i)->SetExpression(A_NEW AExpression(*expression));
        }
    }
    infos_.InsertAt(copy, currentLayer_);
    const int32_t index = currentLayer_ + 1;
    if (layersList_ != nullptr) {
        layersList_->AddRow();
    }
    currentLayer_ = index;
    // The source's name is in use by definition, so the copy gets the next free one. No references
    // are renamed, as those that exist mean the source.
    RenameLayerWithoutApply(index, source->GetName());
    if (copy->HoldsContours()) {
        // The first parameter of such a layer carries the layer's name, so it follows the new one.
        copy->SetParameterName(kAll, copy->GetName(), 0);
    }
    SelectLayer(index);
    Apply(0);
    RefreshLists();
    return 1;
}

// Exchanges layer first with the one after it: first = 2 swaps items 1 and 2. The caller makes
// sure that there is a layer behind it.
void ALayersDialog::SwapLayers(int32_t first)
{
    std::swap(infos_.At(first - 1), infos_.At(first));
}

int32_t ALayersDialog::OnLayerUp(AOIWidget*, intptr_t)
{
    if (currentLayer_ <= 1) {
        return 1;
    }
    EndCellEdits();
    SwapLayers(currentLayer_ - 1);
    SelectLayer(currentLayer_ - 1);
    // After SelectLayer, layer 0 is the one that was moved. An empty layer draws nothing, so its
    // new place needs no refresh.
    Apply(LayerIsEmpty(0) ? 0 : 1);
    RefreshLists();
    return 1;
}

int32_t ALayersDialog::OnLayerDown(AOIWidget*, intptr_t)
{
    if (currentLayer_ >= infos_.Count()) {
        return 1;
    }
    EndCellEdits();
    SwapLayers(currentLayer_);
    SelectLayer(currentLayer_ + 1);
    Apply(LayerIsEmpty(0) ? 0 : 1);
    RefreshLists();
    return 1;
}

// For a description that is still being built: no references are followed, no list or menu is
// rebuilt and nothing is applied, so the caller can go on using its pointer.
void ALayersDialog::RenameLayerWithoutApply(int32_t layer, const String& typed)
{
    String name = typed;
    CheckCalculationName(name);
    if (IsLayerNameUsed(name, Index(layer))) {
        name = NumberedLayerName(name, Index(layer));
    }
    GetLayerInfo(layer)->SetName(name);
}

// A name already in use is numbered, with a warning if asked for. References are changed while the
// old name is still in the description. The apply comes last because it replaces info.
void ALayersDialog::RenameLayer(int32_t layer, const String& typed, bool renameReferences, bool warnDuplicate)
{
    ALayerInfo* info = GetLayerInfo(layer);
    if (info == nullptr) {
        return;
    }
    String name = typed;
    CheckCalculationName(name);
    if (IsLayerNameUsed(name, Index(layer))) {
        if (warnDuplicate) {
            InfoAlertFromResource(String(kModule), String("Dup Name"));
        }
        name = NumberedLayerName(name, Index(layer));
    }
    if (renameReferences) {
        // An expression can refer to the layer as a whole or to one of its parameters, so the
        // targets are the layer and the expressions of its parameters.
        YBlock<void*> targets;
        targets.InsertAt(info->GetOwnerLayer(), -1);
        for (int32_t p = 0; p < info->CountParameters(kAll); ++p) {
            targets.InsertAt(info->GetParameterExpression(kAll, p), -1);
        }
        RenameReferences(info->GetName(), name, targets);
    }
    info->SetName(name);
    if (layersList_ != nullptr) {
        layersList_->Invalidate(1);
    }
    FillLinkBoxes();
    RebuildMenus();
    Apply(0);
}

void ALayersDialog::SetLayerDescription(int32_t layer, const String& text)
{
    ALayerInfo* info = GetLayerInfo(layer);
    if (info == nullptr) {
        return;
    }
    info->SetDescription(text);
    if (layersList_ != nullptr) {
        layersList_->Invalidate(1);
    }
    // A changed description is drawn again only if the layer holds something.
    Apply(LayerIsEmpty(layer) ? 0 : 1);
}

void ALayersDialog::MakeLayerCurrent(int32_t layer)
{
    const int32_t index = Index(layer);
    ALayerInfo* info = GetLayerInfo(index);
    // Looks for an active layer other than the wanted one. None is found if the wanted layer is
    // active itself, and then there is nothing to do.
    int32_t previous = 0;
    for (int32_t i = 1; i <= infos_.Count(); ++i) {
        if (i != index && infos_.Item(i - 1)->IsActive()) {
            previous = i;
        }
    }
    if (info == nullptr || previous == 0) {
        return;
    }
    if (!info->IsVisible()) {
        SetLayerVisible(index, true);
        // SetLayerVisible has applied, so the pointer from before is out of date.
        info = GetLayerInfo(index);
    }
    // No refresh is needed if neither the old nor the new active layer holds anything.
    const bool bothEmpty = LayerIsEmpty(previous) && LayerIsEmpty(index);
    infos_.Item(previous - 1)->SetActive(0);
    info->SetActive(1);
    refreshNeeded_ = 1;
    if (layersList_ != nullptr) {
        layersList_->Invalidate(1);
    }
    Apply(bothEmpty ? 0 : 1);
}

void ALayersDialog::SetLayerVisible(int32_t layer, bool visible)
{
    ALayerInfo* info = GetLayerInfo(layer);
    // The current layer stays visible.
    if (info == nullptr || (!visible && info->IsActive())) {
        return;
    }
    info->SetVisible(visible ? 1 : 0);
    refreshNeeded_ = 1;
    if (layersList_ != nullptr) {
        layersList_->Invalidate(1);
    }
    // Reached after refreshNeeded_ is set, so even a change to an empty layer leads to a refresh
    // on OK.
    Apply(LayerIsEmpty(layer) ? 0 : 1);
}

// A description of the new kind with everything else of the source; it has no layer,
// so the apply replaces the old layer, which deletes the expressions it holds: the
// parameters get copies of theirs.
ALayerInfo* ALayersDialog::RetypedCopy(ALayerInfo* source, const String& kindName)
{
    auto* info = A_NEW ALayerInfo(source->GetName(), source->GetShowUnits(), source->GetDescription(), kindName,
                                  source->GetFirstFlag(), source->IsActive(), source->IsVisible(),
                                  source->GetLastFlag(), nullptr, manager_);
    const ParametersInfoBlock& parameters = source->GetParameters();
    for (int32_t i = 0; i < parameters.Count(); ++i) {
        AParameterInfo* parameter = parameters.At(i);
        // A parameter without an expression gets the constant 0, so the copy has one for each
        // parameter.
        AExpression* expression =
            parameter->GetExpression() ? A_NEW AExpression(*parameter->GetExpression()) : NewExpression();
        info->AddParameter(parameter->GetKind(), parameter->GetName(), parameter->GetText(), parameter->GetValueType(),
                           expression);
    }
    info->SetOptions(source->GetOptions());
    info->SetDomainLink(source->GetDomainLink());
    info->SetContourLink(source->GetContourLink());
    info->SetExportTemplate(source->GetExportTemplate());
    if (ASearchRequest* request = source->GetSearchRequest()) {
        info->SetSearchRequest(*request);
    }
    return info;
}

void ALayersDialog::AddOwnValueParameter(ALayerInfo* info)
{
    info->AddParameter(kLayerWide, info->GetName(), info->GetDescription(), ARealType::Instance(), NewExpression());
}

// The first parameter of a contour-holding layer is its own value: a layer-wide one,
// named after the layer and carrying its units. The first layer-wide parameter (a new
// one when there is none) moves to the front; the others keep their order.
void ALayersDialog::PrepareContourHolder(ALayerInfo* info)
{
    if (info->CountParameters(kLayerWide) == 0) {
        AddOwnValueParameter(info);
    }
    int32_t at = 0;
    // The loop ends because a layer-wide parameter exists by now. With node, element and
    // layer-wide, at stops at 2; two moves up then put that parameter in front, and node and
    // element follow as before.
    while (!(info->GetParameterKind(at) & kLayerWide)) {
        ++at;
    }
    for (; at > 0; --at) {
        info->MoveParameterUp(kAll, at);
    }
    // Set after the moves, since index 0 is the layer's own value from here on.
    info->SetParameterName(kAll, info->GetName(), 0);
    info->SetParameterText(kAll, info->GetDescription(), 0);
}

void ALayersDialog::ChangeLayerType(int32_t layer, const String& kindName)
{
    const int32_t index = Index(layer);
    if (GetLayerInfo(index) == nullptr) {
        return;
    }
    EndCellEdits();
    // The edit's apply replaced the descriptions.
    ALayerInfo* source = GetLayerInfo(index);
    // The old name is given up before the replacement, which has the same name, is applied.
    manager_->RemoveLayerName(source->GetName());
    ALayerInfo* info = RetypedCopy(source, kindName);
    if (source->GetOwnerLayer() != nullptr) {
        // Other layers may link to the old layer. The pair is noted so that FollowReplacedLinks
        // can act once the apply has made the new one. Without an old layer there can be no such
        // link.
        replacedLayers_.InsertAt(source->GetOwnerLayer(), -1);
        replacingInfos_.InsertAt(info, -1);
    }
    A_DELETE(source);
    infos_.At(index - 1) = info;
    if (info->HoldsContours()) {
        PrepareContourHolder(info);
    }
    if (layersList_ != nullptr) {
        layersList_->Invalidate(1);
    }
    FillLinkBoxes();
    RebuildMenus();
    // The boxes were refilled just above, so the links are those they now show. A box without
    // candidates gives null and clears the link, whatever the source had.
    if (info->IsMeshType(manager_) || info->IsGridType(manager_)) {
        info->SetDomainLink(ChosenLink("Geographic*CBox"));
        info->SetContourLink(ChosenLink("Density*CBox"));
    } else if (info->TypeHasParameters(manager_)) {
        auto* algorithms = dynamic_cast<ACBoxView*>(FindWidget(String("ContourAlgs*CBox")));
        info->SetOptions(algorithms && algorithms->GetChosenIndex() >= 0 ? algorithms->GetChosenIndex() : 0);
    }
    if (info->IsDomainType(manager_)) {
        // Comes after PrepareContourHolder, which would otherwise have named the first parameter
        // after the layer.
        info->SetParameterName(kAll, String("Density"), 0);
        info->SetDescription(String("Density"));
    }
    Apply(0);
    RefreshLists();
}

ALayer* ALayersDialog::ChosenLink(const char* name)
{
    auto* box = dynamic_cast<ACBoxView*>(FindWidget(String(name)));
    // An empty box has no chosen element to ask for; null means no link.
    if (box == nullptr || box->GetCount() == 0) {
        return nullptr;
    }
    return reinterpret_cast<ALayer*>(box->GetChosenClientData());
}

// Parameter operations.

void ALayersDialog::RemoveParameterAt(ALayerInfo* info, int32_t index)
{
    AParameterInfo* parameter = info->GetParameters().At(index);
    if (AExpression* expression = parameter->GetExpression()) {
        // The layer's own description holds it until the apply, and the key must
        // never be taken for an expression made later: it lives as long as the dialog.
        parameter->SetExpression(nullptr);
        // The apply gets this address as a key and uses it to drop what belongs to the expression.
        removedKeys_.InsertAt(expression, -1);
        removedExpressions_.InsertAt(expression, -1);
    }
    // The parameter holds no expression any more, so deleting it leaves the expression to
    // removedExpressions_.
    info->DeleteParameter(index);
}

int32_t ALayersDialog::OnNewParameter(AOIWidget*, intptr_t)
{
    // An edit that ends applies, which replaces every description: take it afterwards.
    EndCellEdits();
    ALayerInfo* info = GetLayerInfo(0);
    if (info == nullptr) {
        return 1;
    }
    // Goes in behind the current parameter: with the third current, index 2 is passed and the new
    // one becomes the fourth, which is selected below. Its kind is the one the kind buttons show.
    info->InsertParameter(currentKind_, currentParameter_ - 1, DefaultParameterName(0));
    info->SetFunCxList(this);
    RebuildMenus();
    // The new row has to exist before SelectParameter can go to it.
    RebuildParameterRows();
    SelectParameter(std::min(currentParameter_ + 1, CountParameters(0)));
    FillLinkBoxes();
    SetWidgetEnabled("RemoveParam*TButton", true);
    Apply(0);
    FocusParameters();
    return 1;
}

int32_t ALayersDialog::OnRemoveParameter(AOIWidget*, intptr_t)
{
    if (GetLayerInfo(0) == nullptr || currentParameter_ < 1 || currentParameter_ > CountParameters(0)) {
        return 1;
    }
    AExpression* expression = GetExpression(currentParameter_, 0);
    // Asked before anything changes, so that a refusal leaves the parameter and an open cell edit
    // as they are.
    if (IsReferenced(GetParameterName(currentParameter_, 0), expression) &&
        !WarningAlert(String("Caution, this parameter is used in another layer's expression, are you sure you want "
                             "to remove it?"))) {
        return 1;
    }
    EndCellEdits();
    // The edit's apply replaced the descriptions.
    ALayerInfo* info = GetLayerInfo(0);
    // Checked again, because the fresh descriptions may not be those the first test saw.
    if (info == nullptr || currentParameter_ > CountParameters(0)) {
        return 1;
    }
    RemoveParameterAt(info, currentParameter_ - 1);
    RebuildMenus();
    // Removing the last of four makes the third current; otherwise the number stays and now means
    // the parameter that moved up.
    currentParameter_ = std::min(currentParameter_, CountParameters(0));
    RebuildParameterRows();
    SelectParameter(currentParameter_);
    FillLinkBoxes();
    Apply(0);
    FocusParameters();
    return 1;
}

int32_t ALayersDialog::OnDuplicateParameter(AOIWidget*, intptr_t)
{
    if (currentParameter_ < 1 || currentParameter_ > CountParameters(0)) {
        return 1;
    }
    EndCellEdits();
    // The copy is made from descriptions the manager has just returned, so info is fetched after
    // this call.
    Apply(0);
    ALayerInfo* info = GetLayerInfo(0);
    const String name = GetParameterName(currentParameter_, 0);
    info->DuplicateParameter(currentParameter_ - 1);
    info->SetFunCxList(this);
    RebuildMenus();
    RebuildParameterRows();
    SelectParameter(currentParameter_ + 1);
    // The copy has the same name as its source, so this gives it the next free one. References are
    // not renamed, as they mean the source.
    RenameParameter(name, currentParameter_, 0, false, false);
    SetWidgetEnabled("RemoveParam*TButton", true);
    FillLinkBoxes();
    Apply(0);
    FocusParameters();
    return 1;
}

int32_t ALayersDialog::OnParameterUp(AOIWidget*, intptr_t)
{
    // The first parameter has no place above it. That a layer's own value stays first is kept by
    // the buttons, which are disabled for the first two rows of a contour-holding layer.
    if (currentParameter_ < 2 || currentParameter_ > CountParameters(0)) {
        return 1;
    }
    EndCellEdits();
    // The index counts from 0, so parameter 3 is moved as index 2, and the selection follows it to
    // 2.
    GetLayerInfo(0)->MoveParameterUp(kAll, currentParameter_ - 1);
    RebuildParameterRows();
    SelectParameter(currentParameter_ - 1);
    Apply(0);
    FocusParameters();
    return 1;
}

int32_t ALayersDialog::OnParameterDown(AOIWidget*, intptr_t)
{
    if (currentParameter_ < 1 || currentParameter_ >= CountParameters(0)) {
        return 1;
    }
    EndCellEdits();
    GetLayerInfo(0)->MoveParameterDown(kAll, currentParameter_ - 1);
    RebuildParameterRows();
    // The selection follows the parameter, so that repeated presses go on moving the same one.
    SelectParameter(currentParameter_ + 1);
    Apply(0);
    FocusParameters();
    return 1;
}

int32_t ALayersDialog::OnLayerParams(AOIWidget*, intptr_t)
{
    ChangeParameterKind(kLayerWide, "LayerParams");
    return 1;
}

int32_t ALayersDialog::OnElementParams(AOIWidget*, intptr_t)
{
    ALayerInfo* info = GetLayerInfo(0);
    // Must agree with the label set in UpdateLayerPanels: elements for a mesh, blocks otherwise.
    ChangeParameterKind(info && info->IsMeshType(manager_) ? kElement : kBlock, "ElementParams");
    return 1;
}

int32_t ALayersDialog::OnNodeParams(AOIWidget*, intptr_t)
{
    ChangeParameterKind(kNode, "NodeParams");
    return 1;
}

// The kind of the current parameter only; its expression is checked for the new kind.
void ALayersDialog::ChangeParameterKind(int32_t kind, const char* button)
{
    // Kept even if no parameter is current: the next new one gets this kind.
    currentKind_ = kind;
    // The three buttons act as a group in which one is selected.
    for (const char* name : {"LayerParams", "ElementParams", "NodeParams"}) {
        SetButtonSelected(String(name), String(name) == button);
    }
    ALayerInfo* info = GetLayerInfo(0);
    if (info == nullptr || currentParameter_ < 1 || currentParameter_ > CountParameters(0)) {
        return;
    }
    info->SetParameterKind(kind, currentParameter_ - 1);
    AExpression* expression = GetExpression(currentParameter_, 0);
    if (expression == nullptr) {
        return;
    }
    // The tree was built for the old kind. Without this step the check could judge the old tree
    // instead of the text under the new kind.
    expression->DiscardTree();
    String errorText;
    if (expression->Check(errorText)) {
        return;
    }
    // The failed expression stays as it is and the new kind is kept; the user is told to look at
    // it. The message depends on the kind.
    if (kind == kLayerWide) {
        InfoAlert(String("Parameter's value is not a valid expression any more, probably one or more functions do "
                         "not correspond with the new type.\nPlease re-check the expression's syntax."));
    } else if (kind == kNode) {
        InfoAlert(String("The parameter's value is not a valid expression any more, probably one or more functions "
                         "do not correspond with the new parameter type.\nPlease re-check the expression's syntax."));
    } else {
        InfoAlert(String("The parameter's value is not a valid expression any more, probably one or more functions "
                         "do not correspond with the new type.\nPlease re-check the expression's syntax."));
    }
}

void ALayersDialog::RenameParameter(const String& typed, int32_t parameter, int32_t layer, bool renameReferences,
                                    bool warnDuplicate)
{
    ALayerInfo* info = GetLayerInfo(layer);
    if (info == nullptr || parameter < 1 || parameter > info->CountParameters(kAll)) {
        return;
    }
    String name = WithoutTrailingBlanks(typed);
    CheckCalculationName(name);
    // The parameter itself is left out of the comparison, so confirming an unchanged name gives no
    // warning and no number.
    if (IsParameterNameUsed(layer, name, parameter)) {
        if (warnDuplicate) {
            InfoAlertFromResource(String(kModule), String("Dup Name"));
        }
        name = NextFreeName(name,
                            [&](const String& candidate) { return IsParameterNameUsed(layer, candidate, parameter); });
    }
    // Done before the new name is set, because the old one is read from the description.
    if (renameReferences) {
        YBlock<void*> targets;
        targets.InsertAt(info->GetParameterExpression(kAll, parameter - 1), -1);
        RenameReferences(info->GetParameterName(kAll, parameter - 1), name, targets);
    }
    info->SetParameterName(kAll, name, parameter - 1);
    if (parametersList_ != nullptr && info->HoldsContours()) {
        parametersList_->Invalidate(1);
    }
    RebuildMenus();
    // Replaces the descriptions, so info can't be used past this line, and callers must fetch
    // theirs again.
    Apply(0);
}

void ALayersDialog::SetParameterText(const String& text, int32_t parameter, int32_t layer)
{
    if (ALayerInfo* info = GetLayerInfo(layer)) {
        // Nothing is applied here: the text stays in infos_ until the next operation that applies,
        // at the latest OK.
        info->SetParameterText(kAll, text, parameter - 1);
        if (parametersList_ != nullptr && HoldsContours(0)) {
            parametersList_->Invalidate(1);
        }
    }
}

void ALayersDialog::SetExpressionText(const String& text, int32_t parameter, int32_t layer)
{
    if (ALayerInfo* info = GetLayerInfo(layer)) {
        // As with the units, the new expression waits in the description for the next apply.
        info->SetParameterExpressionText(kAll, text, parameter - 1);
    }
}

// Adding parameters that refer to other layers' parameters.

namespace {

// The header font; the text font where the title font is not there.
AFontHandle HeaderFont()
{
    RES_Obj module = RES_LoadByFullName("DialogMod");
    // The children are loaded first, so that the search for the title font can find it.
    RES_LoadChildren(module);
    const char* name = RES_FindChild(module, "DBoxTitleFont") != nullptr ? "DBoxTitleFont" : "DBoxTextFont";
    return AFontHandle(String("DialogMod"), String(name));
}

// The row text of a header: one character of code 1.
const char* const kHeaderText = "\x01";

} // namespace

// Fills one row per layer header and one per parameter. Row r belongs to item r - 1 of labels and
// texts: layer A with p and q and layer B with s give A, p, q, B, s in rows 1 to 5.
// AddSelectedReferences reads the choice back by these positions, so the two blocks and the rows
// must grow together.
void ALayersDialog::FillAddSeveralList(AListBox& list, YBlock<String*>& labels, YBlock<String>& texts)
{
    const AFontHandle font = HeaderFont();
    int32_t row = 0;
    for (int32_t i = 1; i <= infos_.Count(); ++i) {
        ALayerInfo* info = infos_.Item(i - 1);
        const int32_t count = info->CountParameters(kAll);
        // The current layer is the one that receives the references, so its own parameters are not
        // offered.
        if (i == currentLayer_ || !info->TypeHasParameters(manager_) || count == 0) {
            continue;
        }
        // The cell holds the address of this string, so the caller keeps labels until the dialog
        // is closed.
        labels.InsertAt(new String(info->GetName()), -1);
        texts.InsertAt(String(kHeaderText), -1);
        list.GoToColRow(1, ++row);
        list.SetCurrentCellData(reinterpret_cast<intptr_t>(labels.Last()));
        list.SetCellRangeData(LBOX_Cell(1, row), LBOX_Cell(1, row), font.GetFont(), 0, 0);
        for (int32_t p = 0; p < count; ++p) {
            // The blank in front indents the parameter below its header; it is cut off again when
            // the row is read.
            labels.InsertAt(new String(String(" ") + info->GetParameterName(kAll, p)), -1);
            texts.InsertAt(info->GetParameterText(kAll, p), -1);
            list.GoToColRow(1, ++row);
            list.SetCurrentCellData(reinterpret_cast<intptr_t>(labels.Last()));
        }
    }
}

void ALayersDialog::AddReference(ALayerInfo* source, int32_t ordinal, const String& name, const String& text)
{
    ALayerInfo* info = GetLayerInfo(0);
    const int32_t count = info->CountParameters(kAll);
    // The new parameter goes behind the given index. With two parameters index 1 is passed and the
    // new one is at index 2, the old count, which is parameter number 3.
    info->InsertParameter(currentKind_, count - 1, name);
    info->SetParameterText(kAll, text, count);
    String expression = source->GetName();
    // The first parameter of a contour-holding layer is its own value and is referred to by the
    // layer's name alone, as A; others need both names, as A.p.
    if (ordinal != 1 || !source->HoldsContours()) {
        expression += ".";
        expression += name;
    }
    info->SetParameterExpressionText(kAll, expression, count);
    // Gives the parameter a free name if this one is taken, while the expression keeps the
    // source's name. It also applies, after which the caller's source pointer is out of date.
    RenameParameter(name, count + 1, 0, false, false);
}

void ALayersDialog::AddSelectedReferences(AListBox& list, YBlock<String*>& labels, YBlock<String>& texts)
{
    ALayerInfo* source = nullptr;
    int32_t sourceIndex = 1;
    int32_t ordinal = 1;
    RES_Obj toolkit = list.GetToolkitList();
    for (int32_t row = 1; row <= labels.Count(); ++row) {
        const String& label = *labels.Item(row - 1);
        if (texts.Item(row - 1) == kHeaderText) {
            // Headers stand in the order of the layers, so the search goes on from the last one
            // found. The current layer has no header and is passed over.
            for (; sourceIndex <= infos_.Count(); ++sourceIndex) {
                if (infos_.Item(sourceIndex - 1)->GetName() == label) {
                    source = infos_.Item(sourceIndex - 1);
                    break;
                }
            }
            ordinal = 1;
            continue;
        }
        if (source != nullptr && LBOX_GoColRow(toolkit, 1, row) && LBOX_IsCurSelected(toolkit)) {
            // The descriptions are fresh copies after each addition: the source is found again by name.
            AddReference(source, ordinal, label.Suffix(1), texts.Item(row - 1));
            // The number still fits, because an addition changes the parameters of the current
            // layer and not the order of the layers.
            source = GetLayerInfo(sourceIndex);
        }
        // Rows that are not selected count too: ordinal has to be the parameter's place in its
        // layer for AddReference to recognise the layer's own value.
        ++ordinal;
    }
}

int32_t ALayersDialog::OnAddMultiple(AOIWidget*, intptr_t)
{
    if (GetLayerInfo(0) == nullptr) {
        return 1;
    }
    // Additions go to the end of the list, so this number still means the same parameter
    // afterwards.
    const int32_t before = currentParameter_;
    auto* dialog = A_NEW ADialogBox(nullptr, 0, String(kModule), String("dAddMultipleDBox"));
    // The two blocks live here and not in the filling method, because the cells use their strings
    // while the dialog runs.
    YBlock<String*> labels;
    YBlock<String> texts;
    ERR_FRAME(frame, "ALayersDialog") {
        dialog->Open();
        if (auto* list = dynamic_cast<AMAListBox*>(dialog->FindWidget(String("Parameters*MAListBox")))) {
            FillAddSeveralList(*list, labels, texts);
            if (dialog->RunModal() != 0) {
                AddSelectedReferences(*list, labels, texts);
            }
        }
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
        labels.DeleteAll();
    }
    dialog->Close(false);
    // The strings go after the dialog is closed, since its cells point to them.
    labels.DeleteAll();
    // A layer that had no parameter and now has one gets its first selected; otherwise the old
    // selection comes back.
    SelectParameter(before == 0 && CountParameters(0) > 0 ? 1 : before);
    RebuildParameterRows();
    FillLinkBoxes();
    RebuildMenus();
    Apply(0);
    FocusParameters();
    return 1;
}
