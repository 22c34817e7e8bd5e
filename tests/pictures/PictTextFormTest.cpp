// The picture layer's text forms: what the plain and the sectioned reader
// make of a text, or the exact message of one that cannot be read with the
// layer unchanged, and the point-list writer byte for byte.
#include "PictLayerFixture.h"

namespace {

// The cases append the line number and the rest of the sentence to this, so the whole message is
// compared.
const char* const kLine3 = "The picture text could not be read at line ";

// An empty message means that the text is expected to read. The objects are those the text adds,
// written as Describe writes them; a case that expects a message lists none.
struct ReadCase {
    const char* what;
    bool sectioned;
    std::string text;
    std::vector<std::string> objects;
    std::string message;
};

std::vector<ReadCase> ReadCases()
{
    // Used where the text runs out in the middle of an item, when there is no line left to name.
    const std::string endPoint = "The picture text could not be read at its end: expected a point (x y).";
    return {
        {"a count of 0", false, "0\n", {"P :"}, ""},
        {"comment lines only", false, "# map\n\n# more\n", {}, "The text holds no picture item."},
        {"an empty text", false, "", {}, "The text holds no picture item."},
        {"a name after the count", false, "2 river\n1 2\n3 4\n", {"P river: 1 2; 3 4"}, ""},
        {"a bare count", false, "2\n1 2\n3 4\n", {"P : 1 2; 3 4"}, ""},
        {"a name keeps its inner and trailing blanks", false, "1   old  river \n1 2\n", {"P old  river : 1 2"}, ""},
        {"extra numbers on point lines", false, "2\n1 2 7 8\n3 4 z\n", {"P : 1 2; 3 4"}, ""},
        {"comments between items", false, "1 a\n# c\n1 2\n\n# d\n1 b\n3 4\n", {"P a: 1 2", "P b: 3 4"}, ""},
        {"CR LF line ends", false, "2 river\r\n1 2\r\n\r\n3 4\r\n", {"P river: 1 2; 3 4"}, ""},
        {"exponents and signs", false, "1\n+1e3 -2.5E-2\n", {"P : 1000 -0.025"}, ""},
        {"full doubles", false, "1\n512345.678 5712345.12\n", {"P : 512345.678 5712345.12"}, ""},
        {"a huge count", false, "2147483647\n1 2\n3 4\n", {}, endPoint},
        {"a count beyond 32 bits", false, "2147483648\n1 2\n", {}, std::string(kLine3) + "1: expected a point count."},
        {"a word for a count", false, "1\n1 2\nriver\n", {}, std::string(kLine3) + "3: expected a point count."},
        {"a comment inside a point", false, "1\n1\n# c\n2\n", {}, std::string(kLine3) + "3: expected a point (x y)."},
        {"no number for inf", false, "1\ninf 2\n", {}, std::string(kLine3) + "2: expected a point (x y)."},
        {"a LINE's elevation becomes its name",
         true,
         "%%BEGIN LINE\n1 2 10\n3 4 10\n\n%%END LINE\n",
         {"P 10: 1 2; 3 4"},
         ""},
        {"a POINT and a POLYGON",
         true,
         "%%BEGIN POINT\n5 6\n%%END POINT\n%%BEGIN POLYGON\n2 lake\n1 1\n2 2\n%%END POLYGON\n",
         {"P : 5 6", "P lake: 1 1; 2 2"},
         ""},
        {"one percent sign is no header",
         true,
         "%BEGIN POLYGON\n1\n5 5\n%END POLYGON\n%%BEGIN POINT\n7 8\n%%END POINT\n",
         {"P : 7 8"},
         ""},
        {"an empty TEXT line is the text", true, "%%BEGIN TEXT\n\n1 2\n%%END TEXT\n", {"T : 1 2"}, ""},
        {"a TEXT line starting with #", true, "%%BEGIN TEXT\n# note\n1 2\n%%END TEXT\n", {"T # note: 1 2"}, ""},
        {"a TEXT without position ends the reading",
         true,
         "%%BEGIN TEXT\nwell\n%%END TEXT\n%%BEGIN POINT\n1 1\n%%END POINT\n",
         {"T well: 0 0"},
         ""},
        {"an ARC on three lines", true, "%%BEGIN ARC\n0 0 bend\n5\n0\n90\n%%END ARC\n", {"A bend: 0 0 5 0 90"}, ""},
        {"an ARC with two numbers",
         true,
         "%%BEGIN ARC\n0 0\n5 0\n%%END ARC\n",
         {},
         std::string(kLine3) + "4: expected a radius, a start and an end angle."},
        {"a CIRCLE without radius",
         true,
         "%%BEGIN CIRCLE\n1 2\n\n%%END CIRCLE\n",
         {},
         std::string(kLine3) + "4: expected a radius."},
        {"CR LF sections",
         true,
         "%%BEGIN CIRCLE\r\n1 2 c\r\n3\r\n%%END CIRCLE\r\n%%BEGIN TEXT\r\nname\r\n4 5\r\n%%END TEXT\r\n",
         {"C c: 1 2 3", "T name: 4 5"},
         ""},
        {"a marker with a trailing blank ends nothing",
         true,
         "%%BEGIN POINT\n1 1\n%%END POINT \n%%BEGIN POINT\n2 2\n%%END POINT\n",
         {"P : 1 1"},
         ""},
        {"a first POLYGON whose count meets the end",
         true,
         "%%BEGIN POLYGON\n\n",
         {},
         "The picture text could not be read at its end: expected a point count."},
        {"an empty sectioned text", true, "", {}, ""},
    };
}

} // namespace

