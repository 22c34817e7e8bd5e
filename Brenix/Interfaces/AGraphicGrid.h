#pragma once

#include <cstdint>

#include "ABlockId.h"
#include "ACellOverrideValues.h"
#include "AGraphicItem.h"
#include "AInteractionHandler.h"
#include "AObject.h"
#include "APoint.h"
#include "ARect.h"
#include "AScreenRect.h"
#include "AStreamable.h"
#include "YBlock.h"

class AEvalContext;
class AExpression;
class AGridLayer;
class AItemValuesDialog;
class ParametersInfoBlock;

// The finite-difference grid of a grid layer: a world rectangle cut by column
// and row lines into blocks. Line offsets run from the low corner, ascend, and
// start at 0 and end at the width (height). With NodeCentred 0 the lines are
// the block boundaries; with 1 they carry the block centres and the
// boundaries lie half-way between them. Per-block state and values live in
// the cell values. Its interaction part answers for the blocks of a locked
// grid: a part is a block, named by its key. Stored under "ggrd".
class AGraphicGrid : public AObject, public AGraphicItem, public AStreamable, public AInteractionHandler {
public:
    // Part codes of HitTest.
    enum : int32_t {
        kNoPart = 0,
        kUnlockedLever = 0x1002,
        kBorder = 0x1003,
        kMovingGrid = 0x1004,
        kCorner = 0x1008, // plus 256 and 512 for the corner's sides
        kLockedLever = 0x2001,
        kInside = 0x2002,
        kRowLine = 0x2004,
        kColumnLine = 0x2005,
    };
    // Modes of FindPart.
    enum : int32_t {
        kClickMode = 0,
        kCodeMode = 1,
        kDragMode = 2,
        kShiftDragMode = 3,
        kLassoMode = 4,
        kDoubleClickMode = 5,
        kCursorMode = 6
    };

    // Line counts are 16-bit in the record and in block addresses.
    static constexpr int32_t kMaxLines = 32767;
    // Graphic-item bit of the lever: lines and edges cannot be dragged.
    static constexpr uint32_t kLocked = kVisible;

    // For reading: the record fills everything.
    AGraphicGrid();
    // Blocks of about dx by dy over the screen rectangle; one block when either is 0.
    AGraphicGrid(AGridLayer* view, const AScreenRect& rect, int16_t nodeCentred, double dx, double dy);
    ~AGraphicGrid() override;

    int32_t IsGrid() const { return 1; }
    double GetArea() const { return fRect.GetWidth() * fRect.GetHeight(); }
    double GetActiveArea();

    int32_t GetRowLineCount() const { return fRowLines.Count(); }
    int32_t GetColumnLineCount() const { return fColumnLines.Count(); }
    double GetRowLinePos(int32_t index) const { return fRowLines.At(index); }
    double GetColumnLinePos(int32_t index) const { return fColumnLines.At(index); }
    void SetRowLinePos(int32_t index, double offset) { fRowLines.At(index) = offset; }
    void SetColumnLinePos(int32_t index, double offset) { fColumnLines.At(index) = offset; }
    int16_t GetNodeCentred() const { return fNodeCentred; }

    // The line goes and the blocks on both sides merge, with the values of the later one.
    void RemoveRowLine(int32_t index);
    void RemoveColumnLine(int32_t index);
    int32_t AddRowLineAt(AGridLayer* view, const AScreenPoint& point);
    int32_t AddColumnLineAt(AGridLayer* view, const AScreenPoint& point);
    // Answers the new line's index, or the line count when nothing was inserted:
    // an offset below 0 or at or beyond the last line, or a full list.
    int32_t InsertRowLine(AGridLayer* view, double offset, bool redraw);
    int32_t InsertColumnLine(AGridLayer* view, double offset, bool redraw);
    void MoveLine(AGridLayer* view, bool column, int32_t index, double offset);

    AScreenRect GetScreenRect(AGridLayer* view);
    ARect GetRect() const { return fRect; }
    void ResizeToScreenRect(AGridLayer* view, const AScreenRect& rect);
    // Edge blocks wider than 1.05 of their neighbour's spacing get lines at that
    // spacing; stored values follow their blocks.
    void ResizeTo(AGridLayer* view, const ARect& rect);
    void OffsetBy(AGridLayer* view, const APoint& displacement);

    int32_t GetColumnCount() const;
    int32_t GetRowCount() const;
    // Points at or beyond the far edges count in the last block.
    ABlockId BlockAtPoint(const APoint& point) const;
    ABlockId BlockAtScreenPoint(AGridLayer* view, const AScreenPoint& point);
    void GetBlockCorners(ABlockId block, double* lowX, double* lowY, double* highX, double* highY) const;
    ARect GetBlockRect(ABlockId block) const;
    AScreenRect GetBlockScreenRect(AGridLayer* view, ABlockId block);
    APoint GetBlockCenter(ABlockId block) const;
    void InvalidateBlock(AGridLayer* view, ABlockId block);
    // First row, last row, first column, last column of the blocks inside the
    // rectangle; a last of 0 or below the first means none.
    void BlocksInScreenRect(AGridLayer* view, const AScreenRect& rect, int32_t* firstRow, int32_t* lastRow,
                            int32_t* firstColumn, int32_t* lastColumn);
    // The corner dragged by a corner part code and the opposite one.
    void GetCornerPoints(int32_t partCode, APoint* first, APoint* second) const;

