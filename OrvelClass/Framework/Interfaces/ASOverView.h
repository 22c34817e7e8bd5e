#pragma once
// The widget of kind "SOver": a small picture of a scroller's whole drawing,
// linked to the scroller's scroll area. Presses are not taken.

#include <cstdint>

#include "AOIWidget.h"

class AScroller;

class ASOverView : public AOIWidget {
public:
    ASOverView() = default;

    void HandleEvent(int32_t code) override;
    // Asks the linked scroller to refresh.
    void DrawSelf(const AScreenRect& clip) override;
    int32_t MouseDown(const AScreenPoint& point) override;

    virtual void InitFromResource(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    // Remembers the scroller and its scroll area; the toolkit objects are
    // linked when the overview is initialised.
    virtual void LinkScroller(AScroller* scroller);
    using AInterfaceObject::GetScroller;
    virtual AScroller* GetScroller();
    virtual void SizeChanged();

    RES_Obj GetToolkitSOver() const { return GetToolkitObject(); }

private:
    RES_Obj linkedArea = nullptr;
    AScroller* linkedScroller = nullptr;
};
