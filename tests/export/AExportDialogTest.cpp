/*
 * Drives the export template editor, its format and expression dialogs and the export settings
 * dialog by pressing buttons and typing, then checks the outline, the stored template and the
 * files written. Commands run their dialogs inside Do, so the steps for a dialog, an alert or a
 * file chooser are queued on the driver before the call that opens it. Queued steps run in order,
 * one for each time the program waits, and a press that opens a nested dialog therefore ends its
 * step. Other tests open the editor directly and work on its rows with Select and Press. The
 * layers, the driver and the file service come from the fixture, and the tests set the current
 * layer because the editor's choices depend on it.
 */
#include <gtest/gtest.h>

#include "AEditTemplateCommand.h"
#include "AExportCommand.h"
#include "AExportExprItem.h"
#include "AExportLoopItem.h"
#include "ExportEditorFixture.h"

namespace {

// Twelve backspaces typed ahead of new text, to clear what the field held. That is more than short
// values such as "72" in the wrap field need.
const std::string kClear(12, '\b');

// The stored form has no indentation, unlike the outline rows, and ends with an empty line. The
// ";" before PositionX() is where the chosen delimiter goes, so it comes between the two values
// and not after the last one.
const char kBuiltTemplate[] = "Redirect output to: $BaseName$\n"
                              "Loop for: Nodes\n"
                              "Start a new line\n"
                              "Export expression: NodeNumber() [I4]\n"
                              "Export expression: ;PositionX() [F8.2]\n"
                              "End line\n"
                              "End loop\n"
                              "End file\n"
                              "\n";

// Every kind the parser knows, in the editor's own lines.
const char kEveryKind[] = "Redirect output to: $BaseName$.nod\n"
                          "# nodes first\n"
                          "Loop for: Nodes\n"
                          "Start a new line\n"
                          "If: NodeNumber() > 1\n"
                          "Export expression: \"N\";\n"
                          "End if\n"
                          "Export expression: NodeNumber() [E10.3]\n"
                          "End line\n"
                          "End loop\n"
                          "Export matrix: Head [I3]\n"
                          "End file\n"
                          "\n";

// Expects text with bare line feeds; text that already has carriage returns would get a second
// one.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

TEST_F(ExportEditor, ATemplateBuiltWithTheButtonsIsStoredAndExportedWithTheChosenDelimiter)
{
    manager.SetCurrentLayer(mesh);
    AEditTemplateCommand edit(15355, nullptr, &files, mesh);
    // The last press opens the format dialog, so this step has to end there. The next step works
    // in that dialog, and the third is back in the editor once the dialog has closed.
    driver.WhenWaiting([&] {
        driver.PressButton("File*TButton");
        driver.PressButton("Loop*TButton");
        driver.ChooseComboElement("LoopFor*CBox", "Nodes");
        driver.PressButton("Line*TButton");
        driver.PressButton("Expression*TButton");
        driver.TypeInto("Expr*TField", kClear + "NodeNumber()");
        driver.PressButton("ExprFormat*TButton");
    });
    driver.WhenWaiting([&] {
        driver.ChooseComboElement("Type*CBox", "Integer (I)");
        driver.TypeInto("TotalDigits*TField", kClear + "4");
        driver.PressButton("Ok*TButton");
    });
    driver.WhenWaiting([&] {
        driver.PressButton("Expression*TButton");
        driver.TypeInto("Expr*TField", kClear + ";PositionX()");
        driver.PressButton("Ok*TButton");
    });
    edit.Do();
    EXPECT_EQ(Std(mesh->GetLayerInfo()->GetExportTemplate()), kBuiltTemplate);
    EXPECT_TRUE(driver.Alerts().empty());

    // The command gets pointers to these two and writes the confirmed settings back through them,
    // which is how the later runs see what the earlier ones chose.
    String delimiter(" ");
    int32_t wrap = 999;
    AExportCommand run(15352, nullptr, &files, mesh, &delimiter, &wrap);
    driver.WhenWaiting([&] {
        driver.PressButton("Comma*TButton");
        driver.PressButton("Ok*TButton");
    });
    driver.AnswerFileChooser(Path("out.exp"));
    run.Do();
    // I4 pads the node number to four characters and F8.2 pads the position to eight, so node 2 at
    // 10 gives "   2", a comma and "   10.00". Lines end in CR LF.
    EXPECT_EQ(Output(), "   1,    0.00\r\n   2,   10.00\r\n   3,    0.00\r\n");
    EXPECT_EQ(Std(delimiter), ",");
    ASSERT_EQ(driver.FileChoosers().size(), 1u);
    EXPECT_EQ(driver.FileChoosers()[0].prompt, "Enter export file name:");
    EXPECT_EQ(driver.FileChoosers()[0].defaultName, "Wells.exp");

    // Cancelling the dialog keeps the settings; cancelling the file prompt after OK does not.
    driver.WhenWaiting([&] {
        driver.PressButton("Tab*TButton");
        driver.PressButton("Cancel*TButton");
    });
    // Runs the same command again. The delimiter is still the comma from the first run, so a tab
    // here would mean that the cancelled dialog had written its choice.
    run.Do();
    EXPECT_EQ(Std(delimiter), ",");
    driver.WhenWaiting([&] {
        driver.PressButton("Tab*TButton");
        driver.TypeInto("Wrap*TField", kClear + "40");
        driver.PressButton("Ok*TButton");
    });
    driver.CancelFileChooser();
    run.Do();
    EXPECT_EQ(Std(delimiter), "\t");
    EXPECT_EQ(wrap, 40);
}

// The template opens a File and a Loop and closes neither. Only an answer to the alert is queued,
// since the command has to return before it shows its settings or asks for a file.
TEST_F(ExportEditor, ATemplateThatDoesNotParseIsRefusedBeforeAnyDialog)
{
    mesh->GetLayerInfo()->SetExportTemplate(String("File: x\nLoop: Nodes\n\n"));
    String delimiter(" ");
    int32_t wrap = 999;
    AExportCommand run(15352, nullptr, &files, mesh, &delimiter, &wrap);
    driver.AnswerAlert("OK");
    run.Do();
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, "Template syntax is incorrect and cannot be executed.\nPlease check it again!");
    EXPECT_TRUE(driver.FileChoosers().empty());
}

