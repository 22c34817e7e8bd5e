// Contour text through the Import and Export menu items of an information
// layer: what is kept does not depend on the order of the blocks, an export
// reads back as the same contours, a damaged count changes nothing, the
// extent shown for an import outside the drawing holds every vertex read, and
// computed Integer and Boolean values are written as their types write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ABooleanType.h"
#include "AContourLayer.h"
#include "AExpression.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "CommandNumbers.h"
#include "AIntegerType.h"
#include "FormatRealRoundTrip.h"
#include "ScratchApplicationFixture.h"

namespace {

const char* const kFileFormat = "The file does not hold contour text of the expected form.";
const char* const kRefused =
    "Some contours of the file were not imported: they would cross or touch other contours, or repeat a vertex.";

// A square with a name and an open line inside it, touching nothing.
const char* const kSquare = "## Name:square\n5\n0 0\n10 0\n10 10\n0 10\n0 0\n";
const char* const kLineInside = "2\n2 2\n4 2\n";

class ContourTextImport : public ScratchApplicationFixture {
protected:
    AContourLayer* Density()
    {
        return dynamic_cast<AContourLayer*>(Front()->GetLayerManager()->GetLayerByName(String("Density")));
    }
    std::string Write(const std::string& text)
    {
        const std::string path = directory + "/contours" + std::to_string(files++) + ".txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The density layer's contours as text, name and vertices, sorted.
    std::vector<std::string> Contours()
    {
        std::vector<std::string> all;
        AGraphicContourFamily* family = Density()->GetFamily();
        for (int32_t i = 0; i < family->ContourCount(); ++i) {
            AGraphicContour* contour = family->GraphicContourAt(i);
            std::string text = std::string(contour->GetName().CStr()) + ":";
            for (int32_t k = 0; k < contour->VertexCount(); ++k)
                text += std::string(" ") + FormatRealRoundTrip(contour->GetVertex(k).x).CStr() + "," +
                        FormatRealRoundTrip(contour->GetVertex(k).y).CStr();
            all.push_back(text);
        }
        std::sort(all.begin(), all.end());
        return all;
    }
    void ThenMakeDensityCurrent()
    {
        Then([this] {
            Front()->GetLayerManager()->SetCurrentLayer(Density());
            AMenuBarManager::MarkMenusDirty();
        });
    }
    // Chooses Import with the file, answering the alerts it gives with OK.
    void ThenImport(const std::string& path, int alerts = 0)
    {
        Then([this, path, alerts] {
            for (int i = 0; i < alerts; ++i)
                driver.AnswerAlert("OK");
            driver.AnswerFileChooser(path);
            driver.ChooseMenuItem(kCmdImportText);
        });
    }
    // Inside a step: an unchanged document closes without the question.
    void Quit()
    {
        if (Front()->GetChangeCount() != 0)
            driver.AnswerAlert("Don't Save");
        driver.Close();
    }
    std::vector<std::string> AlertTexts() const
    {
        std::vector<std::string> texts;
        for (const AlertRequest& a : driver.Alerts())
            if (a.text.rfind("Do you want to save", 0) != 0)
                texts.push_back(a.text);
        return texts;
    }

    int files = 0;
};

TEST_F(ContourTextImport, TheOrderOfTheBlocksDoesNotChangeWhatIsKept)
{
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"the square first", std::string(kSquare) + kLineInside},
        {"the line first", std::string(kLineInside) + kSquare},
    };
    std::vector<std::vector<std::string>> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.Alerts();
        const std::string path = Write(c.text);
        std::vector<std::string> seen;
        ThenMakeDensityCurrent();
        ThenImport(path, 1);
        Then([&] {
            seen = Contours();
            Quit();
        });
        const size_t before = AlertTexts().size();
        Run();
        ASSERT_EQ(AlertTexts().size(), before + 1) << "the refused open line is reported";
        EXPECT_EQ(AlertTexts().back(), kRefused);
        kept.push_back(seen);
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], kept[1]);
    EXPECT_EQ(kept[0], std::vector<std::string>{"square: 0,0 10,0 10,10 0,10 0,0"})
        << "an open line may not lie inside a contour of an information layer";
}

