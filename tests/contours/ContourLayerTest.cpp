// The information layer's own operations: the colour range from its
// contours, the view switches, and its records with and without a family.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "AGeographicFamily.h"
#include "AGeographicLayer.h"
#include "AObjectRecord.h"
#include "ContourViewFixture.h"
#include "../layers/LayerTestSupport.h"

using namespace fields;

namespace {

// Writes the object as a reference, so the bytes carry its class tag in front of its fields. The
// format number must be the one ReadBack sets, or the two would not agree on the layout.
std::string Written(AStreamable& object)
{
    MemoryStream out;
    SetFormat(out, 29);
    WriteObjectRef(out, &object);
    return out.Bytes();
}

// Reads one object back and reports a failure through the flag instead of letting it leave the
// function. The layer is returned in either case, so after a failure the caller still deletes
// whatever pointer comes back; deleting null does nothing.
template <class Layer>
Layer* ReadBack(const std::string& bytes, bool* failed)
{
    MemoryStream in(bytes);
    SetFormat(in, 29);
    Layer* layer = nullptr;
    *failed = false;
    ERR_FRAME(frame, "ContourLayerTest") {
        // Runs inside the frame because damaged bytes make the read fail, which one of the tests
        // relies on.
        ReadOwnedObjectRef(in, layer);
    }
    ERR_ON_FAILURE(frame) {
        *failed = true;
        ERR_Recover(&frame);
    }
    return layer;
}

} // namespace

// Follows the range through three states: no contours, contours that share one computed value, and
// contours with values of their own.
TEST_F(ContourViewTest, TheColourRangeComesFromTheContours)
{
    // Starting at -1 shows that the 0 and 100 of a layer without contours are written by the call.
    double low = -1, high = -1;
    layer->ComputeValueRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    // The expression gives 5 for both contours, so the range shrinks to a single value with low
    // equal to high.
    layer->colorExpression = AddHead("5");
    AGraphicContour* a = Add(Square(10, 10, 10));
    AGraphicContour* b = Add(Square(40, 10, 10));
    layer->ComputeValueRange(&low, &high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 5);
    // Values set for a contour replace the computed one. With 8 and -2.5 set, neither contour
    // yields 5 any more and the range becomes -2.5 to 8.
    Family().SetOverrideValue(layer->colorExpression, a, GeneralValue(8.0));
    Family().SetOverrideValue(layer->colorExpression, b, GeneralValue(-2.5));
    layer->ComputeValueRange(&low, &high);
    EXPECT_EQ(low, -2.5);
    EXPECT_EQ(high, 8);
}

TEST_F(ContourViewTest, TheViewSwitchesFlipAndAnEmptyLayerGetsItsFamily)
{
    // Asking with FamilyIfAny does not create a family, which the check at the end of the test
    // depends on.
    EXPECT_EQ(layer->FamilyIfAny(), nullptr);
    EXPECT_EQ(layer->CanAddPolygon(Square(0, 0, 1), true, false), 1);
    struct Case {
        int16_t command;
        AContourLayer::ViewFlag flag;
    };
    for (Case c : {Case{AContourLayer::kCmdSpareViewFlag, AContourLayer::kContourSpareViewFlag},
                   Case{AContourLayer::kCmdContourNames, AContourLayer::kContourNamesShown},
                   Case{AContourLayer::kCmdContourValues, AContourLayer::kContourValuesShown},
                   Case{AContourLayer::kCmdContourIcons, AContourLayer::kContourIconsShown},
                   Case{AContourLayer::kCmdContoursFilled, AContourLayer::kContoursFilled}}) {
        // The arrays are indexed by the ViewFlag values in the loop below, so the calls must stay
        // in the order of that enumeration, here and after the command.
        const bool flags[] = {layer->ContoursFilled(), layer->ContourNamesShown(), layer->ContourIconsShown(),
                              layer->ContourSpareViewFlag(), layer->ContourValuesShown()};
        layer->DoCommand(c.command);
        const bool after[] = {layer->ContoursFilled(), layer->ContourNamesShown(), layer->ContourIconsShown(),
                              layer->ContourSpareViewFlag(), layer->ContourValuesShown()};
        // The commanded flag must be inverted and the other four unchanged, so a command wired to
        // the wrong flag fails on two entries.
        for (int32_t f = 0; f < AContourLayer::kViewFlagCount; ++f)
            EXPECT_EQ(after[f], f == c.flag ? !flags[f] : flags[f]) << c.command << " " << f;
    }
    // The layer has its family by now, although no contour was added.
    EXPECT_NE(layer->FamilyIfAny(), nullptr);
}

