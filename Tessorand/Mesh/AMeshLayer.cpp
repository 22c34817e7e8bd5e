/*
 * Shows a triangle mesh as a layer: drawing, hit testing and the items themselves are left to
 * mesh_, with menus, view flags, value range, and text import and export added around it.
 * DoCommand tries the view toggles, then DoFindingCommand, then its own switch, and passes what
 * remains to ALayer. UpdateMenus decides from the selection and flags_ which of these commands are
 * enabled and checked, so a new command usually needs a place in both. Most overrides call ALayer
 * first, because the mesh's step builds on or replaces what the base has just set.
 */
#include "AMeshLayer.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "AApplication.h"
#include "AContourFamily.h"
#include "ADialogBox.h"
#include "ADetachCommand.h"
#include "AElemFunCx.h"
#include "AMeshSearchCommand.h"
#include "AElementIconCommand.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AFontHandle.h"
#include "AGotoElementCommand.h"
#include "AGotoNodeCommand.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AIconHandle.h"
#include "ALayerDocument.h"
#include "ALayerTypeRegistrar.h"
#include "AMenuBarManager.h"
#include "AMeshLayerFunCx.h"
#include "ALayerParamFunCx.h"
#include "AMeshTextExport.h"
#include "AMeshTextImport.h"
#include "ANodeFunCx.h"
#include "ANodeIconCommand.h"
#include "ASelectAcuteElements.h"
#include "ASelectConnectedCommand.h"
#include "ASearchRequest.h"
#include "AScaleManager.h"
#include "ARefineCommand.h"
#include "ARenumberCommand.h"
#include "ASearchRequest.h"
#include "ASmoothCommand.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "CommandNumbers.h"
#include "DSPLY.h"

namespace {

constexpr int32_t kLayerWide = 0x10;
constexpr int32_t kElementParameters = 0x20;
constexpr int32_t kSelectionAspect = 15;
// The wait cursor is renewed once for this many elements while the value range is computed.
constexpr int32_t kWaitCursorInterval = 50;
// An icon's menu item is its base plus the icon number, counted from 1: items 7201 to 7210 stand
// for node icons 1 to 10, and 7301 to 7310 for element icons. The base numbers themselves are not
// icon items.
constexpr int16_t kFirstNodeIconItem = 7200;
constexpr int16_t kFirstElementIconItem = 7300;
constexpr int32_t kIconItems = 10;

String& DefaultExportTemplate()
{
    // A local static is built on first use, so the text is ready even if another file's static
    // initialisation asks for it. All mesh layers share it.
    static String text;
    return text;
}

ALayer* CreateMeshLayer(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    return A_NEW AMeshLayer(owner, parent, AScreenPoint{}, kind, manager);
}

ALayerType MeshKind()
{
    ALayerType type;
    type.creator = CreateMeshLayer;
    type.holdsContours = 0;
    type.hasParameters = 1;
    type.kindCode = ALayerType::kMesh;
    return type;
}

// These two objects register the layer kind and the stream class during static initialisation,
// before any code looks them up by name or tag.
ALayerTypeRegistrar gKind("Mesh", MeshKind());
// The tag must equal the one GetTag returns, or a layer written to a stream could not be matched
// with CreateForStream on reading.
AStreamClassRegistrar gRegistrar(AMeshLayer::CreateForStream, MakeClassTag("mshl"));

// May be null, so callers check it first. UpdateMeshItems and UpdateIconChecks do not, and rely on
// the check in UpdateMenus.
AMenuBarManager* Menus()
{
    return AMenuBarManager::Current();
}

// The flag each toggle command inverts.
struct ToggleEntry {
    int16_t command;
    // Used as the index into flags_.
    AMeshLayer::ViewFlag flag;
};
// DoCommand, ToggleViewFlag and UpdateMeshItems all walk this table, so a row added here is
// dispatched, inverted and shown in the menu without further code.
const ToggleEntry kToggles[] = {
    {AMeshLayer::kOpaque, AMeshLayer::kElementsOpaque},
    {AMeshLayer::kElementNames, AMeshLayer::kElementNamesShown},
    {AMeshLayer::kElementNumbers, AMeshLayer::kElementNumbersShown},
    {AMeshLayer::kElementIcons, AMeshLayer::kElementIconsShown},
    {AMeshLayer::kNodeMarkers, AMeshLayer::kNodeMarkersShown},
    {AMeshLayer::kNodeNames, AMeshLayer::kNodeNamesShown},
    {AMeshLayer::kNodeNumbers, AMeshLayer::kNodeNumbersShown},
    {AMeshLayer::kNodeIcons, AMeshLayer::kNodeIconsShown},
};

// The icon every selected item shares: 0 or more, -1 with none selected, -2 when they differ.
template <class IconOf>
int32_t CommonIcon(int32_t count, IconOf iconOf)
{
    // Icons 3, 3, 5 take the state from -1 to 3, keep it, and then set -2, which ends the loop.
    // Icon 0 counts as a value of its own, so 0 and 3 also differ.
    int32_t state = -1;
    for (int32_t i = 0; i < count && state != -2; ++i) {
        int32_t icon = 0;
        // False from iconOf means the item is not selected and has no say.
        if (!iconOf(i, &icon))
            continue;
        state = state == -1 ? icon : (state == icon ? state : -2);
    }
    return state;
}

} // namespace