// ",;" selects Comma and is confirmed as "," alone, so the second character is lost on OK. "|x"
// matches no named button, goes to Other with its full text and comes back whole. An empty
// delimiter also counts as Other and stays empty.
TEST_F(ExportEditor, TheDelimiterIsShownByItsFirstCharacterAndConfirmedAsTheButtonSays)
{
    // The template has to parse, or the command would stop at its alert before the dialog whose
    // buttons are read here.
    mesh->GetLayerInfo()->SetExportTemplate(String(kBuiltTemplate));
    struct Case {
        const char* stored;
        const char* button;
        const char* otherField;
        const char* confirmed;
    } cases[] = {
        {"\t", "Tab*TButton", "", "\t"},  {" ", "Space*TButton", "", " "}, {",", "Comma*TButton", "", ","},
        {",;", "Comma*TButton", "", ","}, {"", "Other*TButton", "", ""},   {"|x", "Other*TButton", "|x", "|x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        String delimiter(c.stored);
        int32_t wrap = 72;
        AExportCommand run(15352, nullptr, &files, mesh, &delimiter, &wrap);
        std::vector<std::string> selected;
        std::string other;
        std::string wrapText;
        driver.WhenWaiting([&] {
            // Collects each button that is on instead of asking only for the expected one, so two
            // buttons on at once fail the comparison as well.
            for (const char* name : {"Tab*TButton", "Space*TButton", "Comma*TButton", "Other*TButton"})
                if (driver.State(name) != 0)
                    selected.push_back(name);
            other = driver.FieldText("Other*TField");
            wrapText = driver.FieldText("Wrap*TField");
            driver.TypeInto("Wrap*TField", kClear + "abc");
            driver.PressButton("Ok*TButton");
        });
        // Cancelling here avoids writing a file for each case; the delimiter is still checked,
        // because it is taken over when the settings dialog is confirmed.
        driver.CancelFileChooser();
        run.Do();
        EXPECT_EQ(selected, std::vector<std::string>{c.button});
        EXPECT_EQ(other, c.otherField);
        EXPECT_EQ(wrapText, "72");
        EXPECT_EQ(Std(delimiter), c.confirmed);
        // A wrap width that does not read as a number leaves the width as it was.
        EXPECT_EQ(wrap, 72);
    }
}

// InsertButtons gives one digit for each insert button, 1 for enabled; the last digit is Matrix.
// Inserting a block adds its opening and closing row together and selects the opening one, so the
// next insertion lands inside it.
TEST_F(ExportEditor, TheInsertButtonsFollowTheSelectionAndANewLoopOnAGridBecomesBlocks)
{
    OpenEditor();
    EXPECT_EQ(InsertButtons(), "100000");
    EXPECT_FALSE(Enabled("Remove*TButton"));
    EXPECT_TRUE(Enabled("Comment*TButton"));
    EXPECT_TRUE(Enabled("List*TButton"));
    for (const char* name : {"Duplicate*TButton", "Up*TButton", "Down*TButton"})
        EXPECT_FALSE(Enabled(name)) << name;

    Press("File*TButton");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Redirect output to: $BaseName$", "End file"}));
    EXPECT_EQ(Current(), 0);
    EXPECT_TRUE(Visible("FileItem*Panel"));
    EXPECT_EQ(InsertButtons(), "011101") << "inside a File on a grid layer";
    EXPECT_TRUE(Enabled("Remove*TButton"));

    Press("Loop*TButton");
    EXPECT_EQ(Rows()[1], "  Loop for: Blocks");
    EXPECT_EQ(InsertButtons(), "011101");
    Press("Line*TButton");
    EXPECT_EQ(InsertButtons(), "010110") << "inside a Line";
    Press("Expression*TButton");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Redirect output to: $BaseName$", "  Loop for: Blocks",
                                                "    Start a new line", "      Export expression: 0 [F8.2]",
                                                "    End line", "  End loop", "End file"}));
    EXPECT_EQ(InsertButtons(), "010110");
    // Row 6 closes the File block. From there a further File may follow, and pressing it takes the
    // seven rows to nine, with the new block starting at row 7.
    Select(6);
    EXPECT_EQ(InsertButtons(), "110100") << "End file";
    Press("File*TButton");
    EXPECT_EQ(Rows().size(), 9u);
    EXPECT_EQ(Rows()[7], "Redirect output to: $BaseName$") << "a second File block after the first";
    Select(1);
    EXPECT_EQ(InsertButtons(), "011101");

    // On a mesh layer Matrix stays off inside a File.
    manager.SetCurrentLayer(mesh);
    // Row 1 was current, so this is a real change of selection, and the buttons are read after it
    // with the mesh layer as the current one.
    Select(0);
    EXPECT_EQ(InsertButtons(), "011100");
}

