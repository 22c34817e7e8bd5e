#pragma once

#include "AExportSimpleItem.h"

class AExportCommentItem : public AExportSimpleItem {
public:
    explicit AExportCommentItem(const String& text = String()) : commentText(text) {}

    // The text from the fourth character, after the keyword "# " and one more.
    void ParseArgument(const String& text) override;
    String GetOutlineText() const override { return String("# ") + commentText; }
    virtual void SetText(const String& text) { commentText = text; }
    virtual String GetText() const { return commentText; }
    void ShowPanel(AExportDialog& editor) override;
    void ReadPanel(AExportDialog& editor) override;

private:
    String commentText;
};
