/*
 * Carries a search request into the widgets of the dialog and back. SetupButtons fills the widgets
 * through LoadFromRequest and then binds the callbacks; StoreToRequest is the way back and keeps
 * the request's value where a list has no selection or a number cannot be read. The request's
 * domain decides which panels are shown and which parameters are listed, so switching it means
 * storing, changing the domain and loading again. The dialog works directly on the caller's
 * request, which has to outlive it.
 */
#include "ASearchDialog.h"

#include "ACBoxView.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ATButton.h"
#include "AParamRequest.h"
#include "ASearchRequest.h"
#include "FormatRealRoundTrip.h"
#include "MENU.h"
#include "RES.h"

#include <cstdio>

namespace {

// These counts bound the index in SelectEntry and must match the number of entries in the dialog's
// lists.
constexpr int32_t kFlagEntries = 2;
constexpr int32_t kMatchEntries = 4;
constexpr int32_t kRangeEntries = 6;
constexpr int32_t kContourEntries = 3;

// Puts the criterion's number into a widget name: "Param%dLabel" and 2 give "Param2Label". Names
// beyond 31 characters would be cut off.
String Indexed(const char* format, int32_t k)
{
    char name[32];
    std::snprintf(name, sizeof name, format, k);
    return String(name);
}

} // namespace

ASearchDialog::ASearchDialog(ALayer* layer, ASearchRequest* request, int32_t domain)
    : ADialogBox(nullptr, 0, String("DialogMod"), String("dSearchDBox")), layer_(layer), request_(request)
{
    // The domain must be set before SetupButtons runs, since the first load picks panels and
    // parameter lists by it.
    request_->SetDomain(domain);
}

// The masks share bit 16, and each of the three named domains adds one bit of its own: 48 is 16 +
// 32, 80 is 16 + 64 and 144 is 16 + 128.
int32_t ASearchDialog::KindMaskOf(int32_t domain)
{
    switch (domain) {
    case ASearchRequest::kElements:
        return 48;
    case ASearchRequest::kNodes:
        return 80;
    case ASearchRequest::kBlocks:
        return 144;
    default:
        return 16;
    }
}

void ASearchDialog::SetupButtons()
{
    ADialogBox::SetupButtons();
    // The icon menu gets its entries before LoadFromRequest selects one of them. The callbacks are
    // bound last, so the first filling runs without them.
    LoadIconMenu();
    LoadFromRequest();
    BindWidgetToSelf(String("SearchFor*CBox"), &ASearchDialog::SearchForChanged, 1);
    for (const char* name :
         {"NumRangeType*CBox", "NumRangeType2*CBox", "RangeType1*CBox", "RangeType2*CBox", "RangeType3*CBox"})
        BindWidgetToSelf(String(name), &ASearchDialog::RangeTypeChanged, 1);
    // The toolkit's text buttons do not keep a state: pressing a criterion turns it
    // on or off, pressing a mode chooses it alone.
    for (const char* name : {"Boundary*TButton", "Name*TButton", "Number*TButton", "Number2*TButton", "Param1*TButton",
                             "Param2*TButton", "Param3*TButton", "Contour*TButton", "Icon*TButton"})
        BindWidgetToSelf(String(name), &ASearchDialog::CriterionPressed, 1);
    for (const char* name : {"ReplaceSel*TButton", "AddSel*TButton", "RemoveSel*TButton"})
        BindWidgetToSelf(String(name), &ASearchDialog::ModePressed, 1);
}

int32_t ASearchDialog::CriterionPressed(AOIWidget* sender, intptr_t)
{
    if (auto* button = dynamic_cast<ATButton*>(sender))
        button->SetSelected(!button->IsSelected());
    return 0;
}

int32_t ASearchDialog::ModePressed(AOIWidget* sender, intptr_t)
{
    // Goes through all three modes so that the pressed one ends up on and the other two off; a
    // null sender turns all of them off.
    for (const char* name : {"ReplaceSel", "AddSel", "RemoveSel"})
        SetButtonSelected(String(name), sender != nullptr && sender->GetName() == String(name) + "*TButton");
    return 0;
}

