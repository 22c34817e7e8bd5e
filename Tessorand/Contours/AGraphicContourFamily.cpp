/*
 * Keeps the graphic contours of a layer together with the parameter values that single contours
 * override, and answers which value a parameter has at a given place. An evaluation passes from
 * GetContourValue through EvaluateValue, which interpolates or picks one contour, to RealValueOf.
 * The overrides sit in contourValues_, keyed by contour address, so each contour's link to its
 * family and that table have to agree. Streaming writes the contours before their values and reads
 * them back in that order, checking both. The second half serves the view: drawing, hit testing,
 * selection, transfer, dragging and the values dialog.
 */
#include "AGraphicContourFamily.h"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "AContourItemSet.h"
#include "AContourSelectionMover.h"
#include "ADialogBox.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicContour.h"
#include "AIntegerType.h"
#include "AValueType.h"
#include "AItemValuesDialog.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "ALayerInfo.h"
#include "AOwningContourItemSet.h"
#include "AScaleManager.h"
#include "AObjectRecord.h"
#include "ARealType.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "ATaggedPoint.h"
#include "ERR.h"

namespace {

// Registers the factory for objects stored under this tag. GetTag returns the same tag, so the two
// have to change together.
AStreamClassRegistrar gRegistrar(AGraphicContourFamily::CreateForStream, MakeClassTag("gcfm"));

constexpr int32_t kInterpolatingMode = 2;

} // namespace

// CreateForStream uses this constructor. It leaves contourValues_ without an owner layer and
// without the icon key, which is why Read may have to add the key.
AGraphicContourFamily::AGraphicContourFamily() : AGraphicItem(false, false, false)
{
    SetKind(kInteractionKind);
}

AGraphicContourFamily::AGraphicContourFamily(ALayer* owner) : AGraphicItem(false, false, false), contourValues_(owner)
{
    SetKind(kInteractionKind);
    // Icons are kept as one more override, under a key that is declared as Real; SetContourIcon
    // therefore stores doubles.
    contourValues_.AddKey(kIconKey, ARealType::Instance());
}

AGraphicContourFamily::~AGraphicContourFamily() = default;

void AGraphicContourFamily::AddContour(AContour* contour)
{
    AContourFamily::AddContour(contour);
    // The link back to the family is what IsMember and ChooseContour test. The cast is unchecked,
    // so a caller may pass nothing but an AGraphicContour.
    static_cast<AGraphicContour*>(contour)->SetFamily(this);
}

void AGraphicContourFamily::RemoveContour(AContour* contour)
{
    // Looking the serial up first makes sure that this very object is a member. Otherwise a
    // contour of another family would lose its family link here.
    if (ContourWithSerial(contour->GetSerial()) != contour)
        return;
    AContourFamily::RemoveContour(contour);
    // After this IsMember answers false for the contour, though this method itself leaves its
    // entries in contourValues_ alone. Write filters out such leftovers.
    static_cast<AGraphicContour*>(contour)->SetFamily(nullptr);
}

// The tag of a sample point carries the serial of the contour it came from. A serial that no
// longer has a contour yields 0.
double AGraphicContourFamily::SampleValue(uint64_t tag, AEvalContext& context)
{
    AContour* contour = ContourWithSerial(ATaggedPoint::TagSerial(tag));
    if (contour == nullptr)
        return 0;
    // Evaluation takes the context by non-const reference, so it runs on a copy and the caller's
    // context stays as it was.
    AEvalContext copy(context);
    return RealValueOf(static_cast<AGraphicContour*>(contour), copy).GetReal();
}

