/*
 * Shows the current zoom as a whole percentage and turns typed percentages into zoom commands.
 * Attach makes the field a dependent of the scale manager, whose notices arrive in Update and
 * rewrite the text. Typed text and a Ctrl press both end in Commit, which checks the text and
 * posts an AZoomCommand to the root layer.
 */
#include "AZoomField.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "ALayer.h"
#include "AOIPanel.h"
#include "ALayerManager.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "AWidgetKind.h"
#include "AZoomCommand.h"
#include "Alerts.h"
#include "DSPLY.h"
#include "EVENT.h"
#include "NotifyCodes.h"

namespace {

AOIWidget* MakeZoomField(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AZoomField(owner, parent, object);
}

const AWidgetKind zoomFieldKind{MakeZoomField, 0};
AWidgetKindRegistrar zoomFieldRegistrar("ZoomField", &zoomFieldKind);

int32_t Percent(double zoom)
{
    // Adding 0.5 before the cut rounds to the nearest percent: 0.666 gives 67.1 and shows as 67.
    return int32_t(zoom * 100.0 + 0.5);
}

} // namespace

AZoomField::AZoomField(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : ATextField(owner, parent, object)
{}

AZoomField::~AZoomField()
{
    if (scaleManager)
        scaleManager->RemoveDependent(this);
}

void AZoomField::Attach(ALayerManager* layers, AScaleManager* scale)
{
    // The destructor leaves just the current manager, so a former one must be left here or it
    // would keep a pointer to a deleted field.
    if (scaleManager)
        scaleManager->RemoveDependent(this);
    layerManager = layers;
    scaleManager = scale;
    // The kept root layer came from the former layer manager; null makes RootLayer ask the new
    // one.
    rootLayer = nullptr;
    if (scaleManager)
        scaleManager->AddDependent(this);
    ShowZoom();
}

ALayer* AZoomField::RootLayer()
{
    if (!rootLayer && layerManager)
        rootLayer = layerManager->GetRootLayer();
    return rootLayer;
}

void AZoomField::ShowZoom()
{
    if (scaleManager)
        SetLong(Percent(scaleManager->GetZoom()));
}

void AZoomField::RefreshCurrentView()
{
    if (ALayer* current = layerManager ? layerManager->GetCurrentLayer() : nullptr)
        current->RefreshView();
}

void AZoomField::Update(int32_t, AObject* sender, intptr_t)
{
    if (sender != static_cast<AObject*>(scaleManager))
        return;
    ShowZoom();
    RefreshCurrentView();
}

bool AZoomField::ReadPercentage(const String& text, int32_t* percent)
{
    const char* start = text.CStr();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long long number = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
        return false;
    // Spaces may follow the digits, nothing else: "150 " passes, while "150%" and "12.5" are
    // refused.
    for (; *end; ++end)
        if (!std::isspace(static_cast<unsigned char>(*end)))
            return false;
    *percent = int32_t(number);
    return true;
}

void AZoomField::Commit()
{
    ALayer* root = RootLayer();
    if (!root || !scaleManager)
        return;
    int32_t percent = 0;
    // A zoom of 0 or below has no view; it is refused like any other bad text.
    if (!ReadPercentage(GetText(), &percent) || percent <= 0) {
        ShowZoom();
        RefreshCurrentView();
        DSPLY_Beep();
        InfoAlert(String("Please enter a valid number for zoom factor"));
        return;
    }
    const double factor = percent / 100.0;
    // Both sides are cut to whole percents, so typing 150 at a zoom of 1.504 posts nothing.
    if (int32_t(scaleManager->GetZoom() * 100.0) == int32_t(factor * 100.0))
        return;
    // Without a scroller the command gets a default APoint as its centre.
    AScroller* view = dynamic_cast<AScroller*>(root->GetScroller(0));
    const APoint centre = view ? scaleManager->ScreenToWorld(view->GetViewCentre()) : APoint();
    root->PostCommand(A_NEW AZoomCommand(root, factor, centre));
}

void AZoomField::TextEntered(int32_t event)
{
    ATextField::TextEntered(event);
    Commit();
}

void AZoomField::HandleEvent(int32_t code)
{
    // This press ends here and does not reach the base class.
    if (code == NFY_PRESS && (EVENT_GetKbMods() & EVENT_MOD_CTRL) != 0) {
        SetText(String("100"));
        Commit();
        return;
    }
    ATextField::HandleEvent(code);
}
