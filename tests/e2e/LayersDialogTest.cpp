// The layers and parameters dialog through the document's command 520 on the real
// resource file: every operation is checked in the document itself, at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "ADocumentWindow.h"
#include "AExpression.h"
#include "ARealType.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AOverrideValues.h"
#include "GeneralValue.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "ALayersDialog.h"
#include "ALayersList.h"
#include "AMAListBox.h"
#include "AMeshDocument.h"
#include "ApplicationFixture.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "EVENT.h"
#include "ALRTW.h"
#include "AContextMenu.h"
#include "AContourLayer.h"
#include "AGraphicContour.h"
#include "APointList.h"
#include "AScroller.h"
#include "LBOX.h"
#include "MENU.h"
#include "WGT.h"

namespace {

// Queues steps that Run later plays in order: one opens the dialog from the main window, the next
// ones work inside it, and a last one quits the application. Steps press widgets through the
// driver or call the dialog's handlers directly, and copy what the document or the screen shows
// into locals of the test, which are compared once Run is back. The answer to an alert, popup menu
// or file chooser is lined up before the call that raises it. Dialog rows and parameter numbers
// count from 1, document indices from 0.
constexpr int32_t kAll = ALayerInfo::kAllKinds;
// Begins with the closing quote of the name, so a caller puts "The name '" and the name itself in
// front. For an empty name the two quotes stand next to each other.
const char* const kCalculationAlert = "' cannot be used in a calculation because it begins with a digit or contains "
                                      "'+', '-', '*', '/' etc. ";

class LayersDialog : public ApplicationFixture {
protected:
    // The application is taken down before its directory goes. Tests that made no directory leave
    // the path empty and skip the removal.
    void TearDown() override
    {
        ApplicationFixture::TearDown();
        if (!directory.empty())
            std::filesystem::remove_all(directory);
    }
    // Remembers the last document that Front() gave and falls back on it when Front() gives none,
    // as can happen while a dialog is in front. It has to be called once while the document window
    // is in front, otherwise the result is null and Layers() would use it.
    AMeshDocument* Document()
    {
        if (AMeshDocument* front = Front())
            document = front;
        return document;
    }
    ALayerManager* Layers() { return Document()->GetLayerManager(); }
    // Null unless the front window is the layers dialog, so steps use it before they press a
    // button that closes the dialog or opens another one.
    ALayersDialog* Dialog() { return dynamic_cast<ALayersDialog*>(AWindow::FromToolkit(driver.FrontWindow())); }
    // The document's layer names, in order.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < Layers()->GetLayerCount(); ++i)
            names.emplace_back(Layers()->GetLayer(i)->GetName().CStr());
        return names;
    }
    // Null for an unknown name. Tests that use the result directly rely on the layer being there.
    // It is looked up by name on each call, because an operation of the dialog can replace the
    // objects behind a layer.
    ALayerInfo* Info(const std::string& name)
    {
        ALayer* layer = Layers()->GetLayerByName(String(name.c_str()));
        return layer ? layer->GetLayerInfo() : nullptr;
    }
    // An unknown layer and a layer without parameters both give an empty list. The indices run
    // over all kinds together, so position 0 here is parameter 1 in the dialog.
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
    // Gives the alerts in the order they came up, so a test can compare the whole list and notice
    // an unexpected one as well as a missing one.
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
        // The callable is moved into the step, because the step runs inside Run, long after this
        // method has returned.
        Then([this, before = std::move(before)] {
            // Called for its side effect: the document is remembered now, while its window is in
            // front, for the steps that run with the dialog open.
            Document();
            before();
            // Opening the dialog ends the step, so the first of the given steps already finds it
            // in front.
            driver.ChooseMenuItem(kCmdLayers);
        });
        // These steps usually hold references to locals of the test. Run must therefore be called
        // while those locals are in scope.
        for (auto& step : steps)
            Then(std::move(step));
    }
    // The callable last runs after the dialog has closed and before the document goes, which makes
    // it the place to read what OK or Cancel left behind.
    void ThenQuitWithoutSaving(std::function<void()> last = [] {})
    {
        Then([this, last = std::move(last)] {
            last();
            // Changes made in the dialog are in the document even after Cancel, so Close asks
            // about saving. The answer is set first because the question comes up inside Close.
            driver.AnswerAlert("Don't Save");
            driver.Close();
        });
    }

    // Set by a test that writes files; TearDown deletes it with its contents.
    std::string directory;
    // Borrowed, not owned. It is refreshed by Document() whenever a document window is in front,
    // so a second Run in the same test does not go on with the document of the first.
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
                                // The default name is now taken in lower case. The next New must
                                // see that and give "New Layer 1" instead of "New Layer".
                                Dialog()->RenameLayer(2, String("new layer"), false, false);
                                driver.PressButton("New*TButton");
                            },
                            [&] { driver.PressButton("New*TButton"); },
                            [&] {
                                afterAll = Names();
                                kind = Info("New Layer 2")->GetKindName().CStr();
                                // A nonzero first flag is read throughout these tests as "the kind
                                // can still be changed".
                                changeable = Info("New Layer 2")->GetFirstFlag() != 0;
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(afterFirst, (std::vector<std::string>{"Domain Outline", "New Layer", "Mesh", "Grid", "Density", "Maps"}))
        << "after the current layer, in the document at once";
    // Each new layer goes below the current row and becomes current itself, so the three stand in
    // the order they were made, between the outline and Mesh.
    EXPECT_EQ(afterAll, (std::vector<std::string>{"Domain Outline", "new layer", "New Layer 1", "New Layer 2", "Mesh",
                                                  "Grid", "Density", "Maps"}));
    EXPECT_EQ(kind, "Information");
    EXPECT_TRUE(changeable);
}

