// The contour text the information layer writes for Export, Cut and Copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "ACommandHandler.h"
#include "AContourBuilder.h"
#include "AContourLayer.h"
#include "AExpression.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayerDocument.h"
#include "APendingError.h"
#include "ABooleanType.h"
#include "AIntegerType.h"
#include "ARealType.h"
#include "ERR.h"

namespace {

// The least document a layer needs for import and export: it supplies delimiters and says whether
// names and parameters are written, and answers the rest with neutral values. The settings are
// public so that a test can change them between two exports of one layer.
class TextDocument : public ACommandHandler, public ALayerDocument {
public:
    bool AreColorsShown() override { return false; }
    void SetDrawingComplete(int32_t) override {}
    bool IsEmpty() override { return false; }
    AFile* NewFile(int16_t) override { return nullptr; }
    void ColorsPanel() override {}
    String GetCopyPasteDelimiter() override { return copyDelimiter; }
    String GetExportDelimiter() override { return exportDelimiter; }
    bool CopiesNames() override { return names; }
    bool CopiesParameters() override { return parameters; }

    // Written in the caret form; the clipboard text carries a real tab in its place. Export with
    // the clipboard argument at 0 uses the comma instead.
    String copyDelimiter = String("^t");
    String exportDelimiter = String(",");
    // Switches the "## Name:" line of each block. The parameters flag below removes the values
    // after the points count, but the heading line above them still ends in "Value".
    bool names = true;
    bool parameters = true;
};

APointList Points(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return list;
}

// Three contours: a well, a closed square and a line, with the parameter
// "Head" (expression 4) and a second parameter "Zone" (expression 1 / 0).
struct ExportFixture {
    ExportFixture() : layer(&document, nullptr, AScreenPoint{}, String("Information"), nullptr)
    {
        layer.GetLayerInfo()->SetParameterName(ALayerInfo::kAllKinds, String("Head"), 0);
        head = layer.GetParameterExpression(AGraphicContourFamily::kContourParameter, 0);
        head->SetText(String("4"));
        AExpression* zone = A_NEW AExpression(&layer);
        zone->SetText(String("1 / 0"));
        layer.AddParameter(AGraphicContourFamily::kContourParameter, String("Zone"), String(), ARealType::Instance(),
                           zone);
        // The keys are synchronised once both parameters exist and before contours and override
        // values are added. A test that adds more parameters later has to synchronise again before
        // it stores values for them.
        layer.SyncFamilyKeys(nullptr);
        well = Add(Points({{512345.678, 5712345.12}}), "W1");
        // The last vertex repeats the first, which makes the contour closed; the repeat is counted
        // and written, so this block says 5 points.
        square = Add(Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), "Lake");
        // The coordinates reach both exponent forms, 1e-07 and 2.5e+06, while the well's
        // seven-digit coordinate is written in full. The empty name still gives a "## Name:" line.
        line = Add(Points({{0.5, 20}, {1e-7, 2.5e6}}), "");
        // The well alone gets a stored value. The square and the line have none and export the
        // result of the expression, 4.
        layer.GetFamily()->SetOverrideValue(head, well, GeneralValue(1234.5678));
    }
    AGraphicContour* Add(const APointList& points, const char* name)
    {
        AGraphicContour* contour = layer.CreateContour(points);
        contour->SetName(String(name));
        layer.AddContour(contour);
        return contour;
    }
    std::string Text(int32_t selectedOnly, int32_t clipboard)
    {
        std::ostringstream out;
        layer.ExportObjects(out, 0, selectedOnly, clipboard);
        return out.str();
    }

    // Declared before the layer, which is handed its address and goes on asking it for settings.
    // Members are built in this order and destroyed in reverse, so the document outlives the
    // layer.
    TextDocument document;
    AContourLayer layer;
    // This expression is also the key under which a contour's value of "Head" is stored and looked
    // up. Each fixture has its own, so the key of one must not be used with the family of another.
    AExpression* head = nullptr;
    AGraphicContour* well = nullptr;
    AGraphicContour* square = nullptr;
    AGraphicContour* line = nullptr;
};

} // namespace

