// The contour text the information layer writes for Export, Cut and Copy.
#include <gtest/gtest.h>

#include <sstream>

#include "ACommandHandler.h"
#include "AContourLayer.h"
#include "AExpression.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayerDocument.h"
#include "ARealType.h"

namespace {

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

    String copyDelimiter = String("^t");
    String exportDelimiter = String(",");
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
        layer.SyncFamilyKeys(nullptr);
        well = Add(Points({{512345.678, 5712345.12}}), "W1");
        square = Add(Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), "Lake");
        line = Add(Points({{0.5, 20}, {1e-7, 2.5e6}}), "");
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

    TextDocument document;
    AContourLayer layer;
    AExpression* head = nullptr;
    AGraphicContour* well = nullptr;
    AGraphicContour* square = nullptr;
    AGraphicContour* line = nullptr;
};

} // namespace

TEST(ContourExportTest, BlocksWithNamesValuesAndDelimiters)
{
    ExportFixture f;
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
    GeneralValue missing;
    missing.SetStatus(GeneralValue::kNotAvailable);
    f.layer.GetFamily()->SetOverrideValue(f.head, f.square, missing);
    const std::string text = f.Text(0, 0);
    EXPECT_NE(text.find("\n5,$N/A,$NaN\n"), std::string::npos) << text;
}
