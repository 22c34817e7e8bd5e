/*
 * Lets a list mix header rows with ordinary ones and keeps event 215 from reaching the base class
 * while a header is current.
 */
#include "AMAListBox.h"

#include "AWidgetKind.h"
#include "LBOX.h"

namespace {

const AWidgetKind maListKind{AMAListBox::Create, 0};
AWidgetKindRegistrar maListRegistrar("MAListBox", &maListKind);

} // namespace

AMAListBox::AMAListBox(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AListBox(owner, parent, object)
{}

AOIWidget* AMAListBox::Create(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AMAListBox(owner, parent, object);
}

// A header's label in column 1 starts with something other than a space: "Soil" is a header, "
// Soil" and an empty label are not. The cell data there must point to a String.
bool AMAListBox::IsHeaderRow(int32_t row)
{
    RES_Obj list = GetToolkitList();
    const int32_t current = LBOX_CurQueryCell(list);
    bool header = false;
    if (row >= 1 && row <= GetUsedRows() && LBOX_GoColRow(list, 1, row)) {
        auto* label = reinterpret_cast<String*>(LBOX_CurGetClientData(list));
        header = label != nullptr && !label->IsEmpty() && label->CStr()[0] != ' ';
    }
    // The lookup moved the list's current cell, so it is put back.
    LBOX_GoCell(list, current);
    return header;
}

void AMAListBox::OnListEvent215(int32_t code)
{
    if (IsHeaderRow(GetCurrentRow())) {
        return;
    }
    AListBox::OnListEvent215(code);
}
