// Resource objects: the nodes of windows, dialogs, menus and the shared
// resources (strings, colours, pens, patterns, fonts, cursors, icons) that
// resource modules define. Every object has an optional name, a class, a
// 16-bit box relative to its parent, a label, a flag word, a font name, a
// pointer-sized client word, a replaceable notify procedure, a share count, a
// parent and ordered children.
#pragma once

#include <cstdint>
#include <string>

// A handle names its object by a slot and the slot's generation packed into
// the word, never by an address: once its object is freed, no later object
// answers to it. The type is never defined, so a handle cannot be dereferenced.
struct ResHandle;
using RES_Obj = ResHandle*;

// A notify procedure receives the object and the notify code (NFY_ in EVENT.h);
// the data word given with it is read back with RES_GetNfyData.
using RES_NfyProc = void (*)(RES_Obj object, int32_t code);

struct RES_Box {
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;
};

enum : uint32_t {
    RES_FLAG_INITIALIZED = 1, // set by the default handling of notify code 0
    RES_FLAG_DISABLED = 2,
    RES_FLAG_HIDDEN = 4,
    RES_FLAG_MODAL = 8, // windows: run with WIN_ModalProcess
};

enum class ResKind : int32_t {
    Window,
    Widget,
    MenuBar,
    Menu,
    Alert,
    StringList,
    String,
    Color,
    Pen,
    Pattern,
    Font,
    Cursor,
    Icon,
    Module, // a resource module as an object: its children name its resources
};

// Loads the resource of the module, initialised (notify code 0). Windows and
// menus are new instances on every call; the other kinds are shared: the same
// object until its last share is released. Raises the layer's failure when the
// module or the resource does not exist.
RES_Obj RES_LoadInit(const std::string& module, const std::string& name);
// Adds one share; answers the object.
RES_Obj RES_Use(RES_Obj object);
// Removes one share; a shared resource whose last share goes is freed.
void RES_Release(RES_Obj object);
int32_t RES_GetShareCount(RES_Obj object);

const char* RES_GetName(RES_Obj object);
bool RES_IsNamed(RES_Obj object);
const char* RES_GetClass(RES_Obj object);
ResKind RES_GetKind(RES_Obj object);
int32_t RES_GetNumChildren(RES_Obj object);
// Child index (from 0); null outside the range.
RES_Obj RES_GetNthChild(RES_Obj object, int32_t index);
RES_Obj RES_GetParent(RES_Obj object);
// The first descendant of that name, depth first; null when none.
RES_Obj RES_FindChild(RES_Obj object, const std::string& name);

intptr_t RES_GetClientData(RES_Obj object);
void RES_SetClientData(RES_Obj object, intptr_t data);

void RES_SetNfyProcDS(RES_Obj object, RES_NfyProc proc, intptr_t data);
RES_NfyProc RES_GetNfyProc(RES_Obj object);
intptr_t RES_GetNfyData(RES_Obj object);
// Calls the object's notify procedure with the code.
void RES_Notify(RES_Obj object, int32_t code);
// The toolkit's own handling of a notification, the procedure every object
// starts with.
void RES_DefNfy(RES_Obj object, int32_t code);

uint32_t RES_GetFlags(RES_Obj object);
bool RES_IsInitialized(RES_Obj object);
void RES_QueryBox(RES_Obj object, RES_Box* box);
// The box as the resource defined it.
void RES_QueryResBox(RES_Obj object, RES_Box* box);
std::string RES_GetLabel(RES_Obj object);
void RES_SetLabel(RES_Obj object, const std::string& label);
std::string RES_GetFontName(RES_Obj object);
// A property given with "prop" in the resource; empty when absent.
std::string RES_GetProperty(RES_Obj object, const std::string& key);
// True while the handle names an object that exists.
bool RES_IsLive(RES_Obj object);
