/*
 * Checks the table that holds, per key and item, a value to use in place of an expression's own
 * result. A lookup answers from the table first and otherwise computes the expression, provided it
 * is given a context. Keys come from expressions through KeyOf or are reserved negative numbers;
 * items are plain numbers or object addresses. Further tests cover failing expressions, removal
 * and copying, the saved record, and the dialog through which a user sets or clears an item's
 * values.
 */
#include "AOverrideValues.h"

#include <gtest/gtest.h>

#include "ADocument.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AItemValuesDialog.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "AObjectRecord.h"
#include "AParamRequest.h"
#include "APendingError.h"
#include "ARealType.h"
#include "AValueRowList.h"
#include "LayerKinds.h"
#include "LayerTestSupport.h"
#include "../velantrics/ExpressionFixture.h"

using namespace fields;

namespace {

using Key = AOverrideValues::Key;

class ValuesDocument : public ADocument {};

// An object item that can announce its deletion.
class Item : public AObject {};

// Counts the document's change announcements.
class ChangeWatcher : public AObject {
public:
    // Only aspect 0 counts; the document's other announcements are ignored.
    void Update(int32_t aspect, AObject*, intptr_t) override { changes += aspect == 0 ? 1 : 0; }
    int changes = 0;
};

// Stands in for the object-information dialog: edits the rows it is shown.
class RowsDialog : public AItemValuesDialog {
public:
    // Keeps a copy, so the rows can still be inspected after the edit has ended.
    void ShowValueRows(AValueRowList& rows) override { shown = rows; }
    // Edits are matched to rows by index, and the shorter list sets the limit: a row without an
    // edit stays as it was shown.
    void TakeValueRows(AValueRowList& rows) override
    {
        for (int32_t i = 0; i < rows.Count() && i < int32_t(edits.size()); ++i) {
            rows.At(i).overridden = edits[size_t(i)].overridden;
            // The value is filled in even when the row is not overridden, so the table has to go
            // by the flag and not by the value.
            rows.At(i).edited = GeneralValue(edits[size_t(i)].value);
        }
    }
    // 1 confirms the edit and 0 cancels it.
    int32_t RunModal() override { return confirm; }

    struct Edit {
        int32_t overridden;
        double value;
    };
    std::vector<Edit> edits;
    int32_t confirm = 1;
    AValueRowList shown;
};

Key K(AExpression& expression)
{
    return AOverrideValues::KeyOf(&expression);
}

} // namespace

// A parameter B = A + 1 reads A through its context's override table: the table's
// value for item 3 answers before A's expression.
TEST(AOverrideValuesTest, StoredValuesAnswerBeforeExpressions)
{
    // Both expressions share this list, which is how B finds A by name.
    AFunCxList list;
    AExpression a(&list), b(&list);
    TestNameFunCx* names = A_NEW TestNameFunCx(true);
    names->AddParameter("A", &a);
    list.AddContext(names);
    a.SetText(String("2*3"));
    b.SetText(String("A + 1"));

    AOverrideValues table;
    table.AddKey(K(a), nullptr);
    table.AddKey(K(b), nullptr);
    EXPECT_EQ(table.GetValueType(K(a)), ARealType::Instance());
    // Only item 3 of A is stored. For it B gives 7 + 1 = 8; for item 4 A is computed as 2*3 = 6
    // and B gives 7.
    table.SetValue(K(a), 3, GeneralValue(7.0));
    AEvalContext context;
    context.SetErrorTolerant(1);
    EXPECT_DOUBLE_EQ(table.GetValue(K(a), 3, &context).GetReal(), 7.0);
    EXPECT_DOUBLE_EQ(table.GetValue(K(a), 4, &context).GetReal(), 6.0);
    EXPECT_DOUBLE_EQ(table.GetValue(K(b), 3, &context).GetReal(), 8.0);
    EXPECT_DOUBLE_EQ(table.GetValue(K(b), 4, &context).GetReal(), 7.0);
    // The lookup puts the table into the context, and through it the nested read of A finds the
    // stored value. It is still set afterwards, so the table has to outlive the context's use.
    EXPECT_EQ(context.GetOverrideValues(), &table);
    EXPECT_FALSE(table.IsNotOverridden(K(a), 3));
    EXPECT_TRUE(table.IsNotOverridden(K(a), 4));
    // A key the table does not know counts as not overridden.
    EXPECT_TRUE(table.IsNotOverridden(Key(12345), 3));

    // Without a context nothing can be computed. A value that is not stored then comes back as
    // zero with a valid status, not as an error.
    GeneralValue none = table.GetValue(K(b), 3, nullptr);
    EXPECT_EQ(none.GetReal(), 0.0);
    EXPECT_EQ(none.GetStatus(), GeneralValue::kValid);
}

