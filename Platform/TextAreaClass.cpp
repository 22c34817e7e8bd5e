// The toolkit's drawing of text areas.
#include "TextAreaClass.h"

#include "DRAW.h"
#include "ResObject.h"
#include "WGT.h"

void TextAreaClass::Redraw(ResObject* area) const
{
    RES_Box inside{0, 0, area->box.w, area->box.h};
    DRAW_MultiLineText(HandleOf(area), area->label, &inside, DRAW_ALIGN_LEFT | DRAW_ALIGN_TOP);
}
