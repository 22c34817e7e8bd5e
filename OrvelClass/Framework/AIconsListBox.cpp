/*
 * Shows a one-column list of icons found by name in a resource module. LoadIcons makes an item for
 * each matching icon, keeps it in the items array and stores its address as the cell's client
 * data. The array is what deletes the items; the rows only point to them. DrawCell and ItemAt read
 * those addresses back.
 */
#include "AIconsListBox.h"

#include <string>

#include "AFontHandle.h"
#include "AIconsListItem.h"
#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "ICON.h"
#include "LBOX.h"
#include "RESFullName.h"

namespace {

AOIWidget* MakeIconsList(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AIconsListBox(owner, parent, object);
}

const AWidgetKind iconsListKind{MakeIconsList, 0};
AWidgetKindRegistrar iconsListRegistrar("IconsList", &iconsListKind);

constexpr size_t kFullNameLimit = 100;

} // namespace

AIconsListBox::AIconsListBox(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AListBox(owner, parent, object)
{}

AIconsListBox::~AIconsListBox()
{
    DeleteItems();
}

// Rows count from 1. The lookup moves the list's current cell to the row, and so does GetItemName,
// which calls it.
AIconsListItem* AIconsListBox::ItemAt(int32_t row)
{
    RES_Obj list = GetToolkitList();
    if (row < 1 || row > LBOX_GetNumRow(list) || !LBOX_GoColRow(list, 1, row))
        return nullptr;
    return reinterpret_cast<AIconsListItem*>(LBOX_CurGetClientData(list));
}

void AIconsListBox::DeleteItems()
{
    // The list's own array, not the rows: the toolkit list may be gone.
    items.DeleteAll();
}

void AIconsListBox::Fill()
{
    LoadIcons();
}

void AIconsListBox::LoadIcons()
{
    // The rows go before the items, so that no cell is left pointing to a deleted item.
    Reset();
    // Items of an earlier fill went with the rows that held them.
    DeleteItems();
    char buffer[kFullNameLimit + 1];
    RES_QueryFullName(GetToolkitList(), buffer, static_cast<int32_t>(sizeof buffer));
    const std::string full(buffer);
    const size_t firstDot = full.find('.');
    const size_t secondDot = firstDot == std::string::npos ? std::string::npos : full.find('.', firstDot + 1);
    int32_t row = 0;
    // The full name splits at its first two dots. For "ToolMod.Panel.Arrows*List" the module is
    // "ToolMod" and the search pattern "*ArrowsIcon"; an icon "Big*ArrowsIcon" then matches and
    // its item is named "Big". With fewer than two dots the list stays empty.
    if (secondDot != std::string::npos) {
        const std::string module = full.substr(0, firstDot);
        const std::string own = full.substr(secondDot + 1);
        const std::string pattern = "*" + own.substr(0, own.find('*')) + "Icon";
        RES_Obj moduleObject = RES_LoadByFullName(module);
        RES_LoadChildren(moduleObject);
        for (int32_t i = 0; i < RES_GetNumChildren(moduleObject); ++i) {
            RES_Obj child = RES_GetNthChild(moduleObject, i);
            const std::string name = RES_GetName(child);
            if (std::string(RES_GetClass(child)) != ICON_Class() || name.find(pattern) == std::string::npos)
                continue;
            AIconHandle icon(String(module.c_str()), String(name.c_str()));
            auto* item = A_NEW AIconsListItem(icon, String(name.substr(0, name.find('*')).c_str()));
            items.InsertAt(item, -1);
            // The cell has to be current first, because the data goes to the current cell.
            GoToColRow(1, ++row);
            SetCurrentCellData(reinterpret_cast<intptr_t>(item));
        }
    }
    UnselectAll();
    GoToColRow(1, 1);
    SelectCurrentRow();
    // Without rows the range would run from row 1 back to row 0.
    if (row > 0) {
        AFontHandle font(String("DialogMod"), String("DBoxTextFont"));
        SetCellRangeData(LBOX_Cell(1, 1), LBOX_Cell(1, row), font.GetFont(), 32, 68);
    }
}

bool AIconsListBox::HasCellText(int32_t)
{
    return false;
}

bool AIconsListBox::CanEditCell(int32_t)
{
    return false;
}

void AIconsListBox::DrawCell(int32_t, int32_t, const AScreenRect16& rect)
{
    // Reads the current cell, not the row passed in, so the cell being drawn must be the current
    // one.
    auto* item = reinterpret_cast<AIconsListItem*>(GetCurrentClientData());
    if (!item)
        return;
    if (item->GetIcon().GetIcon())
        DrawIcon(item->GetIcon(), AScreenPoint16{rect.x, rect.y});
    // Inverted last, so that the inversion covers the icon just drawn.
    if (IsCurrentSelected())
        InvertCurrentSelection();
}

void AIconsListBox::OnListEvent208(int32_t, int32_t) {}

void AIconsListBox::OnListEvent209(int32_t, int32_t) {}

int32_t AIconsListBox::GetItemCount()
{
    return GetUsedRows();
}

String AIconsListBox::GetItemName(int32_t index)
{
    // The index counts from 0, the rows from 1.
    AIconsListItem* item = ItemAt(index + 1);
    return item ? item->GetName() : String();
}
