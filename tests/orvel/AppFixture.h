#pragma once
// A small application world for tests: a document class with one window
// that has a menubar, on the headless back end with its driver.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AApplication.h"
#include "ADocument.h"
#include "AFile.h"
#include "AMenuBarManager.h"
#include "ARGS.h"
#include "AWindow.h"
#include "CommandProbe.h"
#include "Driver.h"
#include "ERR.h"
#include "EVENT.h"
#include "ResourceText.h"
#include "WIN.h"

inline const char* kAppTestResources = R"(
module AppTestMod
  window wDoc
    box 10 10 300 200
    label "Doc"
    menubar DocBar
  end
  window wChild
    box 20 20 100 80
    label "Child"
  end
  menubar DocBar
    menu 1 "File"
      item 1520 "New"
      item 1510 "Open..."
      item 50 "Change"
      item 60 "Fail"
      separator
      item 999 "Quit"
    end
    menu 2 "Edit"
      item 100 "Undo"
      item 70 "Never enabled"
    end
    menu 3 "Look"
      item 301 "Look 1"
      item 302 "Look 2"
      item 303 "Look 3"
      item 304 "Look 4"
      item 305 "Look 5"
      item 306 "Look 6"
    end
  end
end
)";

class TestDocument;

// Everything the tests watch, in order.
struct World {
    CommandLog log;
    std::vector<TestDocument*> documents;
    // Runs for a key typed into a document window.
    std::function<void(TestDocument*, char)> onKey;
    // Runs in each menu pass over the document.
    std::function<void()> onUpdateMenus;
    bool refuseClose = false;
    bool withChildWindow = false;
};

inline World* gWorld = nullptr;

class TestWindow : public AWindow {
public:
    explicit TestWindow(ACommandHandler* owner) : AWindow(owner, nullptr, 0, "AppTestMod", "wDoc")
    {
        RES_SetNfyProcDS(GetToolkitWindow(), Notify, 0);
    }

    static void Notify(RES_Obj window, int32_t code)
    {
        AWindow* wrapper = AWindow::FromToolkit(window);
        AMenuBarManager* menus = AMenuBarManager::Current();
        switch (code) {
        case NFY_ACTIVATE:
            if (menus)
                menus->SetMenuBar(WIN_GetMenuBar(window));
            break;
        case NFY_MENU_CHOSEN:
            if (menus)
                menus->MenuItemChosen();
            return;
        case NFY_KEY:
            gWorld->log.Add(std::string("key ") + EVENT_GetKbAsciiChar());
            if (gWorld->onKey && wrapper)
                gWorld->onKey(reinterpret_cast<TestDocument*>(wrapper->GetOwner()), EVENT_GetKbAsciiChar());
            return;
        case NFY_CLOSE_QUERY:
            if (gWorld->refuseClose)
                return;
            break;
        case NFY_CLOSE:
            if (gWorld->refuseClose)
                return;
            // The wrapper and its document close with the window, as the
            // framework's own handling does: none outlives its window.
            if (wrapper) {
                wrapper->RequestClose(true);
                return;
            }
            break;
        default:
            break;
        }
        WIN_DefNfy(window, code);
    }
};

// A child window: it logs the close requests it hears.
class TestChildWindow : public AWindow {
public:
    TestChildWindow(ACommandHandler* owner, AWindow* parent) : AWindow(owner, parent, 0, "AppTestMod", "wChild")
    {
        RES_SetNfyProcDS(GetToolkitWindow(), Notify, 0);
    }
    static void Notify(RES_Obj window, int32_t code)
    {
        if (code == NFY_CLOSE_QUERY || code == NFY_CLOSE)
            gWorld->log.Add("child asked " + std::to_string(code));
        WIN_DefNfy(window, code);
    }
};

// A document, of a file or new. It "reads" its file by the name: a name that
// holds "bad" fails silently (a damaged file), "worse" with a message of its
// own, "plain" as an error without a message. Its window is one of the
// document's, deleted by the document or by its own close.
class TestDocument : public ADocument {
public:
    TestDocument(AApplication* application, AFile* file) : file(file)
    {
        SetApplication(application);
        gWorld->documents.push_back(this);
    }
    ~TestDocument() override
    {
        if (file)
            A_DELETE(file);
        std::erase(gWorld->documents, this);
        gWorld->log.Add("deleted " + std::string(GetTitle().CStr()));
        if (child)
            A_DELETE(child);
    }
    void MakeWindows(bool) override
    {
        auto* window = A_NEW TestWindow(this);
        AddWindow(window);
        if (gWorld->withChildWindow)
            child = A_NEW TestChildWindow(this, window);
    }
    void ShowWindows() override
    {
        if (child)
            child->Show();
        ADocument::ShowWindows();
    }
    bool UsesFile(AFile* other) override { return file && other && file->SameFileAs(other); }
    void Open(int32_t) override
    {
        std::string name = file->GetName().CStr();
        gWorld->log.Add("open " + name.substr(name.rfind('/') + 1));
        if (!file->OpenForReading())
            ERR_FailSilent();
        file->Close();
        if (name.find("worse") != std::string::npos)
            APendingError::Raise(APendingError::kError, -996, 6);
        if (name.find("bad") != std::string::npos)
            ERR_FailSilent();
        if (name.find("plain") != std::string::npos)
            APendingError::Raise(APendingError::kError, 77, 0);
        SetTitle(file->GetShortName());
    }
    void ShowFirstWindow() override { gWorld->log.Add("show " + std::string(GetTitle().CStr())); }
    void DoCommand(int16_t id) override
    {
        gWorld->log.Add("doc " + std::to_string(id));
        if (id == 50)
            PostCommand(A_NEW ProbeCommand(&gWorld->log, "Change", 50, this, true, true, this));
        if (id == 60) {
            auto* failing = A_NEW ProbeCommand(&gWorld->log, "Fail", 60, this, false, true, this);
            failing->failInDo = true;
            PostCommand(failing);
        }
        ADocument::DoCommand(id);
    }
    void UpdateMenus() override
    {
        if (gWorld->onUpdateMenus)
            gWorld->onUpdateMenus();
        if (AMenuBarManager* menus = AMenuBarManager::Current()) {
            menus->SetMenuItemEnabled(50, true);
            menus->SetMenuItemEnabled(60, true);
        }
        ADocument::UpdateMenus();
    }

    AFile* file = nullptr;
    TestChildWindow* child = nullptr; // its toolkit window goes with its parent's
};

class TestApplication : public AApplication {
public:
    ADocument* CreateDocument(int16_t, AFile* file) override { return A_NEW TestDocument(this, file); }
};

class AppWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        gWorld = &world;
        ASSERT_EQ(LoadResourceText("AppTest", kAppTestResources), 1) << RLIB_GetLastError();
        application.LoadResources("Tessorand", "Tessornd.dat");
        ASSERT_TRUE(RLIB_HasModule("ErrorsMod")) << RLIB_GetLastError();
        APendingError::Clear();
    }
    void TearDown() override
    {
        // Documents a refused quit left open.
        while (!world.documents.empty()) {
            TestDocument* document = world.documents.back();
            A_DELETE(document);
        }
        APendingError::Clear();
        AApplication::SetCurrent(nullptr);
        gWorld = nullptr;
    }
    // Runs the program with the arguments until its input runs out.
    void Run(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "Tessorand");
        std::vector<char*> vector;
        for (std::string& a : arguments)
            vector.push_back(a.data());
        vector.push_back(nullptr);
        ARGS_Init(static_cast<int32_t>(arguments.size()), vector.data());
        application.Run();
    }

    World world;
    Driver driver;
    TestApplication application;
};
