/*
 * Implements the base layer of a drawing: a view in a tree of layers, with its own description,
 * parameters, colour scale, menus and stream format. World coordinates pass through a shared scale
 * manager, which children take over from their parent along with tools and position fields.
 * Commands reach DoCommand, which posts command objects, and drawing goes from DrawSelf to the
 * virtual DrawContents. A stored layer is built by CreateForStream and Read, and needs Install
 * afterwards to get its owner, function contexts, colours and widget port. Many methods here are
 * plain defaults for derived layers.
 */
#include "ALayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <typeinfo>
#include <vector>

#include "AColorHandle.h"
#include "ACursorHandle.h"
#include "ADocument.h"
#include "AExpression.h"
#include "ALayerDocument.h"
#include "ALayerManager.h"
#include "ALayerRefFunCx.h"
#include "AMathFunCx.h"
#include "AObjectRecord.h"
#include "AOverrideValues.h"
#include "AParameterInfo.h"
#include "ASOverView.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "ATextArea.h"
#include "AToolManager.h"
#include "ERR.h"
#include "FlatHashMap.h"
#include "FormatRealRoundTrip.h"
#include "GMemory.h"
#include "WGT.h"
#include "AClearCommand.h"
#include "ADialogBox.h"
#include "AGotoPositionCommand.h"
#include "ALayerCopyCommand.h"
#include "ALayerCutCommand.h"
#include "ALayerExportCommand.h"
#include "ALayerImportCommand.h"
#include "ALayerPasteCommand.h"
#include "AMenuBarManager.h"
#include "APenHandle.h"
#include "APatternHandle.h"
#include "ASelectionCommand.h"
#include "ATool.h"
#include "ATracker.h"
#include "AWindow.h"
#include "PRINT.h"
#include "Alerts.h"
#include "CommandNumbers.h"
#include "DRAW.h"
#include "DSPLY.h"
#include "EVENT.h"
#include "StringStream.h"
#include "TIME.h"

namespace {

// Ties the tag to the factory that makes an empty layer for reading. GetTag has to return the same
// tag, or written layers would not find their way back here.
AStreamClassRegistrar gRegistrar(ALayer::CreateForStream, MakeClassTag("layr"));

// File formats from which fields added later are stored.
constexpr int16_t kTransparentOutsideVersion = 14;
constexpr int16_t kExportTemplateFlagVersion = 16;

// This counts the steps between minimum and maximum. Both ends have a colour of their own, so
// indices run from 0 to 10 and there are eleven colours.
constexpr int32_t kColorClasses = 10;

// An import's extent is widened by this share of its size on every side.
constexpr double kImportMargin = 0.05;
// The Goto flash: circles from this size down, shrinking by the factor, each shown
// for the given time.
constexpr double kFlashStartSize = 100.0;
constexpr double kFlashEndSize = 3.0;
constexpr double kFlashShrink = 1.5;
constexpr uint32_t kFlashMillis = 100;

// Every layer alive, by its streamable part: a document read holds a mesh's nodes and elements by
// the million, and the unowned layers among them are found without asking each for its class.
FlatHashMap<const AStreamable*, bool>& LiveLayers()
{
    // Allocated once and not deleted, so a layer destroyed late, during program shutdown, can
    // still take itself out of the map.
    static auto* layers = new FlatHashMap<const AStreamable*, bool>;
    return *layers;
}

} // namespace

ALayer::ALayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin, const String& kindName,
               ALayerManager* manager)
    : fInfo(kindName, manager, this), fLayerManager(manager)
{
    InitContext();
    Attach(owner, parent, origin);
    fPort = GetToolkitWidget();
    // The key is the address of the AStreamable part, which can differ from the layer's own
    // address. The destructor and DeleteUnownedLayers look up the same kind of pointer.
    LiveLayers().Add(static_cast<const AStreamable*>(this), true);
}

// Leaves the layer without parent, owner or port; Read attaches it and Install supplies the rest.
ALayer::ALayer()
{
    InitContext();
    LiveLayers().Add(static_cast<const AStreamable*>(this), true);
}

ALayer::~ALayer()
{
    LiveLayers().Erase(static_cast<const AStreamable*>(this));
    // Trees that name the layer, its parameters or its functions parse again.
    AExpression::AdvanceGeneration();
    fColors.DeleteAll();
    // The layer's description holds the expressions; its copies only share them.
    const ParametersInfoBlock& parameters = fInfo.GetParameters();
    for (int32_t i = 0; i < parameters.Count(); ++i) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete parameters.At(i)->GetExpression();
        // The description is destroyed after this body, so its pointers are cleared to leave none
        // that refers to a deleted expression.
        parameters.At(i)->SetExpression(nullptr);
    }
}

void ALayer::InitContext()
{
    fContext.SetLayer(this);
    fContext.SetErrorTolerant(1);
}

void ALayer::Update(int32_t aspect, AObject* sender, intptr_t value)
{
    // A dying sender needs no reaction here, and the notice is not passed on to AObject either.
    if (aspect == kAboutToBeDeleted) {
        return;
    }
    if (aspect == AScaleManager::kScaleChanged) {
        ScaleChanged();
        return;
    }
    AObject::Update(aspect, sender, value);
}

bool ALayer::IsEditable()
{
    // The root counts as editable even when it is not the active layer.
    return fIsRoot != 0 || IsActive() != 0;
}

void ALayer::GetChildExtent(AScreenPoint* size)
{
    if (AInterfaceObject* parent = GetParent()) {
        // The answer comes from the parent, so nested layers share the extent that the top of the
        // chain reports.
        parent->GetChildExtent(size);
    } else {
        ALayerView::GetChildExtent(size);
    }
}

void ALayer::GetBounds(AScreenRect* out)
{
    // With a scale manager the bounds are those of the whole drawing in screen units and not those
    // of the widget, so they follow the zoom.
    if (fScaleManager == nullptr) {
        ALayerView::GetBounds(out);
        return;
    }
    *out = WorldRectToScreen(fScaleManager->GetDrawingRect());
}

void ALayer::GatherRedraws(bool on)
{
    // Calls may nest: the counter goes up with each on and down with each off, and an extra off
    // leaves it at zero. The collected area is invalidated only when the counter is back at zero
    // and something was gathered.
    fGathering += on ? 1 : (fGathering > 0 ? -1 : 0);
    if (fGathering > 0 || !fGatheredAny)
        return;
    fGatheredAny = 0;
    InvalidateViewRect(fGathered);
}

