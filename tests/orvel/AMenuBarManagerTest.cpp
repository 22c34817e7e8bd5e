/*
 * Drives the menu bar manager on a real menu bar loaded from resource text, then reads the result
 * back from the toolkit by label, since several items share an id. The manager finds an item by id
 * in menu order, looking into submenus one level deep, and the first match is the one changed. The
 * enabling pass depends on two things: a dirty mark set through static functions, and a menu bar
 * that is known and still live. A test that leaves the mark set must clear it before it ends.
 */
#include "AMenuBarManager.h"
#include "CommandNumbers.h"
#include "ResourceText.h"

#include <gtest/gtest.h>

#include "AApplication.h"
#include "EVENT.h"
#include "MBAR.h"
#include "MENU.h"
#include "WIN.h"

namespace {

// Item 7 three times, a submenu parent (20) whose submenu repeats its id, and
// an item (31) two levels of submenus deep.
const char* kMenus = R"(
module MenuTestMod
  window wMain
    box 0 0 200 100
    label "Main"
    menubar TestBar
  end
  menubar TestBar
    menu 1 "File"
      item 1510 "Open"
      item 7 "First seven"
      separator
      submenu 20 "More"
        item 20 "Inner twenty"
        item 7 "Second seven"
        item 21 "Sub item"
        submenu 30 "Deeper"
          item 31 "Deep"
        end
      end
      separator
      item 999 "Quit"
    end
    menu 2 "Edit"
      item 100 "Undo"
      item 7 "Third seven"
    end
  end
end
)";

struct Item {
    RES_Obj menu = nullptr;
    int32_t index = -1;
};

class MenuBar : public ::testing::Test {
protected:
    // The window is loaded first because the menu bar is obtained from it, and the application is
    // made current before its manager is given the bar.
    void SetUp() override
    {
        ASSERT_EQ(LoadResourceText("MenuTest", kMenus), 1) << RLIB_GetLastError();
        window = WIN_Load("MenuTestMod", "wMain");
        bar = WIN_GetMenuBar(window);
        ASSERT_NE(bar, nullptr);
        AApplication::SetCurrent(&application);
        manager = application.GetMenuBarManager();
        manager->SetMenuBar(bar);
    }
    // The manager lets go of the bar before the toolkit shuts down, since the application, and the
    // manager with it, outlives this call.
    void TearDown() override
    {
        AApplication::SetCurrent(nullptr);
        manager->ForgetMenuBar(bar);
        VGM_LibExit();
    }
    // The item with the label, read straight from the toolkit.
    static bool FindLabel(RES_Obj menu, const std::string& label, int depth, RES_Obj* found)
    {
        // An item is compared before its submenu is entered, so a parent is found ahead of its
        // children. On success the menu's cursor stays on the item, which lets the caller use the
        // MENU_Cur functions on the menu returned.
        for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu)) {
            if (MENU_CurIsSeparator(menu))
                continue;
            if (MENU_CurGetLabel(menu) == label) {
                *found = menu;
                return true;
            }
            // Depth 0 is a menu of the bar, so this search reaches two levels of submenus, one
            // more than the manager does, and can show that deep items were left alone.
            if (depth < 2)
                if (RES_Obj sub = MENU_CurGetSubMenu(menu))
                    if (FindLabel(sub, label, depth + 1, found))
                        return true;
        }
        return false;
    }
    bool Enabled(const std::string& label)
    {
        // Reads the item's own flag only, so an enabled item under a disabled parent still counts
        // as enabled.
        for (MBAR_GoFirst(bar); MBAR_IsOk(bar); MBAR_GoNext(bar)) {
            RES_Obj menu = MBAR_CurGetSubMenu(bar);
            RES_Obj found = nullptr;
            if (FindLabel(menu, label, 0, &found))
                return MENU_CurIsEnabled(found);
        }
        // A missing label fails the test in its own right; otherwise the false returned here would
        // satisfy an EXPECT_FALSE.
        ADD_FAILURE() << "no item " << label;
        return false;
    }

    AApplication application;
    AMenuBarManager* manager = nullptr;
    RES_Obj window = nullptr;
    RES_Obj bar = nullptr;
};

TEST_F(MenuBar, FirstItemInMenuOrderIsTheOneChanged)
{
    manager->SetMenuItemEnabled(7, false);
    EXPECT_FALSE(Enabled("First seven"));
    EXPECT_TRUE(Enabled("Second seven"));
    EXPECT_TRUE(Enabled("Third seven"));

    // A parent item comes before the items of its submenu.
    manager->SetMenuItemEnabled(20, false);
    EXPECT_FALSE(Enabled("More"));
    EXPECT_TRUE(Enabled("Inner twenty"));

    int16_t menuId = 0;
    int16_t itemId = 0;
    // Item 21 sits in the submenu of item 20 inside menu 1, and the id reported is 20, not 1.
    RES_Obj menu = manager->FindMenuItem(21, &menuId, &itemId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuId, 20) << "a submenu item reports its parent item's id";
    EXPECT_EQ(itemId, 21);
    // An item directly in a menu reports the id of that menu, here Edit.
    menu = manager->FindMenuItem(kCmdUndo, &menuId, &itemId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuId, 2);
}