// Evaluates the context's parameter for one contour and brings an overridden value to Real. The
// parameter key must already be set in the context, as EvaluateValue does; without a key or an
// owner layer the value is returned unconverted.
GeneralValue AGraphicContourFamily::RealValueOf(AGraphicContour* contour, AEvalContext& context)
{
    AExpression* key = context.GetParameterKey();
    const GeneralValue value = contour->EvaluateParameter(context);
    // A stored value has its parameter's type, a computed one is a Real already.
    ALayer* layer = contourValues_.GetOwnerLayer();
    if (key == nullptr || layer == nullptr || IsNotOverridden(key, contour))
        return value;
    // The key alone does not tell the stored type, so the layer's parameters are searched for the
    // same expression object. An Integer override of 3 comes back as the Real 3.0. A key the layer
    // does not list falls through to the unconverted value.
    const int32_t count = layer->CountParameters(ALayerInfo::kAllKinds);
    for (int32_t i = 0; i < count; ++i)
        if (layer->GetParameterExpression(ALayerInfo::kAllKinds, i) == key)
            return ConvertValue(value, layer->GetParameterType(ALayerInfo::kAllKinds, i), ARealType::Instance());
    return value;
}

// The downcast is unchecked. It holds because CreateContour makes AGraphicContour objects and
// ReadMember refuses any other class.
AGraphicContour* AGraphicContourFamily::GraphicContourAt(int32_t i) const
{
    return static_cast<AGraphicContour*>(ContourAt(i));
}

bool AGraphicContourFamily::HasClosedContour() const
{
    for (int32_t i = 0; i < ContourCount(); ++i)
        if (ContourAt(i)->IsClosed())
            return true;
    return false;
}

AGraphicContour* AGraphicContourFamily::CreateContour(ALayer*, const APointList& points)
{
    return A_NEW AGraphicContour(points);
}

bool AGraphicContourFamily::IsNestingValid() const
{
    if (IsNestingAllowed())
        return true;
    for (int32_t i = 0; i < ContourCount(); ++i) {
        AContour* c = ContourAt(i);
        // With nesting switched off, a contour inside another is still accepted when it is closed
        // or a single point. Only an open line of several points with a parent breaks the rule.
        if (c->GetParent() != nullptr && !c->IsClosed() && !c->IsOnePoint())
            return false;
    }
    return true;
}

// Remembers the result of IsNestingValid together with the parents version it was computed for, so
// the contours are walked again only after that version has changed. A change that affects nesting
// without changing the version would leave a stale answer.
bool AGraphicContourFamily::IsNestingKnownValid()
{
    if (nestingCheckedAt_ != GetParentsVersion()) {
        nestingValid_ = IsNestingValid();
        nestingCheckedAt_ = GetParentsVersion();
    }
    return nestingValid_;
}

GeneralValue AGraphicContourFamily::GetContourValue(ALayer* layer, AEvalContext& context)
{
    // The layer's first contour parameter is the one evaluated; with no layer or no such parameter
    // the result is 0.0.
    AExpression* parameter = layer ? layer->GetParameterExpression(kContourParameter, 0) : nullptr;
    if (parameter == nullptr)
        return GeneralValue(0.0);
    return EvaluateValue(layer, context, parameter);
}

GeneralValue AGraphicContourFamily::EvaluateValue(ALayer* layer, AEvalContext& context, AExpression* parameter)
{
    // The larger of the layer's option and the context's mode wins, and a layer without info
    // counts as 0. With option 1 and context mode 2, mode becomes 2 and the value is interpolated.
    int32_t mode = layer && layer->GetLayerInfo() ? layer->GetLayerInfo()->GetOptions() : 0;
    if (context.GetEvaluationMode() > mode)
        mode = context.GetEvaluationMode();
    // Both settings must precede the calls below: RealValueOf reads the parameter key and
    // ChooseContour compares the current contour's layer with this one.
    context.SetParameterKey(parameter);
    context.SetLayer(layer);
    // An empty family cannot interpolate; it drops through to the last line, where the parameter
    // is evaluated without a contour.
    if (mode == kInterpolatingMode && ContourCount() > 0)
        return GeneralValue(ValueAt(context));
    // With the fallback every point finds a member; when their values are all the same, the
    // first stands for the one the search would find (a grid block's reference to a river
    // layer asks this for every block). Without an override no conversion applies.
    if (mode == 0 && IsSameForEveryContour(parameter) && HasFallbackCandidate())
        return GraphicContourAt(0)->EvaluateParameter(context);
    if (AContour* contour = ChooseContour(context, mode))
        return RealValueOf(static_cast<AGraphicContour*>(contour), context);
    // Reached when no contour was chosen, for instance in an empty family. The parameter then
    // gives its own value, or 0.0 if there is none.
    return parameter ? parameter->Eval(context) : GeneralValue(0.0);
}

