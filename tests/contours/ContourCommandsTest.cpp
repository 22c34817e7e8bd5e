// The goto and icon commands of contour layers: the first contour whose name
// begins with a text, the alert when none does, and the selected contours' icons
// set, undone by recorded position, redone and removed.
#include "AContourIconCommand.h"
#include "AGotoContourCommand.h"
#include "CommandNumbers.h"
#include "ContourViewFixture.h"

namespace {

// Tests put their contours into the list in the order in which Icons() is to report them, so
// expected icons can be written as plain lists.
class ContourCommands : public ContourViewTest {
protected:
    std::vector<int32_t> Icons()
    {
        std::vector<int32_t> out;
        for (AGraphicContour* c : contours)
            out.push_back(Family().GetContourIcon(c));
        return out;
    }
    // After Dispatch the handler holds the command as its last one, so the returned pointer serves
    // for Undo and Redo until another command is run.
    AContourIconCommand* Run(int32_t icon)
    {
        auto* command = A_NEW AContourIconCommand(7200, layer, &Family(), icon);
        command->Dispatch();
        return command;
    }
    std::vector<AGraphicContour*> contours;
};

TEST_F(ContourCommands, IconsAreSetUndoneAndRedoneByPosition)
{
    for (int32_t i = 0; i < 4; ++i)
        contours.push_back(Add(Square(20 + 60 * i, 20, 40)));
    const int32_t start[] = {0, 3, 5, 7};
    for (int32_t i = 0; i < 4; ++i)
        Family().SetContourIcon(contours[i], start[i]);
    // The fourth contour stays unselected; its icon 7 must come through every step unchanged.
    for (int32_t i = 0; i < 3; ++i)
        contours[i]->Select(layer);

    // Of the selected contours one already has icon 3. It must be recorded as well, so that undo
    // gives back 0, 3 and 5 and not one common icon.
    AContourIconCommand* command = Run(3);
    EXPECT_EQ(handler.GetLastCommand(), command);
    EXPECT_EQ(command->GetName(), String("Contour Icon Change"));
    EXPECT_EQ(Icons(), (std::vector<int32_t>{3, 3, 3, 7}));
    contours[0]->Deselect(layer); // undo goes by what Do recorded
    command->Undo();
    EXPECT_EQ(Icons(), (std::vector<int32_t>{0, 3, 5, 7}));
    // Undo restores the selection that Do found, not just the icons.
    EXPECT_TRUE(contours[0]->IsSelected());
    command->Redo();
    EXPECT_EQ(Icons(), (std::vector<int32_t>{3, 3, 3, 7}));

    EXPECT_FALSE(contours[0]->IsSelected()) << "redo gives the selection undo found";
    // Redo left this contour deselected. It is selected again so that the next command reaches the
    // same three contours.
    contours[0]->Select(layer);
    Run(0);
    EXPECT_EQ(Icons(), (std::vector<int32_t>{0, 0, 0, 7}));
    // Icon 0 stands for no icon.
    EXPECT_FALSE(Family().ContourHasIcon(contours[0]));
}

TEST_F(ContourCommands, AnIconCommandWithNothingSelectedIsStillUndoable)
{
    contours.push_back(Add(Square(20, 20, 40)));
    Family().SetContourIcon(contours[0], 4);
    // With no contour selected the record is empty, yet the command still becomes the last one,
    // and undo and redo must pass over the empty record without touching icon 4.
    AContourIconCommand* command = Run(9);
    EXPECT_EQ(handler.GetLastCommand(), command);
    EXPECT_EQ(Icons(), (std::vector<int32_t>{4}));
    command->Undo();
    command->Redo();
    EXPECT_EQ(Icons(), (std::vector<int32_t>{4}));
}

} // namespace

namespace {

class GotoContour : public ContourViewTest {
protected:
    // Runs the command with the text typed into the dialog and OK pressed,
    // then answers an alert when asked.
    void Goto(const std::string& text, bool alert = false)
    {
        // The actions are set up before Do, because the dialog waits for input inside Do and
        // nothing after that call runs until it closes. The text is captured by value for the
        // later call.
        driver.WhenWaiting([this, text] {
            // An empty text leaves the name field as the dialog opened it.
            if (!text.empty())
                driver.TypeInto("Name*TField", text);
            driver.PressButton("Ok*TButton");
        });
        if (alert)
            driver.AnswerAlert("OK");
        AGotoContourCommand command(kCmdGotoObject1, layer, &Family());
        command.Do();
        driver.RunUntilIdle();
    }
    // Returns null when nothing is selected. A second selected contour fails the test but does not
    // stop the walk, and the later one is returned.
    AGraphicContour* Selected()
    {
        AGraphicContour* found = nullptr;
        for (int32_t i = 0; i < Family().ContourCount(); ++i) {
            auto* c = static_cast<AGraphicContour*>(Family().ContourAt(i));
            if (c->IsSelected()) {
                EXPECT_EQ(found, nullptr) << "one contour selected";
                found = c;
            }
        }
        return found;
    }
};

TEST_F(GotoContour, FindsTheFirstNameBeginningWithTheTextInAnyCase)
{
    AGraphicContour* east = Add(Square(20, 20, 30), "East");
    AGraphicContour* well = Add(Square(80, 20, 30), "WEll 2");
    Add(Square(140, 20, 30), "well 1");
    Add(Square(200, 20, 30), "w");
    struct Case {
        const char* text;
        AGraphicContour* found;
    };
    // "we" gives "WEll 2" because it was added before "well 1". The empty text fits every name, so
    // the first contour, "East", is found.
    for (Case c : {Case{"we", well}, Case{"", east}, Case{"EA", east}, Case{"well 2", well}}) {
        east->Deselect(layer);
        well->Select(layer); // deselected when the goto finds another
        // Select adds to the selection, so here both contours are selected and the goto must
        // deselect the other one even though its target was selected already.
        if (c.found == well)
            east->Select(layer);
        const size_t flashes = layer->flashed.size();
        Goto(c.text);
        EXPECT_EQ(Selected(), c.found) << c.text;
        ASSERT_EQ(layer->flashed.size(), flashes + 1) << c.text;
        // The goto flashes the first vertex of the contour it found, once for each run.
        EXPECT_EQ(layer->flashed.back(), c.found->GetVertex(0)) << c.text;
    }
}

TEST_F(GotoContour, ATextLongerThanEveryNameGivesTheAlert)
{
    Add(Square(20, 20, 30), "we");
    const size_t alerts = driver.Alerts().size();
    // "we" begins the text "west", but the text must begin the name, so a shorter name is no
    // match.
    Goto("west", true);
    ASSERT_EQ(driver.Alerts().size(), alerts + 1);
    EXPECT_EQ(driver.Alerts().back().text, "The contour 'west ' was not found!");
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(GotoContour, CancelChangesNothing)
{
    AGraphicContour* a = Add(Square(20, 20, 30), "A");
    Add(Square(80, 20, 30), "B");
    a->Select(layer);
    // Goto() would press OK, so the dialog is driven here by hand.
    driver.WhenWaiting([this] { driver.PressButton("Cancel*TButton"); });
    AGotoContourCommand command(kCmdGotoObject1, layer, &Family());
    command.Do();
    EXPECT_EQ(Selected(), a);
}

} // namespace
