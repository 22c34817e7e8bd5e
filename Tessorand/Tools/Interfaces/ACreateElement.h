#pragma once
// Draws one triangle of the mesh in three clicks ("Element Creation"): each
// click takes the node under it or makes a new one, and each step is checked
// against the mesh; a refusal is a warning (error 2003) and leaves the mesh
// as it was. Undo takes the triangle out and gives the former selection back;
// Redo puts it back with its number.

#include "AStretchTriangle.h"

class AGraphicElement;
class AGraphicNode;
class AMeshLayer;
class AObject;
struct APoint;

class ACreateElement : public AStretchTriangle {
public:
    enum : int16_t { kCreationError = 2003 };
    enum : uint16_t { kAngleMessage = 2005, kOverlapMessage = 2006, kNoTriangleMessage = 2007 };

    ACreateElement(AMeshLayer* layer, const AScreenPoint& press);
    // The element while the mesh does not hold it, and the saved selection.
    ~ACreateElement() override;
    ACreateElement(const ACreateElement&) = delete;
    ACreateElement& operator=(const ACreateElement&) = delete;

    void ValidateStep(int32_t step) override;
    void Do() override;
    void Undo() override;
    String GetName() override;

    AGraphicElement* GetElement() const { return element; }

private:
    // The node's position under the screen point, else the world point there.
    APoint ClickPoint(const AScreenPoint& point);
    AGraphicNode* FindOrCreateNodeAt(const AScreenPoint& point);
    void ValidateTriangle();
    // Releases the element's new nodes and deletes it.
    void DropElement();
    [[noreturn]] static void Refuse(uint16_t message);

    AMeshLayer* meshLayer = nullptr;
    AGraphicElement* element = nullptr;
    AObject* savedSelection = nullptr;
    bool placed = false;
};