void ASearchDialog::LoadIconMenu()
{
    ACBoxView* icons = Combo(String("Icons"));
    if (icons == nullptr)
        return;
    MENU_Obj menu = icons->GetMenu();
    MENU_Obj source = RES_LoadInit("DialogMod", "mIconsMenu");
    if (menu != nullptr) {
        const int32_t count = MENU_GetNumItems(menu);
        // Entries are matched by position and the shorter menu sets the end. A separator in the
        // source is skipped without shifting the entries after it.
        for (int32_t i = 0; i < count && i < MENU_GetNumItems(source); ++i) {
            MENU_GoIndex(source, i);
            if (MENU_CurIsSeparator(source))
                continue;
            MENU_GoIndex(menu, i);
            MENU_CurSetLabel(menu, MENU_CurGetLabel(source));
            MENU_CurSetCheckedMode(menu, MENU_CurGetCheckMode(source));
            MENU_CurSetUncheckedIcon(menu, MENU_CurGetUncheckedIcon(source));
        }
    }
    // The source menu is loaded even if the list has no menu, so it is released outside the block
    // above.
    MENU_Terminate(source);
    // The position is counted back from the full length, so a menu of another length is left
    // alone.
    if (menu != nullptr && MENU_GetNumItems(menu) == kIconEntries) {
        // The entry before "no icon" gives way to a separator.
        MENU_GoIndex(menu, kIconEntries - 2);
        MENU_RemoveElt(menu);
        MENU_AddSeparator(menu);
    }
}

void ASearchDialog::SelectEntry(const char* name, int32_t index, int32_t count)
{
    ACBoxView* combo = Combo(String(name));
    if (combo == nullptr)
        return;
    // A value outside the list clears the selection instead of showing a wrong entry; StoredEntry
    // and StoredFlag then keep the request's value.
    if (index >= 0 && index < count && combo->GoIndex(index))
        combo->SelectCurrent();
    else
        combo->Unselect();
}

// An unknown label leaves the selection as it is, which after LoadParameterLists is the first
// parameter.
void ASearchDialog::SelectLabel(const String& name, const String& label)
{
    ACBoxView* combo = Combo(name);
    if (combo != nullptr && combo->GoLabel(label))
        combo->SelectCurrent();
}

// The value passed in is the fallback for a list without a selection.
int32_t ASearchDialog::StoredEntry(const char* name, int32_t value)
{
    const int32_t index = GetComboIndex(String(name));
    return index >= 0 ? index : value;
}

// The first entry stands for a set flag and the second for a cleared one, so the index is the
// reverse of the flag; StoredFlag turns it back.
void ASearchDialog::SelectFlag(const char* name, int32_t flag)
{
    SelectEntry(name, flag != 0 ? 0 : 1, kFlagEntries);
}

int32_t ASearchDialog::StoredFlag(const char* name, int32_t value)
{
    const int32_t index = GetComboIndex(String(name));
    return index < 0 ? value : (index == 0 ? 1 : 0);
}

void ASearchDialog::LoadParameterLists(int32_t mask)
{
    ALayerInfo* info = layer_ != nullptr ? layer_->GetInfo() : nullptr;
    // Without a layer or its info the count is 0 and the method returns early, so info is not null
    // in the loop below.
    const int32_t count = info != nullptr ? info->CountParameters(mask) : 0;
    if (count == 0) {
        HideWidget(String("Parameters*Panel"));
        ShowWidget(String("NoParams*Panel"));
        return;
    }
    HideWidget(String("NoParams*Panel"));
    ShowWidget(String("Parameters*Panel"));
    for (int32_t k = 1; k <= ASearchRequest::kParamCriteria; ++k) {
        const String list = Indexed("Param%dLabel", k);
        // The lists are filled again on each change of domain, so the old names have to go first.
        ClearCombo(list);
        for (int32_t i = count - 1; i >= 0; --i)
            AddComboItem(list, info->GetParameterName(mask, i));
        SelectFirstCombo(list);
    }
}

