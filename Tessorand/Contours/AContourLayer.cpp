/*
 * A layer that keeps its contours in a family object, created on first need through GetFamily and
 * deleted with the layer. Several methods accept a missing family and do nothing. Commands act on
 * the family directly or are posted as command objects, and the menu state is derived from the
 * family's contours and selection. Imports read text into contours while a builder collects those
 * added; that builder is then the record by which UndoImport and RedoImport take them out and put
 * them back. Export writes contours as text blocks, and Write and Read store the family and view
 * flags in one fixed order.
 */
#include "AContourLayer.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

#include "AApplication.h"
#include "AContourBuilder.h"
#include "AContourIconCommand.h"
#include "AContourLayerFunCx.h"
#include "AContourSearchCommand.h"
#include "AGotoContourCommand.h"
#include "AImportDataCommand.h"
#include "AImportDataTarget.h"
#include "ALayerManager.h"
#include "AProgressDialog.h"
#include "AContourResources.h"
#include "AContourTextReader.h"
#include "APendingError.h"
#include "EVENT.h"
#include "AExpression.h"
#include "FormatRealRoundTrip.h"
#include "ALayerDocument.h"
#include "AValueType.h"
#include "AGeographicLayer.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AIconHandle.h"
#include "ALayerTypeRegistrar.h"
#include "AMenuBarManager.h"
#include "AObjectRecord.h"
#include "ARealType.h"
#include "ASearchRequest.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "CommandNumbers.h"
#include "DSPLY.h"
#include "ERR.h"

namespace {

// Ties the stream tag to the function that makes an empty layer. The tag must equal the one GetTag
// returns, or a written layer could not be matched to its class on reading.
AStreamClassRegistrar gRegistrar(AContourLayer::CreateForStream, MakeClassTag("cntl"));

std::string Std(const String& text)
{
    // Copied by length, so a zero byte inside the text does not cut it short.
    return std::string(text.Data(), size_t(text.Length()));
}

// A valid Real value in the shortest form that reads back to the same
// number; everything else as its value type writes it without a format.
String FormatExportedValue(AValueType* type, const GeneralValue& value)
{
    if (type == nullptr)
        return String("???");
    if (type == ARealType::Instance() && value.IsValid())
        return FormatRealRoundTrip(value.GetReal());
    return type->FormatValue(value, nullptr);
}

constexpr int16_t kCmdHiddenItems[] = {1525, 130, 140, 150, 160, 170, 551, 552, 553, 554,
                                       555,  501, 502, 503, 504, 616, 710, 712, 730};
constexpr int16_t kCmdDisabledItems[] = {510, 511, 512, 513, 610, 611, 612};
constexpr int16_t kCmdAfterGotoPosition = 703;
constexpr int16_t kCmdAfterInfo = 712;
constexpr int16_t kCmdAfterIcon = 730;
constexpr int16_t kCmdLayerInfo = 740;
constexpr int32_t kWarningKind = 3;
constexpr uint16_t kFileRefusals = 3003;
constexpr uint16_t kClipboardRefusals = 3004;
constexpr uint16_t kRecordUnreadable = 3005;
constexpr uint16_t kRecordsWithoutObject = 3009;
// Records between two moves of the progress bar.
constexpr int32_t kProgressStride = 64;

ALayer* CreateContourLayer(ACommandHandler* owner, ALayer* parent, const String& kindName, ALayerManager* manager)
{
    return A_NEW AContourLayer(owner, parent, AScreenPoint{}, kindName, manager);
}

} // namespace

AContourLayer::AContourLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin,
                             const String& kindName, ALayerManager* manager)
    : ALayer(owner, parent, origin, kindName, manager)
{
    SetCapabilities(1, 0, 1, 1, 1);
    SetHasColorScale(1);
    // A new layer starts with one Real parameter under the family's contour key, and its
    // expression is the constant 0.
    AExpression* expression = A_NEW AExpression(this);
    expression->SetText(String("0"));
    AddParameter(AGraphicContourFamily::kContourParameter, String(), String(), ARealType::Instance(), expression);
    AddContext(A_NEW AContourLayerFunCx(this));
    // The layer's searches look for contours.
    if (ASearchRequest* request = GetLayerInfo()->GetSearchRequest())
        request->SetDomain(ASearchRequest::kContours);
}

// Used by CreateForStream. It sets neither the parameter nor the capabilities and colour scale
// that the other constructor sets, but the evaluation context and the search domain must be set up
// here as well.
AContourLayer::AContourLayer()
{
    AddContext(A_NEW AContourLayerFunCx(this));
    if (ASearchRequest* request = GetLayerInfo()->GetSearchRequest())
        request->SetDomain(ASearchRequest::kContours);
}