TEST(AOverrideValuesTest, FailedComputationGivesTheErrorValue)
{
    AExpression failing(nullptr);
    failing.SetText(String("1/0"));
    AOverrideValues table;
    table.AddKey(K(failing), nullptr);
    // Both modes return the same error value. They differ in what happens to the pending error,
    // which is checked for the strict mode only.
    for (int32_t tolerant : {0, 1}) {
        SCOPED_TRACE(tolerant);
        // The pending error is shared state, so each round starts without one, and the last call
        // clears what the tolerant round may leave.
        APendingError::Clear();
        AEvalContext context;
        context.SetErrorTolerant(tolerant);
        GeneralValue value = table.GetValue(K(failing), 1, &context);
        EXPECT_EQ(value.GetReal(), 0.0);
        EXPECT_EQ(value.GetStatus(), GeneralValue::kError);
        // A context that does not tolerate errors has the error reported and cleared.
        if (!tolerant) {
            EXPECT_EQ(APendingError::Kind(), 0);
        }
    }
    APendingError::Clear();
}

TEST(AOverrideValuesTest, KeysAndItems)
{
    AExpression a(nullptr), b(nullptr);
    AOverrideValues table;
    Item first, second;
    // Storing a value also creates its key; no AddKey is needed first. The object's address serves
    // as the item.
    table.SetValue(K(a), intptr_t(&first), GeneralValue(1.0));
    table.SetValue(K(a), intptr_t(&second), GeneralValue(2.0));
    table.SetValue(K(b), intptr_t(&first), GeneralValue(3.0));
    table.SetValue(-2, 5, GeneralValue(int32_t(1)));
    EXPECT_EQ(table.CountValues(K(a)), 2);
    // The item is removed under both keys, so A keeps one of its two values and B keeps none.
    table.RemoveItem(intptr_t(&first));
    EXPECT_EQ(table.CountValues(K(a)), 1);
    EXPECT_TRUE(table.IsKeyEmpty(K(b)));
    // A deleted object announces itself, and its values go the same way as with RemoveItem.
    table.Update(AOverrideValues::kObjectDeleted, &second, 0);
    EXPECT_TRUE(table.IsKeyEmpty(K(a)));

    AOverrideValues copy;
    copy.CopyFrom(table);
    // A key without values is still a key, and the copy takes it over.
    EXPECT_TRUE(copy.HasKey(K(a)));
    EXPECT_EQ(copy.CountValues(-2), 1);
    // Clearing removes the values and keeps the keys, while RemoveKey drops the key as well. The
    // copy is not affected, as its iterator shows below.
    table.ClearAll();
    EXPECT_TRUE(table.HasKey(-2));
    EXPECT_TRUE(table.IsKeyEmpty(-2));
    table.RemoveKey(-2);
    EXPECT_FALSE(table.HasKey(-2));
    // An unknown key gives an iterator that ends at once.
    AValueMap::Iterator none = table.GetValueIterator(-2);
    EXPECT_EQ(none.Next(), nullptr);
    AValueMap::Iterator kept = copy.GetValueIterator(-2);
    ASSERT_NE(kept.Next(), nullptr);
    EXPECT_EQ(kept.Key(), 5);
}

