#pragma once
// A statement of an export template. The parser creates one per recognised
// line; a compiled template owns its items in text order.

#include <cstdint>

#include "AObject.h"
#include "String.h"

class AEvalContext;
class AExportDialog;
class AExportTemplate;
class AListOutline;
class AOutlineItem;

// Four characters packed as one 32-bit constant, first character highest.
constexpr int32_t ExportTypeCode(const char (&code)[5])
{
    return int32_t((uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
                   (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3])));
}

class AExportItem : public AObject {
public:
    virtual int32_t GetTypeCode() const { return ExportTypeCode("gnrc"); }
    // Prepares the context for the item's current object.
    virtual void SetupContext(AExportTemplate& run, AEvalContext& context)
    {
        (void)run;
        (void)context;
    }
    // Parameter kinds the item provides to the items inside it.
    virtual int32_t GetContextKinds() const { return 0; }
    // The editor's panel of the item, shown alone and filled; the root's is the empty panel.
    virtual void ShowPanel(AExportDialog& editor);
    virtual void HidePanel(AExportDialog& editor);
    // Takes the argument from a text made of a keyword, a colon and the argument.
    virtual void ParseArgument(const String& text) { (void)text; }
    virtual String GetOutlineText() const = 0;
    virtual bool IsBlockItem() const { return false; }
    // Called on the selected item: places a new row next to it; the root places nothing.
    virtual void InsertInOutline(AListOutline& outline, AOutlineItem* row);
    // Called on the selected item: removes its rows, a whole block for block and end items.
    virtual void RemoveFromOutline(AListOutline& outline);
    // The editor's insert buttons for the item at the row: what the enclosing row
    // offers, and File alone at the top level.
    virtual void UpdateButtons(AExportDialog& editor, int32_t row);
    // Stores the panel's values into the item.
    virtual void ReadPanel(AExportDialog& editor) { (void)editor; }
    // The item's part of a run.
    virtual void Execute(AExportTemplate& run) { (void)run; }

protected:
    // The text after the first colon, or the whole text when it has none.
    static String AfterColon(const String& text);
};