AMeshLayer::AMeshLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin,
                       const String& kindName, ALayerManager* manager)
    : ALayer(owner, parent, origin, kindName, manager), mesh_(this)
{
    Setup();
    // Set in this constructor only; a layer made for a stream does not take the default template.
    GetLayerInfo()->SetExportTemplate(DefaultExportTemplate());
}

// Makes an empty layer for CreateForStream; Read then fills in the mesh and the flags.
AMeshLayer::AMeshLayer() : mesh_(this)
{
    Setup();
}

AMeshLayer::~AMeshLayer() = default;

void AMeshLayer::Setup()
{
    // Makes mesh_ the owner in the interaction handler part of this layer.
    AInteractionHandler::SetOwner(&mesh_);
    SetCapabilities(1, 1, 0, 1, 0);
    SetHasColorScale(1);
    AddContext(A_NEW ALayerParamFunCx(this));
    AddContext(A_NEW AMeshLayerFunCx(this));
    AddContext(A_NEW AElemFunCx(this));
    AddContext(A_NEW ANodeFunCx(this));
    // Searches start out on elements. A layer info without a search request is left as it is.
    if (ASearchRequest* request = GetLayerInfo()->GetSearchRequest())
        request->SetDomain(ASearchRequest::kElements);
}

void AMeshLayer::SetDefaultExportTemplate(const String& text)
{
    // Reaches layers constructed later; those that already took the template are not updated here.
    DefaultExportTemplate() = text;
}

void AMeshLayer::AddElement(AGraphicElement* element)
{
    mesh_.AddElement(element);
}

AGraphicNode* AMeshLayer::FindOrCreateNodeAt(const AScreenPoint& point)
{
    // Reusing a node under the point lets adjoining elements share it. A new node is not put into
    // the mesh here, so the caller has to do something with it.
    if (AGraphicNode* node = mesh_.FindNodeAt(this, point))
        return node;
    return A_NEW AGraphicNode(ScreenToWorld(point));
}

void AMeshLayer::RemoveParameterKey(int32_t itemKind, AOverrideValues::Key key)
{
    mesh_.RemoveParameterKey(itemKind, key);
}

void AMeshLayer::AddParameterKey(int32_t itemKind, AOverrideValues::Key key)
{
    mesh_.AddParameterKey(itemKind, key);
}

bool AMeshLayer::HasParameterKey(int32_t itemKind, AOverrideValues::Key key)
{
    return mesh_.HasParameterKey(itemKind, key);
}

