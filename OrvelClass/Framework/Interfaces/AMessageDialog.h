#pragma once
// A dialog defined as a resource that ends on the first action of any of its
// widgets and answers that widget's full name ("Yes*TButton"), not a number.

#include <cstdint>

#include "AWindow.h"

class AMessageDialog : public AWindow {
public:
    AMessageDialog(ACommandHandler* owner, intptr_t unused, const String& module, const String& name);
    ~AMessageDialog() override = default;

    // Whatever the widget and kind: its name becomes the answer and the
    // modal loop ends.
    int32_t DispatchWidgetEvent(const String& name, AOIWidget* sender, intptr_t value, int32_t kind) override;
    void Open() override;

    virtual void Setup();
    virtual void GetPressedButton(String* name);
    virtual void SetTextArea(const String& name, const String& text);
    virtual void SetTextField(const String& name, const String& text);

protected:
    // A close from the toolkit answers "Cancel*TButton" when the dialog has
    // that button, else "No*TButton" when it has that one, else nothing.
    void CloseWhileModal() override;

private:
    String pressed;
};

// Runs the message dialog of the module and answers the name of the widget
// that ended it.
String GMessage(const String& module, const String& name);
