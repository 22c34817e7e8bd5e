// The node, element and mesh functions of a mesh layer's expressions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AElemOverrideValues.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMathFunCx.h"
#include "AMeshLayer.h"
#include "AMeshLayerFunCx.h"
#include "ANodeOverrideValues.h"

namespace {

// A 4 x 3 grid of unit squares' corners, each square split into two
// triangles: nodes (1, 1) and (2, 1) are the interior ones.
struct FunctionWorld {
    AMeshLayer layer;
    // Nodes row by row: the node at (c, r) has index r * 4 + c, so index 5 is (1, 1) and index 11
    // is (3, 2). The tests name nodes by this index, not by their place in the mesh.
    std::vector<AGraphicNode*> nodes;

    FunctionWorld()
    {
        // The mesh functions resolve on an AMeshLayer without being added here, whereas the plain
        // ALayer in the error test has to be given its own AMeshLayerFunCx.
        layer.AddContext(A_NEW AMathFunCx);
        const int columns = 4, rows = 3;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                nodes.push_back(A_NEW AGraphicNode(APoint(c, r)));
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                int a = r * columns + c;
                // Both triangles share the diagonal from a to a + 5 and run counter-clockwise. For
                // a = 1 they are (1, 2, 6) and (1, 6, 5).
                Add(a, a + 1, a + columns + 1);
                Add(a, a + columns + 1, a + columns);
            }
    }
    AGraphicElement* Add(int a, int b, int c)
    {
        auto* e = A_NEW AGraphicElement(nodes[size_t(a)], nodes[size_t(b)], nodes[size_t(c)]);
        layer.AddElement(e);
        return e;
    }
    AGraphicMesh& Mesh() { return layer.GetMesh(); }
    // The element whose nodes are these, in any order.
    AGraphicElement* ElementOn(int a, int b, int c)
    {
        // Counts the pairs of an element node and a wanted index that match, so three distinct
        // indices reach 3 only when all of them are corners. A repeated index would be counted
        // twice, so callers must pass distinct ones. The result is null when no element matches.
        for (int32_t i = 0; i < Mesh().ElementCount(); ++i) {
            AGraphicElement* e = Mesh().GraphicElementAt(i);
            int found = 0;
            for (uint16_t k = 0; k < 3; ++k)
                for (int n : {a, b, c})
                    found += e->GetNode(k) == nodes[size_t(n)] ? 1 : 0;
            if (found == 3)
                return e;
        }
        return nullptr;
    }
};

// An object key with the kind it names.
struct Object {
    // Kept apart from the kind, so that a test can pair a real key with a kind that does not
    // belong to it.
    intptr_t key;
    AEvalContext::ObjectKind kind;
};
const Object kNone{-1, AEvalContext::kNoObject};

GeneralValue Evaluate(ALayer& layer, const std::string& text, Object object)
{
    AExpression expression(&layer);
    expression.SetText(String(text.c_str()));
    AEvalContext context(0, 0, GeneralValue(), GeneralValue(), 1);
    // Has to come before Eval: the node and element functions take their item from the context, as
    // the expression text never names one.
    context.SetObjectIndex(object.key, object.kind);
    return expression.Eval(context);
}

Object Key(AGraphicElement* e)
{
    return Object{AElemOverrideValues::ItemOf(e), AEvalContext::kElementObject};
}

Object Key(AGraphicNode* n)
{
    return Object{ANodeOverrideValues::ItemOf(n), AEvalContext::kNodeObject};
}

} // namespace

