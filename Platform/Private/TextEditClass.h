// Text edits: typed characters replace the selection, Backspace removes it or
// the byte before the insertion point, the arrows, Home and End move the
// insertion point, Return and Enter send 200. A press takes the focus. The toolkit draws
// the field itself, without a notification.
#pragma once

#include "FieldClass.h"

class TextEditClass : public FieldClass {
public:
    void DefaultNotify(ResObject* edit, int32_t code) const override;
    void Redraw(ResObject* edit) const override;
};
