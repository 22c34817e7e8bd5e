// The event queue: notify codes, event types, keys and modifiers, processing,
// the current event, mouse tracking, and the calls by which a back end queues
// input. Every notification is sent by the model, in the same order for
// every back end.
#pragma once

#include "NotifyCodes.h"
#include "RES.h"

#include <cstdint>
#include <string>

// Event types (EVENT_GetCurEventType).
enum : int32_t {
    EVENT_TYPE_NULL = 0, // no input: a repeated report while tracking
    EVENT_TYPE_UPDATE = 1,
    EVENT_TYPE_ACTIVATE = 2,
    EVENT_TYPE_DEACTIVATE = 3,
    EVENT_TYPE_CLOSE = 4,
    EVENT_TYPE_BUTTON_DOWN = 5,
    EVENT_TYPE_BUTTON_UP = 6,
    EVENT_TYPE_MOTION = 7,
    EVENT_TYPE_MENU = 8,
    EVENT_TYPE_KEY_DOWN = 9,
    EVENT_TYPE_KEY_UP = 10,
    EVENT_TYPE_RESIZE = 11,
    EVENT_TYPE_ABOUT = 12,
};

// Buttons held and modifier keys (EVENT_GetKbMods).
enum : int32_t {
    EVENT_BUTTON1 = 1,
    EVENT_BUTTON2 = 2,
    EVENT_BUTTON3 = 4,
    EVENT_MOD_SHIFT = 8,
    EVENT_MOD_CTRL = 16,
    EVENT_MOD_ALT = 32,
    EVENT_MOD_META = 64,
};

// Key codes (EVENT_GetKeyCode), as the widgets test them: 1 is a key that
// types a character, 7 Tab, 10 Return, 21 and 22 up and down.
enum : int32_t {
    EVENT_KEY_NONE = 0,
    EVENT_KEY_CHAR = 1,
    EVENT_KEY_BACKTAB = 2,
    EVENT_KEY_ESCAPE = 3,
    EVENT_KEY_DELETE = 4,
    EVENT_KEY_BACKSPACE = 5,
    EVENT_KEY_INSERT = 6,
    EVENT_KEY_TAB = 7,
    EVENT_KEY_ENTER = 8, // the keypad's Enter
    EVENT_KEY_END = 9,
    EVENT_KEY_RETURN = 10,
    EVENT_KEY_PAGE_UP = 11,
    EVENT_KEY_PAGE_DOWN = 12,
    EVENT_KEY_HOME = 13,
    EVENT_KEY_LEFT = 19,
    EVENT_KEY_RIGHT = 20,
    EVENT_KEY_UP = 21,
    EVENT_KEY_DOWN = 22,
    EVENT_KEY_ACCEPT = 34, // Ctrl-Return
    EVENT_KEY_F1 = 40,     // F1 to F12 are 40 to 51
};

// Processing.
bool EVENT_IsPending();
// Processes the oldest queued event; with none queued, lets the back end
// deliver input first. Answers whether an event was processed.
bool EVENT_ProcessNext();
// Processes the events queued now, without waiting.
void EVENT_ProcessPending();
// Processes the queued update (redraw) events only.
void EVENT_Update();

// The event being (or last) processed.
int32_t EVENT_GetCurEventType();
// The type of the last input event (buttons, motion, keys).
int32_t EVENT_GetUserEventType();
int32_t EVENT_GetKbMods();
int32_t EVENT_GetKeyCode();
char EVENT_GetKbAsciiChar();
std::string EVENT_GetKbStr();
bool EVENT_IsDouble();
int32_t EVENT_GetButton();
uint32_t EVENT_GetEventTime();
// The pointer in display coordinates.
void EVENT_QueryAbsLoc(int16_t* x, int16_t* y);
// The pointer relative to the widget's box.
void EVENT_QueryWgtLoc(RES_Obj widget, int16_t* x, int16_t* y);

// Mouse tracking. A down phase reports pointer events while a button is held
// and ends (answers 0) at the release; an up phase reports them while no
// button is held and ends at the next press. With a tracking procedure set,
// every event goes to the procedure and is reported when it answers 1.
using EVENT_TrackProc = int32_t (*)(intptr_t data);
void EVENT_TrackDownBegin(RES_Obj widget);
bool EVENT_TrackDown(RES_Obj widget);
void EVENT_TrackDownEnd(RES_Obj widget);
void EVENT_TrackUpBegin(RES_Obj widget);
bool EVENT_TrackUp(RES_Obj widget);
void EVENT_TrackUpEnd(RES_Obj widget);
void EVENT_SetTrackDownProcDS(EVENT_TrackProc proc, intptr_t data);
// Report every pointer motion (1) or coalesce motions queued together (0).
void EVENT_SetFineMotion(int32_t fine);
void EVENT_SetDefTrackDelay();
int32_t EVENT_GetTrackDelay();
// 1: the next tracking report comes after the track delay even without new
// input (a null report), so that automatic scrolling goes on while the
// pointer stands still; it holds for one report.
void EVENT_SetBlocking(int32_t repeat);

// Input from a back end: queued, processed later by the model.
void EVENT_PostButton(RES_Obj window, bool down, int16_t x, int16_t y, int32_t button, int32_t mods);
void EVENT_PostMotion(RES_Obj window, int16_t x, int16_t y, int32_t mods);
// A turn of the wheel at x, y by notches (positive down, or right for dx): the line steps of
// the scroll bars of the scroll area or list box under the pointer, posted as a click on
// the bar's arrow for each notch. Answers whether something there scrolls.
bool EVENT_PostWheel(RES_Obj window, int16_t x, int16_t y, int32_t dx, int32_t dy, int32_t mods);
void EVENT_PostKey(RES_Obj window, int32_t keyCode, char ascii, const std::string& text, int32_t mods);
void EVENT_PostClose(RES_Obj window);
void EVENT_PostMenu(RES_Obj window, int16_t itemId);
void EVENT_PostResize(RES_Obj window, int16_t width, int16_t height);
void EVENT_PostUpdate(RES_Obj window);
void EVENT_PostAbout();
// Drops every queued event (a fresh start).
void EVENT_ClearQueue();

// The clipboard: one text. Reading answers false when the clipboard cannot be
// read (no text on it is an empty text and true).
bool EVENT_SetClipboardStr(RES_Obj widget, const std::string& text);
bool EVENT_GetClipboardStr(RES_Obj widget, std::string* text);
// Marks the current press processed (1) or not (0), as WGT_MouseHandled does.
void EVENT_SetMouseEventProcessed(int32_t processed);
// Lets the back end show what was drawn, then waits the ticks (1/60 s) on the clock.
void EVENT_Wait(RES_Obj widget, int32_t ticks);
