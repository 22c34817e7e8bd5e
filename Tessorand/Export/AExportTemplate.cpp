#include "AExportTemplate.h"

#include "AExportEndLoopItem.h"
#include "AExportIfItem.h"
#include "AExportLoopItem.h"
#include "ParseExportTemplate.h"

AExportTemplate::AExportTemplate() : delimiter(", ") {}

AExportTemplate::AExportTemplate(const String& text) : delimiter(", ")
{
    SetText(text);
}

AExportTemplate::AExportTemplate(const AExportTemplate& other) : AObject(other), delimiter(", ")
{
    SetText(other.text);
}

AExportTemplate& AExportTemplate::operator=(const AExportTemplate& other)
{
    if (&other != this) {
        DeleteItems();
        SetText(other.text);
    }
    return *this;
}

AExportTemplate::~AExportTemplate()
{
    DeleteItems();
}

void AExportTemplate::SetText(const String& newText)
{
    text = newText;
    runnable = Compile();
}

bool AExportTemplate::IsRunnable() const
{
    return errorText.IsEmpty() && items.Count() > 0 && runnable;
}

int AExportTemplate::Compile()
{
    String errors;
    int result = ParseExportTemplate(text, this, AppendToTemplate, errors);
    LinkBlocks();
    return result;
}

void AExportTemplate::AppendItem(AExportItem* item)
{
    items.InsertAt(item, -1);
}

void AExportTemplate::AppendToTemplate(AExportItem* item, AObject* owner, int32_t)
{
    static_cast<AExportTemplate*>(owner)->AppendItem(item);
}

// Pairs every Loop with its End loop and every If with its End if; an end item
// with nothing open stays unlinked, as happens only in a template with errors.
void AExportTemplate::LinkBlocks()
{
    YBlock<int32_t> open;
    for (int32_t position = 0; position < items.Count(); ++position) {
        AExportItem* item = items.Item(position);
        int32_t code = item->GetTypeCode();
        if (code == ExportTypeCode("loop") || code == ExportTypeCode("if  ")) {
            open.InsertAt(position, -1);
        } else if (code == ExportTypeCode("elop") && open.Count() > 0) {
            int32_t start = open.Last();
            open.RemoveAt(-1);
            static_cast<AExportEndLoopItem*>(item)->SetLoopIndex(start);
            if (auto* loop = dynamic_cast<AExportLoopItem*>(items.Item(start)))
                loop->SetEndIndex(position);
        } else if (code == ExportTypeCode("enif") && open.Count() > 0) {
            int32_t start = open.Last();
            open.RemoveAt(-1);
            if (auto* condition = dynamic_cast<AExportIfItem*>(items.Item(start)))
                condition->SetEndIndex(position);
        }
    }
}

void AExportTemplate::DeleteItems()
{
    for (int32_t i = 0; i < items.Count(); ++i)
        A_DELETE(items.Item(i));
    items.Clear();
}
