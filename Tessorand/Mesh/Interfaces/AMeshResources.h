#pragma once

#include "RES.h"

// What drawn meshes share, loaded once at start-up: the element patterns,
// colours and label font of module "Element", the node label font and the
// mesh cursors of module "Mesh". A resource the library lacks answers null.
class AMeshResources {
public:
    enum Pattern {
        kNonSelectedPattern,
        kSelectedPattern,
        kOpaqueNonSelectedPattern,
        kOpaqueSelectedPattern,
        kOpaqueSelectedColoredPattern,
        kPatternCount
    };
    enum Color { kForeground, kBackground, kOpaqueForeground, kOpaqueBackground, kColorCount };
    enum Cursor { kNormalCursor, kAboveNodeCursor, kCreationCursor, kCreationNodeCursor, kCursorCount };

    static void Load();
    static RES_Obj GetPattern(Pattern pattern);
    static RES_Obj GetColor(Color color);
    static RES_Obj GetCursor(Cursor cursor);
    // "NumberFont" of the elements, "NodeNumberFont" of the nodes.
    static RES_Obj GetElementFont();
    static RES_Obj GetNodeFont();
};
