// The layers and parameters dialog through the document's command 520 on the real
// resource file: every operation is checked in the document itself, at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "AExpression.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "ALayersDialog.h"
#include "ALayersList.h"
#include "AMeshDocument.h"
#include "ApplicationFixture.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "LBOX.h"
#include "WGT.h"

namespace {

constexpr int32_t kAll = ALayerInfo::kAllKinds;
const char* const kCalculationAlert = "' cannot be used in a calculation because it begins with a digit or contains "
                                      "'+', '-', '*', '/' etc. ";

class LayersDialog : public ApplicationFixture {
protected:
    void TearDown() override
    {
        ApplicationFixture::TearDown();
        if (!directory.empty())
            std::filesystem::remove_all(directory);
    }
    AMeshDocument* Document()
    {
        if (AMeshDocument* front = Front())
            document = front;
        return document;
    }
    ALayerManager* Layers() { return Document()->GetLayerManager(); }
    ALayersDialog* Dialog() { return dynamic_cast<ALayersDialog*>(AWindow::FromToolkit(driver.FrontWindow())); }
    // The document's layer names, in order.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < Layers()->GetLayerCount(); ++i)
            names.emplace_back(Layers()->GetLayer(i)->GetName().CStr());
        return names;
    }
    ALayerInfo* Info(const std::string& name)
    {
        ALayer* layer = Layers()->GetLayerByName(String(name.c_str()));
        return layer ? layer->GetLayerInfo() : nullptr;
    }
    std::vector<std::string> ParameterNames(const std::string& layer)
    {
        std::vector<std::string> names;
        if (ALayerInfo* info = Info(layer))
            for (int32_t i = 0; i < info->CountParameters(kAll); ++i)
                names.emplace_back(info->GetParameterName(kAll, i).CStr());
        return names;
    }
    std::string CurrentName() { return Layers()->GetCurrentLayer()->GetName().CStr(); }
    bool Enabled(const std::string& widget) { return WGT_IsEnabled(driver.Widget(widget)); }
    bool Shown(const std::string& widget) { return WGT_IsVisible(driver.Widget(widget)); }
    std::vector<std::string> AlertTexts(size_t from = 0) const
    {
        std::vector<std::string> texts;
        for (size_t i = from; i < driver.Alerts().size(); ++i)
            texts.push_back(driver.Alerts()[i].text);
        return texts;
    }
    // Runs before (in the main loop), opens the dialog, then runs each step in it;
    // the last step closes it.
    void ThenInDialog(std::function<void()> before, std::vector<std::function<void()>> steps)
    {
        Then([this, before = std::move(before)] {
            Document();
            before();
            driver.ChooseMenuItem(kCmdLayers);
        });
        for (auto& step : steps)
            Then(std::move(step));
    }
    void ThenQuitWithoutSaving(std::function<void()> last = [] {})
    {
        Then([this, last = std::move(last)] {
            last();
            driver.AnswerAlert("Don't Save");
            driver.Close();
        });
    }

    std::string directory;
    AMeshDocument* document = nullptr;
};

TEST_F(LayersDialog, NewLayersTakeTheFirstFreeDefaultNameInAnyLetterCase)
{
    std::vector<std::string> afterFirst, afterAll;
    std::string kind;
    bool changeable = false;
    ThenInDialog([] {}, {
                            [&] { driver.PressButton("New*TButton"); },
                            [&] {
                                afterFirst = Names();
                                Dialog()->RenameLayer(2, String("new layer"), false, false);
                                driver.PressButton("New*TButton");
                            },
                            [&] { driver.PressButton("New*TButton"); },
                            [&] {
                                afterAll = Names();
                                kind = Info("New Layer 2")->GetKindName().CStr();
                                changeable = Info("New Layer 2")->GetFirstFlag() != 0;
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(afterFirst, (std::vector<std::string>{"Domain Outline", "New Layer", "Mesh", "Grid", "Density", "Maps"}))
        << "after the current layer, in the document at once";
    EXPECT_EQ(afterAll, (std::vector<std::string>{"Domain Outline", "new layer", "New Layer 1", "New Layer 2", "Mesh",
                                                  "Grid", "Density", "Maps"}));
    EXPECT_EQ(kind, "Information");
    EXPECT_TRUE(changeable);
}

} // namespace