TEST_F(ContourViewTest, LayerRecordsKeepTheFamilyAndTheFlags)
{
    // Without a family: a null reference that reads back as none.
    AContourLayer empty(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
    // Two flags are set to different values and the values flag is left alone. The record must
    // bring back all three, so that swapped or lost flags show up.
    empty.SetViewFlag(AContourLayer::kContourNamesShown, false);
    empty.SetViewFlag(AContourLayer::kContourSpareViewFlag, true);
    bool failed = true;
    AContourLayer* back = ReadBack<AContourLayer>(Written(empty), &failed);
    ASSERT_FALSE(failed);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->FamilyIfAny(), nullptr);
    EXPECT_FALSE(back->ContourNamesShown());
    EXPECT_TRUE(back->ContourSpareViewFlag());
    EXPECT_TRUE(back->ContourValuesShown());
    // The object read back belongs to the test, which therefore deletes it.
    delete back;

    AGeographicLayer domain(nullptr, nullptr, AScreenPoint{}, String("Domain"), nullptr);
    domain.SetViewFlag(AContourLayer::kContoursFilled, true);
    // The second square, 2 to 4, lies inside this one at 0 to 10, so the record has a nesting to
    // carry.
    AGraphicContour* outline = domain.CreateContour(Square(0, 0, 10));
    outline->SetName(String("Outline"));
    domain.AddContour(outline);
    domain.AddContour(domain.CreateContour(Square(2, 2, 2)));
    const std::string bytes = Written(domain);
    AGeographicLayer* read = ReadBack<AGeographicLayer>(bytes, &failed);
    ASSERT_FALSE(failed);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTag(), MakeClassTag("geol"));
    // A plain contour family would also pass the count below, so the type is checked by a cast
    // first.
    ASSERT_NE(dynamic_cast<AGeographicFamily*>(read->FamilyIfAny()), nullptr);
    EXPECT_EQ(read->FamilyIfAny()->ContourCount(), 2);
    // The island's parent must be the outline object that was read back, at position 0 of the same
    // family.
    EXPECT_EQ(read->FamilyIfAny()->GraphicContourAt(1)->GetParent(), read->FamilyIfAny()->GraphicContourAt(0));
    EXPECT_TRUE(read->ContoursFilled());
    // The knowledge that nothing crosses is there right after reading, without a call to
    // CheckCrossings here.
    EXPECT_TRUE(read->FamilyIfAny()->IsKnownFreeOfCrossings());
    delete read;

    // An information layer whose family is a domain family is a damaged file.
    std::string forged = bytes;
    const std::string geol = "geol";
    // Replaces the first tag found, which belongs to the layer. Both tags have four letters, so
    // the rest of the record keeps its place and the family inside is still a domain family.
    forged.replace(forged.find(geol), geol.size(), "cntl");
    AContourLayer* wrong = ReadBack<AContourLayer>(forged, &failed);
    EXPECT_TRUE(failed);
    delete wrong;
}

namespace {

// An expression that remembers the kind of object of every context it is
// computed in.
class KindRecorder : public AExpression {
public:
    // Passes the owner on to the expression base; the recorder adds only its list of kinds.
    explicit KindRecorder(AFunCxList* owner) : AExpression(owner) {}
    GeneralValue Eval(AEvalContext& context) override
    {
        // Notes the kind before answering. The answer is a constant 3, so callers get a usable
        // number whatever the context holds.
        kinds.push_back(context.GetObjectKind());
        return GeneralValue(3.0);
    }
    // One entry for each evaluation, in the order in which they happen.
    std::vector<int32_t> kinds;
};

} // namespace

// Installs one recording expression as both the contour parameter and the colour, then goes
// through the places that evaluate it.
TEST_F(ContourViewTest, EveryContextOfAContourNamesItsKind)
{
    auto* recorder = A_NEW KindRecorder(layer);
    layer->GetLayerInfo()->SetParameterExpression(AGraphicContourFamily::kContourParameter, String(), recorder);
    layer->SyncFamilyKeys(nullptr);
    layer->colorExpression = recorder;
    // With the colours switched on, drawing has a reason to evaluate the colour expression too.
    layer->colorsShown = true;
    layer->withValueColor = true;
    AGraphicContour* contour = Add(Square(10, 10, 10), "K");
    // Five routes follow: the first parameter, the value lookup, drawing, the colour range and the
    // export.
    contour->EvaluateFirstParameter(layer);
    Family().GetOverrideValue(recorder, contour, true);
    contour->DrawContour(layer, false);
    double low = 0, high = 0;
    layer->ComputeValueRange(&low, &high);
    std::ostringstream out;
    layer->ExportObjects(out, 0, 0, 0);
    // Without this the loop below would pass on an empty list. Five is the least that one
    // evaluation for each route gives.
    ASSERT_GE(recorder->kinds.size(), 5u);
    for (int32_t kind : recorder->kinds)
        EXPECT_EQ(kind, AEvalContext::kContourObject);
}