bool AMeshLayer::AnyNodeFlagSet() const
{
    return NodeMarkersShown() || NodeNumbersShown() || NodeNamesShown() || NodeIconsShown();
}

void AMeshLayer::DoCommand(int16_t number)
{
    // An inactive layer handles none of the mesh commands and hands every number to the base.
    if (IsActive()) {
        for (const ToggleEntry& toggle : kToggles)
            if (toggle.command == number) {
                ToggleViewFlag(number);
                return;
            }
        // True means the number was dealt with, including the dialog that posts no command.
        if (DoFindingCommand(number))
            return;
        switch (number) {
        case kNextSelected:
            ShowNextSelected();
            return;
        case kElementsInfo:
            mesh_.ShowElementInfo(this, nullptr);
            return;
        case kNodesInfo:
            mesh_.ShowNodeInfo(this, nullptr);
            return;
        // Returning here, instead of breaking, keeps these numbers from reaching
        // ALayer::DoCommand.
        case kCmdCut:
        case kCmdCopy:
        case kCmdPaste:
            // A mesh is not cut, copied or pasted as text.
            return;
        case kDetach:
            PostCommand(A_NEW ADetachCommand(number, this, &mesh_, false, AScreenPoint{}));
            return;
        case kRefine:
            PostCommand(A_NEW ARefineCommand(number, this, &mesh_));
            return;
        case kRenumber:
            PostCommand(A_NEW ARenumberCommand(number, this, &mesh_));
            return;
        case kSmooth:
            PostCommand(A_NEW ASmoothCommand(number, this, &mesh_));
            return;
        default:
            break;
        }
    }
    // The commands of the mesh tools, the goto, icon and search commands come with them.
    ALayer::DoCommand(number);
}

void AMeshLayer::ToggleViewFlag(int16_t command)
{
    for (const ToggleEntry& toggle : kToggles) {
        if (toggle.command != command)
            continue;
        // The toggles other than these two invalidate before the change as well as after it, so
        // that the area covered under the old flag is repainted along with the new one.
        const bool invalidateBefore = command != kOpaque && command != kElementNumbers;
        if (invalidateBefore)
            mesh_.AGraphicItem::Invalidate(this);
        // Flags are kept as exactly 0 or 1.
        flags_[toggle.flag] = flags_[toggle.flag] ? 0 : 1;
        mesh_.AGraphicItem::Invalidate(this);
        if (AMenuBarManager* menus = Menus())
            menus->SetMenuItemChecked(command, flags_[toggle.flag] != 0);
    }
    // An owner that is not an AObject gets no notice of the change.
    if (AObject* document = dynamic_cast<AObject*>(GetOwner()))
        document->Changed(kSelectionAspect, 0);
}

void AMeshLayer::ShowNextSelected()
{
    ASearchRequest* request = GetLayerInfo()->GetSearchRequest();
    // Without a search request, or with domain 0, the walk goes over elements.
    const bool nodes = request != nullptr && request->GetDomain() != 0;
    const int32_t count = nodes ? mesh_.NodeCount() : mesh_.ElementCount();
    // The stored index is where the next search begins, and a negative one counts as 0. With items
    // 2 and 5 selected, the first call flashes 2 and stores 3, the second flashes 5 and stores 6,
    // and the third beeps. The beep leaves the index unchanged, so further calls beep until it is
    // set again.
    for (int32_t i = std::max(GetNextSelectedIndex(), int32_t(0)); i < count; ++i) {
        AGraphicItem* item = nodes ? static_cast<AGraphicItem*>(mesh_.GraphicNodeAt(i))
                                   : static_cast<AGraphicItem*>(mesh_.GraphicElementAt(i));
        if (!item->IsSelected())
            continue;
        FlashPosition(nodes ? mesh_.GraphicNodeAt(i)->GetPosition() : mesh_.GraphicElementAt(i)->Centroid());
        SetNextSelectedIndex(i + 1);
        return;
    }
    DSPLY_Beep();
}

