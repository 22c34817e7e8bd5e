/*
 * Converts between world coordinates and screen pixels with a signed step, in world units per
 * pixel, and a translation, in pixels, for each axis. UpdateTransform derives both, and the pick
 * tolerance, from the zoom, unit ratio, orientation codes, origin, size and factors, so a change
 * to one of these has no effect on conversions until it runs. Setters that can refuse a value
 * leave the old one in force and return 0; accepted changes are announced with kScaleChanged.
 * Write and Read carry just the inputs of the transform, not the steps.
 */
#include "AScaleManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AScroller.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "ERR.h"
#include "GMemory.h"

namespace {

// Ties the tag to the factory function during static initialization; GetTag has to return the same
// tag.
AStreamClassRegistrar gRegistrar(AScaleManager::CreateForStream, MakeClassTag("SMgr"));

constexpr double kInchesPerPoint = 0.013888888888888888;
constexpr double kInchesPerCm = 0.39370078740157477;

// A step is negative on an axis whose code is -2 or 1.
bool IsReversed(int32_t code)
{
    return code == -2 || code == 1;
}

// Truncation toward zero to 32 bits; values beyond the range saturate and NaN gives 0,
// so that no far-off world point makes the conversion undefined.
int32_t ToPixel(double value)
{
    if (!(value == value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0) {
        return INT32_MIN;
    }
    return int32_t(value);
}

bool IsPositiveFinite(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// Sizes, zoom and ratios end up as divisors, so zero, negative, infinite and NaN values from a
// stream are turned over to ERR_FailSilent.
double ReadPositive(AStreamBase& stream)
{
    double value = stream.ReadDouble();
    if (!IsPositiveFinite(value)) {
        ERR_FailSilent();
    }
    return value;
}

// SetScaleAndUnits divides by the previous code, so 0 is not accepted.
int32_t ReadOrientation(AStreamBase& stream)
{
    int32_t code = stream.ReadShort();
    if (code == 0) {
        ERR_FailSilent();
    }
    return code;
}

} // namespace

AScaleManager::AScaleManager()
{
    UpdateTransform();
    Changed(kScaleChanged, 0);
}

AScaleManager::~AScaleManager() = default;

// One centimetre gives 0.3937 * 72, about 28.35 points. An unknown kind gives 0, which would make
// the step in UpdateTransform infinite, so kinds have to be 0 to 2.
double AScaleManager::PointsPerScreenUnit(int32_t screenKind)
{
    switch (screenKind) {
    case 0:
        return kInchesPerCm / kInchesPerPoint;
    case 1:
        return kInchesPerCm * 0.1 / kInchesPerPoint;
    case 2:
        return 1.0 / kInchesPerPoint;
    default:
        return 0.0;
    }
}

double AScaleManager::InchesPerRealUnit(int32_t realKind)
{
    switch (realKind) {
    case 0:
        return kInchesPerCm * 100000;
    case 1:
        return kInchesPerCm * 100;
    case 2:
        return kInchesPerCm;
    case 3:
        return kInchesPerCm * 0.1;
    case 4:
        return 63360;
    case 5:
        return 12;
    case 6:
        return 1;
    default:
        return 0.0;
    }
}

String AScaleManager::RealUnitName(int32_t realKind)
{
    static const char* const kNames[] = {"Km", "meter", "cm", "mm", "mile", "feet", "\""};
    return realKind >= 0 && realKind < 7 ? String(kNames[realKind]) : String();
}

void AScaleManager::SetOrientation(int32_t xCode, int32_t yCode)
{
    fXCode = xCode;
    fYCode = yCode;
    UpdateTransform();
    Changed(kScaleChanged, 0);
}

int32_t AScaleManager::GetXOrientation()
{
    return fXCode;
}

int32_t AScaleManager::GetYOrientation()
{
    return fYCode;
}

void AScaleManager::SetZoom(double zoom, AScroller* scroller, const APoint* centre)
{
    // The limit holds only upwards; the zoom must be above 0, because UpdateTransform divides by
    // it.
    zoom = std::min(zoom, GetMaxZoom());
    APoint world;
    if (centre != nullptr) {
        world = *centre;
    } else if (scroller != nullptr) {
        // The centre has to be converted while the old transform still holds; after the update the
        // same pixel would mean another world point.
        world = ScreenToWorld(scroller->GetViewCentre());
    }
    fZoom = zoom;
    UpdateTransform();
    if (scroller != nullptr) {
        AScreenPoint pixel = WorldToScreen(world);
        scroller->FitScrollArea(&pixel);
        scroller->Invalidate(0);
    }
    Changed(kScaleChanged, 0);
}

double AScaleManager::GetZoom()
{
    return fZoom;
}

// The step shrinks as the zoom grows, so the room left at the present zoom gives the limit. If the
// pixel range covers the drawing 3 times in width and 5 times in height at zoom 2, the limit is 6.
double AScaleManager::GetMaxZoom()
{
    APoint d = ScreenToWorldDistance(AScreenPoint{kMaxPixels - 1, kMaxPixels - 1});
    return fZoom * std::min(std::fabs(d.x / fSize.x), std::fabs(d.y / fSize.y));
}

ARect AScaleManager::ScreenRectToWorld(const AScreenRect& rect)
{
    APoint a = ScreenToWorld(AScreenPoint{rect.x, rect.y});
    APoint b = ScreenToWorld(AScreenPoint{rect.x + rect.width, rect.y + rect.height});
    return ARect(a, b);
}

APoint AScaleManager::ScreenToWorld(const AScreenPoint& point)
{
    return APoint((point.x + fXTranslation) * fXStep, (point.y + fYTranslation) * fYStep);
}

// Both corner pixels are counted, and a reversed axis swaps the order of the corners: pixels 10
// and 4 give x 4 and width 7.
AScreenRect AScaleManager::WorldRectToScreen(const ARect& rect)
{
    AScreenPoint a = WorldToScreen(rect.origin);
    AScreenPoint b = WorldToScreen(APoint(rect.GetMaxX(), rect.GetMaxY()));
    return AScreenRect{std::min(a.x, b.x), std::min(a.y, b.y), int32_t(std::abs(int64_t(b.x) - a.x) + 1),
                       int32_t(std::abs(int64_t(b.y) - a.y) + 1)};
}

AScreenPoint AScaleManager::WorldToScreen(const APoint& point)
{
    return AScreenPoint{ToPixel(point.x / fXStep - fXTranslation + 0.5),
                        ToPixel(point.y / fYStep - fYTranslation + 0.5)};
}

APoint AScaleManager::ScreenToWorldDistance(const AScreenPoint& offset)
{
    return APoint(offset.x * fXStep, offset.y * fYStep);
}

// A distance has no translation and is often negative, so it is rounded with floor: -3.2 gives -3,
// where plain truncation after adding a half would give -2.
AScreenPoint AScaleManager::WorldToScreenDistance(const APoint& offset)
{
    return AScreenPoint{ToPixel(std::floor(offset.x / fXStep + 0.5)), ToPixel(std::floor(offset.y / fYStep + 0.5))};
}

double AScaleManager::GetPixelsPerUnit()
{
    return std::fabs(1.0 / fXStep);
}

// Accepts a size only if it is positive and fits into kMaxPixels at the present scale. The
// conditions are negated as a whole so that NaN is refused too.
int32_t AScaleManager::SetDrawingSize(double width, double height)
{
    APoint d = ScreenToWorldDistance(AScreenPoint{kMaxPixels, kMaxPixels});
    if (!(width > 0.0 && height > 0.0) || !(std::fabs(d.x) >= width && std::fabs(d.y) >= height)) {
        return 0;
    }
    fSize = APoint(width, height);
    UpdateTransform();
    Changed(kScaleChanged, 0);
    return 1;
}

APoint AScaleManager::GetDrawingSize()
{
    return fSize;
}

int32_t AScaleManager::SetDrawingRect(const ARect& rect)
{
    APoint previous = fOrigin;
    // The origin has to be in place before SetDrawingSize, which recomputes the transform from it.
    // A refused size leaves the transform untouched, so putting the origin back is enough.
    fOrigin = rect.origin;
    int32_t accepted = SetDrawingSize(rect.size.x, rect.size.y);
    if (!accepted) {
        fOrigin = previous;
    }
    return accepted;
}

int32_t AScaleManager::ScaleToFitRect(const ARect& rect)
{
    // The larger ratio wins so that both sides fit: a 100 by 50 drawing and a 200 by 150 rectangle
    // give 3, and one pixel then covers three times the world distance.
    double f = std::max(rect.size.x / fSize.x, rect.size.y / fSize.y);
    // An empty rectangle would leave no scale at all.
    if (!IsPositiveFinite(f)) {
        return 0;
    }
    fRealCount *= f;
    UpdateUnitRatio();
    UpdateTransform();
    return SetDrawingRect(rect);
}

ARect AScaleManager::GetDrawingRect()
{
    ARect rect;
    rect.origin = fOrigin;
    rect.size = fSize;
    return rect;
}

AScreenPoint AScaleManager::GetCornerPoint()
{
    // In both switches the codes 2 and -2 fill p.x and the codes 1 and -1 fill p.y, so the two
    // codes must be of different kinds to set both components.
    APoint p;
    switch (fXCode) {
    case 2:
        p.x = fSize.x;
        break;
    case -2:
        p.x = fOrigin.x;
        break;
    case 1:
        p.y = fOrigin.x;
        break;
    case -1:
        p.y = fSize.x;
        break;
    default:
        break;
    }
    switch (fYCode) {
    case 2:
        p.x = fSize.y;
        break;
    case -2:
        p.x = fOrigin.y;
        break;
    case 1:
        p.y = fOrigin.y;
        break;
    case -1:
        p.y = fSize.y;
        break;
    default:
        break;
    }
    return WorldToScreen(p);
}

int16_t AScaleManager::GetPickDistance()
{
    return fPickDistance;
}

double AScaleManager::GetPickTolerance()
{
    return fPickTolerance;
}

double AScaleManager::GetPickToleranceSquared()
{
    return fPickToleranceSquared;
}

AScreenPoint AScaleManager::GetGridSpacing()
{
    return AScreenPoint{0, 0};
}

int32_t AScaleManager::GetRealUnitKind()
{
    return fRealKind;
}

// Real inches divided by screen inches: 1 cm on screen for 10 meters gives 1000.
double AScaleManager::GetScaleRatio()
{
    return InchesPerRealUnit(fRealKind) * fRealCount / fScreenCount / PointsPerScreenUnit(fScreenKind) /
           kInchesPerPoint;
}

// With y code 1 the step is negative and larger y values lie higher on screen, so the top is the
// maximum; GetBottomEdge returns the opposite edge.
double AScaleManager::GetTopEdge(const ARect& rect)
{
    return fYCode == 1 ? rect.GetMaxY() : rect.origin.y;
}

double AScaleManager::GetRightEdge(const ARect& rect)
{
    return fXCode == 2 ? rect.GetMaxX() : rect.origin.x;
}

double AScaleManager::GetBottomEdge(const ARect& rect)
{
    return fYCode == 1 ? rect.origin.y : rect.GetMaxY();
}

double AScaleManager::GetLeftEdge(const ARect& rect)
{
    return fXCode == 2 ? rect.origin.x : rect.GetMaxX();
}

AScaleManager::Units AScaleManager::GetUnits() const
{
    return Units{fXCode, fYCode, fScreenKind, fRealKind, fScreenCount, fRealCount};
}

// Sends no notification and leaves the size alone, so SetScaleAndUnits can use it both to try new
// units and to go back.
void AScaleManager::SetUnits(const Units& units)
{
    fXCode = units.xCode;
    fYCode = units.yCode;
    fScreenKind = units.screenKind;
    fRealKind = units.realKind;
    fScreenCount = units.screenCount;
    fRealCount = units.realCount;
    UpdateUnitRatio();
    UpdateTransform();
}

int32_t AScaleManager::SetScaleAndUnits(int32_t xCode, int32_t yCode, int32_t screenKind, int32_t realKind,
                                        double screenCount, double realCount)
{
    const Units previous = GetUnits();
    const APoint previousSize = fSize;
    const double oldXStep = fXStep;
    const double oldYStep = fYStep;
    SetUnits(Units{xCode, yCode, screenKind, realKind, screenCount, realCount});
    // The drawing keeps its extent on screen; the ratio of the codes cancels the sign
    // change of a step when an axis is reversed.
    fSize.x = double(xCode) * fXStep / oldXStep / double(previous.xCode) * fSize.x;
    // With an unchanged code, a step going from 0.5 to 1 turns a height of 100 into 200, which is
    // 200 pixels before and after.
    fSize.y = double(yCode) * fYStep / oldYStep / double(previous.yCode) * fSize.y;
    // The translation of a reversed axis contains the size, so the transform is computed again.
    UpdateTransform();
    APoint limit = ScreenToWorld(AScreenPoint{kMaxPixels, kMaxPixels});
    // If the world point of the last allowed pixel lies within the drawing, the drawing reaches
    // past the pixel range and the change is refused. The size is put back before SetUnits, whose
    // transform update reads it.
    if (GetDrawingRect().ContainsPoint(limit)) {
        fSize = previousSize;
        SetUnits(previous);
        return 0;
    }
    Changed(kScaleChanged, 0);
    return 1;
}

void AScaleManager::Refresh()
{
    UpdateTransform();
    Changed(kScaleChanged, 0);
}

// Gives screen points per real unit: 1 cm for 10 units gives about 2.83. The real count is a
// divisor and must not be 0.
void AScaleManager::UpdateUnitRatio()
{
    fPointsPerUnit = PointsPerScreenUnit(fScreenKind) * fScreenCount / fRealCount;
}

void AScaleManager::UpdateTransform()
{
    const double s = 1.0 / (fZoom * fPointsPerUnit);
    fXStep = IsReversed(fXCode) ? -s : s;
    fYStep = IsReversed(fYCode) ? -s : s;
    // A reversed axis starts from its far edge. With step 0.5, origin 10, size 100 and factors of
    // 1, a straight axis gets translation 20 and pixel 0 is world 10; reversed, it gets -220,
    // pixel 0 is 110 and pixel 200 is 10.
    fXTranslation = (IsReversed(fXCode) ? fOrigin.x + fSize.x : fOrigin.x) / fXStep;
    fYTranslation = (IsReversed(fYCode) ? fOrigin.y + fSize.y : fOrigin.y) / fYStep;
    // An x code other than +-2 turns the axes: the factors change places.
    const bool straight = fXCode == 2 || fXCode == -2;
    const double xStep = fXStep * (straight ? fXFactor : fYFactor);
    fYStep *= straight ? fYFactor : fXFactor;
    fXStep = xStep;
    // The tolerance in world units follows the x step alone, and its sign is dropped: 3 pixels at
    // a step of -0.5 give 1.5, squared 2.25.
    fPickTolerance = std::fabs(fPickDistance * fXStep);
    fPickToleranceSquared = fPickTolerance * fPickTolerance;
}

void AScaleManager::ScreenRectToWorld(const AScreenRect& screen, ARect* world)
{
    *world = ScreenRectToWorld(screen);
}

void AScaleManager::WorldToScreen(const APoint& world, AScreenPoint* screen)
{
    *screen = WorldToScreen(world);
}

// The order and widths of these fields are the stream format, so a change here needs the same
// change in Read.
void AScaleManager::Write(AStreamBase& stream)
{
    stream.WriteShort(int16_t(fScreenKind));
    stream.WriteShort(int16_t(fRealKind));
    stream.WriteDouble(fScreenCount);
    stream.WriteDouble(fRealCount);
    stream.WriteShort(int16_t(fXCode));
    stream.WriteShort(int16_t(fYCode));
    stream.WriteDouble(fOrigin.x);
    stream.WriteDouble(fOrigin.y);
    stream.WriteDouble(fSize.x);
    stream.WriteDouble(fSize.y);
    stream.WriteDouble(fZoom);
    stream.WriteDouble(fPointsPerUnit);
    stream.WriteDouble(fXFactor);
    stream.WriteDouble(fYFactor);
}

// Replaces the inputs only; steps and tolerance stay as they were until UpdateTransform runs, for
// instance through Refresh.
void AScaleManager::Read(AStreamBase& stream)
{
    fScreenKind = stream.ReadShort();
    fRealKind = stream.ReadShort();
    fScreenCount = stream.ReadDouble();
    fRealCount = stream.ReadDouble();
    fXCode = ReadOrientation(stream);
    fYCode = ReadOrientation(stream);
    fOrigin.x = stream.ReadDouble();
    fOrigin.y = stream.ReadDouble();
    fSize.x = ReadPositive(stream);
    fSize.y = ReadPositive(stream);
    fZoom = ReadPositive(stream);
    fPointsPerUnit = ReadPositive(stream);
    // A factor 0 would leave a step of 0, through which no point converts.
    fXFactor = ReadPositive(stream);
    fYFactor = ReadPositive(stream);
}

AClassTag AScaleManager::GetTag() const
{
    return MakeClassTag("SMgr");
}

AStreamable* AScaleManager::CreateForStream()
{
    return A_NEW AScaleManager;
}
