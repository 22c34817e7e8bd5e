/*
 * Asks for a column and a row, both counted from 1, shows the permitted ranges and checks the
 * typed numbers against the grid's size.
 */
#include "AGotoBlockDialog.h"

#include "Alerts.h"

AGotoBlockDialog::AGotoBlockDialog(int32_t rows, int32_t columns)
    : ADialogBox(nullptr, 0, String("Brenix"), String("dGotoBlockDBox")), fRows(rows), fColumns(columns)
{}

void AGotoBlockDialog::ShowRanges()
{
    SetTextArea(String("ColRange"), String("1...") + IntToString(fColumns));
    SetTextArea(String("RowRange"), String("1...") + IntToString(fRows));
    SetTextFieldLong(String("Col"), 1);
    SetTextFieldLong(String("Row"), 1);
}

bool AGotoBlockDialog::ReadBlock(int32_t* column, int32_t* row)
{
    // The range tests run only after both fields have yielded numbers; with 8 columns, 8 passes
    // and 9 fails.
    return GetTextFieldLong(String("Col"), column) && GetTextFieldLong(String("Row"), row) && *column >= 1 &&
           *column <= fColumns && *row >= 1 && *row <= fRows;
}

int32_t AGotoBlockDialog::CheckValues()
{
    int32_t column = 0, row = 0;
    if (!ReadBlock(&column, &row)) {
        InfoAlert(String("Please type numbers within the valid range"));
        return 0;
    }
    return 1;
}