TEST(AOverrideValuesTest, RecordRoundTripsWithExpressionKeysFirst)
{
    AExpression* expression = A_NEW AExpression(nullptr);
    expression->SetText(String("X() + 1"));
    AOverrideValues table;
    // The reserved key is stored first but must be written last, so the order in the record is not
    // that of insertion.
    table.SetValue(-3, 7, GeneralValue(int32_t(4)));
    table.SetValue(K(*expression), -9, GeneralValue(2.5));
    // A negative item and a very small value check that signs and exponents survive the text form.
    table.SetValue(K(*expression), 12, GeneralValue(-1e-9));
    MemoryStream out;
    SetFormat(out);
    // Writing the expression first gives it reference 1, and the table's record then needs only
    // that number.
    WriteObjectRef(out, expression);
    WriteObjectRef(out, &table);
    const std::string& bytes = out.Bytes();
    // Owner (null), two keys: the expression (reference 1, tag 1) before the reserved key.
    const size_t head = bytes.find("OvrV" + Long(0) + Long(2) + Short(1) + Long(1));
    const size_t reserved = bytes.find(Short(2) + Long(-3));
    ASSERT_NE(head, std::string::npos);
    ASSERT_NE(reserved, std::string::npos);
    EXPECT_LT(head, reserved);

    MemoryStream in(bytes);
    SetFormat(in);
    AExpression* readExpression = nullptr;
    AOverrideValues* read = nullptr;
    // Reading has to follow the order of writing, since the table's key refers back to the
    // expression. The new key comes from the expression that was read, not from the saved one.
    ReadOwnedObjectRef(in, readExpression);
    ReadOwnedObjectRef(in, read);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(readExpression, nullptr);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(Std(readExpression->GetText()), "X() + 1");
    EXPECT_EQ(read->CountValues(K(*readExpression)), 2);
    // No context is passed, so these values can only come from the table.
    EXPECT_DOUBLE_EQ(read->GetValue(K(*readExpression), -9, nullptr).GetReal(), 2.5);
    EXPECT_DOUBLE_EQ(read->GetValue(K(*readExpression), 12, nullptr).GetReal(), -1e-9);
    EXPECT_EQ(read->GetValue(-3, 7, nullptr).GetLong(), 4);
    EXPECT_EQ(read->GetValueType(-3), table.GetValueType(-3));
    A_DELETE(read);
    A_DELETE(readExpression);
    A_DELETE(expression);
}