TEST_F(PictLayerTest, ReadsBothFormsOrFailsWithItsLineLeavingTheLayerUnchanged)
{
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.what);
        // The plain form is read both as a file and as clipboard content and must give the same
        // result; the sectioned form is tried only as a file.
        for (int32_t clipboard : {0, 1}) {
            if (c.sectioned && clipboard)
                continue;
            // This selected polygon is the witness: it must survive each import as the first
            // object, and its selection tells whether the reader touched the selection.
            auto* before = A_NEW APictPolygon(Points({APoint(9, 9)}));
            pict->AddPicture(before);
            before->Select(pict);
            const std::string message = Import(c.text, c.sectioned, clipboard);
            EXPECT_EQ(message, c.message);
            std::vector<std::string> objects = Objects();
            // The vector must hold something before front and erase are used on it.
            ASSERT_FALSE(objects.empty());
            EXPECT_EQ(objects.front(), "P : 9 9");
            // With the witness taken off, what remains is exactly what the import added, or
            // nothing after a failure.
            objects.erase(objects.begin());
            EXPECT_EQ(objects, c.objects);
            // The plain form selects what it adds; the sectioned form keeps the selection.
            EXPECT_EQ(before->IsSelected(), c.sectioned || !c.message.empty());
            if (c.message.empty() && !c.sectioned) {
                EXPECT_EQ(Objects(true), c.objects);
            }
            // The layer is emptied for the next round. Child 0 is fetched afresh each time because
            // the list shrinks, and an object must leave the layer before it is deleted.
            while (pict->GetContainer()->GetChildCount() > 0) {
                APictObject* child = pict->GetContainer()->GetChild(0);
                pict->RemovePicture(child);
                delete child;
            }
        }
    }
}

TEST_F(PictLayerTest, TheExtentHoldsEveryPointTheOriginIncluded)
{
    ARect bounds;
    // The point 0 0 has to count like any other, although it is also what an untouched rectangle
    // might hold. Here y runs from -5 to 0.
    EXPECT_EQ(Import("2\n0 0\n10 -5\n", false, 0, &bounds), "");
    EXPECT_EQ(bounds.GetX(), 0);
    EXPECT_EQ(bounds.GetY(), -5);
    EXPECT_EQ(bounds.GetMaxX(), 10);
    EXPECT_EQ(bounds.GetMaxY(), 0);
    ARect circle;
    // A circle adds its radius on each side: 20 less 5 is 15, and 30 plus 5 is 35. The items of
    // the first import are still in the layer but do not widen this extent.
    EXPECT_EQ(Import("%%BEGIN CIRCLE\n20 30\n5\n%%END CIRCLE\n", true, 0, &circle), "");
    EXPECT_EQ(circle.GetX(), 15);
    EXPECT_EQ(circle.GetMaxY(), 35);
}

