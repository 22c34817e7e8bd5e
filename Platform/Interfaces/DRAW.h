// Drawing on a widget (or a window): coordinates relative to the widget's box,
// always cut to the box, to the clip set here and, during an update, to the
// area being redrawn. The context (foreground and background colour, pen,
// pattern, font) belongs to the widget; each set value holds one share.
#pragma once

#include "DrawCall.h"
#include "IMAGE.h"
#include "RES.h"
#include "RGN.h"

#include <cstdint>
#include <string>

// Narrows drawing to the rectangle within the current clip; answers false and
// changes nothing when nothing of it can be drawn (a refused clip). Every
// accepted clip is ended by one DRAW_ClipEnd.
bool DRAW_ClipRect(RES_Obj widget, const RES_Box* box);
// The same with the widget's whole box.
bool DRAW_ClipWgt(RES_Obj widget);
// Ends the innermost accepted clip; without one nothing happens.
void DRAW_ClipEnd(RES_Obj widget);
// The area drawing may reach now, in the widget's coordinates; false when empty.
bool DRAW_QueryClipRgn(RES_Obj widget, RGN_Obj region);

// Redrawing: the rectangle joins the area of the window's next update.
void DRAW_InvalRect(RES_Obj widget, const RES_Box* box);
// The rectangle leaves the area of the next update (a box around what remains).
void DRAW_ValidRect(RES_Obj widget, const RES_Box* box);

void DRAW_Line(RES_Obj widget, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Lines from ends[2i] to ends[2i + 1], for i below count, in order: the same calls as
// DRAW_Line on each pair, with the widget's context taken once.
void DRAW_Lines(RES_Obj widget, const DrawPoint* ends, int32_t count);
// Outline with the pen, inside with the pattern.
void DRAW_Rect(RES_Obj widget, const RES_Box* box);
// DRAW_POLY_ modes.
void DRAW_Polygon(RES_Obj widget, const DrawPoint* points, int32_t count, int32_t mode);
void DRAW_Ellipse(RES_Obj widget, const RES_Box* box);
// The arc of the ellipse in the box, counter-clockwise from the ray towards
// (x1, y1) to the ray towards (x2, y2), both relative to the box's centre.
void DRAW_Arc(RES_Obj widget, const RES_Box* box, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The icon's image at the box's corner, stretched to the box when it has a
// size; an icon without image draws its frame.
void DRAW_Icon(RES_Obj widget, const RES_Box* box, RES_Obj icon);
// The part of the image (the whole when null) stretched into the box, mirrored by IMAGE_MIRROR_ bits.
void DRAW_Image(RES_Obj widget, IMAGE_Obj image, const RES_Box* part, const RES_Box* box, int32_t mirror);
// Inverts every pixel of the box.
void DRAW_InvertRect(RES_Obj widget, const RES_Box* box);

// Text alignment: the low bits place x (1 left, 2 right, 4 centre), the next
// ones y (16 top, 32 bottom, 64 centre) at the point or in the rectangle.
enum : int16_t {
    DRAW_ALIGN_LEFT = 1,
    DRAW_ALIGN_RIGHT = 2,
    DRAW_ALIGN_HCENTRE = 4,
    DRAW_ALIGN_TOP = 16,
    DRAW_ALIGN_BOTTOM = 32,
    DRAW_ALIGN_VCENTRE = 64,
};
// One line of text at the point given as x in the low and y in the high 16 bits.
void DRAW_Text(RES_Obj widget, int32_t position, int16_t align, const std::string& text);
void DRAW_QueryTextExt(RES_Obj widget, const std::string& text, int16_t* width, int16_t* height);
// Lines split at line ends, placed in the rectangle.
void DRAW_MultiLineText(RES_Obj widget, const std::string& text, const RES_Box* box, int16_t align);
void DRAW_QueryMultiLineTextExt(RES_Obj widget, const std::string& text, int16_t* width, int16_t* height);

// The context. A null value stands for the stock default (foreground colour
// 3, background colour 2, the solid pen, the empty pattern, no font): figures
// are outlined until a pattern is set.
void DRAW_SetColors(RES_Obj widget, RES_Obj on, RES_Obj off);
void DRAW_SetPen(RES_Obj widget, RES_Obj pen);
void DRAW_SetPattern(RES_Obj widget, RES_Obj pattern);
void DRAW_SetFont(RES_Obj widget, RES_Obj font);
void DRAW_SetContext(RES_Obj widget, RES_Obj on, RES_Obj off, RES_Obj pen, RES_Obj pattern, RES_Obj font);
// The current values (stock defaults when none was set); no share is added.
RES_Obj DRAW_GetOnColor(RES_Obj widget);
RES_Obj DRAW_GetOffColor(RES_Obj widget);
RES_Obj DRAW_GetPen(RES_Obj widget);
RES_Obj DRAW_GetPattern(RES_Obj widget);
RES_Obj DRAW_GetFont(RES_Obj widget); // null: the default font
// Fill patterns start at this point of the widget.
void DRAW_SetPatternOrigin(RES_Obj widget, int16_t x, int16_t y);

// Draws the window's pending update now (the update event does this); an
// update event that the model did not post redraws the whole window.
void DRAW_UpdateWindow(RES_Obj window);
