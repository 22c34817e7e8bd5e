#pragma once

#include <cstdint>

#include "AObject.h"
#include "AOverrideProvider.h"
#include "APoint.h"
#include "AStreamable.h"
#include "AValueMap.h"
#include "GeneralValue.h"
#include "Map.h"
#include "YBlock.h"

class AEvalContext;
class AExpression;
class AItemValuesDialog;
class ALayer;
class AValueRowList;
class AValueType;
class ParametersInfoBlock;

// Keys in unsigned order, so that the reserved keys -3 to -1 come last.
struct AOverrideKeyLess {
    bool operator()(intptr_t a, intptr_t b) const { return uintptr_t(a) < uintptr_t(b); }
};

// The values a user typed for single items of one layer: for each key (a parameter's
// expression, or a reserved key -3 to -1 for per-item states) a map from item to
// value. A stored value answers before the key's expression is computed. The base of
// the item-specific tables, which share its record; stored under "OvrV".
class AOverrideValues : public AObject, public AStreamable, public AOverrideProvider {
public:
    using Key = intptr_t;
    static constexpr int32_t kObjectDeleted = 2000;

    static Key KeyOf(AExpression* expression) { return Key(expression); }
    static bool IsReservedKey(Key key) { return key >= -3 && key <= -1; }

    AOverrideValues();
    explicit AOverrideValues(ALayer* owner);
    AOverrideValues(const AOverrideValues&) = delete;
    AOverrideValues& operator=(const AOverrideValues&) = delete;
    // Releases every stored value.
    ~AOverrideValues() override;

    // Aspect 2000 (the sender was deleted) removes the sender's values.
    void Update(int32_t aspect, AObject* sender, intptr_t value) override;

    virtual void AddKeys(const ParametersInfoBlock& parameters);
    // A null type means the key expression's own.
    virtual void AddKey(Key key, AValueType* type);
    virtual void RemoveKey(Key key);
    virtual bool HasKey(Key key);
    virtual bool IsKeyEmpty(Key key);
    virtual void ClearKey(Key key);
    virtual void ClearAll();
    virtual void CopyFrom(AOverrideValues& other);
    virtual AValueType* GetValueType(Key key);
    virtual void ReservedHook1(intptr_t, intptr_t) {}
    virtual void ReservedHook2(intptr_t) {}
    // A key never added gets a map of its type first.
    virtual void SetValue(Key key, intptr_t item, const GeneralValue& value);
    // With a context that is not error tolerant, a failed computation is reported once
    // and the pending error cleared; the error value is answered in any case.
    virtual GeneralValue GetValue(Key key, intptr_t item, AEvalContext* context);
    virtual void RemoveValue(Key key, intptr_t item);
    virtual bool IsNotOverridden(Key key, intptr_t item);
    virtual void RemoveItem(intptr_t item);
    // 0 the layer's own objects; the subclasses answer 1 nodes, 2 elements or blocks.
    virtual int32_t GetItemKind();
    // What a computation for one of the items has as its object: an
    // AEvalContext::ObjectKind, from the item kind (1 node, 2 element, 0 contour).
    virtual int32_t GetObjectKind();
    // Answers the dialog's result.
    virtual int32_t EditItemValues(AItemValuesDialog& dialog, intptr_t item, const APoint& point);
    virtual void FillValueList(AItemValuesDialog& dialog, AValueRowList& rows, intptr_t item);
    virtual void ReadValueList(AItemValuesDialog& dialog, AValueRowList& rows, intptr_t item);
    virtual void WriteItem(AStreamBase& stream, intptr_t item);
    // Where the item stands among those of a key in the record: by the item's
    // number, or for an object by the reference it was written under, so that
    // the record does not depend on where the objects lie in memory.
    virtual int64_t ItemOrder(AStreamBase& stream, intptr_t item);
    // Answers non-zero when the item is an object, of which the table then depends.
    virtual int32_t ReadItem(AStreamBase& stream, intptr_t& item);
    // Inside an error frame: the stored value, else the key expression computed for the
    // item with this table as the override provider, else 0; a failure gives the error
    // value.
    virtual GeneralValue EvaluateValue(Key key, intptr_t item, AEvalContext* context);

    // AOverrideProvider, asked by an evaluation context.
    bool IsNotOverridden(AExpression* key, intptr_t item) override;
    GeneralValue GetValue(AExpression* key, intptr_t item, AEvalContext& context) override;

    // The number of values stored under the key.
    int32_t CountValues(Key key);
    // The (item, value) pairs of one key; an empty sequence for a missing key.
    AValueMap::Iterator GetValueIterator(Key key);
    // The value map of a key, or null; the map of every key, in key order (item
    // tables that renumber their items shift all maps at once).
    AValueMap* FindValueMap(Key key) { return MapOf(key); }
    void CollectValueMaps(YBlock<AValueMap*>& maps);
    ALayer* GetOwnerLayer() const { return fOwner; }
    void SetOwnerLayer(ALayer* owner) { fOwner = owner; }
    AValueRowList* GetRowsBeingEdited() const { return fRowsBeingEdited; }

    void Write(AStreamBase& stream) override;
    // Unknown key tags and value types, a count that the bytes left cannot hold and an
    // expression reference of the wrong class fail the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    using Table = Map<Key, AValueMap*, AOverrideKeyLess>;

    AValueMap* MapOf(Key key);
    void WriteKey(AStreamBase& stream, Key key, AValueMap& values);
    void ReadKey(AStreamBase& stream);
    void PrepareRows(AValueRowList& rows, intptr_t item, const APoint& point);
    void StoreRows(AValueRowList& rows, intptr_t item);

    ALayer* fOwner = nullptr;
    Table fTable;
    AValueRowList* fRowsBeingEdited = nullptr;
    AValueMap fEmpty; // what GetValueIterator walks for a missing key
};