TEST_F(MenuBar, DeepAndUnknownItemsAreNeverTouched)
{
    int16_t menuId = 0;
    int16_t itemId = 0;
    EXPECT_EQ(manager->FindMenuItem(31, &menuId, &itemId), nullptr) << "two levels deep";
    manager->SetMenuItemEnabled(31, false);
    EXPECT_TRUE(Enabled("Deep"));
    manager->SetMenuItemLabel(4242, "nothing");
    manager->SetMenuItemChecked(4242, true);
    // An id that is not found reads as disabled, so this answer alone does not tell a disabled
    // item from an unknown one.
    EXPECT_FALSE(manager->IsMenuItemEnabled(4242));

    manager->SetMenuItemLabel(kCmdUndo, "Undo Move");
    EXPECT_TRUE(Enabled("Undo Move"));
    manager->SetMenuItemChecked(kCmdOpen, true);
    EXPECT_TRUE(manager->IsMenuItemEnabled(kCmdOpen));
    // Takes the first menu of the bar, File, and the loop ends as soon as it has one.
    RES_Obj file = nullptr;
    for (MBAR_GoFirst(bar); MBAR_IsOk(bar) && !file; MBAR_GoNext(bar))
        file = MBAR_CurGetSubMenu(bar);
    // Moves the menu's cursor to the Open item, which the next check then reads.
    ASSERT_TRUE(MENU_GoId(file, kCmdOpen));
    EXPECT_TRUE(MENU_CurIsChecked(file));
}

TEST_F(MenuBar, DisablingAllLeavesSubmenuParentsEnabled)
{
    // A menu's own items are disabled unless they have a submenu, and then the submenu's items are
    // disabled without that exception. So More stays enabled, Deeper inside it does not, and Deep
    // below that is never reached.
    manager->DisableAllMenuItems();
    for (const char* label : {"Open", "First seven", "Inner twenty", "Second seven", "Sub item", "Quit", "Undo"})
        EXPECT_FALSE(Enabled(label)) << label;
    EXPECT_TRUE(Enabled("More"));
    EXPECT_FALSE(Enabled("Deeper")) << "every item of a submenu is disabled";
    EXPECT_TRUE(Enabled("Deep")) << "one level deep only";
}

TEST_F(MenuBar, EnablingPassLetsTheApplicationEnableItsOwnItems)
{
    AMenuBarManager::MarkMenusDirty();
    EXPECT_TRUE(AMenuBarManager::MenusNeedUpdate());
    application.IdleUpdateMenus();
    EXPECT_FALSE(AMenuBarManager::MenusNeedUpdate());
    EXPECT_TRUE(Enabled("Open"));
    EXPECT_TRUE(Enabled("Quit"));
    // Items load enabled, so this one turning off shows that the pass disables everything first
    // and leaves enabled what the application asks for.
    EXPECT_FALSE(Enabled("First seven"));
    EXPECT_FALSE(Enabled("Cant Undo")) << "the Undo item is relabelled and disabled";

    // Opening the menus runs the idle update too.
    AMenuBarManager::MarkMenusDirty();
    // Open is disabled by hand so that finding it enabled afterwards proves the update ran, rather
    // than the mark merely being cleared.
    manager->SetMenuItemEnabled(kCmdOpen, false);
    MBAR_GoFirst(bar);
    RES_Notify(MBAR_CurGetSubMenu(bar), NFY_MENUS_OPEN);
    EXPECT_FALSE(AMenuBarManager::MenusNeedUpdate());
    EXPECT_TRUE(Enabled("Open"));

    manager->ForgetMenuBar(bar);
    AMenuBarManager::MarkMenusDirty();
    EXPECT_FALSE(AMenuBarManager::MenusNeedUpdate()) << "without a menubar nothing needs an update";
    // The update that would clear the mark needs a menu bar, so it is cleared by hand to keep it
    // from the next test.
    AMenuBarManager::ClearMenusDirty();
}

TEST_F(MenuBar, AMenubarWhoseWindowWentCountsAsNone)
{
    // Ending the window takes its menu bar along. The manager is not told, and must notice from
    // the handle no longer being live.
    WIN_SelfTerminate(window);
    ASSERT_FALSE(RES_IsLive(bar));
    AMenuBarManager::MarkMenusDirty();
    EXPECT_FALSE(AMenuBarManager::MenusNeedUpdate());
    application.IdleUpdateMenus(); // touches nothing
    manager->SetMenuItemEnabled(7, false);
    EXPECT_EQ(manager->GetMenuBar(), nullptr);
    AMenuBarManager::ClearMenusDirty();
}

} // namespace
