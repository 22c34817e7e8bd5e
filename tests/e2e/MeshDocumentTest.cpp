// The product's document through the real application on the real resource file:
// a new document's layers, the scale-and-units dialog, a preference, save, close and
// reopen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ACommandMessage.h"
#include "AExpression.h"
#include "ARealType.h"
#include "ScratchApplicationFixture.h"
#include "ADocumentWindow.h"
#include "AFile.h"
#include "AIconHandle.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "AParamRequest.h"
#include "AMenuBarManager.h"
#include "AMeshDocument.h"
#include "APendingError.h"
#include "ARGS.h"
#include "AScaleManager.h"
#include "ASearchRequest.h"
#include "ATessorandApplication.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "RES.h"
#include "RLIB.h"

namespace {

// The tests here queue lambdas with Then and play them with Run, so captured locals must be
// declared before Run and are checked after it. What a menu choice or button press brings about is
// read in a following step, since the program has to handle the input first. Answers to alerts,
// choosers and popups are handed to the driver before the input that opens them.
class MeshDocuments : public ScratchApplicationFixture {
protected:
    static std::vector<std::string> LayerNames(AMeshDocument* document)
    {
        std::vector<std::string> names;
        ALayerManager* layers = document->GetLayerManager();
        for (int32_t i = 0; i < layers->GetLayerCount(); ++i)
            names.emplace_back(layers->GetLayer(i)->GetName().CStr());
        return names;
    }
    std::string Path(const std::string& name) const { return directory + "/" + name; }
};

// Holds plain copies and no pointers into the document, so that two states can still be compared
// once their documents are closed.
struct Snapshot {
    std::vector<std::string> layers;
    std::string title;
    int32_t screenKind = -1, realKind = -1, xCode = 0, yCode = 0;
    double screenCount = 0, realCount = 0, pointsPerUnit = 0;
    ARect drawing;
    int32_t wrap = 0;
    std::string copyPasteDelimiter;
    int32_t largeIcons = -1, colorsLever = -1;