TEST(AOverrideValuesTest, DamagedRecordsFailCleanly)
{
    // One sound key: tag 2 for a reserved key, key -1, value type 2, one value, then item 4 with
    // 1.5.
    const std::string key = Short(2) + Long(-1) + Short(2) + Long(1) + Long(4) + Double("1.5");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // These bytes start at the owner, without reference and class tag, because Read is called
    // directly. Each case breaks one rule: 100 keys are announced where one follows, or key 5 is
    // given where reserved keys are negative.
    const Case cases[] = {
        {"unknown key tag", Long(0) + Long(1) + Short(3) + Long(-1) + Short(2) + Long(0)},
        {"reserved key out of range", Long(0) + Long(1) + Short(2) + Long(5) + Short(2) + Long(0)},
        {"unknown value type", Long(0) + Long(1) + Short(2) + Long(-1) + Short(9) + Long(0)},
        {"key count beyond the bytes left", Long(0) + Long(100) + key},
        {"negative key count", Long(0) + Long(-1)},
        {"value count beyond the bytes left", Long(0) + Long(1) + Short(2) + Long(-1) + Short(2) + Long(9000)},
        {"expression of another class", Long(0) + Long(1) + Short(1) + Long(1) + "pRqs" + Bool(false) + Text("") +
                                            Bool(true) + Short(0) + Double("0") + Double("0") + "*" + Short(2) +
                                            Long(0)},
        {"cut short", (Long(0) + Long(1) + key).substr(0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table for each case, which must still be fit to destroy after its read has
        // failed.
        AOverrideValues table;
        MemoryStream in(c.bytes);
        SetFormat(in);
        EXPECT_TRUE(FailsSilently([&] { table.Read(in); }));
    }
}

TEST(AOverrideValuesTest, EditedRowsAreStoredOrRemoved)
{
    ValuesDocument document;
    ALayerManager manager;
    manager.SetDocument(&document);
    manager.Initialize(kDefaultLayers);
    ALayer* layer = manager.GetLayerByName(String("Density"));
    layer->SetOwner(&document);
    for (const char* name : {"Head", "Flux"}) {
        AExpression* expression = A_NEW AExpression(layer);
        expression->SetText(String("10"));
        layer->AddParameter(16, String(name), String("m"), ARealType::Instance(), expression);
    }
    AExpression* node = A_NEW AExpression(layer);
    // This parameter has another kind, 64. It gets a key in the table but no row in the dialog.
    layer->AddParameter(64, String("Nodal"), String(""), ARealType::Instance(), node);
    AExpression* head = layer->GetParameterExpression(16, 0);
    AExpression* flux = layer->GetParameterExpression(16, 1);

    AOverrideValues table(layer);
    layer->SyncOverrideKeys(layer->GetLayerInfo()->GetParameters(), &table, nullptr);
    EXPECT_TRUE(table.HasKey(K(*node)));
    table.SetValue(K(*head), 5, GeneralValue(3.0));
    ChangeWatcher watcher;
    document.AddDependent(&watcher);

    RowsDialog dialog;
    // The first edit gives up the stored value of Head, the second sets Flux to 42. For item 5,
    // Head is shown with its stored 3 and Flux with its computed 10.
    dialog.edits = {{0, 0.0}, {1, 42.0}};
    EXPECT_EQ(table.EditItemValues(dialog, 5, APoint(1, 2)), 1);
    ASSERT_EQ(dialog.shown.Count(), 2); // the layer-wide parameters only
    EXPECT_EQ(Std(dialog.shown.At(0).name), "Head");
    EXPECT_EQ(dialog.shown.At(0).overridden, 1);
    EXPECT_DOUBLE_EQ(dialog.shown.At(0).current.GetReal(), 3.0);
    EXPECT_EQ(dialog.shown.At(1).overridden, 0);
    EXPECT_DOUBLE_EQ(dialog.shown.At(1).edited.GetReal(), 10.0);
    EXPECT_TRUE(table.IsNotOverridden(K(*head), 5));
    EXPECT_DOUBLE_EQ(table.GetValue(K(*flux), 5, nullptr).GetReal(), 42.0);
    // Two rows changed, but the document announces the edit once.
    EXPECT_EQ(watcher.changes, 1);
    // The rows exist only while the dialog runs; no pointer to them may stay behind.
    EXPECT_EQ(table.GetRowsBeingEdited(), nullptr);

    // The edits would undo the previous ones, but a cancelled dialog changes nothing and announces
    // nothing.
    dialog.confirm = 0;
    dialog.edits = {{1, 1.0}, {0, 0.0}};
    EXPECT_EQ(table.EditItemValues(dialog, 5, APoint(1, 2)), 0);
    EXPECT_TRUE(table.IsNotOverridden(K(*head), 5));
    EXPECT_EQ(watcher.changes, 1);

    YBlock<AExpression*> removed;
    // The layer still has this parameter, yet being on the removed list is enough for its key to
    // go.
    removed.InsertAt(node, -1);
    layer->SyncOverrideKeys(layer->GetLayerInfo()->GetParameters(), &table, &removed);
    EXPECT_FALSE(table.HasKey(K(*node)));
    document.RemoveDependent(&watcher);
}
