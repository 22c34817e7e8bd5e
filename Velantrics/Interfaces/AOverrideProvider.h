#pragma once

#include <cstdint>

#include "GeneralValue.h"

class AEvalContext;
class AExpression;

// What an evaluation context asks of the per-object override table of a layer;
// the document model's override-value tables implement it.
class AOverrideProvider {
public:
    virtual ~AOverrideProvider() = default;

    // True when the table holds no value for the parameter at the item.
    virtual bool IsNotOverridden(AExpression* key, intptr_t item) = 0;
    // The stored value, or the key expression computed for the item.
    virtual GeneralValue GetValue(AExpression* key, intptr_t item, AEvalContext& context) = 0;
};