TEST_F(ExportEditor, RemoveTakesWholeBlocksAndSimpleItemsAlone)
{
    // Rows 0 to 6 are the first File with its loop in rows 1 to 5, and rows 7 to 9 are the second
    // File.
    const std::string text = "File: a\nLoop: Nodes\nExpr: 1\nExpr: 2\nExpr: 3\nEnd loop\nEnd file\n"
                             "File: b\nExpr: 4\nEnd file\n\n";
    OpenEditor(text);
    ASSERT_EQ(Rows().size(), 10u);
    // Selecting the closing row is enough to remove the loop: rows 1 to 5 go, the three
    // expressions included, and five of the ten rows remain.
    Select(5);
    Press("Remove*TButton");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Redirect output to: a", "End file", "Redirect output to: b",
                                                "  Export expression: 4 [F8.2]", "End file"}));
    EXPECT_EQ(Current(), 0) << "the row before the removed block";
    Select(3);
    Press("Remove*TButton");
    EXPECT_EQ(Rows().size(), 4u);
    Select(0);
    Press("Remove*TButton");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Redirect output to: b", "End file"}));
    // Pressed without selecting again: after the first block went there was no row before it, and
    // the selection has to have moved to the remaining File for this press to empty the outline.
    Press("Remove*TButton");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(InsertButtons(), "100000");
    EXPECT_FALSE(Enabled("Remove*TButton"));
}

