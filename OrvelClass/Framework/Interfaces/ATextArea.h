#pragma once
// A static text area. It keeps the label it had at first, so that a window
// can fill markers into it again and again.

#include "AOIWidget.h"

class ATextArea : public AOIWidget {
public:
    ATextArea() = default;
    ATextArea(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~ATextArea() override = default;

    // Ignores events 100 and 103.
    void HandleEvent(int32_t code) override;

    // Sets the toolkit label only when the text differs from it, or when the
    // area's flag of value 2 asks for every setting.
    virtual void SetLabel(const String& label);
    virtual String GetLabel();
    // The label as it was on the first call.
    virtual String GetOriginalLabel();

private:
    String originalLabel;
    bool originalKept = false;
};