void AMeshLayer::UpdateCommandStates()
{
    ALayer::UpdateCommandStates();
    // Runs after the base so that its settings for cut, copy and paste are overruled, matching
    // DoCommand, which ignores all three.
    SetCommandState(kCutState, 0);
    SetCommandState(kCopyState, 0);
    SetCommandState(kPasteState, 0);
}

void AMeshLayer::UpdateMenus()
{
    // The base goes first because the mesh items below overwrite some of the states it may set.
    ALayer::UpdateMenus();
    if (IsActive() && Menus() != nullptr)
        UpdateMeshItems();
}

bool AMeshLayer::DomainLinkHasContours()
{
    // No linked domain, or one whose top owner is not a contour family, counts as having no
    // contours. Automatic meshing is enabled on this answer.
    ALayer* domain = GetLayerInfo()->GetDomainLink();
    if (domain == nullptr)
        return false;
    AContourFamily* family = dynamic_cast<AContourFamily*>(domain->GetTopOwner());
    return family != nullptr && family->ContourCount() > 0;
}

void AMeshLayer::UpdateMeshItems()
{
    AMenuBarManager* menus = Menus();
    const int32_t parts = mesh_.GetPartCount();
    const int32_t selectedElements = mesh_.SelectedElementCount();
    const int32_t selectedNodes = mesh_.SelectedNodeCount();
    // Text can be imported only while the mesh has no parts at all.
    menus->SetMenuItemEnabled(kCmdImportText, parts == 0);
    for (int16_t item : {15152, 15153, 1525, 150, 140, 160, 170, 551, 552, 553, 554, 555, 561, 562, 563, 564, 565})
        menus->SetMenuItemVisible(item, false);
    for (int16_t item : std::initializer_list<int16_t>{
             kDetach, kOpaque, kElementNames, kElementNumbers, kElementIcons, kAutomaticMesh, kGotoNode, kGotoElement,
             kMeshInfo, kElementsInfo, kNodesInfo, kNodeIcon, kElementIcon, int16_t(740)})
        menus->SetMenuItemVisible(item, true);
    menus->SetNextMenuItemVisible(kCmdGotoPosition, true);
    menus->SetNextMenuItemVisible(kNodesInfo, true);
    // Detach, refine and select connected start from selected elements, while smoothing needs
    // selected nodes and renumbering just a mesh with elements.
    menus->SetMenuItemEnabled(kDetach, selectedElements > 0);
    menus->SetMenuItemEnabled(kSelectAcute, parts > 0);
    menus->SetMenuItemEnabled(kSelectConnected, selectedElements > 0);
    menus->SetMenuItemEnabled(kSearch, parts > 0);
    for (const ToggleEntry& toggle : kToggles) {
        // Toggles can be used whatever the selection is; their check marks come straight from
        // flags_.
        menus->SetMenuItemEnabled(toggle.command, true);
        menus->SetMenuItemChecked(toggle.command, flags_[toggle.flag] != 0);
    }
    menus->SetMenuItemEnabled(kRefine, selectedElements > 0);
    menus->SetMenuItemEnabled(kRenumber, mesh_.ElementCount() > 0);
    menus->SetMenuItemEnabled(kSmooth, selectedNodes > 0);
    menus->SetMenuItemEnabled(kAutomaticMesh, DomainLinkHasContours());
    menus->SetMenuItemLabel(kGotoNode, String("Goto Node..."));
    menus->SetMenuItemEnabled(kGotoNode, mesh_.NodeCount() > 0);
    menus->SetMenuItemLabel(kGotoElement, String("Goto Element..."));
    menus->SetMenuItemEnabled(kGotoElement, mesh_.ElementCount() > 0);
    menus->SetMenuItemLabel(kMeshInfo, String("Mesh Info..."));
    menus->SetMenuItemEnabled(kMeshInfo, true);
    menus->SetMenuItemLabel(kElementsInfo, String("Elements Info..."));
    menus->SetMenuItemEnabled(kElementsInfo, selectedElements > 0);
    menus->SetMenuItemLabel(kNodesInfo, String("Nodes Info..."));
    menus->SetMenuItemEnabled(kNodesInfo, selectedNodes > 0);
    menus->SetMenuItemLabel(kNodeIcon, String("Node Icon"));
    menus->SetMenuItemEnabled(kNodeIcon, selectedNodes > 0);
    for (int16_t item : std::initializer_list<int16_t>{740, kCmdSmallIcons, kCmdLargeIcons})
        menus->SetMenuItemEnabled(item, true);
    UpdateIconChecks();
}

