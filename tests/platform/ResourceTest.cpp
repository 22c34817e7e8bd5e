// Resource files: reading, modules, object trees, menus, strings and shares.
#include "ERR.h"
#include "ICON.h"
#include "MBAR.h"
#include "MENU.h"
#include "PlatformFailure.h"
#include "RES.h"
#include "RLIB.h"
#include "ResourceText.h"
#include "STR.h"
#include "STRL.h"
#include "WIN.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Loads the test resource file as library "Test" before each test and ends the library afterwards,
// so no test sees the objects or changes of another. Only the TEST_F tests get this; those of the
// ResourceFile suite load what they need and clear it away themselves.
class ResourceTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the bodies can use the modules
    // without checking that the file loaded.
    void SetUp() override { ASSERT_EQ(RLIB_LoadLibFile("Test", TEST_RESOURCES), 1) << RLIB_GetLastError(); }
    void TearDown() override { VGM_LibExit(); }
};

// A library from text, for the reader's error cases.
int32_t LoadText(const std::string& text, const std::string& library = "Scratch")
{
    // The result is 1 when the text loads and 0 when it is refused, with the reason then in
    // RLIB_GetLastError. The default name "Scratch" is the one to give RLIB_UnloadLib afterwards.
    return LoadResourceText(library, text);
}

TEST_F(ResourceTest, AWindowIsATreeOfNamedObjectsWithClassBoxLabelFlagsAndFont)
{
    RES_Obj window = WIN_Load("TestMod", "dSettingsDBox");
    EXPECT_STREQ(RES_GetName(window), "dSettingsDBox");
    EXPECT_STREQ(RES_GetClass(window), "Window");
    EXPECT_EQ(WIN_GetMode(window), 1);
    EXPECT_EQ(RES_GetFontName(window), "DBoxTextFont");
    EXPECT_EQ(WIN_GetLabel(window), "Settings");
    ASSERT_EQ(RES_GetNumChildren(window), 4);

    // Children come in a fixed order, and the last has no name: its name reads as an empty string,
    // not as null.
    const char* names[] = {"Prompt*TArea", "Name*TField", "Buttons*Panel", ""};
    for (int32_t i = 0; i < 4; ++i) {
        RES_Obj child = RES_GetNthChild(window, i);
        EXPECT_STREQ(RES_GetName(child), names[i]);
        EXPECT_EQ(RES_GetParent(child), window);
    }
    // With four children the valid indices are 0 to 3. The index just past the end and a negative
    // one both give null instead of failing.
    EXPECT_EQ(RES_GetNthChild(window, 4), nullptr);
    EXPECT_EQ(RES_GetNthChild(window, -1), nullptr);

    // An object without a name can still be told by its properties. A property it does not have
    // reads as empty text.
    RES_Obj spacer = RES_GetNthChild(window, 3);
    EXPECT_FALSE(RES_IsNamed(spacer));
    EXPECT_TRUE(RES_GetFlags(spacer) & RES_FLAG_HIDDEN);
    EXPECT_EQ(RES_GetProperty(spacer, "role"), "spacer");
    EXPECT_EQ(RES_GetProperty(spacer, "other"), "");

    RES_Obj panel = RES_GetNthChild(window, 2);
    ASSERT_EQ(RES_GetNumChildren(panel), 4);
    RES_Obj revert = RES_GetNthChild(panel, 3);
    EXPECT_STREQ(RES_GetName(revert), "Revert*TButton");
    EXPECT_STREQ(RES_GetClass(revert), "TButton");
    EXPECT_TRUE(RES_GetFlags(revert) & RES_FLAG_DISABLED);
    RES_Box box;
    RES_QueryBox(revert, &box); // relative to the panel
    EXPECT_EQ(box.x, 280);
    EXPECT_EQ(box.y, 10);
    EXPECT_EQ(box.w, 80);
    EXPECT_EQ(box.h, 24);
    EXPECT_EQ(RES_GetLabel(revert), "Revert");
    // The search goes deeper than the direct children: the button belongs to the panel, yet it is
    // found from the window. A name that is not there gives null, not a failure.
    EXPECT_EQ(RES_FindChild(window, "Ok*TButton"), RES_GetNthChild(panel, 0));
    EXPECT_EQ(RES_FindChild(window, "Nothing*TButton"), nullptr);
}

