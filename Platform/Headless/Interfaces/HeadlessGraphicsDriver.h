// Headless drawing: it joins the drawing calls with a recording canvas.
#pragma once

#include "GraphicsDriver.h"

class HeadlessGraphicsDriver : public GraphicsDriver {
};
