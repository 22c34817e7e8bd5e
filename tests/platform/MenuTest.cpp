// Menus: the item cursor, changing items, menubar choices and popup menus.
#include "ERR.h"
#include "Driver.h"
#include "EVENT.h"
#include "MBAR.h"
#include "MENU.h"
#include "RES.h"
#include "RLIB.h"
#include "WGT.h"
#include "WIN.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notifications as class and code, such as "Menu:158". Handlers and tests share the log, so SetUp
// empties it for each test.
std::vector<std::string> heard;

// The entry is made before the default handling, so anything that handling sends in turn is logged
// after it.
void Hear(RES_Obj object, int32_t code)
{
    heard.push_back(std::string(RES_GetClass(object)) + ":" + std::to_string(code));
    RES_DefNfy(object, code);
}

// Walks the menu with the menu's own cursor and leaves it past the last item. Callers must place
// the cursor again before they use a call for the current item.
std::vector<std::string> Labels(MENU_Obj menu)
{
    std::vector<std::string> labels;
    for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu))
        labels.push_back(MENU_CurIsSeparator(menu) ? "-" : MENU_CurGetLabel(menu));
    return labels;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its resources.
        ASSERT_EQ(RLIB_LoadLibFile("Test", TEST_RESOURCES), 1) << RLIB_GetLastError();
        heard.clear();
    }
    // TearDown runs before the fixture's members are destroyed, so the driver still exists while
    // the library shuts down.
    void TearDown() override { VGM_LibExit(); }

    Driver driver;
};

TEST_F(MenuTest, TheCursorMovesOverItemsAndCurrentItemCallsReadAndChangeThem)
{
    MENU_Obj menu = RES_LoadInit("TestMod", "ContextMenu");
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Alpha", "-", "Beta", "Gamma"}));
    MENU_GoLast(menu);
    EXPECT_EQ(MENU_CurGetLabel(menu), "Gamma");
    EXPECT_EQ(MENU_CurGetClientData(menu), 7);
    // Indexes count from zero and include separators: Alpha 0, the separator 1, Beta 2, Gamma 3.
    EXPECT_EQ(MENU_CurGetIndex(menu), 3);
    // Stepping past the last item is allowed and leaves no current item, which shows as index -1
    // and an empty label.
    MENU_GoNext(menu);
    EXPECT_FALSE(MENU_IsOk(menu));
    EXPECT_EQ(MENU_CurGetIndex(menu), -1);
    MENU_CurSetLabel(menu, "ignored"); // no current item: nothing happens
    EXPECT_EQ(MENU_CurGetLabel(menu), "");

    EXPECT_TRUE(MENU_GoLabel(menu, "Beta"));
    // Enabled, visible and active are separate states: Beta is disabled and yet both visible and
    // active.
    EXPECT_FALSE(MENU_CurIsEnabled(menu));
    EXPECT_TRUE(MENU_CurIsVisible(menu));
    EXPECT_TRUE(MENU_CurIsActive(menu));
    MENU_CurSetEnabled(menu, true);
    MENU_CurSetChecked(menu, true);
    MENU_CurSetCheckedMode(menu, 1);
    // Bit 40 does not fit in 32 bits, so the word only comes back intact if it is kept at full
    // pointer width.
    MENU_CurSetClientData(menu, static_cast<intptr_t>(1) << 40);
    // A negative id must survive storing and searching with its sign.
    MENU_CurSetId(menu, static_cast<int16_t>(-2));
    EXPECT_TRUE(MENU_GoId(menu, -2));
    EXPECT_EQ(MENU_CurGetLabel(menu), "Beta");
    EXPECT_TRUE(MENU_CurIsEnabled(menu));
    EXPECT_TRUE(MENU_CurIsChecked(menu));
    EXPECT_EQ(MENU_CurGetCheckMode(menu), 1);
    EXPECT_EQ(MENU_CurGetClientData(menu), static_cast<intptr_t>(1) << 40);
    // A search that fails does not keep the old position; it leaves the menu without a current
    // item.
    EXPECT_FALSE(MENU_GoId(menu, 999));
    EXPECT_FALSE(MENU_IsOk(menu));
    EXPECT_FALSE(MENU_GoLabel(menu, "Delta"));
    MENU_GoIndex(menu, 9);
    EXPECT_FALSE(MENU_IsOk(menu));
    MENU_Terminate(menu);
    EXPECT_FALSE(RES_IsLive(menu));
}