TEST(ContourExportTest, BlocksWithNamesValuesAndDelimiters)
{
    ExportFixture f;
    // An empty line stands before each block but the first. The count line holds the number of
    // points and then one value per parameter, in the order they were added; dividing by zero
    // gives $NaN for "Zone".
    EXPECT_EQ(f.Text(0, 1), "## Name:W1\n# Points Count\tValue\n1\t1234.5678\t$NaN\n# X pos\tY pos\n"
                            "512345.678\t5712345.12\n"
                            "\n## Name:Lake\n# Points Count\tValue\n5\t4\t$NaN\n# X pos\tY pos\n"
                            "0\t0\n10\t0\n10\t10\n0\t10\n0\t0\n"
                            "\n## Name:\n# Points Count\tValue\n2\t4\t$NaN\n# X pos\tY pos\n"
                            "0.5\t20\n1e-07\t2.5e+06\n");
    f.document.names = false;
    f.document.parameters = false;
    EXPECT_EQ(f.Text(0, 0), "# Points Count,Value\n1\n# X pos,Y pos\n512345.678,5712345.12\n"
                            "\n# Points Count,Value\n5\n# X pos,Y pos\n0,0\n10,0\n10,10\n0,10\n0,0\n"
                            "\n# Points Count,Value\n2\n# X pos,Y pos\n0.5,20\n1e-07,2.5e+06\n");
    // Only the third contour selected: its block still follows an empty line.
    f.line->SetFlags(AGraphicItem::kSelected);
    EXPECT_EQ(f.Text(1, 1), "\n# Points Count\tValue\n2\n# X pos\tY pos\n0.5\t20\n1e-07\t2.5e+06\n");
    // A layer that never needed its family writes nothing.
    AContourLayer empty(&f.document, nullptr, AScreenPoint{}, String("Information"), nullptr);
    std::ostringstream out;
    empty.ExportObjects(out, 0, 0, 0);
    EXPECT_EQ(out.str(), "");
}

TEST(ContourExportTest, AValueNotAvailable)
{
    ExportFixture f;
    f.document.names = false;
    // The value carries nothing but a status. It is written as $N/A, which stays distinct from the
    // $NaN of a failed computation in the next column.
    GeneralValue missing;
    missing.SetStatus(GeneralValue::kNotAvailable);
    f.layer.GetFamily()->SetOverrideValue(f.head, f.square, missing);
    const std::string text = f.Text(0, 0);
    EXPECT_NE(text.find("\n5,$N/A,$NaN\n"), std::string::npos) << text;
}

// Stored Integer values are written right-aligned in 20 characters, Boolean ones as words.
TEST(ContourExportTest, IntegerAndBooleanValuesAsTheirTypesWriteThem)
{
    ExportFixture f;
    f.document.names = false;
    AExpression* layers = A_NEW AExpression(&f.layer);
    layers->SetText(String("7"));
    f.layer.AddParameter(AGraphicContourFamily::kContourParameter, String("Layers"), String(), AIntegerType::Instance(),
                         layers);
    AExpression* wet = A_NEW AExpression(&f.layer);
    wet->SetText(String("2 > 1"));
    f.layer.AddParameter(AGraphicContourFamily::kContourParameter, String("Wet"), String(), ABooleanType::Instance(),
                         wet);
    f.layer.SyncFamilyKeys(nullptr);
    // Both types are stored as 32-bit integers, and the parameter's type decides the text: 1 and 0
    // become True and False for "Wet", while 7 becomes 19 blanks and the digit for "Layers".
    f.layer.GetFamily()->SetOverrideValue(layers, f.well, GeneralValue(int32_t(7)));
    f.layer.GetFamily()->SetOverrideValue(wet, f.well, GeneralValue(int32_t(1)));
    f.layer.GetFamily()->SetOverrideValue(layers, f.square, GeneralValue(int32_t(-42)));
    f.layer.GetFamily()->SetOverrideValue(wet, f.square, GeneralValue(int32_t(0)));
    const std::string text = f.Text(0, 0);
    EXPECT_NE(text.find("\n1,1234.5678,$NaN,                   7,True\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n5,4,$NaN,                 -42,False\n"), std::string::npos) << text;
}