// Elements and nodes share one layout with the "SearchFor" list; blocks swap the name panel for a
// second number; other domains get the contour panel.
void ASearchDialog::LoadPanels(int32_t domain)
{
    const bool mesh = domain == ASearchRequest::kElements || domain == ASearchRequest::kNodes;
    const bool grid = domain == ASearchRequest::kBlocks;
    auto shown = [this](const char* name, bool on) { on ? ShowWidget(String(name)) : HideWidget(String(name)); };
    shown("SearchFor*CBox", mesh);
    shown("That*TArea", mesh);
    shown("SearchFor*TArea", !mesh);
    shown("Name*Panel", !grid);
    shown("Number2*Panel", grid);
    shown("Contour*Panel", !mesh && !grid);
    if (mesh) {
        // Entry 1 means nodes and 0 elements, the same order that SearchForChanged reads.
        SelectComboIndex(String("SearchFor"), int16_t(domain == ASearchRequest::kNodes ? 1 : 0));
        SubstituteTexts(String(domain == ASearchRequest::kNodes ? "Node" : "Element"), String("Number"), String("***"),
                        String());
    } else if (grid) {
        SubstituteTexts(String("Block"), String("Column"), String("Row"), String());
    } else {
        SubstituteTexts(String("Contour"), String("***"), String("***"), String());
    }
}

void ASearchDialog::LoadFromRequest()
{
    ASearchRequest& r = *request_;
    // The parameter lists must be filled before LoadParameters can select the stored names in
    // them.
    LoadParameterLists(KindMaskOf(r.GetDomain()));
    LoadPanels(r.GetDomain());
    SetButtonSelected(String("Boundary"), r.GetBoundaryOn() != 0);
    SelectFlag("AreBoundary", r.GetBoundaryIs());
    // The name panel is hidden for blocks. StoreToRequest skips it under the same condition, so
    // the name criterion survives a block search unchanged.
    if (r.GetDomain() != ASearchRequest::kBlocks) {
        SetButtonSelected(String("Name"), r.GetNameOn() != 0);
        SelectFlag("NameDoes", r.GetNameDoes());
        SelectEntry("NameMatch", r.GetNameMatch(), kMatchEntries);
        SetTextField(String("Name"), r.GetNameText());
    }
    LoadNumbers();
    LoadParameters();
    SetButtonSelected(String("Contour"), r.GetContourOn() != 0);
    SelectFlag("IsContour", r.GetContourIs());
    SelectEntry("ContourType", r.GetContourKind(), kContourEntries);
    SetButtonSelected(String("Icon"), r.GetIconOn() != 0);
    SelectFlag("IconIs", r.GetIconIs());
    const int32_t icon = r.GetIcon();
    // Icon 0 selects the "no icon" entry and icons 1 to 10 the entries 0 to 9: icon 3 selects
    // entry 2. Other values give -1, which clears the selection.
    SelectEntry("Icons", icon == 0 ? kNoIconEntry : (icon >= 1 && icon <= 10 ? icon - 1 : -1), kIconEntries);
    const int32_t mode = r.GetSelectionMode();
    SetButtonSelected(String("ReplaceSel"), mode == ASearchRequest::kReplace);
    SetButtonSelected(String("AddSel"), mode == ASearchRequest::kAdd);
    SetButtonSelected(String("RemoveSel"), mode == ASearchRequest::kRemove);
}

void ASearchDialog::LoadNumbers()
{
    ASearchRequest& r = *request_;
    SetButtonSelected(String("Number"), r.GetNumberOn() != 0);
    SelectFlag("IsNumber", r.GetNumberIs());
    SelectEntry("NumRangeType", r.GetNumberRangeType(), kRangeEntries);
    SetTextFieldLong(String("NumberFrom"), r.GetNumberFrom());
    SetTextFieldLong(String("NumberTo"), r.GetNumberTo());
    // Range type 0 is the one that uses both bounds, so the 'To' widgets are hidden for the
    // others.
    ShowTo("NumberTo", r.GetNumberRangeType() == 0);
    SetButtonSelected(String("Number2"), r.GetSecondNumberOn() != 0);
    SelectFlag("IsNumber2", r.GetSecondNumberIs());
    SelectEntry("NumRangeType2", r.GetSecondNumberRangeType(), kRangeEntries);
    SetTextFieldLong(String("Number2From"), r.GetSecondNumberFrom());
    SetTextFieldLong(String("Number2To"), r.GetSecondNumberTo());
    ShowTo("Number2To", r.GetSecondNumberRangeType() == 0);
}

