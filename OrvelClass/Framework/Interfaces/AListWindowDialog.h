#pragma once
// A dialog that shows a list of texts, or the usable items of a menu, and
// answers the one the user chooses.

#include <cstdint>

#include "ADialogBox.h"
#include "MENU.h"
#include "YBlock.h"

class AListWindowDialog : public ADialogBox {
public:
    explicit AListWindowDialog(const YBlock<String>& texts);
    AListWindowDialog(const YBlock<String>& texts, const String& title, const String& prompt);
    // The usable items of the menu in menu order; the items of a submenu
    // each with one leading blank.
    AListWindowDialog(MENU_Obj menu, const String& title, const String& prompt);
    ~AListWindowDialog() override = default;

    void Open() override;
    int32_t StoreValues() override;
    // Opens and runs the dialog, answers its result (1 after a choice or OK,
    // 0 after Cancel) with the chosen label and index, and deletes it.
    virtual int32_t Run(String* label, int32_t* index);
    // A click on a row chooses it and closes the dialog.
    virtual int32_t ListClicked(AOIWidget* sender, intptr_t value);

    const YBlock<String>& GetItems() const { return items; }
    // Takes the row (from 1) as the choice: its index and its text without
    // leading blanks; a row outside the items chooses nothing.
    void ChooseRow(int32_t row);

private:
    YBlock<String> items;
    String title;
    String prompt;
    String chosenLabel;
    int32_t chosenIndex = -1;
};
