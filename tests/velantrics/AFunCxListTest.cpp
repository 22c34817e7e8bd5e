/*
 * Checks how a list of function contexts, alone or layered on an owner list, resolves names and
 * sub-contexts and fills a menu. Most tests put small contexts with known answers into a root and
 * a layer, join the two with SetOwner, and then evaluate a text or ask the list directly. The
 * numbers that come back tell which context answered. Menu tests record the calls a list makes, or
 * read the items back from a real toolkit menu.
 */
#include <gtest/gtest.h>

#include "AFunctionMenu.h"
#include "AStringMapFunCx.h"
#include "AToolkitFunctionMenu.h"
#include "ExpressionFixture.h"
#include "RES.h"
#include "RLIB.h"

namespace {

class RecordingMenu : public AFunctionMenu {
public:
    std::vector<std::pair<std::string, intptr_t>> items;
    void AddFunctionItem(const char* label, intptr_t clientWord) override { items.push_back({label, clientWord}); }
    void AddSeparator() override { items.push_back({"-", 0}); }
};

// Encodes which function was called and how: the declared argument count times 100, plus the
// number of arguments passed. F declared with 1 and called as F(1) gives 101; declared with -2 and
// called with three arguments it gives -200 + 3 = -197.
void Constant(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues& args,
              AFunctionRecord* record, intptr_t, AFunCx*)
{
    result = GeneralValue(double(record->GetArgumentCount() * 100 + args.Count()));
}

// A string-map context with its own mask and two functions F (one argument)
// and G (none).
class TestMapFunCx : public AStringMapFunCx {
public:
    // A negative count admits a varying number of arguments: -2 accepts F(1, 2, 3) and turns down
    // F().
    TestMapFunCx(int32_t mask, int32_t arguments)
    {
        SetKindMask(mask);
        AddFunction("F", Constant, ARealType::Instance(), arguments, nullptr, nullptr);
        AddFunction("G", Constant, ARealType::Instance(), 0, nullptr, nullptr);
    }
};

// Folds a text that gives no value into -999, which none of the computed results here equals.
double Value(AFunCxList* list, const char* text)
{
    Outcome outcome = RunText(list, text, 1);
    return outcome.status == 0 ? outcome.value : -999;
}

} // namespace

// Functions are asked from the root downwards; bare and bracketed names are
// disjoint forms.
TEST(AFunCxListTest, LookupOrder)
{
    AFunCxList root, layer;
    TestNameFunCx* rootNames = A_NEW TestNameFunCx;
    rootNames->AddVariable("V", 1);
    root.AddContext(A_NEW AMathFunCx);
    root.AddContext(rootNames);
    TestNameFunCx* layerNames = A_NEW TestNameFunCx;
    layerNames->AddVariable("V", 2);
    layerNames->AddVariable("Abs", 5);
    layerNames->AddVariable("W", 3);
    layer.AddContext(layerNames);

    // Without an owner only the layer's own contexts answer.
    EXPECT_EQ(Value(&layer, "V"), 2);
    EXPECT_EQ(Value(&layer, "Abs(-1)"), -999);

    layer.SetOwner(&root);
    EXPECT_EQ(layer.GetOwner(), &root);
    // With an owner the root's V, 1, wins over the layer's 2, while W is still found in the layer
    // because the root does not know it.
    EXPECT_EQ(Value(&layer, "V"), 1);
    EXPECT_EQ(Value(&layer, "W"), 3);
    EXPECT_EQ(Value(&layer, "Abs"), 5);
    EXPECT_EQ(Value(&layer, "Abs(-1)"), 1);
    // The bare name reaches the layer's variable and the bracketed one the math function, both
    // without regard to case: 5 + 2 = 7.
    EXPECT_EQ(Value(&layer, "abs + ABS(-2)"), 7);
}

// A context that knows a name with another count appends its message, and a
// later context with a fitting count still resolves the call.
TEST(AFunCxListTest, CountMismatchAndLaterAnswer)
{
    AFunCxList list;
    list.AddContext(A_NEW TestMapFunCx(0xff, 1));
    list.AddContext(A_NEW TestMapFunCx(0xff, -2));
    EXPECT_EQ(Value(&list, "F(1)"), 101);
    EXPECT_EQ(Value(&list, "F(1, 2, 3)"), -197);
    ParseResult none = ParseText(&list, "F()");
    EXPECT_EQ(none.tree, nullptr);
    EXPECT_EQ(none.errors,
              "* Parameters count for 'F' doesn't match\n  (expecting 1 parameter(s) but 0 were found!).\n\n"
              "* Parameters count for 'F' doesn't match\n  (expecting more than1 parameter(s) but 0 were found!).\n\n");
    // G is registered with no arguments, but without brackets it is not a call. The context
    // therefore does not recognise it at all, and the error is an unknown name, not a wrong count.
    ParseResult bare = ParseText(&list, "G");
    EXPECT_EQ(bare.errors, "* Unknown function 'G' encountered.\n\n");
}

TEST(AFunCxListTest, KindMaskSelects)
{
    AFunCxList list;
    list.AddContext(A_NEW TestMapFunCx(0x40, 1));
    String source("F(1)");
    StringStream in(source);
    // The name and the count both fit, but the parser's mask 0x20 shares no bit with the context's
    // 0x40, so the context is passed over and there is no tree.
    AParser parser(in, &list, 0x20);
    EXPECT_EQ(parser.Parse(), nullptr);
}

