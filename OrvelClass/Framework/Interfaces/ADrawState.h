#pragma once
// A complete drawing context of a toolkit widget: foreground and background
// colour, pen, fill pattern and font, each held by one share. Taken from a
// view to be put back after drawing, or filled with a style and applied.

#include "AColorHandle.h"
#include "AFontHandle.h"
#include "AObject.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "RES.h"

class AInterfaceObject;

class ADrawState : public AObject {
public:
    // All five values empty.
    ADrawState() = default;
    // The current context of the view's toolkit widget.
    explicit ADrawState(AInterfaceObject* view);
    ~ADrawState() override = default;

    void SetOnColor(const AColorHandle& color) { onColor = color; }
    void SetOffColor(const AColorHandle& color) { offColor = color; }
    void SetPen(const APenHandle& newPen) { pen = newPen; }
    void SetPattern(const APatternHandle& newPattern) { pattern = newPattern; }
    void SetFont(const AFontHandle& newFont) { font = newFont; }

    const AColorHandle& GetOnColor() const { return onColor; }
    const AColorHandle& GetOffColor() const { return offColor; }
    const APenHandle& GetPen() const { return pen; }
    const APatternHandle& GetPattern() const { return pattern; }
    const AFontHandle& GetFont() const { return font; }
    RES_Obj GetWidget() const { return widget; }

    // Sets all five values on the view's toolkit widget at once.
    void Restore(AInterfaceObject* view);

private:
    RES_Obj widget = nullptr;
    AColorHandle onColor;
    AColorHandle offColor;
    APenHandle pen;
    APatternHandle pattern;
    AFontHandle font;
};