// Tells whether EvaluateValue may skip the search for a contour. Values still held for contours
// that have left the family count as overrides too; that costs the shortcut but cannot give a
// wrong value.
bool AGraphicContourFamily::IsSameForEveryContour(AExpression* parameter)
{
    // Without an override of the parameter a member's value is the parameter computed for it,
    // and a tree that calls no function does not look at which member that is.
    return parameter != nullptr && contourValues_.CountValues(AOverrideValues::KeyOf(parameter)) == 0 &&
           parameter->IsUniform();
}

AContour* AGraphicContourFamily::ChooseContour(AEvalContext& context, int32_t mode)
{
    if (ContourCount() == 0)
        return nullptr;
    // A contour that is being evaluated itself takes precedence over the one nearest to the point.
    // It has to belong to the layer in question and to this family, since the context may have
    // been set up for a contour elsewhere.
    AContour* current = context.GetCurrentContour();
    if (current != nullptr && context.GetCurrentContourLayer() == context.GetLayer()) {
        AGraphicContour* drawn = dynamic_cast<AGraphicContour*>(current);
        if (drawn != nullptr && drawn->GetFamily() == this)
            return drawn;
    }
    // The second argument is a tolerance, as in FindPart. Mode 0 passes -1, the search in which a
    // fallback contour can answer for a distant point; other modes pass 0.
    return FindContourNear(context.GetPoint(), mode == 0 ? -1 : 0);
}

void AGraphicContourFamily::UseOverrides(AEvalContext& context)
{
    context.SetOverrideValues(&contourValues_);
}

void AGraphicContourFamily::SetContourIcon(AGraphicContour* contour, int32_t icon)
{
    // Icon 0 means none and is expressed by the absence of a value. Storing 0.0 instead would make
    // ContourHasIcon answer true.
    if (icon == 0)
        contourValues_.RemoveContourValue(kIconKey, contour);
    else
        contourValues_.SetContourValue(kIconKey, contour, GeneralValue(double(icon)));
}

int32_t AGraphicContourFamily::GetContourIcon(AGraphicContour* contour)
{
    if (!ContourHasIcon(contour))
        return 0;
    // The number was stored as a double, so icon 3 is held as 3.0 and truncated back to 3.
    return int32_t(
        std::trunc(contourValues_.GetValue(kIconKey, ACntrOverrideValues::ItemOf(contour), nullptr).GetReal()));
}

bool AGraphicContourFamily::ContourHasIcon(AGraphicContour* contour)
{
    return !contourValues_.IsContourNotOverridden(kIconKey, contour);
}

void AGraphicContourFamily::AddParameterKey(AExpression* key)
{
    contourValues_.AddKey(AOverrideValues::KeyOf(key), nullptr);
}

void AGraphicContourFamily::RemoveParameterKey(AExpression* key)
{
    contourValues_.RemoveKey(AOverrideValues::KeyOf(key));
}

void AGraphicContourFamily::AddParameterKeys(const ParametersInfoBlock& parameters)
{
    contourValues_.AddKeys(parameters);
}

bool AGraphicContourFamily::IsNotOverridden(AExpression* key, AGraphicContour* contour)
{
    return contourValues_.IsContourNotOverridden(AOverrideValues::KeyOf(key), contour);
}

