#pragma once
// What a ruler needs of its document's world-to-screen transform. The
// document's scale manager implements it; rulers hold it, not owning it.

#include "APoint.h"
#include "ARect.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"

class ARulerScale {
public:
    virtual ~ARulerScale() = default;

    virtual double GetPixelsPerUnit() = 0;
    virtual void ScreenRectToWorld(const AScreenRect& screen, ARect* world) = 0;
    virtual void WorldToScreen(const APoint& world, AScreenPoint* screen) = 0;
};