TEST_F(MenuTest, ItemsAreAddedAtTheCursorAndRemovedUpToTheEnd)
{
    MENU_Obj menu = MENU_Create();
    EXPECT_FALSE(MENU_IsOk(menu));
    MENU_AddItem(menu, "One"); // an empty menu: at the end
    MENU_AddItem(menu, "Two"); // before the current item, which it becomes
    EXPECT_EQ(MENU_CurGetLabel(menu), "Two");
    // The cursor is on "Two" at index 0, so the first step reaches "One" and the second goes past
    // the end.
    MENU_GoNext(menu);
    MENU_GoNext(menu);
    MENU_AddItem(menu, "Three"); // the cursor is past the end: appended
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Two", "One", "Three"}));

    // The context-menu pattern: a "None" item and a separator on top.
    MENU_GoFirst(menu);
    MENU_AddSeparator(menu);
    // Each new element goes before the current one and becomes current itself. The top is
    // therefore built in reverse, separator first, and the label set next lands on the new item.
    MENU_AddItem(menu);
    MENU_CurSetLabel(menu, "None");
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"None", "-", "Two", "One", "Three"}));

    // Index 3 is "One". Once it is removed, "Three" moves up to that index and is current without
    // any cursor call.
    MENU_GoIndex(menu, 3);
    MENU_RemoveElt(menu);
    EXPECT_EQ(MENU_CurGetLabel(menu), "Three"); // the cursor is on the item that followed
    MENU_GoIndex(menu, 2);
    // No step to the next item is needed, because removal puts the cursor on the follower. The
    // loop ends when the last item is gone and there is no follower.
    while (MENU_IsOk(menu))
        MENU_RemoveElt(menu);
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"None", "-"}));
    MENU_Terminate(menu);
}

TEST_F(MenuTest, AnItemHoldsAShareOfItsFontUntilItGoesOrGetsAnother)
{
    // This share belongs to the test and is the base for the counts below: the font stays alive
    // while items take and give back theirs.
    RES_Obj font = RES_Use(RES_LoadInit("TestMod", "DBoxTextFont"));
    ASSERT_EQ(RES_GetShareCount(font), 1);
    MENU_Obj menu = MENU_Create();
    MENU_AddItem(menu, "A");
    // "A" is current after being added. Without this step "B" would go in front of it, and the
    // indexes in the steps below would be swapped.
    MENU_GoNext(menu);
    MENU_AddItem(menu, "B");
    MENU_GoFirst(menu);
    EXPECT_EQ(MENU_CurGetFont(menu), nullptr);
    struct Step {
        int32_t index;
        RES_Obj font;
        int32_t shares;
    };
    // Giving the same font again keeps one share; null gives it back.
    for (const Step& step :
         {Step{0, font, 2}, Step{0, font, 2}, Step{1, font, 3}, Step{0, nullptr, 2}, Step{0, font, 3}}) {
        MENU_GoIndex(menu, step.index);
        MENU_CurSetFont(menu, step.font);
        EXPECT_EQ(MENU_CurGetFont(menu), step.font) << step.index;
        EXPECT_EQ(RES_GetShareCount(font), step.shares) << step.index;
    }
    MENU_GoIndex(menu, 1);
    MENU_RemoveElt(menu);
    EXPECT_EQ(RES_GetShareCount(font), 2);
    // "Red" is a resource but not a font. The refusal must come before the item's present font is
    // given up, as the next check shows.
    EXPECT_THROW(MENU_CurSetFont(menu, RES_LoadInit("TestMod", "Red")), ERR_Failure);
    MENU_GoFirst(menu);
    EXPECT_EQ(MENU_CurGetFont(menu), font) << "a refused font leaves the item's own";
    // With the cursor on no item nothing is held.
    MENU_GoNext(menu);
    MENU_CurSetFont(menu, font);
    EXPECT_EQ(MENU_CurGetFont(menu), nullptr);
    EXPECT_EQ(RES_GetShareCount(font), 2);
    // Freeing the menu gives back the share "A" still holds, which leaves the test's own.
    MENU_Terminate(menu);
    EXPECT_EQ(RES_GetShareCount(font), 1);
    RES_Release(font);
    EXPECT_FALSE(RES_IsLive(font)) << "the last share freed the font";
}

