// The framework's command numbers: the 16-bit ids of menu items, which the
// menu-bar manager hands to the command dispatch and commands carry as their id.
#pragma once

#include <cstdint>

enum : int16_t {
    kCmdNone = -100, // no command: the Undo item reads "Cant Undo"
    kCmdUndo = 100,  // undo or redo the last command
    kCmdClear = 104,
    kCmdFirstLook = 301, // 301 to 306: the display looks
    kCmdLastLook = 306,
    kCmdPageFrame = 622, // show or hide the page frame
    kCmdQuit = 999,
    kCmdPageSetup = 1000,
    kCmdPrintReserved1 = 1101, // enabled by the document, which does nothing with them
    kCmdPrintReserved2 = 1102,
    kCmdPrint = 1103,
    kCmdOpen = 1510,
    kCmdNew = 1520,
    kCmdSave = 1530,
    kCmdSaveAs = 1540,
    kCmdClose = 1550,             // close the window
    kCmdSaveBeforeClosing = 1550, // the save a document's closing asks for
    kCmdSaveACopy = 1560,
    kCmdRevert = 1570,
    kCmdSelection = 10004, // a change of a layer's selection (no menu item)
};