AContourLayer::~AContourLayer()
{
    // The layer owns its family; commands and other users merely borrow the pointer.
    if (family_ != nullptr)
        A_DELETE(family_);
}

void AContourLayer::RegisterKinds()
{
    // The kinds' default parameter contexts: the kind descriptor has no place for
    // them, and without an owner they answer no name.
    static AContourLayerFunCx informationDefaults(nullptr);
    static AContourLayerFunCx domainDefaults(nullptr);
    struct Kind {
        const char* name;
        ALayerCreator creator;
        int32_t code;
    };
    // Both kinds hold contours and have parameters; they differ in the function that makes the
    // layer and in the kind code.
    for (const Kind& kind : {Kind{"Information", CreateContourLayer, ALayerType::kNone},
                             Kind{"Domain", AGeographicLayer::CreateGeographicLayer, ALayerType::kDomain}}) {
        ALayerType type;
        type.creator = kind.creator;
        type.holdsContours = 1;
        type.hasParameters = 1;
        type.kindCode = kind.code;
        ALayerTypeRegistrar registrar(kind.name, type);
    }
}

// The new contour is not yet part of the family: AddContour must follow, so that a caller can fill
// in its name and values first.
AGraphicContour* AContourLayer::CreateContour(const APointList& points)
{
    return GetFamily()->CreateContour(this, points);
}

void AContourLayer::AddContour(AGraphicContour* contour)
{
    GetFamily()->AddContour(contour);
}

void AContourLayer::RemoveContour(AGraphicContour* contour)
{
    // Invalidated while the contour still belongs to the family, since afterwards nothing here
    // would repaint the area it covered.
    contour->Invalidate(this);
    GetFamily()->RemoveContour(contour);
}

int32_t AContourLayer::CanAddPolygon(const APointList& points, bool closed, bool onePoint)
{
    // Without a family there is no contour to cross, so the polygon is accepted, and asking does
    // not create a family.
    if (family_ == nullptr)
        return 1;
    return family_->NoContourCrossesPolygon(points, closed, onePoint) ? 1 : 0;
}

AGraphicContourFamily* AContourLayer::GetFamily()
{
    EnsureFamily();
    return family_;
}

void AContourLayer::CreateFamily()
{
    if (family_ == nullptr)
        family_ = A_NEW AGraphicContourFamily(this);
}

void AContourLayer::EnsureFamily()
{
    if (family_ != nullptr)
        return;
    CreateFamily();
    // Parameters may have been added before the family existed, and AddParameterKey passes them by
    // in that case. The new family therefore catches up with all of them here.
    SyncFamilyKeys(nullptr);
}

void AContourLayer::SyncFamilyKeys(const YBlock<AExpression*>* removedKeys)
{
    if (family_ != nullptr)
        family_->SyncOverrideKeys(*this, GetInfo()->GetParameters(), removedKeys);
}

RES_Obj AContourLayer::GetIcon(int32_t number)
{
    ALayerDocument* document = GetLayerDocument();
    // Null is the answer both without a document and for a number the document has no icon for.
    AIconHandle* icon = document != nullptr ? document->GetIcon(number) : nullptr;
    return icon != nullptr ? icon->GetIcon() : nullptr;
}

int32_t AContourLayer::AppendContourPoint(APointList& points, const APoint& point)
{
    return points.AppendIfNoCrossing(point) ? 1 : 0;
}

void AContourLayer::RemoveParameterKey(int32_t itemKind, AExpression* key)
{
    // Keys of other item kinds do not concern the family. Without a family nothing is lost,
    // because EnsureFamily synchronizes the keys when it creates one.
    if (family_ != nullptr && itemKind == kContourItems)
        family_->RemoveParameterKey(key);
}

void AContourLayer::AddParameterKey(int32_t itemKind, AExpression* key)
{
    if (family_ != nullptr && itemKind == kContourItems)
        family_->AddParameterKey(key);
}

AValueType* AContourLayer::GetValueType()
{
    return ARealType::Instance();
}

GeneralValue AContourLayer::GetContourValue(AEvalContext& context)
{
    // Creates the family if needed, so a layer without contours still gets its answer from there.
    return GetFamily()->GetContourValue(this, context);
}

void AContourLayer::DrawContents(const AScreenRect&)
{
    // The second argument is true when the layer is not the active one.
    if (family_ != nullptr)
        family_->DrawFamily(this, IsActive() == 0);
}

void AContourLayer::DrawOutline()
{
    if (family_ != nullptr)
        family_->DrawOverview(this);
}

int32_t AContourLayer::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode,
                                AInteractionHandler** handler, AGraphicItem** part, int32_t* kind)
{
    return GetFamily()->FindPart(view, point, mode, handler, part, kind);
}

