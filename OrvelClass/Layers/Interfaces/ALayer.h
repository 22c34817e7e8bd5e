#pragma once

#include <cstdint>
#include <iosfwd>

#include "AEvalContext.h"
#include "AFunCxList.h"
#include "AInteractionHandler.h"
#include "ALayerInfo.h"
#include "ALayerView.h"
#include "APoint.h"
#include "ARect.h"
#include "MENU.h"
#include "AStreamable.h"
#include "String.h"
#include "YBlock.h"

class AColorHandle;
class AFontHandle;
class AIconHandle;
class APatternHandle;
class APenHandle;
class AExpression;
class ALayerDocument;
class AOIWidget;
class ALayerManager;
class AOverrideValues;
class AScaleManager;
class ATextArea;
class ATool;
class AToolManager;
class AValueType;

// A layer of a document: a node of the visual tree (the Root layer is the scroller's
// child, every other layer a child of the Root or of another layer, owned by its
// parent), a stored object, an interaction handler whose top owner holds the layer's
// objects, and a list of function contexts in which its parameter expressions
// resolve their names. It carries its description, its computation context and its
// links to the layer, scale and tool managers. Stored under "layr".
class ALayer : public ALayerView, public AStreamable, public AInteractionHandler, public AFunCxList {
public:
    // Aspects announced by a layer.
    static constexpr int32_t kActivated = 5200;
    static constexpr int32_t kDeactivated = 5201;
    static constexpr int32_t kAboutToBeDeleted = 1000;

    ALayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin, const String& kindName,
           ALayerManager* manager);
    // For reading: Read fills it and places it.
    ALayer();
    ALayer(const ALayer&) = delete;
    ALayer& operator=(const ALayer&) = delete;
    // Deletes the expressions of its own parameters, its function contexts and, as a
    // node, the child layers still in its child list.
    ~ALayer() override;

    // The owner of a layer is its document; the other bases' owners are named in full.
    using AInterfaceObject::GetOwner;
    using AInterfaceObject::SetOwner;

    // Aspect 1000 is ignored, 5800 (a scale change) calls ScaleChanged.
    void Update(int32_t aspect, AObject* sender, intptr_t value) override;
    // The Root is always editable, another layer while it is active.
    bool IsEditable() override;
    // What the parent node answers.
    void GetChildExtent(AScreenPoint* size) override;
    // The drawing rectangle in logical pixels.
    void GetBounds(AScreenRect* out) override;

    // ALayerView.
    void InvalidateViewRect(const AScreenRect& rect) override;
    void SetCursor(const ACursorHandle& cursor) override;
    void SetLock(ATracker* tracker) override;
    ATracker* GetLock() override;
    void SetFoundFlag(int32_t flag) override;
    int32_t GetFoundFlag() override;
    // While redraws are gathered (calls nest) the invalidated rectangles are united and reach
    // the view as one when the outermost gathering ends: many objects selected, one repaint.
    void GatherRedraws(bool on);
    int32_t IsGatheringRedraws() const { return fGathering; }
    // The redraw request of a logical rectangle, under the name the tools use.
    using AInterfaceObject::InvalidateRect;
    void InvalidateRect(const AScreenRect& rect) { InvalidateViewRect(rect); }

    virtual void Activate();
    virtual void Deactivate();
    virtual APoint ScreenToWorld(const AScreenPoint& point);
    virtual AScreenPoint WorldToScreen(const APoint& point);
    virtual ARect ScreenRectToWorld(const AScreenRect& rect);
    virtual AScreenRect WorldRectToScreen(const ARect& rect);
    virtual double ScreenToWorldLength(int32_t pixels);
    virtual int32_t WorldToScreenLength(double length);
    // A pixel displacement as a world displacement, without the origin's shift.
    virtual APoint ScreenToWorldOffset(const AScreenPoint& offset);
    virtual void InvalidateWorldRect(const ARect& rect);
    virtual void InvalidateWorldArea(double x1, double y1, double x2, double y2);
    virtual void UpdateView();
    virtual void RefreshView();
    // The tool manager's tool for an event kind (1 click, 2 drag, 4 double click,
    // 8 cursor, 255 any); none without a tool manager.
    virtual ATool* GetHandler(int32_t eventKind);
    virtual void SetScaleManager(AScaleManager* manager);
    virtual AScaleManager* GetScaleManager();
    virtual void SetHandlerSet(AToolManager* manager);
    virtual AToolManager* GetHandlerSet();
    virtual void SetPositionFields(ATextArea* first, ATextArea* second);
    virtual void InheritFromParent();
    // "<unit> x: <x> y: <y>\n ", padded with blanks to 20 characters.
    virtual String FormatPosition(const AScreenPoint& point);
    virtual void ScaleChanged();
    // The value a bare reference to the layer's name gives: 0 unless the kind
    // holds contours that carry values.
    virtual GeneralValue GetContourValue(AEvalContext& context);
    virtual void MakeRoot();
    virtual ALayerManager* GetLayerManager();
    virtual ALayer* GetRootFromParent();
    virtual ALayer* GetRootLayer();
    virtual int16_t GetChildLayerCount();
    virtual ALayer* GetChildLayer(int16_t index);
    virtual ALayer* GetParentLayer();
    virtual void AddChildLayer(ALayer* layer);
    virtual void RemoveChildLayer(ALayer* layer);
    // Moves a child to an index; answers the index it had.
    virtual int32_t InsertChild(ALayer* layer, int32_t index);
    virtual void NotifyChanged();
    // A key in the table for every parameter of the block, then the removed keys that
    // the table holds taken out.
    virtual void SyncOverrideKeys(const ParametersInfoBlock& parameters, AOverrideValues* values,
                                  const YBlock<AExpression*>* removedKeys);
    virtual ALayerInfo* GetInfo();
    virtual ALayerInfo* GetLayerInfo();
    virtual void SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>* removedKeys);
    virtual String GetName();
    virtual void SetName(const String& name);
    virtual String GetDescription();
    virtual void SetDescription(const String& units);
    virtual int32_t IsVisible();
    virtual void SetVisible(int32_t visible);
    virtual int32_t IsActive();
    virtual void SetActive(int32_t active);
    virtual void SetKeptFlag(int32_t flag);
    virtual int32_t GetKeptFlag();
    virtual bool IsEmpty();
    virtual ARect GetObjectsBounds();
    virtual int32_t CountParameters(int32_t mask);
    virtual void AddParameter(int32_t kind, const String& name, const String& units, AValueType* type,
                              AExpression* expression);
    virtual void SetParameterExpression(int32_t mask, const String& name, AExpression* expression);
    virtual bool HasParameter(int32_t mask, const String& name);
    virtual String GetParameterName(int32_t mask, int32_t index);
    virtual String GetParameterTextByName(int32_t mask, const String& name);
    virtual String GetParameterText(int32_t mask, int32_t index);
    virtual AValueType* GetParameterTypeByName(int32_t mask, const String& name);
    virtual AValueType* GetParameterType(int32_t mask, int32_t index);
    virtual AExpression* GetParameterExpressionByName(int32_t mask, const String& name);
    virtual AExpression* GetParameterExpression(int32_t mask, int32_t index);
    // This layer becomes the description's owner and its list the expressions' list.
    virtual void AttachParameters();
    virtual int32_t GetPictureTarget();
    bool HasColorScale() const { return fHasColorScale != 0; }
    virtual double GetColorMin();
    virtual double GetColorMax();
    virtual double GetColorStep();
    virtual int32_t IsTransparentOutside();
    // Error tolerant, value slots cleared, this layer as the context's layer; the
    // result is also the layer's own context.
    virtual void SetEvalContext(AEvalContext* context);
    virtual AEvalContext* GetEvalContext();
    virtual AExpression* GetColorExpression();
    virtual String GetColorParameterText();
    // Class 0 to 10 of the colour scale, or -1.
    virtual int32_t GetColorIndex(const GeneralValue& value);
    // The colour of the value's class; none outside the scale.
    virtual AColorHandle* GetColorForValue(const GeneralValue& value);
    // The layer has a colour scale and its document shows colours.
    virtual bool IsColorScaleShown();
    // The smallest and largest value of the colour parameter; the base leaves both as
    // they are, so callers start them from the current range.
    virtual void ComputeValueRange(double* minimum, double* maximum);
    // The names of the layer-wide parameters, appended in order.
    virtual void GetParameterNames(YBlock<String>& names);
    // The 11 class colours and the colour panel's labels of the class bounds.
    virtual void BuildColorScale();
    // The document as the layers see it; none when the owner is no layer document.
    ALayerDocument* GetLayerDocument();

    // Contents when visible; the Root also hatches the area outside the drawing; a
    // tracker working on the layer redraws its feedback.
    void DrawSelf(const AScreenRect& clip) override;
    // The layer kinds draw their objects here.
    virtual void DrawContents(const AScreenRect& clip);
    // The active layer shows the pointer's position and lets the cursor tool adjust.
    int32_t MouseMoved(const AScreenPoint& point) override;
    int32_t MouseExited() override;
    // Delete and Backspace on the active layer run Clear when it is enabled.
    int32_t HandleKey(int32_t keyCode, char character) override;
    // The colour-range dialog of command 570.
    virtual void RunColorRangeDialog();
    // Fills the pressed button's window's "Min" and "Max" from ComputeValueRange.
    int32_t FillMinMaxFields(AOIWidget* button, intptr_t value);

    // Menu commands: the active layer acts on its numbers; every number then goes on
    // to the children and the command handler.
    void DoCommand(int16_t number) override;
    void UpdateMenus() override;
    virtual void UpdateCommandStates();
    // Each answers non-zero to go on, 0 to cancel.
    virtual int32_t AskExportOptions(int32_t* options);
    virtual int32_t PrepareExport(int32_t* options);
    // The kind's text export: only the selected objects with selectedOnly, values
    // separated by the copy-and-paste delimiter with copyDelimiter.
    virtual void ExportObjects(std::ostream& out, int32_t options, int32_t selectedOnly, int32_t copyDelimiter);
    virtual int32_t AskImportOptions(int32_t* options);
    virtual int32_t PrepareImport(int32_t* options);
    // Adds the objects read to the layer and widens bounds to include them; answers
    // the record that undoes the import, or none.
    virtual AObject* ImportObjects(std::istream& in, int32_t options, ARect* bounds, int32_t fromClipboard,
                                   int64_t size, int32_t extra);
    // Offers to extend the drawing when the objects read lie outside it.
    virtual void CheckImportExtent(const ARect& bounds, bool wasEmpty, const String& pastParticiple,
                                   const String& commandName, const String& noun);
    virtual void UndoImport(AObject* record);
    virtual void RedoImport(AObject* record);
    // Scrolls the point to the view's middle and flashes shrinking circles there.
    virtual void FlashPosition(const APoint& point);
    virtual void DrawMarker(const AScreenPoint& point, int32_t size, int32_t square);

    // Drawing on the layer's port in logical coordinates, in the current drawing state.
    // With the frame flag a rectangle 2 pixels larger on every side is drawn first.
    virtual void DrawIcon(const AIconHandle& icon, const AScreenPoint& point, int16_t alignment, int32_t frame);
    virtual void DrawIconAt(const AIconHandle& icon, const AScreenRect& rect, int32_t frame);
    // The second icon when the first holds an image, else the first.
    virtual void DrawIconPair(const AIconHandle& first, const AIconHandle& second, const AScreenRect& rect,
                              int32_t frame);
    // The arc of the size x size box around the point, the four values passed on.
    virtual void DrawArc(const AScreenPoint& point, int16_t size, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    virtual void DrawLine(const AScreenPoint& from, const AScreenPoint& to);
    // From the smaller to the larger corner, both end pixels counted.
    virtual void DrawRect(const AScreenRect& rect);
    // Nothing for fewer than two points.
    virtual void DrawPolygon(const YBlock<AScreenPoint>& points);
    // Into the scroller's overview: one point as a 2 x 2 rectangle, more as a polygon.
    virtual void DrawFeedbackPoints(const YBlock<AScreenPoint>& points);
    // A line from each point of the first list to the point of the second at its index.
    virtual void DrawSegments(const YBlock<AScreenPoint>& from, const YBlock<AScreenPoint>& to);
    virtual void DrawTriangle(const AScreenPoint& a, const AScreenPoint& b, const AScreenPoint& c);
    virtual void SetColors(const AColorHandle& foreground, const AColorHandle& background);
    virtual void SetPattern(const APatternHandle& pattern);
    virtual void SetPen(const APenHandle& pen);
    virtual void SetFont(const AFontHandle& font);
    virtual void Wait(int32_t ticks);
    virtual void DrawText(const String& text, const AScreenRect& rect, int16_t alignment);
    // With a font, measured in it; the port's font is restored after.
    virtual AScreenPoint GetTextExtent(const String& text, const AFontHandle* font);
    virtual void FlushEvents();
    // An active layer's outline, drawn in the refresh pass; nothing in the base.
    virtual void DrawOutline();
    // The root marks the document's drawing complete around its drawing.
    void Draw() override;
    void DrawOverlay() override;
    // Presses and double clicks on the active layer go to its tools.
    int32_t MouseDown(const AScreenPoint& point) override;
    int32_t MouseDoubleClick(const AScreenPoint& point) override;
    // 1 when the pointer leaves the click distance before the button is released.
    virtual int32_t IsDrag(const AScreenPoint& point);
    // A tracker's pointer lets the cursor tool adjust the cursor; the point stays.
    void TrackPointMoved(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous, AScreenPoint* current,
                         int32_t changed) override;
    // The colour parameter chosen from a menu of the layer-wide parameters.
    virtual void PopUpParameterMenu(const AScreenPoint& point);
    // The first 20 layer-wide parameters, then "More parameters..." when there are more.
    virtual void FillParameterMenu(MENU_Obj menu);
    int32_t IsColorByParameter() const { return fColorByParameter; }
    const String& GetColorParameterName() const { return fColorParameterName; }

    // The text Cut and Copy put on the clipboard: the selected objects in the kind's
    // text form with the copy-and-paste delimiter.
    String MakeClipboardText();
    // The drawing rectangle after an import of objects within `objects`: the union with
    // the objects' extent widened by 5 %, or with setDrawingSize the drawing's size
    // kept where it covers them (centred on them) and theirs taken where it does not.
    static ARect ExtendedDrawingRect(const ARect& drawing, const ARect& objects, bool setDrawingSize);

    // The enable states that UpdateCommandStates keeps.
    enum CommandState : int32_t { kExportState, kSelectAllState, kCutState, kCopyState, kPasteState, kClearState };
    int32_t GetCommandState(CommandState state) const { return fCommandStates[state]; }
    int32_t CanExport() const { return fCanExport; }
    int32_t CanCopy() const { return fCanCopy; }
    int32_t CanImport() const { return fCanImport; }
    int32_t CanImportDXF() const { return fCanImportDXF; }
    virtual void InstallChildren(ACommandHandler* document);
    virtual void Install(ACommandHandler* document, ALayer* parent);

    ATextArea* GetPositionFieldX() const { return fPositionX; }
    ATextArea* GetPositionFieldY() const { return fPositionY; }
    int32_t GetNextSelectedIndex() const { return fNextSelectedIndex; }
    void SetNextSelectedIndex(int32_t index) { fNextSelectedIndex = index; }
    bool IsRoot() const { return fIsRoot != 0; }
    const String& GetKindName() const { return fInfo.GetKindName(); }

    // The record; a layer kind writes and reads its own fields after it.
    void Write(AStreamBase& stream) override;
    // A child that is not placed under this layer, or a tree with a cycle, fails.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
    // Deletes the layers the stream read that sit under no layer and that no owning
    // reference took (a damaged file's records reached by shared references only);
    // answers how many went.
    static int32_t DeleteUnownedLayers(AStreamBase& stream);

protected:
    void SetCapabilities(int32_t canExport, int32_t hasExportTemplate, int32_t canCopy, int32_t canImport,
                         int32_t canImportDXF);
    void SetHasColorScale(int32_t flag) { fHasColorScale = flag; }
    // What a kind's UpdateCommandStates decides beyond the base's answer.
    void SetCommandState(CommandState state, int32_t value) { fCommandStates[state] = value; }
    void SetColorRange(double minimum, double maximum, int32_t transparentOutside);
    void SetColorParameter(int32_t byParameter, const String& name);

private:
    void UpdateImportExportItems();
    void HatchOutsideDrawing(const AScreenRect& clip);
    void ShowPosition(const AScreenPoint& point);
    void UpdateEditItems();
    void ColorRangeFromData();

    void InitContext();
    void ReadChildren(AStreamBase& stream);
    // Deletes the layer and what hangs under it, each dropped from the stream first.
    static void DeleteRead(AStreamBase& stream, ALayer* layer);
    static void ForgetTree(AStreamBase& stream, AInterfaceObject* node);
    void ReadColorScale(AStreamBase& stream);
    void ClearRuntimeLinks();

    RES_Obj fPort = nullptr;
    int32_t fCanExport = 0;
    int32_t fHasExportTemplate = 0;
    int32_t fCanCopy = 0;
    int32_t fCanImport = 0;
    int32_t fCanImportDXF = 0;
    int32_t fCommandStates[6] = {};
    ALayerInfo fInfo;
    int32_t fHasColorScale = 0;
    int32_t fColorByParameter = 0;
    String fColorParameterName;
    AEvalContext fContext;
    double fColorMin = 0.0;
    double fColorMax = 100.0;
    int32_t fTransparentOutside = 0;
    double fClassWidth = 10.0;
    YBlock<AColorHandle*> fColors;
    int32_t fFound = 0;
    int32_t fGathering = 0;
    int32_t fGatheredAny = 0;
    AScreenRect fGathered;
    int32_t fIsRoot = 0;
    ALayerManager* fLayerManager = nullptr;
    AScaleManager* fScaleManager = nullptr;
    ATextArea* fPositionX = nullptr;
    ATextArea* fPositionY = nullptr;
    ATracker* fTracker = nullptr;
    AToolManager* fToolManager = nullptr;
    int32_t fNextSelectedIndex = 0;
};