namespace {

// What one import left behind. After a failure the record stays null and the message number is
// set; after a success the caller has to delete the record.
struct Imported {
    bool failed = false;
    uint16_t message = 0;
    AContourBuilder* record = nullptr;
};

// Runs an import inside an error frame, so that a text the layer rejects comes back as a result
// and does not end the test. Callers who don't care about the extent pass no bounds and a local
// rectangle takes it.
Imported Import(AContourLayer& layer, const std::string& text, bool clipboard = false, ARect* bounds = nullptr)
{
    Imported result;
    std::istringstream in(text);
    ARect extent;
    // A number left pending by an earlier import would otherwise be mistaken for one from this
    // text.
    APendingError::Clear();
    ERR_FRAME(frame, "ContourImportTest") {
        // The layer returns a general object. The cast gives null when there is none or when it is
        // of another class, so a null record alone does not mean that the import failed.
        result.record = dynamic_cast<AContourBuilder*>(
            layer.ImportObjects(in, 0, bounds != nullptr ? bounds : &extent, clipboard ? 1 : 0, 0, 0));
    }
    ERR_ON_FAILURE(frame) {
        result.failed = true;
        result.message = APendingError::MessageNumber();
        ERR_Recover(&frame);
    }
    return result;
}

// Built from pointer and length, not from a terminated string, so the comparison covers exactly
// the characters the name holds, a final CR among them.
std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

} // namespace

TEST(ContourImportTest, TheExportReadsBackBitForBit)
{
    ExportFixture f;
    // Two fixtures are used so that the source contours stay alive for comparison. The text is
    // made with the clipboard form and read with the clipboard argument set, after which the
    // contours are expected to be selected.
    const std::string text = f.Text(0, 1);
    ExportFixture g;
    AContourLayer& into = g.layer;
    // An empty layer with the same parameters.
    while (into.GetFamily()->ContourCount() > 0) {
        // Index 0 is taken on each pass because removing a contour moves the others down.
        // RemoveContour only takes it out of the family, so it is deleted here.
        AGraphicContour* c = into.GetFamily()->GraphicContourAt(0);
        into.RemoveContour(c);
        delete c;
    }
    Imported imported = Import(into, text, true);
    ASSERT_FALSE(imported.failed);
    AGraphicContourFamily& family = *into.GetFamily();
    ASSERT_EQ(family.ContourCount(), 3);
    AGraphicContourFamily& source = *f.layer.GetFamily();
    for (int32_t i = 0; i < 3; ++i) {
        AGraphicContour* a = source.GraphicContourAt(i);
        AGraphicContour* b = family.GraphicContourAt(i);
        EXPECT_EQ(Std(b->GetName()), Std(a->GetName()));
        EXPECT_TRUE(b->IsSelected());
        EXPECT_EQ(b->IsClosed(), a->IsClosed());
        ASSERT_EQ(b->VertexCount(), a->VertexCount());
        for (int32_t k = 0; k < a->VertexCount(); ++k)
            EXPECT_EQ(b->GetVertex(k), a->GetVertex(k));
        const GeneralValue head = family.GetOverrideValue(g.head, b, true);
        EXPECT_EQ(head.GetReal(), source.GetOverrideValue(f.head, a, true).GetReal());
        // After the import each value is a stored one, also the 4 that the square and the line had
        // only computed in the source. Changing the expression in the new layer is therefore not
        // expected to change them.
        EXPECT_FALSE(family.IsNotOverridden(g.head, b));
    }
    EXPECT_EQ(family.GetOverrideValue(g.head, family.GraphicContourAt(0), true).GetReal(), 1234.5678);
    EXPECT_EQ(family.GraphicContourAt(0)->GetVertex(0), APoint(512345.678, 5712345.12));
    // Undo takes the contours out, Redo puts them back selected.
    into.UndoImport(imported.record);
    EXPECT_EQ(family.ContourCount(), 0);
    into.RedoImport(imported.record);
    EXPECT_EQ(family.ContourCount(), 3);
    EXPECT_TRUE(family.GraphicContourAt(2)->IsSelected());
    // Undone once more so that the record is deleted while its contours are out of the family. The
    // other tests delete it with the contours still in.
    into.UndoImport(imported.record);
    delete imported.record;
}