TEST_F(ResourceTest, InstancesAreIndependentAndInitialiseOnce)
{
    // Each WIN_Load builds a new tree, so a label changed in one copy must not show in the other.
    RES_Obj first = WIN_Load("TestMod", "dSettingsDBox");
    RES_Obj second = WIN_Load("TestMod", "dSettingsDBox");
    EXPECT_NE(first, second);
    RES_SetLabel(RES_FindChild(first, "Ok*TButton"), "Accept");
    EXPECT_EQ(RES_GetLabel(RES_FindChild(second, "Ok*TButton")), "OK");

    RES_SetClientData(first, static_cast<intptr_t>(-1)); // a pointer-sized word
    EXPECT_EQ(RES_GetClientData(first), static_cast<intptr_t>(-1));
    // The word is kept for each instance and starts at 0.
    EXPECT_EQ(RES_GetClientData(second), 0);

    // Static, so that the lambda below can reach it without a capture: only a lambda that captures
    // nothing converts to a plain function pointer. Being static it also outlives the test, hence
    // the clear when the suite is repeated in one process.
    static std::vector<std::string> seen;
    seen.clear();
    // Writes "name:code" for each notification, then hands it to RES_DefNfy so that the toolkit's
    // own handling still takes place.
    auto record = [](RES_Obj object, int32_t code) {
        seen.push_back(std::string(RES_IsNamed(object) ? RES_GetName(object) : "-") + ":" + std::to_string(code));
        RES_DefNfy(object, code);
    };
    // Only three objects of the tree get the recorder. The others, such as the Revert button,
    // leave no entry but must be initialised all the same, which is checked below.
    RES_SetNfyProcDS(first, record, 7);
    RES_SetNfyProcDS(RES_FindChild(first, "Buttons*Panel"), record, 0);
    RES_SetNfyProcDS(RES_FindChild(first, "Ok*TButton"), record, 0);
    EXPECT_EQ(RES_GetNfyData(first), 7);
    EXPECT_FALSE(RES_IsInitialized(first));
    WIN_Init(first);
    WIN_Init(first); // once only
    // Two calls of WIN_Init leave one entry for each recorded object, each with code 0, and a
    // parent comes before its children: window, panel, button.
    EXPECT_EQ(seen, (std::vector<std::string>{"dSettingsDBox:0", "Buttons*Panel:0", "Ok*TButton:0"}));
    EXPECT_TRUE(RES_IsInitialized(first));
    EXPECT_TRUE(RES_IsInitialized(RES_FindChild(first, "Revert*TButton")));
    EXPECT_FALSE(RES_IsInitialized(second));

    RES_SetNfyProcDS(first, nullptr, 0); // back to the toolkit's own handling
    EXPECT_EQ(RES_GetNfyProc(first), &RES_DefNfy);
}

TEST_F(ResourceTest, SharedResourcesAreOneObjectUntilTheirLastShareGoes)
{
    RES_Obj font = RES_LoadInit("TestMod", "DBoxTextFont");
    // Unlike a window, a shared resource loaded twice is the same object.
    EXPECT_EQ(RES_LoadInit("TestMod", "DBoxTextFont"), font);
    EXPECT_EQ(RES_GetKind(font), ResKind::Font);
    EXPECT_EQ(RES_GetLabel(font), "Sans");
    // Loading takes no share. The count goes from 0 to 2 with the two uses, the first release
    // leaves 1 and the object lives, and the second brings it to 0 and frees it.
    EXPECT_EQ(RES_GetShareCount(font), 0);
    RES_Use(font);
    RES_Use(font);
    EXPECT_EQ(RES_GetShareCount(font), 2);
    RES_Release(font);
    EXPECT_TRUE(RES_IsLive(font));
    RES_Release(font);
    EXPECT_FALSE(RES_IsLive(font)); // freed with its last share
    // The name can be loaded again after the object was freed, and gives a live, initialised
    // object.
    RES_Obj again = RES_LoadInit("TestMod", "DBoxTextFont");
    EXPECT_TRUE(RES_IsLive(again));
    EXPECT_TRUE(RES_IsInitialized(again));

    // Each pair is a resource's name in TestMod and the class it must report.
    const char* kinds[][2] = {
        {"Red", "Color"}, {"Thick", "Pen"}, {"Grey", "Pattern"}, {"Cross", "Cursor"}, {"Logo", "Icon"}};
    for (auto& kind : kinds)
        EXPECT_STREQ(RES_GetClass(RES_LoadInit("TestMod", kind[0])), kind[1]) << kind[0];

    // A stale handle is refused instead of being used.
    RES_Use(again);
    // The count goes from 0 to 1 and back to 0, which frees the object and leaves the handle stale
    // for the checks that follow.
    RES_Release(again);
    EXPECT_THROW(RES_GetName(again), ERR_Failure);
    // The failure message names the function that was given the stale handle.
    EXPECT_NE(PLATFORM_LastFailureMessage().find("RES_GetName"), std::string::npos);
    // An unknown name or module is a failure here, whereas the string functions answer with null
    // or empty text.
    EXPECT_THROW(RES_LoadInit("TestMod", "NoSuchThing"), ERR_Failure);
    EXPECT_THROW(RES_LoadInit("NoSuchMod", "DBoxTextFont"), ERR_Failure);
    EXPECT_THROW(WIN_Load("TestMod", "Red"), ERR_Failure); // not a window
}

