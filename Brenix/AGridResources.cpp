/*
 * Loads the named colors, patterns, icons, cursors and cell number font of one resource module
 * into static handles and hands out their objects. Load is given to a startup registrar and fills
 * the handles by position, and the getters then index the same arrays by enumerator. Both sides
 * therefore depend on the name tables and the enumerations keeping the same order.
 */
#include "AGridResources.h"

#include "AColorHandle.h"
#include "ACursorHandle.h"
#include "AFontHandle.h"
#include "AIconHandle.h"
#include "APatternHandle.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"

namespace {

constexpr const char* kModule = "Brenix";

// The position of a name is its enumerator's value, so a new name needs its enumerator at the same
// place and a matching count in AGridResources. A count larger than its table would make Load read
// past the end.
const char* const kColorNames[] = {"clFGColor", "clBGColor", "clGridLineColor"};
const char* const kPatternNames[] = {"InactivePattern", "OpaqueSelectedColoredPattern"};
const char* const kIconNames[] = {"iLeverUp", "iLeverMid", "iLeverDown", "iLeverMask", "iBulletIcon", "iBulletMask"};
const char* const kCursorNames[] = {"crMoveHLineCursor",
                                    "crMoveVLineCursor",
                                    "crOpenDownLeverHandCursor",
                                    "crCloseDownLeverHandCursor",
                                    "crOpenLeverHandCursor",
                                    "crCloseLeverHandCursor",
                                    "crNormalCursor",
                                    "crAboveNodeCursor",
                                    "crCreationCursor",
                                    "crMoveGridCursor",
                                    "crMovingGridCursor",
                                    "crDeleteCursorDimmed",
                                    "crDeleteCursorInactive",
                                    "crDeleteCursorActive"};

AStaticHandle<AColorHandle> gColors[AGridResources::kColorCount];
AStaticHandle<APatternHandle> gPatterns[AGridResources::kPatternCount];
AStaticHandle<AIconHandle> gIcons[AGridResources::kIconCount];
AStaticHandle<ACursorHandle> gCursors[AGridResources::kCursorCount];
AStaticHandle<AFontHandle> gCellNumberFont;

// Defined after the handles because objects in one source file are initialized in order of
// definition.
AStartupRegistrar gLoad(AGridResources::Load);

} // namespace

void AGridResources::Load()
{
    // Without the module no load is tried, and the handles stay as they were constructed.
    if (!RLIB_HasModule(kModule)) {
        return;
    }
    for (int32_t i = 0; i < kColorCount; ++i) {
        LoadStaticHandle(gColors[i], kModule, kColorNames[i]);
    }
    for (int32_t i = 0; i < kPatternCount; ++i) {
        LoadStaticHandle(gPatterns[i], kModule, kPatternNames[i]);
    }
    for (int32_t i = 0; i < kIconCount; ++i) {
        LoadStaticHandle(gIcons[i], kModule, kIconNames[i]);
    }
    for (int32_t i = 0; i < kCursorCount; ++i) {
        LoadStaticHandle(gCursors[i], kModule, kCursorNames[i]);
    }
    LoadStaticHandle(gCellNumberFont, kModule, "CellNumFont");
}

// The enumerator is used as the index without a range check, here and in the getters below, so it
// must be less than the matching count.
RES_Obj AGridResources::GetColor(Color color)
{
    return gColors[color].Object();
}

RES_Obj AGridResources::GetPattern(Pattern pattern)
{
    return gPatterns[pattern].Object();
}

RES_Obj AGridResources::GetIcon(Icon icon)
{
    return gIcons[icon].Object();
}

RES_Obj AGridResources::GetCursor(Cursor cursor)
{
    return gCursors[cursor].Object();
}

RES_Obj AGridResources::GetCellNumberFont()
{
    return gCellNumberFont.Object();
}
