// Widget wrappers built by kind, their notifications and the shared notify procedure.
#include "AOIPanel.h"
#include "AStartupRegistrar.h"
#include "ATButton.h"
#include "ATextArea.h"
#include "AWindow.h"
#include "AWidgetKind.h"
#include "EVENT.h"

#include "FrameworkFixture.h"

namespace {

using WidgetTest = FrameworkTest;

// Counts the default handling of a toolkit object.
int32_t gDefaultCalls = 0;
void CountingNotify(RES_Obj object, int32_t code)
{
    ++gDefaultCalls;
    RES_DefNfy(object, code);
}

class Refusing : public AOIWidget {
public:
    bool CanClose() override { return false; }
};

TEST_F(WidgetTest, AWindowWrapsItsResourceChildrenByKindDepthFirst)
{
    AWindow* window = new AWindow(nullptr, nullptr, 0, "FwMod", "dKinds");
    // "Plain" has no "*" and "Odd*NoSuchKind" no registered kind: both stay
    // bare, and the siblings after them are still wrapped.
    RES_Obj toolkit = window->GetToolkitWindow();
    EXPECT_EQ(window->GetChildWrapper(0), nullptr);
    EXPECT_EQ(window->GetChildWrapper(1), nullptr);
    EXPECT_NE(dynamic_cast<ATextArea*>(window->GetChildWrapper(2)), nullptr);
    // With two asterisks the kind is the rest after the first: "Stars*Wgt".
    EXPECT_EQ(window->GetChildWrapper(3), nullptr);
    auto* group = dynamic_cast<AOIPanel*>(window->GetChildWrapper(4));
    ASSERT_NE(group, nullptr);
    EXPECT_NE(dynamic_cast<ATButton*>(group->GetChildWrapper(0)), nullptr);

    EXPECT_EQ(window->GetChildCount(), 2);
    EXPECT_EQ(group->GetParent(), window);
    EXPECT_EQ(group->GetChild(0)->GetWindow(), window);
    EXPECT_EQ(group->GetChild(0)->GetTopWindow(), window);
    // A widget's extent is its toolkit box; the root's is the window's box.
    window->UpdateGeometry();
    EXPECT_EQ(window->GetNodeExtent(), (AScreenPoint{400, 300}));
    EXPECT_EQ(group->GetNodeExtent(), (AScreenPoint{200, 100}));
    EXPECT_EQ(group->GetNodeOrigin(), (AScreenPoint{0, 0}));
    EXPECT_TRUE(window->HasWidget("Note*TArea"));
    EXPECT_TRUE(window->HasWidget("Inner*TButton"));
    EXPECT_FALSE(window->HasWidget("Plain"));
    EXPECT_EQ(window->FindWidget("Inner*TButton"), group->GetChildWrapper(0));
    EXPECT_EQ(window->FindWidget("Missing*TButton"), nullptr);
    EXPECT_EQ(AWindow::FromToolkit(toolkit), window);

    // A widget's logical origin is its box corner, in its toolkit parent.
    AScreenPoint logical;
    group->GetChild(0)->ToolkitToLogical(AScreenPoint16{0, 0}, &logical);
    EXPECT_EQ(logical, (AScreenPoint{-30, -130}));
    window->Close(false);
    EXPECT_FALSE(RES_IsLive(toolkit));
}

TEST_F(WidgetTest, ARegisteredKindCanBeReplaced)
{
    static int32_t made = 0;
    static const AWidgetKind counting{[](ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t) {
                                          ++made;
                                          AOIWidget* widget = new ATextArea(owner, parent, object);
                                          return widget;
                                      },
                                      0};
    const AWidgetKind* original = AWidgetKind::Find("TArea");
    ASSERT_NE(original, nullptr);
    AWidgetKind::Register("TArea", &counting);
    AWindow* window = new AWindow(nullptr, nullptr, 0, "FwMod", "dKinds");
    AWidgetKind::Register("TArea", original);
    EXPECT_EQ(made, 1);
    window->Close(false);
}

TEST_F(WidgetTest, ACloseQueryStopsAtAWidgetThatCannotCloseAndSizeNotificationsResetTheGeometry)
{
    RES_Obj window = WIN_Load("FwMod", "dKinds");
    RES_Obj note = RES_GetNthChild(window, 2);
    RES_SetNfyProcDS(note, CountingNotify, 0);
    Refusing* widget = new Refusing();
    widget->CreateFromResource(nullptr, nullptr, note);
    gDefaultCalls = 0;
    RES_Notify(note, NFY_CLOSE_QUERY);
    EXPECT_EQ(gDefaultCalls, 0);
    RES_Notify(note, NFY_SIZE);
    EXPECT_EQ(gDefaultCalls, 1);
    EXPECT_EQ(widget->GetNodeOrigin(), (AScreenPoint{0, 0}));
    EXPECT_EQ(widget->GetNodeExtent(), (AScreenPoint{100, 20}));
    delete widget;
    // The object's own procedure is back.
    EXPECT_EQ(RES_GetNfyProc(note), CountingNotify);
    EXPECT_EQ(RES_GetClientData(note), 0);
    WIN_SelfTerminate(window);
}

TEST_F(WidgetTest, AWrapperThatTookOverAnObjectLeavesItToTheToolkitWhenItGoes)
{
    RES_Obj window = WIN_Load("FwMod", "dKinds");
    RES_Obj note = RES_GetNthChild(window, 2);
    AOIWidget* first = new AOIWidget();
    first->CreateFromResource(nullptr, nullptr, note);
    AOIWidget* second = new AOIWidget();
    second->CreateFromResource(nullptr, nullptr, note);
    // The first is no longer the client: leaving changes nothing.
    delete first;
    EXPECT_EQ(AOIWidget::FromToolkit(note), second);
    // The second saved the shared procedure; reinstalled with no client, the
    // object falls back to the toolkit's handling.
    delete second;
    EXPECT_EQ(RES_GetClientData(note), 0);
    RES_Notify(note, NFY_SIZE);
    RES_Notify(note, NFY_INIT);
    EXPECT_TRUE(RES_IsInitialized(note));
    WIN_SelfTerminate(window);
}

} // namespace

namespace {

TEST_F(WidgetTest, ATextAreaGivenItsCurrentLabelIsNotRedrawn)
{
    AWindow* window = new AWindow(nullptr, nullptr, 0, "FwMod", "dKinds");
    window->Open();
    window->Show();
    driver.RunUntilIdle();
    auto* note = dynamic_cast<ATextArea*>(window->FindWidget("Note*TArea"));
    ASSERT_NE(note, nullptr);
    RES_Obj toolkit = window->GetToolkitWindow();
    auto redrawn = [&](const char* label) {
        driver.ClearDrawing(toolkit);
        note->SetLabel(label);
        driver.RunUntilIdle();
        return !driver.Drawing(toolkit).empty();
    };
    EXPECT_FALSE(redrawn("Note"));
    EXPECT_TRUE(redrawn("Other"));
    EXPECT_EQ(note->GetLabel(), "Other");
    EXPECT_EQ(note->GetOriginalLabel(), "Other");
    window->Close(false);
}

TEST_F(WidgetTest, StartUpLoadsTheTextButtonsDimGrayAndKeepsItsShare)
{
    RES_Obj dimGray = RES_LoadInit("Color", "DimGray");
    int32_t shares = RES_GetShareCount(dimGray);
    RunStartupFunctions();
    EXPECT_EQ(RES_GetShareCount(dimGray), shares + 1);
    EXPECT_EQ(RES_GetKind(dimGray), ResKind::Color);
}

} // namespace
