#pragma once

#include "AObject.h"
#include "String.h"

// What an item of the parameter list's value menu puts into the parameter: its
// expression text and the text (units) that goes with it.
class AParamMenuEntry : public AObject {
public:
    AParamMenuEntry(const String& expressionText, const String& text) : expressionText_(expressionText), text_(text) {}

    const String& GetExpressionText() const { return expressionText_; }
    const String& GetText() const { return text_; }

private:
    String expressionText_;
    String text_;
};