GeneralValue AGraphicContourFamily::GetOverrideValue(AExpression* key, AGraphicContour* contour, bool tolerant)
{
    // The first vertex stands for the contour as the place of evaluation, so the contour must have
    // at least one vertex.
    const APoint first = contour->GetVertex(0);
    AEvalContext context(first.x, first.y, GeneralValue(0.0), GeneralValue(0.0), tolerant ? 1 : 0);
    context.SetLayer(contourValues_.GetOwnerLayer());
    context.SetObjectIndex(ACntrOverrideValues::ItemOf(contour), AEvalContext::kContourObject);
    context.SetParameterKey(key);
    return contourValues_.GetContourValue(context);
}

void AGraphicContourFamily::SetOverrideValue(AExpression* key, AGraphicContour* contour, const GeneralValue& value)
{
    contourValues_.SetContourValue(AOverrideValues::KeyOf(key), contour, value);
}

// Checks whether a new line would fit among the contours. Suppose nesting is off and an open line
// of three points lies wholly inside a closed contour: no edges meet, but the relation is not
// kApart, so the answer is false. The same points taken as closed pass.
bool AGraphicContourFamily::NoContourCrossesPolygon(const APointList& points, bool closed, bool onePoint)
{
    // Open points must also lie apart: a contour that meets none of their edges and holds
    // none of them is apart from them. One walk of the index asks both.
    const bool apart = !(closed || onePoint || IsNestingAllowed());
    return !AnyMemberAlong(points, [&](AContour* c) {
        return c->MeetsPolygon(points) || (apart && c->RelationToPolygon(points) != AContour::kApart);
    });
}

// The item is a contour's address and is dereferenced here, so the object must still exist even if
// it has left the family. A removed contour has a null family and is no member.
bool AGraphicContourFamily::IsMember(intptr_t item) const
{
    const AGraphicContour* contour = reinterpret_cast<const AGraphicContour*>(item);
    return contour != nullptr && contour->GetFamily() == this;
}

void AGraphicContourFamily::Write(AStreamBase& stream)
{
    stream.WriteLong(ContourCount());
    for (int32_t i = 0; i < ContourCount(); ++i)
        WriteObjectRef(stream, GraphicContourAt(i));
    // A pending cut keeps its contours' values; only the members' travel.
    ACntrOverrideValues members(contourValues_.GetOwnerLayer());
    members.CopyFrom(contourValues_);
    YBlock<AValueMap*> maps;
    members.CollectValueMaps(maps);
    // The items are collected first and removed later, because removing them inside the loop would
    // change the maps being iterated. An item with values in several maps is listed once for each.
    std::vector<intptr_t> foreign;
    for (int32_t m = 0; m < maps.Count(); ++m)
        for (AValueMap::Iterator it = maps.Item(m)->GetIterator(); it.Next() != nullptr;)
            if (!IsMember(it.Key()))
                foreign.push_back(it.Key());
    for (intptr_t item : foreign)
        members.RemoveItem(item);
    WriteObjectRecord(stream, members);
}

void AGraphicContourFamily::Read(AStreamBase& stream)
{
    const int16_t format = stream.GetVersionRecord().GetFormatVersion();
    // A family created for the stream has no icon key yet, so for these formats it is added before
    // the values are read.
    if (format < 28 && !contourValues_.HasKey(kIconKey))
        contourValues_.AddKey(kIconKey, ARealType::Instance());
    // The members come first, as Write stored them. AddContour sets the family links that
    // CheckValuesAreMembers relies on after the values have been read.
    ReadMembers(stream);
    ReadObjectRecord(stream, contourValues_);
    CheckValuesAreMembers();
    if (format < 29)
        ConvertIntegerIcons();
    CheckCrossings();
}