TEST_F(ExportEditor, ClickingTheSelectedRowAgainKeepsWhatWasTypedInThePanel)
{
    OpenEditor("File: a\nComment: note\nEnd file\n\n");
    Select(1);
    EXPECT_EQ(driver.FieldText("Comment*TField", EditorWindow()), "note");
    // Typed without a key event reaching the editor, as a paste would.
    editor->SetTextField(String("Comment"), String("changed"));
    // Selecting the current row must not refill the panel from its item. Moving to row 0 and back
    // does refill it, and "note" returns because the typed text never reached the item.
    Select(1);
    EXPECT_EQ(driver.FieldText("Comment*TField", EditorWindow()), "changed");
    Select(0);
    Select(1);
    EXPECT_EQ(driver.FieldText("Comment*TField", EditorWindow()), "note");
}

TEST_F(ExportEditor, SaveAndLoadRoundTripEveryKindWithCarriageReturnsOnDisk)
{
    // The template uses the editor's own wording for each line, so that writing it out again can
    // be compared character by character.
    OpenEditor(kEveryKind);
    EXPECT_EQ(Std(editor->GetTemplateText()), kEveryKind);
    driver.AnswerFileChooser(Path("nodes.met"));
    Press("Save*TButton");
    EXPECT_EQ(Read(Path("nodes.met")), WithCrLf(kEveryKind));
    EXPECT_EQ(Std(editor->GetTitleText()), "nodes.met");
    EXPECT_EQ(files.ids.back(), 15355);

    // Changes the outline first, so the match after loading cannot come from items that were
    // simply left in place.
    Press("Remove*TButton");
    driver.AnswerFileChooser(Path("nodes.met"));
    Press("Load*TButton");
    EXPECT_EQ(Std(editor->GetTemplateText()), kEveryKind);

    // A file with bare line feeds loads the same.
    std::ofstream(Path("plain.met"), std::ios::binary) << kEveryKind;
    String text;
    ASSERT_TRUE(AExportDialog::ReadTemplateFile(String(Path("plain.met").c_str()), &text));
    EXPECT_EQ(Std(text), kEveryKind);
    EXPECT_TRUE(driver.Alerts().empty());
}

TEST_F(ExportEditor, ALoadedTemplateWithAnUnknownLineShowsTheLogAndKeepsTheAcceptedItems)
{
    OpenEditor();
    std::ofstream(Path("list.met"), std::ios::binary)
        << WithCrLf("File: a\nExport List: Head [F8.2] If:\nEnd file\n\n");
    // Copied inside the queued step because the log dialog and its field are gone once OK has been
    // pressed. The file chooser is answered before that step runs, as the log appears only after
    // the file was read.
    std::string log;
    driver.AnswerFileChooser(Path("list.met"));
    driver.WhenWaiting([&] {
        log = driver.FieldText("Errors*TField");
        driver.PressButton("Ok*TButton");
    });
    Press("Load*TButton");
    EXPECT_EQ(log, "* unknown command: EXPORT LIST.\n    command was skipped.\n");
    // Only the unknown line is dropped; the File block around it is kept, and the load still
    // counts, so the title takes the file's name.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Redirect output to: a", "End file"}));
    EXPECT_EQ(Std(editor->GetTitleText()), "list.met");
}

// The named file is never created. A failed load must leave both the outline and the empty title
// alone, so the editor does not appear to hold a file it could not read.
TEST_F(ExportEditor, AnUnreadableFileKeepsTheOutlineAndSaysSo)
{
    OpenEditor("File: a\nEnd file\n\n");
    driver.AnswerFileChooser(Path("missing.met"));
    driver.AnswerAlert("OK");
    Press("Load*TButton");
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_NE(driver.Alerts()[0].text.find(Path("missing.met")), std::string::npos);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Redirect output to: a", "End file"}));
    EXPECT_TRUE(editor->GetTitleText().IsEmpty());
}

