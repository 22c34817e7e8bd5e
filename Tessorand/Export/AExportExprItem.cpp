/*
 * Exports one expression or quoted literal with delimiters around it. SetText stores the text and
 * at once splits it into a body and the counts of ";" before and after it; Execute writes the
 * body, evaluated unless it is a literal, with those counts. The text must change through SetText
 * only, or the stored parts no longer fit it.
 */
#include "AExportExprItem.h"
#include "AExportDialog.h"

#include "AExportTemplate.h"

namespace {
String LiteralText(const String& text);
} // namespace

AExportExprItem::AExportExprItem(const String& argument)
{
    // ParseFormat needs a string it may modify, and SetText then takes what it leaves.
    String text(argument);
    ParseFormat(text);
    SetText(text);
}

void AExportExprItem::ParseArgument(const String& text)
{
    String copy(text);
    ParseFormat(copy);
    SetText(AfterColon(copy));
}

String AExportExprItem::GetOutlineText() const
{
    return String("Export expression: ") + exprText + FormatSuffix(exprText);
}

int AExportExprItem::SetText(const String& text)
{
    exprText = text;
    Split(exprText, parts_);
    return 1;
}

namespace {

// The text between the first double quote and the next (or the end); "^T" in
// any case becomes a tab in a text of more than one character.
String LiteralText(const String& text)
{
    // The search starts behind the opening quote at 0. For "a^Tb" in quotes close is 5, so four
    // characters are taken and become a, tab, b.
    int32_t close = text.FindChar('"', 1);
    String literal = text.Mid(1, (close < 0 ? text.Length() : close) - 1);
    if (literal.Length() <= 1)
        return literal;
    String result;
    for (int32_t i = 0; i < literal.Length(); ++i) {
        char c = literal.CharAt(i);
        if (c == '^' && i + 1 < literal.Length() && (literal.CharAt(i + 1) == 'T' || literal.CharAt(i + 1) == 't')) {
            result += '\t';
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

void AExportExprItem::Split(const String& text, Parts& parts)
{
    // ";;x;" gives before 2, after 1 and body "x". In ";;" the first loop takes both, so before is
    // 2, after 0 and the body empty.
    int32_t start = 0;
    int32_t end = text.Length();
    while (start < end && text.CharAt(start) == ';')
        ++start;
    while (end > start && text.CharAt(end - 1) == ';')
        --end;
    parts.before = start;
    parts.after = text.Length() - end;
    parts.body = text.Mid(start, end - start);
    parts.literal = !parts.body.IsEmpty() && parts.body.CharAt(0) == '"';
    if (parts.literal)
        parts.body = LiteralText(parts.body);
}

void AExportExprItem::Execute(AExportTemplate& run)
{
    // A text without placeholders is split once, not for every line of a loop.
    Parts substituted;
    // Placeholders can give other text on each run, so only then is the text substituted and split
    // again.
    const bool fixed = exprText.IndexOf('$') < 0;
    if (!fixed)
        Split(run.Substitute(exprText), substituted);
    const Parts& parts = fixed ? parts_ : substituted;
    if (parts.literal || parts.body.IsEmpty()) {
        run.Write(parts.body, parts.before, parts.after);
        return;
    }
    const GeneralValue value = run.Evaluate(expressions_, parts.body);
    char text[kFastTextCapacity];
    // A negative length means the buffer could not be used, and the slower String path formats the
    // value.
    const int32_t length = FormatValueInto(value, text, kFastTextCapacity);
    if (length >= 0)
        run.Write(text, length, parts.before, parts.after);
    else
        run.Write(FormatValue(value), parts.before, parts.after);
}

void AExportExprItem::ShowPanel(AExportDialog& editor)
{
    editor.ShowOnlyPanel("ExprItem*Panel");
    editor.SetTextField(String("Expr"), exprText);
    editor.SetTextArea(String("ExprFormat"), FormatText());
    editor.SelectAllTextField(String("Expr"));
    editor.FocusWidget(String("Expr*TField"));
}

void AExportExprItem::ReadPanel(AExportDialog& editor)
{
    String text;
    editor.GetTextField(String("Expr"), &text);
    SetText(text);
    editor.RefreshCurrentItem();
}