void AGraphicContourFamily::ReadMembers(AStreamBase& stream)
{
    const int32_t count = stream.ReadCount(AStreamBase::kLongSize);
    std::vector<AContour*> stored;
    for (int32_t i = 0; i < count; ++i) {
        AGraphicContour* contour = ReadMember(stream);
        AddContour(contour);
        stored.push_back(contour);
    }
    // Adding sorts the nesting, which reverses groups of children: the stored
    // order comes back so that a document reopened unchanged writes the same bytes.
    TakeStoredOrder(stored);
}

AGraphicContour* AGraphicContourFamily::ReadMember(AStreamBase& stream)
{
    AGraphicContour* contour = nullptr;
    ERR_FRAME(frame, "AGraphicContourFamily") {
        ReadOwnedObjectRef(stream, contour);
        // A missing object or one of the wrong class fails the read, since the rest of the class
        // casts its contours without checking.
        if (contour == nullptr || !IsOwnContourClass(*contour))
            ERR_FailSilent();
    }
    ERR_ON_FAILURE(frame) {
        // Claimed here and in no family yet: it would belong to nobody.
        if (contour != nullptr)
            A_DELETE(contour);
    }
    return contour;
}

bool AGraphicContourFamily::IsOwnContourClass(const AGraphicContour& contour) const
{
    // Compares the exact class. A class derived from AGraphicContour is refused as well, which a
    // dynamic_cast would let through.
    return typeid(contour) == typeid(AGraphicContour);
}

// Fails the read if a value is keyed by anything but a member. Write strips such values, so a
// stream it produced passes.
void AGraphicContourFamily::CheckValuesAreMembers()
{
    YBlock<AValueMap*> maps;
    contourValues_.CollectValueMaps(maps);
    for (int32_t m = 0; m < maps.Count(); ++m)
        for (AValueMap::Iterator it = maps.Item(m)->GetIterator(); it.Next() != nullptr;)
            if (!IsMember(it.Key()))
                ERR_FailSilent();
}

// Turns icon values that were stored as Integer into Real ones, 3 becoming 3.0. It does nothing if
// there is no icon map or its type is already different, and it must run after the values have
// been read.
void AGraphicContourFamily::ConvertIntegerIcons()
{
    AValueMap* icons = contourValues_.FindValueMap(kIconKey);
    if (icons == nullptr || icons->GetValueType() != AIntegerType::Instance())
        return;
    // The numbers are copied out because removing the key discards the map they are in. The key
    // then returns with the Real type before any value is set.
    std::vector<std::pair<intptr_t, int32_t>> numbers;
    for (AValueMap::Iterator it = icons->GetIterator(); it.Next() != nullptr;)
        numbers.emplace_back(it.Key(), it.Value().GetLong());
    contourValues_.RemoveKey(kIconKey);
    contourValues_.AddKey(kIconKey, ARealType::Instance());
    for (const auto& [item, icon] : numbers)
        contourValues_.SetValue(kIconKey, item, GeneralValue(double(icon)));
}

AClassTag AGraphicContourFamily::GetTag() const
{
    return MakeClassTag("gcfm");
}

AStreamable* AGraphicContourFamily::CreateForStream()
{
    return A_NEW AGraphicContourFamily();
}

namespace {

// Shared by all families. While it is null, HasValuesDialog answers false and ShowValuesDialog
// gives up without opening anything.
AGraphicContourFamily::ValuesDialogMaker gValuesDialogMaker = nullptr;

// Modes from 2 to 6 make FindPart look at the selection and the vertices; modes outside that range
// only report the contour hit.
constexpr int32_t kFirstDragMode = 2;
constexpr int32_t kLastMode = 6;

ALayer* LayerOf(ALayerView* view)
{
    return dynamic_cast<ALayer*>(view);
}

} // namespace

void AGraphicContourFamily::RefreshColors(ALayerView* view)
{
    ALayer* layer = LayerOf(view);
    if (layer != nullptr && layer->IsColorScaleShown() && layer->GetLayerDocument() != nullptr)
        layer->GetLayerDocument()->ColorsPanel();
}