TEST_F(ExportEditor, ALongFileIsCutAtTheLimit)
{
    std::ofstream(Path("long.met"), std::ios::binary) << "# " << std::string(40000, 'x') << "\r\n\r\n";
    String text;
    // Reading an overlong file succeeds and returns its beginning; a caller cannot tell from the
    // result that the rest was cut off.
    ASSERT_TRUE(AExportDialog::ReadTemplateFile(String(Path("long.met").c_str()), &text));
    EXPECT_EQ(text.Length(), AExportDialog::kMaxTemplateLength);
}

TEST_F(ExportEditor, OpeningOnAStoredTemplateThatDoesNotParseShowsItsLog)
{
    mesh->GetLayerInfo()->SetExportTemplate(String("File: a\nExport List: Head [F8.2] If:\nEnd file\n\n"));
    AEditTemplateCommand edit(15355, nullptr, &files, mesh);
    // The alert comes with the opening of the editor, which then still opens on what could be
    // parsed, so both the alert and the editor's Cancel need an answer queued.
    driver.AnswerAlert("OK");
    driver.WhenWaiting([&] { driver.PressButton("Cancel*TButton"); });
    edit.Do();
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, "An error ocured when parsing the export template:\n"
                                       "* unknown command: EXPORT LIST.\n    command was skipped.\n");
    // Cancel stores nothing.
    EXPECT_EQ(Std(mesh->GetLayerInfo()->GetExportTemplate()), "File: a\nExport List: Head [F8.2] If:\nEnd file\n\n");
}

// From "; A + B; " only "A + B" is handed over, and the answer goes back between the same
// delimiters and blanks. With nothing but delimiters, as in ";; ", the answer is added at the end.
// In the case with a quoted text and a ";" inside, the whole field is handed over and replaced.
// Row 2 lies in the Elements loop and row 4 outside it, hence the different kinds.
TEST_F(ExportEditor, TheExpressionEditorGetsTheTrimmedRangeAndTheKindsOfTheEnclosingLoop)
{
    manager.SetCurrentLayer(mesh);
    OpenEditor("File: a\nLoop: Elements\nExpr: 1\nEnd loop\nExpr: 2\nEnd file\n\n");
    struct Case {
        int32_t row;
        const char* field;
        const char* answer;
        const char* asked;
        const char* after;
        int32_t kinds;
    } cases[] = {
        {2, "; A + B; ", "C", "A + B", "; C; ", 0x20},
        {4, ";; ", "X", "", ";; X", 16},
        {4, "", "Y", "", "Y", 16},
        {4, "\"q\"; v", "W", "\"q\"; v", "W", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Select(c.row);
        editor->SetTextField(String("Expr"), String(c.field));
        expressionEditor.answer = c.answer;
        Press("ExpDialog*TButton");
        EXPECT_EQ(expressionEditor.asked.back(), c.asked);
        EXPECT_EQ(expressionEditor.kinds.back(), c.kinds);
        EXPECT_EQ(driver.FieldText("Expr*TField", EditorWindow()), c.after);
        // The cast gives null if the current item is not an expression, so it is asserted before
        // use. Checking the item as well as the field shows that the answer reached the template
        // and not just the panel.
        auto* item = dynamic_cast<AExportExprItem*>(editor->CurrentItem());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Std(item->GetText()), c.after);
    }
    EXPECT_EQ(expressionEditor.infoCount, manager.GetLayerCount());

    // Cancelled: the field stays as it was.
    expressionEditor.accept = false;
    editor->SetTextField(String("Expr"), String("; D;"));
    Press("ExpDialog*TButton");
    EXPECT_EQ(driver.FieldText("Expr*TField", EditorWindow()), "; D;");
}