TEST_F(MenuTest, AChosenItemOfTheMenubarReachesTheWindowAfterTheMenusOpenNotice)
{
    RES_Obj window = WIN_Load("TestMod", "wMain");
    RES_Obj bar = WIN_GetMenuBar(window);
    MBAR_GoFirst(bar);
    // Hear listens to the first menu of the bar only; the window gets its own handler below. Both
    // write to the same log, which makes their order visible.
    RES_SetNfyProcDS(MBAR_CurGetSubMenu(bar), Hear, 0);
    std::vector<int16_t> chosen;
    // The handler is a lambda without captures, so it reaches the local vector through a static
    // pointer.
    static std::vector<int16_t>* chosenIds;
    chosenIds = &chosen;
    RES_SetNfyProcDS(
        window,
        [](RES_Obj w, int32_t code) {
            heard.push_back("Window:" + std::to_string(code));
            // The bar can be asked for the chosen id while the window handles the notification, so
            // the id is picked up here.
            if (code == NFY_MENU_CHOSEN)
                chosenIds->push_back(MBAR_ChosenGetId(WIN_GetMenuBar(w)));
            RES_DefNfy(w, code);
        },
        0);
    WIN_Init(window);
    WIN_Show(window);
    // Preparing and showing the window may notify as well; the exact comparisons below need an
    // empty log.
    heard.clear();

    driver.ChooseMenuItem(1520);
    driver.RunUntilIdle();
    // The menu hears 158 before the window hears 184. The latter is NFY_MENU_CHOSEN, since it is
    // the window's one code here and the id 1520 was recorded under it.
    EXPECT_EQ(heard, (std::vector<std::string>{"Menu:158", "Window:184"}));

    heard.clear();
    driver.ChooseMenuItem(1550); // disabled: refused with a beep
    driver.ChooseMenuItem(4242); // no such item
    driver.ChooseMenuItem(300);  // opens a submenu, chooses nothing
    driver.RunUntilIdle();
    // Each of the three attempts sends the menu its notice, even though none ends in a choice and
    // the window hears nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"Menu:158", "Menu:158", "Menu:158"}));
    EXPECT_EQ(driver.BeepCount(), 2);

    driver.ChooseMenuItem(302);
    driver.ChooseMenuItem(777); // the repeated id: the submenu's item is the one met first
    driver.RunUntilIdle();
    // The vector is not cleared between the steps, so the first choice, 1520, is still in front.
    EXPECT_EQ(chosen, (std::vector<int16_t>{1520, 302, 777}));

    // Looking up a repeated id finds the same item that choosing it does, the one in the submenu.
    Driver::MenuItemState repeat = driver.MenuItem(777);
    EXPECT_TRUE(repeat.found);
    EXPECT_EQ(repeat.label, "Sub Repeat");
    Driver::MenuItemState look = driver.MenuItem(301);
    EXPECT_TRUE(look.checked);
    EXPECT_TRUE(look.visible);
    EXPECT_FALSE(driver.MenuItem(1550).enabled);
    EXPECT_FALSE(driver.MenuItem(4242).found);
}

TEST_F(MenuTest, TheMenusOpenNoticeMayEnableAnItemBeforeTheChoiceIsChecked)
{
    RES_Obj window = WIN_Load("TestMod", "wMain");
    RES_Obj bar = WIN_GetMenuBar(window);
    MBAR_GoFirst(bar);
    RES_SetNfyProcDS(
        MBAR_CurGetSubMenu(bar),
        [](RES_Obj menu, int32_t code) {
            // MENU_GoId both tests for the item and makes it current, so the next call acts on
            // item 1550.
            if (code == NFY_MENUS_OPEN && MENU_GoId(menu, 1550))
                MENU_CurSetEnabled(menu, true);
            MENU_DefNfy(menu, code);
        },
        0);
    // It is static so that the lambda can use it without a capture. It is set to zero separately
    // because a static is initialised only once, even if the test is repeated in one process.
    static int closeChosen;
    closeChosen = 0;
    RES_SetNfyProcDS(
        window,
        [](RES_Obj w, int32_t code) {
            if (code == NFY_MENU_CHOSEN && MBAR_ChosenGetId(WIN_GetMenuBar(w)) == 1550)
                ++closeChosen;
            WIN_DefNfy(w, code);
        },
        0);
    WIN_Show(window);
    // Looking an item up does not send the menu's notice, so 1550 is still disabled here. The
    // choice sends it first and checks the item afterwards, and the change then lasts.
    EXPECT_FALSE(driver.MenuItem(1550).enabled);
    driver.ChooseMenuItem(1550);
    driver.RunUntilIdle();
    EXPECT_EQ(closeChosen, 1);
    EXPECT_TRUE(driver.MenuItem(1550).enabled);
}

