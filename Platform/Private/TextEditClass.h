// Text edits: typed characters replace the selection, Backspace and Delete
// remove it or the byte before or after the insertion point, the arrows, Home
// and End move the insertion point (with Shift they extend the selection),
// Ctrl+A selects everything, Return and Enter send 200. A press takes the
// focus; Tab brings it with the whole text selected. The toolkit draws the
// field itself, without a notification.
#pragma once

#include "FieldClass.h"

class TextEditClass : public FieldClass {
public:
    void DefaultNotify(ResObject* edit, int32_t code) const override;
    void Redraw(ResObject* edit) const override;
};
