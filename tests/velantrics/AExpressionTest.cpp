/*
 * Tests how an expression turns its text into a tree, when it drops or rebuilds that tree, and
 * what it yields. Names are looked up through a list of function contexts, and a layer's list can
 * pass on to its owner, the root. Evaluation takes a context that carries the object index, an
 * override provider and the error tolerance: a tolerant one gives an error value where a strict
 * one fails. In the results, status 0 is a computed value, 1 an error and 2 not available.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "ExpressionFixture.h"

namespace {

// Override values for tests: (expression, item) to value.
class TestOverrides : public AOverrideProvider {
public:
    // The key is the expression's address together with the item, so an override holds for one
    // expression at one object index.
    std::map<std::pair<AExpression*, intptr_t>, GeneralValue> values;

    bool IsNotOverridden(AExpression* key, intptr_t item) override { return values.find({key, item}) == values.end(); }
    // Indexing the map adds an entry for a missing key, which would then count as overridden. Ask
    // IsNotOverridden first.
    GeneralValue GetValue(AExpression* key, intptr_t item, AEvalContext&) override { return values[{key, item}]; }
};

// A root with the mathematical functions and a context of named parameters.
struct Layer {
    AFunCxList list;
    // Kept beside the list so that tests can add variables and parameters after the context has
    // been handed over.
    TestNameFunCx* names;
    explicit Layer(bool plain = false) : names(A_NEW TestNameFunCx(plain))
    {
        list.AddContext(A_NEW AMathFunCx);
        list.AddContext(names);
    }
};

} // namespace

TEST(AExpressionTest, TextsAndTheirValues)
{
    Layer layer;
    AExpression fresh(&layer.list);
    EXPECT_EQ(fresh.GetText(), "0");
    AEvalContext context;
    context.SetErrorTolerant(0);
    EXPECT_EQ(RunExpression(fresh, context).value, 0.0);
    EXPECT_EQ(fresh.GetValueType(), ARealType::Instance());

    fresh.SetText(String(""));
    EXPECT_EQ(fresh.GetText(), "0");
    // Blanks stay in the text as they were typed, yet compute as 0 without an error.
    fresh.SetText(String("  "));
    EXPECT_EQ(fresh.GetText(), "  ");
    Outcome blanks = RunExpression(fresh, context);
    EXPECT_EQ(blanks.value, 0.0);
    EXPECT_EQ(blanks.status, 0);

    // These texts are recognised as a whole and never parsed, which is why no tree appears and the
    // status is 2 rather than 1.
    for (const char* na : {"NA", "n/a", "$N/A"}) {
        AExpression expression(&layer.list);
        expression.SetText(String(na));
        EXPECT_EQ(RunExpression(expression, context).status, 2) << na;
        EXPECT_FALSE(expression.HasTree()) << na;
    }
    // Parsed, and an undefined name: the error value, without a failure.
    Outcome naPlusOne = RunText(&layer.list, "NA+1");
    EXPECT_FALSE(naPlusOne.failed);
    EXPECT_EQ(naPlusOne.status, 1);
}

TEST(AExpressionTest, TreeFollowsTextAndList)
{
    Layer layer;
    AExpression expression(&layer.list);
    expression.SetText(String("1+1"));
    AEvalContext context;
    context.SetErrorTolerant(0);
    EXPECT_EQ(RunExpression(expression, context).value, 2.0);
    EXPECT_TRUE(expression.HasTree());
    expression.SetText(String("2+2"));
    // A new text drops the old tree at once; the next evaluation builds the new one.
    EXPECT_FALSE(expression.HasTree());
    EXPECT_EQ(RunExpression(expression, context).value, 4.0);
    // Setting the list drops the tree even when it is the same list, since names may resolve
    // differently afterwards.
    expression.SetFunCxList(&layer.list);
    EXPECT_FALSE(expression.HasTree());

    AExpression copy(expression);
    EXPECT_EQ(copy.GetText(), "2+2");
    // The copy points to the same list and does not duplicate it, so the list must outlive both
    // expressions.
    EXPECT_EQ(copy.GetFunCxList(), &layer.list);
    EXPECT_FALSE(copy.HasTree());
}

TEST(AExpressionTest, IsConstantAndCheck)
{
    Layer layer;
    AExpression expression(&layer.list);
    expression.SetText(String("2"));
    // Judged from the text alone, without a parse: a single number or a not-available text is
    // constant, but "1+2" is not, although its value cannot change.
    EXPECT_TRUE(expression.IsConstant());
    EXPECT_FALSE(expression.HasTree());
    expression.SetText(String("1+2"));
    EXPECT_FALSE(expression.IsConstant());
    expression.SetText(String("$N/A"));
    EXPECT_TRUE(expression.IsConstant());
    expression.SetText(String("1+"));
    EXPECT_FALSE(expression.IsConstant());

    String errors;
    // A failed check reports through the string and leaves no tree.
    EXPECT_FALSE(expression.Check(errors));
    EXPECT_EQ(errors, "* Unknown character encountered.\n\n");
    EXPECT_FALSE(expression.HasTree());
    expression.SetText(String("Abs(-1)"));
    EXPECT_TRUE(expression.Check(errors));
    // A successful check keeps the tree it parsed, ready for the next evaluation.
    EXPECT_TRUE(expression.HasTree());
    expression.SetText(String("NA"));
    // A not-available text passes the check.
    EXPECT_TRUE(expression.Check(errors));
}

// Uniform once parsed: a tree of constants and operators, whose value no context changes.
TEST(AExpressionTest, IsUniformAfterTheParseForTreesWithoutCalls)
{
    Layer layer;
    // A variable makes the result depend on a lookup, so both texts with Kx are expected not to be
    // uniform.
    layer.names->AddVariable("Kx", 2);
    struct Case {
        const char* text;
        bool uniform;
    } cases[] = {
        {"2", true},      {"1 + 2 * -3", true}, {"(1 < 2) & !(3 = 4)", true}, {"1 / 0", true},
        {"Abs(1)", false}, {"Kx", false},        {"2 * Kx", false},           {"1+", false},
    };
    // Division by zero still counts as uniform, since it gives the same error everywhere. Abs(1)
    // does not, because it is a call, even with a constant argument. "1+" yields no tree to judge.
    for (const Case& c : cases) {
        AExpression expression(&layer.list);
        expression.SetText(String(c.text));
        EXPECT_FALSE(expression.IsUniform()) << c.text << ": not parsed yet";
        AEvalContext context;
        // Tolerant, so that the text that does not parse gives an error value and the loop goes
        // on.
        context.SetErrorTolerant(1);
        expression.Eval(context);
        EXPECT_EQ(expression.IsUniform(), c.uniform) << c.text;
    }
    AExpression missing(&layer.list);
    missing.SetText(String("NA"));
    // Uniform without an evaluation, unlike the cases above, because this text needs no parse.
    EXPECT_TRUE(missing.IsUniform());
}

// A text without names computes without a list.
TEST(AExpressionTest, WithoutList)
{
    Outcome outcome = RunText(nullptr, "2*3");
    EXPECT_EQ(outcome.value, 6.0);
    // Functions are found through the list's contexts, so without a list Abs is an unknown name.
    Outcome named = RunText(nullptr, "Abs(1)");
    EXPECT_EQ(named.status, 1);
}

TEST(AExpressionTest, OverrideAnswersFirst)
{
    Layer layer;
    TestOverrides overrides;
    AExpression expression(&layer.list);
    // This text does not parse, so a value of 42 can only have come from the override.
    expression.SetText(String("1+"));
    overrides.values[{&expression, 7}] = GeneralValue(42.0);

    AEvalContext context;
    // An override needs both a provider and a matching object index; this context has neither yet.
    EXPECT_FALSE(context.HasOverride(&expression));
    context.SetErrorTolerant(0);
    context.SetOverrideValues(&overrides);
    context.SetObjectIndex(7);
    EXPECT_TRUE(context.HasOverride(&expression));
    Outcome outcome = RunExpression(expression, context);
    EXPECT_EQ(outcome.value, 42.0);
    EXPECT_FALSE(expression.HasTree()); // not even parsed

    // No entry exists for 8, so the expression falls back on its own text and fails to parse it.
    context.SetObjectIndex(8);
    EXPECT_FALSE(context.HasOverride(&expression));
    EXPECT_EQ(RunExpression(expression, context).status, 1);

    // Object keys are pointer-sized: an address beyond 32 bits is its own key.
    intptr_t wide = intptr_t(0x12345678) << 12;
    overrides.values[{&expression, wide}] = GeneralValue(5.0);
    context.SetObjectIndex(wide);
    EXPECT_EQ(RunExpression(expression, context).value, 5.0);
    // With 64-bit pointers the key is 0x12345678000. Its low 32 bits are 0x45678000, a different
    // key without an entry.
    context.SetObjectIndex(intptr_t(int32_t(wide)));
    EXPECT_FALSE(context.HasOverride(&expression));
}

TEST(AExpressionTest, ContextCopiesEveryField)
{
    TestOverrides overrides;
    AEvalContext source(1.5, 2.5, GeneralValue(1.0), GeneralValue(2.0), 1);
    source.SetOverrideValues(&overrides);
    source.SetObjectIndex(99);
    source.SetEvaluationMode(2);
    AEvalContext target;
    // The defaults are read before the assignment, which shows that the 99 and the 2 found later
    // were copied.
    EXPECT_EQ(target.GetObjectIndex(), -1);
    EXPECT_EQ(target.GetEvaluationMode(), -1);
    target = source;
    EXPECT_EQ(target.GetPoint().x, 1.5);
    EXPECT_EQ(target.GetPoint().y, 2.5);
    EXPECT_EQ(target.IsErrorTolerant(), 1);
    EXPECT_EQ(target.GetOverrideValues(), &overrides);
    EXPECT_EQ(target.GetEvaluationMode(), 2);
    EXPECT_EQ(target.GetObjectIndex(), 99);
    EXPECT_EQ(target.GetValueSlot2().GetReal(), 2.0);
}

// P refers to itself through other parameters; with parameter contexts of
// either kind.
class CircularTest : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(AExpressionTest, CircularTest, testing::Bool());

TEST_P(CircularTest, CircularReferences)
{
    Layer layer(GetParam());
    AExpression p(&layer.list), q(&layer.list), r(&layer.list);
    layer.names->AddParameter("P", &p);
    layer.names->AddParameter("Q", &q);
    layer.names->AddParameter("R", &r);
    // Evaluating P reads Q, whose If takes its first branch and reads P again while P is still
    // being evaluated. R needs no detour and meets itself inside its own addition.
    p.SetText(String("Q"));
    q.SetText(String("If(1, P, 0)"));
    r.SetText(String("R + 1"));

    AEvalContext strict;
    // In a strict context the circle ends the evaluation as a failure, with a kind, an error and a
    // message.
    strict.SetErrorTolerant(0);
    Outcome direct = RunExpression(p, strict);
    EXPECT_TRUE(direct.failed);
    EXPECT_EQ(direct.kind, 3);
    EXPECT_EQ(direct.error, 5002);
    EXPECT_EQ(direct.message, 5003);
    EXPECT_EQ(direct.parameter1, "Q"); // the text of the expression met again

    // An arithmetic node on the way names the failure.
    Outcome viaAdd = RunExpression(r, strict);
    EXPECT_TRUE(viaAdd.failed);
    EXPECT_EQ(viaAdd.message, 5008);
    EXPECT_EQ(viaAdd.parameter1, "adding");

    AEvalContext tolerant;
    tolerant.SetErrorTolerant(1);
    // In a tolerant context the same circles end as a plain error value, and no failure details
    // are left in the outcome.
    for (AExpression* e : {&p, &r}) {
        Outcome outcome = RunExpression(*e, tolerant);
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.kind, 0);
        EXPECT_EQ(outcome.message, 0);
    }
    // The busy flags were cleared on every way out: a fixed text computes.
    q.SetText(String("5"));
    EXPECT_EQ(RunExpression(p, strict).value, 5.0);
    // The second run shows that a successful evaluation clears the flag as well; otherwise P would
    // now be taken for circular.
    EXPECT_EQ(RunExpression(p, strict).value, 5.0);
}

TEST(AExpressionTest, ReferencedErrorAndNotAvailable)
{
    Layer layer;
    AExpression bad(&layer.list);
    bad.SetText(String("1/0"));
    layer.names->AddParameter("Bad", &bad);
    Outcome outcome = RunText(&layer.list, "Bad + $N/A", 1);
    // Not available outranks an error: 1/0 plus $N/A gives status 2, while 1/0 plus 1 keeps the
    // error's status 1.
    EXPECT_EQ(outcome.status, 2);
    Outcome error = RunText(&layer.list, "Bad + 1", 1);
    EXPECT_EQ(error.status, 1);
}

namespace {

// The root's answer to qualified names: a layer name before a dot.
class TestLayerRef : public AFunCx {
public:
    std::vector<std::pair<std::string, AFunCxList*>> layers;
    AFunCxList* FindSubContext(String&, const String& name) override
    {
        // Upper and lower case are equal here, so "a.p" finds layer A. The first match wins, and
        // null tells the caller that there is no such layer.
        for (auto& layer : layers)
            if (String(layer.first.c_str()).ToUpper() == name.ToUpper())
                return layer.second;
        return nullptr;
    }
};

// Root with layer references and a variable V, and layers A and PX with parameters.
struct Document {
    // The lists are declared before the expressions that point to them, so the expressions are
    // destroyed first.
    AFunCxList root;
    TestLayerRef* refs = A_NEW TestLayerRef;
    AFunCxList a, px;
    TestNameFunCx* aNames = A_NEW TestNameFunCx;
    TestNameFunCx* pxNames = A_NEW TestNameFunCx;
    AExpression p{&a}, pq{&a}, pxP{&px};
    Document()
    {
        root.AddContext(refs);
        root.AddContext(A_NEW AMathFunCx);
        TestNameFunCx* rootNames = A_NEW TestNameFunCx;
        rootNames->AddVariable("V", 1);
        root.AddContext(rootNames);
        // Layer A is also reachable by a name with a space in it, which tests how far a layer name
        // extends to the left of the dot.
        refs->layers = {{"A", &a}, {"PX", &px}, {"Domain Outline", &a}};
        a.AddContext(aNames);
        // The owner lets an expression in this list reach the root's layer names, functions and
        // variables.
        a.SetOwner(&root);
        px.AddContext(pxNames);
        px.SetOwner(&root);
        p.SetText(String("3"));
        pq.SetText(String("4"));
        pxP.SetText(String("5"));
        aNames->AddParameter("P", &p);
        aNames->AddParameter("PQ", &pq);
        pxNames->AddParameter("P", &pxP);
    }
};

} // namespace

TEST(AExpressionTest, QualifiedNames)
{
    Document doc;
    struct NameCase {
        const char* text;
        double value;
        int32_t status;
    } cases[] = {
        {"A.P", 3, 0},
        {"a.p + A.PQ", 7, 0},
        {"PX.P * 2", 10, 0},
        {"V", 1, 0},
        {"Domain Outline.P", 3, 0},
        {"'Domain Outline.PQ' + 1", 5, 0},
        {"Domain Outline .P", 0, 1},
        {"A.V", 0, 1},       // the final lookup is local: the root's V is not in A
        {"A.Abs(-1)", 0, 1}, // nor are the root's functions
        {"B.P", 0, 1},
    };
    // All texts are evaluated in layer A. "a.p + A.PQ" is 3 + 4 = 7 and "PX.P * 2" is 5 * 2 = 10.
    // Quotes around a whole qualified name are allowed, but a space before the dot breaks it.
    for (const NameCase& c : cases) {
        Outcome outcome = RunText(&doc.a, c.text, 1);
        EXPECT_EQ(outcome.value, c.value) << c.text;
        EXPECT_EQ(outcome.status, c.status) << c.text;
    }
}

TEST(AExpressionTest, RenameReferences)
{
    Document doc;
    YBlock<void*> pRecords;
    // A rename goes by the handle a name resolves to and not by its spelling, so P of layer A and
    // P of layer PX need separate records.
    pRecords.InsertAt(doc.aNames->HandleOf("P"), -1);
    YBlock<void*> pxRecords;
    pxRecords.InsertAt(doc.pxNames->HandleOf("P"), -1);
    struct RenameCase {
        const char* text;
        const YBlock<void*>* records;
        const char* oldText;
        const char* newText;
        const char* result;
    } cases[] = {
        {"A.P + A.P*2", &pRecords, ".P", ".Q", "A.Q + A.Q*2"},
        {"a.p + A.P", &pRecords, ".P", ".Q", "a.Q + A.Q"},
        {"1+    A.P", &pRecords, ".P", ".Q", "1+    A.Q"},
        {"Abs(A.P) + A.PQ", &pRecords, ".P", ".Quite", "Abs(A.Quite) + A.PQ"},
        {"PX.P + A.P", &pxRecords, "P", "Q", "PX.Q + A.P"},
        {"PX.P", &pRecords, "P", "Q", "PX.P"},
        {"1+", &pRecords, ".P", ".Q", "1+"},
    };
    // Only the matched part changes: "a.p" becomes "a.Q", and the layer's lower case and the
    // spaces stay. A.PQ begins with the old text but has another handle, so it is left alone. "1+"
    // cannot be parsed and keeps its text.
    for (const RenameCase& c : cases) {
        AExpression expression(&doc.a);
        expression.SetText(String(c.text));
        expression.RenameReferences(String(c.oldText), String(c.newText), *c.records);
        EXPECT_EQ(expression.GetText(), c.result) << c.text;
        // Holds for the unchanged texts too; the next use parses the text again.
        EXPECT_FALSE(expression.HasTree());
    }
}

TEST(AExpressionTest, ReferencesName)
{
    Document doc;
    // The handles are what a lookup of these names returns, and so what a parsed tree holds for
    // them.
    void* p = doc.aNames->HandleOf("P");
    void* pq = doc.aNames->HandleOf("PQ");
    struct RefCase {
        const char* text;
        const char* name;
        void* record;
        bool refers;
    } cases[] = {
        {"A.P + 1", "P", p, true}, {"1 +   a.p", "P", p, true}, {"If(1, 2, A.P)", "P", p, true},
        {"A.PQ", "P", p, false},   {"A.PQ", "PQ", pq, true},    {"A.P", "P", pq, false},
        {"NA", "P", p, false},
    };
    // Name and handle must both agree: "A.P" with the handle of PQ is no reference. The branch of
    // If that would not be evaluated counts as well, since the tree is searched and nothing is
    // computed. NA has no tree and so no references.
    for (const RefCase& c : cases) {
        AExpression expression(&doc.a);
        expression.SetText(String(c.text));
        EXPECT_EQ(expression.ReferencesName(String(c.name), c.record), c.refers) << c.text;
    }
}

namespace {

// Names whose handles are freed when the name is removed, as a deleted
// parameter's expression is; counts its lookups, one a parse of a name.
class RemovableNames : public AFunCx {
public:
    // Adding a name again frees its old value, so trees that hold the old handle become stale just
    // as after Remove.
    void Add(const char* name, double value) { values_[name] = std::make_unique<double>(value); }
    // Frees the value while parsed trees may still hold its address. Advance the generation before
    // such a tree is evaluated.
    void Remove(const char* name) { values_.erase(name); }
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle,
                         AValueType*& resultType, String&) override
    {
        // Counted before the search, so failed lookups count too.
        ++lookups;
        auto found = values_.find(ToStd(name));
        if (brackets || found == values_.end())
            return nullptr;
        // The handle is a bare pointer to the value in the map; the map stays the owner.
        handle = found->second.get();
        resultType = ARealType::Instance();
        return this;
    }
    GeneralValue Evaluate(const String&, const AArgumentValues&, void* handle, AEvalContext&) override
    {
        // Reads through the handle without a lookup, so the tree must be no older than the last
        // removal.
        return GeneralValue(*static_cast<double*>(handle));
    }
    int32_t lookups = 0;

private:
    std::map<std::string, std::unique_ptr<double>> values_;
};

} // namespace

// A tree built before the generation advanced parses again before it is used,
// so that it never computes through a handle that is gone.
TEST(AExpressionTest, StaleTreesParseAgainAfterTheGenerationAdvances)
{
    AFunCxList list;
    auto* names = A_NEW RemovableNames;
    list.AddContext(names);
    names->Add("K", 2);
    AExpression expression(&list);
    expression.SetText(String("K + 1"));
    AEvalContext context;
    context.SetErrorTolerant(1);
    EXPECT_EQ(expression.Eval(context).GetReal(), 3);
    EXPECT_EQ(expression.Eval(context).GetReal(), 3);
    // Two evaluations, each 2 + 1 = 3, needed one lookup between them: the second used the tree of
    // the first.
    EXPECT_EQ(names->lookups, 1) << "a current tree is kept";

    names->Remove("K");
    // Has to come between the removal and the next evaluation, which would otherwise read the
    // freed value.
    AExpression::AdvanceGeneration();
    GeneralValue value = expression.Eval(context);
    EXPECT_EQ(value.GetStatus(), GeneralValue::kError);
    EXPECT_EQ(ToStd(ARealType::Instance()->FormatValue(value, nullptr)), "$NaN");
    String errors;
    EXPECT_FALSE(expression.Check(errors));
    // The text still contains K, but the name no longer resolves, so there is no reference to
    // find.
    EXPECT_FALSE(expression.ReferencesName(String("K"), nullptr));

    names->Add("K", 5);
    // 5 + 1 = 6 without advancing the generation again: the failed parse was not kept, so the text
    // is parsed afresh.
    EXPECT_EQ(expression.Eval(context).GetReal(), 6) << "the name resolves again once it is back";
    const int32_t lookups = names->lookups;
    AExpression::AdvanceGeneration();
    EXPECT_TRUE(expression.Check(errors));
    // Exactly one more lookup, as the text holds one name and is parsed once.
    EXPECT_EQ(names->lookups, lookups + 1) << "Check parses a stale tree again";
}