void ALayer::InvalidateViewRect(const AScreenRect& rect)
{
    if (fGathering > 0) {
        if (!fGatheredAny) {
            fGathered = rect;
        } else {
            // The union is computed in 64 bits and its size is capped, since the sum of position
            // and width may exceed 32 bits. Spans 10 to 30 and 25 to 60 merge into x 10 with width
            // 50.
            const int64_t left = std::min<int64_t>(fGathered.x, rect.x);
            const int64_t top = std::min<int64_t>(fGathered.y, rect.y);
            const int64_t right =
                std::max<int64_t>(int64_t(fGathered.x) + fGathered.width, int64_t(rect.x) + rect.width);
            const int64_t bottom =
                std::max<int64_t>(int64_t(fGathered.y) + fGathered.height, int64_t(rect.y) + rect.height);
            fGathered = AScreenRect{int32_t(left), int32_t(top), int32_t(std::min<int64_t>(right - left, INT32_MAX)),
                                    int32_t(std::min<int64_t>(bottom - top, INT32_MAX))};
        }
        fGatheredAny = 1;
        return;
    }
    AScreenRect16 toolkit;
    LogicalToToolkitRect(rect, &toolkit);
    AInterfaceObject::InvalidateRect(toolkit);
}

void ALayer::SetCursor(const ACursorHandle& cursor)
{
    WGT_UseCursor(fPort, cursor.GetCursor());
}

void ALayer::SetLock(ATracker* tracker)
{
    // While a tracker is set here, DrawSelf lets it repaint its feedback over the layer's
    // contents.
    fTracker = tracker;
}

ATracker* ALayer::GetLock()
{
    return fTracker;
}

void ALayer::SetFoundFlag(int32_t flag)
{
    fFound = flag;
}

int32_t ALayer::GetFoundFlag()
{
    return fFound;
}

void ALayer::Activate()
{
    // The state is changed first, so dependents that ask during the notice already see the layer
    // as active.
    SetActive(1);
    Changed(kActivated, 0);
}

void ALayer::Deactivate()
{
    SetActive(0);
    Changed(kDeactivated, 0);
}

APoint ALayer::ScreenToWorld(const AScreenPoint& point)
{
    // Without a scale manager this and the conversions below return a default value instead of
    // failing.
    return fScaleManager != nullptr ? fScaleManager->ScreenToWorld(point) : APoint();
}

AScreenPoint ALayer::WorldToScreen(const APoint& point)
{
    return fScaleManager != nullptr ? fScaleManager->WorldToScreen(point) : AScreenPoint();
}

ARect ALayer::ScreenRectToWorld(const AScreenRect& rect)
{
    return fScaleManager != nullptr ? fScaleManager->ScreenRectToWorld(rect) : ARect();
}

AScreenRect ALayer::WorldRectToScreen(const ARect& rect)
{
    return fScaleManager != nullptr ? fScaleManager->WorldRectToScreen(rect) : AScreenRect();
}

double ALayer::ScreenToWorldLength(int32_t pixels)
{
    // The difference of two converted points drops the origin of the drawing and leaves the bare
    // length; its sign is dropped as well.
    return std::abs(ScreenToWorld(AScreenPoint{pixels, pixels}).x - ScreenToWorld(AScreenPoint{0, 0}).x);
}

int32_t ALayer::WorldToScreenLength(double length)
{
    // Unlike the reverse conversion, this one keeps the sign of the result.
    return WorldToScreen(APoint(length, length)).x - WorldToScreen(APoint(0.0, 0.0)).x;
}

APoint ALayer::ScreenToWorldOffset(const AScreenPoint& offset)
{
    // Converts a distance and not a position, so the origin plays no part. ADragTracker uses it to
    // turn its pixel displacement into a world one.
    return fScaleManager != nullptr ? fScaleManager->ScreenToWorldDistance(offset) : APoint();
}

void ALayer::InvalidateWorldRect(const ARect& rect)
{
    AScreenRect screen = WorldRectToScreen(rect);
    // Grown by one pixel on each side, to cover what rounding to whole pixels may cut off at the
    // edges.
    InvalidateViewRect(AScreenRect{screen.x - 1, screen.y - 1, screen.width + 2, screen.height + 2});
}

void ALayer::InvalidateWorldArea(double x1, double y1, double x2, double y2)
{
    InvalidateWorldRect(ARect(APoint(x1, y1), APoint(x2, y2)));
}

void ALayer::UpdateView()
{
    if (AScroller* scroller = dynamic_cast<AScroller*>(GetScroller(0))) {
        scroller->InvalidateAll();
    }
}

void ALayer::RefreshView()
{
    if (ASOverView* overview = GetScrollerOverview()) {
        overview->Invalidate(0);
    }
}

ATool* ALayer::GetHandler(int32_t eventKind)
{
    return fToolManager != nullptr ? fToolManager->GetActiveTool(eventKind) : nullptr;
}

void ALayer::SetScaleManager(AScaleManager* manager)
{
    fScaleManager = manager;
    if (manager != nullptr) {
        // As a dependent the layer receives kScaleChanged in Update, which leads to ScaleChanged.
        manager->AddDependent(this);
    }
}

AScaleManager* ALayer::GetScaleManager()
{
    return fScaleManager;
}

void ALayer::SetHandlerSet(AToolManager* manager)
{
    fToolManager = manager;
}

AToolManager* ALayer::GetHandlerSet()
{
    return fToolManager;
}

void ALayer::SetPositionFields(ATextArea* first, ATextArea* second)
{
    fPositionX = first;
    fPositionY = second;
}

void ALayer::InheritFromParent()
{
    // The root keeps its own settings. Other layers copy from their parent before their children
    // are visited, so a change at the top reaches the whole tree in one pass.
    if (!fIsRoot) {
        if (ALayer* parent = GetParentLayer()) {
            SetPositionFields(parent->fPositionX, parent->fPositionY);
            SetScaleManager(parent->fScaleManager);
            SetHandlerSet(parent->fToolManager);
            // Links this layer's function list to the parent's, in the same step as the shared
            // managers.
            AFunCxList::SetOwner(parent);
        }
    }
    for (int16_t i = 0; i < GetChildLayerCount(); ++i) {
        GetChildLayer(i)->InheritFromParent();
    }
}

String ALayer::FormatPosition(const AScreenPoint& point)
{
    if (fScaleManager == nullptr) {
        return String();
    }
    APoint world = fScaleManager->ScreenToWorld(point);
    String unit = AScaleManager::RealUnitName(fScaleManager->GetRealUnitKind());
    char text[128];
    int length = std::snprintf(text, sizeof text, "%s x: %-7.3g y: %-7.3g\n ", unit.CStr(), world.x, world.y);
    // snprintf returns the length the full text would have had, which can exceed the buffer. At
    // most 127 characters are therefore taken.
    String result(text, length < int(sizeof text) ? length : int(sizeof text) - 1);
    if (result.Length() < 20) {
        result.AppendFill(20 - result.Length(), ' ');
    }
    return result;
}

void ALayer::ScaleChanged() {}

GeneralValue ALayer::GetContourValue(AEvalContext&)
{
    return GeneralValue(0.0);
}

void ALayer::MakeRoot()
{
    // Marks the layer as root and gives it the contexts for layer references and mathematical
    // functions. Install calls this again for a root that was read, because the contexts are not
    // part of the stream.
    fIsRoot = 1;
    AddContext(A_NEW ALayerRefFunCx(this));
    AddContext(A_NEW AMathFunCx);
}

ALayerManager* ALayer::GetLayerManager()
{
    return fLayerManager;
}

ALayer* ALayer::GetRootFromParent()
{
    return GetRootLayer();
}