TEST_F(LayersDialog, TakenNamesAreNumberedAndNamesThatCannotBeCalculatedAreKeptAfterTheirAlert)
{
    std::vector<std::string> afterDuplicate, names, alertsAfterDuplicate, alerts;
    ThenInDialog([] {}, {
                            [&] { driver.SelectCell("Layers*LayersList", ALayersList::kName, 2); },
                            [&] { driver.PressButton("Duplicate*TButton"); },
                            [&] {
                                // Row 2 is Mesh, so the copy lands in row 3 as Mesh1 and pushes
                                // Grid to row 4.
                                afterDuplicate = Names();
                                alertsAfterDuplicate = AlertTexts();
                                driver.SelectCell("Layers*LayersList", ALayersList::kName, 4);
                            },
                            [&] {
                                // Lined up for the alert that the edit below raises: "mesh"
                                // differs from the existing "Mesh" only in letter case and counts
                                // as taken.
                                driver.AnswerAlert("OK");
                                // Twenty backspaces are more than the old name is long, so the
                                // cell is empty before the new name is typed.
                                driver.EditCell("Layers*LayersList", ALayersList::kName, 4,
                                                std::string(20, '\b') + "mesh");
                            },
                            [&] {
                                // Meant for "2nd" in the next line, which begins with a digit. The
                                // name is kept after the alert.
                                driver.AnswerAlert("OK");
                                Dialog()->RenameLayer(5, String("2nd"), true, true);
                                // The 25 trailing digits do not fit a 64-bit integer, so counting
                                // on from them in the next line works only on the digits as text.
                                Dialog()->RenameLayer(6, String("Layer1234567890123456789012345"), true, true);
                                // The name was just given to row 6, so this one becomes the number
                                // ending in 346. With the last argument false the number is added
                                // without an alert, which is why two alerts are expected and not
                                // three.
                                Dialog()->RenameLayer(4, String("Layer1234567890123456789012345"), true, false);
                                names = Names();
                                alerts = AlertTexts();
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(afterDuplicate, (std::vector<std::string>{"Domain Outline", "Mesh", "Mesh1", "Grid", "Density", "Maps"}));
    EXPECT_TRUE(alertsAfterDuplicate.empty());
    EXPECT_EQ(names, (std::vector<std::string>{"Domain Outline", "Mesh", "Mesh1", "Layer1234567890123456789012346",
                                               "2nd", "Layer1234567890123456789012345"}));
    // The two texts below are read by index, so the test stops here if the count is wrong.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0], "This name is already used, a number is added to it.") << "Dup Name";
    EXPECT_EQ(alerts[1], "The name '2nd" + std::string(kCalculationAlert));
}

// Calls the two static functions directly and so needs no application fixture.
TEST(LayersDialogNames, TrailingDigitsOfAnyLengthCountOn)
{
    // No digits count as zero and give "1"; "9" carries into a new digit; "007" loses its leading
    // zeros and gives "8". The last case carries through a run of nines too long for an integer
    // type.
    const struct {
        const char* digits;
        const char* next;
    } cases[] = {{"", "1"},    {"3", "4"},       {"9", "10"},
                 {"007", "8"}, {"1999", "2000"}, {"9999999999999999999999999", "10000000000000000000000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(ALayersDialog::IncrementDigits(String(c.digits)).CStr()), c.next) << c.digits;
    // Layer3 itself is free, yet the result is Layer6: the name is counted on at least once, to
    // Layer4, and then past Layer4 and Layer5, which are taken.
    auto taken = [](const String& name) { return name == "Layer4" || name == "Layer5"; };
    EXPECT_EQ(std::string(ALayersDialog::NextFreeName(String("Layer3"), taken).CStr()), "Layer6");
    // The first character never counts as part of the number. "7" therefore has no trailing
    // digits, and a "1" is appended instead of counting on to "8".
    EXPECT_EQ(std::string(ALayersDialog::NextFreeName(String("7"), taken).CStr()), "71") << "the first character stays";
}

TEST_F(LayersDialog, RemovingTheCurrentLastLayerMakesThePreviousOneCurrentAndOneLayerIsNeverRemoved)
{
    std::string currentAfterRemove;
    std::vector<std::string> namesAfterRemove;
    bool removeEnabledAtOne = true, upEnabledAtOne = true, downEnabledAtOne = true;
    std::vector<std::string> refusal;
    ThenInDialog(
        [&] {
            // Without links, so that every layer can go.
            for (int32_t i = 0; i < Layers()->GetLayerCount(); ++i) {
                // A layer that another one links to is refused, as the next test shows, so both
                // links of each layer are cleared before the dialog opens.
                Layers()->GetLayer(i)->GetLayerInfo()->SetDomainLink(nullptr);
                Layers()->GetLayer(i)->GetLayerInfo()->SetContourLink(nullptr);
            }
        },
        {
            [&] { Dialog()->MakeLayerCurrent(5), Dialog()->SelectLayer(5), driver.PressButton("Remove*TButton"); },
            [&] {
                // Row 5, Maps, was both the last and the current layer. With nothing below it, the
                // layer above, Density, has to take over.
                currentAfterRemove = CurrentName();
                namesAfterRemove = Names();
                // Four layers are left, so three removals without a new selection leave one. This
                // also needs the dialog to select a remaining row after each removal.
                for (int i = 0; i < 3; ++i)
                    Dialog()->OnRemoveLayer(nullptr, 0);
                removeEnabledAtOne = Enabled("Remove*TButton");
                upEnabledAtOne = Enabled("Up*TButton");
                downEnabledAtOne = Enabled("Down*TButton");
                // The button is disabled by now, so the handler is called directly. It has to
                // refuse the last layer by itself.
                Dialog()->OnRemoveLayer(nullptr, 0);
                driver.PressButton("Cancel*TButton");
            },
        });
    // Read after the dialog has closed, so the count is that of the document and not of the
    // dialog's own list.
    ThenQuitWithoutSaving([&] { refusal = Names(); });
    Run();
    EXPECT_EQ(currentAfterRemove, "Density");
    EXPECT_EQ(namesAfterRemove, (std::vector<std::string>{"Domain Outline", "Mesh", "Grid", "Density"}));
    EXPECT_FALSE(removeEnabledAtOne);
    EXPECT_FALSE(upEnabledAtOne);
    EXPECT_FALSE(downEnabledAtOne);
    EXPECT_EQ(refusal.size(), 1u);
}

TEST_F(LayersDialog, ALayerThatAnotherLayerLinksToIsNotRemoved)
{
    std::vector<std::string> afterRefusal;
    ThenInDialog([] {}, {
                            [&] {
                                // Density is the density layer of Mesh and Grid.
                                driver.AnswerAlert("OK");
                                // Row 4 is Density. The refusal is raised inside the handler call
                                // below, which is why its answer was set beforehand.
                                Dialog()->SelectLayer(4);
                                Dialog()->OnRemoveLayer(nullptr, 0);
                                afterRefusal = Names();
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(afterRefusal, (std::vector<std::string>{"Domain Outline", "Mesh", "Grid", "Density", "Maps"}));
    // Guards the access to the first alert; without one the test ends here.
    ASSERT_GE(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, "Sorry, this layer is used by another layer and can't be removed...");
}

TEST_F(LayersDialog, LinkBoxesWithoutCandidatesAreDisabledAndEnabledAgainOnceThereAreSome)
{
    bool geographicBefore = true, densityBefore = true, geographicAfter = false, densityAfter = false;
    std::string domainLink;
    ThenInDialog(
        [&] {
            // A document without contour layers.
            YBlock<ALayerInfo*> infos;
            int32_t position = 0;
            // Fills the block with copies of the layer descriptions. The test owns these copies
            // and has to delete them.
            Layers()->CopyLayerInfos(infos, &position);
            // Runs backwards, so that removing an entry does not shift the ones still to be
            // visited.
            for (int32_t i = infos.Count() - 1; i >= 0; --i) {
                // Links are cleared on each description, including those that stay, so none is
                // left pointing to a layer that this loop takes out.
                infos.Item(i)->SetDomainLink(nullptr);
                infos.Item(i)->SetContourLink(nullptr);
                if (infos.Item(i)->HoldsContours()) {
                    // Deleted here because the entry leaves the block in the next line, where
                    // DeleteAll could no longer reach it.
                    A_DELETE(infos.At(i));
                    infos.RemoveAt(i);
                }
            }
            // The layer that was current held contours and is gone, so the first remaining one is
            // marked as the active one before the descriptions are applied.
            infos.Item(0)->SetActive(1);
            Layers()->ApplyLayerInfos(infos, nullptr, 0);
            // The copies are deleted after they have been applied; the document does not depend on
            // them from here on.
            infos.DeleteAll();
        },
        {
            [&] {
                // Row 1 is Mesh now, since the outline layer above it was taken out with the other
                // contour layers.
                Dialog()->SelectLayer(1);
                geographicBefore = Enabled("Geographic*CBox");
                densityBefore = Enabled("Density*CBox");
                // Goes into row 2 as an Information layer. Changing its kind to Domain in the next
                // line makes it a candidate for both boxes.
                Dialog()->OnNewLayer(nullptr, 0);
                Dialog()->ChangeLayerType(2, String("Domain"));
                // The link boxes show the selected layer, so Mesh is selected again before they
                // are looked at.
                Dialog()->SelectLayer(1);
                geographicAfter = Enabled("Geographic*CBox");
                densityAfter = Enabled("Density*CBox");
                driver.ChooseComboElement("Geographic*CBox", "New Layer");
            },
            [&] {
                // A missing link gives an empty string, so the comparison fails with a readable
                // value instead of a null access.
                ALayer* link = Info("Mesh")->GetDomainLink();
                domainLink = link ? link->GetName().CStr() : "";
                driver.PressButton("Cancel*TButton");
            },
        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_FALSE(geographicBefore);
    EXPECT_FALSE(densityBefore);
    EXPECT_TRUE(geographicAfter) << "a domain layer exists now";
    EXPECT_TRUE(densityAfter) << "a domain layer holds contours";
    EXPECT_EQ(domainLink, "New Layer");
}

TEST_F(LayersDialog, OkLeavesEveryLayerTheLayerWideParametersItsKindNeedsAndCancelKeepsWhatWasDone)
{
    // Two runs of the dialog on the same document: the first is left with Cancel, the second with
    // OK. What each one leaves is read between them and at the end.
    std::vector<std::string> mapsAfterOk, newMapsAfterOk, afterCancel;
    bool changeableAfterCancel = false, changeableAfterOk = true;
    ThenInDialog([] {}, {
                            [&] {
                                // The new Information layer brings a value parameter that carries
                                // the layer's name, so the two calls below add numbers 2 and 3.
                                Dialog()->OnNewLayer(nullptr, 0);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->OnNewParameter(nullptr, 0);
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenInDialog(
        [&] {
            // Runs after the first dialog was cancelled and before the second one opens. The
            // layer, its parameters and its changeable kind are all still there.
            afterCancel = ParameterNames("New Layer");
            changeableAfterCancel = Info("New Layer")->GetFirstFlag() != 0;
        },
        {
            [&] {
                // Row 2 is the layer made in the first run. Its kind can still be changed, because
                // Cancel did not end that state.
                Dialog()->ChangeLayerType(2, String("Maps"));
                driver.PressButton("Ok*TButton");
            },
        });
    ThenQuitWithoutSaving([&] {
        // The layer had three layer-wide parameters, "New Layer", "New Parameter" and "New
        // Parameter 1". As a Maps layer it keeps one after OK, and that is the last of them.
        newMapsAfterOk = ParameterNames("New Layer");
        mapsAfterOk = ParameterNames("Maps");
        changeableAfterOk = Info("New Layer")->GetFirstFlag() != 0;
    });
    Run();
    EXPECT_EQ(afterCancel, (std::vector<std::string>{"New Layer", "New Parameter", "New Parameter 1"}));
    EXPECT_TRUE(changeableAfterCancel);
    EXPECT_EQ(newMapsAfterOk, (std::vector<std::string>{"New Parameter 1"})) << "the last layer-wide one stays";
    EXPECT_EQ(mapsAfterOk, (std::vector<std::string>{"Maps"}));
    // OK fixes the kind, unlike the Cancel before it, after which the flag was still set.
    EXPECT_FALSE(changeableAfterOk);
}

TEST_F(LayersDialog, NewParametersGoAfterTheCurrentOneWithTheFirstFreeDefaultName)
{
    std::vector<std::string> names, meshNames;
    int32_t current = 0;
    ThenInDialog([] {}, {
                            [&] {
                                // Parameter 1 is the layer's own value parameter; the next two
                                // calls append "New Parameter" as 2 and "New Parameter 1" as 3,
                                // since each new one becomes current.
                                Dialog()->OnNewLayer(nullptr, 0);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->OnNewParameter(nullptr, 0);
                                // With number 2 current, the next new parameter goes to position 3
                                // and pushes "New Parameter 1" to 4. Both shorter names are taken,
                                // so it is called "New Parameter 2".
                                Dialog()->SelectParameter(2);
                                Dialog()->OnNewParameter(nullptr, 0);
                                names = ParameterNames("New Layer");
                                current = Dialog()->GetCurrentParameterIndex();
                                // Mesh is in row 3 here because the new layer took row 2.
                                Dialog()->SelectLayer(3);
                                Dialog()->OnNewParameter(nullptr, 0);
                                meshNames = ParameterNames("Mesh");
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(names, (std::vector<std::string>{"New Layer", "New Parameter", "New Parameter 2", "New Parameter 1"}));
    EXPECT_EQ(current, 3);
    // Default names are free again in another layer, so the count starts over for Mesh.
    EXPECT_EQ(meshNames, (std::vector<std::string>{"New Parameter"})) << "the first of a layer without parameters";
}

TEST_F(LayersDialog, RenamedParametersDropTrailingBlanksAndAreNumberedAcrossKindsInAnyLetterCase)
{
    std::vector<std::string> meshNames, gridNames, alerts;
    std::vector<int32_t> kinds;
    ThenInDialog([] {}, {
                            [&] {
                                Dialog()->SelectLayer(2);
                                Dialog()->OnNewParameter(nullptr, 0);
                                // Turns the first parameter into an element parameter. The next
                                // one is made with that kind too, hence the two values of 32.
                                Dialog()->OnElementParams(nullptr, 0);
                                Dialog()->OnNewParameter(nullptr, 0);
                                driver.AnswerAlert("OK");
                                // Number 1 is still called "New Parameter", and letter case does
                                // not matter, so a 1 is appended directly. The rename of number 1
                                // has to come after this one, or there would be no clash.
                                Dialog()->RenameParameter(String("NEW PARAMETER"), 2, 0, true, true);
                                // The three trailing blanks are dropped and the name becomes
                                // "Flow", without an alert.
                                Dialog()->RenameParameter(String("Flow   "), 1, 0, true, true);
                                Dialog()->SelectLayer(3);
                                Dialog()->OnNewParameter(nullptr, 0);
                                // "Flow" exists in Mesh, but names are compared within one layer,
                                // so no alert comes and no number is added.
                                Dialog()->RenameParameter(String("Flow"), 1, 3, true, true);
                                Dialog()->OnNewParameter(nullptr, 0);
                                driver.AnswerAlert("OK");
                                // With the trailing blanks dropped nothing is left. The empty name
                                // raises the alert about calculations and is kept all the same.
                                Dialog()->RenameParameter(String("   "), 2, 3, true, true);
                                meshNames = ParameterNames("Mesh");
                                gridNames = ParameterNames("Grid");
                                // The kinds are read from the document's description, by index
                                // from 0, and not from the dialog's rows.
                                for (int32_t i = 0; i < Info("Mesh")->CountParameters(kAll); ++i)
                                    kinds.push_back(Info("Mesh")->GetParameterKind(i));
                                alerts = AlertTexts();
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(meshNames, (std::vector<std::string>{"Flow", "NEW PARAMETER1"}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{32, 32}));
    EXPECT_EQ(gridNames, (std::vector<std::string>{"Flow", ""})) << "a name in another layer is free";
    EXPECT_EQ(alerts, (std::vector<std::string>{"This name is already used, a number is added to it.",
                                                "The name '" + std::string(kCalculationAlert)}));
}

TEST_F(LayersDialog, ADuplicatedParameterLeavesItsNameToTheCopyAndItsExpressionToTheSource)
{
    std::vector<std::string> names;
    AExpression* sourceBefore = nullptr;
    AExpression* sourceAfter = nullptr;
    AExpression* copy = nullptr;
    int32_t current = 0;
    ThenInDialog([] {}, {
                            [&] {
                                Dialog()->SelectLayer(2);
                                // Makes "New Parameter", "New Parameter 1" and "New Parameter 2";
                                // the third is then renamed to "Flow", so the other two show that
                                // they stay untouched.
                                for (int i = 0; i < 3; ++i)
                                    Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->RenameParameter(String("Flow"), 3, 0, false, false);
                                // Index 2 is parameter 3, "Flow". The address of the expression is
                                // noted to see which row has it after the duplication.
                                sourceBefore = Info("Mesh")->GetParameterExpression(kAll, 2);
                                Dialog()->SelectParameter(3);
                                Dialog()->OnDuplicateParameter(nullptr, 0);
                                names = ParameterNames("Mesh");
                                // The copy stands at index 2 and has taken the name "Flow". The
                                // source moved down to index 3 and is now "Flow1".
                                copy = Info("Mesh")->GetParameterExpression(kAll, 2);
                                sourceAfter = Info("Mesh")->GetParameterExpression(kAll, 3);
                                current = Dialog()->GetCurrentParameterIndex();
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(names, (std::vector<std::string>{"New Parameter", "New Parameter 1", "Flow", "Flow1"}));
    // Only the addresses are compared here. The expressions belong to a document that has been
    // closed by now, so they must not be dereferenced after Run.
    EXPECT_EQ(sourceAfter, sourceBefore) << "Flow1 keeps the expression and so its per-object values";
    EXPECT_NE(copy, sourceBefore);
    // Number 4 is the source, so it stays the current parameter although its position and its name
    // have changed.
    EXPECT_EQ(current, 4);
}

TEST_F(LayersDialog, RemovingTheLastParameterLeavesNothingToRemoveMoveOrDuplicate)
{
    std::vector<std::string> names;
    std::vector<bool> enabled;
    size_t removedKeys = 0;
    ThenInDialog([] {}, {
                            [&] {
                                Dialog()->SelectLayer(2);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->OnNewParameter(nullptr, 0);
                                // Removes the second parameter, and the next step removes the
                                // first. The second press needs the dialog to have made the
                                // remaining parameter current.
                                driver.PressButton("RemoveParam*TButton");
                            },
                            [&] { driver.PressButton("RemoveParam*TButton"); },
                            [&] {
                                names = ParameterNames("Mesh");
                                // The four buttons act on a current parameter, and none is left.
                                // The order here is the order of the expected flags.
                                for (const char* button : {"RemoveParam*TButton", "UpParam*TButton",
                                                           "DownParam*TButton", "DuplicateParam*TButton"})
                                    enabled.push_back(Enabled(button));
                                // The dialog remembers the key of each removed parameter; two
                                // removals have to give two keys.
                                removedKeys = static_cast<size_t>(Dialog()->GetRemovedKeys().Count());
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(removedKeys, 2u);
}

TEST_F(LayersDialog, AKindButtonSaysWhenTheExpressionNoLongerParsesAndKeepsTheNewKind)
{
    // Starts with no entries and collects one kind after each button press, so a press without
    // effect shows up as a repeated value.
    std::vector<int32_t> kinds;
    std::vector<std::string> alerts;
    int32_t kindWithoutCurrent = 0, appliedKind = 0;
    ThenInDialog([] {}, {
                            [&] {
                                Dialog()->SelectLayer(2);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->OnNewParameter(nullptr, 0);
                                // An unfinished expression that does not parse. It is stored all
                                // the same, so each later change of kind runs into it.
                                Dialog()->SetExpressionText(String("1 +"), 2, 0);
                                Dialog()->SelectParameter(2);
                                // Each press of a kind button raises its own alert, so an answer
                                // is lined up before each of them.
                                driver.AnswerAlert("OK");
                                driver.PressButton("NodeParams*TButton");
                            },
                            [&] {
                                // The alert has been answered by now, and the new kind is read
                                // from the dialog, not yet from the document.
                                kinds.push_back(Dialog()->GetParameterKind(2, 0));
                                driver.AnswerAlert("OK");
                                driver.PressButton("ElementParams*TButton");
                            },
                            [&] {
                                kinds.push_back(Dialog()->GetParameterKind(2, 0));
                                driver.AnswerAlert("OK");
                                driver.PressButton("LayerParams*TButton");
                            },
                            [&] {
                                kinds.push_back(Dialog()->GetParameterKind(2, 0));
                                // The next apply takes the kind into the document.
                                Dialog()->MakeLayerCurrent(2);
                                // Index 1 is parameter 2, whose kind was last set to 16 by the
                                // layer button.
                                appliedKind = Info("Mesh")->GetParameterKind(1);
                                // Row 3 is Grid. The same element button that gave 32 on Mesh
                                // gives 128 here, so the value depends on the layer as well as on
                                // the button.
                                Dialog()->SelectLayer(3);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->SetExpressionText(String("1 +"), 1, 0);
                                driver.AnswerAlert("OK");
                                Dialog()->OnElementParams(nullptr, 0);
                                kinds.push_back(Dialog()->GetParameterKind(1, 0));
                                // Number 0 means no current parameter. The node button then has
                                // nothing to change and raises no alert, so no answer is lined up.
                                Dialog()->SelectParameter(0);
                                Dialog()->OnNodeParams(nullptr, 0);
                                kindWithoutCurrent = Dialog()->GetParameterKind(1, 0);
                                alerts = AlertTexts();
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(kinds, (std::vector<int32_t>{64, 32, 16, 128})) << "the kind stays changed";
    EXPECT_EQ(appliedKind, 16);
    EXPECT_EQ(kindWithoutCurrent, 128) << "without a current parameter no kind changes";
    // The expected texts have to match the alerts word for word. The node button says "new
    // parameter type", while the others say "new type", and the text of the layer button begins
    // without "The".
    const std::string tail =
        " functions do not correspond with the new type.\nPlease re-check the expression's syntax.";
    EXPECT_EQ(alerts, (std::vector<std::string>{
                          "The parameter's value is not a valid expression any more, probably one or more functions "
                          "do not correspond with the new parameter type.\nPlease re-check the expression's syntax.",
                          "The parameter's value is not a valid expression any more, probably one or more" + tail,
                          "Parameter's value is not a valid expression any more, probably one or more" + tail,
                          "The parameter's value is not a valid expression any more, probably one or more" + tail,
                      }));
}

TEST_F(LayersDialog, ADensityLinkFollowsAReplacedLayerThatCanServeItAndIsClearedOtherwise)
{
    // mkdtemp writes the final name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/tessorand-layers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Stored in the fixture, so that TearDown deletes the directory even if a later assertion ends
    // the test.
    directory = pattern;
    const std::string path = directory + "/links.tsb";
    std::string chosenLink;
    bool followsAsDomain = false, clearedAsMaps = false;
    std::string domainKind, domainFirstParameter;
    ThenInDialog([] {}, {
                            [&] {
                                // The new layer takes row 2, so Mesh is row 3 and is selected to
                                // set its density link.
                                Dialog()->OnNewLayer(nullptr, 0);
                                Dialog()->SelectLayer(3);
                                driver.ChooseComboElement("Density*CBox", "New Layer");
                            },
                            [&] {
                                // Read in the step after the choice in the box. A missing link
                                // leaves the string empty and fails the comparison below.
                                ALayer* link = Info("Mesh")->GetContourLink();
                                chosenLink = link ? link->GetName().CStr() : "";
                                // Changing the kind replaces the layer object. The link of Mesh
                                // has to point to the new object, because a Domain layer holds
                                // contours and can serve as a density layer.
                                Dialog()->ChangeLayerType(2, String("Domain"));
                                // Compares addresses with the layer now at index 1, and checks its
                                // name too, so a link to the replaced object or to another layer
                                // does not pass.
                                followsAsDomain = Info("Mesh")->GetContourLink() == Layers()->GetLayer(1) &&
                                                  Layers()->GetLayer(1)->GetName() == "New Layer";
                                domainKind = Info("New Layer")->GetKindName().CStr();
                                domainFirstParameter = Info("New Layer")->GetParameterName(kAll, 0).CStr();
                                // A Maps layer cannot serve as a density layer, so this time the
                                // link has to be cleared instead of following.
                                Dialog()->ChangeLayerType(2, String("Maps"));
                                clearedAsMaps = Info("Mesh")->GetContourLink() == nullptr;
                                driver.PressButton("Ok*TButton");
                            },
                        });
    Then([&] {
        // The path has to be ready before the command, which opens the file chooser.
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    // The document has just been saved, so no answer to a question about unsaved changes is
    // prepared.
    Then([&] { driver.Close(); });
    Run();
    bool reopenedWithoutLink = false;
    std::vector<std::string> reopenedNames;
    // Queued after the first Run has ended, so these steps belong to the second one, which opens
    // the saved file.
    Then([&] {
        // The link of Grid shows that links do survive saving and loading. Without it, the missing
        // link of Mesh would prove nothing.
        reopenedWithoutLink = Info("Mesh")->GetContourLink() == nullptr && Info("Grid")->GetContourLink() != nullptr;
        reopenedNames = Names();
        driver.Close();
    });
    // Starts the application again with the saved file as its argument.
    Run({path});
    EXPECT_EQ(chosenLink, "New Layer");
    EXPECT_TRUE(followsAsDomain);
    EXPECT_EQ(domainKind, "Domain");
    EXPECT_EQ(domainFirstParameter, "Density");
    EXPECT_TRUE(clearedAsMaps);
    EXPECT_TRUE(reopenedWithoutLink);
    EXPECT_EQ(reopenedNames,
              (std::vector<std::string>{"Domain Outline", "New Layer", "Mesh", "Grid", "Density", "Maps"}));
}

TEST_F(LayersDialog, TheLayerListSelectsOnAFirstClickAndActsOnTheSelectedRow)
{
    std::string currentAfterFirstClick, currentAfterSecondClick, kindAfterMenu;
    int32_t rowAfterFirstClick = 0;
    // The starting values are the opposite of the expected ones, so a step that does not run
    // cannot make its expectation pass.
    bool gridVisibleAfterEye = false, densityHidden = false, densityShownWhenCurrent = false;
    int32_t popupsOnFixedKind = -1;
    std::vector<std::string> alerts;
    // Returns a step for one click. Column and row are captured by value, since the arguments are
    // gone when the step runs.
    const auto click = [this](int32_t column, int32_t row) {
        return [this, column, row] { driver.SelectCell("Layers*LayersList", column, row); };
    };
    ThenInDialog([] {}, {
                            click(ALayersList::kCurrent, 3),
                            [&] {
                                // Row 3, Grid, was not selected before, so the click in the column
                                // for the current layer has selected it and done nothing more.
                                currentAfterFirstClick = CurrentName();
                                rowAfterFirstClick = Dialog()->GetCurrentLayerIndex();
                                // The same click again. The row is selected now, so this time the
                                // click acts and makes Grid current.
                                driver.SelectCell("Layers*LayersList", ALayersList::kCurrent, 3);
                            },
                            [&] {
                                currentAfterSecondClick = CurrentName();
                                // Row 3 is already selected, so the click on its eye acts at once;
                                // Grid is the current layer, though, and stays visible.
                                driver.SelectCell("Layers*LayersList", ALayersList::kVisible, 3);
                            },
                            [&] {
                                gridVisibleAfterEye = Info("Grid")->IsVisible() != 0;
                                // Row 4, Density, is not selected yet. This click selects it, and
                                // the equal click in the next step hides it.
                                driver.SelectCell("Layers*LayersList", ALayersList::kVisible, 4);
                            },
                            click(ALayersList::kVisible, 4),
                            [&] {
                                densityHidden = Info("Density")->IsVisible() == 0;
                                // Density is hidden and must be shown before it can be current.
                                // The alert that says so comes up inside the next click.
                                driver.AnswerAlert("OK");
                                driver.SelectCell("Layers*LayersList", ALayersList::kCurrent, 4);
                            },
                            [&] {
                                densityShownWhenCurrent =
                                    Info("Density")->IsVisible() != 0 && CurrentName() == "Density";
                                // Only a layer made in this run of the dialogs can change its kind.
                                driver.ChoosePopupItem("Domain");
                                // Density came with the document, so its kind is fixed. The click
                                // must not open a menu, and the popup count read in the next step
                                // stays 0.
                                driver.SelectCell("Layers*LayersList", ALayersList::kKind, 4);
                            },
                            [&] {
                                popupsOnFixedKind = driver.PopupCount();
                                // The new layer goes below Density into row 5 and is selected, so
                                // one click on its kind is enough to open the menu.
                                driver.PressButton("New*TButton");
                            },
                            [&] {
                                // The choice is lined up before the click, because the menu runs
                                // inside it.
                                driver.ChoosePopupItem("Domain");
                                driver.SelectCell("Layers*LayersList", ALayersList::kKind, 5);
                            },
                            [&] {
                                kindAfterMenu = Info("New Layer")->GetKindName().CStr();
                                alerts = AlertTexts();
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(currentAfterFirstClick, "Domain Outline") << "a click on another row only selects it";
    EXPECT_EQ(rowAfterFirstClick, 3);
    EXPECT_EQ(currentAfterSecondClick, "Grid");
    EXPECT_TRUE(gridVisibleAfterEye) << "the current layer is not hidden";
    EXPECT_TRUE(densityHidden);
    EXPECT_TRUE(densityShownWhenCurrent);
    EXPECT_EQ(popupsOnFixedKind, 0) << "no kind menu while the kind is fixed";
    EXPECT_EQ(kindAfterMenu, "Domain");
    // One alert in the whole sequence: making a hidden layer current asks, while hiding, selecting
    // and changing a kind do not.
    EXPECT_EQ(alerts, (std::vector<std::string>{
                          "This layer is not visible.\nIn order to become the active layer\nit will be shown first."}));
}

TEST_F(LayersDialog, TheLayersEntryOfTheComboBoxOpensTheDialogOnce)
{
    std::string titleInside, titleAfter;
    int32_t dialogsOpen = 0;
    Then([&] {
        // Remembers the document before the dialog is in front. This test does not go through
        // ThenInDialog, which would do it.
        Document();
        driver.ChooseComboElement("A*LayersCBox", "Layers...");
    });
    Then([&] {
        titleInside = driver.Title();
        // Windows are counted by title, so a second copy of the dialog raises the number to 2.
        for (RES_Obj window : driver.OpenWindows())
            dialogsOpen += driver.Title(window) == titleInside ? 1 : 0;
        driver.PressButton("Cancel*TButton");
    });
    Then([&] {
        // If a second dialog had been waiting behind the first, its title would be in front now.
        titleAfter = driver.Title();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(titleInside, "Layers & Parameters");
    EXPECT_EQ(dialogsOpen, 1);
    EXPECT_NE(titleAfter, titleInside) << "no second dialog after the first";
}

TEST_F(LayersDialog, TheAddSeveralDialogAddsParametersThatReferToOtherLayers)
{
    std::vector<std::string> labels, names, expressions;
    ThenInDialog([] {}, {
                            [&] {
                                // The new layers go below the outline, which gives the rows Domain
                                // Outline, Heads, Wells, Mesh, Grid, Density and Maps.
                                Dialog()->OnNewLayer(nullptr, 0);
                                Dialog()->RenameLayer(2, String("Heads"), false, false);
                                Dialog()->OnNewParameter(nullptr, 0);
                                // Number 1 of Heads is its own value parameter, so the one just
                                // made is number 2.
                                Dialog()->RenameParameter(String("Slope"), 2, 0, false, false);
                                Dialog()->OnNewLayer(nullptr, 0);
                                Dialog()->RenameLayer(3, String("Wells"), false, false);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->RenameParameter(String("K"), 2, 0, false, false);
                                // Grid has no parameters of its own at first, so its "K" is number
                                // 1. Wells has a "K" as well, and the two names are to meet in
                                // Mesh.
                                Dialog()->SelectLayer(5);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->RenameParameter(String("K"), 1, 0, false, false);
                                // Mesh becomes the target: the chosen parameters are added to the
                                // layer that is selected when the button is pressed.
                                Dialog()->SelectLayer(4);
                                driver.PressButton("MultipleAdd*TButton");
                            },
                            [&] {
                                auto* list = dynamic_cast<AMAListBox*>(
                                    AWindow::FromToolkit(driver.FrontWindow())->FindWidget("Parameters*MAListBox"));
                                RES_Obj toolkit = list->GetToolkitList();
                                std::string layer;
                                // Goes through the rows from top to bottom and keeps the name of
                                // the last header, since a parameter row does not say which layer
                                // it belongs to.
                                for (int32_t row = 1; row <= list->GetUsedRows(); ++row) {
                                    // Moves the list's cursor. Reading the client data and
                                    // selecting the row below both act on the cell it stands on.
                                    LBOX_GoColRow(toolkit, 1, row);
                                    const std::string label =
                                        reinterpret_cast<String*>(LBOX_CurGetClientData(toolkit))->CStr();
                                    labels.push_back(label);
                                    // A header row carries the bare name of a layer, while the
                                    // labels of parameters begin with a blank, such as " K".
                                    if (list->IsHeaderRow(row))
                                        layer = label;
                                    // Takes both parameters of Heads, its value and Slope, and the
                                    // "K" of Wells and of Grid. Header rows are not selected.
                                    const bool wanted = (layer == "Heads" && label != layer) ||
                                                        ((layer == "Wells" || layer == "Grid") && label == " K");
                                    if (wanted)
                                        LBOX_CurSelect(toolkit);
                                }
                                driver.PressButton("Ok*TButton");
                            },
                            [&] {
                                // The add dialog is closed and the layers dialog is in front
                                // again; the parameters are already in the document.
                                names = ParameterNames("Mesh");
                                for (int32_t i = 0; i < Info("Mesh")->CountParameters(kAll); ++i)
                                    expressions.emplace_back(Info("Mesh")->GetParameterExpressionText(kAll, i).CStr());
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Mesh"), 0) << "the current layer is not listed";
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Maps"), 0) << "a kind without parameters is not listed";
    EXPECT_NE(std::find(labels.begin(), labels.end(), " Slope"), labels.end());
    // The second "K" meets the first and becomes "K1". Its expression still says "Grid.K", because
    // the number is added to the new name and not to the reference.
    EXPECT_EQ(names, (std::vector<std::string>{"Heads", "Slope", "K", "K1"}));
    // The value parameter of a layer is referred to by the layer's name alone, any other one by
    // layer and parameter, as in "Heads.Slope".
    EXPECT_EQ(expressions, (std::vector<std::string>{"Heads", "Heads.Slope", "Wells.K", "Grid.K"}));
}

TEST_F(LayersDialog, RemovedParametersTakeTheirPerObjectValuesAlongAndTheirKeysStayUnique)
{
    AExpression* removed = nullptr;
    AExpression* kept = nullptr;
    // The starting values make the test fail if the steps end early, for example at the ASSERT
    // inside the first one.
    bool removedKeyGone = false, keptValueThere = false, keyReused = true;
    ThenInDialog(
        [] {}, {
                   [&] {
                       Dialog()->SelectLayer(3);
                       // Pressed before there is a parameter, so that the two new ones are made
                       // with the element kind of the grid layer.
                       Dialog()->OnElementParams(nullptr, 0);
                       Dialog()->OnNewParameter(nullptr, 0);
                       Dialog()->OnNewParameter(nullptr, 0);
                       auto* layer = dynamic_cast<AGridLayer*>(Layers()->GetLayerByName(String("Grid")));
                       // In a lambda this leaves only the step and not the test; the following
                       // steps still run.
                       ASSERT_NE(layer, nullptr);
                       auto* grid = A_NEW AGraphicGrid(layer, AScreenRect{20, 20, 200, 150}, 0, 1.3, 0.7);
                       // The grid is handed to the layer, and the test does not delete it.
                       layer->SetGrid(grid);
                       removed = Info("Grid")->GetParameterExpression(kAll, 0);
                       kept = Info("Grid")->GetParameterExpression(kAll, 1);
                       for (AExpression* expression : {removed, kept}) {
                           // Each expression gets its key in the grid and one value for the same
                           // cell, so the two differ only in being removed or kept.
                           grid->AddParameterKey(expression);
                           grid->GetCellValues().SetValue(AOverrideValues::KeyOf(expression), 65537, GeneralValue(5.0));
                       }
                       // Number 1 is the parameter at index 0, the one noted as removed.
                       Dialog()->SelectParameter(1);
                       driver.PressButton("RemoveParam*TButton");
                   },
                   [&] {
                       AGraphicGrid* grid =
                           dynamic_cast<AGridLayer*>(Layers()->GetLayerByName(String("Grid")))->GetGrid();
                       // The expression behind this pointer may be gone by now. It serves as a key
                       // and is compared, but not dereferenced here.
                       removedKeyGone = !grid->HasParameterKey(removed);
                       // The value under the other key has to survive the removal next to it.
                       keptValueThere = grid->GetCellValues().CountValues(AOverrideValues::KeyOf(kept)) == 1;
                       // Expressions made later never take the removed one's place.
                       keyReused = false;
                       // Twenty new expressions give the memory manager many chances to hand out
                       // the old address again. If that happened, a new parameter would share the
                       // key of the removed one.
                       for (int i = 0; i < 20; ++i) {
                           Dialog()->OnNewParameter(nullptr, 0);
                           for (int32_t p = 0; p < Info("Grid")->CountParameters(kAll); ++p)
                               keyReused = keyReused || Info("Grid")->GetParameterExpression(kAll, p) == removed;
                       }
                       driver.PressButton("Ok*TButton");
                   },
               });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_TRUE(removedKeyGone);
    EXPECT_TRUE(keptValueThere);
    EXPECT_FALSE(keyReused);
}

TEST_F(LayersDialog, TheKindMenuListsTheRegisteredKindsButTheRootInReverse)
{
    std::vector<std::string> menu, expected;
    ThenInDialog([] {}, {
                            [&] {
                                auto* list =
                                    dynamic_cast<ALayersList*>(Dialog()->FindWidget(String("Layers*LayersList")));
                                // The toolkit handle gives the labels as the user sees them,
                                // whatever the list itself stores.
                                MENU_Obj handle = list->GetKindMenu()->GetHandle();
                                for (int32_t i = 0; i < MENU_GetNumItems(handle); ++i) {
                                    // The label is read from the item under the menu's cursor, so
                                    // the cursor is moved first.
                                    MENU_GoIndex(handle, i);
                                    menu.push_back(MENU_CurGetLabel(handle));
                                }
                                std::vector<String> names;
                                Layers()->GetLayerTypeNames(names);
                                // The expected order is taken from the registered names at run
                                // time, so a newly registered kind does not need a change here.
                                for (auto it = names.rbegin(); it != names.rend(); ++it)
                                    if (!(*it == "Root"))
                                        expected.emplace_back(it->CStr());
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    // Keeps the comparison below from passing with two empty lists.
    EXPECT_GE(menu.size(), 5u);
    EXPECT_EQ(menu, expected);
}

TEST_F(LayersDialog, LayersMoveUpAndDownButNotPastTheEndsAndUnitsReachTheValueParameter)
{
    std::vector<std::string> afterUp, afterDown, atTop;
    std::string units, valueText;
    bool upAtTop = true;
    ThenInDialog([] {}, {
                            [&] {
                                // Row 3 is Grid, which moves above Mesh.
                                Dialog()->SelectLayer(3);
                                driver.PressButton("Up*TButton");
                            },
                            [&] {
                                afterUp = Names();
                                // The selection moves along with the layer: from row 2 the two
                                // calls take Grid to row 4, below Mesh and Density.
                                Dialog()->OnLayerDown(nullptr, 0);
                                Dialog()->OnLayerDown(nullptr, 0);
                                afterDown = Names();
                                Dialog()->SelectLayer(1);
                                upAtTop = Enabled("Up*TButton");
                                // The button is disabled at the top, so the handler is called
                                // directly and has to leave the order as it is.
                                Dialog()->OnLayerUp(nullptr, 0);
                                atTop = Names();
                                // The outline layer is selected, so the new layer goes into row 2,
                                // the row that the next line describes.
                                Dialog()->OnNewLayer(nullptr, 0);
                                Dialog()->SetLayerDescription(2, String("mg/l"));
                                units = Info("New Layer")->GetDescription().CStr();
                                // Index 0 is the value parameter of the new layer, which has to
                                // take over the unit text of its layer.
                                valueText = Info("New Layer")->GetParameterText(kAll, 0).CStr();
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(afterUp, (std::vector<std::string>{"Domain Outline", "Grid", "Mesh", "Density", "Maps"}));
    EXPECT_EQ(afterDown, (std::vector<std::string>{"Domain Outline", "Mesh", "Density", "Grid", "Maps"}));
    EXPECT_FALSE(upAtTop);
    EXPECT_EQ(atTop, afterDown);
    EXPECT_EQ(units, "mg/l");
    EXPECT_EQ(valueText, "mg/l");
}

TEST_F(LayersDialog, ParametersMoveUpAndDownAndTheValueParameterOfAContourLayerStaysFirst)
{
    std::vector<std::string> afterUp, afterDown;
    std::vector<bool> onValueParameter, onFirstMovable;
    ThenInDialog([] {},
                 {
                     [&] {
                         // An Information layer has its value parameter in position 1. The next
                         // two go to positions 2 and 3.
                         Dialog()->OnNewLayer(nullptr, 0);
                         Dialog()->OnNewParameter(nullptr, 0);
                         Dialog()->OnNewParameter(nullptr, 0);
                         // Number 3 is "New Parameter 1"; moving it up swaps it with "New
                         // Parameter".
                         Dialog()->SelectParameter(3);
                         driver.PressButton("UpParam*TButton");
                     },
                     [&] {
                         afterUp = ParameterNames("New Layer");
                         // The moved parameter is still current, now as number 2, so moving it
                         // down restores the first order.
                         Dialog()->OnParameterDown(nullptr, 0);
                         afterDown = ParameterNames("New Layer");
                         // The value parameter can be neither removed nor moved, so the three
                         // buttons are off even though there are parameters below it.
                         Dialog()->SelectParameter(1);
                         for (const char* button : {"RemoveParam*TButton", "UpParam*TButton", "DownParam*TButton"})
                             onValueParameter.push_back(Enabled(button));
                         // Number 2 can be removed and moved down, but not up, since the place
                         // above it belongs to the value parameter.
                         Dialog()->SelectParameter(2);
                         for (const char* button : {"RemoveParam*TButton", "UpParam*TButton", "DownParam*TButton"})
                             onFirstMovable.push_back(Enabled(button));
                         driver.PressButton("Cancel*TButton");
                     },
                 });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(afterUp, (std::vector<std::string>{"New Layer", "New Parameter 1", "New Parameter"}));
    EXPECT_EQ(afterDown, (std::vector<std::string>{"New Layer", "New Parameter", "New Parameter 1"}));
    EXPECT_EQ(onValueParameter, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(onFirstMovable, (std::vector<bool>{true, false, true}));
}

TEST_F(LayersDialog, AParameterThatAnExpressionRefersToIsRenamedThereAndRemovedOnlyAfterTheCaution)
{
    std::vector<std::string> afterRefusal, afterConfirmation, alerts;
    std::string renamed;
    ThenInDialog([] {}, {
                            [&] {
                                Dialog()->OnNewLayer(nullptr, 0);
                                Dialog()->RenameLayer(2, String("Heads"), false, false);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->RenameParameter(String("Slope"), 2, 0, false, false);
                                // Mesh is in row 3 below Heads, and its first parameter is the one
                                // that refers to "Slope".
                                Dialog()->SelectLayer(3);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->SetExpressionText(String("Heads.Slope * 2"), 1, 0);
                                // Making a layer current hands the edited expression to the
                                // document before the rename, which then has to rewrite it there.
                                Dialog()->MakeLayerCurrent(3);
                                Dialog()->SelectLayer(2);
                                // The parameter gets a new name, and the expression of the other
                                // layer has to change with it, from "Heads.Slope * 2" to
                                // "Heads.Gradient * 2".
                                Dialog()->RenameParameter(String("Gradient"), 2, 0, true, true);
                                renamed = Info("Mesh")->GetParameterExpressionText(kAll, 0).CStr();
                                Dialog()->SelectParameter(2);
                                // The caution comes up inside the handler, so the refusal is set
                                // first. The parameter must still be there afterwards.
                                driver.AnswerAlertWith(ALRTW_ANSWER_REFUSE);
                                Dialog()->OnRemoveParameter(nullptr, 0);
                                afterRefusal = ParameterNames("Heads");
                                // The same call with the other answer removes it. Both attempts
                                // ask, hence the two equal texts.
                                driver.AnswerAlertWith(ALRTW_ANSWER_OK);
                                Dialog()->OnRemoveParameter(nullptr, 0);
                                afterConfirmation = ParameterNames("Heads");
                                alerts = AlertTexts();
                                driver.PressButton("Cancel*TButton");
                            },
                        });
    ThenQuitWithoutSaving();
    Run();
    const std::string caution =
        "Caution, this parameter is used in another layer's expression, are you sure you want to remove it?";
    EXPECT_EQ(renamed, "Heads.Gradient * 2");
    EXPECT_EQ(alerts, (std::vector<std::string>{caution, caution}));
    EXPECT_EQ(afterRefusal, (std::vector<std::string>{"Heads", "Gradient"}));
    EXPECT_EQ(afterConfirmation, (std::vector<std::string>{"Heads"}));
}

// Mesh reads Heads by its bare name and Wells through its parameter K; Spare is named
// nowhere. Renaming the layer and the parameter renames the references, which compute
// as before. Each removal of a named layer asks first; after it the expression that
// named the layer gives "$NaN".
TEST_F(LayersDialog, ALayerThatAnExpressionNamesIsRenamedThereAndRemovedOnlyAfterTheCaution)
{
    std::vector<std::string> before, renamed, afterRefusal, afterRemovals, alerts, values, texts;
    // Turns a name into a dialog row. An unknown name gives the number of layers plus 1, a row
    // that does not exist. It is worked out at each use, because rows shift as layers come and go.
    auto row = [this](const char* name) {
        const std::vector<std::string> names = Names();
        return int32_t(std::find(names.begin(), names.end(), name) - names.begin()) + 1;
    };
    // Evaluates each parameter of the layer anew and formats the result as the application shows
    // it. An unknown layer gives an empty list.
    auto values_of = [this](const char* layer) {
        std::vector<std::string> formatted;
        ALayerInfo* info = Info(layer);
        for (int32_t i = 0; info != nullptr && i < info->CountParameters(kAll); ++i) {
            AEvalContext context;
            // The tolerant mode lets a reference that can no longer be resolved end in a value,
            // which the test compares as text.
            context.SetErrorTolerant(1);
            formatted.emplace_back(ARealType::Instance()
                                       ->FormatValue(info->GetParameterExpression(kAll, i)->Eval(context), nullptr)
                                       .CStr());
        }
        return formatted;
    };
    ThenInDialog([] {}, {
                            [&] {
                                for (const char* name : {"Heads", "Wells", "Spare"}) {
                                    Dialog()->OnNewLayer(nullptr, 0);
                                    // Row 0 stands for the selected layer, which is the one just
                                    // made.
                                    Dialog()->RenameLayer(0, String(name), false, false);
                                }
                                Dialog()->SelectLayer(row("Heads"));
                                // Parameter 1 is the value of Heads, so the bare name "Heads"
                                // stands for 3 from now on.
                                Dialog()->SetExpressionText(String("3"), 1, 0);
                                Dialog()->SelectLayer(row("Wells"));
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->RenameParameter(String("K"), 2, 0, false, false);
                                Dialog()->SetExpressionText(String("5"), 2, 0);
                                Dialog()->SelectLayer(row("Mesh"));
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->SetExpressionText(String("Heads * 2"), 1, 0);
                                Dialog()->OnNewParameter(nullptr, 0);
                                Dialog()->SetExpressionText(String("Wells.K + 1"), 2, 0);
                                // Both come to 6: 3 * 2 from Heads and 5 + 1 from Wells.K.
                                before = values_of("Mesh");
                                Dialog()->SelectLayer(row("Heads"));
                                // The value stays 3 under the new name, so the references have to
                                // be rewritten for the result to stay 6.
                                Dialog()->RenameLayer(0, String("Springs"), true, true);
                                Dialog()->SelectLayer(row("Wells"));
                                Dialog()->RenameParameter(String("Rate"), 2, 0, true, true);
                                for (int32_t i = 0; i < Info("Mesh")->CountParameters(kAll); ++i)
                                    texts.emplace_back(Info("Mesh")->GetParameterExpressionText(kAll, i).CStr());
                                // Evaluated again after the renames, to show that the rewritten
                                // references still find their targets and not just that their text
                                // has changed.
                                renamed = values_of("Mesh");
                                Dialog()->SelectLayer(row("Springs"));
                                // First a refusal and then a confirmation for the same layer,
                                // which makes two cautions; Wells below makes the third.
                                driver.AnswerAlertWith(ALRTW_ANSWER_REFUSE);
                                Dialog()->OnRemoveLayer(nullptr, 0);
                                afterRefusal = Names();
                                driver.AnswerAlertWith(ALRTW_ANSWER_OK);
                                Dialog()->OnRemoveLayer(nullptr, 0);
                                Dialog()->SelectLayer(row("Wells"));
                                driver.AnswerAlertWith(ALRTW_ANSWER_OK);
                                Dialog()->OnRemoveLayer(nullptr, 0);
                                Dialog()->SelectLayer(row("Spare"));
                                // No answer is lined up, because no expression names Spare and its
                                // removal must not ask.
                                Dialog()->OnRemoveLayer(nullptr, 0);
                                afterRemovals = Names();
                                alerts = AlertTexts();
                                driver.PressButton("Cancel*TButton");
                            },
                            [&] { values = values_of("Mesh"); },
                        });
    ThenQuitWithoutSaving();
    Run();
    const std::string caution =
        "Caution, this layer is used in another layer's expression, are you sure you want to remove it?";
    EXPECT_EQ(before, (std::vector<std::string>{"6", "6"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Springs * 2", "Wells.Rate + 1"}));
    EXPECT_EQ(renamed, (std::vector<std::string>{"6", "6"}));
    EXPECT_EQ(alerts, (std::vector<std::string>{caution, caution, caution}));
    EXPECT_NE(std::find(afterRefusal.begin(), afterRefusal.end(), "Springs"), afterRefusal.end());
    for (const char* gone : {"Springs", "Wells", "Spare"})
        EXPECT_EQ(std::find(afterRemovals.begin(), afterRemovals.end(), gone), afterRemovals.end()) << gone;
    // Both references have lost their layer. The values are read in the step after the dialog has
    // closed.
    EXPECT_EQ(values, (std::vector<std::string>{"$NaN", "$NaN"}));
}

TEST_F(LayersDialog, OperationsOnEmptyLayersLeaveTheDrawingUnpaintedAndHidingALayerWithObjectsRepaintsIt)
{
    // One entry for each note: what was done last, and how many draw calls it caused in the
    // drawing.
    std::vector<std::pair<std::string, size_t>> paints;
    std::string second, current, hidden;
    std::vector<std::string> afterMove;
    bool emptyHidden = false;
    // Filled in before the dialog opens and used by note in each later step.
    RES_Obj window = nullptr, drawing = nullptr;
    // The draw calls that reached the drawing since the last note.
    auto note = [&](const char* after) {
        const std::vector<DrawCall>& calls = driver.Drawing(window);
        // The main window has other widgets that may be redrawn, such as the combo box, so calls
        // are counted for the scroll area of the view alone.
        paints.emplace_back(after, std::count_if(calls.begin(), calls.end(),
                                                 [&](const DrawCall& call) { return call.widget == drawing; }));
        // Clearing after each count makes the next number stand for one operation.
        driver.ClearDrawing(window);
    };
    ThenInDialog(
        [&] {
            window = Document()->WindowAt(0)->GetToolkitWindow();
            drawing = Layers()->GetView()->GetScrollArea();
            auto* density = dynamic_cast<AContourLayer*>(Layers()->GetLayerByName(String("Density")));
            ASSERT_NE(density, nullptr);
            APointList points;
            // The last point repeats the first and closes the contour. It gives Density an object,
            // while the layers handled before it have none.
            for (APoint p : {APoint(100, 100), APoint(900, 100), APoint(900, 700), APoint(100, 100)})
                points.Append(p);
            density->AddContour(A_NEW AGraphicContour(points));
        },
        {
            [&] {
                // The opening of the dialog may paint, so its number is noted just to start from
                // zero and is not checked below.
                note("opening");
                second = Names()[1];
                // Each operation ends its step, which leaves the application time to repaint
                // before the next step takes the count.
                Dialog()->MakeLayerCurrent(2);
            },
            [&] {
                note("making an empty layer current");
                current = CurrentName();
                Dialog()->SetLayerVisible(3, false);
            },
            [&] {
                note("hiding an empty layer");
                // Index 2 is row 3, Grid. This shows that the layer was really hidden, so the
                // missing repaint does not come from a call without effect.
                emptyHidden = !Layers()->GetLayer(2)->IsVisible();
                Dialog()->SetLayerVisible(3, true);
            },
            [&] {
                note("showing an empty layer");
                Dialog()->SelectLayer(3);
                driver.PressButton("Up*TButton");
            },
            [&] {
                note("moving an empty layer");
                afterMove = Names();
                // After the move, row 2 is Grid, still without objects. The new name is free, so
                // no alert is expected.
                Dialog()->RenameLayer(2, String("Wells"), true, true);
            },
            [&] {
                note("renaming an empty layer");
                Dialog()->SetLayerDescription(2, String("m"));
            },
            [&] {
                note("setting units on an empty layer");
                // Row 4 is Density, the layer with the contour. This is the counterpart that has
                // to repaint.
                Dialog()->SetLayerVisible(4, false);
            },
            [&] {
                note("hiding a layer with objects");
                // Left empty if the layer is still visible, so the comparison fails in that case.
                hidden = Layers()->GetLayer(3)->IsVisible() ? "" : Layers()->GetLayer(3)->GetName().CStr();
                driver.PressButton("Cancel*TButton");
            },
        });
    ThenQuitWithoutSaving();
    Run();
    // The loop below and back() rely on this number: the opening, six operations on empty layers,
    // and the one on Density.
    ASSERT_EQ(paints.size(), 8u);
    EXPECT_EQ(current, second);
    EXPECT_TRUE(emptyHidden);
    EXPECT_EQ(afterMove, (std::vector<std::string>{"Domain Outline", "Grid", "Mesh", "Density", "Maps"}));
    EXPECT_EQ(hidden, "Density");
    // Leaves out entry 0, the opening, and the last one, which is expected to paint.
    for (size_t i = 1; i + 1 < paints.size(); ++i)
        EXPECT_EQ(paints[i].second, 0u) << paints[i].first;
    EXPECT_GT(paints.back().second, 0u) << paints.back().first;
}

} // namespace


// What the dialog's parameter list shows: the texts drawn in it once it is uncovered.
std::vector<std::string> ShownParameterTexts(Driver& driver)
{
    // The old draw calls go first and the whole window is painted anew, so the texts are those
    // visible now and not those of earlier states.
    driver.ClearDrawing();
    driver.Expose();
    // Exposing just asks for the repaint; the calls are recorded while the loop runs.
    driver.RunUntilIdle();
    std::vector<std::string> texts;
    // The layer list and the buttons draw texts too, so the name of the widget decides.
    for (const DrawCall& call : driver.Drawing())
        if (call.shape == DRAW_SHAPE_TEXT && call.widgetName == "LayerParams*LayerParamsList")
            texts.push_back(call.text);
    return texts;
}

// Compares whole texts: "New Parameter" is not found in a row that shows "New Parameter 1".
bool Shows(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(LayersDialog, NewOnAClickedRowAddsAShownParameterEvenWhileTheRowsNameIsBeingEdited)
{
    // A click on a row's name starts its edit; New ends it, which hands every description
    // to the document and takes fresh copies back.
    const struct {
        const char* what;
        int32_t column;
        const char* typed; // into the name cell before New; none: only clicked
    } cases[] = {
        {"a click on the row", ALayersList::kCurrent, nullptr},
        {"a click on the name", ALayersList::kName, nullptr},
        {"a name being typed", ALayersList::kName, "Mesh A"},
    };
    // Each case runs the application once from the start, within one iteration, so the steps may
    // refer to the locals declared in the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names, shown;
        // The layer has its new name by the time the parameters are read, so the lookup has to use
        // the typed one.
        std::string layer = c.typed ? c.typed : "Mesh";
        ThenInDialog([] {}, {
                                [&] { driver.SelectCell("Layers*LayersList", c.column, 2); },
                                [&] {
                                    if (c.typed) {
                                        // The second click on the same cell comes before typing.
                                        // Four backspaces then delete "Mesh", and nothing ends the
                                        // edit before New is pressed.
                                        driver.SelectCell("Layers*LayersList", c.column, 2);
                                        driver.Type(std::string(4, '\b') + "Mesh A");
                                    }
                                },
                                [&] { driver.PressButton("NewParam*TButton"); },
                                [&] {
                                    // Read before OK, while the dialog still shows its list. Both
                                    // the screen and the document are checked, since a parameter
                                    // could be in one and not in the other.
                                    shown = ShownParameterTexts(driver);
                                    names = ParameterNames(layer);
                                    driver.PressButton("Ok*TButton");
                                },
                            });
        ThenQuitWithoutSaving();
        Run();
        EXPECT_EQ(names, (std::vector<std::string>{"New Parameter"}));
        EXPECT_TRUE(Shows(shown, "New Parameter")) << "the new row is not shown";
    }
}

TEST_F(LayersDialog, ParametersOfEveryKindMadeByTheButtonsAreShownAndKeptAfterOk)
{
    std::vector<std::string> shownMesh, shownOutline, shownAgain, meshNames, outlineNames;
    std::vector<int32_t> meshKinds;
    ThenInDialog([] {}, {
                            [&] { driver.SelectRow("Layers*LayersList", 2); },
                            [&] {
                                // The kind is set before the first parameter exists, so the first
                                // New already makes an element parameter, kind 32.
                                driver.PressButton("ElementParams*TButton");
                                driver.PressButton("NewParam*TButton");
                            },
                            [&] { driver.PressButton("NewParam*TButton"); },
                            [&] { driver.PressButton("NodeParams*TButton"); },
                            [&] { driver.PressButton("NewParam*TButton"); },
                            [&] { driver.PressButton("LayerParams*TButton"); },
                            [&] { driver.PressButton("NewParam*TButton"); },
                            [&] {
                                // Both lists have to be read before the row changes, because the
                                // parameter list shows the selected layer.
                                shownMesh = ShownParameterTexts(driver);
                                driver.SelectRow("Layers*LayersList", 1);
                            },
                            [&] { driver.PressButton("NewParam*TButton"); },
                            [&] {
                                // The outline layer has a value parameter of its own, so the new
                                // one is expected in second place.
                                shownOutline = ShownParameterTexts(driver);
                                driver.PressButton("Ok*TButton");
                            },
                        });
    // A second run of the dialog shows whether the list is filled correctly from the document and
    // not just from the edits before.
    ThenInDialog(
        [&] {
            meshNames = ParameterNames("Mesh");
            for (int32_t i = 0; i < Info("Mesh")->CountParameters(kAll); ++i)
                meshKinds.push_back(Info("Mesh")->GetParameterKind(i));
            outlineNames = ParameterNames("Domain Outline");
        },
        {
            [&] { driver.SelectRow("Layers*LayersList", 2); },
            [&] {
                shownAgain = ShownParameterTexts(driver);
                driver.PressButton("Cancel*TButton");
            },
        });
    ThenQuitWithoutSaving();
    Run();
    // Each goes after the current one, which it becomes; a kind button gives the current
    // parameter its kind, and New takes the current parameter's kind.
    EXPECT_EQ(meshNames,
              (std::vector<std::string>{"New Parameter", "New Parameter 1", "New Parameter 2", "New Parameter 3"}));
    // The first two are made as 32. The node button turns the second into 64 and the third is made
    // as 64; the layer button turns that into 16, and the fourth is made as 16.
    EXPECT_EQ(meshKinds, (std::vector<int32_t>{32, 64, 16, 16}));
    for (const std::string& name : meshNames) {
        EXPECT_TRUE(Shows(shownMesh, name)) << name << " is not shown";
        EXPECT_TRUE(Shows(shownAgain, name)) << name << " is not shown after OK";
    }
    // One of the two texts is enough to show that the columns beside the name are drawn as well.
    EXPECT_TRUE(Shows(shownMesh, "Element") || Shows(shownMesh, "Real")) << "the rows' other cells are not drawn";
    ASSERT_EQ(outlineNames.size(), 2u);
    EXPECT_EQ(outlineNames[1], "New Parameter") << "after the outline's own value";
    EXPECT_TRUE(Shows(shownOutline, "New Parameter"));
}

TEST_F(LayersDialog, AddSeveralAddsTheClickedParametersOfTheOtherLayers)
{
    // The rows for the grid layer: Domain Outline, its value, Mesh, Porosity, Density, its value.
    struct Click {
        int32_t row;
        int32_t mods;
    };
    // In the Shift case rows 2 to 4 are chosen. Row 3 is the header of Mesh and adds nothing, so
    // two parameters come out; the outline's value is named "Density" but referred to as "Domain
    // Outline".
    const struct {
        const char* what;
        std::vector<Click> clicks;
        std::vector<std::string> names, expressions;
    } cases[] = {
        {"one click", {{4, 0}}, {"Porosity"}, {"Mesh.Porosity"}},
        {"Ctrl adds a row", {{4, 0}, {6, EVENT_MOD_CTRL}}, {"Porosity", "Density"}, {"Mesh.Porosity", "Density"}},
        {"Ctrl takes one away", {{2, 0}, {4, EVENT_MOD_CTRL}, {2, EVENT_MOD_CTRL}}, {"Porosity"}, {"Mesh.Porosity"}},
        {"Shift adds the rows between", {{2, 0}, {4, EVENT_MOD_SHIFT}}, {"Density", "Porosity"},
         {"Domain Outline", "Mesh.Porosity"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names, expressions, shown;
        std::string title;
        ThenInDialog([] {}, {
                                [&] { driver.SelectRow("Layers*LayersList", 2); },
                                [&] { driver.PressButton("NewParam*TButton"); },
                                [&] {
                                    // Thirteen backspaces delete exactly "New Parameter" before
                                    // the new name is typed.
                                    driver.EditCell("LayerParams*LayerParamsList", 1, 1,
                                                    std::string(13, '\b') + "Porosity");
                                },
                                [&] { driver.SelectRow("Layers*LayersList", 3); },
                                [&] { driver.PressButton("MultipleAdd*TButton"); },
                                [&] {
                                    title = driver.Title();
                                    // The clicks build on each other: the selection after the last
                                    // one is what OK takes over.
                                    for (const Click& click : c.clicks) {
                                        // Clicks apart in time: none is a double click.
                                        driver.AdvanceClock(2000);
                                        driver.ClickCell("Parameters*MAListBox", 1, click.row, click.mods);
                                    }
                                },
                                [&] { driver.PressButton("Ok*TButton"); },
                                [&] {
                                    // The add dialog has been closed by the OK before this step,
                                    // so the list read here is that of the layers dialog.
                                    shown = ShownParameterTexts(driver);
                                    driver.PressButton("Ok*TButton");
                                },
                            });
        ThenQuitWithoutSaving([&] {
            // Read after the second OK, so the parameters are also shown to have outlived the
            // layers dialog.
            names = ParameterNames("Grid");
            for (int32_t i = 0; i < Info("Grid")->CountParameters(kAll); ++i)
                expressions.emplace_back(Info("Grid")->GetParameterExpressionText(kAll, i).CStr());
        });
        Run();
        EXPECT_EQ(title, "Add Parameters");
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(expressions, c.expressions);
        for (const std::string& name : c.names)
            EXPECT_TRUE(Shows(shown, name)) << name;
    }
}