TEST_F(PictLayerTest, WritesThePointListFormByteForByte)
{
    // Returns the object so that the caller can select it for an export of the selection alone.
    auto add = [&](APictObject* object, const char* name = nullptr) {
        if (name)
            object->SetName(String(name));
        pict->AddPicture(object);
        return object;
    };
    add(A_NEW APictPolygon(Points({APoint(1, 2), APoint(0.5, 1e-7)})), "river");
    add(A_NEW APictPolygon(Points({APoint(1.5e20, -3)})));
    add(A_NEW APictText(String("not written")));
    // Each item is a count, a blank and the name, then its points and an empty line. Without a
    // name the blank stays, as in "1 " here, and the text object leaves no trace.
    EXPECT_EQ(Exported(), "2 river\n1 2\n0.5 1e-07\n\n1 \n1.5e+20 -3\n\n");

    // An arc of 0 to 90 degrees: 6 points at 18 degrees, 10 at 10 degrees.
    APictObject* arc = add(A_NEW APictArc(APoint(0, 0), 2, 0, 90));
    arc->Select(pict);
    std::string text = Exported(true);
    // The two nested searches cut the text after its second line. 90 degrees in steps of 18 are 5
    // steps and so 6 points, the first at 2, 0.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "6 \n2 0\n");
    // One line for the count, six for the points and the empty one at the end make 8.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
    document.arcDegrees = 10;
    text = Exported(true);
    EXPECT_EQ(text.substr(0, 3), "10 ");
    // Searching back from the third last character skips the two closing line ends and finds the
    // start of the last point. Its x is the cosine of 90 degrees as computed, not rounded to 0.
    EXPECT_EQ(text.substr(text.rfind("\n", text.size() - 3) + 1), "1.2246467991473532e-16 2\n\n");
    // Without this the arc would stand at the front of the next exports of the selection.
    arc->Deselect(pict);

    // A circle: 21 points at 18 degrees, the last repeating the first; 37 at 10.
    APictObject* circle = add(A_NEW APictCircle(APoint(10, 20), 5), "ring");
    circle->Select(pict);
    document.arcDegrees = 18;
    text = Exported(true);
    // 360 degrees in steps of 18 are 20 steps, so 21 points with the start repeated to close the
    // ring; steps of 10 give 37.
    EXPECT_EQ(text.substr(0, text.find('\n')), "21 ring");
    EXPECT_EQ(text.substr(text.find('\n') + 1, 6), "15 20\n");
    EXPECT_EQ(text.substr(text.rfind("\n", text.size() - 3) + 1), "15 20\n\n");
    document.arcDegrees = 10;
    EXPECT_EQ(Exported(true).substr(0, 8), "37 ring\n");
    circle->Deselect(pict);

    // Start equal to end is a full turn.
    APictObject* full = add(A_NEW APictArc(APoint(0, 0), 1, 30, 30));
    full->Select(pict);
    document.arcDegrees = 18;
    EXPECT_EQ(Exported(true).substr(0, 3), "21 ");
}

TEST_F(PictLayerTest, ProjectedCoordinatesSurviveExportAndImport)
{
    pict->AddPicture(A_NEW APictPolygon(Points({APoint(512345.678, 5712345.12), APoint(512346.5, 5712340)})));
    const std::string text = Exported();
    // The writer picks the shorter spelling, so 5712340 becomes 5.71234e+06, which is still the
    // exact value.
    EXPECT_EQ(text, "2 \n512345.678 5712345.12\n512346.5 5.71234e+06\n\n");
    EXPECT_EQ(Import(text, false), "");
    // The import adds to the layer, so the original and its copy stand side by side and must read
    // alike.
    EXPECT_EQ(Objects(), (std::vector<std::string>{"P : 512345.678 5712345.12; 512346.5 5.71234e+06",
                                                   "P : 512345.678 5712345.12; 512346.5 5.71234e+06"}));
}

TEST_F(PictLayerTest, CommandStatesFollowWhatCanBeWritten)
{
    struct State {
        bool exportOn, cut, copy, clear;
    };
    // The states are refreshed first, since the layer was changed directly between the calls.
    auto states = [&] {
        pict->UpdateCommandStates();
        return State{pict->GetCommandState(ALayer::kExportState) != 0, pict->GetCommandState(ALayer::kCutState) != 0,
                     pict->GetCommandState(ALayer::kCopyState) != 0, pict->GetCommandState(ALayer::kClearState) != 0};
    };
    State s = states();
    EXPECT_FALSE(s.exportOn || s.cut || s.copy || s.clear);
    auto* text = A_NEW APictText(String("t"));
    pict->AddPicture(text);
    text->Select(pict);
    // A text cannot be written in the point-list form. Selected alone, it can be cleared but not
    // cut, copied or exported.
    s = states();
    EXPECT_FALSE(s.exportOn || s.cut || s.copy);
    EXPECT_TRUE(s.clear);
    auto* polygon = A_NEW APictPolygon(Points({APoint(1, 1)}));
    pict->AddPicture(polygon);
    // Export looks at the whole layer, so an unselected polygon is enough for it. Cut and copy
    // look at the selection, which is still only the text.
    s = states();
    EXPECT_TRUE(s.exportOn);
    EXPECT_FALSE(s.cut || s.copy);
    // One writable object in the selection switches cut and copy on, even with the text selected
    // beside it.
    polygon->Select(pict);
    s = states();
    EXPECT_TRUE(s.cut && s.copy && s.clear);
    EXPECT_EQ(pict->GetPictureTarget(), 1);
}

TEST_F(PictLayerTest, APointFarBeyondTheScreenRangeReads)
{
    // Its screen bounds sit at the end of the 32-bit range; the margin around them
    // stays inside it.
    size_t count = 0;
    // Both signs are tried because the screen position runs off a different end of the range for
    // each.
    for (const char* y : {"37777777777777777777777774", "-37777777777777777777777774"}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(Import(std::string("2 river\n1 2\n3 ") + y + "\n", false), "");
        // The layer is not emptied between the two rounds, so it holds one object after the first
        // and two after the second.
        EXPECT_EQ(Objects().size(), ++count);
    }
    // Objects this far out can still be written; only the first line is compared.
    EXPECT_EQ(Exported().substr(0, 8), "2 river\n");
}