AGraphicContour* AGraphicContourFamily::FirstSelected() const
{
    for (int32_t i = 0; i < ContourCount(); ++i)
        if (GraphicContourAt(i)->IsSelected())
            return GraphicContourAt(i);
    return nullptr;
}

void AGraphicContourFamily::SyncOverrideKeys(ALayer& layer, const ParametersInfoBlock& parameters,
                                             const YBlock<AExpression*>* removedKeys)
{
    layer.SyncOverrideKeys(parameters, &contourValues_, removedKeys);
}

void AGraphicContourFamily::SetSelectedContoursIcon(ALayerView* view, int32_t icon)
{
    for (int32_t i = 0; i < ContourCount(); ++i) {
        AGraphicContour* contour = GraphicContourAt(i);
        if (!contour->IsSelected())
            continue;
        // Invalidating before and after the change covers both the area of the old icon and that
        // of the new one.
        if (view != nullptr)
            contour->Invalidate(view);
        SetContourIcon(contour, icon);
        if (view != nullptr)
            contour->Invalidate(view);
    }
}

void AGraphicContourFamily::DrawFamily(ALayerView* view, bool plain)
{
    // The family's overrides have to be in the layer's context before the first contour is drawn,
    // so that values evaluated during drawing can find them. They are not taken out again here.
    if (ALayer* layer = LayerOf(view); layer != nullptr && layer->GetEvalContext() != nullptr)
        UseOverrides(*layer->GetEvalContext());
    for (int32_t i = 0; i < ContourCount(); ++i)
        GraphicContourAt(i)->DrawContour(view, plain);
}

void AGraphicContourFamily::Draw(ALayerView* view, intptr_t)
{
    ALayer* layer = LayerOf(view);
    DrawFamily(view, layer != nullptr && layer->IsActive() == 0);
}

void AGraphicContourFamily::DrawOverview(ALayerView* view)
{
    for (int32_t i = 0; i < ContourCount(); ++i)
        GraphicContourAt(i)->DrawOverview(view);
}

void AGraphicContourFamily::Invalidate(ALayerView* view)
{
    for (int32_t i = 0; i < ContourCount(); ++i)
        GraphicContourAt(i)->Invalidate(view);
}

// A miss and the click modes answer the mode; an unselected contour in the
// drag and later modes answers 0, a selected one its vertex or the mode.
int32_t AGraphicContourFamily::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode,
                                        AInteractionHandler** handler, AGraphicItem** part, int32_t* kind)
{
    ALayer* layer = LayerOf(view);
    AContour* found = nullptr;
    // Without a layer or scale manager there is no tolerance to search with, and the call counts
    // as a miss.
    if (layer != nullptr && layer->GetScaleManager() != nullptr)
        found = FindContourNear(layer->ScreenToWorld(point), layer->GetScaleManager()->GetPickTolerance());
    AGraphicContour* contour = static_cast<AGraphicContour*>(found);
    *handler = this;
    *part = contour;
    *kind = 0;
    if (contour == nullptr || mode < kFirstDragMode || mode > kLastMode)
        return mode;
    if (!contour->IsSelected())
        return 0;
    // The outputs already name the whole contour, and the contour's own FindPart may replace them
    // with a finer part. In mode 3 an unselected contour gives 0, a selected one 1 if a part was
    // hit and 3 if not.
    return contour->FindPart(view, point, mode, handler, part, kind) != 0 ? 1 : mode;
}

void AGraphicContourFamily::DeselectAllParts(ALayerView* view, int32_t)
{
    for (int32_t i = 0; i < ContourCount(); ++i)
        GraphicContourAt(i)->Deselect(view);
}

void AGraphicContourFamily::SelectAllParts(ALayerView* view)
{
    for (int32_t i = 0; i < ContourCount(); ++i)
        GraphicContourAt(i)->Select(view);
}