TEST(ContourImportTest, EdgeCasesOfTheText)
{
    // An empty firstValue means that the value is not checked, not that it should be empty. Each
    // case marked as failed expects message 3001 and no contours at all.
    struct Case {
        const char* text;
        bool failed;
        uint16_t message;
        int32_t contours;
        const char* name;
        const char* firstValue;
    };
    // The name keyword and the $ words are read in either case, but a blank after the colon
    // belongs to the name. The layer has one parameter, so "1;3" is accepted and "1;3;4" has a
    // value too many. A count of 0 succeeds without a contour, whereas a text without any count
    // fails. One missing vertex at the end is tolerated: "2" with one vertex line is read, "3"
    // with one is not.
    const Case cases[] = {
        {"## name:Lower\n1\t7\n0\t0\n", false, 0, 1, "Lower", "7"},
        {"## Name: Blank\n1\n0\t0\n", false, 0, 1, " Blank", ""},
        {"1 $N/A\n0\t0\n", false, 0, 1, "", "$N/A"},
        {"1 $n/a\n0\t0\n", false, 0, 1, "", "$N/A"},
        {"1 $nan\n0\t0\n", false, 0, 1, "", "$NaN"},
        {"1 $N/\n0\t0\n", true, 3001, 0, "", ""},
        {"1 True\n0\t0\n", true, 3001, 0, "", ""},
        {"1;3;4\n0;0\n", true, 3001, 0, "", ""},
        {"1;3\n0;0\n", false, 0, 1, "", "3"},
        {"2\n10-5\n20\t5\n", false, 0, 1, "", ""},
        {"0\n", false, 0, 0, "", ""},
        {"# only a comment\n\n", true, 3001, 0, "", ""},
        {"3\n0\t0\n", true, 3001, 0, "", ""},
        {"2\n5\t5\n", false, 0, 1, "", ""},
        {"## Name:CR\r\n# Points Count\tValue\r\n2\t5\r\n# X pos\tY pos\r\n0\t0\r\n1\t1\r\n\r\n1\r\n3\t3", false, 0, 2,
         "CR", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExportFixture f;
        AContourLayer layer(&f.document, nullptr, AScreenPoint{}, String("Information"), nullptr);
        layer.GetLayerInfo()->SetParameterName(ALayerInfo::kAllKinds, String("Head"), 0);
        Imported imported = Import(layer, c.text);
        EXPECT_EQ(imported.failed, c.failed);
        EXPECT_EQ(imported.message, c.message);
        // The check is fatal because the first contour is fetched next. For the failing texts it
        // also shows that nothing of a half-read block stays in the layer.
        ASSERT_EQ(layer.GetFamily()->ContourCount(), c.contours);
        if (c.contours > 0) {
            AGraphicContour* first = layer.GetFamily()->GraphicContourAt(0);
            EXPECT_EQ(Std(first->GetName()), c.name);
            if (*c.firstValue != '\0') {
                AExpression* head = layer.GetParameterExpression(ALayerInfo::kLayerWide, 0);
                // Formatting the value first lets one text comparison cover numbers as well as
                // $N/A and $NaN, which have no number to compare.
                EXPECT_EQ(Std(ARealType::Instance()->FormatValue(layer.GetFamily()->GetOverrideValue(head, first, true),
                                                                 nullptr)),
                          c.firstValue);
            }
        }
        // For a failed import this is null, and deleting null does nothing.
        delete imported.record;
    }
}

TEST(ContourImportTest, VertexLinesAndRefusedContours)
{
    ExportFixture f;
    AContourLayer layer(&f.document, nullptr, AScreenPoint{}, String("Information"), nullptr);
    // "10-5" is x = 10 and y = 5; a missing last vertex stays (0, 0).
    Imported a = Import(layer, "3\n10-5\n20,5\n");
    ASSERT_FALSE(a.failed);
    ASSERT_EQ(layer.GetFamily()->ContourCount(), 1);
    AGraphicContour* line = layer.GetFamily()->GraphicContourAt(0);
    // The minus sign ends the first number and acts as a separator, so y is 5 and not -5. The next
    // line shows that a comma separates as well.
    EXPECT_EQ(line->GetVertex(0), APoint(10, 5));
    EXPECT_EQ(line->GetVertex(1), APoint(20, 5));
    EXPECT_EQ(line->GetVertex(2), APoint(0, 0));
    delete a.record;

    // Two equal vertices drop their block, a crossing contour is refused; the
    // other block comes in, and the warning goes without failing the import.
    AContourLayer other(&f.document, nullptr, AScreenPoint{}, String("Information"), nullptr);
    // The first block has two equal points. The second is a line from (100, 100) to (110, 100),
    // and the third runs down x = 105 and would cut it at (105, 100). The line read earlier is the
    // one that stays.
    Imported b = Import(other, "2\n0\t0\n0\t0\n\n2\n100\t100\n110\t100\n\n2\n105\t95\n105\t105\n");
    EXPECT_FALSE(b.failed);
    EXPECT_EQ(APendingError::Kind(), 0);
    EXPECT_EQ(other.GetFamily()->ContourCount(), 1);
    delete b.record;

    // A comment of 250 characters leaves its last 51 as input, not a count.
    AContourLayer third(&f.document, nullptr, AScreenPoint{}, String("Information"), nullptr);
    // The comment line is 250 characters long and the reader takes 199 at a time. The remaining 51
    // no longer begin with "#", so they are read as a count line and the import fails.
    Imported c = Import(third, "#" + std::string(249, 'x') + "\n1\n0\t0\n");
    EXPECT_TRUE(c.failed);
    EXPECT_EQ(third.GetFamily()->ContourCount(), 0);
}

// A CR before the line feed ends the line; a name's own last CR is kept
// through export and import, also when its line is longer than the reader's
// buffer. A name line cut between its CR and line feed loses the CR.
TEST(ContourImportTest, ANameEndingInACarriageReturnKeepsIt)
{
    // With the 8 characters of "## Name:" this name fills the reader's 199 exactly, its own CR
    // being the last. The line's CR and line feed then arrive in the next piece, and the name's CR
    // must not be taken for the line end.
    const std::string longName = std::string(190, 'n') + "\r";
    for (const std::string& name : {std::string("Pond\r"), std::string("Pond\r\r"), longName, std::string("\r")}) {
        SCOPED_TRACE(name.size());
        AContourLayer first(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
        // A text with CR and line feed at the line ends.
        Imported a = Import(first, "## Name:" + name + "\r\n1\r\n5\t5\r\n");
        ASSERT_EQ(first.GetFamily()->ContourCount(), 1);
        EXPECT_EQ(Std(first.GetFamily()->GraphicContourAt(0)->GetName()), name);
        std::ostringstream exported;
        first.ExportObjects(exported, 0, 0, 0);
        AContourLayer second(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
        // The second layer reads what the first one wrote, so the last comparison covers writing
        // and reading together, while the check on the first layer covers reading alone.
        Imported b = Import(second, exported.str());
        ASSERT_FALSE(b.failed);
        ASSERT_EQ(second.GetFamily()->ContourCount(), 1);
        EXPECT_EQ(Std(second.GetFamily()->GraphicContourAt(0)->GetName()), name);
        delete a.record;
        delete b.record;
    }
    AContourLayer cut(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
    // Here 8 + 191 characters fill the buffer just before the CR, so the CR that opens the next
    // piece belongs to the line end and not to the name.
    Imported c = Import(cut, "## Name:" + std::string(191, 'm') + "\r\n1\r\n5\t5\r\n");
    ASSERT_EQ(cut.GetFamily()->ContourCount(), 1);
    EXPECT_EQ(Std(cut.GetFamily()->GraphicContourAt(0)->GetName()), std::string(191, 'm'));
    delete c.record;
}

// A German locale reads the C forms all the same.
TEST(ContourImportTest, AGermanLocaleReadsTheCForms)
{
    ExportFixture f;
    std::locale german;
    try {
        // The constructor throws when the system doesn't know the locale. The test is then
        // skipped, since that says nothing about the reader.
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no German locale";
    }
    std::istringstream in("1\t2.5\n1.25\t3.5\n");
    // German numbers use a decimal comma, so reading 1.25 by the stream's own rules would not give
    // 1.25. The stream is set up here because the Import helper makes its own and would not carry
    // this locale.
    in.imbue(german);
    AContourLayer fourth(&f.document, nullptr, AScreenPoint{}, String("Information"), nullptr);
    ARect extent;
    AObject* record = fourth.ImportObjects(in, 0, &extent, 0, 0, 0);
    ASSERT_EQ(fourth.GetFamily()->ContourCount(), 1);
    EXPECT_EQ(fourth.GetFamily()->GraphicContourAt(0)->GetVertex(0), APoint(1.25, 3.5));
    // The caller's stream must come back with the locale it had, even if the reader works with
    // another one meanwhile.
    EXPECT_EQ(in.getloc(), german);
    delete record;
}

// Contours close to a long edge, as a fuzzed text left them: a well 0.022
// inside a thin outline, and a small ring 0.0005 inside a large one. What is
// kept does not depend on which block stands first, and the export reads back
// into the same contours.
TEST(ContourImportTest, ContoursBesideALongEdgeSurviveExportAndImport)
{
    // The lower edge runs from (1, 2) to (1095, 1) and falls by 1 over 1094. At x = 25 it stands
    // at about 1.978, so the well at (25, 2) lies 0.022 above it, just inside. The well at (20,
    // 105) lies outside, above the upper edge.
    const std::string outline = "5\n2\t95\n1\t20\n1\t2\n1095\t1\n2\t95\n";
    const std::string wells = "1\n2\t9\n\n1\n20\t105\n\n1\n25\t2\n";
    const std::string ring = "5\n0 0\n1000 0\n1000 1000\n0 1000\n0 0\n";
    // Its lowest corner lies within the large ring's tolerance of its edge, but
    // not within its own.
    const std::string diamond = "5\n500 0.0005\n501 1\n500 2\n499 1\n500 0.0005\n";
    // Contours are collected as point lists and sorted by their vertices, x before y, so two
    // layers compare equal even if their families hold the contours in a different order. The
    // order of vertices within a contour still counts.
    auto vertices = [](AContourLayer& layer) {
        std::vector<std::vector<APoint>> contours;
        for (int32_t i = 0; i < layer.GetFamily()->ContourCount(); ++i) {
            AGraphicContour* contour = layer.GetFamily()->GraphicContourAt(i);
            std::vector<APoint> points;
            for (int32_t k = 0; k < contour->VertexCount(); ++k)
                points.push_back(contour->GetVertex(k));
            contours.push_back(points);
        }
        std::sort(contours.begin(), contours.end(), [](const auto& a, const auto& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](APoint p, APoint q) {
                return std::make_pair(p.x, p.y) < std::make_pair(q.x, q.y);
            });
        });
        return contours;
    };
    // Each pair of texts is tried in both orders with the same count expected. The second case
    // also puts two empty lines between blocks, which the reader has to accept like one.
    const std::pair<std::string, int32_t> cases[] = {
        {outline + "\n" + wells, 4},
        {wells + "\n\n" + outline, 4},
        // The two touch: the first one read stays.
        {ring + "\n" + diamond, 1},
        {diamond + "\n" + ring, 1},
    };
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE(text);
        AContourLayer first(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
        Imported a = Import(first, text);
        ASSERT_FALSE(a.failed);
        EXPECT_EQ(first.GetFamily()->ContourCount(), kept);
        std::ostringstream exported;
        first.ExportObjects(exported, 0, 0, 0);
        AContourLayer second(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
        Imported b = Import(second, exported.str());
        ASSERT_FALSE(b.failed);
        // Coordinates are compared without a tolerance. A vertex shifted slightly by writing or
        // reading could move a contour across the nearby edge and change what the second import
        // keeps.
        EXPECT_EQ(vertices(second), vertices(first));
        delete a.record;
        delete b.record;
    }
}
