// The picture layer in the program: a new document's "Maps" layer is one,
// its menus while it is current, Export, Import, Cut, Copy and Paste through
// the menus, and a document holding every kind of picture object saved and
// reopened.
#include "CommandNumbers.h"
#include "../ImageBytes.h"
#include "PictureApp.h"

namespace {

// The picture text of one unnamed polygon: a point count and a space before the empty name, a line
// for each point, then a blank line. The exported file and the clipboard must both hold exactly
// this.
const char kProjected[] = "2 \n512345.678 5712345.12\n512346.5 5712340.25\n\n";

TEST_F(PictureApp, TheMenusWhileAPictureLayerIsCurrent)
{
    std::vector<Driver::MenuItemState> items;
    // The expectations below address the items by their position in this list, so a new id belongs
    // at the end.
    const int16_t ids[] = {15152, 1525, 701, 570, 575, 15151, kCmdExportText, kCmdCut, kCmdCopy, kCmdPaste};
    Then([&] { Maps(); });
    Then([&] {
        for (int16_t id : ids)
            items.push_back(driver.MenuItem(id));
        Quit();
    });
    Run();
    ASSERT_EQ(items.size(), std::size(ids));
    EXPECT_TRUE(items[0].visible && items[0].enabled) << "Import DXF";
    // Passes when the item is absent, or present but neither shown nor enabled.
    EXPECT_FALSE(items[1].found && (items[1].visible || items[1].enabled)) << "Place Image";
    EXPECT_TRUE(items[2].visible);
    EXPECT_FALSE(items[2].enabled);
    EXPECT_EQ(items[2].label, "Goto...");
    EXPECT_TRUE(items[3].visible && !items[3].enabled) << "colour range";
    EXPECT_TRUE(items[4].visible && !items[4].enabled);
    EXPECT_TRUE(items[5].enabled) << "Import Text";
    EXPECT_FALSE(items[6].enabled) << "Export without objects";
    EXPECT_FALSE(items[7].enabled || items[8].enabled);
    EXPECT_TRUE(items[9].enabled) << "Paste";
}

TEST_F(PictureApp, ExportImportCopyAndPasteKeepProjectedCoordinates)
{
    const std::string exported = Path("map.exp");
    std::string clipboard, clipboardAfterCut;
    std::vector<std::string> afterImport, afterPaste, afterCut;
    bool undoAfterPaste = true;
    APictLayer* maps = nullptr;
    Then([&] {
        maps = Maps();
        EXPECT_TRUE(Front()->GetScaleManager()->SetDrawingRect(ARect(512000, 5712000, 513000, 5713000)));
        maps->AddPicture(A_NEW APictPolygon(Points({APoint(512345.678, 5712345.12), APoint(512346.5, 5712340.25)})));
        maps->AddPicture(A_NEW APictText(String("label")));
        // The objects were added directly and not by a menu command, so the menus are marked for a
        // refresh; Export is disabled for a layer without objects.
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        driver.AnswerFileChooser(exported);
        driver.ChooseMenuItem(kCmdExportText);
    });
    Then([&] {
        // Reads back the file just written, so the polygon is there twice, and the imported one
        // alone is selected for the copy.
        driver.AnswerFileChooser(exported);
        driver.ChooseMenuItem(kCmdImportText);
    });
    Then([&] {
        afterImport = Objects(maps, true);
        driver.ChooseMenuItem(kCmdCopy);
    });
    Then([&] {
        clipboard = driver.Clipboard();
        driver.ChooseMenuItem(kCmdPaste);
    });
    Then([&] {
        afterPaste = Objects(maps);
        undoAfterPaste = driver.MenuItem(kCmdUndo).enabled;
        // Cut takes the selection, which after the paste is the pasted polygon.
        driver.ChooseMenuItem(kCmdCut);
    });
    Then([&] {
        clipboardAfterCut = driver.Clipboard();
        afterCut = Objects(maps);
        Quit();
    });
    Run();
    EXPECT_EQ(ReadFile("map.exp"), kProjected);
    const std::string polygon = "P : 512345.678 5712345.12; 512346.5 5712340.25";
    EXPECT_EQ(afterImport, std::vector<std::string>{polygon});
    EXPECT_EQ(clipboard, kProjected);
    // In order: the first polygon, the text, the import and the paste. The text object is left out
    // of the exported text, which is why it occurs once.
    EXPECT_EQ(afterPaste, (std::vector<std::string>{polygon, "T label: 0 0", polygon, polygon}));
    EXPECT_FALSE(undoAfterPaste) << "imports into a picture layer cannot be undone";
    EXPECT_EQ(clipboardAfterCut, kProjected);
    EXPECT_EQ(afterCut, (std::vector<std::string>{polygon, "T label: 0 0", polygon}));
}

// A name read from text keeps every character through an export and an
// import, a carriage return at its end included.
TEST_F(PictureApp, NamesKeepATrailingCarriageReturnThroughExportAndImport)
{
    // The first line ends with one carriage return and line feed; the carriage return before them
    // belongs to the name. The space after lake is part of that name too, hence "P lake : 3 4"
    // below.
    WriteFile("in.txt", "1 river\r\r\n1 2\n1 lake \n3 4\n");
    const std::string exported = Path("out.exp");
    std::vector<std::string> imported, reimported;
    APictLayer* maps = nullptr;
    Then([&] {
        maps = Maps();
        driver.AnswerFileChooser(Path("in.txt"));
        driver.ChooseMenuItem(kCmdImportText);
    });
    Then([&] {
        imported = Objects(maps);
        driver.AnswerFileChooser(exported);
        driver.ChooseMenuItem(kCmdExportText);
    });
    // The layer is emptied before the second import, so that reimported shows what the exported
    // file carries and nothing left from the first import.
    Then([&] { driver.ChooseMenuItem(kCmdSelectAll); });
    Then([&] { driver.ChooseMenuItem(kCmdClear); });
    Then([&] {
        EXPECT_TRUE(Objects(maps).empty());
        driver.AnswerFileChooser(exported);
        driver.ChooseMenuItem(kCmdImportText);
    });
    Then([&] {
        reimported = Objects(maps);
        Quit();
    });
    Run();
    EXPECT_EQ(imported, (std::vector<std::string>{"P river\r: 1 2", "P lake : 3 4"}));
    EXPECT_EQ(reimported, imported) << ReadFile("out.exp");
}

TEST_F(PictureApp, APasteOfOtherTextSaysWhyAndChangesNothing)
{
    std::vector<std::string> before, after;
    APictLayer* maps = nullptr;
    Then([&] {
        maps = Maps();
        auto* kept = A_NEW APictPolygon(Points({APoint(10, 10)}));
        maps->AddPicture(kept);
        kept->Select(maps);
        // The polygon is the layer's one object and is selected, so this one list serves to check
        // both the selection and the whole content.
        before = Objects(maps, true);
        driver.SetClipboard("Well 1\t10\t20\r\n");
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        driver.AnswerAlert("OK");
        driver.ChooseMenuItem(kCmdPaste);
    });
    Then([&] {
        after = Objects(maps, true);
        EXPECT_EQ(Objects(maps), before);
        Quit();
    });
    Run();
    EXPECT_EQ(after, before) << "the selection as it was";
    ASSERT_FALSE(driver.Alerts().empty());
    EXPECT_EQ(driver.Alerts()[0].text, "The picture text could not be read at line 1: expected a point count.");
}

// The program runs twice: first to build, save and close, then to open the saved file. The two
// states are compared through their descriptions, not through objects kept from the first run.
TEST_F(PictureApp, EveryKindIsSavedAndReopened)
{
    const std::string path = Path("map.tsb");
    std::vector<std::string> saved, reopened;
    int16_t xCode = 0, yCode = 0;
    Then([&] {
        APictLayer* maps = Maps();
        auto* polygon = A_NEW APictPolygon(Points({APoint(1.5, 2), APoint(512345.678, 5712345.12)}));
        polygon->SetName(String("river"));
        maps->AddPicture(polygon);
        // From 350 to 10 the start is greater than the end, and both must come back as given.
        maps->AddPicture(A_NEW APictArc(APoint(10, 20), 5, 350, 10));
        maps->AddPicture(A_NEW APictCircle(APoint(-3, 4), 0.25));
        auto* text = A_NEW APictText(String("two\nlines"));
        text->SetPosition(APoint(7, 8));
        maps->AddPicture(text);
        // The two codes differ in sign and size, so a swap or a lost sign would show after
        // reopening.
        auto* image = A_NEW APictImage(ARect(100, 100, 104, 102), -2, 1);
        image->SetData(kSmallPng);
        maps->AddPicture(image);
        maps->AddPicture(A_NEW APictChart(ARect(0, 0, 50, 40), A_NEW AChart));
        auto* group = A_NEW APictContainer;
        group->AddItem(A_NEW APictCircle(APoint(1, 1), 1));
        group->SetName(String("group"));
        maps->AddPicture(group);
        saved = Objects(maps);
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
    ASSERT_TRUE(std::filesystem::exists(path));
    Then([&] {
        auto* maps = dynamic_cast<APictLayer*>(Front()->GetLayerManager()->GetLayerByName(String("Maps")));
        ASSERT_NE(maps, nullptr);
        reopened = Objects(maps);
        // The image is found by its type, and its codes and bytes are checked in addition to its
        // description.
        for (int32_t i = 0; i < maps->GetContainer()->GetChildCount(); ++i)
            if (auto* image = dynamic_cast<APictImage*>(maps->GetContainer()->GetChild(i))) {
                xCode = image->GetXCode();
                yCode = image->GetYCode();
                EXPECT_EQ(image->GetData(), kSmallPng);
            }
        driver.Close();
    });
    Run({path});
    // Seven objects were added to the layer itself; the circle inside the group is not counted.
    EXPECT_EQ(saved.size(), 7u);
    EXPECT_EQ(reopened, saved);
    EXPECT_EQ(xCode, -2);
    EXPECT_EQ(yCode, 1);
}

} // namespace