void AMeshLayer::UpdateIconChecks()
{
    AMenuBarManager* menus = Menus();
    const bool nodes = mesh_.SelectedNodeCount() > 0;
    const bool elements = mesh_.SelectedElementCount() > 0;
    // Every check is cleared first, so that at most one node item and one element item end up
    // checked below. Counting starts at 1 because the base numbers are not items.
    for (int16_t i = 1; i <= kIconItems; ++i) {
        menus->SetMenuItemEnabled(int16_t(kFirstNodeIconItem + i), nodes);
        menus->SetMenuItemChecked(int16_t(kFirstNodeIconItem + i), false);
        menus->SetMenuItemEnabled(int16_t(kFirstElementIconItem + i), elements);
        menus->SetMenuItemChecked(int16_t(kFirstElementIconItem + i), false);
    }
    menus->SetMenuItemEnabled(kNoNodeIcon, nodes);
    menus->SetMenuItemChecked(kNoNodeIcon, false);
    menus->SetMenuItemEnabled(kNoElementIcon, elements);
    menus->SetMenuItemChecked(kNoElementIcon, false);
    // With nothing selected there is no common icon to look for.
    const int32_t nodeIcon = CommonIcon(nodes ? mesh_.NodeCount() : 0, [this](int32_t i, int32_t* icon) {
        // Unselected nodes return false, so the 0 written for them is not compared.
        AGraphicNode* node = mesh_.GraphicNodeAt(i);
        *icon = node->IsSelected() ? mesh_.GetNodeIcon(node) : 0;
        return node->IsSelected();
    });
    // A negative result, for no selection or for differing icons, leaves every item unchecked.
    // Icon 0 checks the no-icon item, and icon 3 checks item 7203.
    if (nodeIcon >= 0)
        menus->SetMenuItemChecked(int16_t(nodeIcon == 0 ? kNoNodeIcon : kFirstNodeIconItem + nodeIcon), true);
    const int32_t elementIcon = CommonIcon(elements ? mesh_.ElementCount() : 0, [this](int32_t i, int32_t* icon) {
        AGraphicElement* element = mesh_.GraphicElementAt(i);
        *icon = element->IsSelected() ? mesh_.GetElementIcon(element) : 0;
        return element->IsSelected();
    });
    // Works as for nodes: a shared icon 3 checks item 7303.
    if (elementIcon >= 0)
        menus->SetMenuItemChecked(int16_t(elementIcon == 0 ? kNoElementIcon : kFirstElementIconItem + elementIcon),
                                  true);
}

void AMeshLayer::DrawContents(const AScreenRect& clip)
{
    mesh_.DrawIfInRect(this, intptr_t(GetToolkitWidget()), clip);
}

void AMeshLayer::DrawOutline()
{
    // The outline belongs to the linked domain layer; without a link nothing is drawn.
    if (ALayer* domain = GetLayerInfo()->GetDomainLink())
        domain->DrawOutline();
}

void AMeshLayer::ScaleChanged()
{
    ALayer::ScaleChanged();
    // Node positions held for the old scale no longer fit, so they are dropped once the base has
    // dealt with the change.
    mesh_.InvalidateNodePositions(this);
}