void AGraphicContourFamily::SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t)
{
    for (int32_t i = 0; i < ContourCount(); ++i)
        if (GraphicContourAt(i)->IsInsideRect(view, rect))
            GraphicContourAt(i)->Select(view);
}

void AGraphicContourFamily::TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t)
{
    for (int32_t i = 0; i < ContourCount(); ++i)
        if (GraphicContourAt(i)->IsInsideRect(view, rect))
            GraphicContourAt(i)->ToggleSelection(view);
}

void AGraphicContourFamily::SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>&,
                                                 const APointList& polygon, const AScreenRect&, const ARect&,
                                                 int32_t toggle, int32_t)
{
    for (int32_t i = 0; i < ContourCount(); ++i) {
        AGraphicContour* contour = GraphicContourAt(i);
        // Only a contour lying entirely inside the polygon is affected; one that crosses its edge
        // keeps its state.
        if (contour->RelationToPolygon(polygon) != AContour::kInside)
            continue;
        if (toggle)
            contour->ToggleSelection(view);
        else
            contour->Select(view);
    }
}

int32_t AGraphicContourFamily::GetPartCount()
{
    return ContourCount();
}

int32_t AGraphicContourFamily::GetSelectedCount()
{
    int32_t selected = 0;
    for (int32_t i = 0; i < ContourCount(); ++i)
        selected += GraphicContourAt(i)->IsSelected() ? 1 : 0;
    return selected;
}

AObject* AGraphicContourFamily::CreateTransferContainer(ALayerView*)
{
    AContourItemSet* set = A_NEW AContourItemSet;
    set->AddSelectionOf(*this, false);
    return set;
}

void AGraphicContourFamily::RemoveTransferred(ALayerView* view, AObject* container)
{
    if (auto* set = dynamic_cast<AContourItemSet*>(container))
        set->SelectIn(view, *this);
}

// Moves the selected contours into an owning set. A container that already is such a set is used
// again as it stands, without collecting the current selection; otherwise a new one is filled
// first.
AObject* AGraphicContourFamily::TakeSelection(ALayerView* view, AObject* container)
{
    auto* set = dynamic_cast<AOwningContourItemSet*>(container);
    if (set == nullptr) {
        set = A_NEW AOwningContourItemSet;
        set->AddSelectionOf(*this, true);
    }
    set->TakeFrom(view, *this);
    return set;
}

void AGraphicContourFamily::RestoreTaken(ALayerView* view, AObject*& container)
{
    if (auto* set = dynamic_cast<AOwningContourItemSet*>(container))
        set->PutBack(view, *this);
}

void AGraphicContourFamily::TransferDone(ALayerView* view, AObject*, int32_t)
{
    if (ALayer* layer = LayerOf(view))
        layer->RefreshView();
}

// The mover returned is the token the other drag methods receive. They cast it back and do
// nothing, or refuse the move, when it is some other object.
AObject* AGraphicContourFamily::BeginDrag(ALayerView*, AGraphicItem*, int32_t, const AScreenPoint&)
{
    AContourSelectionMover* mover = A_NEW AContourSelectionMover;
    mover->Fill(*this);
    mover->SetupMarks(*this);
    return mover;
}

void AGraphicContourFamily::GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token)
{
    // With a foreign token the rectangle is left unwritten, so the caller should initialise it.
    if (auto* mover = dynamic_cast<AContourSelectionMover*>(token))
        *out = mover->GetBounds(view, *this);
}

void AGraphicContourFamily::DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement,
                                             int32_t)
{
    if (auto* mover = dynamic_cast<AContourSelectionMover*>(token))
        mover->DrawFeedback(view, *this, displacement);
}

bool AGraphicContourFamily::CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement)
{
    ALayer* layer = LayerOf(view);
    auto* mover = dynamic_cast<AContourSelectionMover*>(token);
    // The check needs world units, so the screen displacement is converted here, whereas MoveBy is
    // handed the world offset directly.
    return layer != nullptr && mover != nullptr && mover->CanMove(*this, layer->ScreenToWorldOffset(displacement));
}

