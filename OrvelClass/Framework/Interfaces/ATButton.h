#pragma once
// A text button: tells its window when it is pressed, and keeps the label it
// had at first so that a window can fill markers into it again and again.

#include "AOIWidget.h"

class ATButton : public AOIWidget {
public:
    ATButton() = default;
    ATButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~ATButton() override = default;

    void HandleEvent(int32_t code) override;

    virtual void SetSelected(bool selected);
    virtual bool IsSelected();
    virtual void SetLabel(const String& label);
    virtual String GetLabel();
    // The label as it was on the first call.
    virtual String GetOriginalLabel();
    virtual void SetEnabled(bool enabled);
    // Tells the containing window: the button's name, the button, the event, 1.
    virtual void Press(int32_t event);

    // The shared dimmed text colour; held for the buttons, not drawn with.
    static void LoadSharedResources();

private:
    String originalLabel;
    bool originalKept = false;
};
