#pragma once
// A compiled export template: the template text and the items parsed from it,
// with each Loop and If item linked to its end item.

#include <cstdint>

#include "AObject.h"
#include "String.h"
#include "YBlock.h"

class AExportItem;

class AExportTemplate : public AObject {
public:
    AExportTemplate();
    explicit AExportTemplate(const String& text);
    AExportTemplate(const AExportTemplate& other);
    AExportTemplate& operator=(const AExportTemplate& other);
    ~AExportTemplate() override;

    // Stores the text and compiles it.
    virtual void SetText(const String& text);
    virtual String GetText() const { return text; }
    // Always empty: a compile keeps no messages.
    virtual String GetParseErrors() const { return errorText; }
    virtual bool IsRunnable() const;
    // Parses the text, appending to the items held, and links the blocks.
    virtual int Compile();
    // Takes ownership of the item.
    virtual void AppendItem(AExportItem* item);

    int32_t ItemCount() const { return items.Count(); }
    AExportItem* ItemAt(int32_t position) const { return items.Item(position); }

private:
    static void AppendToTemplate(AExportItem* item, AObject* owner, int32_t depth);
    void LinkBlocks();
    void DeleteItems();

    String text;
    String delimiter;
    String errorText;
    YBlock<AExportItem*> items;
    int runnable = 0;
};