void AGraphicContourFamily::MoveBy(ALayerView* view, AObject* token, const AScreenPoint&, const APoint& world, int32_t)
{
    if (auto* mover = dynamic_cast<AContourSelectionMover*>(token))
        mover->Apply(view, *this, world);
}

void AGraphicContourFamily::EndDrag(ALayerView* view, AObject*, int32_t)
{
    if (ALayer* layer = LayerOf(view))
        layer->RefreshView();
}

void AGraphicContourFamily::ShowPartInfo(ALayerView* view, AGraphicItem* part, int32_t, const AScreenPoint& point)
{
    ALayer* layer = LayerOf(view);
    auto* contour = dynamic_cast<AGraphicContour*>(part);
    if (layer == nullptr || contour == nullptr)
        return;
    const APoint at = layer->ScreenToWorld(point);
    ShowValuesDialog(view, contour, &at);
}

void AGraphicContourFamily::SetValuesDialogMaker(ValuesDialogMaker maker)
{
    gValuesDialogMaker = maker;
}

bool AGraphicContourFamily::HasValuesDialog()
{
    return gValuesDialogMaker != nullptr;
}

// Edits the overrides of one contour and returns true only if the user confirmed. A null contour
// means the first selected one, and a null point means the contour's first vertex.
bool AGraphicContourFamily::ShowValuesDialog(ALayerView* view, AGraphicContour* contour, const APoint* point)
{
    if (contour == nullptr)
        contour = FirstSelected();
    if (contour == nullptr || gValuesDialogMaker == nullptr)
        return false;
    const APoint at = point != nullptr ? *point : contour->GetVertex(0);
    AItemValuesDialog* dialog = gValuesDialogMaker(*this, *contour);
    if (dialog == nullptr)
        return false;
    bool confirmed = false;
    ERR_FRAME(frame, "AGraphicContourFamily") {
        // The decorations are invalidated before the dialog can change the values they depend on,
        // and again after a confirmed edit.
        contour->InvalidateDecorations(view, false);
        confirmed = contourValues_.EditContourValues(*dialog, contour, at) != 0;
        if (confirmed) {
            StoreChosenIcon(*dialog, contour);
            contour->InvalidateDecorations(view, true);
        }
    }
    // The dialog is closed on the failure path as well as on the normal one, since this method
    // holds the only handle it uses to release it.
    ERR_ON_FAILURE(frame) {
        CloseValuesDialog(dialog);
    }
    CloseValuesDialog(dialog);
    // Colors can depend on the edited values, so they are refreshed only after a confirmed edit
    // and once the dialog is gone.
    if (confirmed)
        RefreshColors(view);
    return confirmed;
}

void AGraphicContourFamily::StoreChosenIcon(AItemValuesDialog& dialog, AGraphicContour* contour)
{
    // The combo's entry for no icon; an entry without a label chooses nothing.
    constexpr int32_t kNoIconEntry = 11;
    auto* box = dynamic_cast<ADialogBox*>(&dialog);
    if (box == nullptr)
        return;
    String label;
    box->GetComboLabel(&label, String("Icons"));
    if (label.Length() == 0)
        return;
    const int32_t index = box->GetComboIndex(String("Icons"));
    // Combo entries count from 0 and icons from 1: entry 0 stores icon 1, entry 4 stores icon 5,
    // and entry 11 passes 0, which removes the icon.
    SetContourIcon(contour, index == kNoIconEntry ? 0 : index + 1);
}

void AGraphicContourFamily::CloseValuesDialog(AItemValuesDialog* dialog)
{
    // A dialog window goes with its toolkit window.
    if (auto* window = dynamic_cast<AWindow*>(dialog))
        window->Close(false);
    else
        delete dialog;
}