ALayer* ALayer::GetRootLayer()
{
    // Climbs until a layer with the root flag is found; a branch that has no such layer yields
    // null.
    if (fIsRoot) {
        return this;
    }
    ALayer* parent = GetParentLayer();
    return parent != nullptr ? parent->GetRootLayer() : nullptr;
}

int16_t ALayer::GetChildLayerCount()
{
    return int16_t(GetChildCount());
}

ALayer* ALayer::GetChildLayer(int16_t index)
{
    return dynamic_cast<ALayer*>(GetChild(index));
}

ALayer* ALayer::GetParentLayer()
{
    // A root reports no parent layer even if its widget sits inside another one, so walks up the
    // layer tree stop here.
    return fIsRoot ? nullptr : dynamic_cast<ALayer*>(GetParent());
}

void ALayer::AddChildLayer(ALayer* layer)
{
    AddChild(layer);
}

void ALayer::RemoveChildLayer(ALayer* layer)
{
    RemoveChild(layer);
}

int32_t ALayer::InsertChild(ALayer* layer, int32_t index)
{
    // The layer must already be a child; it is moved to the index, not added.
    return MoveChild(layer, index);
}

void ALayer::NotifyChanged()
{
    // Despite the method's name, dependents are told that the layer is about to be deleted.
    Changed(kAboutToBeDeleted, intptr_t(this));
}

void ALayer::SyncOverrideKeys(const ParametersInfoBlock& parameters, AOverrideValues* values,
                              const YBlock<AExpression*>* removedKeys)
{
    // Keys are added first and removed second, so an expression named in both lists ends up
    // without a key.
    for (int32_t i = 0; i < parameters.Count(); ++i) {
        values->AddKey(AOverrideValues::KeyOf(parameters.At(i)->GetExpression()), nullptr);
    }
    if (removedKeys == nullptr) {
        return;
    }
    for (int32_t i = 0; i < removedKeys->Count(); ++i) {
        const AOverrideValues::Key key = AOverrideValues::KeyOf(removedKeys->Item(i));
        if (values->HasKey(key)) {
            values->RemoveKey(key);
        }
    }
}

ALayerInfo* ALayer::GetInfo()
{
    return &fInfo;
}

ALayerInfo* ALayer::GetLayerInfo()
{
    return &fInfo;
}

void ALayer::SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>*)
{
    // The copied description shares the expressions with its source. The list of removed keys is
    // ignored by this base version.
    fInfo = info;
}

String ALayer::GetName()
{
    return fInfo.GetName();
}

void ALayer::SetName(const String& name)
{
    fInfo.SetName(name);
}

String ALayer::GetDescription()
{
    return fInfo.GetDescription();
}

void ALayer::SetDescription(const String& units)
{
    fInfo.SetDescription(units);
}

int32_t ALayer::IsVisible()
{
    return fInfo.IsVisible();
}

void ALayer::SetVisible(int32_t visible)
{
    fInfo.SetVisible(visible);
}

int32_t ALayer::IsActive()
{
    return fInfo.IsActive();
}

void ALayer::SetActive(int32_t active)
{
    fInfo.SetActive(active);
}

void ALayer::SetKeptFlag(int32_t flag)
{
    fInfo.SetLastFlag(flag);
}

int32_t ALayer::GetKeptFlag()
{
    return fInfo.GetLastFlag();
}

bool ALayer::IsEmpty()
{
    return GetPartCount() == 0;
}

ARect ALayer::GetObjectsBounds()
{
    return ARect();
}

int32_t ALayer::CountParameters(int32_t mask)
{
    return fInfo.CountParameters(mask);
}

void ALayer::AddParameter(int32_t kind, const String& name, const String& units, AValueType* type,
                          AExpression* expression)
{
    fInfo.AddParameter(kind, name, units, type, expression);
}

void ALayer::SetParameterExpression(int32_t mask, const String& name, AExpression* expression)
{
    fInfo.SetParameterExpression(mask, name, expression);
}

bool ALayer::HasParameter(int32_t mask, const String& name)
{
    return fInfo.HasParameter(mask, name);
}

String ALayer::GetParameterName(int32_t mask, int32_t index)
{
    return fInfo.GetParameterName(mask, index);
}

String ALayer::GetParameterTextByName(int32_t mask, const String& name)
{
    return fInfo.GetParameterTextByName(mask, name);
}

String ALayer::GetParameterText(int32_t mask, int32_t index)
{
    return fInfo.GetParameterText(mask, index);
}

AValueType* ALayer::GetParameterTypeByName(int32_t mask, const String& name)
{
    return fInfo.GetParameterTypeByName(mask, name);
}

AValueType* ALayer::GetParameterType(int32_t mask, int32_t index)
{
    return fInfo.GetParameterType(mask, index);
}

AExpression* ALayer::GetParameterExpressionByName(int32_t mask, const String& name)
{
    return fInfo.GetParameterExpressionByName(mask, name);
}

AExpression* ALayer::GetParameterExpression(int32_t mask, int32_t index)
{
    return fInfo.GetParameterExpression(mask, index);
}

void ALayer::AttachParameters()
{
    // The description refers back to its layer and to the layer's function list. Both links are
    // renewed after a read, when Install calls this method.
    fInfo.SetOwnerLayer(this);
    fInfo.SetFunCxList(this);
}

int32_t ALayer::GetPictureTarget()
{
    return 0;
}

double ALayer::GetColorMin()
{
    return fColorMin;
}

double ALayer::GetColorMax()
{
    return fColorMax;
}

double ALayer::GetColorStep()
{
    return fClassWidth;
}

int32_t ALayer::IsTransparentOutside()
{
    return fTransparentOutside;
}

void ALayer::SetEvalContext(AEvalContext* context)
{
    // A context passed in is changed in place: it becomes error tolerant, loses both slot values
    // and is pointed at this layer before it is copied. With null the layer's own context is reset
    // in the same way.
    AEvalContext& target = context != nullptr ? *context : fContext;
    target.SetErrorTolerant(1);
    target.SetValueSlot1(GeneralValue());
    target.SetValueSlot2(GeneralValue());
    target.SetLayer(this);
    fContext = target;
}

AEvalContext* ALayer::GetEvalContext()
{
    return &fContext;
}

AExpression* ALayer::GetColorExpression()
{
    // Looked up by name on each call, so an expression that was replaced is picked up without
    // further notice.
    return fInfo.GetParameterExpressionByName(ALayerInfo::kAllKinds, fColorParameterName);
}

String ALayer::GetColorParameterText()
{
    return fInfo.GetParameterTextByName(ALayerInfo::kAllKinds, fColorParameterName);
}

