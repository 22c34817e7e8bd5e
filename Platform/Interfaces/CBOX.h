// Combo boxes: a button that pops up a list of elements, each with a label
// and a client word, and an element cursor. The box keeps a menu in step with
// its elements. For sub-classes 0 to 2 the program runs that menu itself on a
// press; for the others the toolkit does, asks the program for empty labels
// (165) and sizes (166), and keeps the choice.
#pragma once

#include "NotifyCodes.h"
#include "RES.h"

#include <cstdint>
#include <string>

int32_t CBOX_GetSubClass(RES_Obj box);
int32_t CBOX_GetMaxElts(RES_Obj box); // the number of elements
RES_Obj CBOX_GetMenu(RES_Obj box);

// The cursor: false (and the cursor on no element) outside the elements.
bool CBOX_GoIndex(RES_Obj box, int32_t index);
bool CBOX_GoFirst(RES_Obj box);
bool CBOX_GoNext(RES_Obj box);
bool CBOX_GoLast(RES_Obj box);
bool CBOX_IsCurValid(RES_Obj box);
int32_t CBOX_CurGetIndex(RES_Obj box);

// Inserts an element with an empty label before the current one (at the end
// when the cursor is on none; flag 1 after it); the new element becomes current.
void CBOX_CurAddElt(RES_Obj box, int32_t flag);
// Removes the current element; the cursor goes to the one that followed.
void CBOX_CurRemoveElt(RES_Obj box);
std::string CBOX_CurGetLabel(RES_Obj box);
void CBOX_CurSetLabel(RES_Obj box, const std::string& label);
intptr_t CBOX_CurGetClientData(RES_Obj box);
void CBOX_CurSetClientData(RES_Obj box, intptr_t data);
// The current element becomes the choice (its menu item checked).
void CBOX_CurSelect(RES_Obj box);
// No element is chosen.
void CBOX_Unselect(RES_Obj box);

// The choice: -1, the empty label and 0 when there is none.
int32_t CBOX_ChosenGetIndex(RES_Obj box);
std::string CBOX_ChosenGetLabel(RES_Obj box);
intptr_t CBOX_ChosenGetClientData(RES_Obj box);

// Default drawing and size of a label for the element under the cursor.
void CBOX_CurDefDrawStr(RES_Obj box, const std::string& label);
void CBOX_CurDefSizeStr(RES_Obj box, const std::string& label, int16_t* width, int16_t* height);

// The request of 165 and 166.
int32_t CBOX_RequestGetIndex(RES_Obj box);
intptr_t CBOX_RequestGetClientData(RES_Obj box);
void CBOX_SetRequestLabel(RES_Obj box, const std::string& label);
void CBOX_SetRequestSize(RES_Obj box, int16_t width, int16_t height);
