// Text edits: an editable line of text with a selection (the insertion point
// when empty). Offsets count bytes from 0. Typed characters replace the
// selection; Backspace removes it or the byte before it.
#pragma once

#include "NotifyCodes.h"
#include "RES.h"

#include <cstdint>
#include <string>

// A new text edit with the box, without parent (PANEL_AddWgt places it).
RES_Obj TED_Create(const RES_Box* box);
std::string TED_GetStr(RES_Obj edit);
int32_t TED_GetStrLen(RES_Obj edit);
// Replaces the text; the insertion point goes to its end.
void TED_SetStr(RES_Obj edit, const std::string& text);
// The text the field shows when it is initialised.
void TED_SetInitialText(RES_Obj edit, const std::string& text);
// False (value 0) when the text, blanks aside, is no 32-bit decimal number.
bool TED_GetInt32(RES_Obj edit, int32_t* value);
void TED_SetInt32(RES_Obj edit, int32_t value);
// Replaces the selection; the insertion point follows the inserted text.
void TED_InsertStr(RES_Obj edit, const std::string& text);
// Selects count bytes from first, cut to the text.
void TED_SelectRange(RES_Obj edit, int32_t first, int32_t count);
// The selection's first offset and the offset after it.
void TED_QuerySelRange(RES_Obj edit, int32_t* first, int32_t* end);
// 0 left, 1 centred, 2 right.
void TED_SetJustif(RES_Obj edit, int32_t justification);
int32_t TED_GetJustif(RES_Obj edit);
// The font of a range; a range of the whole text sets the field's font.
void TED_SetIndexRangeStyle(RES_Obj edit, int32_t first, int32_t last, RES_Obj font);