void AMeshLayer::SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>* removedKeys)
{
    // The base must store the new info first, because the next line reads the parameters back
    // through GetLayerInfo.
    ALayer::SetLayerInfo(info, removedKeys);
    mesh_.SyncOverrideKeys(*this, GetLayerInfo()->GetParameters(), removedKeys);
}

void AMeshLayer::SetEvalContext(AEvalContext* context)
{
    ALayer::SetEvalContext(context);
    // With a null context the overrides go to whichever context GetEvalContext returns after the
    // base call, so expressions see the elements' own values either way.
    mesh_.UseElementOverrides(context != nullptr ? *context : *GetEvalContext());
}

void AMeshLayer::ComputeValueRange(double* minimum, double* maximum)
{
    // Passing null drops any context set by a caller, so the range is computed with the layer's
    // own.
    SetEvalContext(nullptr);
    AEvalContext* context = GetEvalContext();
    AExpression* expression = GetColorExpression();
    // Without a colour expression the range is 0 to 100.
    if (expression == nullptr) {
        *minimum = 0;
        *maximum = 100;
        return;
    }
    AApplication* application = AApplication::Current();
    for (int32_t i = 0; i < mesh_.ElementCount(); ++i) {
        if (i % kWaitCursorInterval == 0 && application != nullptr)
            application->UseWaitCursor();
        AGraphicElement* element = mesh_.GraphicElementAt(i);
        // Element and point must both be set before Eval. Each element is sampled once, at its
        // centroid, so higher or lower values elsewhere inside it do not widen the range.
        context->SetObjectIndex(AElemOverrideValues::ItemOf(element), AEvalContext::kElementObject);
        context->SetPoint(element->Centroid());
        // The first value sets both ends: 4, -1, 7 give 4 to 4, then -1 to 4, then -1 to 7. A mesh
        // without elements leaves both outputs as the caller had them.
        const double value = expression->Eval(*context).GetReal();
        *minimum = i == 0 ? value : std::min(*minimum, value);
        *maximum = i == 0 ? value : std::max(*maximum, value);
    }
}

void AMeshLayer::GetParameterNames(YBlock<String>& names)
{
    // The layer's names come first and the element parameters are added behind them, in the order
    // of their index.
    ALayer::GetParameterNames(names);
    ALayerInfo* info = GetLayerInfo();
    for (int32_t i = 0; i < info->CountParameters(kElementParameters); ++i)
        names.InsertAt(info->GetParameterName(kElementParameters, i), -1);
}

void AMeshLayer::FillParameterMenu(MENU_Obj menu)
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
    // Runs from the last parameter to the first, so the menu lists the element parameters in
    // reverse index order.
    for (int32_t i = info->CountParameters(kElementParameters) - 1; i >= 0; --i)
        append(info->GetParameterName(kElementParameters, i));
    // The layer-wide ones follow, with the base's limit and its "More parameters..." entry.
    MENU_GoLast(menu);
    // Moves past the last item again, so that the base inserts its entries after the element ones.
    MENU_GoNext(menu);
    ALayer::FillParameterMenu(menu);
}

int32_t AMeshLayer::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                             AGraphicItem** part, int32_t* kind)
{
    return mesh_.FindPart(view, point, mode, handler, part, kind);
}

int32_t AMeshLayer::AskExportOptions(int32_t*)
{
    ALayerDocument* document = GetLayerDocument();
    // The dialog starts from the options kept in the layer document, or from defaults if there is
    // none.
    ATextExportOptions options = document != nullptr ? document->GetTextExportOptions() : ATextExportOptions();
    // A refused dialog returns 0 and leaves the document's options as they were.
    if (!AMeshTextExport::AskOptions(options))
        return 0;
    // ExportObjects fetches its options from the document, so this is how the user's choices reach
    // it.
    if (document != nullptr)
        document->SetTextExportOptions(options);
    return 1;
}