TEST_F(ContourTextImport, AnExportReadsBackAsTheSameContours)
{
    // A well and an open line apart from each other and from a square holding an island.
    const std::string path = Write(std::string(kSquare) + "## Name:island\n4\n2 2\n5 2\n3.5 4.25\n2 2\n"
                                                          "## Name:well\n1\n7.5 8\n"
                                                          "## Name:river\n3\n12 1\n14.5 3\n13 9.125\n");
    const std::string exported = directory + "/density.exp";
    std::vector<std::string> before, cleared, after;
    ThenMakeDensityCurrent();
    ThenImport(path);
    Then([&] {
        before = Contours();
        driver.AnswerFileChooser(exported);
        driver.ChooseMenuItem(kCmdExportText);
    });
    Then([&] { driver.ChooseMenuItem(kCmdSelectAll); });
    Then([&] { driver.ChooseMenuItem(kCmdClear); });
    Then([&] {
        cleared = Contours();
        driver.AnswerFileChooser(exported);
        driver.ChooseMenuItem(kCmdImportText);
    });
    Then([&] {
        after = Contours();
        Quit();
    });
    Run();
    EXPECT_TRUE(AlertTexts().empty()) << AlertTexts()[0];
    ASSERT_EQ(before.size(), 4u);
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(after, before) << Read(exported);
}

// A negative count is a damaged text: the import fails with the reader's
// message and leaves the layer as it was, blocks read before it included.
TEST_F(ContourTextImport, ANegativeCountFailsAndChangesNothing)
{
    for (const char* text : {"-1\n", "-5\n1 1\n", "1\n3 3\n-2\n1 1\n"}) {
        SCOPED_TRACE(text);
        const std::string path = Write(text);
        std::vector<std::string> seen;
        int32_t changes = -1;
        ThenMakeDensityCurrent();
        ThenImport(path, 1);
        Then([&] {
            seen = Contours();
            changes = Front()->GetChangeCount();
            driver.Close();
        });
        const size_t before = AlertTexts().size();
        Run();
        ASSERT_EQ(AlertTexts().size(), before + 1);
        EXPECT_EQ(AlertTexts().back(), kFileFormat);
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(changes, 0);
    }
}

// The rectangle shown for contours outside the drawing starts at the first
// vertex read, the origin included.
TEST_F(ContourTextImport, TheExtentOfAnImportHoldsTheOriginVertex)
{
    const std::string path = Write("3\n0 0\n500 0\n500 0\n1\n800 800\n");
    std::string left, top, right, bottom, origin;
    ThenMakeDensityCurrent();
    ThenImport(path, 1);
    // Inside the dialog of an import outside the drawing.
    Then([&] {
        left = driver.Label("ImportLeft*TArea");
        right = driver.Label("ImportRight*TArea");
        top = driver.Label("ImportTop*TArea");
        bottom = driver.Label("ImportBottom*TArea");
        origin = driver.Label("CurLeft*TArea");
        driver.PressButton("Cancel*TButton");
    });
    Then([&] { Quit(); });
    Run();
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left, origin) << "the drawing of a new document starts at the origin";
    EXPECT_EQ(right, "800");
    EXPECT_EQ(top, "800");
    EXPECT_EQ(bottom, origin);
}

// The export file and the clipboard text of a contour whose Integer and
// Boolean parameters are computed, and of one whose values are stored.
TEST_F(ContourTextImport, ComputedIntegerAndBooleanValuesAreWrittenAsTheirTypesWriteThem)
{
    const std::string path = Write("1\n5 5\n## Name:kept\n1 0 -3 0\n7 7\n");
    const std::string exported = directory + "/values.exp";
    std::string clipboard;
    Then([&] {
        AContourLayer* layer = Density();
        auto* n = A_NEW AExpression(layer);
        n->SetText(String("3 + 4"));
        layer->AddParameter(AGraphicContourFamily::kContourParameter, String("N"), String(), AIntegerType::Instance(),
                            n);
        auto* wet = A_NEW AExpression(layer);
        wet->SetText(String("2 > 1"));
        layer->AddParameter(AGraphicContourFamily::kContourParameter, String("Wet"), String(), ABooleanType::Instance(),
                            wet);
        layer->SyncFamilyKeys(nullptr);
        Front()->GetLayerManager()->SetCurrentLayer(layer);
        AMenuBarManager::MarkMenusDirty();
    });
    ThenImport(path);
    Then([&] {
        driver.AnswerFileChooser(exported);
        driver.ChooseMenuItem(kCmdExportText);
    });
    Then([&] { driver.ChooseMenuItem(kCmdSelectAll); });
    Then([&] { driver.ChooseMenuItem(kCmdCopy); });
    Then([&] {
        clipboard = driver.Clipboard();
        Quit();
    });
    Run();
    EXPECT_TRUE(AlertTexts().empty()) << AlertTexts()[0];
    const std::string seven = std::string(19, ' ') + "7";
    const std::string minusThree = std::string(18, ' ') + "-3";
    for (const std::string& text : {Read(exported), clipboard}) {
        EXPECT_NE(text.find("\n1\t0\t" + seven + "\tTrue\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\n1\t0\t" + minusThree + "\tFalse\n"), std::string::npos) << text;
    }
}

} // namespace
