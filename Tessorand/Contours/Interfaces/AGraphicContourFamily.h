// The contour family of an information layer: drawable and storable, with
// the per-contour override values and icons of its contours, and the value of
// a contour parameter for a contour or at any point. Stored under "gcfm".
#pragma once

#include <cstdint>

#include "ACntrOverrideValues.h"
#include "AContourFamily.h"
#include "AGraphicItem.h"
#include "AInteractionHandler.h"
#include "AStreamable.h"
#include "GeneralValue.h"

class AGraphicContour;
class AExpression;
class AItemValuesDialog;
class ALayer;
class ALayerView;
class ParametersInfoBlock;

class AGraphicContourFamily : public AContourFamily,
                              public AInteractionHandler,
                              public AStreamable,
                              public AGraphicItem {
public:
    static constexpr AOverrideValues::Key kIconKey = -3;
    static constexpr int32_t kContourParameter = 16;
    static constexpr int32_t kInteractionKind = 1;

    // Without the icon key: the stream registry's form.
    AGraphicContourFamily();
    explicit AGraphicContourFamily(ALayer* owner);
    ~AGraphicContourFamily() override;

    // The contour must be a drawn contour.
    void AddContour(AContour* contour) override;
    void RemoveContour(AContour* contour) override;
    double SampleValue(uint64_t tag, AEvalContext& context) override;

    virtual bool HasClosedContour() const;
    virtual AGraphicContour* CreateContour(ALayer* layer, const APointList& points);
    virtual bool IsNestingValid() const;
    // IsNestingValid, asked again only when parents may have changed since.
    bool IsNestingKnownValid();
    // The parameter's value at the context's point or object, always as a Real:
    // expressions and the layer references compute on Reals.
    virtual GeneralValue GetContourValue(ALayer* layer, AEvalContext& context);
    virtual GeneralValue EvaluateValue(ALayer* layer, AEvalContext& context, AExpression* parameter);
    virtual void UseOverrides(AEvalContext& context);
    virtual void SetContourIcon(AGraphicContour* contour, int32_t icon);
    virtual int32_t GetContourIcon(AGraphicContour* contour);
    virtual bool ContourHasIcon(AGraphicContour* contour);
    virtual void AddParameterKey(AExpression* key);
    virtual void RemoveParameterKey(AExpression* key);
    virtual void AddParameterKeys(const ParametersInfoBlock& parameters);
    virtual bool IsNotOverridden(AExpression* key, AGraphicContour* contour);
    virtual GeneralValue GetOverrideValue(AExpression* key, AGraphicContour* contour, bool tolerant);
    virtual void SetOverrideValue(AExpression* key, AGraphicContour* contour, const GeneralValue& value);
    virtual void ValuesChanged() {}
    // Gives the contour table a key for every parameter of the block and drops
    // the removed keys, through the layer.
    virtual void SyncOverrideKeys(ALayer& layer, const ParametersInfoBlock& parameters,
                                  const YBlock<AExpression*>* removedKeys);
    virtual void SetSelectedContoursIcon(ALayerView* view, int32_t icon);
    // Every contour draws itself, after the contour table became the override
    // provider of the layer's context.
    virtual void DrawFamily(ALayerView* view, bool plain);
    // The fields of the values dialog for a contour and its icon choice;
    // without a contour the first selected one. The dialog edits the values.
    virtual bool ShowValuesDialog(ALayerView* view, AGraphicContour* contour, const APoint* point);
    // The first selected contour, or none.
    AGraphicContour* FirstSelected() const;
    // Brings the document's colour panel up to date while colours show.
    static void RefreshColors(ALayerView* view);
    // While a contour is being drawn: besides no crossing, an open line of an
    // information layer must lie apart from every contour.
    virtual bool NoContourCrossesPolygon(const APointList& points, bool closed, bool onePoint);
    using AContourFamily::NoContourCrossesPolygon;

    void Draw(ALayerView* view, intptr_t context) override;
    void DrawOverview(ALayerView* view) override;
    void Invalidate(ALayerView* view) override;

    // The contour near the point; in the drag and later modes a selected
    // contour's vertex within 3 pixels takes over.
    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;
    void DeselectAllParts(ALayerView* view, int32_t kind) override;
    void SelectAllParts(ALayerView* view) override;
    void SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    void TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    // Only contours that lie inside the lasso.
    void SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>& path, const APointList& polygon,
                              const AScreenRect& rect, const ARect& worldRect, int32_t toggle, int32_t kind) override;
    int32_t GetPartCount() override;
    int32_t GetSelectedCount() override;
    AObject* CreateTransferContainer(ALayerView* view) override;
    void RemoveTransferred(ALayerView* view, AObject* container) override;
    AObject* TakeSelection(ALayerView* view, AObject* container) override;
    void RestoreTaken(ALayerView* view, AObject*& container) override;
    void TransferDone(ALayerView* view, AObject* container, int32_t undone) override;
    AObject* BeginDrag(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;
    void GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token) override;
    void DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t draw) override;
    bool CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement) override;
    void MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                int32_t undo) override;
    void EndDrag(ALayerView* view, AObject* token, int32_t undo) override;
    void ShowPartInfo(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;

    // Where the values dialog of a contour comes from; none leaves the
    // double click without a dialog.
    using ValuesDialogMaker = AItemValuesDialog* (*)(AGraphicContourFamily& family, AGraphicContour& contour);
    static void SetValuesDialogMaker(ValuesDialogMaker maker);
    static bool HasValuesDialog();

    void Write(AStreamBase& stream) override;
    // Negative counts, members of the wrong class, a contour named twice and
    // values of contours that are not members fail the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    ACntrOverrideValues& GetContourValues() { return contourValues_; }
    AGraphicContour* GraphicContourAt(int32_t i) const;
    bool IsNestingAllowed() const { return nestingAllowed_ != 0; }

protected:
    void SetNestingAllowed(bool allowed) { nestingAllowed_ = allowed ? 1 : 0; }
    // Members read from a file must be exactly of the family's contour class.
    virtual bool IsOwnContourClass(const AGraphicContour& contour) const;
    bool IsMember(intptr_t item) const;

private:
    void ReadMembers(AStreamBase& stream);
    AGraphicContour* ReadMember(AStreamBase& stream);
    void DropForeignValues();
    void CheckValuesAreMembers();
    void ConvertIntegerIcons();
    AContour* ChooseContour(AEvalContext& context, int32_t mode);
    // True when every member has the same value of the parameter, whatever the context.
    bool IsSameForEveryContour(AExpression* parameter);
    // The contour's value of the context's parameter as a Real, whatever type
    // the parameter stores.
    GeneralValue RealValueOf(AGraphicContour* contour, AEvalContext& context);
    // The icon a confirmed values dialog's "Icons" combo names.
    void StoreChosenIcon(AItemValuesDialog& dialog, AGraphicContour* contour);
    static void CloseValuesDialog(AItemValuesDialog* dialog);

    int32_t nestingAllowed_ = 0;
    ACntrOverrideValues contourValues_;
    uint64_t nestingCheckedAt_ = UINT64_MAX;
    bool nestingValid_ = false;
};
