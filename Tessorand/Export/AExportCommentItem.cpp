/*
 * Holds a comment row of the template, which takes its text from a template line or from the
 * editor's panel.
 */
#include "AExportCommentItem.h"
#include "AExportDialog.h"

void AExportCommentItem::ParseArgument(const String& text)
{
    // Three characters or fewer leave an empty comment.
    SetText(text.Length() > 3 ? text.Suffix(3) : String());
}

void AExportCommentItem::ShowPanel(AExportDialog& editor)
{
    editor.ShowOnlyPanel("CommentItem*Panel");
    editor.SetTextField(String("Comment"), commentText);
    editor.SelectAllTextField(String("Comment"));
    editor.FocusWidget(String("Comment*TField"));
}

void AExportCommentItem::ReadPanel(AExportDialog& editor)
{
    String text;
    editor.GetTextField(String("Comment"), &text);
    SetText(text);
    editor.RefreshCurrentItem();
}
