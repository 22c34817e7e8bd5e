/*
 * Shows a list of typed values for a point and an object and lets them be edited on a private
 * copy. LoadRows copies the rows in and numbers the list cells, the row methods read and change
 * the copy by those numbers, and StoreRows copies it back unless the dialog was cancelled.
 * Separately, PrepareIcons dresses the icon box from a menu resource.
 */
#include "AInfoDialog.h"

#include "ACBoxView.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AParamDataList.h"
#include "ARealType.h"
#include "AValueType.h"
#include "CBOX.h"
#include "LBOX.h"
#include "MENU.h"
#include "RES.h"

namespace {

// A row without a type is formatted, parsed and released as a Real.
AValueType* TypeOf(const AValueRow& row)
{
    return row.type != nullptr ? row.type : ARealType::Instance();
}

} // namespace

AInfoDialog::AInfoDialog(ACommandHandler* owner, intptr_t unused, const String& module, const String& name,
                         const APoint& point, intptr_t object)
    : ADialogBox(owner, unused, module, name), point_(point), object_(object)
{
    list_ = dynamic_cast<AParamDataList*>(FindWidget(String("LayersData*LayersDataList")));
}

AParamDataList* AInfoDialog::GetList()
{
    return list_;
}

// Rows count from 1 like the list's; with 3 rows, 0 and 4 give null, which the callers answer with
// an empty result or no change.
AValueRow* AInfoDialog::Row(int32_t row)
{
    return row >= 1 && row <= rows_.Count() ? &rows_.At(row - 1) : nullptr;
}

void AInfoDialog::LoadRows(AValueRowList& rows)
{
    rows_ = rows;
    if (list_ == nullptr)
        return;
    // None of the value types offers an editing widget of its own.
    list_->Reset();
    for (int32_t i = 1; i <= rows_.Count(); ++i) {
        list_->GoToColRow(AParamDataList::kUnits, i);
        list_->SetCurrentCellData(i);
    }
    if (rows_.Count() > 0) {
        list_->GoToColRow(1, 1);
        list_->SelectCurrentRow();
    }
}

void AInfoDialog::StoreRows(AValueRowList& rows)
{
    if (!cancelled_)
        rows = rows_;
}

String AInfoDialog::GetRowName(int32_t row)
{
    AValueRow* r = Row(row);
    return r != nullptr ? r->name : String();
}

String AInfoDialog::GetRowText(int32_t row)
{
    AValueRow* r = Row(row);
    return r != nullptr ? r->text : String();
}

int32_t AInfoDialog::IsRowOverridden(int32_t row)
{
    AValueRow* r = Row(row);
    return r != nullptr ? r->overridden : 0;
}

void AInfoDialog::SetRowOverridden(int32_t row, int32_t overridden)
{
    AValueRow* r = Row(row);
    if (r == nullptr)
        return;
    r->overridden = overridden;
    if (r->key == nullptr)
        return;
    // A row with an expression is evaluated afresh at the dialog's point, whether the flag was set
    // or cleared.
    AEvalContext context(point_.x, point_.y, GeneralValue(), GeneralValue(), 1);
    context.SetObjectIndex(object_, objectKind_);
    context.SetLayer(layer_);
    // The expression computes a Real: the row shows it as its own type writes it.
    const GeneralValue computed = ConvertValue(r->key->Eval(context), nullptr, TypeOf(*r));
    ParseRowValue(row, TypeOf(*r)->FormatValue(computed, nullptr));
}

String AInfoDialog::FormatRowValue(int32_t row)
{
    AValueRow* r = Row(row);
    return r != nullptr ? TypeOf(*r)->FormatValue(r->edited, nullptr) : String();
}

void AInfoDialog::SetRowValue(int32_t row, const GeneralValue& value)
{
    AValueRow* r = Row(row);
    if (r == nullptr)
        return;
    // The old value is released through the row's type before it is overwritten; the new one is
    // released the same way at the next change.
    TypeOf(*r)->ReleaseValue(r->edited);
    r->edited = value;
}

bool AInfoDialog::ParseRowValue(int32_t row, const String& text)
{
    AValueRow* r = Row(row);
    GeneralValue value;
    // Text that does not parse leaves the row's value as it was.
    if (r == nullptr || !TypeOf(*r)->ParseValue(text, value))
        return false;
    SetRowValue(row, value);
    return true;
}

int32_t AInfoDialog::OnCancel(AOIWidget* sender, intptr_t value)
{
    const int32_t result = ADialogBox::OnCancel(sender, value);
    cancelled_ = 1;
    return result;
}

void AInfoDialog::PrepareIcons()
{
    ACBoxView* combo = Combo(String("Icons"));
    if (combo == nullptr)
        return;
    RES_Obj box = combo->GetToolkitCBox();
    MENU_Obj target = CBOX_GetMenu(box);
    if (RES_Obj source = RES_LoadInit("DialogMod", "mIconsMenu")) {
        MENU_GoFirst(source);
        MENU_GoFirst(target);
        // Both menus are walked in step, with separators counted in i too, so that i stays the box
        // index of the current entries.
        for (int32_t i = 0; MENU_IsOk(target) && MENU_IsOk(source); ++i) {
            if (!MENU_CurIsSeparator(source)) {
                const std::string label = MENU_CurGetLabel(source);
                MENU_CurSetLabel(target, label);
                MENU_CurSetCheckedMode(target, MENU_CurGetCheckMode(source));
                MENU_CurSetUncheckedIcon(target, MENU_CurGetUncheckedIcon(source));
                if (CBOX_GoIndex(box, i))
                    CBOX_CurSetLabel(box, label);
            }
            MENU_GoNext(source);
            MENU_GoNext(target);
        }
        RES_Release(source);
    }
    // The entry before the last becomes a separator without a label.
    const int32_t separator = CBOX_GetMaxElts(box) - 2;
    if (separator < 0 || !CBOX_GoIndex(box, separator))
        return;
    CBOX_CurRemoveElt(box);
    CBOX_CurAddElt(box, 0);
    // The menu gets the same change as the box so that their positions keep matching.
    MENU_GoIndex(target, separator);
    MENU_RemoveElt(target);
    MENU_AddSeparator(target);
}