int32_t ALayer::GetColorIndex(const GeneralValue& value)
{
    if (!value.IsValid()) {
        return -1;
    }
    // Adding one half rounds to the nearest class. With a range of 0 to 100 the width is 10: the
    // value 34 gives 3.9 and class 3, 35 gives 4.0 and class 4. The value 105 gives 11, which is
    // beyond the last class.
    const double k = (value.GetReal() - fColorMin) / fClassWidth + 0.5;
    // Converting a double outside the 32-bit range to an integer is undefined, so such values are
    // settled here. NaN fails both comparisons and lands here too, as does the infinity from a
    // class width of zero.
    if (!(k > -2147483648.0 && k < 2147483647.0)) {
        return fTransparentOutside ? -1 : (k > 0 ? kColorClasses : 0);
    }
    int32_t index = int32_t(k);
    // Transparent layers draw nothing for a value beyond the classes, while the others use the
    // nearest end colour.
    if (fTransparentOutside) {
        return index >= 0 && index <= kColorClasses ? index : -1;
    }
    return index < 0 ? 0 : (index > kColorClasses ? kColorClasses : index);
}

AColorHandle* ALayer::GetColorForValue(const GeneralValue& value)
{
    const int32_t index = GetColorIndex(value);
    // Null means no colour: the value is invalid or outside a transparent range, or the colours
    // have not been built yet.
    return index >= 0 && index < fColors.Count() ? fColors.Item(index) : nullptr;
}

ALayerDocument* ALayer::GetLayerDocument()
{
    return dynamic_cast<ALayerDocument*>(GetOwner());
}

bool ALayer::IsColorScaleShown()
{
    ALayerDocument* document = GetLayerDocument();
    // Three things must hold: the layer has a scale, its owner is a layer document, and that
    // document shows colours at present.
    return fHasColorScale != 0 && document != nullptr && document->AreColorsShown();
}

// Leaves both values alone. Callers therefore preset them with the current range, which stands
// when a layer has nothing to compute.
void ALayer::ComputeValueRange(double*, double*) {}

void ALayer::GetParameterNames(YBlock<String>& names)
{
    const int32_t count = fInfo.CountParameters(ALayerInfo::kLayerWide);
    for (int32_t i = 0; i < count; ++i) {
        // Names are appended; what the caller already has in the list stays.
        names.InsertAt(fInfo.GetParameterName(ALayerInfo::kLayerWide, i), names.Count());
    }
}

void ALayer::BuildColorScale()
{
    // Computed again here because ColorRangeFromData changes the limits without setting the width.
    fClassWidth = (fColorMax - fColorMin) / kColorClasses;
    fColors.DeleteAll();
    fColors.SetCapacity(kColorClasses + 1);
    auto* document = dynamic_cast<ADocument*>(GetOwner());
    const bool shown = IsColorScaleShown();
    for (int32_t k = 0; k <= kColorClasses; ++k) {
        char name[32];
        // Resource names run against the index: class 0 takes cColor11 and class 10 takes cColor1.
        std::snprintf(name, sizeof name, "cColor%d", int(kColorClasses + 1 - k));
        fColors.InsertAt(new AColorHandle(String("ColorsMod"), String(name)), fColors.Count());
        if (document == nullptr) {
            continue;
        }
        // The labels run backwards as well, from ColorLabel10 for the minimum to ColorLabel0 for
        // the maximum. A document without one of these fields just goes without that label.
        std::snprintf(name, sizeof name, "ColorLabel%d*TArea", int(kColorClasses - k));
        auto* label = dynamic_cast<ATextArea*>(reinterpret_cast<AOIWidget*>(document->GetNamedValue(String(name))));
        if (label == nullptr) {
            continue;
        }
        // Stays empty when the scale is not shown, so texts left by another layer or an earlier
        // range are wiped.
        char bound[64] = "";
        if (shown) {
            std::snprintf(bound, sizeof bound, "%8.2f", fColorMin + k * fClassWidth);
        }
        label->SetLabel(String(bound));
    }
}

void ALayer::DoCommand(int16_t number)
{
    // An inactive layer starts no command itself. The number goes on to the base class in either
    // case, even after it was handled here.
    if (IsActive()) {
        switch (number) {
        case kCmdCut:
            PostCommand(A_NEW ALayerCutCommand(this));
            break;
        case kCmdCopy:
            PostCommand(A_NEW ALayerCopyCommand(this));
            break;
        case kCmdPaste:
            PostCommand(A_NEW ALayerPasteCommand(this));
            break;
        case kCmdClear:
            PostCommand(A_NEW AClearCommand(this));
            break;
        case kCmdSelectAll: {
            AInteractionHandler* owner = GetTopOwner();
            // The command is made before the selection changes and posted afterwards, so keep
            // these three steps in this order.
            auto* command = A_NEW ASelectionCommand(this, owner);
            owner->SelectAllParts(this);
            PostCommand(command);
            break;
        }
        case kCmdColorRange:
            RunColorRangeDialog();
            break;
        case kCmdColorRangeFromData:
            ColorRangeFromData();
            break;
        case kCmdGotoPosition:
            PostCommand(A_NEW AGotoPositionCommand(this));
            break;
        case kCmdImportText:
            PostCommand(A_NEW ALayerImportCommand(this));
            break;
        case kCmdExportText:
            PostCommand(A_NEW ALayerExportCommand(this));
            break;
        default:
            break;
        }
    }
    AInterfaceObject::DoCommand(number);
}

void ALayer::DrawSelf(const AScreenRect& clip)
{
    if (IsVisible()) {
        DrawContents(clip);
    }
    // Only the root hatches, so nested layers don't draw the same area again, and printed output
    // is left without the hatch.
    if (fIsRoot && !PRINT_IsPrinting()) {
        HatchOutsideDrawing(clip);
    }
    // Comes last so that the feedback lies on top of the contents and the hatch. It is asked for
    // even when the layer is hidden.
    if (fTracker != nullptr) {
        fTracker->RedrawFeedback(this, clip);
    }
}

void ALayer::DrawContents(const AScreenRect&) {}

// A light hatch right of and below the drawing, with its edge drawn solid.
void ALayer::HatchOutsideDrawing(const AScreenRect& clip)
{
    AScreenRect bounds;
    GetBounds(&bounds);
    const int32_t width = bounds.width;
    const int32_t height = bounds.height;
    const int32_t right = clip.x + clip.width;
    const int32_t bottom = clip.y + clip.height;
    // Compares the far corner of the clip with the size of the drawing, which is taken to start at
    // 0,0. A clip that lies within it has nothing to hatch.
    if (right <= width && bottom <= height) {
        return;
    }
    RES_Obj port = GetToolkitWidget();
    // Stock colour 0 is black here, so the background colour keeps the hatch light.
    DRAW_SetColors(port, StandardForeColor().GetColor(), StandardBackColor().GetColor());
    // For a drawing of 800 by 600 and a clip reaching to 1000,500, the first area starts at 800
    // with width 200 and height 500. The second would have a negative height, and the reaches test
    // skips it.
    const AScreenRect areas[] = {{width, 0, right - width, bottom}, {0, height, right, bottom - height}};
    const bool reaches[] = {right > width, bottom > height};
    const AScreenPoint edges[][2] = {{{width, 0}, {width, height}}, {{0, height}, {width, height}}};
    for (int i = 0; i < 2; ++i) {
        if (!reaches[i]) {
            continue;
        }
        DRAW_SetPen(port, APenHandle::Solid().GetPen());
        DRAW_SetPattern(port, APatternHandle::Stock2().GetPattern());
        AScreenRect16 box;
        LogicalToToolkitRect(areas[i], &box);
        RES_Box area{box.x, box.y, box.width, box.height};
        DRAW_Rect(port, &area);
        // The pattern is emptied so that the edge comes out solid; the next pass sets the hatch
        // again.
        DRAW_SetPattern(port, APatternHandle::Empty().GetPattern());
        AScreenPoint16 from;
        AScreenPoint16 to;
        LogicalToToolkit(edges[i][0], &from);
        LogicalToToolkit(edges[i][1], &to);
        DRAW_Line(port, from.x, from.y, to.x, to.y);
    }
}

