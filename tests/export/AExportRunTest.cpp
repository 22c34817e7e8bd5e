/*
 * Runs whole export templates over the fixture's small mesh and grid layers and compares the bytes
 * of the written file. A test hands RunTemplate a template text and a layer, and where it matters
 * a delimiter, a wrap width and a base path, then reads the result through Output or Read. When a
 * run returns false, failureMessage and failureFile tell why. Answers to alerts have to be queued
 * before the run that asks.
 */
#include <gtest/gtest.h>

#include "../orvel/StreamTestSupport.h"
#include "ABooleanType.h"
#include "AExportOutput.h"
#include "AIntegerType.h"
#include "ExportRunFixture.h"

namespace {

// A semicolon before an expression writes the delimiter first: node 1 gives four columns of
// number, a blank and eight columns of position.
const char kNodeExample[] = "File: $BaseName$\n"
                            "Loop: Nodes\n"
                            "Line\n"
                            "Expr: NodeNumber() [I4]\n"
                            "Expr: ;PositionX() [F8.2]\n"
                            "End line\n"
                            "End loop\n"
                            "End file\n"
                            "\n";

// The items between "File: $BaseName$" and "End file".
std::string InFile(const std::string& body)
{
    // The body must end in a line break, or "End file" would join its last item.
    return "File: $BaseName$\n" + body + "End file\n\n";
}

} // namespace

TEST_F(ExportRun, TheNodeExampleWritesNumbersAndPositionsWithCarriageReturns)
{
    ASSERT_TRUE(RunTemplate(kNodeExample, mesh));
    EXPECT_EQ(Output(), "   1     0.00\r\n   2    10.00\r\n   3     0.00\r\n");
    EXPECT_TRUE(driver.Alerts().empty());
}

TEST_F(ExportRun, AMatrixWritesOneLinePerRowAndTheDelimiterBetweenColumns)
{
    // $COLUMN$ and $ROW$ count from 1 here, and columns run inside rows: column 2 of row 1 gives 2
    // * 10 + 1 = 21 as the second value of the first line.
    ASSERT_TRUE(RunTemplate(InFile("Matrix: $COLUMN$ * 10 + $ROW$ [I3]\n"), layer, ","));
    EXPECT_EQ(Output(), " 11, 21\r\n 12, 22\r\n 13, 23\r\n");
}