    // The layer list is emptied before it is filled, so taking a second snapshot into the same
    // object does not append to the first; the other fields are simply overwritten.
    void Take(AMeshDocument* document)
    {
        ALayerManager* manager = document->GetLayerManager();
        layers.clear();
        for (int32_t i = 0; i < manager->GetLayerCount(); ++i)
            layers.emplace_back(manager->GetLayer(i)->GetName().CStr());
        title = document->GetTitle().CStr();
        AScaleManager* scale = document->GetScaleManager();
        screenKind = scale->GetScreenUnitKind();
        realKind = scale->GetRealUnitKind();
        xCode = scale->GetXOrientation();
        yCode = scale->GetYOrientation();
        screenCount = scale->GetScreenCount();
        realCount = scale->GetRealCount();
        // The reciprocal of the world distance that one screen unit covers along x: if one unit
        // spans 0.5 world units, the result is 2. The y distance is not looked at.
        pointsPerUnit = 1.0 / (scale->ScreenToWorldDistance(AScreenPoint{1, 1}).x);
        drawing = scale->GetDrawingRect();
        wrap = document->GetPreferences().Wrap;
        copyPasteDelimiter = document->GetPreferences().CopyPasteDelimiter.CStr();
        largeIcons = document->UsesLargeIcons();
        colorsLever = document->GetColorsLever();
    }
};

// The order matters as well as the names: tests address layers by index, so 0 is "Domain Outline"
// and 2 is "Grid". The size also serves as the expected layer count of a new document.
const std::vector<std::string> kDefaultLayerNames = {"Domain Outline", "Mesh", "Grid", "Density", "Maps"};

// Three snapshots carry the test: the new document, the same one after the dialog and preference
// changes, and the one read back from disk in a second run. The last is compared with the second,
// doubles included, with exact equality.
TEST_F(MeshDocuments, NewDocumentChangedSavedClosedAndReopenedEqual)
{
    const std::string path = Path("model.tsb");
    Snapshot fresh, changed;
    bool modifiedAfterScale = false;
    Then([&] {
        fresh.Take(Front());
        driver.ChooseMenuItem(kCmdScaleUnits);
    });
    // Inside the scale-and-units dialog: 1 cm stands for 250 meters, axes reversed on x.
    Then([&] {
        // The twenty backspaces erase up to twenty characters already in the field, so that the
        // old number does not mix with the typed 250.
        driver.TypeInto("RealUnitsCount*TField", std::string(20, '\b') + "250");
        driver.ChooseComboElement("RealUnits*CBox", "meter");
        driver.PressButton("UpNLeft*TButton");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        // Read before the preferences are touched, so that a nonzero count can come only from the
        // confirmed dialog.
        modifiedAfterScale = Front()->GetChangeCount() != 0;
        // The preferences are set directly, without a dialog, and before the snapshot, which
        // therefore holds 72 and the comma.
        Front()->GetPreferences().Wrap = 72;
        Front()->GetPreferences().CopyPasteDelimiter = ",";
        changed.Take(Front());
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    // Closing waits for a step of its own so that the save is done first. A document with unsaved
    // changes would raise the save question, which the check for no alerts below would catch.
    Then([&] { driver.Close(); });
    Run();

    EXPECT_EQ(fresh.layers, kDefaultLayerNames);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows "untitled" is left open.
    EXPECT_EQ(fresh.title.rfind("untitled", 0), 0u) << fresh.title;
    EXPECT_EQ(fresh.realKind, 2);
    EXPECT_EQ(fresh.realCount, 1.0);
    EXPECT_TRUE(modifiedAfterScale) << "the scale command changes its target";
    EXPECT_EQ(changed.realCount, 250.0);
    // The new document had kind 2, so a dialog whose unit choice was ignored would fail here.
    EXPECT_EQ(changed.realKind, 1);
    EXPECT_EQ(changed.xCode, -2);
    EXPECT_EQ(changed.yCode, 1);
    EXPECT_TRUE(driver.Alerts().empty());
    // Stops the test if nothing was saved, since the tag checks and the second run would then fail
    // for a misleading reason.
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    for (const char* tag : {"msdc", "SMgr", "LMgr", "layr"})
        EXPECT_NE(bytes.str().find(tag), std::string::npos) << tag;
    // A tag that is not found gives npos, the largest size_t, so a missing "SMgr" would pass this
    // comparison; the loop above has to rule that out.
    EXPECT_LT(bytes.str().find("msdc"), bytes.str().find("SMgr")) << "the scale manager is the record's first field";

    Snapshot reopened;
    Then([&] {
        reopened.Take(Front());
        driver.Close();
    });
    // Run gets the saved path, so the first queued step already finds the reopened document in
    // front.
    Run({path});
    EXPECT_EQ(reopened.layers, kDefaultLayerNames);
    EXPECT_EQ(reopened.title, "model.tsb");
    EXPECT_EQ(reopened.screenKind, changed.screenKind);
    EXPECT_EQ(reopened.realKind, changed.realKind);
    EXPECT_EQ(reopened.xCode, changed.xCode);
    EXPECT_EQ(reopened.yCode, changed.yCode);
    EXPECT_EQ(reopened.screenCount, changed.screenCount);
    EXPECT_EQ(reopened.realCount, changed.realCount);
    EXPECT_EQ(reopened.pointsPerUnit, changed.pointsPerUnit);
    EXPECT_EQ(reopened.drawing.origin.x, changed.drawing.origin.x);
    EXPECT_EQ(reopened.drawing.origin.y, changed.drawing.origin.y);
    EXPECT_EQ(reopened.drawing.size.x, changed.drawing.size.x);
    EXPECT_EQ(reopened.drawing.size.y, changed.drawing.size.y);
    // Compared with the literal, not the earlier snapshot, so the value is tied to what the test
    // itself set.
    EXPECT_EQ(reopened.wrap, 72);
    EXPECT_EQ(reopened.copyPasteDelimiter, ",");
    EXPECT_EQ(reopened.largeIcons, changed.largeIcons);
    EXPECT_EQ(reopened.colorsLever, changed.colorsLever);
}

// Leaves the document with that many layers: the first ones of the default table and
// then information layers.
void SetLayerCount(AMeshDocument* document, int32_t count)
{
    ALayerManager* manager = document->GetLayerManager();
    YBlock<ALayerInfo*> infos;
    int32_t position = 0;
    // Fills the block with infos that this function must delete itself. The position is filled in
    // as well but plays no further part here.
    manager->CopyLayerInfos(infos, &position);
    // Trims from the end so the leading layers keep their order. With five default layers, a count
    // of 1 removes four infos, while 21 removes none. The info is deleted while its slot can still
    // be reached through Last().
    while (infos.Count() > count) {
        A_DELETE(infos.Last());
        infos.RemoveAt(infos.Count() - 1);
    }
    manager->ApplyLayerInfos(infos, nullptr, 1);
    // Frees the remaining infos only after ApplyLayerInfos has read them.
    infos.DeleteAll();
    // Starts at the present count, so going from 5 to 21 layers adds "Extra5" to "Extra20"; after
    // trimming to 1 the loop does not run.
    for (int32_t i = manager->GetLayerCount(); i < count; ++i)
        manager->CreateLayer(String(("Extra" + std::to_string(i)).c_str()), String("Information"), nullptr);
    // The layers were changed by direct calls, not by a menu command, so the menus must be told to
    // refresh before the next step reads them.
    AMenuBarManager::MarkMenusDirty();
}

TEST_F(MeshDocuments, LayerSubmenuListsTwentyLayersThenMoreLayers)
{
    // The cases sit around the limit of twenty items: one layer, with no other to hide, then 21
    // with the extra item still absent, then 22 where it appears.
    struct Case {
        int32_t layers;
        int32_t listed;
        bool more;
        bool hideOthers;
    } cases[] = {{1, 1, false, false}, {21, 20, false, true}, {22, 20, true, true}};
    // Each case has its own Run on a new document, and its results are declared inside the loop so
    // that nothing carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        std::vector<Driver::MenuItemState> items;
        Driver::MenuItemState more, hideOthers, showAll;
        int32_t count = 0;
        Then([&] { SetLayerCount(Front(), c.layers); });
        Then([&] {
            count = Front()->GetLayerManager()->GetLayerCount();
            // Both ends are included and items are stored in command order, so items[i] belongs to
            // layer i. The checks below read twenty entries.
            for (int16_t id = kCmdFirstShowLayer; id <= kCmdLastShowLayer; ++id)
                items.push_back(driver.MenuItem(id));
            more = driver.MenuItem(kCmdMoreLayers);
            hideOthers = driver.MenuItem(kCmdHideOtherLayers);
            showAll = driver.MenuItem(kCmdShowAllLayers);
            driver.Close();
        });
        Run();
        // The item checks mean nothing unless the document really has the number of layers asked
        // for.
        ASSERT_EQ(count, c.layers);
        // For one layer, item 0 must be found and items 1 to 19 must not.
        for (int32_t i = 0; i < 20; ++i)
            EXPECT_EQ(items[size_t(i)].found, i < c.listed) << i;
        EXPECT_EQ(items[0].label, "Hide Domain Outline");
        EXPECT_FALSE(items[0].enabled) << "the visible current layer's own item";
        // With a single layer the second item does not exist, so it has no label or state to
        // check.
        if (c.listed > 1) {
            EXPECT_EQ(items[1].label, "Hide Mesh");
            EXPECT_TRUE(items[1].enabled);
        }
        EXPECT_EQ(more.found, c.more);
        if (c.more) {
            EXPECT_EQ(more.label, "More layers...");
        }
        EXPECT_EQ(hideOthers.enabled, c.hideOthers);
        // No layer is hidden in these cases, so there is nothing for this item to show.
        EXPECT_FALSE(showAll.enabled);
    }
}

TEST_F(MeshDocuments, HidingALayerThroughTheSubmenuEnablesShowAll)
{
    // The starting values are the opposite of what is expected, so the test cannot pass if the
    // second step never runs.
    bool visible = true;
    Driver::MenuItemState item, showAll;
    int32_t count = -1;
    // Offset 2 is the third layer, "Grid", which starts visible; the command therefore hides it
    // and its item then reads "Show Grid".
    Then([&] { driver.ChooseMenuItem(kCmdFirstShowLayer + 2); });
    Then([&] {
        visible = Front()->GetLayerManager()->GetLayer(2)->IsVisible() != 0;
        item = driver.MenuItem(kCmdFirstShowLayer + 2);
        showAll = driver.MenuItem(kCmdShowAllLayers);
        count = Front()->GetChangeCount();
        // Hiding a layer modifies the document, so closing asks whether to save; the answer must
        // be ready before Close.
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_FALSE(visible);
    EXPECT_EQ(item.label, "Show Grid");
    EXPECT_TRUE(showAll.enabled);
    EXPECT_NE(count, 0) << "the command counts as a change";
}

// The drawing-size and scale dialogs confirmed as they open keep every number bit
// for bit, also at projected coordinates that six digits cannot hold.
TEST_F(MeshDocuments, DialogsConfirmedUnchangedKeepTheNumbers)
{
    // The last two arguments are the far corner, giving a size of 1000.25 by 700.125. At six
    // digits 5412345.89 would become 5412350, more than 4 units off, so a dialog that rewrote its
    // own rounded text would be noticed.
    const ARect drawing(3500000.5, 5412345.89, 3500000.5 + 1000.25, 5412345.89 + 700.125);
    ARect before, after;
    double screenBefore = 0, realBefore = 0, screenAfter = 0, realAfter = 0;
    // Starts at 1 so that the check for zero alerts fails if the last step is not reached.
    size_t alerts = 1;
    Then([&] {
        AScaleManager* scale = Front()->GetScaleManager();
        // 0.30000000000000004 is the double just above 0.3, and 100.0 / 3 has no finite decimal
        // form, so both need 17 significant digits to come back unchanged. A failed ASSERT leaves
        // only this lambda, before the dialog is opened.
        ASSERT_TRUE(scale->SetScaleAndUnits(2, 1, 0, 1, 0.30000000000000004, 100.0 / 3));
        ASSERT_TRUE(scale->SetDrawingRect(drawing));
        // The reference values are read back from the manager, so the test measures what the
        // dialogs change and not what the setters store.
        before = scale->GetDrawingRect();
        screenBefore = scale->GetScreenCount();
        realBefore = scale->GetRealCount();
        driver.ChooseMenuItem(kCmdDrawingSize);
    });
    Then([&] { driver.PressButton("Ok*TButton"); });
    Then([&] { driver.ChooseMenuItem(kCmdScaleUnits); });
    Then([&] { driver.PressButton("Ok*TButton"); });
    Then([&] {
        AScaleManager* scale = Front()->GetScaleManager();
        after = scale->GetDrawingRect();
        screenAfter = scale->GetScreenCount();
        realAfter = scale->GetRealCount();
        // Counted before Close, because the save question would otherwise be included.
        alerts = driver.Alerts().size();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(alerts, 0u) << driver.Alerts()[0].text;
    // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0)
        << after.origin.x << " " << after.origin.y << " " << after.size.x << " " << after.size.y;
    EXPECT_EQ(screenAfter, screenBefore);
    EXPECT_EQ(realAfter, realBefore);
}

// The dialog stays open through two refused inputs and is then cancelled, so the drawing must end
// exactly as it began.
TEST_F(MeshDocuments, DrawingSizeRefusesAZeroWidthAndShowsTheDialogAgain)
{
    ARect before, after;
    std::string fieldAfterAlert;
    Then([&] {
        before = Front()->GetScaleManager()->GetDrawingRect();
        driver.ChooseMenuItem(kCmdDrawingSize);
    });
    Then([&] {
        driver.TypeInto("Horizontal*TField", std::string(20, '\b') + "0");
        // The alert appears while Ok is being handled, so its answer is set before the press.
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        fieldAfterAlert = driver.FieldText("Horizontal*TField");
        // The usual C number parsing accepts "inf" as a value, so this input is a number to the
        // parser and has to be refused separately. Its message differs from the one for the zero
        // width.
        driver.TypeInto("HOrigin*TField", std::string(20, '\b') + "inf");
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    Then([&] { driver.PressButton("Cancel*TButton"); });
    Then([&] {
        after = Front()->GetScaleManager()->GetDrawingRect();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    // An ASSERT, because the lines below index the alert list.
    ASSERT_EQ(driver.Alerts().size(), 3u) << "two refusals and the save question";
    EXPECT_EQ(driver.Alerts()[0].text, "Please type a positive number");
    EXPECT_EQ(driver.Alerts()[1].text, "Please type a valid number") << "an infinite origin is no number";
    EXPECT_EQ(fieldAfterAlert, "30") << "the dialog shows the current width again";
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(MeshDocuments, PointerPositionGoesToTheTwoFieldsAndLeavesWithThePointer)
{
    // The last two start as "x" so that the empty strings expected later prove the labels were
    // read after the pointer left.
    std::string expected, first, second, firstAfter = "x", secondAfter = "x";
    Then([&] {
        ALayer* layer = Front()->GetLayerManager()->GetCurrentLayer();
        // The layer shows the position of the logical point under the pointer.
        AScreenPoint logical;
        layer->ToolkitToLogical(AScreenPoint16{10, 20}, &logical);
        expected = layer->FormatPosition(logical).CStr();
        // If the raw and the converted point gave the same text, the test could not tell whether
        // the layer converts at all.
        EXPECT_NE(expected, layer->FormatPosition(AScreenPoint{10, 20}).CStr()) << "the point is not converted";
        // The layer is called directly, not through queued input, so the labels can be read in the
        // same step.
        layer->MouseMoved(AScreenPoint{10, 20});
        first = driver.Label("InfoRuler0*TArea");
        second = driver.Label("InfoRuler*TArea");
        layer->MouseExited();
        firstAfter = driver.Label("InfoRuler0*TArea");
        secondAfter = driver.Label("InfoRuler*TArea");
        driver.Close();
    });
    Run();
    // The position text has two lines: the first belongs to InfoRuler0, the second to InfoRuler.
    // Without a line break npos + 1 would wrap to 0 and the second part would be the whole text,
    // hence the ASSERT.
    const size_t lineBreak = expected.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    EXPECT_EQ(first, expected.substr(0, lineBreak));
    EXPECT_EQ(second, expected.substr(lineBreak + 1));
    EXPECT_EQ(first.rfind("cm x: ", 0), 0u) << first;
    EXPECT_EQ(firstAfter, "");
    EXPECT_EQ(secondAfter, "");
}

TEST_F(MeshDocuments, ColourRangeDialogRefusesAnEmptyRangeAndTakesAValidOne)
{
    // Kept across steps, which works because the document stays open until the last of them has
    // read the range.
    ALayer* layer = nullptr;
    double minimum = 0, maximum = 0;
    Then([&] {
        layer = Front()->GetLayerManager()->GetCurrentLayer();
        layer->RunColorRangeDialog();
    });
    Then([&] {
        // Equal limits are the edge case of the rule: the minimum must be strictly smaller, so 7
        // and 7 are refused.
        driver.TypeInto("Min*TField", std::string(20, '\b') + "7");
        driver.TypeInto("Max*TField", std::string(20, '\b') + "7");
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        // Only the maximum is typed again; the final minimum of 7 shows that the other field kept
        // its text through the refusal.
        driver.TypeInto("Max*TField", std::string(20, '\b') + "5412345.89");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        minimum = layer->GetColorMin();
        maximum = layer->GetColorMax();
        driver.Close();
    });
    Run();
    ASSERT_GE(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text,
              "Please type valid numbers and make sure Minimum value is smaller than the Maximum value");
    EXPECT_EQ(minimum, 7.0);
    EXPECT_EQ(maximum, 5412345.89);
}

TEST_F(MeshDocuments, IconSetsAnswerInRangeAndTheIconSizeItemsEnableEachOther)
{
    std::vector<std::string> names;
    bool noneAtZero = false, noneOutside = false;
    Driver::MenuItemState small, large;
    Then([&] {
        AMeshDocument* document = Front();
        noneAtZero = document->GetIcon(0) == nullptr;
        // Valid icon numbers run from 1 to 10, so these are the neighbours just outside, next to
        // the 0 checked above.
        noneOutside = document->GetIcon(11) == nullptr && document->GetIcon(-1) == nullptr;
        // Read before the small set is chosen, so the highest number is tested on the large set
        // and number 1, in the next step, on the small one.
        names.emplace_back(RES_GetName(document->GetIcon(10)->GetIcon()));
        driver.ChooseMenuItem(kCmdSmallIcons);
    });
    Then([&] {
        names.emplace_back(RES_GetName(Front()->GetIcon(1)->GetIcon()));
        small = driver.MenuItem(kCmdSmallIcons);
        large = driver.MenuItem(kCmdLargeIcons);
        driver.Close();
    });
    Run();
    EXPECT_TRUE(noneAtZero);
    EXPECT_TRUE(noneOutside);
    EXPECT_EQ(names, (std::vector<std::string>{"iTransientIconLarge", "iWellIcon1"}));
    // The item for the size in use is disabled and the other one enabled, so the two swap with
    // each choice.
    EXPECT_FALSE(small.enabled);
    EXPECT_TRUE(large.enabled);
}

TEST_F(MeshDocuments, PrintingPrintsAtZoomOneAndPutsTheZoomBack)
{
    double during = 0, after = 0;
    int32_t printed = -1;
    // Print runs directly inside the step below, so the dialog's answer and the output directory
    // must be in place before Run.
    driver.AnswerPrintDialog(true);
    driver.SetPrintDirectory(directory);
    Then([&] {
        AScaleManager* scale = Front()->GetScaleManager();
        // A zoom other than 1 is needed: starting from 1, a zoom that was never put back would go
        // unnoticed.
        scale->SetZoom(2.0, nullptr, nullptr);
        printed = Front()->Print();
        after = scale->GetZoom();
        // Used as a flag: 1 if at least one page was printed, otherwise 0.
        during = driver.PrintedPages().empty() ? 0 : 1;
        driver.Close();
    });
    Run();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(during, 1) << "a page was printed";
    EXPECT_EQ(after, 2.0);
}

} // namespace

TEST_F(MeshDocuments, EachLayersLastSearchComesBackAfterSaveAndReopen)
{
    const std::string path = Path("searches.tsb");
    // A request of its own for each layer: position i marks every field it touches.
    auto requestFor = [](int32_t i) {
        // For i = 3 this gives domain 3, "layer 3", number -30, icon 4, selection mode 0 and
        // parameter name "P3". The lower bound 0.1 * 3 is 0.30000000000000004, so a save that
        // rounds would show up.
        ASearchRequest request;
        request.SetDomain(i % 4);
        request.SetNameOn(1);
        request.SetNameText(String(("layer " + std::to_string(i)).c_str()));
        request.SetNumberFrom(-10 * i);
        request.SetIcon(int16_t(i + 1));
        request.SetSelectionMode(i % 3);
        request.GetParamRequest(1)->SetFrom(0.1 * i);
        request.GetParamRequest(2)->SetParameterName(String(("P" + std::to_string(i)).c_str()));
        return request;
    };
    std::vector<ASearchRequest> stored;
    Then([&] {
        ALayerManager* manager = Front()->GetLayerManager();
        for (int32_t i = 0; i < manager->GetLayerCount(); ++i) {
            stored.push_back(requestFor(i));
            manager->GetLayer(i)->GetLayerInfo()->SetSearchRequest(stored.back());
        }
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();

    std::vector<ASearchRequest> reopened;
    Then([&] {
        ALayerManager* manager = Front()->GetLayerManager();
        // Copies each request by value, since the comparison takes place after the document is
        // closed.
        for (int32_t i = 0; i < manager->GetLayerCount(); ++i)
            reopened.push_back(*manager->GetLayer(i)->GetLayerInfo()->GetSearchRequest());
        driver.Close();
    });
    Run({path});
    // Both sizes are fixed before the loop indexes the two lists; a document with no layers would
    // otherwise pass without comparing anything.
    ASSERT_EQ(stored.size(), kDefaultLayerNames.size());
    ASSERT_EQ(reopened.size(), stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_TRUE(reopened[i] == stored[i]) << "layer " << i;
        EXPECT_EQ(reopened[i].GetNameText(), stored[i].GetNameText()) << "layer " << i;
    }
    // Guards the loop above: an equality test that accepted unlike requests, or one request stored
    // for both layers, would fail here.
    EXPECT_FALSE(reopened[0] == reopened[1]) << "the requests differ from layer to layer";
}

TEST_F(MeshDocuments, TheColoursMenuButtonSetsTheCurrentLayersColourParameter)
{
    std::string name;
    int32_t byParameter = -1;
    std::string chosen;
    Then([&] {
        // A layer-wide parameter of the current layer to colour by.
        ALayer* layer = Front()->GetLayerManager()->GetCurrentLayer();
        name = "Head";
        layer->AddParameter(16, String("Head"), String("m"), ARealType::Instance(), A_NEW AExpression(layer));
        // The popup opens while the button press is handled, so the item to choose is named first.
        driver.ChoosePopupItem(name);
        driver.PressButton("ColorsMenu*IButton");
    });
    Then([&] {
        ALayer* layer = Front()->GetLayerManager()->GetCurrentLayer();
        byParameter = layer->IsColorByParameter();
        chosen = layer->GetColorParameterName().CStr();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    // The single press must open exactly one popup.
    EXPECT_EQ(driver.PopupCount(), 1);
    EXPECT_EQ(byParameter, 1);
    EXPECT_EQ(chosen, name);
    ASSERT_EQ(driver.Alerts().size(), 1u) << "the choice marked the document modified";
}
