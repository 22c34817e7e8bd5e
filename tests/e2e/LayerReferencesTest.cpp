// References between the layers of a new document: parameter names, a layer name
// before a dot, bare names of layers that hold contours, and what is left of a
// reference once the parameter or the layer it named is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ABooleanType.h"
#include "AContourLayer.h"
#include "AContourLayerFunCx.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AFunCx.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AIntegerType.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "APendingError.h"
#include "ARealType.h"
#include "ERR.h"
#include "ScratchApplicationFixture.h"

namespace {

constexpr int32_t kLayerWide = ALayerInfo::kLayerWide;
constexpr int32_t kElement = 32;
constexpr int32_t kBlock = 128;
// Far from every expected value, so a failed lookup cannot pass for a result. It is finite because
// NaN would never compare equal in the table of cases.
constexpr double kUnresolved = -1e300;

// "ObjectKind" without brackets: the object kind of the context it is computed in.
class ObjectKindFunCx : public AFunCx {
public:
    // Returning this claims the name, and null leaves it to others. The bracketed form
    // "ObjectKind()" is refused.
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*&, AValueType*& type,
                         String&) override
    {
        type = ARealType::Instance();
        return !brackets && name == String("ObjectKind") ? this : nullptr;
    }
    GeneralValue Evaluate(const String&, const AArgumentValues&, void*, AEvalContext& context) override
    {
        // Read from the context at each evaluation, so one expression gives different numbers for
        // different kinds of object.
        return GeneralValue(double(context.GetObjectKind()));
    }
};

class LayerReferences : public ScratchApplicationFixture {
protected:
    ALayerManager* Layers() { return Front()->GetLayerManager(); }
    ALayer* Layer(const char* name) { return Layers()->GetLayerByName(String(name)); }
    // The text may name a parameter or layer that does not exist yet, as "Grid.Back" does below,
    // because names are looked up later. The returned pointer lets a test evaluate the parameter
    // or store values under it.
    static AExpression* Add(ALayer* layer, int32_t kind, const char* name, const char* text)
    {
        auto* expression = A_NEW AExpression(layer);
        expression->SetText(String(text));
        layer->AddParameter(kind, String(name), String(), ARealType::Instance(), expression);
        return expression;
    }
    // The index counts over all kinds, which is how DeleteParameter is given it below; -1 means no
    // such name.
    static int32_t IndexOf(ALayer* layer, const char* name)
    {
        for (int32_t i = 0; i < layer->CountParameters(ALayerInfo::kAllKinds); ++i)
            if (layer->GetParameterName(ALayerInfo::kAllKinds, i) == String(name))
                return i;
        return -1;
    }
    // The text computed as an expression of the layer at the point, error tolerant;
    // kUnresolved when a name in it resolves to nothing.
    static double Compute(ALayer* layer, const std::string& text, APoint point = {})
    {
        // The expression is a local that is never added as a parameter; the layer only decides
        // where its names are looked up.
        AExpression expression(layer);
        expression.SetText(String(text.c_str()));
        String errors;
        // Check reports an unknown name before anything is evaluated, so the table can tell
        // "resolves to nothing" from a computed number.
        if (!expression.Check(errors))
            return kUnresolved;
        AEvalContext context;
        context.SetPoint(point);
        context.SetErrorTolerant(1);
        return expression.Eval(context).GetReal();
    }
    // Gives text so that a missing value can be compared as "$NaN". There is no Check first: Eval
    // itself has to cope with a tree that has gone stale.
    static std::string Formatted(AExpression* expression)
    {
        AEvalContext context;
        context.SetErrorTolerant(1);
        return ARealType::Instance()->FormatValue(expression->Eval(context), nullptr).CStr();
    }
    // Called last in a step, since the layers and expressions a test points to belong to the
    // document being closed.
    void CloseWithoutSaving()
    {
        driver.AnswerAlert("Don't Save");
        driver.Close();
    }
};

