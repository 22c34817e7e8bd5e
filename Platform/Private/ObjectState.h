// What widgets, windows and icons hold besides the common resource fields:
// the drawing context, the clip stack and the state of each widget family.
// Made on first use, freed with the object.
#pragma once

#include "DrawCall.h"
#include "RES.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ImageData;
class ResObject;

struct ListCell {
    intptr_t client = 0;
    bool selected = false;
    bool used = false;
};

struct ListState {
    int32_t usedRows = 0;
    int32_t usedCols = 0;
    std::vector<std::vector<ListCell>> rows; // rows[row - 1][col - 1]
    int32_t curCol = 1;
    int32_t curRow = 1;
    int32_t editCol = 0; // 0: no cell in editing
    int32_t editRow = 0;
    std::string editText;
    int32_t firstRow = 1; // the top row shown
    int16_t rowHeight = 16;
    int16_t colWidth = 0; // 0: the box width over the used columns
    // A column's own width where a cell range gave it one (0: colWidth).
    std::vector<int16_t> colWidths;
    RES_Obj cellFont = nullptr; // a share is held
    ListCell* Cell(int32_t col, int32_t row);
};

struct ComboElement {
    std::string label;
    intptr_t client = 0;
};

struct ComboRequest {
    int32_t index = -1;
    intptr_t client = 0;
    std::string label;
    int16_t width = 0;
    int16_t height = 0;
};

struct ComboState {
    int32_t subClass = 0;
    std::vector<ComboElement> elements;
    int32_t cursor = -1; // -1: on no element
    int32_t chosen = -1;
    std::unique_ptr<ResObject> menu; // kept in step with the elements
    ComboRequest request;
    ComboState();
    ~ComboState();
};

struct TextState {
    int32_t selStart = 0;
    int32_t selEnd = 0;
    bool caretAtStart = false; // the insertion point is the selection's first end (Shift+Left made it)
    int32_t justif = 0;
    std::string initial;
};

struct AreaState {
    int32_t totalX = 0, totalY = 0, totalW = 0, totalH = 0;
    int32_t posX = 0, posY = 0;
    int32_t flags = 0;
    int16_t stepH = 16, stepV = 16;
    int16_t ruler = 0; // width of the ruler strips; 0 without rulers
    RES_Obj overview = nullptr;
    int32_t drawPart = 0;
    RES_Box drawRect;
    int32_t printA = 0, printB = 0;
    bool laidOut = false;
    int16_t pressX = 0, pressY = 0; // the last press, in the area's coordinates
};

struct ObjectState {
    ObjectState() = default;
    ~ObjectState();
    ObjectState(const ObjectState&) = delete;
    ObjectState& operator=(const ObjectState&) = delete;

    ResObject* owner = nullptr;
    // Drawing context; each set entry holds one share.
    RES_Obj onColor = nullptr;
    RES_Obj offColor = nullptr;
    RES_Obj pen = nullptr;
    RES_Obj pattern = nullptr;
    RES_Obj drawFont = nullptr;
    int16_t patternX = 0;
    int16_t patternY = 0;
    std::vector<RES_Box> clips; // window coordinates, innermost last
    RES_Obj cursor = nullptr;

    // Windows: the areas that wait for the next update, apart from each other so
    // that what lies between them is not redrawn, and whether one is queued.
    std::vector<RES_Box> invalid;
    bool updatePosted = false;
    bool canvas = false;       // a back end holds a canvas for it
    RES_Obj hovered = nullptr; // the widget under the pointer

    // Icons.
    std::shared_ptr<ImageData> image;
    bool bitsRead = false; // the image the resource gives was decoded

    // Buttons and sliders.
    int32_t minimum = 0;
    int32_t maximum = 100;
    std::vector<RES_Obj> icons; // icon buttons: their icons, one share each
    bool iconsNamed = false;    // the icons the resource names were loaded

    std::unique_ptr<ListState> list;
    std::unique_ptr<ComboState> combo;
    std::unique_ptr<TextState> textEdit;
    std::unique_ptr<AreaState> area;
    RES_Obj linkedArea = nullptr; // overviews: the scroll area
};

// The object's state, made when missing.
ObjectState& STATE_Of(ResObject* object);
