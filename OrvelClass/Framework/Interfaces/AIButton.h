#pragma once
// The widgets of kinds "IButton" and "IPlainButton": a toolkit icon button.
// Selection and value show in the pen (13 on, 12 off) unless the button is
// plain; enabling switches between the enabled and the dimmed icon colours.

#include <cstdint>

#include "AOIWidget.h"

class AIButton : public AOIWidget {
public:
    AIButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object, bool plain);

    void HandleEvent(int32_t code) override;
    virtual void SetSelected(int32_t on);
    virtual void SetEnabled(int32_t on);
    virtual int32_t GetValue();
    virtual void SetValue(int32_t value);
    virtual int32_t GetIconCount();
    // Whether the toolkit's own handling runs before a press is acted on.
    virtual bool HandlesPressEvent();
    virtual void Pressing(int32_t code);
    virtual void Press(int32_t code);
    virtual bool WasDoubleClick();
    // A button named like its parent up to a "*" shows and hides the parent.
    void Show() override;
    void Hide() override;

    bool IsPlain() const { return plain; }

    // The shared icon colours and the grey-out pattern.
    static void LoadSharedResources();

protected:
    static RES_Obj EnabledForeground();
    static RES_Obj EnabledBackground();
    void SetPenNumber(int32_t number);

private:
    AOIWidget* SharedNameParent();

    bool doubleClick = false;
    bool plain;
};