int32_t ALayer::MouseMoved(const AScreenPoint& point)
{
    if (!IsActive()) {
        return AInterfaceObject::MouseMoved(point);
    }
    // The pointer comes in the scroller's coordinates; the tool and the position text work in
    // this layer's logical ones, as a press does.
    AScreenPoint logical;
    ToolkitToLogical(AScreenPoint16{int16_t(point.x), int16_t(point.y)}, &logical);
    if (ATool* tool = GetHandler(8)) {
        tool->AdjustCursor(logical);
    }
    ShowPosition(logical);
    return 1;
}

// The position text up to its first line break goes to the first field, the rest to
// the second; both are set, also when empty.
void ALayer::ShowPosition(const AScreenPoint& point)
{
    if (fPositionX == nullptr && fPositionY == nullptr) {
        return;
    }
    const String text = FormatPosition(point);
    // FormatPosition ends its coordinates with a line break, so they land in the first field and
    // the remainder in the second.
    const int32_t lineBreak = text.IndexOf('\n');
    const String first = lineBreak < 0 ? text : String(text.Data(), lineBreak);
    const String second = lineBreak < 0 ? String() : text.Suffix(lineBreak + 1);
    if (fPositionX != nullptr) {
        fPositionX->SetLabel(first);
    }
    if (fPositionY != nullptr) {
        fPositionY->SetLabel(second);
    }
}

int32_t ALayer::MouseExited()
{
    // Only the active layer writes the position texts, so only it clears them when the pointer
    // leaves.
    if (!IsActive()) {
        return AInterfaceObject::MouseExited();
    }
    if (fPositionX != nullptr) {
        fPositionX->SetLabel(String());
    }
    if (fPositionY != nullptr) {
        fPositionY->SetLabel(String());
    }
    return 1;
}

int32_t ALayer::HandleKey(int32_t keyCode, char character)
{
    if (!IsActive() || (keyCode != EVENT_KEY_DELETE && keyCode != EVENT_KEY_BACKSPACE)) {
        return AInterfaceObject::HandleKey(keyCode, character);
    }
    AMenuBarManager* menus = AMenuBarManager::Current();
    // The key follows the Clear menu item: while that is disabled the key does nothing and is
    // reported as not handled.
    if (menus == nullptr || !menus->IsMenuItemEnabled(kCmdClear)) {
        return 0;
    }
    // Takes the same path as the menu, so a derived DoCommand sees the key as a normal Clear.
    DoCommand(kCmdClear);
    return 1;
}

int32_t ALayer::FillMinMaxFields(AOIWidget* button, intptr_t)
{
    // The widget callback gets only the button, so the dialog is found through the button's
    // window.
    auto* dialog = button != nullptr ? dynamic_cast<ADialogBox*>(button->GetWindow()) : nullptr;
    if (dialog == nullptr) {
        return 0;
    }
    // Presets for layers that compute no range. Only the dialog's fields are filled; the layer
    // keeps its range until the user confirms.
    double minimum = fColorMin;
    double maximum = fColorMax;
    ComputeValueRange(&minimum, &maximum);
    dialog->SetTextField(String("Min"), FormatRealRoundTrip(minimum));
    dialog->SetTextField(String("Max"), FormatRealRoundTrip(maximum));
    return 1;
}

void ALayer::RunColorRangeDialog()
{
    auto* dialog = A_NEW ADialogBox(nullptr, 0, String("ColorsMod"), String("dMinMaxDBox"));
    bool confirmed = false;
    double minimum = fColorMin;
    double maximum = fColorMax;
    bool transparent = fTransparentOutside != 0;
    ERR_FRAME(frame, "ALayer") {
        dialog->Open();
        dialog->BindWidget(String("Auto*TButton"), this, static_cast<AWidgetProc>(&ALayer::FillMinMaxFields), 1);
        // Written so that they read back as the same numbers.
        dialog->SetTextField(String("Max"), FormatRealRoundTrip(fColorMax));
        dialog->SetTextField(String("Min"), FormatRealRoundTrip(fColorMin));
        dialog->SetButtonSelected(String("Xparent"), fTransparentOutside != 0);
        dialog->SetButtonSelected(String("Closest"), fTransparentOutside == 0);
        // Runs until the user cancels or both numbers can be read with the minimum below the
        // maximum. Equal numbers are refused as well, since they would make the class width zero.
        for (;;) {
            confirmed = dialog->RunModal() != 0;
            const bool read =
                dialog->GetTextFieldReal(String("Max"), &maximum) && dialog->GetTextFieldReal(String("Min"), &minimum);
            transparent = dialog->IsButtonSelected(String("Xparent"));
            if (!confirmed || (read && minimum < maximum)) {
                break;
            }
            InfoAlert(String("Please type valid numbers and make sure Minimum value is smaller than the Maximum "
                             "value"));
        }
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
    }
    dialog->Close(false);
    if (!confirmed) {
        return;
    }
    // The range has to be set before the scale is built, because the labels are worked out from
    // it.
    SetColorRange(minimum, maximum, transparent ? 1 : 0);
    BuildColorScale();
    ALayerDocument* document = GetLayerDocument();
    // Other layers are redrawn only when the document shows colours, as the new range changes
    // nothing visible otherwise.
    if (document != nullptr && document->AreColorsShown() && fLayerManager != nullptr) {
        fLayerManager->RefreshAll();
    }
}

void ALayer::ColorRangeFromData()
{
    double minimum = fColorMin;
    double maximum = fColorMax;
    // Takes the limits straight from the data without a dialog. A layer that computes none keeps
    // its present range, and the transparent setting is not touched.
    ComputeValueRange(&minimum, &maximum);
    fColorMin = minimum;
    fColorMax = maximum;
    BuildColorScale();
    ALayerDocument* document = GetLayerDocument();
    if (document != nullptr && document->AreColorsShown() && fLayerManager != nullptr) {
        fLayerManager->RefreshAll();
    }
}