TEST_F(ResourceTest, StringListsAndStringsAreFoundByModuleAndName)
{
    // Three strings stand at indices 0 to 2, so 3 and -1 are the nearest indices outside the list.
    EXPECT_EQ(STRL_GetNumStr("TestMod", "OrvelMessages"), 3);
    EXPECT_STREQ(STRL_FindNthStr("TestMod", "OrvelMessages", 0), "First message");
    // The lookup returns the text as stored: the "@3" is not replaced.
    EXPECT_STREQ(STRL_FindNthStr("TestMod", "OrvelMessages", 2), "Could not save \"@3\".");
    EXPECT_EQ(STRL_FindNthStr("TestMod", "OrvelMessages", 3), nullptr);
    EXPECT_EQ(STRL_FindNthStr("TestMod", "OrvelMessages", -1), nullptr);
    EXPECT_EQ(STRL_FindNthStr("TestMod", "Pool9Messages", 0), nullptr);
    EXPECT_EQ(STRL_FindNthStr("NoMod", "OrvelMessages", 0), nullptr);
    EXPECT_EQ(STRL_GetNumStr("TestMod", "Greeting"), -1); // a string is no list
    // Quotes and tab arrive as real characters and the percent sign is left alone. A string that
    // does not exist reads as empty.
    EXPECT_EQ(STR_LoadStr("TestMod", "Greeting"), "Hello, 100% \"quoted\"\ttab");
    EXPECT_EQ(STR_LoadStr("TestMod", "Missing"), "");
}

TEST_F(ResourceTest, AMenubarHoldsMenusWithIdsSeparatorsSubmenusAndARepeatedId)
{
    RES_Obj window = WIN_Load("TestMod", "wMain");
    RES_Obj bar = WIN_GetMenuBar(window);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(MBAR_GetNumMenus(bar), 2);
    // The bar keeps a current position of its own, which the MBAR_Cur functions read. GoNext past
    // the last menu leaves it on nothing, and MBAR_IsOk then says false.
    MBAR_GoFirst(bar);
    EXPECT_EQ(MBAR_CurGetId(bar), 1);
    EXPECT_EQ(MBAR_CurGetLabel(bar), "File");
    MBAR_GoNext(bar);
    EXPECT_EQ(MBAR_CurGetId(bar), 2);
    // Taken while the second menu is still current, since the next step moves the bar off its end.
    RES_Obj edit = MBAR_CurGetSubMenu(bar);
    MBAR_GoNext(bar);
    EXPECT_FALSE(MBAR_IsOk(bar));

    ASSERT_EQ(MENU_GetNumItems(edit), 4);
    // Separators count as items: index 1 is the separator, and the step after it reaches index 2,
    // the item that opens the submenu.
    MENU_GoIndex(edit, 1);
    EXPECT_TRUE(MENU_CurIsSeparator(edit));
    MENU_GoNext(edit);
    RES_Obj look = MENU_CurGetSubMenu(edit);
    ASSERT_NE(look, nullptr);
    MENU_GoFirst(look);
    EXPECT_EQ(MENU_CurGetId(look), 301);
    EXPECT_TRUE(MENU_CurIsChecked(look));

    // The repeated id: the submenu's item comes before the later top-level item.
    RES_Obj menu = nullptr;
    // MBAR_FindItem gives back the menu that holds the item and the item's index in that menu, not
    // in the bar. For 777 that is index 2 of the submenu.
    int32_t index = -1;
    ASSERT_TRUE(MBAR_FindItem(bar, 777, &menu, &index));
    EXPECT_EQ(menu, look);
    EXPECT_EQ(index, 2);
    // The returned menu and index can go straight to MENU_GoIndex, which makes the found item
    // current for the MENU_Cur functions.
    ASSERT_TRUE(MBAR_FindItem(bar, 1550, &menu, &index));
    MENU_GoIndex(menu, index);
    EXPECT_FALSE(MENU_CurIsEnabled(menu));
    EXPECT_FALSE(MBAR_FindItem(bar, 4242, &menu, &index));

    // Each window has its own menubar.
    RES_Obj other = WIN_Load("TestMod", "wMain");
    EXPECT_NE(WIN_GetMenuBar(other), bar);
    EXPECT_EQ(WIN_GetMenuBar(WIN_Load("TestMod", "dYesNoDBox")), nullptr);
}

