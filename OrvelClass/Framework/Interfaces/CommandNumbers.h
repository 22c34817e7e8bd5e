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
    kMenuWindow = 3,         // the Window menu's id in the menu bar
    kCmdFirstWindow = 3101,  // 3101 to 3199: the open documents' windows, listed in the Window menu
    kCmdLastWindow = 3199,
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
    // The document's and the layers' commands.
    kCmdCut = 101,
    kCmdCopy = 102,
    kCmdPaste = 103,
    kCmdSelectAll = 109,
    kCmdNextSelected = 121,
    kCmdLayers = 520,
    kCmdHideOtherLayers = 521,
    kCmdShowAllLayers = 522,
    kCmdLayerMenu = 530, // the layer submenu
    kCmdColorRange = 570,
    kCmdColorRangeFromData = 575,
    kCmdZoomIn = 601,
    kCmdZoomOut = 602,
    kCmdZoomToOne = 603,
    kCmdZoomHook = 604,
    kCmdDrawingSize = 613,
    kCmdScaleUnits = 614,
    kCmdPreferences = 615,
    kCmdMeshAll = 616,     // automatic meshing of every outline, on a mesh layer
    kCmdDisabled620 = 620, // never enabled
    kCmdDisabled621 = 621, // never enabled
    kCmdGotoObject1 = 701, // shown and performed by the layer kinds
    kCmdGotoObject2 = 702,
    kCmdGotoPosition = 703,
    kCmdImportMenu = 1515, // the Import submenu item
    kCmdOpenAnyFile = 1525,
    kCmdFirstShowLayer = 5301, // 5301 to 5320: show or hide the layer at position number - 5301
    kCmdLastShowLayer = 5320,
    kCmdMoreLayers = 5321,
    kCmdSmallIcons = 7401,
    kCmdLargeIcons = 7405,
    kCmdImportText = 15151,
    kCmdImportDXF = 15152,
    kCmdImportDXF2 = 15153,
    kCmdExportText = 15351,
    kCmdExportTemplate = 15352,
    kCmdEditTemplate = 15355,
};
