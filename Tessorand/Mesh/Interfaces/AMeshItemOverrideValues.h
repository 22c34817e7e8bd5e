#pragma once
// The override values of one kind of drawn mesh item (nodes or elements): items are the
// drawn objects themselves, written by reference, and a table is a dependent of every item
// it holds values for, so deleting the item drops its values.
#include <cstdint>

#include "AEvalContext.h"
#include "AObjectRecord.h"
#include "AOverrideValues.h"
#include "AStreamBase.h"
#include "ERR.h"

template <class Item>
class AMeshItemOverrideValues : public AOverrideValues {
public:
    AMeshItemOverrideValues() = default;
    explicit AMeshItemOverrideValues(ALayer* owner) : AOverrideValues(owner) {}

    static intptr_t ItemOf(const Item* item)
    {
        // Deletion notices name the item by its object part.
        return intptr_t(static_cast<const AObject*>(item));
    }

    void SetValue(Key key, intptr_t item, const GeneralValue& value) override
    {
        AOverrideValues::SetValue(key, item, value);
        reinterpret_cast<AObject*>(item)->AddDependent(this);
    }

    void WriteItem(AStreamBase& stream, intptr_t item) override { WriteObjectRef(stream, ObjectOf(item)); }
    // The mesh writes its items before their values.
    int64_t ItemOrder(AStreamBase& stream, intptr_t item) override { return stream.WrittenRef(ObjectOf(item)); }

    // A reference that yields no item fails the read.
    int32_t ReadItem(AStreamBase& stream, intptr_t& item) override
    {
        Item* object = nullptr;
        ReadObjectRef(stream, object);
        if (object == nullptr)
            ERR_FailSilent();
        item = ItemOf(object);
        return 1;
    }

protected:
    // The item's value of key, evaluated at point.
    GeneralValue ValueAt(Key key, Item* item, const APoint& point, int32_t errorTolerant)
    {
        AEvalContext context(point.x, point.y, GeneralValue(), GeneralValue(), errorTolerant);
        return GetValue(key, ItemOf(item), &context);
    }

private:
    static Item* ObjectOf(intptr_t item) { return static_cast<Item*>(reinterpret_cast<AObject*>(item)); }
};
