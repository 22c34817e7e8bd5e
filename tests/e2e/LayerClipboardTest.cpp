// Copy and paste of layer objects through the headless clipboard, on a layer kind of
// the test's own whose objects are points, and the Goto dialog at projected
// coordinates.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ACommandMessage.h"
#include "ApplicationFixture.h"
#include "ALRTW.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "ALayerManager.h"
#include "ALayerTypeRegistrar.h"
#include "AMenuBarManager.h"
#include "AMeshDocument.h"
#include "APendingError.h"
#include "ARGS.h"
#include "AScaleManager.h"
#include "ATessorandApplication.h"
#include "AWindow.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "FormatRealRoundTrip.h"
#include "RLIB.h"

namespace {

// Its objects are points, all selected; its text is one "x<delimiter>y" line each.
class PointsLayer : public ALayer {
public:
    PointsLayer(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
        : ALayer(owner, parent, AScreenPoint{}, kind, manager)
    {
        SetCapabilities(1, 0, 1, 1, 0);
    }

    // Returns itself, which ends the search for an owner at this layer.
    AInteractionHandler* GetTopOwner() override { return this; }
    int32_t GetPartCount() override { return int32_t(points.size()); }
    int32_t GetSelectedCount() override { return int32_t(points.size()); }
    int32_t GetKind() override { return 1; }
    bool IsEmpty() override { return points.empty(); }

    // The last argument tells a copy from a file export and picks which of the document's two
    // delimiters is used; the other numbers are ignored, since the whole vector is written either
    // way.
    void ExportObjects(std::ostream& out, int32_t, int32_t, int32_t copyDelimiter) override
    {
        ALayerDocument* document = GetLayerDocument();
        String delimiter = copyDelimiter ? document->GetCopyPasteDelimiter() : document->GetExportDelimiter();
        // A delimiter spelled as the two characters "^t" becomes a real tab here. ImportObjects
        // splits at a tab and at nothing else, so copied text comes back only if this step has
        // run.
        std::string separator = std::string(delimiter.CStr()) == "^t" ? "\t" : delimiter.CStr();
        for (const APoint& p : points)
            out << FormatRealRoundTrip(p.x).CStr() << separator << FormatRealRoundTrip(p.y).CStr() << "\n";
    }
    // Appends to the points already there, so pasting one copied point into a layer that holds it
    // leaves two.
    AObject* ImportObjects(std::istream& in, int32_t, ARect* bounds, int32_t, int64_t, int32_t) override
    {
        std::string line;
        while (std::getline(in, line)) {
            // A line without a tab adds no point, and empty text never enters the loop, so an
            // empty clipboard leaves the vector as it was.
            size_t tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            APoint p;
            // from_chars reads a period as the decimal sign in any locale. The range ends just
            // before the tab, so x cannot run into y.
            std::from_chars(line.data(), line.data() + tab, p.x);
            std::from_chars(line.data() + tab + 1, line.data() + line.size(), p.y);
            points.push_back(p);
            *bounds = bounds->size.x == 0 && bounds->size.y == 0 ? ARect(p.x, p.y, p.x, p.y) : *bounds;
            bounds->Include(p);
        }
        // Null means that there is no import record, so Paste has nothing to offer Undo; the copy
        // and paste test checks that Undo stays disabled.
        return nullptr;
    }

    // Public so that the tests can fill and read it without a command. It goes away with the
    // layer, so a test copies it before closing the document.
    std::vector<APoint> points;
};

ALayer* CreatePoints(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    return A_NEW PointsLayer(owner, parent, kind, manager);
}

ALayerType PointsKind()
{
    ALayerType type;
    type.creator = CreatePoints;
    return type;
}

// Registers the kind during static initialization, before a test starts the application. The name
// must match the one AddPointsLayer gives to CreateLayer.
ALayerTypeRegistrar gPoints("TestPoints", PointsKind());

// Steps given to Then are carried out during Run, so a test copies what it wants to check into
// locals that outlive the steps and compares them after Run.
class LayerClipboard : public ApplicationFixture {
protected:
    // A points layer made current, in a drawing around the projected coordinates.
    PointsLayer* AddPointsLayer()
    {
        ALayerManager* manager = Front()->GetLayerManager();
        auto* layer = dynamic_cast<PointsLayer*>(manager->CreateLayer(String("Wells"), String("TestPoints"), nullptr));
        manager->SetCurrentLayer(layer);
        AScaleManager* scale = Front()->GetScaleManager();
        // 1 cm for 100 meters, so that 2 km fit the view.
        EXPECT_TRUE(scale->SetScaleAndUnits(2, 1, 0, 1, 1.0, 100.0));
        // The drawing is 2000 m on each side, 20 cm at this scale. The test point (3500000.5,
        // 5412345.89) lies inside it, so pasting the point needs no larger extent.
        EXPECT_TRUE(scale->SetDrawingRect(ARect(3499000.0, 5411000.0, 3501000.0, 5413000.0)));
        return layer;
    }
};

// Compares the stored bytes, which is stricter than ==: 0.0 and -0.0 would differ here.
bool SameBits(const APoint& a, const APoint& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(LayerClipboard, CopyAndPasteGiveProjectedPointsBackUnchanged)
{
    // Six digits would turn x into 3.5e+06 and lose the half meter, so these values show whether
    // the text keeps full precision.
    const APoint well{3500000.5, 5412345.89};
    PointsLayer* layer = nullptr;
    std::string clipboard;
    std::vector<APoint> after;
    bool undoable = false;
    Then([&] {
        layer = AddPointsLayer();
        layer->points.push_back(well);
        // The point was added without a command, so the menus must be told to work out again
        // whether Copy is enabled.
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] { driver.ChooseMenuItem(kCmdCopy); });
    Then([&] {
        clipboard = driver.Clipboard();
        driver.ChooseMenuItem(kCmdPaste);
    });
    Then([&] {
        after = layer->points;
        undoable = driver.MenuItem(kCmdUndo).enabled;
        // The answer has to be waiting before Close, which asks about the unsaved change.
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(clipboard, "3500000.5\t5412345.89\n");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(SameBits(after[0], well));
    EXPECT_TRUE(SameBits(after[1], well)) << after[1].x << " " << after[1].y;
    EXPECT_FALSE(undoable) << "the kind answered no import record";
    EXPECT_TRUE(driver.Alerts().size() <= 1u) << "no extent dialog or alert for points inside the drawing";
}

TEST_F(LayerClipboard, EmptyClipboardMakesPasteDoNothing)
{
    PointsLayer* layer = nullptr;
    // Neither start value is the expected one, so a step that never ran cannot pass the checks.
    size_t count = 99;
    int32_t changes = -1;
    driver.SetClipboard("");
    Then([&] {
        layer = AddPointsLayer();
        // Adding the layer may itself count as a change. Starting from 0 leaves only what the
        // paste does.
        Front()->SetChangeCount(0);
        driver.ChooseMenuItem(kCmdPaste);
    });
    Then([&] {
        count = layer->points.size();
        changes = Front()->GetChangeCount();
        driver.Close();
    });
    Run();
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(changes, 0) << "a paste of nothing changes nothing";
}

TEST_F(LayerClipboard, GotoDialogAcceptsItsRangeEndsAndRefusesJustOutside)
{
    std::vector<std::string> ranges;
    std::string x, y;
    // The flash waits on the toolkit's clock.
    driver.SetClockStep(10);
    Then([&] { AddPointsLayer(); });
    Then([&] { driver.ChooseMenuItem(kCmdGotoPosition); });
    Then([&] {
        ranges = {driver.Label("xRange*TArea"), driver.Label("yRange*TArea")};
        x = driver.FieldText("X*TField");
        y = driver.FieldText("Y*TField");
        // The backspaces empty the field first; 30 are more than enough for "3.499e+06". The
        // number typed is 0.0000001 above the upper end, and doubles of this size are still fine
        // enough to tell the two apart.
        driver.TypeInto("X*TField", std::string(30, '\b') + "3501000.0000001");
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        // The refused dialog is still open, so the same field is corrected. Now x is exactly its
        // upper end while y still holds its lower end, 5411000, and both must be accepted.
        driver.TypeInto("X*TField", std::string(30, '\b') + "3501000");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(ranges[0], "3499000.00...3501000.00");
    EXPECT_EQ(ranges[1], "5411000.00...5413000.00");
    EXPECT_EQ(x, "3.499e+06") << "six digits hold it exactly";
    EXPECT_EQ(y, "5.411e+06");
    ASSERT_GE(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, "Please type numbers within the valid range");
}

TEST_F(LayerClipboard, ExportProposesAPlainNameAndReplacesAnOldFileWhole)
{
    // mkdtemp writes the directory's real name over the X's, so this must be a writable array, and
    // it holds the path from then on.
    char pattern[] = "/tmp/tessorand-export-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/Wells_North.exp";
    {
        std::ofstream old(path);
        // The old text is far longer than the 21 bytes of the export, so writing over it without
        // truncating would leave x's at the end. The block closes the file before the export
        // starts.
        old << std::string(200, 'x') << "\n";
    }
    Then([&] {
        PointsLayer* layer = AddPointsLayer();
        // The slash cannot stand in a file name; the proposed name is expected to have an
        // underscore in its place.
        Front()->GetLayerManager()->RenameLayer(layer, String("Wells/North"));
        layer->SetName(String("Wells/North"));
        layer->points.push_back(APoint{3500000.5, 5412345.89});
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        // Both answers are queued before the command that asks for them.
        driver.AnswerFileChooser(path);
        driver.AnswerAlertWith(ALRTW_ANSWER_OK); // replace the old file
        driver.ChooseMenuItem(kCmdExportText);
    });
    Then([&] {
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    ASSERT_EQ(driver.FileChoosers().size(), 1u);
    EXPECT_EQ(driver.FileChoosers()[0].prompt, "Enter export file name:");
    EXPECT_EQ(driver.FileChoosers()[0].defaultName, "Wells_North.exp") << "a plain name in the chosen folder";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "3500000.5\t5412345.89\n") << "the old contents are gone";
    std::filesystem::remove_all(pattern);
}

} // namespace