TEST(MeshFunctionsTest, NodeElementAndLayerFunctionsOnTheirItems)
{
    FunctionWorld w;
    // Numbers 100 to 111 differ from the node indices, so a function that returned an index
    // instead of a number would fail.
    for (int32_t i = 0; i < w.Mesh().NodeCount(); ++i)
        w.Mesh().GraphicNodeAt(i)->SetNumber(100 + i);
    // One corner on the boundary, two interior ones.
    AGraphicElement* inner = w.ElementOn(1, 6, 5);
    ASSERT_NE(inner, nullptr);
    AGraphicElement* corner = w.ElementOn(0, 1, 5);
    // ElementOn matches nodes in any order, so the expected numbers are read from the element's
    // own slots.
    const double slot1 = inner->GetNode(0)->GetNumber();
    const double slot2 = inner->GetNode(1)->GetNumber();
    const double slot3 = inner->GetNode(2)->GetNumber();
    w.layer.AddParameter(16, String("P"), String(), nullptr, nullptr);
    w.layer.AddParameter(32, String("E"), String(), nullptr, nullptr);
    w.layer.AddParameter(64, String("N"), String(), nullptr, nullptr);
    // The argument of NthNodeNum is cut to an integer and wraps round the three nodes: 2.9 means
    // 2, 4 means 1, 0 means the third and -1 the second. ElemOnBoundary is 1 for the inner element
    // although its three sides are all shared, because its node (1, 0) lies on the boundary. The
    // corner triangle has x values 0, 1 and 1, hence the centre at 2 / 3.
    struct Case {
        const char* text;
        Object key;
        double expected;
    } cases[] = {
        {"NthNodeNum(1)", Key(inner), slot1},
        {"NthNodeNum(2)", Key(inner), slot2},
        {"NthNodeNum(3)", Key(inner), slot3},
        {"NthNodeNum(4)", Key(inner), slot1},
        {"NthNodeNum(2.9)", Key(inner), slot2},
        {"NthNodeNum(0)", Key(inner), slot3},
        {"NthNodeNum(-1)", Key(inner), slot2},
        // 1e10 - 1 is a multiple of 3: the first node.
        {"NthNodeNum(1e10)", Key(inner), slot1},
        {"ElemOnBoundary()", Key(inner), 1},
        {"ElementArea()", Key(inner), 0.5},
        {"GCenterX()", Key(corner), 2.0 / 3},
        {"NthSideLength(1) * NthSideLength(1)", Key(corner),
         corner->GetNode(0)->GetPosition().SquaredDistance(corner->GetNode(1)->GetPosition())},
        {"NthAngle(1) + NthAngle(2) + NthAngle(3)", Key(corner), 180},
        {"MinAngle()", Key(corner), 45},
        {"NodeNumber()", Key(w.nodes[5]), double(w.nodes[5]->GetNumber())},
        {"PositionX() + 10 * PositionY()", Key(w.nodes[6]), 12},
        {"NodeOnBoundary()", Key(w.nodes[5]), 0},
        {"NodeOnBoundary()", Key(w.nodes[4]), 1},
        {"NumElements()", kNone, 12},
        {"NumNodes()", kNone, 12},
        {"MeshArea()", kNone, 6},
        {"NumParameters()", kNone, 1},
        {"NumElemParameters()", kNone, 2},
        {"NumNodeParameters()", kNone, 2},
    };
    for (const Case& c : cases) {
        GeneralValue value = Evaluate(w.layer, c.text, c.key);
        EXPECT_TRUE(value.IsValid()) << c.text;
        EXPECT_NEAR(value.GetReal(), c.expected, 1e-12) << c.text;
    }
    // The neighbour across each side: one side of the corner triangle lies on the boundary.
    int boundarySides = 0;
    // A side without a neighbour gives 0. In triangle (0, 1, 5) that is the side from 0 to 1,
    // while the other two are shared. Counting the zeros keeps the check independent of which slot
    // comes first.
    for (const char* side : {"NthNeighbourNum(1)", "NthNeighbourNum(2)", "NthNeighbourNum(3)"})
        boundarySides += Evaluate(w.layer, side, Key(corner)).GetReal() == 0 ? 1 : 0;
    EXPECT_EQ(boundarySides, 1);
    // Every node's share of the area adds up to the mesh's.
    double shares = 0;
    for (AGraphicNode* node : w.nodes)
        shares += Evaluate(w.layer, "EffectiveArea()", Key(node)).GetReal();
    EXPECT_NEAR(shares, w.Mesh().TotalArea(), 1e-12);
}

