// A new document's contour layers: the kinds "Information" and "Domain" with
// their parameters, the view switches through the menus, the next-selected
// command, and the records they save and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "AContourLayer.h"
#include "AExpression.h"
#include "AGeographicFamily.h"
#include "AGeographicLayer.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "ASearchRequest.h"
#include "AMenuBarManager.h"
#include "ScratchApplicationFixture.h"
#include "AMeshDocument.h"
#include "CommandNumbers.h"
#include "Driver.h"

namespace {

// Each test queues steps with Then, executes them in order with Run, and only afterwards compares
// the results. The steps capture locals of the test by reference, so whatever a check needs is
// copied out before the document closes. Layers are looked up by name again in nearly every step,
// and a menu command gets a step of its own when a later step has to see its effect. An answer to
// an alert or file chooser is queued before the action that asks for it. The two reopening tests
// call Run a second time with the saved path.
class ContourLayerDocuments : public ScratchApplicationFixture {
protected:
    // Walks the layers by index and returns the first whose name matches exactly, or nullptr. A
    // dynamic_cast of that nullptr is again nullptr, so a missing layer and a layer of the wrong
    // class look the same to the callers. The lookup is by the current name: after a rename the
    // old name no longer finds the layer.
    ALayer* LayerNamed(const char* name)
    {
        ALayerManager* layers = Front()->GetLayerManager();
        for (int32_t i = 0; i < layers->GetLayerCount(); ++i)
            if (layers->GetLayer(i)->GetName() == String(name))
                return layers->GetLayer(i);
        return nullptr;
    }
    void MakeCurrent(ALayer* layer) { Front()->GetLayerManager()->SetCurrentLayer(layer); }
};

// Copies by length instead of stopping at a terminator, and the result is independent of the
// document, so it can be compared after Run.
std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

} // namespace

