// The document's export template commands through the real application: Edit
// Export Template builds a template in the editor and stores it into the
// current layer, Export with Template writes it with the chosen delimiter,
// which goes into the preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "ApplicationFixture.h"
#include "CommandNumbers.h"

// Drives the template editor and the export dialog through queued steps, then checks what was
// stored and written. Results are asserted after Run returns, so the steps copy them into locals
// that the lambdas capture by reference. A dialog opened in one step is handled in a later one,
// and the answer to the save alert is given before the close that raises it.
TEST_F(ApplicationFixture, TheDocumentRunsTheTemplateEditorAndTheTemplateExport)
{
    // mkdtemp replaces the X characters in place, so the name has to be a writable array; the same
    // array later names the directory to remove.
    char pattern[] = "/tmp/tessorand-template-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/layer.exp";
    std::string stored;
    std::string delimiter;
    Then([&] { Front()->DoCommand(kCmdEditTemplate); });
    Then([&] {
        driver.PressButton("File*TButton");
        driver.PressButton("Comment*TButton");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        stored = Front()->GetLayerManager()->GetCurrentLayer()->GetLayerInfo()->GetExportTemplate().CStr();
        Front()->DoCommand(kCmdExportTemplate);
    });
    Then([&] {
        driver.PressButton("Comma*TButton");
        driver.AnswerFileChooser(path);
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        delimiter = Front()->GetPreferences().TemplateDelimiter.CStr();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(stored, "Redirect output to: $BaseName$\n# \nEnd file\n\n");
    EXPECT_EQ(delimiter, ",");
    EXPECT_TRUE(std::filesystem::exists(path));
    // Beside its redirect and end items the template holds just a comment with no text, so the
    // chosen file is created with nothing in it.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    std::filesystem::remove_all(pattern);
}

TEST_F(ApplicationFixture, TheTemplateEditorsExpressionButtonOpensTheExpressionEditor)
{
    std::string field;
    std::string stored;
    Then([&] { Front()->DoCommand(kCmdEditTemplate); });
    Then([&] {
        driver.PressButton("File*TButton");
        driver.PressButton("Line*TButton");
    });
    Then([&] { driver.PressButton("Expression*TButton"); });
    Then([&] { driver.PressButton("ExpDialog*TButton"); });
    Then([&] {
        driver.TypeInto("Expr*TField", "1 + 2");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        field = driver.FieldText("Expr*TField");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        stored = Front()->GetLayerManager()->GetCurrentLayer()->GetLayerInfo()->GetExportTemplate().CStr();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(field, "1 + 2");
    // The expression is looked for within the stored text, since there it is part of a longer
    // template item.
    EXPECT_NE(stored.find("1 + 2"), std::string::npos) << stored;
}
