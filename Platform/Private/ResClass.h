// The toolkit's own behaviour of a class of resource objects: its default
// notify handling and its answer to the pointer and keys. Widget kinds add
// their classes to the table in ResClass.cpp.
#pragma once

#include <cstdint>
#include <string>

class ResObject;
struct ToolkitEvent;

class ResClass {
public:
    virtual ~ResClass() = default;
    // Default handling of a notify code other than 0 (initialisation is common).
    virtual void DefaultNotify(ResObject*, int32_t) const {}
    // A button went down on the object; answers whether it took the press.
    virtual bool MouseDown(ResObject*, const ToolkitEvent&) const { return false; }
    // The button went up after the object took the press; inside tells whether
    // the pointer is still on the object.
    virtual void MouseUp(ResObject*, const ToolkitEvent&, bool) const {}
    // Whether a focused object of the class takes keys.
    virtual bool TakesFocus() const { return false; }
    // Draws the object during an update of its window (default: sends 109).
    virtual void Redraw(ResObject* object) const;

    // The behaviour of the class name; a plain one for unknown classes.
    static const ResClass& Of(const std::string& className);
};