void ALayer::UpdateCommandStates()
{
    // Counts come from the top owner, which may answer for more than this layer's own class. With
    // 5 parts, 2 of them selected and a kind of 0, Select All is on while Clear, Cut and Paste are
    // off.
    AInteractionHandler* owner = GetTopOwner();
    const int32_t parts = owner->GetPartCount();
    const int32_t selected = owner->GetSelectedCount();
    const int32_t clear = selected > 0 && owner->GetKind() != 0;
    fCommandStates[kClearState] = clear;
    fCommandStates[kExportState] = parts > 0 && fCanExport;
    fCommandStates[kSelectAllState] = parts > 0 && selected < parts;
    fCommandStates[kCopyState] = selected > 0 && fCanCopy;
    // Cutting is copying followed by clearing, so both must be possible.
    fCommandStates[kCutState] = fCommandStates[kCopyState] && clear;
    // Pasting is refused only when something is selected that could not be cleared.
    fCommandStates[kPasteState] = fCanImport && !(selected > 0 && !clear);
}

void ALayer::UpdateMenus()
{
    AMenuBarManager* menus = AMenuBarManager::Current();
    if (IsActive() && menus != nullptr) {
        // Must run before the two item updates, which read the states it stores.
        UpdateCommandStates();
        UpdateImportExportItems();
        UpdateEditItems();
        if (ALayerDocument* document = GetLayerDocument()) {
            document->ColorsPanel();
        }
    }
    AInterfaceObject::UpdateMenus();
    if (fToolManager != nullptr) {
        fToolManager->RefreshButtons();
    }
}

void ALayer::UpdateImportExportItems()
{
    AMenuBarManager* menus = AMenuBarManager::Current();
    if (fCanImport || fCanImportDXF) {
        // The items carry the layer's name, so they must be set again whenever another layer
        // becomes active.
        menus->SetMenuItemLabel(kCmdImportMenu, String("Import ") + GetName() + "...");
        menus->SetMenuItemEnabled(kCmdImportMenu, true);
        menus->SetMenuItemEnabled(kCmdImportText, fCanImport != 0);
        menus->SetMenuItemEnabled(kCmdImportDXF, fCanImportDXF != 0);
    } else {
        menus->SetMenuItemLabel(kCmdImportMenu, String("Import..."));
        for (int16_t item : {kCmdImportMenu, kCmdImportText, kCmdImportDXF}) {
            menus->SetMenuItemEnabled(item, false);
        }
    }
    if (fHasExportTemplate) {
        menus->SetMenuItemEnabled(kCmdEditTemplate, true);
    }
    if (fCommandStates[kExportState]) {
        menus->SetMenuItemLabel(kCmdExportText, String("Export ") + GetName() + "...");
        menus->SetMenuItemEnabled(kCmdExportText, true);
        // Exporting by template needs the capability and also a template text that is not empty.
        if (fHasExportTemplate && !fInfo.GetExportTemplate().IsEmpty()) {
            menus->SetMenuItemEnabled(kCmdExportTemplate, true);
        }
    } else {
        menus->SetMenuItemLabel(kCmdExportText, String("Export..."));
        menus->SetMenuItemEnabled(kCmdExportText, false);
        menus->SetMenuItemEnabled(kCmdExportTemplate, false);
    }
}

void ALayer::UpdateEditItems()
{
    AMenuBarManager* menus = AMenuBarManager::Current();
    menus->SetMenuItemEnabled(kCmdClear, fCommandStates[kClearState] != 0);
    menus->SetMenuItemEnabled(kCmdCopy, fCommandStates[kCopyState] != 0);
    menus->SetMenuItemEnabled(kCmdCut, fCommandStates[kCutState] != 0);
    menus->SetMenuItemEnabled(kCmdPaste, fCommandStates[kPasteState] != 0);
    menus->SetMenuItemEnabled(kCmdSelectAll, fCommandStates[kSelectAllState] != 0);
    menus->SetMenuItemEnabled(kCmdNextSelected, fFound != 0);
    menus->SetMenuItemEnabled(kCmdGotoPosition, true);
    // Hidden by default; a layer that offers these two items has to show them itself after this
    // call.
    menus->SetMenuItemVisible(kCmdGotoObject1, false);
    menus->SetMenuItemVisible(kCmdGotoObject2, false);
    for (int16_t item : {kCmdColorRange, kCmdColorRangeFromData}) {
        // Visibility depends on having a scale at all, while enabling also needs the layer to be
        // coloured by a parameter.
        menus->SetMenuItemVisible(item, fHasColorScale != 0);
        menus->SetMenuItemEnabled(item, fColorByParameter != 0);
    }
}

int32_t ALayer::AskExportOptions(int32_t*)
{
    // Accepts without asking, so a layer with no options goes straight on to the export.
    return 1;
}

int32_t ALayer::PrepareExport(int32_t* options)
{
    // Passes on to AskExportOptions, so a derived layer that only has questions to ask need not
    // override this method. PrepareImport does the same for imports.
    return AskExportOptions(options);
}

void ALayer::ExportObjects(std::ostream&, int32_t, int32_t, int32_t) {}

int32_t ALayer::AskImportOptions(int32_t*)
{
    return 1;
}

int32_t ALayer::PrepareImport(int32_t* options)
{
    return AskImportOptions(options);
}

AObject* ALayer::ImportObjects(std::istream&, int32_t, ARect*, int32_t, int64_t, int32_t)
{
    // Null stands for no imported objects; the undo and redo defaults below accordingly do
    // nothing.
    return nullptr;
}

void ALayer::UndoImport(AObject*) {}

void ALayer::RedoImport(AObject*) {}

String ALayer::MakeClipboardText()
{
    OStringStream out;
    // The clipboard text is made by the normal export, written to memory. A layer that does not
    // override ExportObjects yields an empty text.
    ExportObjects(out, 0, 1, 1);
    out.flush();
    return out.GetString();
}

ARect ALayer::ExtendedDrawingRect(const ARect& drawing, const ARect& objects, bool setDrawingSize)
{
    // Objects from x 100 with width 200 are widened by 10 on both sides, to x 90 and width 220.
    ARect widened(objects.GetX() - kImportMargin * objects.GetWidth(),
                  objects.GetY() - kImportMargin * objects.GetHeight(), 0.0, 0.0);
    widened.size.x = objects.GetWidth() * (1.0 + 2 * kImportMargin);
    widened.size.y = objects.GetHeight() * (1.0 + 2 * kImportMargin);
    ARect result = drawing;
    if (!setDrawingSize) {
        // The old drawing is kept and only grown, so what it already covered stays covered.
        result.Include(widened);
        return result;
    }
    // A drawing wider than needed keeps its width and is centred on the objects. For the widened
    // span of 90 to 310 and a width of 1000, the centre is 200 and the new origin -300. A width of
    // 150 would be too small and gives way to 90 and 220. The height is treated alike.
    if (drawing.size.x > widened.size.x) {
        result.origin.x = widened.origin.x + widened.size.x / 2 - drawing.size.x / 2;
    } else {
        result.origin.x = widened.origin.x;
        result.size.x = widened.size.x;
    }
    if (drawing.size.y > widened.size.y) {
        result.origin.y = widened.origin.y + widened.size.y / 2 - drawing.size.y / 2;
    } else {
        result.origin.y = widened.origin.y;
        result.size.y = widened.size.y;
    }
    return result;
}

