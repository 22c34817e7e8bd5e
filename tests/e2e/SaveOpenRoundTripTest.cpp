// A document saved, reopened and saved again through the program's menus
// writes the same bytes: every sample document, and a new document with
// something on every layer kind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AExpression.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "ARealType.h"
#include "CommandNumbers.h"
#include "ScratchApplicationFixture.h"

namespace {

class SaveOpenRoundTrip : public ScratchApplicationFixture {
protected:
    std::string Path(const std::string& name) const { return directory + "/" + name; }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Opens the document, saves a copy of it under copy through "Save a Copy..." and closes it.
    void SaveACopy(const std::string& document, const std::string& copy)
    {
        Then([this, copy] {
            driver.AnswerFileChooser(copy);
            driver.ChooseMenuItem(kCmdSaveACopy);
        });
        Then([this] {
            if (Front() != nullptr && Front()->GetChangeCount() != 0)
                driver.AnswerAlert("Don't Save");
            driver.Close();
        });
        Run({document});
    }
    // The copy of a copy of the document equals the first copy, and a third generation too.
    void ExpectStable(const std::string& document, const std::string& stem)
    {
        const std::string first = Path(stem + "-1.tsb"), second = Path(stem + "-2.tsb"), third = Path(stem + "-3.tsb");
        SaveACopy(document, first);
        SaveACopy(first, second);
        SaveACopy(second, third);
        const std::string a = Bytes(first), b = Bytes(second), c = Bytes(third);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "the reopened copy wrote other bytes";
        EXPECT_TRUE(b == c) << "the third generation wrote other bytes";
        EXPECT_TRUE(driver.Alerts().empty()) << driver.Alerts()[0].text;
    }
};

TEST_F(SaveOpenRoundTrip, EverySampleDocumentWritesTheSameBytesAfterReopening)
{
    for (const char* sample : {"aquifer", "autogrid", "grid", "meshing"}) {
        SCOPED_TRACE(sample);
        ExpectStable(std::string(TESSORAND_EXAMPLES) + "/" + sample + ".tsb", sample);
    }
}

// A new document with something on every layer kind: domain and density
// contours, a mesh and a picture imported through the menus, and a grid with
// a block parameter and a stored block value.
TEST_F(SaveOpenRoundTrip, ADocumentWithEveryLayerKindWritesTheSameBytesAfterReopening)
{
    const std::string document = Path("every-kind.tsb");
    auto write = [this](const std::string& name, const std::string& text) {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    };
    const std::string domain = write("domain.txt", "## Name:outline\n6 2\n3 2\n23 2\n27 10\n19 18\n3 16\n3 2\n"
                                                   "## Name:island\n5 0\n7 5\n11 5\n11 9\n7 9\n7 5\n"
                                                   "1 0.6\n18 8\n1 0.6\n10 14\n");
    const std::string density = write("density.txt", "5 0.8\n16 11\n21 11\n21 15\n16 15\n16 11\n1 0.25\n4 18\n");
    const std::string mesh = write("mesh.txt", "2 4\nN 1 2 2\nN 2 8.5 2\nN 3 8.5 7.25\nN 4 2 7.25\n"
                                               "E 1 1 2 3\nE 2 1 3 4\n");
    const std::string picture = write("map.txt", "3 river\n1 1\n5 4.5\n9.25 3\n1 well\n12 12\n");
    auto import = [this](const char* layer, const std::string& file) {
        Then([this, layer, file] {
            Front()->GetLayerManager()->SetCurrentLayer(Front()->GetLayerManager()->GetLayerByName(String(layer)));
            AMenuBarManager::MarkMenusDirty();
            driver.AnswerFileChooser(file);
            driver.ChooseMenuItem(kCmdImportText);
        });
    };
    import("Domain Outline", domain);
    import("Density", density);
    import("Mesh", mesh);
    import("Maps", picture);
    Then([&] {
        auto* layer = dynamic_cast<AGridLayer*>(Front()->GetLayerManager()->GetLayerByName(String("Grid")));
        ASSERT_NE(layer, nullptr);
        Front()->GetLayerManager()->SetCurrentLayer(layer);
        const ARect world(APoint(1, 1), APoint(25, 19));
        auto* grid = A_NEW AGraphicGrid(layer, layer->WorldRectToScreen(world), 0, 6, 6);
        layer->SetGrid(grid);
        grid->ResizeTo(nullptr, world);
        grid->DeactivateBlock(ABlockId(1, 1));
        auto* k = A_NEW AExpression(layer);
        k->SetText(String("2.5"));
        layer->AddParameter(0x80, String("K"), String(""), ARealType::Instance(), k);
        grid->GetCellValues().SetCellValue(AOverrideValues::KeyOf(k), ABlockId(2, 3), GeneralValue(7.0));
        AMenuBarManager::MarkMenusDirty();
        driver.AnswerFileChooser(document);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
    ASSERT_TRUE(driver.Alerts().empty()) << driver.Alerts()[0].text;
    for (const char* tag : {"gecf", "gcfm", "gnod", "gelt", "ggrd", "Pcpg"})
        if (Bytes(document).find(tag) == std::string::npos)
            ADD_FAILURE() << "no record " << tag;
    ExpectStable(document, "every-kind");
}

// Every layer with a colour scale has its colours as soon as the document is
// open, not only the current one.
TEST_F(SaveOpenRoundTrip, EveryLayerOfAnOpenedDocumentHasItsColours)
{
    int32_t scales = 0;
    for (const char* sample : {"aquifer", "autogrid", "grid", "meshing"}) {
        SCOPED_TRACE(sample);
        std::vector<std::string> without;
        Then([&] {
            ALayerManager* manager = Front()->GetLayerManager();
            for (int16_t i = 0; i < manager->GetLayerCount(); ++i) {
                ALayer* layer = manager->GetLayer(i);
                if (!layer->HasColorScale())
                    continue;
                ++scales;
                const double middle = (layer->GetColorMin() + layer->GetColorMax()) / 2;
                if (layer->GetColorForValue(GeneralValue(middle)) == nullptr)
                    without.emplace_back(layer->GetName().CStr());
            }
            driver.Close();
        });
        Run({std::string(TESSORAND_EXAMPLES) + "/" + sample + ".tsb"});
        EXPECT_TRUE(without.empty()) << without.size() << " layers without colours, the first " << without[0];
    }
    EXPECT_GT(scales, 4) << "the samples have layers with colour scales beside the current one";
}

} // namespace
