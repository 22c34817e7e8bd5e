#pragma once

#include <cstdint>

#include "AGridTextExport.h"
#include "ALayer.h"
#include "RES.h"

class AGraphicGrid;

// The layer kind "Grid": holds at most one block grid, is the view it draws in
// and converts through, keeps the grid's display options and menu states and
// stores everything under "grdl".
class AGridLayer : public ALayer {
public:
    // Command numbers.
    enum : int16_t {
        kSearch = 120,
        kNextSelected = 121,
        kLockGrid = 140,
        kDeactivate = 150,
        kNewGridBoundaries = 160,
        kNewGridCentred = 170,
        kOpaque = 551,
        kReservedItem = 552,
        kBlockNumbers = 553,
        kIcons = 554,
        kBullets = 555,
        kGotoBlock = 701,
        kGridInfo = 710,
        kBlocksInfo = 711,
        kBlockIcon = 720,
        kFirstIcon = 7201,
        kLastIcon = 7210,
        kNoIcon = 7299,
    };

    AGridLayer(ACommandHandler* owner, AInterfaceObject* parent, const String& kindName, ALayerManager* manager);
    // The layer kind "Grid" with this class; a program that calls it links the kind in.
    static void RegisterKind();
    // For reading.
    AGridLayer();
    // The export template a new grid layer starts with; the program sets it at start-up.
    static void SetDefaultExportTemplate(const String& text);
    ~AGridLayer() override;

    AGraphicGrid* GetGrid() const { return fGrid; }
    AGraphicGrid* GetGraphicGrid() const { return fGrid; }
    // Deletes the grid held so far.
    void SetGrid(AGraphicGrid* grid);

    void DoCommand(int16_t command) override;
    void UpdateMenus() override;
    // "D" and "d" deactivate the selected blocks.
    int32_t HandleKey(int32_t keyCode, char character) override;
    void DrawSelf(const AScreenRect& clip) override;
    void DrawContents(const AScreenRect& clip) override;
    // The outline of the domain layer the description links to, as the mesh layer draws it.
    void DrawOutline() override;
    void UpdateView() override;
    // The position, then "Row: %-6d Col: %-6d" inside the grid.
    String FormatPosition(const AScreenPoint& point) override;
    void SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>* removedKeys) override;
    // 0 and 100 without a grid or colour expression.
    void ComputeValueRange(double* minimum, double* maximum) override;
    // Layer-wide names, then the block parameters'.
    void GetParameterNames(YBlock<String>& names) override;
    // The block parameters, then the layer-wide ones.
    void FillParameterMenu(MENU_Obj menu) override;
    void SetEvalContext(AEvalContext* context) override;

    void SyncParameterKeys(const YBlock<AExpression*>* removedKeys);
    void RemoveParameterKey(int32_t itemKind, AExpression* expression);
    void AddParameterKey(int32_t itemKind, AExpression* expression);
    bool HasParameterKey(int32_t itemKind, AExpression* expression);

    int32_t IsOpaque() const { return fOpaque; }
    int32_t GetReservedOption() const { return fReserved; }
    int32_t ShowsBlockNumbers() const { return fBlockNumbers; }
    int32_t ShowsIcons() const { return fIcons; }
    int32_t ShowsBullets() const { return fBullets; }
    int32_t GetNewGridOption() const { return fNewGrid; }

    // What the layer and its document decide: whether the colour scale is shown, the
    // colour of a value, the icon of the document's current icon set and the
    // drawing-complete mark.
    virtual bool ShowsBlockColors();
    virtual RES_Obj GetBlockColor(const GeneralValue& value);
    virtual RES_Obj GetIcon(int32_t number);
    virtual void SetDrawingComplete(bool complete);
    void SetCursorObject(RES_Obj cursor);
    // The delete-line cursor for the point: dimmed without a grid, outside its bounds or on a
    // locked grid, active over a row or column line, inactive elsewhere on the grid.
    void SetCursorAt(const AScreenPoint& point);

    // The grid information dialog of command 710.
    void ShowGridInfo();

    // The interaction part: the grid as one item while unlocked, its blocks
    // through the grid's own part while locked.
    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;
    void DeselectAllParts(ALayerView* view, int32_t kind) override;
    void SelectAllParts(ALayerView* view) override;
    void SelectPart(ALayerView* view, AGraphicItem* part, int32_t kind) override;
    void SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    void TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    ACursorHandle GetCursor(ALayerView* view, AGraphicItem* part, int32_t kind) override;
    AInteractionHandler* GetTopOwner() override;
    int32_t GetPartCount() override;
    int32_t GetSelectedCount() override;
    // Takes out the whole grid when it is selected; none otherwise.
    AObject* TakeSelection(ALayerView* view, AObject* container) override;
    void RestoreTaken(ALayerView* view, AObject*& container) override;
    // Line drags get a line feedback, the lever and border a move, the corners
    // of an unlocked grid a resize; the drag tracker owns it.
    AObject* BeginDrag(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;
    void GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token) override;
    void DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t draw) override;
    bool CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement) override;
    void MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                int32_t undo) override;
    // The lever locks an unlocked grid and unlocks a locked one.
    void ClickSelectedPart(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    // Grid text export: the grid as text with the options last set.
    // The options are the document's, kept by the layer while it has none.
    int32_t AskExportOptions(int32_t* options) override;
    void ExportObjects(std::ostream& out, int32_t options, int32_t selectedOnly, int32_t copyDelimiter) override;
    const AGridExportOptions& GetExportOptions() const { return fExportOptions; }
    void SetExportOptions(const AGridExportOptions& options) { fExportOptions = options; }

protected:
    // The fields after the layer record, with the version gates of older files.
    void ReadOwnFields(AStreamBase& stream);

private:
    void Setup();
    void AddGridFunctions();
    void ToggleOption(int32_t& option, int16_t item);
    void GoToNextSelected();
    void UpdateIconItems();
    // Whether the screen rectangle encloses the grid, or the grid has no area on screen.
    bool EnclosesGrid(const AScreenRect& rect);

    AGraphicGrid* fGrid = nullptr;
    int32_t fOpaque = 0;
    int32_t fReserved = 0;
    int32_t fBlockNumbers = 0;
    int32_t fIcons = 1;
    int32_t fBullets = 0;
    int32_t fNewGrid = 1;
    AGridExportOptions fExportOptions;
};
