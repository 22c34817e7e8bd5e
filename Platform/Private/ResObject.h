// A resource object of the toolkit model (see RES.h). Windows, widgets, menus,
// menubars, alerts and shared resources are all ResObjects; the kind-specific
// parts sit in the members below. Objects are freed through Destroy, which
// defers the deletion until no notification is running.
#pragma once

#include "AlertState.h"
#include "MenuItem.h"
#include "ObjectState.h"
#include "RES.h"
#include "WindowState.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ResModule;

class ResObject {
public:
    ResObject(ResKind kind, std::string className, std::string name);
    ~ResObject();
    ResObject(const ResObject&) = delete;
    ResObject& operator=(const ResObject&) = delete;

    // A deep copy with no parent, no client, the default notify procedure and
    // no share: a new instance of a definition.
    std::unique_ptr<ResObject> Clone() const;
    void AddChild(std::unique_ptr<ResObject> child);
    ResObject* FindDescendant(const std::string& name);
    ResObject* Window(); // the window this object belongs to (itself for a window)

    // The object the handle names; null for a null or stale handle.
    static ResObject* Find(RES_Obj handle);
    static bool IsLive(RES_Obj handle) { return Find(handle) != nullptr; }
    // The object, or the layer's failure naming the call when the handle is stale.
    static ResObject* Check(RES_Obj handle, const char* call);
    // Marks the object and its subtree dead and frees them once no
    // notification runs any more.
    static void Destroy(ResObject* object);
    static void CollectGarbage();
    // Destroys every top-level object (the layer shuts down).
    static void DestroyAll();
    static void DestroyRoots(const std::function<bool(const ResObject*)>& which);
    static int32_t& NotifyDepth();
    // A module's definition is no handle: only its instances are live.
    static void MakeDefinition(ResObject* object);

    const RES_Obj handle; // stale from the moment the object is destroyed
    ResKind kind;
    std::string className;
    std::string name;
    RES_Box box;
    RES_Box resBox;
    std::string label;
    std::string text;
    std::string font;
    uint32_t flags = 0;
    int32_t value = 0;
    int16_t id = 0;
    intptr_t client = 0;
    RES_NfyProc nfy;
    intptr_t nfyData = 0;
    int32_t shares = 0;
    ResObject* parent = nullptr;
    std::vector<std::unique_ptr<ResObject>> children;
    std::map<std::string, std::string> props;
    std::vector<std::string> strings; // a string list's entries
    std::vector<int32_t> numbers;     // colour components, pen width, pattern bits, font size, ids
    ResModule* module = nullptr;      // the module the object was loaded from
    bool permanent = false;           // kept by the layer to the end (the standard alerts)

    // Menus: items and the item cursor; menubars: their menus are the children.
    std::vector<MenuItem> items;
    int32_t cursor = 0;
    int32_t chosen = -1; // menus: chosen item index; menubars: unused
    std::string chosenLabel;
    intptr_t chosenData = 0;
    int16_t chosenId = 0; // menubars: the id of the chosen item
    int16_t positionMode = 0;
    int16_t originX = 0;
    int16_t originY = 0;

    std::unique_ptr<WindowState> window;
    std::unique_ptr<AlertState> alert;
    std::unique_ptr<ObjectState> state; // widgets, windows and icons: made on first use
};

// The handle of an object that exists, or null.
inline RES_Obj HandleOf(const ResObject* object)
{
    return object ? object->handle : nullptr;
}