// Mesh: element parameters Kx = 3, kx = 4. Grid: block parameter Kx = 7. Density:
// its value parameter computes 4, the square X holds 7 and the line L beside it 3.
// Wells: an information layer without layer-wide parameters. Deep: an information
// layer under the mesh layer.
TEST_F(LayerReferences, NamesResolveToParametersAndLayersAsTheTableSays)
{
    Then([&] {
        ALayer* mesh = Layer("Mesh");
        ALayer* grid = Layer("Grid");
        auto* density = dynamic_cast<AContourLayer*>(Layer("Density"));
        ASSERT_TRUE(mesh && grid && density);
        Add(mesh, kElement, "Kx", "3");
        // Differs from the first name in case alone. Lookup ignores case and takes the first
        // match, so "kx" and "KX" both give 3 and no row expects 4.
        Add(mesh, kElement, "kx", "4");
        Add(grid, kBlock, "Kx", "7");
        // The first layer-wide parameter is the layer's value. Its computed 4 shows only where no
        // stored contour value is used.
        AExpression* value = density->GetParameterExpression(kLayerWide, 0);
        value->SetText(String("4"));
        APointList square, line;
        // The first point is repeated at the end to close the square; the line below has two
        // different ends and stays open.
        for (APoint p : {APoint{0, 0}, APoint{10, 0}, APoint{10, 10}, APoint{0, 10}, APoint{0, 0}})
            square.Append(p);
        line.Append(APoint{20, 0});
        line.Append(APoint{30, 0});
        AGraphicContour* x = density->CreateContour(square);
        density->AddContour(x);
        AGraphicContour* l = density->CreateContour(line);
        density->AddContour(l);
        // Values are stored per expression and contour, and take the place of the computed 4 for
        // that contour.
        density->GetFamily()->SetOverrideValue(value, x, GeneralValue(7.0));
        density->GetFamily()->SetOverrideValue(value, l, GeneralValue(3.0));
        ALayer* wells = Layers()->CreateLayer(String("Wells"), String("Information"), Layers()->GetRootLayer());
        ASSERT_NE(wells, nullptr);
        wells->InheritFromParent();
        // Takes away the inherited value parameter, leaving contours nothing to give; the table
        // expects the bare name "Wells" to resolve all the same and to read 0.
        wells->GetLayerInfo()->DeleteParameter(0);
        // Built directly so that its parent is the mesh layer. The table expects both "Deep" and
        // "Deep.Density" to stay unresolved from there.
        auto* deep = A_NEW AContourLayer(Front(), mesh, AScreenPoint{}, String("Information"), Layers());
        deep->SetName(String("Deep"));

        // The option is set on Density whichever layer computes the text, and the expected value
        // may be kUnresolved.
        struct Case {
            ALayer* layer;
            const char* text;
            int32_t option;
            APoint point;
            double expected;
        };
        // The point (5, 5) is inside the square, so Density reads 7. The point (25, 1) is outside
        // it and 1 above the line: option 0 gives the line's 3, option 1 the computed 4. Likewise
        // "density.density * 2" there is 3 * 2 = 6. Interpolating at a contour's own point returns
        // its stored value, 3 at (30, 0) and 7 at (0, 0).
        const Case cases[] = {
            {mesh, "Kx", 0, {}, 3},
            {mesh, "kx", 0, {}, 3},
            {mesh, "KX", 0, {}, 3},
            {mesh, "Kx()", 0, {}, kUnresolved},
            {mesh, "Mesh.Kx", 0, {}, 3},
            {mesh, "mesh.KX", 0, {}, 3},
            {mesh, "Grid.Kx", 0, {}, 7},
            {grid, "Kx", 0, {}, 7},
            {grid, "Mesh.kx", 0, {}, 3},
            {mesh, "Grid.Kx()", 0, {}, kUnresolved},
            {mesh, "Density", 0, {5, 5}, 7},
            {mesh, "Density", 0, {25, 1}, 3},
            {mesh, "Density", 1, {25, 1}, 4},
            {mesh, "Density.Density", 0, {5, 5}, 7},
            {grid, "density.density * 2", 0, {25, 1}, 6},
            {mesh, "Interpolate(Density)", 0, {30, 0}, 3},
            {mesh, "Interpolate(Density)", 0, {0, 0}, 7},
            {mesh, "Wells", 0, {5, 5}, 0},
            {mesh, "Mesh", 0, {}, kUnresolved},
            {mesh, "Grid", 0, {}, kUnresolved},
            {mesh, "Maps", 0, {}, kUnresolved},
            {mesh, "Density.Kx", 0, {}, kUnresolved},
            {mesh, "Deep", 0, {}, kUnresolved},
            {mesh, "Deep.Density", 0, {}, kUnresolved},
            {mesh, "Nowhere.Kx", 0, {}, kUnresolved},
        };
        for (const Case& c : cases) {
            // Every row shares one check, so the trace names the layer and text that failed.
            SCOPED_TRACE(std::string(c.layer->GetName().CStr()) + ": " + c.text);
            // Options stay on the layer between evaluations, so each row sets its own.
            density->GetLayerInfo()->SetOptions(c.option);
            EXPECT_DOUBLE_EQ(Compute(c.layer, c.text, c.point), c.expected);
        }
        density->GetLayerInfo()->SetOptions(0);
        // The kinds' default contexts have no owner and know no name.
        AContourLayerFunCx ownerless(nullptr);
        void* handle = nullptr;
        AValueType* type = nullptr;
        String errors;
        EXPECT_EQ(ownerless.FindFunction(String("Density"), nullptr, false, 0xffff, handle, type, errors), nullptr);
        // Halfway between the square's edge at x = 10, worth 7, and the line's start at x = 20,
        // worth 3. Only the bounds are checked, so the test does not depend on how the distances
        // are weighted.
        const double between = Compute(mesh, "Interpolate(Density)", {15, 0});
        EXPECT_GT(between, 3);
        EXPECT_LT(between, 7);
        CloseWithoutSaving();
    });
    Run();
}

