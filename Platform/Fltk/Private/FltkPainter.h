// Draws one primitive of the model with fl_ calls on the current surface
// (a canvas or a printer page).
#pragma once

#include "DrawCall.h"

#include <string>

void FLTK_Paint(const DrawCall& call);
// Selects the FLTK font for a model font name and size.
void FLTK_SelectFont(const std::string& font, int32_t size);