void ASearchDialog::LoadParameters()
{
    // Widgets count from 1 and requests from 0. The loop also stops at the number of requests, so
    // a request with fewer of them is not read past its end.
    for (int32_t k = 1; k <= ASearchRequest::kParamCriteria && k <= request_->CountParamRequests(); ++k) {
        const AParamRequest& p = *request_->GetParamRequest(k - 1);
        SetButtonSelected(Indexed("Param%d", k), p.IsOn() != 0);
        // An empty name keeps the first parameter selected.
        if (!p.GetParameterName().IsEmpty())
            SelectLabel(Indexed("Param%dLabel", k), p.GetParameterName());
        SelectFlag(Indexed("IsParam%d", k).CStr(), p.GetIs());
        SelectEntry(Indexed("RangeType%d", k).CStr(), p.GetRangeType(), kRangeEntries);
        // Written so that confirming the dialog reads back the same numbers.
        SetTextField(Indexed("Param%dFrom", k), FormatRealRoundTrip(p.GetFrom()));
        SetTextField(Indexed("Param%dTo", k), FormatRealRoundTrip(p.GetTo()));
        ShowTo(Indexed("Param%dTo", k).CStr(), p.GetRangeType() == 0);
    }
}

void ASearchDialog::ShowTo(const char* name, bool shown)
{
    // The label and the input field are separate widgets and have to change together: "NumberTo"
    // stands for "NumberTo*TArea" and "NumberTo*TField".
    for (const char* kind : {"*TArea", "*TField"}) {
        const String widget = String(name) + kind;
        shown ? ShowWidget(widget) : HideWidget(widget);
    }
}

void ASearchDialog::StoreToRequest()
{
    ASearchRequest& r = *request_;
    // The mask is derived from the domain again on each store, so the two agree when the search
    // reads them.
    r.SetKindMask(KindMaskOf(r.GetDomain()));
    r.SetBoundaryOn(IsButtonSelected(String("Boundary")) ? 1 : 0);
    r.SetBoundaryIs(StoredFlag("AreBoundary", r.GetBoundaryIs()));
    if (r.GetDomain() != ASearchRequest::kBlocks) {
        r.SetNameOn(IsButtonSelected(String("Name")) ? 1 : 0);
        r.SetNameDoes(StoredFlag("NameDoes", r.GetNameDoes()));
        r.SetNameMatch(StoredEntry("NameMatch", r.GetNameMatch()));
        String text;
        GetTextField(String("Name"), &text);
        // The name is kept in capitals, and the next load shows it that way.
        r.SetNameText(text.ToUpper());
    }
    StoreNumbers();
    StoreParameters();
    r.SetContourOn(IsButtonSelected(String("Contour")) ? 1 : 0);
    r.SetContourIs(StoredFlag("IsContour", r.GetContourIs()));
    r.SetContourKind(StoredEntry("ContourType", r.GetContourKind()));
    r.SetIconOn(IsButtonSelected(String("Icon")) ? 1 : 0);
    r.SetIconIs(StoredFlag("IconIs", r.GetIconIs()));
    const int32_t icon = GetComboIndex(String("Icons"));
    // The reverse of the mapping in LoadFromRequest: entry 2 gives icon 3. With no selection the
    // icon in the request stays.
    if (icon == kNoIconEntry)
        r.SetIcon(0);
    else if (icon >= 0 && icon < 10)
        r.SetIcon(int16_t(icon + 1));
    // If none of the three buttons is on, the request keeps its mode.
    if (IsButtonSelected(String("ReplaceSel")))
        r.SetSelectionMode(ASearchRequest::kReplace);
    else if (IsButtonSelected(String("AddSel")))
        r.SetSelectionMode(ASearchRequest::kAdd);
    else if (IsButtonSelected(String("RemoveSel")))
        r.SetSelectionMode(ASearchRequest::kRemove);
}