TEST_F(MenuTest, ItemsFoundByIdAreChangedInPlaceAndTheNextItemIsReachable)
{
    RES_Obj window = WIN_Load("TestMod", "wMain");
    WIN_Show(window);
    RES_Obj bar = WIN_GetMenuBar(window);
    // Pairs an id with a change. The changes are plain function pointers that act on the menu's
    // current item, so the cursor must be on the item with that id before apply is called.
    struct Change {
        int16_t id;
        void (*apply)(MENU_Obj);
    } changes[] = {
        {100,
         [](MENU_Obj m) {
             MENU_CurSetLabel(m, "Undo Move");
             MENU_CurSetEnabled(m, true);
         }},
        {302, [](MENU_Obj m) { MENU_CurSetChecked(m, true); }},
        {1510,
         [](MENU_Obj m) {
             MENU_CurSetVisibility(m, false);
             // The separator has no id to search for here; it is reached by stepping on from the
             // item before it.
             MENU_GoNext(m);
             MENU_CurSetVisibility(m, false);
         }},
    };
    for (const Change& change : changes) {
        MENU_Obj menu = nullptr;
        int32_t index = -1;
        // The bar's search yields the menu that holds the item. MENU_GoId then places that menu's
        // cursor, on which the change depends.
        ASSERT_TRUE(MBAR_FindItem(bar, change.id, &menu, &index)) << change.id;
        ASSERT_TRUE(MENU_GoId(menu, change.id));
        change.apply(menu);
    }
    EXPECT_EQ(driver.MenuItem(100).label, "Undo Move");
    EXPECT_TRUE(driver.MenuItem(100).enabled);
    EXPECT_TRUE(driver.MenuItem(302).checked);
    EXPECT_FALSE(driver.MenuItem(1510).visible);
    MBAR_GoFirst(bar);
    MENU_Obj file = MBAR_CurGetSubMenu(bar);
    // Hidden elements keep their index and can still be reached by the cursor, so the hidden
    // separator is found at 2.
    MENU_GoIndex(file, 2);
    EXPECT_TRUE(MENU_CurIsSeparator(file));
    EXPECT_FALSE(MENU_CurIsVisible(file)); // the separator after the item went too
}

TEST_F(MenuTest, APopupMenuHearsItsOpeningAndTakesTheScriptedChoice)
{
    MENU_Obj menu = RES_LoadInit("TestMod", "ContextMenu");
    RES_SetNfyProcDS(menu, Hear, 0);
    MENU_SetPosMode(menu, 4);
    MENU_SetMenuOrigin(menu, 120, 80);

    // Beta is disabled in this menu, so naming it gives the same result as dismissing the popup.
    // Its place right after Gamma shows that an earlier choice does not linger in the menu.
    struct Case {
        const char* answer; // null: dismissed
        bool chosen;
        const char* label;
        intptr_t data;
    } cases[] = {
        {"Gamma", true, "Gamma", 7}, {"Beta", false, "", 0}, {nullptr, false, "", 0}, {"Alpha", true, "Alpha", 0}};
    for (const Case& c : cases) {
        // The answer is scripted before the menu opens, because MENU_OpenProcess returns with the
        // outcome already settled.
        if (c.answer)
            driver.ChoosePopupItem(c.answer);
        else
            driver.DismissPopup();
        heard.clear();
        MENU_OpenProcess(menu);
        // The menu is notified once for each opening, whether or not an item is chosen.
        EXPECT_EQ(heard, (std::vector<std::string>{"Menu:152"}));
        EXPECT_EQ(MENU_HasChoice(menu), c.chosen) << (c.answer ? c.answer : "dismissed");
        EXPECT_EQ(MENU_ChosenGetLabel(menu), c.label);
        EXPECT_EQ(MENU_ChosenGetClientData(menu), c.data);
    }
    EXPECT_EQ(driver.PopupCount(), 4);
    // The loop has used up its four answers, so opening the menu again fails instead of waiting
    // for one.
    EXPECT_THROW(MENU_OpenProcess(menu), ERR_Failure); // nothing scripted
    driver.ChoosePopupItem("Delta");
    EXPECT_THROW(MENU_OpenProcess(menu), ERR_Failure); // no such item
    // A closed popup has nothing to redraw; other objects that are no widgets
    // are still refused.
    RES_Obj window = WIN_Load("TestMod", "wMain");
    WIN_Show(window);
    driver.RunUntilIdle();
    // The window's first drawing is finished and cleared beforehand, so whatever appeared now
    // would have to come from the WGT_Inval call on the menu.
    driver.ClearDrawing(window);
    EXPECT_NO_THROW(WGT_Inval(menu, 0));
    EXPECT_EQ(driver.RunUntilIdle(), 0);
    EXPECT_TRUE(driver.Drawing(window).empty());
    EXPECT_THROW(WGT_Inval(RES_LoadInit("TestMod", "Red"), 0), ERR_Failure);
    MENU_Terminate(menu);
}

