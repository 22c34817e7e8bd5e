/*
 * Loads the patterns, colours, cursors and fonts of the mesh display by module and name, and hands
 * out their objects. Load is passed to a startup registrar and fills the file's static handles,
 * which the getters then read by enum value.
 */
#include "AMeshResources.h"

#include "AColorHandle.h"
#include "ACursorHandle.h"
#include "AFontHandle.h"
#include "APatternHandle.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"

namespace {

constexpr const char* kElementModule = "Element";
constexpr const char* kMeshModule = "Mesh";

// Names pair with handles by position, so a new enum value needs its name at the same index: entry
// 1, "SelectedPattern", fills gPatterns[1], which GetPattern returns for value 1.
const char* const kPatternNames[] = {"NonSelectedPattern", "SelectedPattern", "OpaqueNonSelectedPattern",
                                     "OpaqueSelectedPattern", "OpaqueSelectedColoredPattern"};
const char* const kColorNames[] = {"FGColor", "BGColor", "OpaqueFGColor", "OpaqueBGColor"};
const char* const kCursorNames[] = {"NormalCursor", "AboveNodeCursor", "CreationCursor", "CreationNodeCursor"};

AStaticHandle<APatternHandle> gPatterns[AMeshResources::kPatternCount];
AStaticHandle<AColorHandle> gColors[AMeshResources::kColorCount];
AStaticHandle<ACursorHandle> gCursors[AMeshResources::kCursorCount];
AStaticHandle<AFontHandle> gElementFont;
AStaticHandle<AFontHandle> gNodeFont;

// Stays below the handles, because statics in one file are constructed in order and Load writes to
// them.
AStartupRegistrar gLoad(AMeshResources::Load);

} // namespace

void AMeshResources::Load()
{
    for (int32_t i = 0; i < kPatternCount; ++i)
        LoadStaticHandle(gPatterns[i], kElementModule, kPatternNames[i]);
    for (int32_t i = 0; i < kColorCount; ++i)
        LoadStaticHandle(gColors[i], kElementModule, kColorNames[i]);
    LoadStaticHandle(gElementFont, kElementModule, "NumberFont");
    for (int32_t i = 0; i < kCursorCount; ++i)
        LoadStaticHandle(gCursors[i], kMeshModule, kCursorNames[i]);
    LoadStaticHandle(gNodeFont, kMeshModule, "NodeNumberFont");
}

RES_Obj AMeshResources::GetPattern(Pattern pattern)
{
    // The value indexes the array directly, so it must lie below kPatternCount.
    return gPatterns[pattern].Object();
}

RES_Obj AMeshResources::GetColor(Color color)
{
    return gColors[color].Object();
}

RES_Obj AMeshResources::GetCursor(Cursor cursor)
{
    return gCursors[cursor].Object();
}

RES_Obj AMeshResources::GetElementFont()
{
    return gElementFont.Object();
}

RES_Obj AMeshResources::GetNodeFont()
{
    return gNodeFont.Object();
}