// Sub-contexts are asked from the layer upwards.
TEST(AFunCxListTest, SubContextOrder)
{
    struct Named : AFunCx {
        AFunCxList* answer;
        explicit Named(AFunCxList* a) : answer(a) {}
        AFunCxList* FindSubContext(String&, const String& name) override { return name == "S" ? answer : nullptr; }
    };
    AFunCxList root, layer, fromRoot, fromLayer;
    root.AddContext(A_NEW Named(&fromRoot));
    String errors;
    layer.SetOwner(&root);
    EXPECT_EQ(layer.FindSubContext(String("S"), false, errors), &fromRoot);
    // The flag true keeps the search within the layer, which has no context yet, so the root's
    // answer is not reached.
    EXPECT_EQ(layer.FindSubContext(String("S"), true, errors), nullptr);
    layer.AddContext(A_NEW Named(&fromLayer));
    EXPECT_EQ(layer.FindSubContext(String("S"), false, errors), &fromLayer);
    EXPECT_EQ(layer.FindSubContext(String("T"), false, errors), nullptr);
}

TEST(AFunCxListTest, FunctionMenu)
{
    AFunCxList root, layer;
    root.AddContext(A_NEW AMathFunCx);
    layer.AddContext(A_NEW TestMapFunCx(0x40, 1));
    layer.AddContext(A_NEW TestMapFunCx(0x20, 2));
    layer.SetOwner(&root);

    RecordingMenu menu;
    layer.FillFunctionMenu(menu, 0x20);
    // The layer's entries come before the root's, and those of the math context are in
    // alphabetical order. The number is the declared argument count, so Index has -2. The layer's
    // 0x40 context shares no bit with 0x20 and is left out.
    std::vector<std::pair<std::string, intptr_t>> expected = {
        {"F", 2},   {"G", 0},     {"Abs", 1}, {"ACos", 1},  {"ASin", 1}, {"ATan", 1},   {"ATan2", 2},
        {"Cos", 1}, {"CosH", 1},  {"Div", 2}, {"Exp", 1},   {"If", 3},   {"Index", -2}, {"Interpolate", 1},
        {"Log", 1}, {"Log10", 1}, {"Mod", 2}, {"Power", 2}, {"Sin", 1},  {"SinH", 1},   {"Sqrt", 1},
        {"Tan", 1}, {"TanH", 1},  {"X", 0},   {"Y", 0},
    };
    EXPECT_EQ(menu.items, expected);

    RecordingMenu both;
    layer.FillFunctionMenu(both, 0x60);
    ASSERT_GE(both.items.size(), 4u);
    EXPECT_EQ(both.items[1].second, 0);
    // The mask 0x60 meets both contexts of the layer, and the one added last is listed first. Its
    // F and G fill items 0 and 1, so item 2 is the F with one argument from the context added
    // first.
    EXPECT_EQ(both.items[2], (std::pair<std::string, intptr_t>{"F", 1}));

    RecordingMenu none;
    AFunCxList alone;
    alone.AddContext(A_NEW TestMapFunCx(0x40, 1));
    alone.FillFunctionMenu(none, 0x80);
    EXPECT_TRUE(none.items.empty());
}

// A copy of a context knows nothing.
TEST(AFunCxListTest, CopiesAreEmpty)
{
    AMathFunCx math;
    AMathFunCx copy(math);
    void* handle = nullptr;
    AValueType* type = nullptr;
    String errors;
    AArgumentList arguments;
    EXPECT_EQ(math.FindFunction(String("X"), &arguments, true, 0xffff, handle, type, errors), &math);
    EXPECT_EQ(copy.FindFunction(String("X"), &arguments, true, 0xffff, handle, type, errors), nullptr);
    // A mask of 0 shares no bit with a requested kind.
    EXPECT_EQ(copy.GetKindMask(), 0);
}

TEST(AFunCxListTest, ToolkitMenu)
{
    ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
    AFunCxList list;
    list.AddContext(A_NEW TestMapFunCx(0x40, 1));
    MENU_Obj menu = MENU_Create();
    MENU_AddItem(menu, "First");
    {
        // The inner block ends the adapter's life before the items are checked. The font's share
        // count of 2 below is thus held by the menu items F and G themselves; the separator takes
        // no share.
        AToolkitFunctionMenu functions(menu);
        // A mask the context does not meet adds nothing and loads no font.
        list.FillFunctionMenu(functions, 0x01);
        EXPECT_EQ(MENU_GetNumItems(menu), 1);
        list.FillFunctionMenu(functions, 0x40);
        functions.AddSeparator();
    }
    ASSERT_EQ(MENU_GetNumItems(menu), 4);
    struct Item {
        const char* label;
        intptr_t word;
        bool separator;
    } expected[] = {
        {"First", 0, false},
        {"F", 1, false},
        {"G", 0, false},
        {"", 0, true},
    };
    for (int32_t i = 0; i < 4; ++i) {
        MENU_GoIndex(menu, i);
        EXPECT_EQ(MENU_CurIsSeparator(menu), expected[i].separator) << i;
        if (expected[i].separator)
            continue;
        EXPECT_EQ(MENU_CurGetLabel(menu), expected[i].label) << i;
        EXPECT_EQ(MENU_CurGetClientData(menu), expected[i].word) << i;
        // The function items show the dialog text font, which they hold on to.
        RES_Obj font = MENU_CurGetFont(menu);
        if (i == 0) {
            EXPECT_EQ(font, nullptr);
        } else {
            ASSERT_NE(font, nullptr) << i;
            EXPECT_STREQ(RES_GetName(font), "DBoxTextFont");
            EXPECT_EQ(RES_GetShareCount(font), 2);
        }
    }
    // The menu goes before the libraries are unloaded, because its items still hold the font.
    MENU_Terminate(menu);
    RLIB_UnloadAll();
}
