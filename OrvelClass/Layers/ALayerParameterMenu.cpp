// The colour parameter chosen from a menu of the layer-wide parameters.
#include "ALayer.h"

#include "AContextMenu.h"
#include "AFontHandle.h"
#include "ALayerDocument.h"
#include "ALayerManager.h"
#include "AListWindowDialog.h"

#include <algorithm>

namespace {

constexpr int32_t kShownParameters = 20;
const char* const kNone = "None";
const char* const kMoreParameters = "More parameters...";

AFontHandle MenuFont()
{
    return AFontHandle(String("DialogMod"), String("DBoxTextFont"));
}

// Inserts before the current item, which the new one becomes.
void AddItem(MENU_Obj menu, const String& label, const AFontHandle& font)
{
    MENU_AddItem(menu, label.CStr());
    MENU_CurSetFont(menu, font.GetFont());
}

} // namespace

// AddItem puts each new item before the current one, so k counts down to leave the names in rising
// order. With 25 parameters, k runs from 19 to 0, the menu reads 0 to 19, and a separator and the
// entry for the full list follow.
void ALayer::FillParameterMenu(MENU_Obj menu)
{
    const AFontHandle font = MenuFont();
    const int32_t count = fInfo.CountParameters(ALayerInfo::kLayerWide);
    for (int32_t k = std::min(count, kShownParameters) - 1; k >= 0; --k)
        AddItem(menu, fInfo.GetParameterName(ALayerInfo::kLayerWide, k), font);
    if (count <= kShownParameters)
        return;
    // Stepping past the last item makes the next insertion land at the end. The step is repeated
    // after the separator because an insertion moves the current item.
    MENU_GoLast(menu);
    MENU_GoNext(menu);
    MENU_AddSeparator(menu);
    MENU_GoLast(menu);
    MENU_GoNext(menu);
    AddItem(menu, String(kMoreParameters), font);
}

void ALayer::PopUpParameterMenu(const AScreenPoint& point)
{
    auto* popup = A_NEW AContextMenu(this, 0);
    MENU_Obj menu = popup->GetHandle();
    popup->RemoveAll();
    FillParameterMenu(menu);
    // Both insertions go to the front, so the separator comes first to end up below the "None"
    // item.
    MENU_GoFirst(menu);
    MENU_AddSeparator(menu);
    MENU_GoFirst(menu);
    AddItem(menu, String(kNone), MenuFont());
    // A colour parameter beyond the first 20 has no item here, and then nothing is checked.
    if (MENU_GoLabel(menu, fColorByParameter ? fColorParameterName.CStr() : kNone))
        MENU_CurSetChecked(menu, true);
    popup->OpenAt(int16_t(point.x), int16_t(point.y));
    const bool chosen = RES_IsLive(menu) && MENU_HasChoice(menu);
    // The label is copied out before the popup that supplies it is deleted.
    const String label = chosen ? popup->GetChosenLabel() : String();
    delete popup;
    if (!chosen)
        return;
    if (label == kNone) {
        fColorByParameter = 0;
    } else if (label == kMoreParameters) {
        YBlock<String> names;
        GetParameterNames(names);
        auto* list = A_NEW AListWindowDialog(names);
        String name;
        int32_t index = -1;
        // Leaving the list without a choice keeps the colouring as it was.
        if (list->Run(&name, &index) && index >= 0) {
            fColorByParameter = 1;
            fColorParameterName = name;
        }
    } else {
        fColorByParameter = 1;
        fColorParameterName = label;
    }
    ALayerDocument* document = GetLayerDocument();
    if (document != nullptr && document->AreColorsShown() && fLayerManager != nullptr)
        fLayerManager->RefreshAll();
    if (AObject* owner = dynamic_cast<AObject*>(GetOwner()))
        owner->Changed(0, 0);
}