    void SelectBlock(ABlockId block);
    void DeselectBlock(ABlockId block);
    bool HasSelection();
    bool IsBlockSelected(ABlockId block);
    void SelectAllBlocks();
    void DeselectAllBlocks();
    int32_t CountSelectedBlocks();
    void DeactivateBlock(ABlockId block);
    void ActivateBlock(ABlockId block);
    void ToggleBlockActive(ABlockId block);
    bool IsBlockActive(ABlockId block);
    bool IsBoundaryBlock(ABlockId block);
    void ActivateAllBlocks();
    void SetSelectedBlocksIcon(AGridLayer* view, int32_t icon);
    void SetBlockIcon(ABlockId block, int32_t icon);
    int32_t GetBlockIcon(ABlockId block);
    // The icon all selected blocks share (0 for none); false when they differ or
    // no block is selected.
    bool GetSharedSelectedIcon(int32_t* icon);
    GeneralValue GetCellValue(AOverrideValues::Key key, ABlockId block, int32_t errorTolerant);

    // Draws into its layer; the clip rectangle is in the layer's pixels.
    void Draw(AGridLayer* view, const AScreenRect& clip);
    // Lock and unlock with the lever's animation.
    void ShowAnimated(AGridLayer* view, bool cursor);
    void HideAnimated(AGridLayer* view, bool cursor);
    bool IsLocked() const { return TestFlags(kLocked); }

    void SyncParameterKeys(AGridLayer* view, const ParametersInfoBlock& parameters,
                           const YBlock<AExpression*>* removedKeys);
    void AddParameterKey(AExpression* expression);
    void RemoveParameterKey(AExpression* expression);
    bool HasParameterKey(AExpression* expression);
    void AddParameterKeys(const ParametersInfoBlock& parameters);
    void ClearCellValues();
    void CopyCellValuesTo(AOverrideValues& other);
    void CopyCellValuesFrom(AOverrideValues& other);
    void PrepareEvalContext(AEvalContext& context);
    ACellOverrideValues& GetCellValues() { return fCellValues; }

    // The part of the grid under a screen point of its layer.
    int32_t HitTest(AGridLayer* view, const AScreenPoint& point);
    bool IsOnLeverIcon(AGridLayer* view, const AScreenPoint& point);
    static bool IsCornerCode(int32_t code) { return (code & ~0x300) == kCorner; }
    // The first interior line (index 1 to count - 2) within 3 pixels of the
    // point, or the last one with last; 0 when none.
    int32_t InteriorLineNear(AGridLayer* view, bool column, const AScreenPoint& point, bool last = false);
    // The line position dialog, then an undoable "Set Line Pos".
    void EditLinePosition(AGridLayer* view, bool column, int32_t index);
    // The block information dialog; without a block, the selected block with
    // the lowest row of the highest column that has one.
    void ShowBlockInfo(AGridLayer* view, const ABlockId* block);
    // Where the block information dialog comes from: the maker answers it
    // opened, with the list of the block's parameter values; without one the
    // dialog shows the block alone.
    using InfoDialogMaker = AItemValuesDialog* (*)(AGraphicGrid& grid, ABlockId block, const APoint& centre);
    static void SetInfoDialogMaker(InfoDialogMaker maker);
    // The block selected last in column order of first rows; false without selection.
    bool FindInfoBlock(ABlockId* block);

    // AInteractionHandler: the blocks of the grid, in the grid layer.
    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;
    ACursorHandle GetCursor(ALayerView* view, AGraphicItem* part, int32_t kind) override;
    void DeselectAllParts(ALayerView* view, int32_t kind) override;
    void SelectAllParts(ALayerView* view) override;
    bool IsPartSelected(AGraphicItem* part, int32_t kind) override;
    void SelectPart(ALayerView* view, AGraphicItem* part, int32_t kind) override;
    void DeselectPart(ALayerView* view, AGraphicItem* part, int32_t kind) override;
    void SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    void TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    void SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>& path, const APointList& polygon,
                              const AScreenRect& rect, const ARect& worldRect, int32_t toggle, int32_t kind) override;
    int32_t GetPartCount() override;
    int32_t GetSelectedCount() override;
    int32_t GetKind() override;
    // The selection stays; the activity of the selected blocks changes by the
    // modifiers: Shift toggles, modifier 32 activates, none deactivates.
    AObject* TakeSelection(ALayerView* view, AObject* container) override;
    AObject* BeginDrag(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;
    void GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token) override;
    void DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t draw) override;
    bool CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement) override;
    void MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                int32_t undo) override;
    void ShowPartInfo(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;

    // The shape a resize changes, kept by its drag to be put back.
    void SaveShape(ARect* rect, YBlock<double>* columns, YBlock<double>* rows) const;
    void RestoreShape(AGridLayer* view, const ARect& rect, const YBlock<double>& columns, const YBlock<double>& rows);

    // AGraphicItem, with the grid layer as the view.
    void GetBounds(ALayerView* view, AScreenRect* out) override;
    void Show(ALayerView* view) override;
    void Hide(ALayerView* view) override;

    void Write(AStreamBase& stream) override;
    // A NodeCentred other than 0 or 1 and line counts below 2 or beyond the bytes
    // left fail; reserved entries naming no block are dropped.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    static void CutLines(YBlock<double>& lines, double extent, double cell);
    static void ReadLines(AStreamBase& stream, YBlock<double>& lines);
    int32_t InsertLine(AGridLayer* view, bool column, double offset, bool redraw);
    void ConvertIcons();
    bool IsInactive(int32_t row, int32_t column);
    template <typename Visit>
    void ForEachBlockIn(AGridLayer* view, const AScreenRect& rect, Visit visit);
    // Selected blocks in column order (columns outer, rows inner).
    void CollectSelected(YBlock<int32_t>& ids);

    ACellOverrideValues fCellValues;
    ARect fRect;
    int16_t fNodeCentred = 0;
    YBlock<double> fColumnLines;
    YBlock<double> fRowLines;
};