TEST_F(ContourLayerDocuments, ANewDocumentHasAnInformationAndADomainLayer)
{
    std::string densityKind, domainKind, densityParameter, domainParameter, domainDescription, expression;
    std::string renamedDensity, renamedDomain;
    int32_t densityCount = 0;
    // The flags start at the opposite of what is expected, so a step that did not get this far
    // fails the checks below.
    bool densityIsContourLayer = false, domainIsGeographic = false, noFamilies = false;
    Then([&] {
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        auto* domain = dynamic_cast<AGeographicLayer*>(LayerNamed("Domain Outline"));
        // The Domain Outline layer also passes the cast to AContourLayer, so only the failing
        // second cast tells that Density is the plain kind.
        densityIsContourLayer = density != nullptr && dynamic_cast<AGeographicLayer*>(density) == nullptr;
        domainIsGeographic = domain != nullptr;
        // A failing ASSERT returns from this lambda only: the rest of the step, Close included, is
        // skipped, and the checks after Run still execute on the initial values.
        ASSERT_TRUE(densityIsContourLayer && domainIsGeographic);
        densityKind = Std(density->GetKindName());
        domainKind = Std(domain->GetKindName());
        densityCount = density->CountParameters(ALayerInfo::kAllKinds);
        densityParameter = Std(density->GetParameterName(AGraphicContourFamily::kContourParameter, 0));
        expression = Std(density->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0)->GetText());
        domainParameter = Std(domain->GetParameterName(AGraphicContourFamily::kContourParameter, 0));
        domainDescription = Std(domain->GetDescription());
        // FamilyIfAny may return null, which is the expected state here because nothing has been
        // drawn on the layer yet.
        noFamilies = density->FamilyIfAny() == nullptr;
        // Renaming separates the two kinds: the parameter of the information layer takes the
        // layer's new name, Porosity, while that of the domain layer stays Density although the
        // layer is now called Outline.
        density->GetLayerInfo()->SetName(String("Porosity"));
        domain->GetLayerInfo()->SetName(String("Outline"));
        renamedDensity = Std(density->GetParameterName(ALayerInfo::kAllKinds, 0));
        renamedDomain = Std(domain->GetParameterName(ALayerInfo::kAllKinds, 0));
        // The renames changed the document, so closing asks about saving; the answer has to be
        // waiting before Close.
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(densityKind, "Information");
    EXPECT_EQ(domainKind, "Domain");
    EXPECT_EQ(densityCount, 1);
    EXPECT_EQ(densityParameter, "Density");
    EXPECT_EQ(expression, "0");
    EXPECT_EQ(domainParameter, "Density");
    EXPECT_EQ(domainDescription, "Density");
    EXPECT_TRUE(noFamilies);
    EXPECT_EQ(renamedDensity, "Porosity");
    EXPECT_EQ(renamedDomain, "Density");
}

TEST_F(ContourLayerDocuments, TheViewSwitchesFlipWithoutChangingTheDocument)
{
    Driver::MenuItemState names, filled, spare, info, icon;
    Driver::MenuItemState namesAfter, filledAfter;
    // Starts at -1 so that the expected 0 can only come from the step that reads the count.
    int32_t changes = -1;
    bool namesShown = true, filledOn = false;
    Then([&] { MakeCurrent(LayerNamed("Density")); });
    Then([&] {
        names = driver.MenuItem(AContourLayer::kCmdContourNames);
        filled = driver.MenuItem(AContourLayer::kCmdContoursFilled);
        spare = driver.MenuItem(AContourLayer::kCmdSpareViewFlag);
        info = driver.MenuItem(AContourLayer::kCmdContoursInfo);
        icon = driver.MenuItem(AContourLayer::kCmdContourIcon);
        // The five states above are read before this choice, so they describe the untouched
        // document.
        driver.ChooseMenuItem(AContourLayer::kCmdContourNames);
    });
    Then([&] { driver.ChooseMenuItem(AContourLayer::kCmdContoursFilled); });
    Then([&] {
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        namesShown = density->ContourNamesShown();
        filledOn = density->ContoursFilled();
        namesAfter = driver.MenuItem(AContourLayer::kCmdContourNames);
        filledAfter = driver.MenuItem(AContourLayer::kCmdContoursFilled);
        // Read after both switches have flipped. A count of 0 is also why the Close below needs no
        // answer about saving.
        changes = Front()->GetChangeCount();
        driver.Close();
    });
    Run();
    EXPECT_TRUE(names.enabled);
    // Names start on and filling starts off, so the two choices cover switching in both
    // directions.
    EXPECT_TRUE(names.checked);
    EXPECT_FALSE(filled.checked);
    EXPECT_FALSE(spare.enabled);
    EXPECT_FALSE(info.enabled) << "no contour is selected";
    EXPECT_EQ(info.label, "Contours Info...");
    EXPECT_EQ(icon.label, "Contour Icon");
    EXPECT_FALSE(icon.enabled) << "no contours";
    EXPECT_FALSE(namesShown);
    EXPECT_TRUE(filledOn);
    EXPECT_FALSE(namesAfter.checked);
    EXPECT_TRUE(filledAfter.checked);
    EXPECT_EQ(changes, 0);
}

TEST_F(ContourLayerDocuments, IconChecksAndNextSelectedFollowTheSelection)
{
    // One entry in icons per contour, all of them selected, and the command number expected to
    // carry the check mark, 0 when no item should.
    struct Case {
        std::vector<int32_t> icons;
        int16_t checked;
    };
    // Icon numbers start at 1 on the first icon command, so icon 2 belongs to 7202. Three contours
    // agreeing on 2 check that item; 2 and 0 disagree and check none; a single 0 checks the "no
    // icon" item; without contours nothing is checked.
    const Case cases[] = {{{2, 2, 2}, 7202}, {{2, 0}, 0}, {{0}, AContourLayer::kCmdNoIcon}, {{}, 0}};
    // Each case queues its own two steps and runs them, and its results are fresh locals of the
    // loop body.
    for (const Case& c : cases) {
        std::vector<Driver::MenuItemState> items;
        int32_t beepsBefore = 0, beepsAfter = 0, index = -1;
        Then([&] {
            auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
            MakeCurrent(density);
            for (size_t i = 0; i < c.icons.size(); ++i) {
                AGraphicContour* contour = density->CreateContour(APointList());
                // One vertex per contour at x = 10, 30, 50, so the contours lie apart from each
                // other.
                contour->AddVertex(APoint(10.0 + 20 * double(i), 10));
                density->AddContour(contour);
                density->GetFamily()->SetContourIcon(contour, c.icons[i]);
                contour->SetFlags(AGraphicItem::kSelected);
            }
            // The selection was set directly on the contours and not through the user interface,
            // so the menus are marked for updating before the next step reads them.
            AMenuBarManager::MarkMenusDirty();
        });
        Then([&] {
            // Both ends are included, so the item of a command sits at its number minus
            // kCmdFirstIcon. The "no icon" item is pushed last and is found with back().
            for (int16_t id = AContourLayer::kCmdFirstIcon; id <= AContourLayer::kCmdLastIcon; ++id)
                items.push_back(driver.MenuItem(id));
            items.push_back(driver.MenuItem(AContourLayer::kCmdNoIcon));
            // The flash waits for time to pass.
            driver.SetClockStep(10);
            beepsBefore = driver.BeepCount();
            // One command more than there are contours: with three contours the fourth finds none
            // left and beeps, with index 3; with no contours the single command beeps at once,
            // with index 0.
            for (size_t i = 0; i <= c.icons.size(); ++i)
                LayerNamed("Density")->DoCommand(kCmdNextSelected);
            beepsAfter = driver.BeepCount();
            index = LayerNamed("Density")->GetNextSelectedIndex();
            driver.AnswerAlert("Don't Save");
            driver.Close();
        });
        Run();
        // Enabling depends on having a selection, not on the icons agreeing: the case of 2 and 0
        // has its items enabled but unchecked.
        for (const Driver::MenuItemState& item : items)
            EXPECT_EQ(item.enabled, !c.icons.empty());
        for (int16_t id = AContourLayer::kCmdFirstIcon; id <= AContourLayer::kCmdLastIcon; ++id)
            EXPECT_EQ(items[size_t(id - AContourLayer::kCmdFirstIcon)].checked, id == c.checked) << id;
        EXPECT_EQ(items.back().checked, c.checked == AContourLayer::kCmdNoIcon);
        // One flash per selected contour, then a beep that leaves the index.
        EXPECT_EQ(beepsAfter - beepsBefore, 1);
        EXPECT_EQ(index, int32_t(c.icons.size()));
    }
}

TEST_F(ContourLayerDocuments, ContourLayersSaveAndReopenWithTheirFamiliesAndFlags)
{
    const std::string path = directory + "/contours.tsb";
    // Each value starts different from what the reopened document should give, so defaults cannot
    // pass for results.
    bool densityFamily = true, domainFamily = false, domainClass = false, names = true, filled = false;
    int32_t domainContours = 0;
    Then([&] {
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        // Names are shown in a new document, so finding them off later shows that the flag came
        // from the file. Only a flag is set on this layer; it gets no contour and so no family.
        density->SetViewFlag(AContourLayer::kContourNamesShown, false);
        auto* domain = dynamic_cast<AContourLayer*>(LayerNamed("Domain Outline"));
        domain->SetViewFlag(AContourLayer::kContoursFilled, true);
        APointList square;
        // The last point repeats the first, which closes the square.
        for (APoint p : {APoint(0, 0), APoint(100, 0), APoint(100, 100), APoint(0, 100), APoint(0, 0)})
            square.Append(p);
        domain->AddContour(domain->CreateContour(square));
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    // No answer about saving is queued, because the save in the step before leaves nothing
    // unsaved.
    Then([&] { driver.Close(); });
    // Ends the first session. The steps queued below belong to the second Run, which opens the
    // saved file, so no layer pointer from above may be used in them.
    Run();
    Then([&] {
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        auto* domain = dynamic_cast<AGeographicLayer*>(LayerNamed("Domain Outline"));
        ASSERT_NE(density, nullptr);
        ASSERT_NE(domain, nullptr);
        densityFamily = density->FamilyIfAny() != nullptr;
        domainFamily = domain->FamilyIfAny() != nullptr;
        // Checks that the family comes back as the domain layer's own class and not merely as some
        // contour family.
        domainClass = dynamic_cast<AGeographicFamily*>(domain->FamilyIfAny()) != nullptr;
        domainContours = domainFamily ? domain->FamilyIfAny()->ContourCount() : 0;
        names = density->ContourNamesShown();
        filled = domain->ContoursFilled();
        driver.Close();
    });
    Run({path});
    EXPECT_FALSE(densityFamily) << "a layer that never needed its family";
    EXPECT_TRUE(domainFamily);
    EXPECT_TRUE(domainClass);
    EXPECT_EQ(domainContours, 1);
    EXPECT_FALSE(names);
    EXPECT_TRUE(filled);
}

TEST_F(ContourLayerDocuments, ThePositionTextNamesTheLayerItsValueAndUnits)
{
    std::string plain, withUnits, domainText, base;
    Then([&] {
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        auto* domain = dynamic_cast<AContourLayer*>(LayerNamed("Domain Outline"));
        // A constant expression gives 2.5 at whatever point is asked for, so the expected text
        // does not depend on the position.
        density->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0)->SetText(String("2.5"));
        const AScreenPoint point{40, 30};
        // The qualified call bypasses the override and yields just the part that ALayer writes.
        // The expected texts are built on it, so the format of the coordinates is not fixed here.
        base = Std(density->ALayer::FormatPosition(point));
        plain = Std(density->FormatPosition(point));
        // The description is what appears in brackets as the units; while it is empty the brackets
        // are left out, as in the text taken just before.
        density->SetDescription(String("kg/m3"));
        withUnits = Std(density->FormatPosition(point));
        domainText = Std(domain->FormatPosition(point));
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(plain, base + "Density: 2.5");
    EXPECT_EQ(withUnits, base + "Density: 2.5 [kg/m3]");
    // The text starts with the layer's name, not with its parameter's, which is Density. The value
    // is the default expression 0, and the brackets hold the description the layer has from the
    // start.
    EXPECT_EQ(domainText, base + "Domain Outline: 0 [Density]");
}

TEST_F(ContourLayerDocuments, CopyOnOneLayerAndPasteOnAnother)
{
    std::string clipboard;
    int32_t pasted = -1, afterUndo = -1, afterRedo = -1;
    bool selected = false, domainContour = false;
    std::string name;
    Then([&] {
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        MakeCurrent(density);
        APointList square;
        // 20.125 has an exact binary form, so the clipboard can be compared digit for digit.
        for (APoint p : {APoint(10, 10), APoint(20.125, 10), APoint(20.125, 20), APoint(10, 20), APoint(10, 10)})
            square.Append(p);
        AGraphicContour* contour = density->CreateContour(square);
        contour->SetName(String("Pond"));
        density->AddContour(contour);
        contour->SetFlags(AGraphicItem::kSelected);
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] { driver.ChooseMenuItem(kCmdCopy); });
    Then([&] {
        clipboard = driver.Clipboard();
        // Paste works on the current layer, so the target is switched between the copy and the
        // paste.
        MakeCurrent(LayerNamed("Domain Outline"));
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] { driver.ChooseMenuItem(kCmdPaste); });
    Then([&] {
        auto* domain = dynamic_cast<AContourLayer*>(LayerNamed("Domain Outline"));
        AGraphicContourFamily* family = domain->GetFamily();
        pasted = family->ContourCount();
        // Guards the access to contour 0; with another count the three values keep their failing
        // defaults.
        if (pasted == 1) {
            selected = family->GraphicContourAt(0)->IsSelected();
            domainContour = dynamic_cast<AGeographicFamily*>(family) != nullptr;
            name = Std(family->GraphicContourAt(0)->GetName());
        }
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        afterUndo = LayerNamed("Domain Outline")
                        ? dynamic_cast<AContourLayer*>(LayerNamed("Domain Outline"))->GetFamily()->ContourCount()
                        : -1;
        // The second Undo reverts the first one, so the count goes from 1 to 0 and back to 1.
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        afterRedo = dynamic_cast<AContourLayer*>(LayerNamed("Domain Outline"))->GetFamily()->ContourCount();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    // The count of 5 includes the closing point, and the 0 after it is the contour's value. The
    // text is matched up to the second vertex only.
    EXPECT_NE(clipboard.find("## Name:Pond\n# Points Count\tValue\n5\t0\n# X pos\tY pos\n10\t10\n20.125\t10\n"),
              std::string::npos)
        << clipboard;
    EXPECT_EQ(pasted, 1);
    EXPECT_TRUE(selected);
    EXPECT_TRUE(domainContour);
    EXPECT_EQ(name, "Pond");
    EXPECT_EQ(afterUndo, 0);
    EXPECT_EQ(afterRedo, 1) << "the Undo item redoes";
}

// A contour given icon 3 through the menu shows that icon of the document's set where its
// icon box lies, until the icons are switched off.
TEST_F(ContourLayerDocuments, AContoursIconIsDrawnFromTheDocumentsIconSet)
{
    // Filled in by the third step and read by count through its reference, so count may only be
    // called after that.
    RES_Box box{};
    int32_t icon = -1;
    size_t chosen = 0, hidden = 0;
    // The icons drawn where the contour's icon box lies.
    auto count = [&] {
        RES_Obj window = Front()->WindowAt(0)->GetToolkitWindow();
        driver.ClearDrawing(window);
        driver.Expose(window);
        driver.RunUntilIdle();
        const std::vector<DrawCall>& calls = driver.Drawing(window);
        return size_t(std::count_if(calls.begin(), calls.end(), [&](const DrawCall& call) {
            return call.call == "DRAW_Icon" && call.box.x == box.x && call.box.y == box.y && call.box.w == box.w &&
                   call.box.h == box.h;
        }));
    };
    // Kept from the first step to the third; it stays usable because the document holding the
    // contour is open throughout.
    AGraphicContour* contour = nullptr;
    Then([&] {
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        MakeCurrent(density);
        contour = density->CreateContour(APointList());
        contour->AddVertex(APoint(10, 10));
        contour->AddVertex(APoint(30, 10));
        density->AddContour(contour);
        contour->SetFlags(AGraphicItem::kSelected);
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] { driver.ChooseMenuItem(AContourLayer::kCmdFirstIcon + 2); });
    Then([&] {
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        icon = density->GetFamily()->GetContourIcon(contour);
        // Where the set's icon stands, on the layer's widget.
        const AScreenRect rect = contour->IconRect(density);
        AScreenPoint16 corner;
        // The converted corner is relative to the layer's widget, so the widget's own position is
        // added to get the window coordinates in which the drawing calls are compared.
        density->LogicalToToolkit(AScreenPoint{rect.x, rect.y}, &corner);
        RES_Box area{};
        RES_QueryBox(density->GetToolkitWidget(), &area);
        box = RES_Box{int16_t(corner.x + area.x), int16_t(corner.y + area.y), int16_t(rect.width),
                      int16_t(rect.height)};
        // Counted before the switch is chosen; the next step counts again with the icons off.
        chosen = count();
        driver.ChooseMenuItem(AContourLayer::kCmdContourIcons);
    });
    Then([&] {
        hidden = count();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(icon, 3);
    EXPECT_GT(box.w, 0) << "the icon box has the size of the set's icon";
    EXPECT_EQ(chosen, 1u);
    EXPECT_EQ(hidden, 0u);
}

// Contour layers search contours: the two of a new document and one added in the layers
// dialog store the searched-object word 3 before any search, and keep it over save and open.
TEST_F(ContourLayerDocuments, ContourLayersStoreTheirSearchForContoursFromTheStart)
{
    const std::string path = directory + "/searches.tsb";
    std::map<std::string, int32_t> made, reopened;
    // Collects the word by layer name without starting a search, so it shows what is stored from
    // creation or from the file. Layers sharing a name would overwrite each other in the map.
    auto take = [&](std::map<std::string, int32_t>* domains) {
        ALayerManager* layers = Front()->GetLayerManager();
        for (int32_t i = 0; i < layers->GetLayerCount(); ++i) {
            ALayerInfo* info = layers->GetLayer(i)->GetLayerInfo();
            (*domains)[Std(info->GetName())] = info->GetSearchRequest()->GetDomain();
        }
    };
    Then([&] { driver.ChooseMenuItem(kCmdLayers); });
    Then([&] { driver.PressButton("New*TButton"); });
    // The dialog is confirmed before the next step collects, so the new layer is among the
    // document's layers by then.
    Then([&] { driver.PressButton("Ok*TButton"); });
    Then([&] {
        take(&made);
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
    Then([&] {
        take(&reopened);
        driver.Close();
    });
    Run({path});
    for (const auto* domains : {&made, &reopened}) {
        SCOPED_TRACE(domains == &made ? "made" : "reopened");
        // Checked first because at() throws on a missing key.
        ASSERT_TRUE(domains->count("New Layer")) << "the dialog's new layer";
        EXPECT_EQ(domains->at("New Layer"), ASearchRequest::kContours);
        EXPECT_EQ(domains->at("Density"), ASearchRequest::kContours);
        EXPECT_EQ(domains->at("Domain Outline"), ASearchRequest::kContours);
        // Mesh and Grid hold other words, which shows that the contour value belongs to the
        // contour layers and is not given to every layer.
        EXPECT_EQ(domains->at("Mesh"), ASearchRequest::kElements);
        EXPECT_EQ(domains->at("Grid"), ASearchRequest::kBlocks);
    }
}

TEST_F(ContourLayerDocuments, SearchOpensTheSearchDialogForContours)
{
    std::string title;
    // Sends the command straight to the layer, without making it current or going through the
    // menu. The dialog is examined in the next step.
    Then([&] { LayerNamed("Density")->DoCommand(AContourLayer::kCmdSearchContours); });
    Then([&] {
        title = RES_GetName(driver.FrontWindow());
        driver.PressButton("Cancel*TButton");
    });
    // Cancelling leaves the document unchanged, so no answer about saving is needed.
    Then([&] { driver.Close(); });
    Run();
    EXPECT_EQ(title, "dSearchDBox");
}