void AMeshLayer::ExportObjects(std::ostream& out, int32_t, int32_t, int32_t)
{
    ALayerDocument* document = GetLayerDocument();
    ATextExportOptions options = document != nullptr ? document->GetTextExportOptions() : ATextExportOptions();
    AMeshTextExport::Write(*this, out, options);
}

AObject* AMeshLayer::ImportObjects(std::istream& in, int32_t, ARect* bounds, int32_t, int64_t size, int32_t)
{
    // The reader puts what it finds straight into this layer. The null returned below is therefore
    // the normal result and does not signal failure.
    AMeshTextImport::Read(*this, in, bounds, size != 0);
    return nullptr;
}

RES_Obj AMeshLayer::GetIcon(int32_t number)
{
    ALayerDocument* document = GetLayerDocument();
    // A missing document and a number without an icon both end as a null icon.
    AIconHandle* icon = document != nullptr ? document->GetIcon(number) : nullptr;
    return icon != nullptr ? icon->GetIcon() : nullptr;
}

void AMeshLayer::SetDrawingComplete(bool complete)
{
    if (ALayerDocument* document = GetLayerDocument())
        document->SetDrawingComplete(complete ? 1 : 0);
}

void AMeshLayer::Write(AStreamBase& stream)
{
    // Base, mesh and flags follow in the order Read expects. Each flag takes one bool with no
    // count before it, so changing the number or order of the flags changes the stream format.
    ALayer::Write(stream);
    mesh_.Write(stream);
    for (int32_t flag : flags_)
        stream.WriteBool(flag != 0);
}

void AMeshLayer::Read(AStreamBase& stream)
{
    ALayer::Read(stream);
    mesh_.Read(stream);
    for (int32_t& flag : flags_)
        flag = stream.ReadBool() ? 1 : 0;
    // Set again after reading, so that mesh_ is the owner whatever the reads did.
    AInteractionHandler::SetOwner(&mesh_);
}

AClassTag AMeshLayer::GetTag() const
{
    return MakeClassTag("mshl");
}

AStreamable* AMeshLayer::CreateForStream()
{
    return A_NEW AMeshLayer();
}

// Finding and inspecting items.

bool AMeshLayer::DoFindingCommand(int16_t number)
{
    // At most one branch makes a command. An icon command gets the icon number worked out from the
    // menu number: 7204 gives node icon 4, 7310 gives element icon 10, and the two no-icon items
    // give 0. If no branch matches, command stays null and false sends DoCommand on to its switch.
    ACommand* command = nullptr;
    if (number == kSelectAcute)
        command = A_NEW ASelectAcuteElements(this, &mesh_);
    else if (number == kSelectConnected)
        command = A_NEW ASelectConnectedCommand(this, &mesh_);
    else if (number == kSearch)
        command = A_NEW AMeshSearchCommand(number, this, &mesh_);
    else if (number == kGotoNode)
        command = A_NEW AGotoNodeCommand(this, &mesh_);
    else if (number == kGotoElement)
        command = A_NEW AGotoElementCommand(this, &mesh_);
    else if ((number > kFirstNodeIconItem && number <= kFirstNodeIconItem + kIconItems) || number == kNoNodeIcon)
        command = A_NEW ANodeIconCommand(this, &mesh_, number == kNoNodeIcon ? 0 : number - kFirstNodeIconItem);
    else if ((number > kFirstElementIconItem && number <= kFirstElementIconItem + kIconItems) ||
             number == kNoElementIcon)
        command =
            A_NEW AElementIconCommand(this, &mesh_, number == kNoElementIcon ? 0 : number - kFirstElementIconItem);
    else if (number == kMeshInfo) {
        // Opens its dialog at once, so there is no command to post.
        ShowMeshInfo();
        return true;
    }
    if (command == nullptr)
        return false;
    PostCommand(command);
    return true;
}