TEST(MeshFunctionsTest, WrongItemsNonFiniteArgumentsAndMissingMeshesGiveTheErrorValue)
{
    FunctionWorld w;
    AGraphicElement* e = w.Mesh().GraphicElementAt(0);
    const intptr_t node = Key(w.nodes[0]).key;
    const intptr_t element = Key(e).key;
    // Log(0) is minus infinity and Exp(1000) overflows a double to infinity, so neither can be cut
    // to an index and wrapped as finite arguments are.
    struct Case {
        const char* text;
        Object key;
    } cases[] = {
        {"PositionX()", Key(e)},
        {"EffectiveArea()", kNone},
        {"ElementArea()", Key(w.nodes[0])},
        {"MinAngle()", {0, AEvalContext::kElementObject}},
        {"NthNodeNum(Log(0))", Key(e)},
        {"NthSideLength(Exp(1000))", Key(e)},
        // The object's own key under another kind word: a layer-wide computation,
        // a block, or the other kind of mesh item.
        {"PositionX()", {node, AEvalContext::kNoObject}},
        {"NodeNumber()", {node, AEvalContext::kElementObject}},
        {"ElementArea()", {element, AEvalContext::kNoObject}},
        {"GCenterX()", {element, AEvalContext::kBlockObject}},
        {"NthNodeNum(1)", {element, AEvalContext::kNodeObject}},
        {"MinAngle()", {element, AEvalContext::kContourObject}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(w.layer, c.text, c.key).GetStatus(), GeneralValue::kError) << c.text;

    // A mesh-layer context whose layer holds no mesh.
    ALayer plain;
    // With the functions registered, the error comes from the absent mesh and not from an unknown
    // function name.
    plain.AddContext(A_NEW AMeshLayerFunCx(&plain));
    EXPECT_EQ(Evaluate(plain, "NumNodes()", kNone).GetStatus(), GeneralValue::kError);
}

TEST(MeshFunctionsTest, AnglesOfNearlyFlatAndEquilateralTriangles)
{
    FunctionWorld w;
    AGraphicNode* a = A_NEW AGraphicNode(APoint(10, 0));
    AGraphicNode* b = A_NEW AGraphicNode(APoint(12, 0));
    // The height of sqrt(3) over a base of 2 makes the slanted sides sqrt(1 + 3) = 2 as well, so
    // each angle is 60 degrees.
    AGraphicNode* c = A_NEW AGraphicNode(APoint(11, std::sqrt(3.0)));
    AGraphicElement* equilateral = A_NEW AGraphicElement(a, b, c);
    w.layer.AddElement(equilateral);
    EXPECT_NEAR(Evaluate(w.layer, "MinAngle()", Key(equilateral)).GetReal(), 60, 1e-9);
    // Rounding puts the law-of-cosines value just past -1 or 1 at some corner.
    AGraphicNode* p = A_NEW AGraphicNode(APoint(20, 0));
    // Both heights are 1e-16 times the distance from p, so the three points lie on one line up to
    // rounding. An arc cosine of a value past 1 or -1 is NaN, so the value has to be brought back
    // into range first.
    AGraphicNode* q = A_NEW AGraphicNode(APoint(20.1, 1e-17));
    AGraphicNode* r = A_NEW AGraphicNode(APoint(20.3, 3e-17));
    AGraphicElement* flat = A_NEW AGraphicElement(p, q, r);
    w.layer.AddElement(flat);
    for (const char* text : {"NthAngle(1)", "NthAngle(2)", "NthAngle(3)", "MinAngle()"}) {
        GeneralValue value = Evaluate(w.layer, text, Key(flat));
        EXPECT_TRUE(value.IsValid()) << text;
        EXPECT_FALSE(std::isnan(value.GetReal())) << text;
    }
}

TEST(MeshFunctionsTest, TheMeshAreaIsKeptUntilTheMeshChanges)
{
    FunctionWorld w;
    EXPECT_EQ(w.Mesh().TotalArea(), 6);
    // Moves the corner (3, 2) one unit right. Triangle (6, 7, 11) keeps its base and height of 1,
    // while (6, 11, 10) doubles its base from 1 to 2 and grows from 0.5 to 1. A total kept from
    // the line before would still be 6.
    w.nodes[11]->SetPosition(APoint(4, 2));
    EXPECT_EQ(w.Mesh().TotalArea(), 6.5);
    // A new element, then a move of one of its nodes.
    w.Add(3, 2, 7);
    // The new element covers the same ground as (2, 3, 7) with its nodes listed clockwise. It
    // still adds 0.5, as the total is the sum of the element areas and not the area covered.
    EXPECT_EQ(w.Mesh().TotalArea(), 7);
    // Node 3 belongs to two elements, the grid's and the new one. Both grow from 0.5 to 1, which
    // brings the total to 8.
    w.nodes[3]->SetPosition(APoint(3.25, -0.75));
    double sum = 0;
    for (int32_t i = 0; i < w.Mesh().ElementCount(); ++i)
        sum += w.Mesh().ElementAt(i)->Area();
    EXPECT_EQ(w.Mesh().TotalArea(), sum);
}