TEST(ResourceFile, ReadingErrorsNameTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"window w\nend\n", ":1: expected \"module\""},
        {"module M\n  window w\n    box 0 0 10\n  end\nend\n", ":3: \"box\" takes 4 values"},
        {"module M\n  window w\n    box 0 0 40000 10\n  end\nend\n", ":3: 40000 is out of range"},
        {"module M\n  window w\n    box 0 0 x 10\n  end\nend\n", ":3: \"x\" is not a number"},
        {"module M\n  window w\n    colour red\n  end\nend\n", ":3: unknown line \"colour\""},
        {"module M\n  string s \"open\nend\n", ":2: unterminated text"},
        {"module M\n  string s \"a\"\n  string s \"b\"\nend\n", ":3: s is defined twice"},
        {"module M\n  window w\n    menubar Missing\n  end\nend\n", ":3: menubar Missing is not defined"},
        {"module M\n  menubar B\n    menu 1 \"F\"\n      item 70000 \"X\"\n    end\n  end\nend\n",
         ":4: 70000 is out of range"},
        {"module M\n  window w\n", "has no \"end\""},
        {"module M\nend\nmodule M\nend\n", ":3: module M is defined twice"},
        {"module M\n  pattern p 0xzz\nend\n", ":2: a pattern is 1 to 16 hex digits"},
        {"module M\n  strlist L\n    plain\n  end\nend\n", ":3: a string list holds one quoted text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadText(c.text), 0) << c.text;
        EXPECT_NE(RLIB_GetLastError().find(c.message), std::string::npos) << c.text << " -> " << RLIB_GetLastError();
    }
    // This holds even for the case whose first module M is complete before the second one fails:
    // the file is refused as a whole.
    EXPECT_FALSE(RLIB_HasModule("M")); // a failed file loads nothing
    using namespace std::string_literals;
    for (const auto& [text, line] : {std::pair{"module M\n  string s \"a\"\n  string t \"b\0c\"\nend\n"s, ":3: "},
                                     std::pair{"module M\n  string s \"a\"\nend\n\0"s, ":4: "}}) {
        EXPECT_EQ(LoadText(text), 0);
        EXPECT_NE(RLIB_GetLastError().find(line + "NUL character"s), std::string::npos) << RLIB_GetLastError();
    }
    // Comments may fill a line or follow a statement, a # inside quotes belongs to the text, and
    // the last "end" needs no line break.
    EXPECT_EQ(LoadText("# only a comment\nmodule M # trailing\n  string s \"a # b\"\nend"), 1) << RLIB_GetLastError();
    EXPECT_EQ(STR_LoadStr("M", "s"), "a # b");
    RLIB_UnloadLib("Scratch");
    EXPECT_FALSE(RLIB_HasModule("M"));
}