String AMeshLayer::FormatPosition(const AScreenPoint& point)
{
    String text = ALayer::FormatPosition(point);
    char item[160];
    // Stays 0 when the point hits nothing, and the base's text is then returned alone.
    int length = 0;
    // Nodes are tried before elements, since a node also lies on the elements around it and could
    // not be reported otherwise.
    if (AGraphicNode* node = mesh_.FindNodeAt(this, point)) {
        const APoint p = node->GetPosition();
        length = std::snprintf(item, sizeof item, "Node: %-6d Pos:%8.3g,%-8.3g", int(node->GetNumber()), p.x, p.y);
    } else if (AGraphicElement* element = mesh_.FindElementAt(this, point)) {
        // A side without a neighbour keeps 0 in the text.
        int neighbours[3] = {0, 0, 0};
        for (uint16_t k = 0; k < 3; ++k)
            if (AElement* next = element->NeighbourAcross(k))
                neighbours[k] = next->GetNumber();
        length = std::snprintf(item, sizeof item, "Element: %-6d Nodes: %d %d %d Neighbors: %d %d %d",
                               int(element->GetNumber()), int(element->GetNode(0)->GetNumber()),
                               int(element->GetNode(1)->GetNumber()), int(element->GetNode(2)->GetNumber()),
                               neighbours[0], neighbours[1], neighbours[2]);
    }
    // The length snprintf returns is that of the full text, even when it did not fit. It is
    // therefore cut to 159, the most that item can hold beside its terminator, and a negative
    // error result adds nothing.
    if (length > 0)
        text.Append(item, std::min(length, int(sizeof item) - 1));
    return text;
}

void AMeshLayer::ShowMeshInfo()
{
    // Only boundary items are counted; the internal numbers are the totals less these, so 20 nodes
    // with 12 on the boundary show 8 internal.
    int32_t nodesOnBoundary = 0;
    for (int32_t i = 0; i < mesh_.NodeCount(); ++i)
        nodesOnBoundary += mesh_.NodeAt(i)->IsOnBoundary() ? 1 : 0;
    int32_t elementsOnBoundary = 0;
    double area = 0;
    for (int32_t i = 0; i < mesh_.ElementCount(); ++i) {
        AElement* element = mesh_.ElementAt(i);
        elementsOnBoundary += element->IsOnBoundary() ? 1 : 0;
        area += element->Area();
    }
    AScaleManager* scale = GetScaleManager();
    auto* dialog = A_NEW ADialogBox(nullptr, 0, String("Mesh"), String("dMeshInfoDBox"));
    // The dialog is opened before its text areas are filled and runs modally only after that, so
    // the user sees complete figures.
    dialog->Open();
    dialog->SetTextAreaLong(String("NumNodes"), mesh_.NodeCount());
    dialog->SetTextAreaLong(String("NodesOnBoundary"), nodesOnBoundary);
    dialog->SetTextAreaLong(String("NodesInternal"), mesh_.NodeCount() - nodesOnBoundary);
    dialog->SetTextAreaLong(String("NodesSelected"), mesh_.SelectedNodeCount());
    dialog->SetTextAreaLong(String("BW"), mesh_.Bandwidth());
    dialog->SetTextAreaLong(String("NumElems"), mesh_.ElementCount());
    dialog->SetTextAreaLong(String("ElemsOnBoundary"), elementsOnBoundary);
    dialog->SetTextAreaLong(String("ElemsInternal"), mesh_.ElementCount() - elementsOnBoundary);
    dialog->SetTextAreaLong(String("ElemsSelected"), mesh_.SelectedElementCount());
    dialog->SetTextAreaReal(String("TotalArea"), area);
    // Without a scale manager the units, scale and zoom are not filled in.
    if (scale != nullptr) {
        dialog->SetTextArea(String("RulerUnits"), AScaleManager::RealUnitName(scale->GetRealUnitKind()));
        dialog->SetTextAreaReal(String("Scale"), scale->GetScaleRatio());
        dialog->SetTextAreaReal(String("Zoom"), scale->GetZoom());
    }
    dialog->RunModal();
    dialog->Close(false);
}
