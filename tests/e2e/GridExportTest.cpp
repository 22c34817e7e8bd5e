// A new document's grid layer exported as text through its menu item: the
// options dialog, the file chooser and the exact file; the options the document
// keeps for the next export and in its file; a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AExpression.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "ABooleanType.h"
#include "AIntegerType.h"
#include "ARealType.h"
#include "CommandNumbers.h"
#include "ScratchApplicationFixture.h"

namespace {

class GridExport : public ScratchApplicationFixture {
protected:
    AGridLayer* GridLayer()
    {
        return dynamic_cast<AGridLayer*>(Front()->GetLayerManager()->GetLayerByName(String("Grid")));
    }
    // The L-shaped sample: 3 by 2 blocks of 10 from (10, 10), the two outer blocks
    // of the upper row inactive, a block parameter K = 2.5 with 7 in row 1, column 2.
    void MakeSample()
    {
        AGridLayer* layer = GridLayer();
        ASSERT_NE(layer, nullptr);
        Front()->GetLayerManager()->SetCurrentLayer(layer);
        const ARect world(APoint(10, 10), APoint(40, 30));
        auto* grid = A_NEW AGraphicGrid(layer, layer->WorldRectToScreen(world), 0, 12, 12);
        layer->SetGrid(grid);
        grid->ResizeTo(nullptr, world);
        ASSERT_EQ(grid->GetColumnLineCount(), 4);
        ASSERT_EQ(grid->GetRowLineCount(), 3);
        for (int32_t i = 0; i < 4; ++i)
            grid->SetColumnLinePos(i, 10.0 * i);
        for (int32_t i = 0; i < 3; ++i)
            grid->SetRowLinePos(i, 10.0 * i);
        grid->DeactivateBlock(ABlockId(2, 2));
        grid->DeactivateBlock(ABlockId(2, 3));
        auto* k = A_NEW AExpression(layer);
        k->SetText(String("2.5"));
        layer->AddParameter(0x80, String("K"), String(""), ARealType::Instance(), k);
        grid->GetCellValues().SetCellValue(AOverrideValues::KeyOf(k), ABlockId(1, 2), GeneralValue(7.0));
        AMenuBarManager::MarkMenusDirty();
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Path(const std::string& name) const { return directory + "/" + name; }
};

} // namespace

TEST_F(GridExport, TheSampleThroughTheMenuWithTabsTitlesAndData)
{
    const std::string output = Path("grid.exp");
    const std::string document = Path("grid.tsb");
    bool tabShown = false, titlesShown = false;
    Then([&] { MakeSample(); });
    Then([&] { driver.ChooseMenuItem(kCmdExportText); });
    // A new document's options: Space and Data on; Tab and Titles chosen.
    Then([&] {
        EXPECT_EQ(driver.State("Space*TButton"), 1);
        EXPECT_EQ(driver.State("Data*TButton"), 1);
        driver.PressButton("Tab*TButton");
        driver.PressButton("Titles*TButton");
        driver.AnswerFileChooser(output);
        driver.PressButton("Ok*TButton");
    });
    // The next export offers the choices again; cancelled, it asks for no file.
    Then([&] { driver.ChooseMenuItem(kCmdExportText); });
    Then([&] {
        tabShown = driver.State("Tab*TButton") == 1;
        titlesShown = driver.State("Titles*TButton") == 1;
        driver.PressButton("Cancel*TButton");
    });
    Then([&] {
        driver.AnswerFileChooser(document);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
    EXPECT_EQ(Read(output), "# Rows\tColumns\tNumber of Sub Parameters\n2\t3\t2\n\n# Rows position\n10\n20\n30\n\n# "
                            "Columns position\n10\n20\n30\n40\n\n# Existency table:\n1\t1\t1\n1\t0\t0\n\nK\n    "
                            "2.500\t    7.000\t    2.500\n    2.500\t    2.500\t    2.500\n");
    EXPECT_TRUE(tabShown);
    EXPECT_TRUE(titlesShown);
    EXPECT_EQ(driver.FileChoosers().size(), 2u) << "the cancelled export asked for no file";

    // The reopened document keeps the options.
    String delimiter;
    int32_t titles = -1;
    Then([&] {
        ALayerDocument* options = Front();
        delimiter = options->GetTextExportOptions().delimiter;
        titles = options->GetTextExportOptions().titles;
        driver.Close();
    });
    Run({document});
    EXPECT_EQ(delimiter, String("\t"));
    EXPECT_EQ(titles, 1);
}

// Integer and Boolean block parameters: a computed value is written as the
// parameter's type writes that number, beside a stored one.
TEST_F(GridExport, ComputedIntegerAndBooleanValuesAsTheirTypesWriteThem)
{
    const std::string output = Path("grid.exp");
    Then([&] {
        MakeSample();
        AGridLayer* layer = GridLayer();
        auto* n = A_NEW AExpression(layer);
        n->SetText(String("3 + 4"));
        layer->AddParameter(0x80, String("N"), String(""), AIntegerType::Instance(), n);
        auto* wet = A_NEW AExpression(layer);
        wet->SetText(String("2 > 1"));
        layer->AddParameter(0x80, String("Wet"), String(""), ABooleanType::Instance(), wet);
        // Stored as an edit stores them: in the parameter's type.
        layer->GetGrid()->GetCellValues().SetCellValue(AOverrideValues::KeyOf(n), ABlockId(1, 1),
                                                       GeneralValue(int32_t(-2)));
        layer->GetGrid()->GetCellValues().SetCellValue(AOverrideValues::KeyOf(wet), ABlockId(2, 3),
                                                       GeneralValue(int32_t(0)));
    });
    Then([&] { driver.ChooseMenuItem(kCmdExportText); });
    Then([&] {
        driver.PressButton("Titles*TButton");
        driver.AnswerFileChooser(output);
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    const std::string seven(19, ' ');
    const std::string text = Read(output);
    EXPECT_NE(text.find("\nN\n" + std::string(18, ' ') + "-2 " + seven + "7 " + seven + "7\n" + seven + "7 " + seven +
                        "7 " + seven + "7\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nWet\nTrue True True\nTrue True False\n"), std::string::npos) << text;
}

TEST_F(GridExport, AFileThatCannotBeWrittenIsReported)
{
    // The chosen file leads to a device that refuses every write.
    const std::string full = Path("full.exp");
    std::filesystem::create_symlink("/dev/full", full);
    Then([&] { MakeSample(); });
    Then([&] { driver.ChooseMenuItem(kCmdExportText); });
    Then([&] {
        // The file exists: replacing it is confirmed first.
        driver.AnswerFileChooser(full);
        for (int i = 0; i < 3; ++i)
            driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        driver.AnswerFileChooser(Path("grid.tsb"));
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
    std::vector<std::string> texts;
    for (const AlertRequest& alert : driver.Alerts())
        texts.push_back(alert.text);
    // The file object, made for a plain file, also says that it cannot open a device.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "File already exists.  Do you want to replace it?");
    EXPECT_EQ(texts.back(), "The export file could not be written.");
}