TEST_F(ExportEditor, TheDelimiterAndBaseNameButtonsEditTheFieldAndTheItem)
{
    OpenEditor("File: out\nLine\nExpr: abc\nEnd line\nEnd file\n\n");
    Select(2);
    // Showing the panel selects the whole text; the ";" goes after it.
    Press("ExprDelimiter*TButton");
    EXPECT_EQ(driver.FieldText("Expr*TField", EditorWindow()), "abc;");
    EXPECT_EQ(Rows()[2], "    Export expression: abc; [F8.2]");
    Select(0);
    // Here the selected text is replaced: "out" becomes "$BaseName$", whereas the delimiter button
    // keeps the text and adds to it.
    Press("BaseName*TButton");
    EXPECT_EQ(Rows()[0], "Redirect output to: $BaseName$");
}

TEST_F(ExportEditor, TheFormatDialogRefusesNegativeOrTooManyDecimalsAndShowsTheNewFormat)
{
    OpenEditor("File: out\nLine\nExpr: 1\nEnd line\nEnd file\n\n");
    Select(2);
    std::string sample;
    std::string formatShown;
    // All four steps work in one format dialog. Two of them end in a refusal, which leaves the
    // dialog open, so the next step can go on from the rejected values.
    driver.WhenWaiting([&] {
        sample = driver.Label("Sample*TArea");
        driver.TypeInto("DecimalDigits*TField", kClear + "8");
    });
    // The label is read one step after the typing, when the dialog has had the chance to handle
    // the keys and show F8.8.
    driver.WhenWaiting([&] {
        formatShown = driver.Label("Format*TArea");
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    driver.WhenWaiting([&] {
        driver.TypeInto("DecimalDigits*TField", kClear + "-2");
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    driver.WhenWaiting([&] {
        driver.ChooseComboElement("Type*CBox", "Integer (I)");
        driver.TypeInto("DecimalDigits*TField", kClear + "5");
        driver.PressButton("Ok*TButton");
    });
    Press("ExprFormat*TButton");
    EXPECT_EQ(sample, "12345.78");
    EXPECT_EQ(formatShown, "F8.8");
    EXPECT_EQ(driver.Alerts().size(), 2u) << "F8.8 and F8.-2 refused";
    auto* item = dynamic_cast<AExportExprItem*>(editor->CurrentItem());
    ASSERT_NE(item, nullptr);
    // The width of 8 was never changed. An integer format has no decimals, so the 5 typed last is
    // neither refused nor shown.
    EXPECT_EQ(Std(item->FormatText()), "I8");
    EXPECT_EQ(Rows()[2], "    Export expression: 1 [I8]");
    for (const char* area : {"ExprFormat*TArea", "MatrixFormat*TArea", "ListFormat*TArea"})
        EXPECT_EQ(driver.Label(area, EditorWindow()), "I8") << area;
}

TEST_F(ExportEditor, ASaveThatCannotBeWrittenIsReported)
{
    // On Linux this device can be opened but fails each write for lack of space, which gives a
    // save error that does not depend on permissions. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    OpenEditor(kEveryKind);
    driver.AnswerFileChooser("/dev/full");
    driver.AnswerAlert("OK"); // replace the existing file
    driver.AnswerAlert("OK");
    Press("Save*TButton");
    ASSERT_EQ(driver.Alerts().size(), 2u);
    EXPECT_EQ(driver.Alerts()[1].text, "The export template could not be saved to \"/dev/full\".");
}

// Both keys send the same character, so only the key code tells them apart. The second step first
// checks that the outline is still there and then confirms with Return, and the stored text shows
// that the new, still empty comment was saved.
TEST_F(ExportEditor, TheKeypadEnterDoesNotCloseTheEditorWhileReturnConfirms)
{
    mesh->GetLayerInfo()->SetExportTemplate(String("File: a\nEnd file\n\n"));
    AEditTemplateCommand edit(15355, nullptr, &files, mesh);
    bool openAfterEnter = false;
    driver.WhenWaiting([&] {
        driver.PressButton("Comment*TButton");
        driver.Key(EVENT_KEY_ENTER, '\r');
    });
    driver.WhenWaiting([&] {
        openAfterEnter = driver.Widget("Items*ExportOutline") != nullptr;
        driver.Key(EVENT_KEY_RETURN, '\r');
    });
    edit.Do();
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(Std(mesh->GetLayerInfo()->GetExportTemplate()), "Redirect output to: a\n# \nEnd file\n\n");
}
