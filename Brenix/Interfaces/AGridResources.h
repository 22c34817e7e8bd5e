#pragma once

#include "RES.h"

// The colours, patterns, icons, cursors and font of module "Brenix" that every
// grid shares, loaded once at start-up. A resource the library lacks answers
// null.
class AGridResources {
public:
    enum Color { kForeground, kBackground, kGridLine, kColorCount };
    enum Pattern { kInactive, kOpaqueSelected, kPatternCount };
    enum Icon { kLeverUp, kLeverMid, kLeverDown, kLeverMask, kBullet, kBulletMask, kIconCount };
    enum Cursor {
        kMoveHLine,
        kMoveVLine,
        kOpenDownLeverHand,
        kCloseDownLeverHand,
        kOpenLeverHand,
        kCloseLeverHand,
        // The grid layer's own.
        kNormal,
        kAboveNode,
        kCreation,
        kMoveGrid,
        kMovingGrid,
        kDeleteDimmed,
        kDeleteInactive,
        kDeleteActive,
        kCursorCount
    };

    static void Load();
    static RES_Obj GetColor(Color color);
    static RES_Obj GetPattern(Pattern pattern);
    static RES_Obj GetIcon(Icon icon);
    static RES_Obj GetCursor(Cursor cursor);
    static RES_Obj GetCellNumberFont();
};
