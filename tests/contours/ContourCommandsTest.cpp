// The icon commands of contour layers: the selected contours' icons set,
// undone by recorded position and redone, and removed by the no-icon command.
#include "AContourIconCommand.h"
#include "ContourViewFixture.h"

namespace {

class ContourCommands : public ContourViewTest {
protected:
    std::vector<int32_t> Icons()
    {
        std::vector<int32_t> out;
        for (AGraphicContour* c : contours)
            out.push_back(Family().GetContourIcon(c));
        return out;
    }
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
    for (int32_t i = 0; i < 3; ++i)
        contours[i]->Select(layer);

    AContourIconCommand* command = Run(3);
    EXPECT_EQ(handler.GetLastCommand(), command);
    EXPECT_EQ(command->GetName(), String("Contour Icon Change"));
    EXPECT_EQ(Icons(), (std::vector<int32_t>{3, 3, 3, 7}));
    contours[0]->Deselect(layer); // undo goes by what Do recorded
    command->Undo();
    EXPECT_EQ(Icons(), (std::vector<int32_t>{0, 3, 5, 7}));
    EXPECT_TRUE(contours[0]->IsSelected());
    command->Redo();
    EXPECT_EQ(Icons(), (std::vector<int32_t>{3, 3, 3, 7}));

    EXPECT_FALSE(contours[0]->IsSelected()) << "redo gives the selection undo found";
    contours[0]->Select(layer);
    Run(0);
    EXPECT_EQ(Icons(), (std::vector<int32_t>{0, 0, 0, 7}));
    EXPECT_FALSE(Family().ContourHasIcon(contours[0]));
}

TEST_F(ContourCommands, AnIconCommandWithNothingSelectedIsStillUndoable)
{
    contours.push_back(Add(Square(20, 20, 40)));
    Family().SetContourIcon(contours[0], 4);
    AContourIconCommand* command = Run(9);
    EXPECT_EQ(handler.GetLastCommand(), command);
    EXPECT_EQ(Icons(), (std::vector<int32_t>{4}));
    command->Undo();
    command->Redo();
    EXPECT_EQ(Icons(), (std::vector<int32_t>{4}));
}

} // namespace