AInteractionHandler* AContourLayer::GetTopOwner()
{
    return GetFamily();
}

void AContourLayer::FlipViewFlag(ViewFlag flag)
{
    // Repainted for both states, because names, values or icons may cover areas outside the
    // contours: the first call covers what is about to vanish, the second what is about to appear.
    GetFamily()->Invalidate(this);
    SetViewFlag(flag, !Flag(flag));
    GetFamily()->Invalidate(this);
}

void AContourLayer::ShowNextSelected()
{
    AGraphicContourFamily* family = GetFamily();
    // Resumes behind the contour shown last, so that repeated commands step through the selection
    // in family order. When no selected contour is left from there on, it beeps and leaves the
    // stored index as it is.
    for (int32_t i = GetNextSelectedIndex(); i < family->ContourCount(); ++i) {
        if (family->GraphicContourAt(i)->IsSelected()) {
            FlashPosition(family->GraphicContourAt(i)->GetVertex(0));
            SetNextSelectedIndex(i + 1);
            return;
        }
    }
    DSPLY_Beep();
}

void AContourLayer::DoCommand(int16_t number)
{
    switch (number) {
    case kCmdNextSelected:
        ShowNextSelected();
        break;
    case kCmdSpareViewFlag:
        FlipViewFlag(kContourSpareViewFlag);
        break;
    case kCmdContourNames:
        FlipViewFlag(kContourNamesShown);
        break;
    case kCmdContourValues:
        FlipViewFlag(kContourValuesShown);
        break;
    case kCmdContourIcons:
        FlipViewFlag(kContourIconsShown);
        break;
    case kCmdContoursFilled:
        SetViewFlag(kContoursFilled, !ContoursFilled());
        GetFamily()->Invalidate(this);
        break;
    case kCmdContoursInfo:
        GetFamily()->ShowValuesDialog(this, nullptr, nullptr);
        break;
    case kCmdSearchContours:
        PostCommand(A_NEW AContourSearchCommand(number, this, GetFamily()));
        break;
    case kCmdGotoObject1:
        PostCommand(A_NEW AGotoContourCommand(number, this, family_));
        break;
    case kCmdNoIcon:
        // Icon number 0 means no icon.
        PostCommand(A_NEW AContourIconCommand(number, this, GetFamily(), 0));
        break;
    case kCmdImportData:
        PostCommand(A_NEW AImportDataCommand(number, this));
        break;
    default:
        if (number >= kCmdFirstIcon && number <= kCmdLastIcon) {
            // Icon numbers start at 1, because 0 is taken: the command kCmdFirstIcon gives icon 1
            // and kCmdFirstIcon + 4 gives icon 5. UpdateIconChecks turns the numbers back in the
            // same way.
            PostCommand(A_NEW AContourIconCommand(number, this, GetFamily(), number - kCmdFirstIcon + 1));
            break;
        }
        ALayer::DoCommand(number);
        break;
    }
}

void AContourLayer::UpdateMenus()
{
    // The base class sets its items first, so that the contour settings below win where both touch
    // the same item.
    ALayer::UpdateMenus();
    // The menu bar is shared between layers, so a layer that is not active must leave it alone.
    // The test for null also covers UpdateContourMenus and UpdateIconChecks, which use the menu
    // bar without a test of their own.
    if (AMenuBarManager::Current() != nullptr && IsActive())
        UpdateContourMenus();
}

