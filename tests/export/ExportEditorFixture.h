/*
 * Drives a real export dialog through its widgets, with no user present. SetUp makes the mesh
 * layer type known, builds the document of the base fixture and installs the recording expression
 * editor. OpenEditor then creates the dialog that the pressing, selecting and reading helpers work
 * on, so a test calls it before any of them. TearDown undoes this in reverse, closing the dialog
 * while the document it was given still exists.
 */
#pragma once
// The export run's document with the editor's files: template files and
// export files are plain file objects, and the expression editor is a stand-in
// that records what it was asked and answers with a given expression.

#include <string>
#include <vector>

#include "AExportDialog.h"
#include "AExportOutline.h"
#include "AExpressionEditorLauncher.h"
#include "AFile.h"
#include "ALayerDocument.h"
#include "ALayerTypeRegistrar.h"
#include "AOutlineItem.h"
#include "ExportRunFixture.h"
#include "LBOX.h"
#include "WGT.h"

class ExportTestFiles : public ALayerDocument {
public:
    bool AreColorsShown() override { return false; }
    void SetDrawingComplete(int32_t) override {}
    bool IsEmpty() override { return false; }
    AFile* NewFile(int16_t id) override
    {
        // Ids are kept in call order, so a test can tell which kinds of file were asked for and
        // how often.
        ids.push_back(id);
        return A_NEW AFile;
    }
    void ColorsPanel() override {}
    String GetCopyPasteDelimiter() override { return String("\t"); }
    String GetExportDelimiter() override { return String("\t"); }

    std::vector<int16_t> ids;
};

class RecordingExpressionEditor : public AExpressionEditorLauncher {
public:
    // The answer is written even when accept is false, so a caller that used the text after a
    // refusal would show up with "X" in its template.
    bool Edit(const Request& request, String* expression) override
    {
        asked.push_back(Std(request.expression));
        kinds.push_back(request.kinds);
        layerIndex = request.layerIndex;
        // A count of -1 means the request came without layer infos, which differs from an empty
        // list (0) and from the initial -2, where Edit was never called.
        infoCount = request.layerInfos != nullptr ? request.layerInfos->Count() : -1;
        *expression = String(answer.c_str());
        return accept;
    }

    std::string answer = "X";
    bool accept = true;
    std::vector<std::string> asked;
    std::vector<int32_t> kinds;
    int32_t layerIndex = -2;
    int32_t infoCount = -2;
};

class ExportEditor : public ExportRun {
protected:
    void SetUp() override
    {
        // The lookup keeps a type that is already registered from being registered again by a
        // later test in the same process. It comes before the base SetUp, which creates a layer of
        // this kind.
        if (FindLayerType(String("Mesh")) == nullptr) {
            ALayerType type;
            type.creator = [](ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* layers) {
                return static_cast<ALayer*>(A_NEW AMeshLayer(owner, parent, AScreenPoint{}, kind, layers));
            };
            type.hasParameters = 1;
            type.kindCode = ALayerType::kMesh;
            ALayerTypeRegistrar registrar("Mesh", type);
        }
        ExportRun::SetUp();
        AExpressionEditorLauncher::Install(&expressionEditor);
    }
    void TearDown() override
    {
        // The launcher was handed the address of a member of this fixture, so it is withdrawn
        // before the fixture is destroyed.
        AExpressionEditorLauncher::Install(nullptr);
        if (editor != nullptr)
            editor->Close(false);
        ExportRun::TearDown();
    }

    // An editor open on the current layer, outside a modal run.
    AExportDialog* OpenEditor(const std::string& text = "")
    {
        editor = A_NEW AExportDialog(&files, &manager);
        editor->Open();
        // The error text is not passed on; a test that loads a faulty template has to judge by
        // what the dialog shows.
        String errors;
        editor->LoadTemplate(String(text.c_str()), errors);
        // Pending events are worked off before returning, here as in Press and Select, so that the
        // state read next is the settled one.
        driver.RunUntilIdle();
        return editor;
    }
    RES_Obj EditorWindow() const { return editor->GetToolkitWindow(); }
    void Press(const std::string& button)
    {
        driver.PressButton(button, EditorWindow());
        driver.RunUntilIdle();
    }
    bool Enabled(const std::string& widget) const { return WGT_IsEnabled(driver.Widget(widget, EditorWindow())); }
    bool Visible(const std::string& widget) const { return WGT_IsVisible(driver.Widget(widget, EditorWindow())); }
    // File, Loop, Line, If, Expression and Matrix as "1" and "0".
    std::string InsertButtons() const
    {
        // The flags follow the order of the names below: "110000" means that File and Loop can be
        // pressed and the other four cannot.
        std::string flags;
        for (const char* name :
             {"File*TButton", "Loop*TButton", "Line*TButton", "If*TButton", "Expression*TButton", "Matrix*TButton"})
            flags += Enabled(name) ? '1' : '0';
        return flags;
    }
    // The rows as the outline shows them.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        AExportOutline* outline = editor->GetOutline();
        // Items count from 0 but outline cells from 1, so item 0 is read from row 1 of the first
        // column.
        for (int32_t i = 0; i < outline->GetItemCount(); ++i)
            rows.push_back(Std(outline->GetCellText(LBOX_Cell(1, i + 1))));
        return rows;
    }
    void Select(int32_t index)
    {
        // Takes an item index from 0, while the driver counts rows from 1: Select(2) clicks the
        // third row.
        driver.SelectRow("Items*ExportOutline", index + 1, EditorWindow());
        driver.RunUntilIdle();
    }
    int32_t Current() const { return editor->GetOutline()->GetCurrentIndex(); }

    ExportTestFiles files;
    RecordingExpressionEditor expressionEditor;
    // Stays null until OpenEditor, which is how TearDown knows whether there is a dialog to close.
    AExportDialog* editor = nullptr;
};