void ASearchDialog::StoreNumbers()
{
    ASearchRequest& r = *request_;
    // One variable serves all four fields, so each setter runs only after its own read succeeded;
    // otherwise the previous field's number would be stored.
    int32_t number = 0;
    r.SetNumberOn(IsButtonSelected(String("Number")) ? 1 : 0);
    r.SetNumberIs(StoredFlag("IsNumber", r.GetNumberIs()));
    r.SetNumberRangeType(StoredEntry("NumRangeType", r.GetNumberRangeType()));
    if (GetTextFieldLong(String("NumberFrom"), &number))
        r.SetNumberFrom(number);
    if (GetTextFieldLong(String("NumberTo"), &number))
        r.SetNumberTo(number);
    r.SetSecondNumberOn(IsButtonSelected(String("Number2")) ? 1 : 0);
    r.SetSecondNumberIs(StoredFlag("IsNumber2", r.GetSecondNumberIs()));
    r.SetSecondNumberRangeType(StoredEntry("NumRangeType2", r.GetSecondNumberRangeType()));
    if (GetTextFieldLong(String("Number2From"), &number))
        r.SetSecondNumberFrom(number);
    if (GetTextFieldLong(String("Number2To"), &number))
        r.SetSecondNumberTo(number);
}

void ASearchDialog::StoreParameters()
{
    for (int32_t k = 1; k <= ASearchRequest::kParamCriteria && k <= request_->CountParamRequests(); ++k) {
        AParamRequest& p = *request_->GetParamRequest(k - 1);
        p.SetOn(IsButtonSelected(Indexed("Param%d", k)) ? 1 : 0);
        String name;
        // Unlike the flags and range types, the name has no fallback: whatever the list yields is
        // stored.
        GetComboLabel(&name, Indexed("Param%dLabel", k));
        p.SetParameterName(name);
        p.SetIs(StoredFlag(Indexed("IsParam%d", k).CStr(), p.GetIs()));
        p.SetRangeType(StoredEntry(Indexed("RangeType%d", k).CStr(), p.GetRangeType()));
        double value = 0;
        // A bound whose field gives no number keeps its old value, as in StoreNumbers.
        if (GetTextFieldReal(Indexed("Param%dFrom", k), &value))
            p.SetFrom(value);
        if (GetTextFieldReal(Indexed("Param%dTo", k), &value))
            p.SetTo(value);
    }
}

int32_t ASearchDialog::SearchForChanged(AOIWidget*, intptr_t)
{
    const int32_t entry = GetComboIndex(String("SearchFor"));
    if (entry < 0)
        return 0;
    // The widgets still show the old domain, so they are stored before it changes; the load
    // afterwards would otherwise overwrite the user's entries with older values.
    StoreToRequest();
    request_->SetDomain(entry == 1 ? ASearchRequest::kNodes : ASearchRequest::kElements);
    LoadFromRequest();
    return 0;
}

int32_t ASearchDialog::RangeTypeChanged(AOIWidget*, intptr_t)
{
    // The two tables run in parallel: the list at a position governs the 'To' widgets at the same
    // position. Positions 2 to 4 belong to the parameter requests 0 to 2.
    static const char* const lists[] = {"NumRangeType", "NumRangeType2", "RangeType1", "RangeType2", "RangeType3"};
    static const char* const tos[] = {"NumberTo", "Number2To", "Param1To", "Param2To", "Param3To"};
    ASearchRequest& r = *request_;
    // The sender is ignored and all five lists are gone through, which brings each range type and
    // its 'To' widgets into line whichever list changed.
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t type = GetComboIndex(String(lists[i]));
        if (type < 0)
            continue;
        if (i == 0)
            r.SetNumberRangeType(type);
        else if (i == 1)
            r.SetSecondNumberRangeType(type);
        else if (i - 2 < r.CountParamRequests())
            r.GetParamRequest(i - 2)->SetRangeType(type);
        ShowTo(tos[i], type == 0);
    }
    return 0;
}