TEST(ResourceFile, ARelativeNameIsFoundThroughTheSettingOrBesideTheProgramNeverInTheWorkingDirectory)
{
    const char* setting = std::getenv("TESSORAND_RESOURCES");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    std::string saved = setting ? setting : "";
    setenv("TESSORAND_RESOURCES", "/opt/resources/Tessornd.dat", 1);
    // The setting gives the whole path of the file and is returned as it stands; an absolute name,
    // checked next, ignores it.
    EXPECT_EQ(RLIB_FindResourceFile("Tessornd.dat"), "/opt/resources/Tessornd.dat");
    EXPECT_EQ(RLIB_FindResourceFile("/abs/Other.dat"), "/abs/Other.dat");
    unsetenv("TESSORAND_RESOURCES");
    std::string beside = RLIB_FindResourceFile("Tessornd.dat");
    // The last slash must stand just before the file name, so the name ends the path and occurs
    // whole. "/Tessornd.dat" has 13 characters: in "/opt/bin/Tessornd.dat", 21 long, the last
    // slash is at 21 - 13 = 8.
    EXPECT_EQ(beside.rfind('/'), beside.size() - std::string("/Tessornd.dat").size());
    EXPECT_EQ(beside[0], '/');
    if (!saved.empty())
        setenv("TESSORAND_RESOURCES", saved.c_str(), 1);
    EXPECT_EQ(RLIB_LoadLibFile("Nowhere", "/no/such/file.dat"), 0);
    EXPECT_NE(RLIB_GetLastError().find("/no/such/file.dat"), std::string::npos);
}

TEST(ResourceFile, AnIconReadsTheImageFileItNamesOnlyFromItsResourceFilesDirectory)
{
    namespace fs = std::filesystem;
    // 3 x 2 pixels.
    const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
                                 0x00, 0x00, 0x00, 0x12, 0x16, 0xf1, 0x4d, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44,
                                 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xc0, 0x00, 0xc1, 0xff, 0xff,
                                 0x83, 0x68, 0x2e, 0x11, 0x39, 0x00, 0x45, 0x33, 0x06, 0x37, 0x63, 0xe2, 0xcd,
                                 0x3b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // mkdtemp writes the directory's real name over the X characters, so this must be a writable
    // array and not a pointer to a literal.
    char made[] = "/tmp/tessorand-icons-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    fs::path top(made);
    fs::path resources = top / "res";
    fs::create_directories(resources / "img");
    // Writes the first bytes of the image, all or fewer. The temporary stream closes at the end of
    // the statement, so the file is complete on return.
    auto write = [&](const fs::path& file, size_t bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png), static_cast<std::streamsize>(bytes));
    };
    write(resources / "logo.png", sizeof png);
    write(resources / "img" / "logo.png", sizeof png);
    write(resources / "cut.png", 40);
    // A whole, readable image just above the resource directory. Up, Absolute and Linked all lead
    // to it, so they can fail only because of where it lies.
    write(top / "outside.png", sizeof png);
    // The link itself lies in the resource directory, but its target does not.
    fs::create_symlink(top / "outside.png", resources / "link.png");
    std::ofstream(resources / "icons.dat") << "module IconMod\n"
                                              "  icon Beside 1 1 \"logo.png\"\n"
                                              "  icon Below 1 1 \"img/logo.png\"\n"
                                              "  icon Dotted 1 1 \"img/./logo.png\"\n"
                                              "  icon Up 1 1 \"../outside.png\"\n"
                                              "  icon UpAndBack 1 1 \"img/../logo.png\"\n"
                                              "  icon Absolute 1 1 \"" +
                                                  (top / "outside.png").string() +
                                                  "\"\n"
                                                  "  icon Linked 1 1 \"link.png\"\n"
                                                  "  icon Missing 1 1 \"none.png\"\n"
                                                  "  icon Damaged 1 1 \"cut.png\"\n"
                                                  "  icon Folder 1 1 \"img\"\n"
                                                  "end\n";
    ASSERT_EQ(RLIB_LoadLibFile("Icons", (resources / "icons.dat").string()), 1) << RLIB_GetLastError();
    struct Case {
        const char* icon;
        bool read;
    };
    // "img/../logo.png" names the same file that Beside reads and is still refused: a step up is
    // not allowed even when the path comes back. A "." step is accepted.
    const Case cases[] = {{"Beside", true},     {"Below", true},     {"Dotted", true},  {"Up", false},
                          {"UpAndBack", false}, {"Absolute", false}, {"Linked", false}, {"Missing", false},
                          {"Damaged", false},   {"Folder", false}};
    for (const Case& c : cases) {
        // The icon object loads in every case; when its file is refused or unreadable, only the
        // image is null.
        RES_Obj icon = RES_LoadInit("IconMod", c.icon);
        EXPECT_EQ(ICON_GetImage(icon) != nullptr, c.read) << c.icon;
        int16_t w = 0, h = 0;
        ICON_QuerySize(icon, &w, &h);
        // With an image the icon takes the image's size, 3 by 2; without one it keeps the 1 by 1
        // given in its resource line.
        EXPECT_EQ(w, c.read ? 3 : 1) << c.icon;
        EXPECT_EQ(h, c.read ? 2 : 1) << c.icon;
    }
    RLIB_UnloadLib("Icons");
    fs::remove_all(top);
}

