#pragma once

#include <cstdint>

#include "GeneralValue.h"
#include "String.h"

class AExpression;
class AValueType;

// One row of the item-values dialog: a parameter of one item with its current and
// edited value and whether the item overrides the parameter's expression.
struct AValueRow {
    AValueRow() = default;
    AValueRow(AExpression* key, const String& name, const String& text, int32_t overridden, AValueType* type)
        : key(key), type(type), overridden(overridden), name(name), text(text)
    {}

    AExpression* key = nullptr;
    AValueType* type = nullptr;
    GeneralValue current;
    GeneralValue edited;
    // For the dialog: what it shows for the edited value.
    int32_t display = 0;
    int32_t overridden = 0;
    String name;
    String text;
};
