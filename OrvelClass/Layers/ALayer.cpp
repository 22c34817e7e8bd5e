#include "ALayer.h"

#include <cstdio>
#include <cstdlib>

#include "AColorHandle.h"
#include "ACursorHandle.h"
#include "ADocument.h"
#include "AExpression.h"
#include "ALayerDocument.h"
#include "ALayerManager.h"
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
#include "GMemory.h"
#include "WGT.h"

namespace {

AStreamClassRegistrar gRegistrar(ALayer::CreateForStream, MakeClassTag("layr"));

// File formats from which fields added later are stored.
constexpr int16_t kTransparentOutsideVersion = 14;
constexpr int16_t kExportTemplateFlagVersion = 16;

constexpr int32_t kColorClasses = 10;

}  // namespace

ALayer::ALayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin, const String& kindName,
               ALayerManager* manager)
    : fInfo(kindName, manager, this), fLayerManager(manager)
{
    InitContext();
    Attach(owner, parent, origin);
    fPort = GetToolkitWidget();
}

ALayer::ALayer()
{
    InitContext();
}

ALayer::~ALayer()
{
    fColors.DeleteAll();
    // The layer's description holds the expressions; its copies only share them.
    const ParametersInfoBlock& parameters = fInfo.GetParameters();
    for (int32_t i = 0; i < parameters.Count(); ++i) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete parameters.At(i)->GetExpression();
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
    return fIsRoot != 0 || IsActive() != 0;
}

void ALayer::GetChildExtent(AScreenPoint* size)
{
    if (AInterfaceObject* parent = GetParent()) {
        parent->GetChildExtent(size);
    } else {
        ALayerView::GetChildExtent(size);
    }
}

void ALayer::GetBounds(AScreenRect* out)
{
    if (fScaleManager == nullptr) {
        ALayerView::GetBounds(out);
        return;
    }
    *out = WorldRectToScreen(fScaleManager->GetDrawingRect());
}

void ALayer::InvalidateViewRect(const AScreenRect& rect)
{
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
    return std::abs(ScreenToWorld(AScreenPoint{pixels, pixels}).x - ScreenToWorld(AScreenPoint{0, 0}).x);
}

int32_t ALayer::WorldToScreenLength(double length)
{
    return WorldToScreen(APoint(length, length)).x - WorldToScreen(APoint(0.0, 0.0)).x;
}

APoint ALayer::ScreenToWorldOffset(const AScreenPoint& offset)
{
    return fScaleManager != nullptr ? fScaleManager->ScreenToWorldDistance(offset) : APoint();
}