void ALayer::CheckImportExtent(const ARect& bounds, bool wasEmpty, const String& pastParticiple,
                               const String& commandName, const String& noun)
{
    AScaleManager* scale = GetScaleManager();
    const ARect drawing = scale->GetDrawingRect();
    if (drawing.Contains(bounds)) {
        return;
    }
    auto* dialog = A_NEW ADialogBox(nullptr, 0, String("DialogMod"), String("dImportOutOfDrawSizeDialogBox"));
    bool confirmed = false;
    // Stays true for a document that already had objects, since the choice is offered only for an
    // empty one.
    bool extend = true;
    ERR_FRAME(frame, "ALayer") {
        dialog->Open();
        DSPLY_Beep();
        const ARect* rects[] = {&drawing, &bounds};
        const char* prefixes[] = {"Cur", "Import"};
        for (int i = 0; i < 2; ++i) {
            dialog->SetTextAreaReal(String(prefixes[i]) + "Top", scale->GetTopEdge(*rects[i]));
            dialog->SetTextAreaReal(String(prefixes[i]) + "Left", scale->GetLeftEdge(*rects[i]));
            dialog->SetTextAreaReal(String(prefixes[i]) + "Bottom", scale->GetBottomEdge(*rects[i]));
            dialog->SetTextAreaReal(String(prefixes[i]) + "Right", scale->GetRightEdge(*rects[i]));
        }
        dialog->SubstituteTexts(noun, pastParticiple, commandName, String());
        // One panel is shown and the other hidden, as the dialog holds the texts for both cases.
        dialog->ShowWidget(String(wasEmpty ? "DocEmpty*Panel" : "DocNotEmpty*Panel"));
        dialog->HideWidget(String(wasEmpty ? "DocNotEmpty*Panel" : "DocEmpty*Panel"));
        if (wasEmpty) {
            dialog->SetButtonSelected(String("Extend"), false);
            dialog->SetButtonSelected(String("SetDrawingSize"), true);
        }
        confirmed = dialog->RunModal() != 0;
        // The button has to be read before the dialog closes.
        if (wasEmpty) {
            extend = dialog->IsButtonSelected(String("Extend"));
        }
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
    }
    dialog->Close(false);
    if (!confirmed) {
        return;
    }
    // The drawing may be moved to the import only if the document was empty; otherwise that could
    // leave older objects outside.
    const ARect wanted = ExtendedDrawingRect(drawing, bounds, wasEmpty && !extend);
    // The scale manager can refuse the extent. The import itself is not undone by that, and the
    // view stays as it was.
    if (!scale->ScaleToFitRect(wanted)) {
        InfoAlert(String("Sorry, couldn't extend Drawing Size to the required extent!"));
        return;
    }
    if (AScroller* view = fLayerManager != nullptr ? fLayerManager->GetView() : nullptr) {
        // The scroll area is fitted to the new drawing before the view is redrawn.
        view->FitScrollArea(nullptr);
        view->Invalidate(0);
    }
}

void ALayer::DrawMarker(const AScreenPoint& point, int32_t size, int32_t square)
{
    AScreenPoint16 at;
    LogicalToToolkit(point, &at);
    RES_Obj port = GetToolkitWidget();
    // A line whose two ends are the same marks a single point, where a box of size 1 is not used.
    if (size == 1) {
        DRAW_Line(port, at.x, at.y, at.x, at.y);
        return;
    }
    RES_Box box;
    // Half the size is taken off to centre the box: size 5 at 100 starts at 98, as the division
    // drops the fraction.
    box.x = static_cast<int16_t>(at.x - size / 2);
    box.y = static_cast<int16_t>(at.y - size / 2);
    box.w = static_cast<int16_t>(size);
    box.h = static_cast<int16_t>(size);
    square ? DRAW_Rect(port, &box) : DRAW_Ellipse(port, &box);
}

void ALayer::FlashPosition(const APoint& point)
{
    AScaleManager* scale = GetScaleManager();
    const AScreenPoint at = WorldToScreen(point);
    // The zoom passed in is the one already in force; the scroller and the point go along with it.
    // A scale manager must be set, since it is used here without a test.
    scale->SetZoom(scale->GetZoom(), dynamic_cast<AScroller*>(GetScroller(0)), &point);
    // Lets pending redraws happen now, so they don't paint over the circles.
    EVENT_ProcessPending();
    RES_Obj port = GetToolkitWidget();
    DRAW_SetColors(port, StandardColor1().GetColor(), StandardColor0().GetColor());
    DRAW_SetPen(port, APenHandle::Solid().GetPen());
    EVENT_ProcessPending();
    // Sizes drawn are 100, 66, 44, 29, 19, 13, 8, 5 and 3; the next, about 2.6, ends the loop.
    // Nine circles at 100 milliseconds take about a second.
    for (double size = kFlashStartSize; size > kFlashEndSize; size /= kFlashShrink) {
        DrawMarker(at, int32_t(size), 0);
        EVENT_ProcessPending();
        const uint32_t start = TIME_GetCurMillisecs();
        // Waits in place without handling events. The unsigned difference stays right when the
        // millisecond counter wraps: from 4294967290 to 10 it gives 16.
        while (TIME_GetCurMillisecs() - start < kFlashMillis) {
        }
        DrawMarker(at, int32_t(size), 0);
    }
    // Puts back the standard colours, which later drawing through the same port relies on.
    DRAW_SetColors(port, StandardForeColor().GetColor(), StandardBackColor().GetColor());
}

void ALayer::InstallChildren(ACommandHandler* document)
{
    for (int16_t i = 0; i < GetChildLayerCount(); ++i) {
        // The children already sit in the tree, so null is passed for the parent and they are not
        // added a second time.
        GetChildLayer(i)->Install(document, nullptr);
    }
}

void ALayer::Install(ACommandHandler* document, ALayer* parent)
{
    // The owner comes first because BuildColorScale looks for its labels in the owning document.
    SetOwner(document);
    if (parent != nullptr) {
        parent->AddChildLayer(this);
    }
    if (fIsRoot) {
        MakeRoot();
    }
    // Every layer of a read document draws in its colours, not only the current one.
    if (fHasColorScale) {
        BuildColorScale();
    }
    // Read leaves the port null, so it is fetched anew from the widget.
    fPort = GetToolkitWidget();
    AttachParameters();
    // Children come after their parent is complete, and each one goes on to install its own.
    InstallChildren(document);
}

void ALayer::SetCapabilities(int32_t canExport, int32_t hasExportTemplate, int32_t canCopy, int32_t canImport,
                             int32_t canImportDXF)
{
    // These flags say what the kind of layer can do at all. UpdateCommandStates combines them with
    // the present parts and selection, so an exportable layer without parts still has Export
    // disabled.
    fCanExport = canExport;
    fHasExportTemplate = hasExportTemplate;
    fCanCopy = canCopy;
    fCanImport = canImport;
    fCanImportDXF = canImportDXF;
}

void ALayer::SetColorRange(double minimum, double maximum, int32_t transparentOutside)
{
    fColorMin = minimum;
    fColorMax = maximum;
    fTransparentOutside = transparentOutside;
    // Kept in step with the limits, as GetColorIndex divides by it. The colours and labels are not
    // touched; that needs BuildColorScale.
    fClassWidth = (fColorMax - fColorMin) / kColorClasses;
}