void AContourLayer::UpdateContourMenus()
{
    AMenuBarManager* menus = AMenuBarManager::Current();
    AGraphicContourFamily* family = GetFamily();
    const int32_t n = family->ContourCount();
    const int32_t selected = family->GetSelectedCount();
    menus->SetMenuItemVisible(kCmdImportDXF, true);
    menus->SetMenuItemVisible(kCmdImportData, true);
    menus->SetMenuItemEnabled(kCmdImportData, true);
    for (int16_t item : kCmdHiddenItems)
        menus->SetMenuItemVisible(item, false);
    for (int16_t item : kCmdDisabledItems)
        menus->SetMenuItemEnabled(item, false);
    menus->SetMenuItemEnabled(kCmdSearchContours, n > 0);
    const struct {
        int16_t command;
        bool enabled;
        bool checked;
    } flags[] = {{kCmdSpareViewFlag, false, ContourSpareViewFlag()},
                 {kCmdContourNames, true, ContourNamesShown()},
                 {kCmdContourValues, true, ContourValuesShown()},
                 {kCmdContourIcons, true, ContourIconsShown()},
                 {kCmdContoursFilled, true, ContoursFilled()}};
    for (const auto& flag : flags) {
        menus->SetMenuItemVisible(flag.command, true);
        menus->SetMenuItemEnabled(flag.command, flag.enabled);
        menus->SetMenuItemChecked(flag.command, flag.checked);
    }
    menus->SetMenuItemVisible(kCmdGotoObject1, true);
    menus->SetMenuItemEnabled(kCmdGotoObject1, n > 0);
    menus->SetMenuItemLabel(kCmdGotoObject1, String("Goto Contour..."));
    menus->SetMenuItemVisible(kCmdContoursInfo, true);
    menus->SetMenuItemEnabled(kCmdContoursInfo, selected > 0);
    menus->SetMenuItemLabel(kCmdContoursInfo, String("Contours Info..."));
    for (int16_t item : {kCmdAfterGotoPosition, kCmdAfterInfo, kCmdAfterIcon})
        menus->SetNextMenuItemVisible(item, true);
    menus->SetMenuItemVisible(kCmdContourIcon, true);
    menus->SetMenuItemEnabled(kCmdContourIcon, n > 0);
    menus->SetMenuItemLabel(kCmdContourIcon, String("Contour Icon"));
    menus->SetMenuItemVisible(kCmdLayerInfo, true);
    for (int16_t item = kCmdFirstIcon; item <= kCmdLastIcon; ++item)
        menus->SetMenuItemEnabled(item, n > 0);
    menus->SetMenuItemEnabled(kCmdNoIcon, n > 0);
    UpdateIconChecks();
}

void AContourLayer::UpdateIconChecks()
{
    AMenuBarManager* menus = AMenuBarManager::Current();
    // All marks are cleared first, so that each early return below leaves the menu without a mark.
    for (int16_t item = kCmdFirstIcon; item <= kCmdLastIcon; ++item)
        menus->SetMenuItemChecked(item, false);
    menus->SetMenuItemChecked(kCmdNoIcon, false);
    AGraphicContourFamily* family = GetFamily();
    // -1 means that no selected contour has been met yet; 0 could not serve, as it is the number
    // for no icon.
    int32_t shared = -1;
    for (int32_t i = 0; i < family->ContourCount(); ++i) {
        AGraphicContour* contour = family->GraphicContourAt(i);
        if (!contour->IsSelected())
            continue;
        const int32_t icon = family->GetContourIcon(contour);
        // Selected contours with icons 3 and 3 mark the item of icon 3, while 3 and 5 mark none.
        if (shared >= 0 && icon != shared)
            return;
        shared = icon;
    }
    // With nothing selected shared is still -1 and neither branch applies. A number above the
    // range of icon commands has no menu item and is passed over too.
    if (shared == 0)
        menus->SetMenuItemChecked(kCmdNoIcon, true);
    else if (shared > 0 && shared <= kCmdLastIcon - kCmdFirstIcon + 1)
        menus->SetMenuItemChecked(int16_t(kCmdFirstIcon - 1 + shared), true);
}

String AContourLayer::FormatPosition(const AScreenPoint& point)
{
    String text = ALayer::FormatPosition(point);
    ALayerInfo* info = GetLayerInfo();
    // The base text stands alone when the layer's info says it holds no contours.
    if (info == nullptr || info->HoldsContours() == 0)
        return text;
    const APoint world = ScreenToWorld(point);
    AEvalContext context(world.x, world.y, GeneralValue(0.0), GeneralValue(0.0), 1);
    // The options must be in the context before the evaluation, so that the value shown follows
    // the layer's settings.
    context.SetEvaluationMode(info->GetOptions());
    const GeneralValue value = GetContourValue(context);
    text = text + GetName() + String(": ") + ARealType::Instance()->FormatValue(value, nullptr);
    if (info->GetShowUnits() != 0 && info->GetDescription().Length() > 0)
        text = text + String(" [") + info->GetDescription() + String("]");
    return text;
}

void AContourLayer::SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>* removedKeys)
{
    // The base class must take over the new info first, since SyncFamilyKeys reads the parameters
    // from it. The removed keys tell the family which overrides have lost their parameter.
    ALayer::SetLayerInfo(info, removedKeys);
    SyncFamilyKeys(removedKeys);
}

void AContourLayer::UpdateCommandStates()
{
    ALayer::UpdateCommandStates();
    // Export and copy depend on the current state, unlike in the constructor, where both start as
    // 1.
    SetCapabilities(CanExport(), 0, CanCopy(), 1, 1);
}

