#include "ASOverView.h"

#include "AScroller.h"
#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "NotifyCodes.h"
#include "SOVER.h"

namespace {

AOIWidget* MakeOverview(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    auto* overview = A_NEW ASOverView();
    overview->InitFromResource(owner, parent, object);
    return overview;
}

const AWidgetKind overviewKind{MakeOverview, 0};
AWidgetKindRegistrar overviewRegistrar("SOver", &overviewKind);

} // namespace

void ASOverView::InitFromResource(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateFromResource(owner, parent, object);
    // As the scroller's: the overview draws from its own top left corner, so its box position
    // is no offset of its logical coordinates (the clip of its drawing would miss it).
    SetLogicalOrigin(AScreenPoint{});
}

void ASOverView::HandleEvent(int32_t code)
{
    AOIWidget::HandleEvent(code);
    switch (code) {
    case NFY_INIT:
        SOVER_LinkSArea(GetToolkitObject(), linkedArea);
        break;
    case NFY_DRAW:
        UpdateGeometry();
        Draw();
        break;
    case NFY_SIZE:
    case NFY_USER_SIZE:
        SizeChanged();
        break;
    default:
        break;
    }
}

void ASOverView::DrawSelf(const AScreenRect&)
{
    if (linkedScroller)
        linkedScroller->Refresh();
}

int32_t ASOverView::MouseDown(const AScreenPoint&)
{
    return 0;
}

void ASOverView::LinkScroller(AScroller* scroller)
{
    linkedScroller = scroller;
    linkedArea = scroller ? scroller->GetScrollArea() : nullptr;
}

AScroller* ASOverView::GetScroller()
{
    return linkedScroller;
}

void ASOverView::SizeChanged() {}