TEST_F(MenuTest, AChoiceInASubmenuMadeInCodeIsTheMenusChoice)
{
    MENU_Obj menu = MENU_Create();
    MENU_AddItem(menu, "Plain");
    MENU_CurSetClientData(menu, 1);
    // "Plain" is current after being added. Moving past the end makes the submenu's item go after
    // it, and that new item is then current for MENU_CurGetSubMenu.
    MENU_GoLast(menu);
    MENU_GoNext(menu);
    MENU_AddSubMenu(menu, "Mesh");
    MENU_Obj sub = MENU_CurGetSubMenu(menu);
    ASSERT_NE(sub, nullptr);
    // Built from the last to the first, each item inserted before the current one.
    for (const char* label : {"S", "K"}) {
        MENU_AddItem(sub, label);
        // The first letter serves as the client word, so a choice can be traced to its item: 'S'
        // for "S".
        MENU_CurSetClientData(sub, label[0]);
    }
    EXPECT_EQ(Labels(sub), (std::vector<std::string>{"K", "S"}));
    MENU_GoLabel(sub, "K");
    MENU_CurSetEnabled(sub, false);

    // An answer is either one label or the submenu's label followed by that of an item in it. The
    // results are read from the outer menu, even when the chosen item belongs to the submenu.
    struct Case {
        std::vector<std::string> answer;
        bool chosen;
        const char* label;
        intptr_t data;
    } cases[] = {
        {{"Mesh", "S"}, true, "S", 'S'}, {{"S"}, true, "S", 'S'}, // found in the submenu
        {{"Mesh", "K"}, false, "", 0},                            // disabled
        {{"Mesh"}, false, "", 0},                                 // opens the submenu only
        {{"Plain"}, true, "Plain", 1},
    };
    for (const Case& c : cases) {
        if (c.answer.size() == 1)
            driver.ChoosePopupItem(c.answer[0]);
        else
            driver.ChoosePopupItem(c.answer[0], c.answer[1]);
        MENU_OpenProcess(menu);
        EXPECT_EQ(MENU_HasChoice(menu), c.chosen) << c.answer.back();
        EXPECT_EQ(MENU_ChosenGetLabel(menu), c.label);
        EXPECT_EQ(MENU_ChosenGetClientData(menu), c.data);
    }
    // A path through an item that has no submenu throws, unlike a disabled item, which merely
    // leaves the menu without a choice.
    driver.ChoosePopupItem("Plain", "S");
    EXPECT_THROW(MENU_OpenProcess(menu), ERR_Failure); // no submenu there
    // Removing the item frees its submenu with it.
    MENU_GoLabel(menu, "Mesh");
    MENU_RemoveElt(menu);
    // The handle sub is used here only to ask whether its object still exists; after the removal
    // it must not be used as a menu.
    EXPECT_FALSE(RES_IsLive(sub));
    MENU_Terminate(menu);
}

} // namespace