TEST_F(LayerReferences, AParameterThatReachesItselfThroughAnotherLayerMeetsTheCircularGuard)
{
    Then([&] {
        ALayer* mesh = Layer("Mesh");
        ALayer* grid = Layer("Grid");
        // Loop reads Grid.Back, which reads Mesh.Loop, which is Loop again. Neither layer sees a
        // cycle by looking at its own parameters alone.
        AExpression* loop = Add(mesh, kElement, "Loop", "Grid.Back");
        Add(grid, kBlock, "Back", "Mesh.Loop");
        AEvalContext tolerant;
        tolerant.SetErrorTolerant(1);
        // In a tolerant context the cycle comes back as a value with error status, and nothing is
        // raised.
        EXPECT_EQ(loop->Eval(tolerant).GetStatus(), GeneralValue::kError);
        AEvalContext strict;
        strict.SetErrorTolerant(0);
        // Clears any earlier message, so that 5003 below can only come from the strict evaluation.
        APendingError::Clear();
        bool failed = false;
        // A strict evaluation raises its error to this frame. The handler below runs only in that
        // case, and ERR_Recover ends the failure so that the step can go on to its checks.
        ERR_FRAME(frame, "LayerReferencesTest") {
            loop->Eval(strict);
        }
        ERR_ON_FAILURE(frame) {
            failed = true;
            ERR_Recover(&frame);
        }
        EXPECT_TRUE(failed);
        EXPECT_EQ(APendingError::MessageNumber(), 5003);
        // Leaves no pending error behind for the close that follows.
        APendingError::Clear();
        CloseWithoutSaving();
    });
    Run();
}

// The information layer's value parameter reads a mesh parameter that says in which
// kind of object it is computed: a contour's value keeps the contour kind.
TEST_F(LayerReferences, AContoursValueReadThroughAnotherLayerKeepsTheContourKind)
{
    Then([&] {
        ALayer* mesh = Layer("Mesh");
        auto* density = dynamic_cast<AContourLayer*>(Layer("Density"));
        // Makes the bare name ObjectKind known to the mesh layer's expressions. Density does not
        // use it directly; it goes through Mesh.Kind.
        mesh->AddContext(A_NEW ObjectKindFunCx);
        Add(mesh, kLayerWide, "Kind", "ObjectKind");
        density->GetParameterExpression(kLayerWide, 0)->SetText(String("Mesh.Kind"));
        APointList points;
        // A single point makes the contour a well.
        points.Append(APoint{1, 1});
        AGraphicContour* well = density->CreateContour(points);
        density->AddContour(well);
        // The contour's value goes from Density to Mesh.Kind to ObjectKind. The contour kind
        // survives only if the same context details are carried into the mesh layer's evaluation.
        EXPECT_EQ(well->EvaluateFirstParameter(density).GetReal(), double(AEvalContext::kContourObject));
        // The same parameter with a fresh context gives the other kind, so the number above came
        // from the contour and not from the mesh layer.
        EXPECT_EQ(Compute(mesh, "Kind"), double(AEvalContext::kNoObject));
        CloseWithoutSaving();
    });
    Run();
}

