// The pens, pattern, colours, font and cursors of module "Contour" that every
// drawn contour shares, loaded once at start-up. A resource the library
// lacks answers null.
#pragma once

#include "RES.h"

class AContourResources {
public:
    enum Pen { kCloseLinePen, kDefaultPen, kPenCount };
    enum Color { kOverviewColor, kTextColor, kColorCount };
    enum Cursor { kNormalCursor, kAboveVertexCursor, kCreateContourCursor, kCursorCount };

    static void Load();
    static RES_Obj GetPen(Pen pen);
    static RES_Obj GetColor(Color color);
    static RES_Obj GetCursor(Cursor cursor);
    static RES_Obj GetIslandPattern();
    static RES_Obj GetNumberFont();
};