TEST_F(ExportRun, ItemsWriteWhatTheirTextsAndFormatsSay)
{
    struct Case {
        const char* name;
        std::string body;
        // Chooses the mesh or the grid. Loops that do not fit the layer walk nothing: Nodes over
        // the grid and a Matrix over the mesh both leave the file empty.
        bool overMesh;
        // Each semicolon before or after an expression writes it once, so ;;"x"; with a comma
        // gives ,,x, in all.
        std::string delimiter;
        // A break is written as soon as the line reaches this many characters: 25 letters at 10
        // give lines of 10, 10 and 5, and exactly 10 letters already get a break behind them. Zero
        // or less turns wrapping off.
        int32_t wrap;
        // The text for a missing number is fitted to the width on both sides: $N/A is padded to 8
        // under F8.2 and cut to $N under I2. A real number is never cut: 1000000000000 overruns I4
        // and prints whole.
        std::string expected;
    } cases[] = {
        {"wrap at 10", "Line\nExpr: \"abcdefghijklmnopqrstuvwxy\"\nEnd line\n", true, " ", 10,
         "abcdefghij\r\nklmnopqrst\r\nuvwxy\r\n"},
        {"exactly the width breaks", "Expr: \"abcdefghij\"\n", true, " ", 10, "abcdefghij\r\n"},
        {"wrap width 0 is no wrapping", "Expr: \"abcdefghijkl\"\n", true, " ", 0, "abcdefghijkl"},
        {"wrap width -5 is no wrapping", "Expr: \"abc\"\n", true, " ", -5, "abc"},
        {"semicolons become delimiters", "Expr: ;;\"x\";\n", true, ",", 999, ",,x,"},
        {"a quoted letter, then I3", "Line\nExpr: \"N\";\nExpr: 1 [I3]\nEnd line\n", true, ";", 999, "N;  1\r\n"},
        {"^T in any case is a tab", "Expr: \"a^tb^Tc\"\n", true, " ", 999, "a\tb\tc"},
        {"one-character literal keeps its caret", "Expr: \"^\"\n", true, " ", 999, "^"},
        {"not available under F8.2", "Expr: $N/A [F8.2]\n", true, " ", 999, "$N/A    "},
        {"not available cut to the width", "Expr: $N/A [I2]\n", true, " ", 999, "$N"},
        {"$DELIMITER$ is a comma and a blank", "Expr: \"a$DELIMITER$b\"\n", true, "\t", 999, "a, b"},
        {"$CR$ is a line feed, $LF$ a carriage return", "Expr: \"$CR$|$LF$|$HT$\"\n", true, " ", 999, "\r\n|\r|\t"},
        {"If on 0 skips its block", "If: 0\nExpr: \"skipped\"\nEnd if\nExpr: \"after\"\n", true, " ", 999, "after"},
        {"If on not-available looks at the number", "If: $N/A\nExpr: \"skipped\"\nEnd if\n", true, " ", 999, ""},
        {"If on 2 runs its block", "If: 2\nExpr: \"ran\"\nEnd if\n", true, " ", 999, "ran"},
        {"I truncates toward zero without a negative zero", "Expr: -0.7 [I3]\nExpr: ;-2.9 [I3]\n", true, "|", 999,
         "  0| -2"},
        {"I prints values beyond 32 bits whole", "Expr: 1e12 + 0.5 [I4]\n", true, " ", 999, "1000000000000"},
        {"a wide format prints whole", "Expr: 1 [I70]\n", true, " ", 999, std::string(69, ' ') + "1"},
        {"E10.3", "Expr: 12345.678 [E10.3]\n", true, " ", 999, " 1.235e+04"},
        {"Blocks walk row by row", "Loop: Blocks\nExpr: \"$CELL$\";\nEnd loop\n", false, " ", 999,
         "1,1 2,1 1,2 2,2 1,3 2,3 "},
        {"block values with an override", "Loop: Blocks\nExpr: Head [I2]\nEnd loop\n", false, " ", 999, " 7 3 7 7 7 7"},
        {"block functions in a Blocks loop", "Loop: Blocks\nExpr: BlockIsActive() [I1]\nEnd loop\n", false, " ", 999,
         "111111"},
        {"block functions in a Matrix", "Matrix: BlockIsActive() [I1]\n", false, ",", 999, "1,1\r\n1,1\r\n1,1\r\n"},
        {"an element function in a Nodes loop fails", "Loop: Nodes\nExpr: ElementNumber() [F6.1]\nEnd loop\n", true,
         " ", 999, "$NaN  $NaN  $NaN  "},
        {"a node function in an Elements loop fails", "Loop: Elements\nExpr: NodeNumber() [F6.1]\nEnd loop\n", true,
         " ", 999, "$NaN  "},
        {"$node$ in lower case", "Loop: Nodes\nExpr: \"$node$\";\nEnd loop\n", true, ",", 999, "1,2,3,"},
        {"elements with an element parameter",
         "Loop: Elements\nExpr: ElementNumber() [I2]\nExpr: ;Area [F6.1]\n"
         "End loop\n",
         true, ",", 999, " 1, 100.0"},
        {"a Nodes loop over a grid walks nothing", "Loop: Nodes\nExpr: \"n\"\nEnd loop\n", false, " ", 999, ""},
        {"a Matrix over a mesh writes nothing", "Matrix: 1 [I1]\n", true, " ", 999, ""},
        {"Rows and Columns count lines from 0",
         "Loop: Rows\nExpr: \"$ROW$\";\nEnd loop\nLoop: Columns\n"
         "Expr: \"$COLUMN$\";\nEnd loop\n",
         false, " ", 999, "0 1 2 3 0 1 2 "},
        {"parameters of a grid layer are its block ones", "Loop: Parameters\nExpr: \"$PARAMETER$\"\nEnd loop\n", false,
         " ", 999, "Head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives the two branches a common pointer type. A failed run stops the test here,
        // before its output is compared.
        ASSERT_TRUE(RunTemplate(InFile(c.body), c.overMesh ? static_cast<ALayer*>(mesh) : layer, c.delimiter, c.wrap));
        EXPECT_EQ(Output(), c.expected);
    }
}

TEST_F(ExportRun, AParametersLoopInANodesLoopComputesEachParameterPerNodeWithNodeOverrides)
{
    AGraphicMesh& drawn = mesh->GetMesh();
    drawn.NodeValues().AddKey(AOverrideValues::KeyOf(depth), ARealType::Instance());
    // Index 1 is the node numbered 2, so 42.0 shows up in the second line only.
    drawn.NodeValues().SetNodeValue(AOverrideValues::KeyOf(depth), nodes[1], GeneralValue(42.0));
    ASSERT_TRUE(RunTemplate(InFile("Loop: Nodes\nLine\nExpr: \"$NODE$\"\nLoop: Parameters\n"
                                   "Expr: ;$PARAMETER$ [F5.1]\nEnd loop\nEnd line\nEnd loop\n"),
                            mesh, ","));
    // Mask 0x50: the node parameter Depth, then the layer-wide Scale; node 2's Depth is overridden.
    EXPECT_EQ(Output(), "1,  1.0,  2.0\r\n2, 42.0,  2.0\r\n3,  1.0,  2.0\r\n");
}

// A value stored for an Integer or Boolean parameter holds its type's form;
// a template computes with its number, as with a computed one.
TEST_F(ExportRun, StoredIntegerAndBooleanNodeValuesCountAsTheirNumbers)
{
    AGraphicMesh& drawn = mesh->GetMesh();
    auto* layers = A_NEW AExpression(mesh);
    layers->SetText(String("3 + 4"));
    // 64 is 0x40, the parameter mask of a Nodes loop, which makes this a node parameter.
    mesh->AddParameter(64, String("Layers"), String(""), AIntegerType::Instance(), layers);
    auto* wet = A_NEW AExpression(mesh);
    wet->SetText(String("2 > 1"));
    mesh->AddParameter(64, String("Wet"), String(""), ABooleanType::Instance(), wet);
    root->InheritFromParent();
    drawn.NodeValues().AddKey(AOverrideValues::KeyOf(layers), AIntegerType::Instance());
    drawn.NodeValues().AddKey(AOverrideValues::KeyOf(wet), ABooleanType::Instance());
    // Node 2 computes 9 * 2 = 18 from its stored value. Node 3 stores a Wet of 0, and node 1
    // stores neither, so it gets 3 + 4 = 7 and its true comparison as 1.
    drawn.NodeValues().SetNodeValue(AOverrideValues::KeyOf(layers), nodes[1], GeneralValue(int32_t(9)));
    drawn.NodeValues().SetNodeValue(AOverrideValues::KeyOf(wet), nodes[2], GeneralValue(int32_t(0)));
    ASSERT_TRUE(RunTemplate(InFile("Loop: Nodes\nLine\nExpr: Layers [I3]\nExpr: ;Wet [I2]\nExpr: ;Layers * 2 [I3]\n"
                                   "End line\nEnd loop\n"),
                            mesh, ","));
    EXPECT_EQ(Output(), "  7, 1, 14\r\n  9, 1, 18\r\n  7, 0, 14\r\n");
}

TEST_F(ExportRun, ALayersLoopMakesEachLayerCurrentAndANodesLoopInsideWalksOnlyMeshes)
{
    std::string expected;
    // The expected text follows the manager's own order, so the test does not depend on how the
    // fixture stacks its layers.
    for (int32_t i = 0; i < manager.GetLayerCount(); ++i) {
        ALayer* each = manager.GetLayer(i);
        expected += Std(each->GetName()) + ":";
        if (each == mesh)
            expected += "1 2 3 ";
        expected += "\r\n";
    }
    ASSERT_TRUE(RunTemplate(InFile("Loop: Layers\nLine\nExpr: \"$LAYER$:\"\nLoop: Nodes\nExpr: \"$NODE$\";\n"
                                   "End loop\nEnd line\nEnd loop\nExpr: \"$LAYER$\"\n"),
                            layer));
    // After the loop the exported layer is current again.
    EXPECT_EQ(Output(), expected + "Blocks");
    // Shows that the mesh really was among the layers; otherwise both sides could agree without
    // any node.
    EXPECT_NE(expected.find("Wells:1 2 3"), std::string::npos);
}

TEST_F(ExportRun, AnEmptyMeshWritesNothingAndLeavesNoPlaceholder)
{
    auto* empty = A_NEW AMeshLayer(nullptr, root, AScreenPoint{}, String("Mesh"), &manager);
    ASSERT_TRUE(RunTemplate(InFile("Loop: Nodes\nExpr: \"n\"\nEnd loop\nExpr: \"$NODE$\"\n"), empty));
    // No node is current outside the loop, so the literal keeps its marker as written.
    EXPECT_EQ(Output(), "$NODE$");
}

TEST_F(ExportRun, CtrlCEndsTheLoopAndTheFileIsCompleted)
{
    // StopAt stands in an If so that it is evaluated without writing anything. The pass for node 2
    // is finished, node 3 is skipped, and the items after the loop still run.
    ASSERT_TRUE(RunTemplate(InFile("Loop: Nodes\nIf: StopAt(2)\nEnd if\nLine\nExpr: $NODE$ [I2]\nEnd line\n"
                                   "End loop\nExpr: \"end\"\n"),
                            mesh));
    EXPECT_EQ(Output(), " 1\r\n 2\r\nend");
}

TEST_F(ExportRun, AnUnknownNameEndsTheRunWithTheFileClosedAndWhatWasWrittenKept)
{
    EXPECT_FALSE(RunTemplate(InFile("Line\nExpr: 1 [I1]\nEnd line\nExpr: Nonsense() [I1]\nExpr: \"never\"\n"), mesh));
    EXPECT_EQ(failureMessage, AExportOutput::kBadExpressionMessage);
    // For a bad expression this holds its text without the format, not a path.
    EXPECT_EQ(failureFile, "Nonsense()");
    EXPECT_EQ(Output(), "1\r\n");
    // The run let go of the file: a new run can write it again.
    ASSERT_TRUE(RunTemplate(kNodeExample, mesh));
    EXPECT_EQ(Output().substr(0, 4), "   1");
}

TEST_F(ExportRun, RepeatingAnExportOverItsFileGivesTheSameBytesAndASecondBlockAppends)
{
    ASSERT_TRUE(RunTemplate(kNodeExample, mesh));
    std::string first = Output();
    ASSERT_TRUE(RunTemplate(kNodeExample, mesh));
    EXPECT_EQ(Output(), first);
    // A new run starts the file afresh, but inside one run a second File item with the same name
    // goes on behind the first.
    ASSERT_TRUE(
        RunTemplate("File: $BaseName$\nExpr: \"a\"\nEnd file\nFile: $BaseName$\nExpr: \"b\"\nEnd file\n\n", mesh));
    EXPECT_EQ(Output(), "ab");
}

TEST_F(ExportRun, FileNamesResolveAgainstTheExportFolder)
{
    // The folder has to exist first, because a run does not create it: missing/x.dat fails in
    // AFileThatCannotBeCreatedIsReported.
    std::filesystem::create_directories(folder / "results");
    ASSERT_TRUE(RunTemplate("File: $BaseName$.nod\nExpr: \"1\"\nEnd file\nFile: nodes.dat\nExpr: \"2\"\nEnd file\n"
                            "File: results/nodes.dat\nExpr: \"3\"\nEnd file\n\n",
                            mesh));
    EXPECT_TRUE(driver.Alerts().empty());
    // $BaseName$ stands for the whole name out.exp, its extension included.
    EXPECT_EQ(Read(Path("out.exp.nod")), "1");
    EXPECT_EQ(Read(Path("nodes.dat")), "2");
    EXPECT_EQ(Read(Path("results/nodes.dat")), "3");
}

TEST_F(ExportRun, FilesOutsideTheFolderAreWrittenOnlyWhenConfirmed)
{
    std::filesystem::create_directories(folder / "inner");
    std::filesystem::path absolute = folder / "elsewhere.dat";
    std::string text = "File: ../up.dat\nExpr: \"u\"\nEnd file\nFile: " + absolute.string() +
                       "\nExpr: \"a\"\nEnd file\nFile: $BaseName$\nExpr: \"b\"\nEnd file\n\n";
    // The export folder is inner, so ../up.dat and the absolute path both lie outside it, though
    // still in the fixture's folder.
    std::string base = (folder / "inner" / "out.exp").string();
    // Cancel writes none of the three files, not even the one inside the folder, yet the run
    // counts as successful.
    driver.AnswerAlert("Cancel");
    ASSERT_TRUE(RunTemplate(text, mesh, " ", 999, base));
    // One question covers both outside files.
    ASSERT_EQ(driver.Alerts().size(), 1u);
    const std::string& question = driver.Alerts()[0].text;
    EXPECT_NE(question.find((folder / "inner").string()), std::string::npos) << question;
    EXPECT_NE(question.find((folder / "up.dat").string()), std::string::npos) << question;
    EXPECT_NE(question.find(absolute.string()), std::string::npos) << question;
    EXPECT_FALSE(std::filesystem::exists(folder / "up.dat"));
    EXPECT_FALSE(std::filesystem::exists(absolute));
    EXPECT_FALSE(std::filesystem::exists(base));

    driver.AnswerAlert("OK");
    ASSERT_TRUE(RunTemplate(text, mesh, " ", 999, base));
    // Alerts add up over the runs: the second run asked once more.
    EXPECT_EQ(driver.Alerts().size(), 2u);
    EXPECT_EQ(Read((folder / "up.dat").string()), "u");
    EXPECT_EQ(Read(absolute.string()), "a");
    EXPECT_EQ(Read(base), "b");
}

TEST_F(ExportRun, AWriteToAFullDiskIsReportedNamingTheFile)
{
    // On Linux this device can be opened but writes to it fail for lack of space, so the error
    // comes from writing and not from creating.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(RunTemplate(kNodeExample, mesh, " ", 999, "/dev/full"));
    EXPECT_EQ(failureMessage, AExportOutput::kCannotWriteMessage);
    EXPECT_EQ(failureFile, "/dev/full");
}

TEST_F(ExportRun, AFileThatCannotBeCreatedIsReported)
{
    EXPECT_FALSE(RunTemplate("File: missing/x.dat\nExpr: \"x\"\nEnd file\n\n", mesh));
    EXPECT_EQ(failureMessage, AExportOutput::kCannotCreateMessage);
    EXPECT_EQ(failureFile, Path("missing/x.dat"));
}

TEST_F(ExportRun, NumbersAreTheSameUnderAGermanLocale)
{
    ASSERT_TRUE(RunTemplate(kNodeExample, mesh));
    // The reference must be written before the locale changes.
    std::string inC = Output();
    ScopedGermanLocale german;
    if (!german.Active())
        GTEST_SKIP() << "no German locale";
    ASSERT_TRUE(RunTemplate(kNodeExample, mesh));
    EXPECT_EQ(Output(), inC);
    // Here 1.5 must also be read with a point, although a German locale uses a comma.
    ASSERT_TRUE(RunTemplate(InFile("Expr: 1.5 [E9.2]\n"), mesh));
    EXPECT_EQ(Output(), " 1.50e+00");
}

TEST_F(ExportRun, TheTemplateTextSurvivesItsStreamRecord)
{
    AExportTemplate stored{String(kNodeExample)};
    MemoryStream out;
    SetFormat(out);
    stored.WriteTo(out);
    // Starts with another text, so an equal text afterwards can only come from the stream.
    AExportTemplate read{String("File: x\n\n")};
    MemoryStream in(out.Bytes());
    SetFormat(in);
    read.ReadFrom(in);
    EXPECT_EQ(Std(read.GetText()), kNodeExample);
    // The item count and the runnable state show that reading also sets up the items again, beyond
    // restoring the text.
    EXPECT_EQ(read.ItemCount(), stored.ItemCount());
    EXPECT_TRUE(read.IsRunnable());
}
