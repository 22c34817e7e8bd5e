#pragma once
// A small program of file-based documents on the headless back end: a
// document that holds one text, changed by an undoable command (50), shown
// in one window whose menubar has the file commands. Tests run it through
// the application's main loop with the driver and look at its files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "AApplication.h"
#include "ACommand.h"
#include "AFile.h"
#include "AFileBasedDocument.h"
#include "AMenuBarManager.h"
#include "APendingError.h"
#include "ARGS.h"
#include "AStreamBase.h"
#include "AWindow.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "ERR.h"
#include "EVENT.h"
#include "RLIB.h"
#include "ResourceText.h"
#include "WIN.h"

inline const char* kDocumentTestResources = R"(
module DocTestMod
  window wDoc
    box 10 10 300 200
    label "Doc"
    menubar DocBar
  end
  menubar DocBar
    menu 1 "File"
      item 1520 "New"
      item 1510 "Open..."
      item 1550 "Close"
      item 1530 "Save"
      item 1540 "Save As..."
      item 1560 "Save a Copy..."
      item 1570 "Revert"
      separator
      item 999 "Quit"
    end
    menu 2 "Edit"
      item 100 "Undo"
      item 50 "Append"
      item 51 "Select"
      item 52 "Track"
    end
  end
end
)";

class TextDocument;

// The live documents, newest last.
inline std::vector<TextDocument*> gTextDocuments;
// The test document's commands: append a line (undoable), announce a
// selection change, and post the command of gTrackCommand.
enum : int16_t { kAppendCommand = 50, kSelectCommand = 51, kTrackCommand = 52 };

// Makes the command that item 52 posts, when set.
inline std::function<ACommandMessage*(TextDocument*)> gTrackCommand;

// Appends "x" to the document's text; undoable.
class AppendCommand : public ACommand {
public:
    AppendCommand(TextDocument* document);
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }
    String GetName() override { return "Append"; }

private:
    TextDocument* document;
};

class TextWindow : public AWindow {
public:
    explicit TextWindow(TextDocument* owner);

    // A close request, reported here when it comes from the toolkit.
    void RequestClose(bool fromToolkit) override;

    // The close query's default handling asks the window to close (161),
    // which may delete it: nothing of it is touched afterwards.
    void HandleEvent(int32_t code) override
    {
        if (code == NFY_CLOSE_QUERY) {
            WIN_DefNfy(GetToolkitWindow(), code);
            return;
        }
        AWindow::HandleEvent(code);
    }
};

class TextDocument : public AFileBasedDocument {
public:
    TextDocument() { gTextDocuments.push_back(this); }
    ~TextDocument() override { std::erase(gTextDocuments, this); }

    void MakeWindows(bool) override { AddWindow(A_NEW TextWindow(this)); }
    void DoCommand(int16_t id) override
    {
        if (id == kAppendCommand)
            PostCommand(A_NEW AppendCommand(this));
        else if (id == kSelectCommand)
            Changed(15, 0);
        else if (id == kTrackCommand && gTrackCommand)
            PostCommand(gTrackCommand(this));
        else
            AFileBasedDocument::DoCommand(id);
    }
    void UpdateMenus() override
    {
        if (AMenuBarManager* menus = AMenuBarManager::Current()) {
            menus->SetMenuItemEnabled(kAppendCommand, true);
            menus->SetMenuItemEnabled(kSelectCommand, true);
            menus->SetMenuItemEnabled(kTrackCommand, true);
        }
        AFileBasedDocument::UpdateMenus();
    }
    void Write(AStreamBase& stream) override
    {
        stream.WriteLong(static_cast<int32_t>(lines.size()));
        for (const std::string& line : lines)
            stream.WriteString(line.c_str());
    }
    void Read(AStreamBase& stream) override
    {
        int32_t count = stream.ReadCount(AStreamBase::kLongSize);
        lines.clear();
        for (int32_t i = 0; i < count; ++i) {
            String line;
            stream.ReadString(line);
            lines.emplace_back(line.CStr());
        }
    }

    std::string Text() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += line;
        return all;
    }

    std::vector<std::string> lines;
};

inline AppendCommand::AppendCommand(TextDocument* doc) : document(doc)
{
    Setup(kAppendCommand, doc, true, true, doc);
}

