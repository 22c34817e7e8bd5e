#pragma once

#include <cstdint>

#include "AObject.h"
#include "APoint.h"
#include "ARect.h"
#include "ARulerScale.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"
#include "AStreamable.h"
#include "String.h"

class AScroller;

// A document's world-to-screen transform: the drawing's world extent, the map scale
// (screen units standing for real units), the direction of each axis and the zoom.
// One logical pixel is one typographic point at zoom 1. Every change is announced to
// the dependents with kScaleChanged. Stored under "SMgr".
class AScaleManager : public AObject, public AStreamable, public ARulerScale {
public:
    static constexpr int32_t kScaleChanged = 5800;
    // Logical coordinates are 32-bit, the toolkit's 16-bit: a drawing spans at most this.
    static constexpr int32_t kMaxPixels = 32767;

    AScaleManager();
    AScaleManager(const AScaleManager&) = delete;
    AScaleManager& operator=(const AScaleManager&) = delete;
    ~AScaleManager() override;

    virtual void SetOrientation(int32_t xCode, int32_t yCode);
    virtual int32_t GetXOrientation();
    virtual int32_t GetYOrientation();
    // Capped at GetMaxZoom; with a scroller, the centre (its view's centre when none is
    // given) is scrolled to the middle of the view.
    virtual void SetZoom(double zoom, AScroller* scroller, const APoint* centre);
    virtual double GetZoom();
    virtual double GetMaxZoom();
    virtual ARect ScreenRectToWorld(const AScreenRect& rect);
    virtual APoint ScreenToWorld(const AScreenPoint& point);
    virtual AScreenRect WorldRectToScreen(const ARect& rect);
    virtual AScreenPoint WorldToScreen(const APoint& point);
    virtual APoint ScreenToWorldDistance(const AScreenPoint& offset);
    virtual AScreenPoint WorldToScreenDistance(const APoint& offset);
    double GetPixelsPerUnit() override;
    // 1 when accepted; a size that kMaxPixels cannot cover, or one that is not
    // positive, is refused and nothing changes.
    virtual int32_t SetDrawingSize(double width, double height);
    virtual APoint GetDrawingSize();
    virtual int32_t SetDrawingRect(const ARect& rect);
    // Changes the real count so that the drawing keeps its screen extent over the new
    // world extent; the new count stays when the rectangle is then refused.
    virtual int32_t ScaleToFitRect(const ARect& rect);
    virtual ARect GetDrawingRect();
    virtual AScreenPoint GetCornerPoint();
    virtual int16_t GetPickDistance();
    virtual double GetPickTolerance();
    virtual double GetPickToleranceSquared();
    virtual AScreenPoint GetGridSpacing();
    virtual int32_t GetRealUnitKind();
    // The N of a scale 1:N: real inches for one screen inch.
    virtual double GetScaleRatio();
    virtual double GetTopEdge(const ARect& rect);
    virtual double GetRightEdge(const ARect& rect);
    virtual double GetBottomEdge(const ARect& rect);
    virtual double GetLeftEdge(const ARect& rect);
    // 1 when accepted; a scale that would put the drawing beyond kMaxPixels restores
    // the previous scale, units and drawing size and answers 0.
    virtual int32_t SetScaleAndUnits(int32_t xCode, int32_t yCode, int32_t screenKind, int32_t realKind,
                                     double screenCount, double realCount);
    virtual void Refresh();
    virtual void UpdateUnitRatio();
    virtual void UpdateTransform();

    // The pick tolerance, under the name the tools use.
    double GetTickPixels() { return GetPickTolerance(); }

    // The rulers' view of the transform.
    void ScreenRectToWorld(const AScreenRect& screen, ARect* world) override;
    void WorldToScreen(const APoint& world, AScreenPoint* screen) override;

    // Screen kinds 0 cm, 1 mm, 2 inch; real kinds 0 Km, 1 meter, 2 cm, 3 mm, 4 mile,
    // 5 feet, 6 inch. Kinds outside the tables give 0 and the empty name.
    static double PointsPerScreenUnit(int32_t screenKind);
    static double InchesPerRealUnit(int32_t realKind);
    static String RealUnitName(int32_t realKind);

    double GetXStep() const { return fXStep; }
    double GetYStep() const { return fYStep; }
    double GetXTranslation() const { return fXTranslation; }
    double GetYTranslation() const { return fYTranslation; }
    double GetPointsPerUnit() const { return fPointsPerUnit; }
    double GetScreenCount() const { return fScreenCount; }
    double GetRealCount() const { return fRealCount; }
    int32_t GetScreenUnitKind() const { return fScreenKind; }

    void Write(AStreamBase& stream) override;
    // Recomputes nothing: the reader calls Refresh. A zoom, points per unit, factor or
    // size that is not positive and finite, or an orientation code 0, fails the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    struct Units {
        int32_t xCode, yCode, screenKind, realKind;
        double screenCount, realCount;
    };
    Units GetUnits() const;
    void SetUnits(const Units& units);

    int32_t fScreenKind = 0;
    int32_t fRealKind = 2;
    double fScreenCount = 1.0;
    double fRealCount = 1.0;
    int32_t fXCode = 2;
    int32_t fYCode = 1;
    APoint fOrigin;
    APoint fSize{30.0, 20.5};
    double fZoom = 1.0;
    double fPointsPerUnit = 28.346456692913385;
    double fXFactor = 1.0;
    double fYFactor = 1.0;
    double fXTranslation = 0.0;
    double fYTranslation = 0.0;
    double fXStep = 0.0;
    double fYStep = 0.0;
    int16_t fPickDistance = 6;
    double fPickTolerance = 0.0;
    double fPickToleranceSquared = 0.0;
};
