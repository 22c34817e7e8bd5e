/*
 * Creates the circle that fits in the square spanned from the anchor toward the pointer. The
 * object is computed in world coordinates and the feedback separately in pixels, so a change to
 * one rule must be made in both.
 */
#include "ACreateCircle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "APictCircle.h"
#include "APictLayer.h"
#include "DRAW.h"
#include "PEN.h"

namespace {

constexpr int32_t kFeedbackPen = 2;

} // namespace

APictObject* ACreateCircle::MakeObject(const APoint& p, const APoint& q)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    // The shorter side is the diameter: (0, 0) to (10, -6) gives radius 3 and centre (3, -3). A
    // drag along one axis gives radius 0.
    const double r = std::min(std::fabs(dx), std::fabs(dy)) / 2;
    const APoint centre(p.x + (dx > 0 ? r : -r), p.y + (dy > 0 ? r : -r));
    return A_NEW APictCircle(centre, r);
}

String ACreateCircle::GetName()
{
    return String("Create Circle");
}

void ACreateCircle::DrawFeedback(int32_t, const AScreenPoint& anchor, const AScreenPoint&, const AScreenPoint& current,
                                 int32_t, int32_t)
{
    APictLayer* layer = GetPictLayer();
    // Widened first, so that the difference of two distant pixels cannot overflow.
    const int64_t dx = int64_t(current.x) - anchor.x;
    const int64_t dy = int64_t(current.y) - anchor.y;
    const int32_t d = int32_t(std::min(std::llabs(dx), std::llabs(dy)));
    DRAW_SetPen(layer->GetToolkitWidget(), PEN_LoadById(kFeedbackPen));
    const AScreenPoint centre{anchor.x + (dx > 0 ? d / 2 : -(d / 2)), anchor.y + (dy > 0 ? d / 2 : -(d / 2))};
    layer->DrawMarker(centre, d, 0);
}