inline void AppendCommand::Do()
{
    document->lines.push_back("x");
}

inline void AppendCommand::Undo()
{
    document->lines.pop_back();
}

inline TextWindow::TextWindow(TextDocument* owner) : AWindow(owner, nullptr, 0, "DocTestMod", "wDoc") {}

inline void TextWindow::RequestClose(bool fromToolkit)
{
    ERR_FRAME(frame, "TextWindow") {
        AWindow::RequestClose(fromToolkit);
    }
    ERR_ON_FAILURE(frame) {
        // No frame is open above a close from the user: its failure is
        // reported here. During a quit the quit's frame takes it.
        AApplication* application = AApplication::Current();
        if (fromToolkit && application && !application->IsQuitting()) {
            application->ReportError(APendingError::Kind(), APendingError::ErrorNumber(),
                                     APendingError::MessageNumber());
            APendingError::Clear();
            ERR_Recover(&frame);
        }
    }
}

class TextApplication : public AApplication {
public:
    ADocument* CreateDocument(int16_t, AFile* file) override
    {
        auto* document = A_NEW TextDocument;
        document->Initialize(this, file);
        return document;
    }
};

class DocumentWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orvel-doc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ASSERT_EQ(LoadResourceText("DocTest", kDocumentTestResources), 1) << RLIB_GetLastError();
        application.LoadResources("Tessorand", "Tessornd.dat");
        ASSERT_TRUE(RLIB_HasModule("ErrorsMod")) << RLIB_GetLastError();
        APendingError::Clear();
    }
    void TearDown() override
    {
        DropPostedCommands();
        gTrackCommand = nullptr;
        while (!gTextDocuments.empty()) {
            TextDocument* document = gTextDocuments.back();
            A_DELETE(document);
        }
        APendingError::Clear();
        AApplication::SetCurrent(nullptr);
        RLIB_UnloadAll();
        std::filesystem::remove_all(directory);
    }

    // What one run left in the ring (the quit that the close of the last
    // document posts during a quit) must not end the next one.
    void DropPostedCommands()
    {
        while (application.PendingCommands() > 0)
            if (ACommandMessage* message = application.PopPostedCommand(); message && message->AutoDelete())
                A_DELETE(message);
    }
    // Runs the program with the arguments until its input runs out.
    void Run(std::vector<std::string> arguments = {})
    {
        DropPostedCommands();
        arguments.insert(arguments.begin(), "Tessorand");
        std::vector<char*> vector;
        for (std::string& a : arguments)
            vector.push_back(a.data());
        vector.push_back(nullptr);
        ARGS_Init(static_cast<int32_t>(arguments.size()), vector.data());
        application.Run();
    }
    // Queues a step for when the program waits for input.
    void Then(std::function<void()> step) { driver.WhenWaiting(std::move(step)); }
    // Queues the appends to the front document, then its Save As under path.
    void ThenAppendAndSaveAs(const std::string& path, int appends = 1)
    {
        Then([this, path, appends] {
            for (int i = 0; i < appends; ++i)
                driver.ChooseMenuItem(kAppendCommand);
            driver.AnswerFileChooser(path);
            driver.ChooseMenuItem(kCmdSaveAs);
        });
    }

    std::string Path(const std::string& name) const { return directory + "/" + name; }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The file's bytes, or empty when there is no such file.
    static std::string FileExistsOrEmpty(const std::string& path)
    {
        return std::filesystem::exists(path) ? Bytes(path) : std::string();
    }
    // Every file of the directory.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TextDocument* Front() const { return gTextDocuments.empty() ? nullptr : gTextDocuments.back(); }
    // Starts the program on the file and answers the text of the document it opened.
    std::string ReopenedText(const std::string& path)
    {
        std::string text;
        Then([&] { text = Front()->Text(); });
        Run({path});
        return text;
    }
    // The texts of the alerts shown so far, from the given one on.
    std::vector<std::string> AlertTexts(size_t from = 0) const
    {
        std::vector<std::string> texts;
        for (size_t i = from; i < driver.Alerts().size(); ++i)
            texts.push_back(driver.Alerts()[i].text);
        return texts;
    }

    std::string directory;
    Driver driver;
    TextApplication application;
};