void ALayer::SetColorParameter(int32_t byParameter, const String& name)
{
    fColorByParameter = byParameter;
    fColorParameterName = name;
}

void ALayer::Write(AStreamBase& stream)
{
    // The order and width of these fields are the file format, and Read takes them in the same
    // sequence. A new field needs a new format version and a test for it in Read.
    WriteObjectRef(stream, GetParentLayer());
    stream.WriteLongPoint(GetLogicalOrigin());
    fInfo.Write(stream);
    const int16_t count = GetChildLayerCount();
    stream.WriteUShort(uint16_t(count));
    for (int16_t i = 0; i < count; ++i) {
        WriteObjectRef(stream, GetChildLayer(i));
    }
    stream.WriteBool(fCanExport != 0);
    stream.WriteBool(fHasExportTemplate != 0);
    stream.WriteBool(fCanCopy != 0);
    stream.WriteBool(fCanImport != 0);
    stream.WriteBool(fCanImportDXF != 0);
    stream.WriteBool(fIsRoot != 0);
    WriteObjectRef(stream, fLayerManager);
    stream.WriteBool(fHasColorScale != 0);
    // The colour fields exist only behind a set flag, so Read must test the flag before it reads
    // them.
    if (fHasColorScale) {
        stream.WriteBool(fColorByParameter != 0);
        stream.WriteDouble(fColorMin);
        stream.WriteDouble(fColorMax);
        stream.WriteString(fColorParameterName);
        stream.WriteBool(fTransparentOutside != 0);
    }
}

void ALayer::Read(AStreamBase& stream)
{
    ALayer* parent = nullptr;
    ReadObjectRef(stream, parent);
    // A parent that is this layer or lies below it would close a loop in the tree.
    for (AInterfaceObject* up = parent; up != nullptr; up = up->GetParent()) {
        if (up == this) {
            ERR_FailSilent();
        }
    }
    AScreenPoint origin;
    stream.ReadLongPoint(origin);
    // There is no owner yet; Install sets it once the document is there.
    Attach(nullptr, parent, origin);
    // A provisional value that holds while the description and the children are read. The flag
    // stored in the stream replaces it further down.
    fIsRoot = parent == nullptr ? 1 : 0;
    fInfo.Read(stream);
    ReadChildren(stream);
    const int16_t version = stream.GetVersionRecord().GetFormatVersion();
    fCanExport = stream.ReadBool();
    // Files before version 16 lack this flag. Reading it regardless would shift the fields that
    // follow.
    fHasExportTemplate = version >= kExportTemplateFlagVersion ? stream.ReadBool() : 0;
    fCanCopy = stream.ReadBool();
    fCanImport = stream.ReadBool();
    fCanImportDXF = stream.ReadBool();
    fIsRoot = stream.ReadBool();
    ReadObjectRef(stream, fLayerManager);
    fHasColorScale = stream.ReadBool();
    if (fHasColorScale) {
        ReadColorScale(stream);
    }
    // Comes last and drops the links that belong to a running window and not to the file.
    ClearRuntimeLinks();
}

void ALayer::ReadChildren(AStreamBase& stream)
{
    const int32_t count = stream.ReadUShort();
    // Every child takes at least its reference number.
    if (int64_t(count) * AStreamBase::kLongSize > stream.BytesLeft()) {
        ERR_FailSilent();
    }
    for (int32_t i = 0; i < count; ++i) {
        ALayer* child = nullptr;
        ReadOwnedObjectRef(stream, child);
        // A child's own record places it under its parent.
        if (child == nullptr || child->GetParent() != this) {
            // Claimed here and under no node, it would belong to nobody.
            if (child != nullptr && child->GetParent() == nullptr) {
                DeleteRead(stream, child);
            }
            // A child found under another parent is not deleted here, since that tree holds it;
            // the read just fails.
            ERR_FailSilent();
        }
        // Children attach themselves in the order their records are read, so each is moved to its
        // stored index.
        MoveChild(child, i);
    }
}

void ALayer::ForgetTree(AStreamBase& stream, AInterfaceObject* node)
{
    // Takes the whole subtree out of the stream's list, so that the stream keeps no pointer to an
    // object that is about to go.
    stream.ForgetObject(dynamic_cast<AStreamable*>(node));
    for (int32_t i = 0; i < node->GetChildCount(); ++i) {
        ForgetTree(stream, node->GetChild(i));
    }
}

void ALayer::DeleteRead(AStreamBase& stream, ALayer* layer)
{
    // Has to come before the delete, because it walks the children while they still exist.
    ForgetTree(stream, layer);
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete layer;
}

int32_t ALayer::DeleteUnownedLayers(AStreamBase& stream)
{
    // Candidates are collected first and deleted afterwards. Deleting inside the walk would change
    // both the stream's list and the map of live layers while they are in use.
    std::vector<ALayer*> unowned;
    // The objects are mostly a mesh's nodes and elements by the million: each is looked up among
    // the live layers, without a visit to its memory.
    const FlatHashMap<const AStreamable*, bool>& layers = LiveLayers();
    stream.ForEachUnclaimed([&](AStreamable* object) {
        if (layers.Find(object) == nullptr) {
            return;
        }
        // A layer with a parent is left alone, as it goes together with the tree it hangs in.
        if (auto* layer = dynamic_cast<ALayer*>(object); layer != nullptr && layer->GetParent() == nullptr) {
            unowned.push_back(layer);
        }
    });
    // The collected layers had no parent, so their trees don't overlap and none is deleted twice.
    for (ALayer* layer : unowned) {
        DeleteRead(stream, layer);
    }
    // Counts the trees that were removed, not the layers inside them.
    return int32_t(unowned.size());
}

void ALayer::ReadColorScale(AStreamBase& stream)
{
    // The class width is not stored; BuildColorScale derives it from the two limits during
    // Install.
    fColorByParameter = stream.ReadBool();
    fColorMin = stream.ReadDouble();
    fColorMax = stream.ReadDouble();
    stream.ReadString(fColorParameterName);
    // Files older than version 14 get 0, which means values outside the range take the colour of
    // the nearest end.
    fTransparentOutside =
        stream.GetVersionRecord().GetFormatVersion() >= kTransparentOutsideVersion ? stream.ReadBool() : 0;
}

void ALayer::ClearRuntimeLinks()
{
    // Install brings back the port, and InheritFromParent the scale manager, tools and position
    // fields. The layer manager is not cleared, as it comes from the stream.
    fFound = 0;
    fPort = nullptr;
    fScaleManager = nullptr;
    fPositionX = nullptr;
    fPositionY = nullptr;
    fTracker = nullptr;
    fToolManager = nullptr;
}

AClassTag ALayer::GetTag() const
{
    return MakeClassTag("layr");
}

AStreamable* ALayer::CreateForStream()
{
    // Uses the constructor without arguments, so the result is not usable as a layer until Read
    // has filled it.
    return A_NEW ALayer;
}