void AContourLayer::ComputeValueRange(double* minimum, double* maximum)
{
    *minimum = 0;
    *maximum = 100;
    // The range stays 0 to 100 when there are no contours or no colour expression to evaluate.
    AExpression* color = family_ != nullptr && family_->ContourCount() > 0 ? GetColorExpression() : nullptr;
    if (color == nullptr)
        return;
    // Null selects the layer's own context, the same one the loop uses, so that values set on
    // single contours take part in the colour expression.
    SetEvalContext(nullptr);
    AEvalContext* context = GetEvalContext();
    for (int32_t i = 0; i < family_->ContourCount(); ++i) {
        AGraphicContour* contour = family_->GraphicContourAt(i);
        // Object and point must both be set for each contour, because one context serves the whole
        // loop. The first vertex stands for the contour.
        context->SetObjectIndex(intptr_t(contour), AEvalContext::kContourObject);
        context->SetPoint(contour->GetVertex(0));
        const double value = color->Eval(*context).GetReal();
        // The first contour replaces the default instead of widening it: values 20 and 30 give 20
        // to 30, not 0 to 100.
        if (i == 0 || value < *minimum)
            *minimum = value;
        if (i == 0 || value > *maximum)
            *maximum = value;
    }
}

void AContourLayer::SetEvalContext(AEvalContext* context)
{
    // Keeps no reference to the context; it lends the family's overrides to the one given, or to
    // the layer's own for null.
    if (family_ != nullptr)
        family_->UseOverrides(context != nullptr ? *context : *GetEvalContext());
}

void AContourLayer::Install(ACommandHandler* document, ALayer* parent)
{
    ALayer::Install(document, parent);
    // Told after the base class has installed the layer, so that the values are looked at anew in
    // their new document.
    if (family_ != nullptr)
        family_->ValuesChanged();
}

void AContourLayer::ExportObjects(std::ostream& out, int32_t, int32_t selectedOnly, int32_t copyDelimiter)
{
    if (family_ == nullptr)
        return;
    ALayerDocument* document = GetLayerDocument();
    // Without a document the delimiter is a tab, and names and parameters are both written.
    String delimiter = document == nullptr  ? String("^t")
                       : copyDelimiter != 0 ? document->GetCopyPasteDelimiter()
                                            : document->GetExportDelimiter();
    // The two characters ^t, in either case, stand for a tab and are turned into a real one; any
    // other delimiter is written as it is.
    const std::string separator = delimiter.ToUpper() == String("^T") ? std::string("\t") : Std(delimiter);
    const bool names = document == nullptr || document->CopiesNames();
    const bool parameters = document == nullptr || document->CopiesParameters();
    for (int32_t i = 0; i < family_->ContourCount(); ++i) {
        AGraphicContour* contour = family_->GraphicContourAt(i);
        if (selectedOnly != 0 && !contour->IsSelected())
            continue;
        if (i > 0)
            out << '\n';
        ExportContour(out, contour, separator, names, parameters);
    }
}

void AContourLayer::ExportContour(std::ostream& out, AGraphicContour* contour, const std::string& delimiter, bool names,
                                  bool parameters)
{
    if (names) {
        const std::string name = Std(contour->GetName());
        // The reader takes a CR before the line feed for part of the line end:
        // a name that ends in a CR keeps it through a second one.
        out << "## Name:" << name << (!name.empty() && name.back() == '\r' ? "\r\n" : "\n");
    }
    out << "# Points Count" << delimiter << "Value" << '\n';
    out << contour->VertexCount();
    if (parameters) {
        // The parameters are evaluated at the contour's first vertex, with the contour itself as
        // the object, so that its overrides apply.
        const APoint first = contour->GetVertex(0);
        AEvalContext context(first.x, first.y, GeneralValue(0.0), GeneralValue(0.0), 1);
        context.SetLayer(this);
        context.SetObjectIndex(intptr_t(contour), AEvalContext::kContourObject);
        family_->UseOverrides(context);
        const int32_t count = CountParameters(ALayerInfo::kLayerWide);
        for (int32_t k = 0; k < count; ++k) {
            AExpression* expression = GetParameterExpression(ALayerInfo::kLayerWide, k);
            AValueType* type = GetParameterType(ALayerInfo::kLayerWide, k);
            // EvaluateParameter takes the parameter from the context, so the key must be set anew
            // in each round.
            context.SetParameterKey(expression);
            // A stored value has the parameter's type; a computed one is a Real.
            GeneralValue value = contour->EvaluateParameter(context);
            if (family_->IsNotOverridden(expression, contour))
                value = ConvertValue(value, nullptr, type);
            out << delimiter << Std(FormatExportedValue(type, value));
        }
    }
    out << '\n' << "# X pos" << delimiter << "Y pos" << '\n';
    for (int32_t k = 0; k < contour->VertexCount(); ++k) {
        const APoint p = contour->GetVertex(k);
        // Coordinates are written in the form that reads back to the same number, so export
        // followed by import does not shift a vertex.
        out << Std(FormatRealRoundTrip(p.x)) << delimiter << Std(FormatRealRoundTrip(p.y)) << '\n';
    }
}