// An information layer whose value parameter is an Integer and whose second one
// is a Boolean: stored values reach the other layers' expressions as the numbers
// they are, through a bare layer name, a name before a dot and interpolation.
TEST_F(LayerReferences, StoredIntegerAndBooleanValuesAreReadAsTheirNumbers)
{
    Then([&] {
        ALayer* mesh = Layer("Mesh");
        auto* counts = dynamic_cast<AContourLayer*>(
            Layers()->CreateLayer(String("Counts"), String("Information"), Layers()->GetRootLayer()));
        ASSERT_NE(counts, nullptr);
        counts->InheritFromParent();
        // With the inherited parameter gone, Count, added next, is the first layer-wide one and so
        // the value that the bare name "Counts" reads.
        counts->GetLayerInfo()->DeleteParameter(0);
        auto* count = A_NEW AExpression(counts);
        count->SetText(String("3"));
        counts->AddParameter(kLayerWide, String("Count"), String(), AIntegerType::Instance(), count);
        auto* wet = A_NEW AExpression(counts);
        wet->SetText(String("0"));
        counts->AddParameter(kLayerWide, String("Wet"), String(), ABooleanType::Instance(), wet);
        // Runs once both parameters are in place and before any contour or stored value is added,
        // because stored values are kept under the parameters' expressions.
        counts->SyncFamilyKeys(nullptr);
        APointList square;
        for (APoint p : {APoint{0, 0}, APoint{10, 0}, APoint{10, 10}, APoint{0, 10}, APoint{0, 0}})
            square.Append(p);
        AGraphicContour* x = counts->CreateContour(square);
        counts->AddContour(x);
        // Stored as an integer, not a double, so that reading it from another layer has to convert
        // it: 7 must arrive as 7.0.
        counts->GetFamily()->SetOverrideValue(count, x, GeneralValue(int32_t(7)));
        counts->GetFamily()->SetOverrideValue(wet, x, GeneralValue(int32_t(1)));
        // A well with the computed values beside it.
        APointList well;
        well.Append(APoint{50, 50});
        counts->AddContour(counts->CreateContour(well));
        struct Case {
            const char* text;
            APoint point;
            double expected;
        };
        // Inside the square the stored 7 and 1 are read; at the well, which has no stored values,
        // the computed 3 and 0. A Boolean arrives as 1 or 0, not as the word its type would write.
        const Case cases[] = {
            {"Counts", {5, 5}, 7},
            {"Counts * 2", {5, 5}, 14},
            {"Counts", {50, 50}, 3},
            {"Counts.Count", {5, 5}, 7},
            {"Counts.Wet", {5, 5}, 1},
            {"Counts.Wet", {50, 50}, 0},
            {"Interpolate(Counts)", {0, 0}, 7},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_DOUBLE_EQ(Compute(mesh, c.text, c.point), c.expected);
        }
        CloseWithoutSaving();
    });
    Run();
}

// Deleting the named parameter or layer leaves the referring expression's tree
// stale: it parses again and the name resolves to nothing.
TEST_F(LayerReferences, ADeletedParameterOrLayerGivesNaNToTheExpressionThatNamedIt)
{
    // Filled in order during the step and compared as one list after Run, so the position of an
    // entry says which reading it was.
    std::vector<std::string> values;
    Then([&] {
        ALayer* mesh = Layer("Mesh");
        ALayer* grid = Layer("Grid");
        // Both expressions are added before the parameters and the layer they name, so the first
        // readings also show that late names are found.
        AExpression* viaGrid = Add(mesh, kElement, "ViaGrid", "Grid.Kx + 1");
        AExpression* viaWells = Add(mesh, kElement, "ViaWells", "Wells + Wells.Q");
        Add(grid, kBlock, "Kx", "7");
        ALayer* wells = Layers()->CreateLayer(String("Wells"), String("Information"), Layers()->GetRootLayer());
        wells->InheritFromParent();
        wells->GetParameterExpression(kLayerWide, 0)->SetText(String("2"));
        Add(wells, kLayerWide, "Q", "5");
        // Grid.Kx is 7, so this reads 7 + 1 = 8; the next one reads Wells as 2 and Wells.Q as 5,
        // giving 7.
        values.push_back(Formatted(viaGrid));
        values.push_back(Formatted(viaWells));

        grid->GetLayerInfo()->DeleteParameter(IndexOf(grid, "Kx"));
        values.push_back(Formatted(viaGrid));
        // A new parameter under the old name. The referring expression is not touched, yet it must
        // find this one and read 8 + 1 = 9.
        Add(grid, kBlock, "Kx", "8");
        values.push_back(Formatted(viaGrid));

        // The layer is removed by editing a list of layer infos and applying it. The test owns the
        // infos in that list: it deletes the one for Wells here and the rest with DeleteAll once
        // the list has been applied.
        YBlock<ALayerInfo*> infos;
        int32_t position = 0;
        Layers()->CopyLayerInfos(infos, &position);
        for (int32_t i = 0; i < infos.Count(); ++i)
            if (infos.Item(i)->GetName() == String("Wells")) {
                A_DELETE(infos.Item(i));
                infos.RemoveAt(i);
                // Removing an item shifts those after it, so the loop stops here instead of going
                // on with a stale index.
                break;
            }
        Layers()->RemoveLayerName(String("Wells"));
        Layers()->ApplyLayerInfos(infos, nullptr, 0);
        infos.DeleteAll();
        // Confirms that the layer is really gone, so that the last reading tests a missing layer.
        values.push_back(Layer("Wells") == nullptr ? "gone" : "kept");
        values.push_back(Formatted(viaWells));
        CloseWithoutSaving();
    });
    Run();
    EXPECT_EQ(values, (std::vector<std::string>{"8", "7", "$NaN", "9", "gone", "$NaN"}));
}

} // namespace
