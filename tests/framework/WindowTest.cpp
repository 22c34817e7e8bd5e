// Windows: centring, bindings, keys, text substitution and the close paths.
#include "AApplication.h"
#include "ADocument.h"
#include "AMenuBarManager.h"
#include "AProgressDialog.h"
#include "ATButton.h"
#include "ATextArea.h"
#include "ALRTW.h"
#include "AWindow.h"
#include "BreakState.h"
#include "CommandNumbers.h"
#include "EVENT.h"
#include "PlatformFailure.h"
#include "ResHandleTable.h"
#include "WGT.h"

#include "FrameworkFixture.h"

#include <vector>

namespace {

using WindowTest = FrameworkTest;

int32_t gDeleted = 0;

// A window that tells when it is deleted and logs its bound procedures.
class TestWindow : public AWindow {
public:
    TestWindow(const char* name, ACommandHandler* owner = nullptr, AWindow* parent = nullptr)
        : AWindow(owner, parent, 0, "FwMod", name)
    {}
    ~TestWindow() override { ++gDeleted; }

    int32_t Clicked(AOIWidget* sender, intptr_t value)
    {
        calls.push_back({sender, value});
        return 1;
    }

    std::vector<std::pair<AOIWidget*, intptr_t>> calls;
};

TEST_F(WindowTest, OpeningCentresTheWindowOnTheDisplay)
{
    struct Case {
        const char* window;
        int16_t displayWidth;
        int16_t x;
    };
    // 400 wide on 1024: 312; wider than the display: a negative x.
    for (const Case& c : {Case{"wPlain", 1024, 312}, Case{"wWide", 1024, -38}, Case{"wPlain", 801, 200}}) {
        driver.SetDisplaySize(c.displayWidth, 600);
        TestWindow* window = new TestWindow(c.window);
        window->Open();
        RES_Box frame;
        WIN_QueryAbsFrame(window->GetToolkitWindow(), &frame);
        EXPECT_EQ(frame.x, c.x) << c.window << " on " << c.displayWidth;
        EXPECT_EQ(frame.y, 150);
        EXPECT_EQ(frame.w, c.window[1] == 'W' ? 1100 : 400);
        window->Close(false);
    }
}

TEST_F(WindowTest, ADoubleClickOfButtonOneIsKindTwoAndTriggersOnlyItsBinding)
{
    TestWindow* window = new TestWindow("wPlain");
    window->Open();
    window->Show();
    window->BindWidgetToSelf("Single", &TestWindow::Clicked, 1);
    window->BindWidgetToSelf("Double", &TestWindow::Clicked, 2);

    // Outside a double click the kind stays as the widget reports it.
    EXPECT_EQ(window->DispatchWidgetEvent("Single", nullptr, 5, 1), 1);
    EXPECT_EQ(window->DispatchWidgetEvent("Double", nullptr, 6, 1), 0);
    EXPECT_EQ(window->DispatchWidgetEvent("Unbound", nullptr, 7, 1), 0);

    driver.MouseDown(50, 50);
    driver.MouseUp(50, 50);
    driver.MouseDown(50, 50);
    driver.RunUntilIdle();
    ASSERT_TRUE(EVENT_IsDouble());
    EXPECT_EQ(window->DispatchWidgetEvent("Single", nullptr, 8, 1), 0);
    EXPECT_EQ(window->DispatchWidgetEvent("Double", nullptr, 9, 1), 1);
    driver.MouseUp(50, 50);
    driver.RunUntilIdle();

    // Binding a name again replaces its binding.
    window->BindWidgetToSelf("Single", &TestWindow::Clicked, 0);
    EXPECT_EQ(window->DispatchWidgetEvent("Single", nullptr, 10, 1), 0);
    EXPECT_EQ(window->DispatchWidgetEvent("Single", nullptr, 11, 0), 1);

    std::vector<intptr_t> values;
    for (auto& call : window->calls)
        values.push_back(call.second);
    EXPECT_EQ(values, (std::vector<intptr_t>{5, 9, 11}));
    window->Close(false);
}

TEST_F(WindowTest, CtrlCRequestsABreakOnlyWhileAProgressDialogAllowsIt)
{
    TestWindow* window = new TestWindow("wPlain");
    window->Open();
    window->Show();
    SetBreakEnabled(true);
    struct Case {
        bool allowed;
        char ascii;
        int32_t mods;
        bool breaks;
    };
    const Case cases[] = {
        {true, 'c', EVENT_MOD_CTRL, true},  {true, 3, EVENT_MOD_CTRL, true},     {true, 'c', 0, false},
        {true, 'x', EVENT_MOD_CTRL, false}, {false, 'c', EVENT_MOD_CTRL, false},
    };
    for (const Case& c : cases) {
        SetBreakEnabled(false);
        SetBreakEnabled(true);
        AProgressDialog::SetBreakAllowed(c.allowed);
        driver.Key(EVENT_KEY_NONE, c.ascii, c.mods);
        driver.RunUntilIdle();
        EXPECT_EQ(IsBreakRequested(), c.breaks) << int(c.ascii) << " allowed " << c.allowed;
    }
    AProgressDialog::SetBreakAllowed(false);
    SetBreakEnabled(false);
    window->Close(false);
}

TEST_F(WindowTest, CtrlMinusInADocumentsWindowRedrawsEveryWindowOfIt)
{
    ADocument document;
    ADocument other;
    TestWindow* first = new TestWindow("wPlain", &document);
    TestWindow* second = new TestWindow("wPlain", &document);
    TestWindow* stranger = new TestWindow("wPlain", &other);
    document.AddWindow(first);
    document.AddWindow(second);
    other.AddWindow(stranger);
    for (TestWindow* window : {stranger, second, first}) {
        window->Open();
        window->Show();
    }
    driver.RunUntilIdle();
    struct Case {
        char ascii;
        int32_t mods;
        bool redraws;
    };
    const Case cases[] = {
        {'-', EVENT_MOD_CTRL, true},
        {'-', EVENT_MOD_CTRL | EVENT_MOD_SHIFT, true},
        {'-', 0, false},
        {'=', EVENT_MOD_CTRL, false},
    };
    for (const Case& c : cases) {
        for (TestWindow* window : {first, second, stranger})
            driver.ClearDrawing(window->GetToolkitWindow());
        driver.Key(EVENT_KEY_CHAR, c.ascii, c.mods, first->GetToolkitWindow());
        driver.RunUntilIdle();
        EXPECT_EQ(!driver.Drawing(first->GetToolkitWindow()).empty(), c.redraws) << c.ascii << " " << c.mods;
        EXPECT_EQ(!driver.Drawing(second->GetToolkitWindow()).empty(), c.redraws) << c.ascii << " " << c.mods;
        EXPECT_TRUE(driver.Drawing(stranger->GetToolkitWindow()).empty());
        // The document's answer marks the key handled.
        EXPECT_EQ(WGT_IsKeyHandled(first->GetToolkitWindow()), c.redraws);
    }
}

TEST_F(WindowTest, OnlyKeysNoWidgetTookReachTheDocument)
{
    struct Key {
        char character;
        int32_t code;
        int32_t mods;
        bool operator==(const Key&) const = default;
    };
    struct Document : ADocument {
        bool HandleKey(char character, int32_t code, int32_t mods) override
        {
            keys.push_back({character, code, mods});
            return ADocument::HandleKey(character, code, mods);
        }
        std::vector<Key> keys;
    };
    Document document;
    TestWindow* window = new TestWindow("dFields", &document);
    document.AddWindow(window);
    window->Open();
    window->Show();
    driver.TypeInto("Count*TField", "7");
    driver.Key(EVENT_KEY_CHAR, 'x', EVENT_MOD_CTRL);
    driver.Key(EVENT_KEY_F1, 0, 0);
    driver.RunUntilIdle();
    EXPECT_EQ(driver.FieldText("Count*TField"), "7");
    EXPECT_EQ(document.keys, (std::vector<Key>{{'x', EVENT_KEY_CHAR, EVENT_MOD_CTRL}, {0, EVENT_KEY_F1, 0}}));
    // Without an owner nothing is asked.
    TestWindow* plain = new TestWindow("dFields");
    plain->Open();
    plain->Show();
    driver.Key(EVENT_KEY_CHAR, '-', EVENT_MOD_CTRL, plain->GetToolkitWindow());
    driver.RunUntilIdle();
    EXPECT_FALSE(WGT_IsKeyHandled(plain->GetToolkitWindow()));
    EXPECT_EQ(document.keys.size(), 2u);
    plain->Close(false);
}

TEST_F(WindowTest, SubstitutionFillsTheKeptTextsAndDoesNotExpandAParameterAgain)
{
    TestWindow* window = new TestWindow("dSubst");
    auto* text = dynamic_cast<ATextArea*>(window->FindWidget("Text*TArea"));
    auto* go = dynamic_cast<ATButton*>(window->FindWidget("Go*TButton"));
    ASSERT_TRUE(text && go);
    window->SubstituteTexts("x@1", "@1y", "", "");
    EXPECT_EQ(text->GetLabel(), "x@1 and x@1, then @1y");
    EXPECT_EQ(go->GetLabel(), "Go x@1");
    // The kept first text is substituted again.
    window->SubstituteTexts("z", "w", "", "");
    EXPECT_EQ(text->GetLabel(), "z and z, then w");
    EXPECT_EQ(go->GetLabel(), "Go z");
    // A later marker is still found inside an earlier parameter's text.
    window->SubstituteTexts("@2", "two", "", "");
    EXPECT_EQ(text->GetLabel(), "two and two, then two");
    window->Close(false);
}

TEST_F(WindowTest, MarkersAreReplacedLeftToRightOnce)
{
    struct Case {
        const char* text;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"@1@1", "@1", "@1@1"},          {"a@1b", "", "ab"}, {"@", "x", "@"}, {"@1", "@@11", "@@11"},
        {"no marker", "x", "no marker"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AWindow::ReplaceMarker(c.text, "@1", c.value), c.expected) << c.text;
}

TEST_F(WindowTest, AChildWindowIsMinimisedAndAWindowWithoutOwnerClosesItself)
{
    TestWindow* parent = new TestWindow("wPlain");
    TestWindow* child = new TestWindow("wPlain", nullptr, parent);
    parent->Open();
    parent->Show();
    child->Open();
    child->Show();
    gDeleted = 0;
    RES_Obj childToolkit = child->GetToolkitWindow();
    RES_Obj parentToolkit = parent->GetToolkitWindow();
    driver.Close(childToolkit);
    driver.RunUntilIdle();
    EXPECT_EQ(gDeleted, 0);
    EXPECT_TRUE(WIN_IsMinimized(childToolkit));

    child->Close(false);
    EXPECT_EQ(gDeleted, 1);
    driver.Close(parentToolkit);
    driver.RunUntilIdle();
    EXPECT_EQ(gDeleted, 2);
    EXPECT_FALSE(RES_IsLive(parentToolkit));
}

TEST_F(WindowTest, AWindowWithAnOwnerShowsItsTitleAndIsClosedAtTheToolkitsRequest)
{
    ADocument document;
    document.SetTitle("model.tsb");
    TestWindow* window = new TestWindow("wPlain", &document);
    window->Open();
    window->Show();
    EXPECT_EQ(driver.Title(window->GetToolkitWindow()), "model.tsb");
    EXPECT_EQ(window->GetOwner(), &document);
    // The widgets of a document's window are named in the document.
    TestWindow* named = new TestWindow("dSubst", &document);
    AOIWidget* text = named->FindWidget("Text*TArea");
    EXPECT_NE(text, nullptr);
    EXPECT_EQ(document.GetNamedValue("Text*TArea"), reinterpret_cast<intptr_t>(text));
    EXPECT_FALSE(named->HasWidget("Text*TArea"));
    named->Close(false);
    gDeleted = 0;
    driver.Close(window->GetToolkitWindow());
    driver.RunUntilIdle();
    EXPECT_EQ(gDeleted, 1);
}

TEST_F(WindowTest, ADocumentsWindowClosesAloneUntilItIsTheLastAndThenTheDocumentGoes)
{
    static int32_t documentsDeleted = 0;
    struct Document : ADocument {
        ~Document() override { ++documentsDeleted; }
    };
    Document* document = new Document();
    TestWindow* first = new TestWindow("wPlain", document);
    TestWindow* second = new TestWindow("wPlain", document);
    document->AddWindow(first);
    document->AddWindow(second);
    for (TestWindow* window : {first, second}) {
        window->Open();
        window->Show();
    }
    gDeleted = 0;
    driver.Close(first->GetToolkitWindow());
    driver.RunUntilIdle();
    EXPECT_EQ(gDeleted, 1);
    EXPECT_EQ(documentsDeleted, 0);
    EXPECT_EQ(document->CountWindows(), 1);
    driver.Close(second->GetToolkitWindow());
    driver.RunUntilIdle();
    EXPECT_EQ(gDeleted, 2);
    EXPECT_EQ(documentsDeleted, 1);
}

TEST_F(WindowTest, ACloseArrivingWhileAnOperationProcessesEventsIsRefusedWithABeep)
{
    TestWindow* window = new TestWindow("wPlain");
    window->Open();
    window->Show();
    gDeleted = 0;
    int32_t beeps = driver.BeepCount();
    driver.Close(window->GetToolkitWindow());
    AWindow::ProcessPendingEvents();
    EXPECT_EQ(gDeleted, 0);
    EXPECT_EQ(driver.BeepCount(), beeps + 1);
    EXPECT_FALSE(AWindow::IsProcessingPendingEvents());
    // Outside the operation the same request closes it.
    driver.Close(window->GetToolkitWindow());
    driver.RunUntilIdle();
    EXPECT_EQ(gDeleted, 1);
}

TEST_F(WindowTest, TheCloseCommandClosesTheWindowAtItsTurnAndNotAfterItHasGone)
{
    AApplication application;
    AApplication::SetCurrent(&application);
    TestWindow* window = new TestWindow("wPlain");
    window->Open();
    window->Show();
    gDeleted = 0;
    window->DoCommand(kCmdClose);
    EXPECT_EQ(gDeleted, 0);
    application.RunNextPostedCommand();
    EXPECT_EQ(gDeleted, 1);

    // Closed before its turn, the window is not asked again.
    TestWindow* other = new TestWindow("wPlain");
    other->Open();
    other->Show();
    other->DoCommand(kCmdClose);
    other->Close(false);
    EXPECT_EQ(gDeleted, 2);
    application.RunNextPostedCommand();
    EXPECT_EQ(gDeleted, 2);
    AApplication::SetCurrent(nullptr);
}

TEST_F(WindowTest, TheCloseItemFollowsTheActiveWindowsClosableFlag)
{
    AMenuBarManager menus;
    TestWindow* window = new TestWindow("wPlain");
    window->Open();
    window->Show();
    driver.RunUntilIdle();
    ASSERT_EQ(menus.GetMenuBar(), WIN_GetMenuBar(window->GetToolkitWindow()));
    window->UpdateMenus();
    EXPECT_TRUE(driver.MenuItem(kCmdClose).enabled);
    window->SetClosable(false);
    window->UpdateMenus();
    EXPECT_FALSE(driver.MenuItem(kCmdClose).enabled);
    window->Close(false);
    EXPECT_EQ(menus.GetMenuBar(), nullptr);
}

// A wrapper that was handed another object than the window it loaded.
class TakenOverWindow : public TestWindow {
public:
    explicit TakenOverWindow(RES_Obj other) : TestWindow("wPlain")
    {
        WIN_SelfTerminate(GetToolkitWindow());
        SetToolkitObject(other);
    }
};

TEST_F(WindowTest, AWrapperOutlivingItsWindowLeavesTheObjectInTheReusedSlotAlone)
{
    TestWindow* window = new TestWindow("wPlain");
    RES_Obj stale = window->GetToolkitWindow();
    WIN_SelfTerminate(stale); // the window goes behind its wrapper's back
    // Freed slots are taken again last freed first: some alert gets the window's.
    std::vector<ALRTW_Obj> alerts;
    ALRTW_Obj reused = nullptr;
    for (int i = 0; i < 64 && !reused; ++i) {
        alerts.push_back(ALRTW_Create());
        if (ResHandleTable::SlotOf(alerts.back()) == ResHandleTable::SlotOf(stale))
            reused = alerts.back();
    }
    ASSERT_NE(reused, nullptr) << "no new object took the freed slot";
    EXPECT_NE(reused, stale);
    EXPECT_FALSE(RES_IsLive(stale));
    for (const char* call : {"WIN_GetMenuBar", "RES_GetName", "WIN_Show"}) {
        std::string name = call;
        bool raised = false;
        ERR_FRAME(frame, "WindowTest") {
            ERR_SetReportSilent(&frame);
            if (name == "WIN_GetMenuBar")
                WIN_GetMenuBar(stale);
            else if (name == "RES_GetName")
                RES_GetName(stale);
            else
                WIN_Show(stale);
        }
        ERR_ON_FAILURE(frame) {
            raised = true;
            ERR_Recover(&frame);
        }
        EXPECT_TRUE(raised) << call;
        EXPECT_EQ(PLATFORM_LastFailureMessage(), name + ": the object does not exist (null or already freed)");
    }

    gDeleted = 0;
    delete window;
    EXPECT_EQ(gDeleted, 1);
    EXPECT_TRUE(RES_IsLive(reused)) << "the stale wrapper terminated the alert";
    EXPECT_EQ(RES_GetKind(reused), ResKind::Alert);
    for (ALRTW_Obj alert : alerts)
        ALRTW_Terminate(alert);
}

TEST_F(WindowTest, AFailureInTheDestructorOfAWindowIsDroppedThere)
{
    ALRTW_Obj alert = ALRTW_Create();
    TestWindow* window = new TakenOverWindow(alert);
    PLATFORM_ClearLastFailure();
    gDeleted = 0;
    delete window; // it terminates an alert as if it were a window
    EXPECT_EQ(gDeleted, 1);
    EXPECT_EQ(PLATFORM_LastFailureMessage(), "WIN_SelfTerminate: Alert is not a window");
    EXPECT_FALSE(ERR_InError());
    EXPECT_TRUE(RES_IsLive(alert));
    ALRTW_Terminate(alert);
}

} // namespace