AObject* AContourLayer::ImportObjects(std::istream& in, int32_t, ARect* bounds, int32_t fromClipboard, int64_t, int32_t)
{
    EVENT_Update();
    AContourBuilder* builder = A_NEW AContourBuilder(this);
    ERR_FRAME(frame, "AContourLayer") {
        AContourTextReader reader(in, fromClipboard != 0);
        ImportBlocks(reader, *builder, bounds, fromClipboard != 0);
    }
    ERR_ON_FAILURE(frame) {
        // Contours already added must leave the family before the builder is deleted, for the
        // builder holds the list of them.
        builder->TakeOut();
        A_DELETE(builder);
    }
    // Reached once the whole text has been read, so contours of a failed import are not shown
    // halfway. The builder returned is the record UndoImport expects.
    builder->ShowAndSelect();
    RefreshView();
    return builder;
}

AContourLayer::ImportExtent::ImportExtent(ARect* rect) : rect_(rect)
{
    // A rectangle that already has an extent is widened. An empty one is replaced by the first
    // point, so that its corner does not count as a point of the import.
    if (rect_ != nullptr && !rect_->IsEmpty()) {
        grown_ = true;
        minX_ = rect_->GetX();
        minY_ = rect_->GetY();
        maxX_ = rect_->GetMaxX();
        maxY_ = rect_->GetMaxY();
    }
}

