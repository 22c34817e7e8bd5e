/*
 * Starts the creation of a contour when the user clicks or drags, both through PostCreation. The
 * command comes from a factory installed elsewhere, and the tool's button value chooses the kind
 * of contour.
 */
#include "AContourCreateTool.h"

#include "ACommand.h"
#include "ACursorHandle.h"
#include "ALayer.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "AToolCommandFactories.h"

namespace {

// The resource belongs to the contour layers' module.
AStaticHandle<ACursorHandle> gCreateContourCursor;
AStartupRegistrar gLoadCreateContourCursor(AContourCreateTool::LoadCursor);

} // namespace

void AContourCreateTool::LoadCursor()
{
    LoadStaticHandle(gCreateContourCursor, "Contour", "crCreateContour");
}

AContourCreateTool::AContourCreateTool(AToolManager* manager, AToolRecord* record) : ATool(manager, record) {}

ATool* AContourCreateTool::Create(AToolManager* manager, AToolRecord* record)
{
    return A_NEW AContourCreateTool(manager, record);
}

void AContourCreateTool::OnAdjustCursor(const AScreenPoint&)
{
    if (ALayerView* layer = GetLayer())
        layer->SetCursor(ACursorHandle(gCreateContourCursor.Object()));
}

int32_t AContourCreateTool::PostCreation(const AScreenPoint& point)
{
    auto* layer = dynamic_cast<ALayer*>(GetLayer());
    auto factory = AToolCommandFactories::Installed().createContour;
    // Without a factory the tool does nothing and returns 0, just as without a layer.
    if (!layer || !factory)
        return 0;
    const int16_t value = GetButtonValue();
    // A button value that is neither of the two constants passes false for both flags. A factory
    // may return no command, and the event still returns 1.
    if (ACommand* tracker = factory(layer, point, value == kClosedValue, value == kOnePointValue))
        layer->PostCommand(tracker);
    return 1;
}

int32_t AContourCreateTool::OnClick(const AScreenPoint& point)
{
    return PostCreation(point);
}

int32_t AContourCreateTool::OnDrag(const AScreenPoint& point)
{
    return PostCreation(point);
}
