#pragma once

#include <cstdint>
#include <string>

#include "ABlockId.h"
#include "AGridResources.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"
#include "RES.h"

class AGraphicGrid;
class AGridLayer;

// Paints a grid into its grid layer through the toolkit, and runs the lever's
// lock and unlock animation. Rectangles and points are the layer's logical
// pixels; figures are cut to the clip before they reach the toolkit's 16-bit
// coordinates.
class AGridPainter {
public:
    AGridPainter(AGridLayer* view, AGraphicGrid& grid);

    void Draw(const AScreenRect& clip);
    // Lever down (lock) or up (unlock), with the hand cursor when asked.
    void AnimateLever(bool lock, bool cursor);
    // Where the block's icon is drawn: centred on the block centre, top edge
    // there; false when the layer has no such icon.
    static bool PlaceBlockIcon(AGridLayer* view, AGraphicGrid& grid, ABlockId block, int32_t icon, AScreenRect* out);

private:
    struct Range {
        int32_t firstLine = 0, endLine = 0;    // visible lines [first, end)
        int32_t firstBlock = 1, lastBlock = 0; // visible blocks
    };

    Range VisibleRange(bool columns, const AScreenRect& clip);
    void DrawNodeBoundaries(const Range& columns, const Range& rows);
    void DrawBlockColors(const Range& columns, const Range& rows);
    void DrawInteriorLines(const Range& columns, const Range& rows);
    void DrawStateBlocks(int32_t key, const Range& columns, const Range& rows);
    void DrawIcons();
    void DrawBlockNumbers(const Range& columns, const Range& rows);
    void DrawBullets(const Range& columns, const Range& rows);
    void DrawHandles();
    void DrawLever(AGridResources::Icon lever);
    void VerticalLine(double offset);
    void HorizontalLine(double offset);

    void Colors(RES_Obj fore, RES_Obj back);
    void Pattern(RES_Obj pattern);
    void Pen(RES_Obj pen);
    void Rect(const AScreenRect& rect);
    void Line(AScreenPoint from, AScreenPoint to);
    void Icon(RES_Obj icon, AScreenPoint at, int32_t placement, bool frame);
    void Text(const std::string& text, AScreenPoint at);
    void Wait(int32_t millis);

    AGridLayer* fView;
    AGraphicGrid& fGrid;
    RES_Obj fWidget;
    AScreenRect fScreen; // the grid's screen rectangle
    AScreenRect fClip;
};
