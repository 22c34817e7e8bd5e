#pragma once

#include "ADialogBox.h"
#include "ARect.h"

// A dialog whose real fields "X" and "Y" accept only a point inside its valid area,
// edges included.
class ANumberRangeDialog : public ADialogBox {
public:
    ANumberRangeDialog(ACommandHandler* owner, const String& module, const String& name, const ARect& valid);
    ~ANumberRangeDialog() override = default;

    // Refuses with an alert, keeping the dialog open, what lies outside the area.
    int32_t CheckValues() override;

private:
    ARect valid_;
};
