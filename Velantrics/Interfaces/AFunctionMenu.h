#pragma once

#include <cstdint>

// The menu that function contexts fill for the expression editor; the editor
// implements it over the toolkit menu, showing the items in the dialog text font.
class AFunctionMenu {
public:
    virtual ~AFunctionMenu() = default;

    // Appends an item labelled with the function's name whose client word is
    // the function's argument count.
    virtual void AddFunctionItem(const char* label, intptr_t clientWord) = 0;
    virtual void AddSeparator() = 0;
};
