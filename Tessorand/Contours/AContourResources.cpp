/*
 * Loads the contour module's pens, colours, cursors, island pattern and number font into static
 * handles and hands them out through getters. Load is registered at startup and gives up when the
 * module is missing, which leaves the handles as constructed. The getters index the arrays
 * directly with the enum value.
 */
#include "AContourResources.h"

#include "AColorHandle.h"
#include "ACursorHandle.h"
#include "AFontHandle.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"

namespace {

constexpr const char* kModule = "Contour";

// Position is the only link: the name at index i fills the handle at index i, so a name has to sit
// at its enum value.
const char* const kPenNames[] = {"pnCloseContourLine", "pnDefault"};
const char* const kColorNames[] = {"cOverViewColor", "clTextFG"};
const char* const kCursorNames[] = {"crNormal", "crAboveVertex", "crCreateContour"};

AStaticHandle<APenHandle> gPens[AContourResources::kPenCount];
AStaticHandle<AColorHandle> gColors[AContourResources::kColorCount];
AStaticHandle<ACursorHandle> gCursors[AContourResources::kCursorCount];
AStaticHandle<APatternHandle> gIslandPattern;
AStaticHandle<AFontHandle> gNumberFont;

// Stands after the handles because objects in one source file are constructed top to bottom.
AStartupRegistrar gLoad(AContourResources::Load);

} // namespace

void AContourResources::Load()
{
    if (!RLIB_HasModule(kModule))
        return;
    for (int32_t i = 0; i < kPenCount; ++i)
        LoadStaticHandle(gPens[i], kModule, kPenNames[i]);
    for (int32_t i = 0; i < kColorCount; ++i)
        LoadStaticHandle(gColors[i], kModule, kColorNames[i]);
    for (int32_t i = 0; i < kCursorCount; ++i)
        LoadStaticHandle(gCursors[i], kModule, kCursorNames[i]);
    LoadStaticHandle(gIslandPattern, kModule, "ptIsland");
    LoadStaticHandle(gNumberFont, kModule, "NumberFont");
}

RES_Obj AContourResources::GetPen(Pen pen)
{
    return gPens[pen].Object();
}

RES_Obj AContourResources::GetColor(Color color)
{
    return gColors[color].Object();
}

RES_Obj AContourResources::GetCursor(Cursor cursor)
{
    return gCursors[cursor].Object();
}

RES_Obj AContourResources::GetIslandPattern()
{
    return gIslandPattern.Object();
}

RES_Obj AContourResources::GetNumberFont()
{
    return gNumberFont.Object();
}