TEST(ResourceFile, TheProductResourceFileHoldsTheFrameworkModules)
{
    const char* path = std::getenv("TESSORAND_RESOURCES");
    ASSERT_NE(path, nullptr) << "the suite runs with TESSORAND_RESOURCES set";
    // The relative name is found through the setting checked above.
    ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
    for (const char* module : {"DialogMod", "ErrorsMod", "TessorandMod"})
        EXPECT_TRUE(RLIB_HasModule(module)) << module;
    for (const char* dialog : {"dAboutDBox", "dProgressDBox", "dListWindowDBox"})
        EXPECT_STREQ(RES_GetName(WIN_Load("DialogMod", dialog)), dialog);
    EXPECT_NE(STRL_FindNthStr("ErrorsMod", "OrvelMessages", 6), nullptr); // message 7
    // The bar of the progress dialog is its first resource child.
    EXPECT_STREQ(RES_GetName(RES_GetNthChild(WIN_Load("DialogMod", "dProgressDBox"), 0)), "Bar*Wgt");
    VGM_LibExit();
}

TEST(ResourceFile, EveryCommandOfTheDocumentMenuBarStandsInOneItem)
{
    // The program finds an item by its number and labels, enables and hides the first that
    // has it: a second item of the number would never follow the program.
    ASSERT_NE(std::getenv("TESSORAND_RESOURCES"), nullptr) << "the suite runs with TESSORAND_RESOURCES set";
    ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
    MBAR_Obj bar = WIN_GetMenuBar(WIN_Load("TessorandMod", "MainWin"));
    ASSERT_NE(bar, nullptr);
    // Maps each item number to the label paths where it stands. More than one path means a
    // repeated number, and the failure message can then print them all.
    std::map<int16_t, std::vector<std::string>> places;
    // A lambda cannot name itself, so it receives itself as the last argument. The return type is
    // written out because the recursive call needs it before it could be deduced.
    auto walk = [&places](MENU_Obj menu, const std::string& path, auto& self) -> void {
        // Each menu keeps its own current position, so walking a submenu does not disturb the loop
        // over the menu that holds it.
        for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu)) {
            if (MENU_CurIsSeparator(menu))
                continue;
            const std::string here = path + " > " + MENU_CurGetLabel(menu);
            // Items numbered 0 are left out, so any number of them may stand in the bar.
            if (MENU_CurGetId(menu) != 0)
                places[MENU_CurGetId(menu)].push_back(here);
            // An item that opens a submenu is recorded under its own number first, and then its
            // submenu is walked.
            if (MENU_Obj sub = MENU_CurGetSubMenu(menu))
                self(sub, here, self);
        }
    };
    int32_t menus = 0;
    for (MBAR_GoFirst(bar); MBAR_IsOk(bar); MBAR_GoNext(bar), ++menus)
        walk(MBAR_CurGetSubMenu(bar), MBAR_CurGetLabel(bar), walk);
    EXPECT_GE(menus, 6);
    // A map holds a key at most once, so this shows only that the item exists. That it stands in
    // one place is checked by the loop below.
    for (int16_t id : {710, 711, 712, 720, 730, 7201, 7301, 610, 616})
        EXPECT_EQ(places.count(id), 1u) << "item " << id;
    for (const auto& [id, where] : places)
        EXPECT_EQ(where.size(), 1u) << "item " << id << " stands in " << ::testing::PrintToString(where);
    VGM_LibExit();
}

} // namespace
