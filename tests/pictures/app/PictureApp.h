/*
 * Gives each test a scratch directory and a way to the picture layer of the front document. SetUp
 * makes the directory once the application fixture is up, and TearDown deletes it with its
 * contents. Maps fetches the layer, and Objects reads the container of the layer handed to it.
 * Scale and drawing size are set only when Maps has to switch layers, so later calls keep what a
 * test has changed since.
 */
#pragma once
// The program with its "Maps" layer current in a drawing of 400 by 300
// meters at one pixel per meter, and a folder for the test's files.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../e2e/ApplicationFixture.h"
#include "../PictLayerFixture.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "AScaleManager.h"

class PictureApp : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        // A writable array is needed because mkdtemp overwrites the trailing X characters in
        // place.
        char pattern[] = "/tmp/tessorand-pict-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
    }
    void TearDown() override
    {
        ApplicationFixture::TearDown();
        std::filesystem::remove_all(directory);
    }
    // Inside a step: the front document's "Maps" layer made current.
    APictLayer* Maps()
    {
        ALayerManager* manager = Front()->GetLayerManager();
        auto* layer = dynamic_cast<APictLayer*>(manager->GetLayerByName(String("Maps")));
        // A missing layer, or one of another class, leaves the pointer null, and the null goes
        // back to the caller.
        if (layer && !layer->IsActive()) {
            manager->SetCurrentLayer(layer);
            AScaleManager* scale = Front()->GetScaleManager();
            EXPECT_TRUE(scale->SetScaleAndUnits(2, 1, 0, 1, 1.0, 72 / 2.54));
            EXPECT_TRUE(scale->SetDrawingRect(ARect(0, 0, 400, 300)));
            AMenuBarManager::MarkMenusDirty();
        }
        return layer;
    }
    std::vector<std::string> Objects(APictLayer* layer, bool selectedOnly = false)
    {
        std::vector<std::string> out;
        APictContainer* c = layer->GetContainer();
        for (int32_t i = 0; i < c->GetChildCount(); ++i)
            if (!selectedOnly || c->GetChild(i)->IsSelected())
                out.push_back(Describe(c->GetChild(i)));
        return out;
    }
    std::string Path(const std::string& name) const { return directory + "/" + name; }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the function returns.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name)
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Quit()
    {
        // The answer is queued first because the question comes up while Close is running.
        driver.AnswerAlert("Don't Save");
        driver.Close();
    }

    std::string directory;
};
