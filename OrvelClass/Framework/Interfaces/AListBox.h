#pragma once
// The widget of kind "ListBox": a toolkit list of cells in rows and columns
// with in-place editing of a cell's text. The toolkit's list events become
// virtual operations for subclasses: how a cell is drawn, what text it
// holds, which cells may be edited and what a click or selection does.
// Cells are toolkit cell values: the column in the low, the row in the high
// 16 bits, both from 1. The base class keeps a cell's text as a String the
// cell's client word points to; it deletes the strings it made when their row
// is deleted, when the list is reset and with itself.

#include <cstdint>

#include "AOIPanel.h"
#include "AScreenRect16.h"
#include "String.h"
#include "YBlock.h"

class AListBox : public AOIPanel {
public:
    AListBox(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    AListBox(const AListBox&) = delete;
    AListBox& operator=(const AListBox&) = delete;
    ~AListBox() override;

    void HandleEvent(int32_t code) override;
    virtual void Fill();
    virtual bool HasCellText(int32_t cell);
    virtual String GetCellText(int32_t cell);
    virtual void SetCellText(int32_t cell, const String& text);
    virtual int32_t GetSelectedRow();
    virtual bool CanEditCell(int32_t cell);
    virtual bool AcceptCellText(int32_t cell, const String& text);
    virtual void DrawCell(int32_t cell, int32_t code, const AScreenRect16& rect);
    virtual void DrawCellText(const String& text);
    virtual void OnListEvent208(int32_t cell, int32_t code);
    virtual void OnListEvent209(int32_t cell, int32_t code);
    virtual void OnListEvent200(int32_t code);
    virtual void OnListEvent215(int32_t code);
    virtual void CellClicked(int32_t cell, int32_t code, const AScreenRect16& rect);
    virtual void KeyDown(int32_t cell, int32_t code);
    virtual int32_t KeyTyped(char character, int32_t keyCode, int32_t modifiers);
    virtual void StartCellEdit(int32_t cell, int32_t code);
    virtual void EndCellEdit(int32_t cell, int32_t code);
    virtual void CellSelected(int32_t cell, int32_t code);
    virtual void OnListEvent207(int32_t cell, int32_t code);
    virtual void Reset();

    RES_Obj GetToolkitList() const { return GetToolkitObject(); }
    int32_t GetCurrentCell();
    int32_t GetCurrentRow();
    int32_t GetCurrentColumn();
    int32_t GetUsedRows();
    int32_t GetUsedColumns();
    AScreenRect16 GetCurrentCellRect();
    bool GoToCell(int32_t cell);
    bool GoToColRow(int32_t column, int32_t row);
    bool GoRow(int32_t row);
    bool GoUp();
    bool GoDown();
    void ShowCurrent();
    void InvalidateCurrent();
    void DeleteRow(int32_t row);
    void UnselectAll();
    int32_t IsCurrentSelected();
    void InvertCurrentSelection();
    intptr_t GetCurrentClientData();
    void SetCurrentCellData(intptr_t data);
    void SetCellRangeData(int32_t firstCell, int32_t lastCell, RES_Obj font, int16_t height, int16_t width);
    void SelectCurrentRow();

protected:
    // The default handling of the current event.
    void Default(int32_t code) { AOIWidget::HandleEvent(code); }

private:
    void ClickCell(int32_t code);
    bool CurrentCellUsable();
    bool IsEditing();
    // Deletes the string when the list made it; other client words stay.
    void FreeCellString(intptr_t clientData);
    void FreeCellStrings();

    int32_t selectedRow = 1;
    YBlock<String*> cellStrings;
};
