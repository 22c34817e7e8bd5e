// Text edits: text, numbers, the selection and insertion.
#include "TED.h"

#include "DRAW.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "TextEditClass.h"
#include "WGT.h"
#include "WidgetFamily.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

// Holds the text, selection and justification of text edits. Each call on an existing edit starts
// here: the selection state is made on first use and then fitted to the current text, so callers
// can rely on 0 <= selStart <= selEnd <= length. Offsets count bytes, not characters. Calls that
// change what is drawn finish by invalidating the widget.
ResObject* Edit(RES_Obj edit, const char* call)
{
    ResObject* live = WidgetOfFamily<TextEditClass>(edit, call, "a text edit");
    ObjectState& state = STATE_Of(live);
    if (!state.textEdit) {
        state.textEdit = std::make_unique<TextState>();
        // A fresh selection is empty and sits after the last byte.
        state.textEdit->selStart = state.textEdit->selEnd = static_cast<int32_t>(live->text.size());
    }
    // The text may have changed under the selection.
    TextState& s = *state.textEdit;
    int32_t length = static_cast<int32_t>(std::min<size_t>(live->text.size(), INT32_MAX));
    s.selStart = std::clamp(s.selStart, 0, length);
    // Clamped after selStart, whose fitted value is the lower bound here.
    s.selEnd = std::clamp(s.selEnd, s.selStart, length);
    return live;
}

// Call Edit first: it creates the state that is dereferenced here.
TextState& S(ResObject* edit)
{
    return *edit->state->textEdit;
}

} // namespace

RES_Obj TED_Create(const RES_Box* box)
{
    auto* edit = new ResObject(ResKind::Widget, "TField", std::string());
    // Without a box the edit keeps the one it was constructed with.
    if (box) {
        edit->box = *box;
        edit->resBox = *box;
    }
    return HandleOf(edit);
}

std::string TED_GetStr(RES_Obj edit)
{
    return Edit(edit, "TED_GetStr")->text;
}

int32_t TED_GetStrLen(RES_Obj edit)
{
    return static_cast<int32_t>(std::min<size_t>(Edit(edit, "TED_GetStrLen")->text.size(), INT32_MAX));
}

void TED_SetStr(RES_Obj edit, const std::string& text)
{
    ResObject* live = Edit(edit, "TED_SetStr");
    live->text = text;
    // Needs the new text in place, since the insertion point goes to its end.
    S(live).selStart = S(live).selEnd = TED_GetStrLen(HandleOf(live));
    WGT_Inval(HandleOf(live), 1);
}

void TED_SetInitialText(RES_Obj edit, const std::string& text)
{
    ResObject* live = Edit(edit, "TED_SetInitialText");
    // Keeps a separate copy that later edits of the text leave alone.
    S(live).initial = text;
    TED_SetStr(HandleOf(live), text);
}

bool TED_GetInt32(RES_Obj edit, int32_t* value)
{
    std::string text = Edit(edit, "TED_GetInt32")->text;
    *value = 0;
    // Blanks around the number are dropped, so " 42 " gives 42. Empty or blank text returns false
    // with the value already set to 0.
    size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
    if (a == std::string::npos)
        return false;
    std::string digits = text.substr(a, b - a + 1);
    // strtoll sets errno on overflow but doesn't clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(digits.c_str(), &end, 10);
    // The whole text must be used up: "12x" stops at the x and fails, and so does a number outside
    // 32 bits.
    if (errno || end != digits.c_str() + digits.size() || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(parsed);
    return true;
}

void TED_SetInt32(RES_Obj edit, int32_t value)
{
    TED_SetStr(edit, std::to_string(value));
}

void TED_InsertStr(RES_Obj edit, const std::string& text)
{
    ResObject* live = Edit(edit, "TED_InsertStr");
    TextState& s = S(live);
    // With an empty selection this is a plain insertion. In "hello" with 1 to 3 selected,
    // inserting "a" gives "halo" and leaves the insertion point at 2.
    live->text.replace(size_t(s.selStart), size_t(s.selEnd - s.selStart), text);
    s.selStart = s.selEnd = s.selStart + static_cast<int32_t>(text.size());
    WGT_Inval(HandleOf(live), 1);
}

void TED_SelectRange(RES_Obj edit, int32_t first, int32_t count)
{
    ResObject* live = Edit(edit, "TED_SelectRange");
    TextState& s = S(live);
    int32_t length = TED_GetStrLen(HandleOf(live));
    s.selStart = std::clamp(first, 0, length);
    // Added in 64 bits so that a huge count can't overflow. In a text of 6 bytes, first 4 and
    // count 10 select 4 to 6; a negative count selects nothing.
    s.selEnd = static_cast<int32_t>(std::clamp<int64_t>(int64_t(s.selStart) + std::max(0, count), s.selStart, length));
    WGT_Inval(HandleOf(live), 1);
}

void TED_QuerySelRange(RES_Obj edit, int32_t* first, int32_t* end)
{
    TextState& s = S(Edit(edit, "TED_QuerySelRange"));
    *first = s.selStart;
    *end = s.selEnd;
}

void TED_SetJustif(RES_Obj edit, int32_t justification)
{
    ResObject* live = Edit(edit, "TED_SetJustif");
    // 0 draws left, 1 centred and 2 right; other values go to the nearer end.
    S(live).justif = std::clamp(justification, 0, 2);
    WGT_Inval(HandleOf(live), 1);
}

int32_t TED_GetJustif(RES_Obj edit)
{
    return S(Edit(edit, "TED_GetJustif")).justif;
}

void TED_SetIndexRangeStyle(RES_Obj edit, int32_t first, int32_t last, RES_Obj font)
{
    ResObject* live = Edit(edit, "TED_SetIndexRangeStyle");
    // One font per field: a range from the start to the end sets it.
    if (first <= 0 && last >= TED_GetStrLen(HandleOf(live)))
        WGT_SetFont(HandleOf(live), font);
}