void AContourLayer::ImportExtent::Include(const APoint& p)
{
    if (rect_ == nullptr)
        return;
    // The first point sets all four limits: (5, 7) followed by (2, 9) gives x from 2 to 5 and y
    // from 7 to 9.
    if (!grown_) {
        minX_ = maxX_ = p.x;
        minY_ = maxY_ = p.y;
        grown_ = true;
    } else {
        minX_ = std::min(minX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxX_ = std::max(maxX_, p.x);
        maxY_ = std::max(maxY_, p.y);
    }
    *rect_ = ARect(minX_, minY_, maxX_, maxY_);
}

// Works in two stages: first all blocks are read and checked on their own, then those kept are
// tested against the family and added. A format error in the first stage thus comes before any
// contour is added.
void AContourLayer::ImportBlocks(AContourTextReader& reader, AContourBuilder& builder, ARect* bounds,
                                 bool fromClipboard)
{
    bool vertexRefused = false;
    bool contourRefused = false;
    int32_t blocks = 0;
    ImportExtent extent(bounds);
    // Blocks stay where they were read: a point list is copied, not moved.
    std::deque<ReadBlock> read;
    for (;;) {
        // Emptied for each block, so that a block without a name or values does not inherit those
        // of the one before.
        builder.Reset();
        reader.SkipComments(&builder);
        int32_t count = 0;
        if (!reader.ReadCount(&count))
            break;
        // No block has fewer than no vertices: the text is damaged.
        if (count < 0)
            reader.FormatError();
        reader.ReadValues(builder);
        // The comments here stand between the count and the vertices. With a count of 0 no
        // vertices follow, and skipping would swallow comments that belong to the next block, its
        // name among them.
        if (count > 0)
            reader.SkipComments(nullptr);
        ReadBlock& block = read.emplace_back();
        if (!ReadBlockVertices(reader, count, block.points, extent, &vertexRefused)) {
            read.pop_back();
            continue;
        }
        // Counts well-formed blocks even if they have no vertices, so a text with nothing but
        // empty blocks is not taken for a format error below.
        ++blocks;
        if (block.points.Count() == 0) {
            read.pop_back();
            continue;
        }
        // Copied out now, because the same builder is emptied for the next block.
        block.name = builder.GetName();
        for (int32_t i = 0; i < builder.GetValues().Count(); ++i)
            block.values.push_back(builder.GetValues().Item(i));
    }
    if (!vertexRefused && blocks == 0)
        reader.FormatError();
    // With the whole text read, closed lines and single points go first and
    // the open lines, which may have to lie apart from every other contour,
    // after them: what is kept does not depend on the order of the blocks.
    std::vector<std::pair<size_t, AGraphicContour*>> added;
    for (const bool linesPass : {false, true})
        for (size_t i = 0; i < read.size(); ++i) {
            const ReadBlock& block = read[i];
            const bool closed = block.points.IsClosed();
            const bool onePoint = block.points.Count() == 1;
            // The first pass, with linesPass false, skips the open lines; the second skips closed
            // lines and single points. Each block thus gets its turn in exactly one pass.
            if (linesPass == (closed || onePoint))
                continue;
            // Tested right before adding, so a block is also held against the contours that this
            // import has already added.
            if (CanAddPolygon(block.points, closed, onePoint) == 0) {
                contourRefused = true;
                continue;
            }
            builder.Reset();
            builder.SetName(block.name);
            for (const GeneralValue& value : block.values)
                builder.AddValue(value);
            AddImportedContour(block.points, builder);
            // The block's position is kept with its contour, so that the order of the text can be
            // restored afterwards.
            added.emplace_back(i, builder.Contours().Item(builder.Contours().Count() - 1));
        }
    builder.Reset();
    // The kept contours join the family in the order of the text.
    if (!std::is_sorted(added.begin(), added.end())) {
        // The family is called directly, since the contours are still not drawable and need no
        // repainting. The same objects are put back, and the builder's list of them stays valid.
        for (auto at = added.rbegin(); at != added.rend(); ++at)
            GetFamily()->RemoveContour(at->second);
        std::sort(added.begin(), added.end());
        for (const auto& [index, contour] : added)
            AddContour(contour);
    }
    if (vertexRefused || contourRefused) {
        // One warning covers all refused blocks, however many there are. The import itself goes on
        // as a success with what was kept, so the pending error is cleared.
        if (AApplication* application = AApplication::Current())
            application->ReportError(kWarningKind, AContourTextReader::kImportFailed,
                                     fromClipboard ? kClipboardRefusals : kFileRefusals);
        APendingError::Clear();
    }
}

bool AContourLayer::ReadBlockVertices(AContourTextReader& reader, int32_t count, APointList& points,
                                      ImportExtent& extent, bool* vertexRefused)
{
    bool bad = false;
    for (int32_t k = 0; k < count; ++k) {
        const APoint p = reader.ReadVertex(k == count - 1);
        // A refused vertex spoils the block but does not end the loop: the remaining vertices must
        // still be read so that the reader stands at the start of the next block.
        if (AppendContourPoint(points, p) == 0) {
            *vertexRefused = true;
            bad = true;
        }
        // The extent covers each vertex read, including those of blocks that are refused.
        extent.Include(p);
    }
    return !bad;
}

void AContourLayer::AddImportedContour(const APointList& points, AContourBuilder& builder)
{
    AGraphicContour* contour = CreateContour(points);
    // Name and values are applied before the contour enters the family.
    builder.ApplyTo(contour);
    builder.AddContour(contour);
    // Not drawable while the import runs; the importing methods call ShowAndSelect on the builder
    // once everything has been read.
    contour->SetDrawable(false);
    AddContour(contour);
}

AContourBuilder* AContourLayer::ImportData(std::istream& in, int32_t, const String& layerName, const String& kind,
                                           int64_t size)
{
    ALayerManager* manager = GetLayerManager();
    ALayer* layer = manager != nullptr ? manager->GetLayerByName(layerName) : nullptr;
    const bool blocks = kind == String("Blocks");
    const bool elements = kind == String("Elements");
    // The kind must be exactly Blocks, Elements or Nodes, and the named layer must exist, since
    // the records give numbers of its objects instead of coordinates.
    if (layer == nullptr || !(blocks || elements || kind == String("Nodes")))
        APendingError::Raise(APendingError::kError, AContourTextReader::kImportFailed, AContourTextReader::kFileFormat);
    const std::unique_ptr<AImportDataTarget> target(AImportDataTarget::Make(layer, blocks ? AImportDataTarget::kBlocks
                                                                                   : elements
                                                                                       ? AImportDataTarget::kElements
                                                                                       : AImportDataTarget::kNodes));
    EVENT_Update();
    auto* progress = A_NEW AProgressDialog(String("Importing data..."), false, false);
    // The range is the size of the input, which matches the stream positions that
    // ImportDataRecords reports.
    progress->BeginPhase(0, double(size), 100);
    AContourBuilder* builder = A_NEW AContourBuilder(this);
    // Declared outside the error frame, because the counts are reported after it.
    DataImportTally tally;
    ERR_FRAME(frame, "AContourLayer") {
        AContourTextReader reader(in, false);
        ImportDataRecords(in, reader, *builder, target.get(), blocks, *progress, tally);
    }
    ERR_ON_FAILURE(frame) {
        // Same order as in ImportObjects, and the progress dialog must be closed on this path as
        // well.
        builder->TakeOut();
        A_DELETE(builder);
        progress->Close(false);
    }
    progress->Close(false);
    ReportDataImportDrops(tally, layerName);
    // Without a single contour there is nothing to undo, so no record is returned.
    if (builder->Contours().Count() == 0) {
        A_DELETE(builder);
        return nullptr;
    }
    builder->ShowAndSelect();
    RefreshView();
    return builder;
}

// A record is one number for nodes and elements or two for blocks, followed by values. The target
// turns the numbers into a point, and each record ends as a contour, as unknown or as refused.
void AContourLayer::ImportDataRecords(std::istream& in, AContourTextReader& reader, AContourBuilder& builder,
                                      const AImportDataTarget* target, bool blocks, AProgressDialog& progress,
                                      DataImportTally& tally)
{
    for (;;) {
        builder.Reset();
        // Moves the bar at records 0, 64, 128 and so on. tellg gives -1 on a failed stream, hence
        // the test.
        if (tally.records % kProgressStride == 0 && in.good())
            progress.SetValue(double(in.tellg()));
        reader.SkipComments(&builder);
        int32_t first = 0;
        int32_t second = 0;
        // No number here means a regular end of the text.
        if (!reader.ReadWholeNumber(&first, kRecordUnreadable))
            break;
        if (blocks) {
            reader.SkipComments(&builder);
            // Here a missing number is an error, because a block record has begun and needs its
            // second half.
            if (!reader.ReadWholeNumber(&second, kRecordUnreadable))
                reader.FormatError(kRecordUnreadable);
        }
        reader.ReadValues(builder, kRecordUnreadable);
        ++tally.records;
        APoint at;
        // An unknown object drops this record but not the import; the count is reported at the
        // end.
        if (target == nullptr || !target->Locate(first, second, &at))
            ++tally.unknown;
        else if (!ImportDataPoint(at, builder))
            ++tally.refused;
    }
    // A text without any record is taken for a file of the wrong format.
    if (tally.records == 0)
        reader.FormatError(AContourTextReader::kFileFormat);
}

bool AContourLayer::ImportDataPoint(const APoint& at, AContourBuilder& builder)
{
    APointList points;
    points.Append(at);
    // Passed as an open contour of one point, the same way ImportBlocks tests single points.
    if (CanAddPolygon(points, false, true) == 0)
        return false;
    AddImportedContour(points, builder);
    return true;
}

void AContourLayer::ReportDataImportDrops(const DataImportTally& tally, const String& layerName)
{
    AApplication* application = AApplication::Current();
    if (application == nullptr)
        return;
    // The two reasons are reported apart, each with the pending error cleared behind it, so that
    // nothing from the first report remains for the second.
    if (tally.refused > 0) {
        application->ReportError(kWarningKind, AContourTextReader::kImportFailed, kFileRefusals);
        APendingError::Clear();
    }
    if (tally.unknown > 0) {
        // The parameters, the number of dropped records and the layer's name, must be set before
        // ReportError uses them.
        APendingError::SetParameter(1, String(std::to_string(tally.unknown).c_str()));
        APendingError::SetParameter(2, layerName);
        application->ReportError(kWarningKind, AContourTextReader::kImportFailed, kRecordsWithoutObject);
        APendingError::Clear();
    }
}

void AContourLayer::UndoImport(AObject* record)
{
    // A null record or one of another class fails the cast and is passed over.
    if (auto* builder = dynamic_cast<AContourBuilder*>(record))
        builder->TakeOut();
}

void AContourLayer::RedoImport(AObject* record)
{
    if (auto* builder = dynamic_cast<AContourBuilder*>(record))
        builder->PutBack();
}

bool AContourLayer::IsOwnFamilyClass(const AGraphicContourFamily& family) const
{
    // Compares the exact class, so a family of a derived class is refused as well, which a
    // dynamic_cast would let through.
    return typeid(family) == typeid(AGraphicContourFamily);
}

void AContourLayer::Write(AStreamBase& stream)
{
    // The order is part of the stored format: base class, family, then one bool per flag. Read
    // must take them in the same order and number.
    ALayer::Write(stream);
    WriteObjectRef(stream, family_);
    for (int32_t flag : flags_)
        stream.WriteBool(flag != 0);
}

void AContourLayer::Read(AStreamBase& stream)
{
    ALayer::Read(stream);
    AGraphicContourFamily* family = nullptr;
    ReadOwnedObjectRef(stream, family);
    if (family != nullptr && !IsOwnFamilyClass(*family)) {
        // Deleted while family_ is still unset, so that the layer's destructor cannot delete it a
        // second time. Up to this point the local pointer is the owner.
        A_DELETE(family);
        ERR_FailSilent();
    }
    family_ = family;
    // A layer written before it needed a family has none here. Otherwise the values are tied to
    // this layer again.
    if (family_ != nullptr)
        family_->GetContourValues().SetOwnerLayer(this);
    for (int32_t& flag : flags_)
        flag = stream.ReadBool() ? 1 : 0;
}

AClassTag AContourLayer::GetTag() const
{
    return MakeClassTag("cntl");
}

AStreamable* AContourLayer::CreateForStream()
{
    return A_NEW AContourLayer();
}
