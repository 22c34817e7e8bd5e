// Panels: containers of widgets.
#pragma once

#include "RES.h"

// Adds a widget made in code (it has no parent yet) as the panel's last
// child; the panel owns it from then on.
void PANEL_AddWgt(RES_Obj panel, RES_Obj widget);
