// The layer kind "Information": a layer of contours that carry values. It
// owns one drawn contour family, created when first needed, keeps the view
// switches the drawing of its contours reads, and passes every interaction
// request on to the family.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "ALayer.h"
#include "APointList.h"
#include "RES.h"

class AContourBuilder;
class AContourTextReader;
class AImportDataTarget;
class AProgressDialog;
class AGraphicContour;
class AGraphicContourFamily;
class AValueType;

class AContourLayer : public ALayer {
public:
    // The view flags in their stored order.
    enum ViewFlag : int32_t {
        kContoursFilled,
        kContourNamesShown,
        kContourIconsShown,
        kContourSpareViewFlag,
        kContourValuesShown,
        kViewFlagCount
    };

    // The commands of the contour layers.
    enum Command : int16_t {
        kCmdSearchContours = 120,
        kCmdSpareViewFlag = 561,
        kCmdContourNames = 562,
        kCmdContourValues = 563,
        kCmdContourIcons = 564,
        kCmdContoursFilled = 565,
        kCmdContoursInfo = 711,
        kCmdContourIcon = 720,
        kCmdFirstIcon = 7201,
        kCmdLastIcon = 7210,
        kCmdNoIcon = 7299,
        kCmdImportData = 15153,
    };
    static constexpr int32_t kContourItems = 2;

    // The registry's: the layer's one parameter (layer-wide, Real, "0"), the
    // export, copy, import and colour-scale switches.
    AContourLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin, const String& kindName,
                  ALayerManager* manager);
    // For reading.
    AContourLayer();
    ~AContourLayer() override;

    virtual int32_t IsContourLayer() { return 1; }
    // A new contour of the family's class, not yet in the family.
    virtual AGraphicContour* CreateContour(const APointList& points);
    virtual void AddContour(AGraphicContour* contour);
    // Invalidates the contour first; the contour is not deleted.
    virtual void RemoveContour(AGraphicContour* contour);
    virtual int32_t CanAddPolygon(const APointList& points, bool closed, bool onePoint);
    virtual AGraphicContourFamily* GetFamily();
    virtual void CreateFamily();
    virtual void EnsureFamily();
    // The contour table holds exactly the keys of the layer's parameters.
    virtual void SyncFamilyKeys(const YBlock<AExpression*>* removedKeys);
    // The icon of that number in the document's current icon set, or none.
    virtual RES_Obj GetIcon(int32_t number);
    virtual int32_t AppendContourPoint(APointList& points, const APoint& point);
    virtual void RemoveParameterKey(int32_t itemKind, AExpression* key);
    virtual void AddParameterKey(int32_t itemKind, AExpression* key);
    virtual AValueType* GetValueType();
    // The layer's first contour parameter for the context (the family made
    // when missing).
    GeneralValue GetContourValue(AEvalContext& context) override;
    // The index of the next selected contour the next-selected command shows.
    void ShowNextSelected();

    void DoCommand(int16_t number) override;
    void UpdateMenus() override;
    void DrawOutline() override;
    String FormatPosition(const AScreenPoint& point) override;
    void SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>* removedKeys) override;
    void UpdateCommandStates() override;
    void ComputeValueRange(double* minimum, double* maximum) override;
    void SetEvalContext(AEvalContext* context) override;
    void Install(ACommandHandler* document, ALayer* parent) override;

    // The contours in family order (only the selected ones with the flag) as
    // contour text, the delimiter being the document's clipboard or export one.
    void ExportObjects(std::ostream& out, int32_t options, int32_t selectedOnly, int32_t copyDelimiter) override;

    // Reads the whole text into new contours, selected; refused contours are
    // dropped with one warning. A format error leaves the layer as it was.
    AObject* ImportObjects(std::istream& in, int32_t options, ARect* bounds, int32_t fromClipboard, int64_t size,
                           int32_t extra) override;
    void UndoImport(AObject* record) override;
    void RedoImport(AObject* record) override;

    // The data import: every record of node, element or block values ("Nodes",
    // "Elements", "Blocks") of the named layer becomes a one-point contour
    // there, selected, with the values as its override values. Records that
    // name no object of the layer, or whose contour the family refuses, are
    // dropped with one warning each kind. None when every record was dropped;
    // a file without records, an unknown layer or kind and a format error
    // fail and leave the layer's contours as they were.
    virtual AContourBuilder* ImportData(std::istream& in, int32_t unused, const String& layerName, const String& kind,
                                        int64_t size);

    // The layer record, then the family (null when the layer never needed
    // one) and the five view flags.
    void Write(AStreamBase& stream) override;
    // A family of another kind's class fails the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
    // Registers the kinds "Information" and "Domain" and their records.
    static void RegisterKinds();

    void DrawContents(const AScreenRect& clip) override;
    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;
    AInteractionHandler* GetTopOwner() override;

    // The family when there is one, without creating it.
    AGraphicContourFamily* FamilyIfAny() const { return family_; }
    bool ContoursFilled() const { return Flag(kContoursFilled); }
    bool ContourNamesShown() const { return Flag(kContourNamesShown); }
    bool ContourIconsShown() const { return Flag(kContourIconsShown); }
    bool ContourSpareViewFlag() const { return Flag(kContourSpareViewFlag); }
    bool ContourValuesShown() const { return Flag(kContourValuesShown); }
    void SetViewFlag(ViewFlag flag, bool on) { flags_[flag] = on ? 1 : 0; }

protected:
    bool Flag(ViewFlag flag) const { return flags_[flag] != 0; }
    virtual bool IsOwnFamilyClass(const AGraphicContourFamily& family) const;
    void FlipViewFlag(ViewFlag flag);
    void UpdateContourMenus();
    void UpdateIconChecks();
    // The caller's extent rectangle grown by every vertex read, the first one
    // included even at the origin, where the rectangle still looks empty.
    class ImportExtent {
    public:
        explicit ImportExtent(ARect* rect);
        void Include(const APoint& p);

    private:
        ARect* rect_;
        bool grown_ = false;
        double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    };
    // One block of contour text as read: its vertices, name and values.
    struct ReadBlock {
        APointList points;
        String name;
        std::vector<GeneralValue> values;
    };
    void ImportBlocks(AContourTextReader& reader, AContourBuilder& builder, ARect* bounds, bool fromClipboard);
    // Reads the block's vertices; false when one of them was refused.
    bool ReadBlockVertices(AContourTextReader& reader, int32_t count, APointList& points, ImportExtent& extent,
                           bool* vertexRefused);
    void ExportContour(std::ostream& out, AGraphicContour* contour, const std::string& delimiter, bool names,
                       bool parameters);

    // What the data import dropped.
    struct DataImportTally {
        int32_t records = 0;
        int32_t unknown = 0;
        int32_t refused = 0;
    };
    void ImportDataRecords(std::istream& in, AContourTextReader& reader, AContourBuilder& builder,
                           const AImportDataTarget* target, bool blocks, AProgressDialog& progress,
                           DataImportTally& tally);
    bool ImportDataPoint(const APoint& at, AContourBuilder& builder);
    // Creates the contour of an imported block, records it and adds it, not yet drawn.
    void AddImportedContour(const APointList& points, AContourBuilder& builder);
    void ReportDataImportDrops(const DataImportTally& tally, const String& layerName);

    AGraphicContourFamily* family_ = nullptr;
    int32_t flags_[kViewFlagCount] = {0, 1, 1, 0, 1};
};
