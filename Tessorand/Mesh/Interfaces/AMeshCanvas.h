#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AScreenPoint.h"
#include "AScreenRect.h"
#include "DrawCall.h"
#include "RES.h"

class ALayer;
class ALayerView;

// The drawing primitives of the drawn mesh on the toolkit widget of its view:
// points in the view's logical pixels, cut to the toolkit's 16-bit range and
// placed through the view.
class AMeshCanvas {
public:
    // The widget drawn into; none gives the view's own.
    AMeshCanvas(ALayerView* view, RES_Obj widget);

    RES_Obj GetWidget() const { return widget_; }
    bool IsUsable() const { return widget_ != nullptr; }

    void SetColors(RES_Obj first, RES_Obj second);
    void SetPattern(RES_Obj pattern);
    void SetPen(RES_Obj pen);
    void SetFont(RES_Obj font);

    DrawPoint ToToolkit(const AScreenPoint& point) const
    {
        // Once the shift is known, a point is converted here without a call: a mesh is drawn
        // through three conversions an element.
        if (layer_ == nullptr || !shiftKnown_)
            return FirstToToolkit(point);
        return DrawPoint{int16_t(Cut16(point.x) + shift_.x), int16_t(Cut16(point.y) + shift_.y)};
    }
    void Line(const AScreenPoint& from, const AScreenPoint& to);
    // Toolkit points, as ToToolkit gives them.
    void Line(DrawPoint from, DrawPoint to);
    // Lines between toolkit points, from ends[2i] to ends[2i + 1], as Line draws each.
    void Lines(const std::vector<DrawPoint>& ends);
    // True when a line drawn again in the same colour leaves the pixels as they are.
    bool RedrawKeepsPixels() const;
    // Filled as one polygon.
    void Polygon(const std::vector<DrawPoint>& points);
    void Triangle(const AScreenPoint& a, const AScreenPoint& b, const AScreenPoint& c);
    void Rect(const AScreenRect& rect);
    // Lines of text placed in the box by the toolkit's text flags.
    void Text(const std::string& text, const AScreenRect& box, int16_t flags);
    // A frame 2 pixels around the box first when asked, then the icon at the box's corner.
    void Icon(RES_Obj icon, const AScreenRect& box, bool frame);
    // A circle of the size centred on the point.
    void Marker(const AScreenPoint& point, int32_t size);

    // The extent of the lines of text in the font (the widget's context is kept).
    static void TextExtent(ALayerView* view, RES_Obj font, const std::string& text, int32_t* width, int32_t* height);

private:
    static int32_t Cut16(int32_t v) { return v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v); }
    DrawPoint FirstToToolkit(const AScreenPoint& point) const;
    RES_Box ToolkitBox(const AScreenRect& rect) const;

    ALayer* layer_ = nullptr;
    RES_Obj widget_ = nullptr;
    // The view's logical to toolkit conversion is a shift in 16-bit arithmetic: the shift of the
    // origin, once it is asked for.
    mutable bool shiftKnown_ = false;
    mutable DrawPoint shift_;
};