void ALayer::InvalidateWorldRect(const ARect& rect)
{
    AScreenRect screen = WorldRectToScreen(rect);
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
    if (!fIsRoot) {
        if (ALayer* parent = GetParentLayer()) {
            SetPositionFields(parent->fPositionX, parent->fPositionY);
            SetScaleManager(parent->fScaleManager);
            SetHandlerSet(parent->fToolManager);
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
    String result(text, length < int(sizeof text) ? length : int(sizeof text) - 1);
    if (result.Length() < 20) {
        result.AppendFill(20 - result.Length(), ' ');
    }
    return result;
}

void ALayer::ScaleChanged() {}

void ALayer::MakeRoot()
{
    fIsRoot = 1;
    // The layer-reference context comes before it with the information layers.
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
    return MoveChild(layer, index);
}

void ALayer::NotifyChanged()
{
    Changed(kAboutToBeDeleted, intptr_t(this));
}

void ALayer::SyncOverrideKeys(const ParametersInfoBlock& parameters, AOverrideValues* values,
                              const YBlock<AExpression*>* removedKeys)
{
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
    const double k = (value.GetReal() - fColorMin) / fClassWidth + 0.5;
    if (!(k > -2147483648.0 && k < 2147483647.0)) {
        return fTransparentOutside ? -1 : (k > 0 ? kColorClasses : 0);
    }
    int32_t index = int32_t(k);
    if (fTransparentOutside) {
        return index >= 0 && index <= kColorClasses ? index : -1;
    }
    return index < 0 ? 0 : (index > kColorClasses ? kColorClasses : index);
}

AColorHandle* ALayer::GetColorForValue(const GeneralValue& value)
{
    const int32_t index = GetColorIndex(value);
    return index >= 0 && index < fColors.Count() ? fColors.Item(index) : nullptr;
}

ALayerDocument* ALayer::GetLayerDocument()
{
    return dynamic_cast<ALayerDocument*>(GetOwner());
}

bool ALayer::IsColorScaleShown()
{
    ALayerDocument* document = GetLayerDocument();
    return fHasColorScale != 0 && document != nullptr && document->AreColorsShown();
}

void ALayer::ComputeValueRange(double*, double*) {}

void ALayer::GetParameterNames(YBlock<String>& names)
{
    const int32_t count = fInfo.CountParameters(ALayerInfo::kLayerWide);
    for (int32_t i = 0; i < count; ++i) {
        names.InsertAt(fInfo.GetParameterName(ALayerInfo::kLayerWide, i), names.Count());
    }
}

void ALayer::BuildColorScale()
{
    fClassWidth = (fColorMax - fColorMin) / kColorClasses;
    fColors.DeleteAll();
    fColors.SetCapacity(kColorClasses + 1);
    auto* document = dynamic_cast<ADocument*>(GetOwner());
    const bool shown = IsColorScaleShown();
    for (int32_t k = 0; k <= kColorClasses; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "cColor%d", int(kColorClasses + 1 - k));
        fColors.InsertAt(new AColorHandle(String("ColorsMod"), String(name)), fColors.Count());
        if (document == nullptr) {
            continue;
        }
        std::snprintf(name, sizeof name, "ColorLabel%d*TArea", int(kColorClasses - k));
        auto* label = dynamic_cast<ATextArea*>(reinterpret_cast<AOIWidget*>(document->GetNamedValue(String(name))));
        if (label == nullptr) {
            continue;
        }
        char bound[64] = "";
        if (shown) {
            std::snprintf(bound, sizeof bound, "%8.2f", fColorMin + k * fClassWidth);
        }
        label->SetLabel(String(bound));
    }
}

void ALayer::InstallChildren(ACommandHandler* document)
{
    for (int16_t i = 0; i < GetChildLayerCount(); ++i) {
        GetChildLayer(i)->Install(document, nullptr);
    }
}

void ALayer::Install(ACommandHandler* document, ALayer* parent)
{
    SetOwner(document);
    if (parent != nullptr) {
        parent->AddChildLayer(this);
    }
    if (fIsRoot) {
        MakeRoot();
    }
    // The part of building the colour scale that needs no toolkit colours.
    if (fHasColorScale) {
        fClassWidth = (fColorMax - fColorMin) / kColorClasses;
    }
    fPort = GetToolkitWidget();
    AttachParameters();
    InstallChildren(document);
}

void ALayer::SetCapabilities(int32_t canExport, int32_t hasExportTemplate, int32_t canCopy, int32_t canImport,
                             int32_t canImportDXF)
{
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
    fClassWidth = (fColorMax - fColorMin) / kColorClasses;
}

void ALayer::SetColorParameter(int32_t byParameter, const String& name)
{
    fColorByParameter = byParameter;
    fColorParameterName = name;
}

void ALayer::Write(AStreamBase& stream)
{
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
    Attach(nullptr, parent, origin);
    fIsRoot = parent == nullptr ? 1 : 0;
    fInfo.Read(stream);
    ReadChildren(stream);
    const int16_t version = stream.GetVersionRecord().GetFormatVersion();
    fCanExport = stream.ReadBool();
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
                GMemory::SetDeleteSite(__FILE__, __LINE__);
                delete child;
            }
            ERR_FailSilent();
        }
        MoveChild(child, i);
    }
}

void ALayer::ReadColorScale(AStreamBase& stream)
{
    fColorByParameter = stream.ReadBool();
    fColorMin = stream.ReadDouble();
    fColorMax = stream.ReadDouble();
    stream.ReadString(fColorParameterName);
    fTransparentOutside =
        stream.GetVersionRecord().GetFormatVersion() >= kTransparentOutsideVersion ? stream.ReadBool() : 0;
}

void ALayer::ClearRuntimeLinks()
{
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
    return A_NEW ALayer;
}
