// The preferences dialog through the document's command 615 on the real resource
// file: what each field shows, what typed text is stored as, the arc angle's range
// rule, the buttons, the panel switching and the stored record across save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include "ADocumentPreferences.h"
#include "AMeshDocument.h"
#include "AOIWidget.h"
#include "APrefsDialog.h"
#include "ApplicationFixture.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "SLIDR.h"
#include "WGT.h"

namespace {

// Degrees to radians, pi / 180. Expected angles are products with this constant and are compared
// by exact equality, so a differently rounded value here could fail the checks.
constexpr double kDegree = 0.017453292519943295;
const char* const kArcMessage = "Arc segment angle must be in the range 1..30";
// Thirty backspaces sent ahead of new text; a field holding more characters than that would keep
// part of its old text.
const std::string kErase(30, '\b');

class PreferencesDialog : public ApplicationFixture {
protected:
    void TearDown() override
    {
        ApplicationFixture::TearDown();
        // Only a test that made a folder sets directory. For the others it stays empty and nothing
        // is removed.
        if (!directory.empty())
            std::filesystem::remove_all(directory);
    }
    // The front document's preferences; inside the dialog those of the document
    // that was in front before.
    ADocumentPreferences& Prefs()
    {
        // The pointer is refreshed whenever a document is in front, so a second run of the program
        // replaces the one kept from the first.
        if (AMeshDocument* front = Front())
            document = front;
        // document is null until a call has found a front document. A test that reads the
        // preferences inside the dialog must therefore have called this from an earlier step
        // outside it.
        return document->GetPreferences();
    }
    // Runs before (in the main loop; a step that gives the program no input ends
    // its run), opens the dialog, then runs inside in it.
    void ThenInDialog(std::function<void()> before, std::function<void()> inside)
    {
        // Two steps are queued: the first prepares the document and picks the menu command, the
        // second runs once the dialog is up. Nothing happens until Run().
        Then([this, before = std::move(before)] {
            before();
            driver.ChooseMenuItem(kCmdPreferences);
        });
        Then(std::move(inside));
    }
    // Clicks the icon of the panel that holds the widget, as a user would before
    // working it.
    void Reveal(const std::string& widget)
    {
        const std::pair<const char*, int32_t> panels[] = {
            {"CopyArcAngle", 2}, {"CopyName", 2}, {"CopyParams", 2}, {"CopyPasteDelimiter", 2}, {"ExportDelimiter", 3},
        };
        // Row 1 is the fallback for names without an entry. The comparison is a starts-with test:
        // "CopyParams" gives row 2, while "C2W" matches no entry and gives row 1.
        int32_t row = 1;
        for (const auto& [name, panelRow] : panels)
            if (widget.rfind(name, 0) == 0)
                row = panelRow;
        driver.SelectRow("Prefs*PrefsIcons", row);
    }
    void Type(const std::string& field, const std::string& text)
    {
        // The panel has to be chosen first, because the field may sit on one that is not showing.
        Reveal(field);
        driver.TypeInto(field + "*TField", kErase + text);
    }
    void Press(const std::string& button)
    {
        Reveal(button);
        driver.PressButton(button + "*TButton");
    }
    // Replaces the field's text and confirms, answering the one alert when one is
    // expected.
    void TypeAndConfirm(const std::string& field, const std::string& text, bool alert = false)
    {
        Type(field, text);
        // The answer is lined up before Ok is pressed, so that it is already waiting when the
        // range alert comes up.
        if (alert)
            driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    }
    // Runs last, then closes the changed document without saving it.
    void ThenQuitWithoutSaving(std::function<void()> last = [] {})
    {
        // last runs while the document is still open and in front, which makes it the place to
        // read what the final dialog stored. The alert's answer is again given before the action
        // that asks for it.
        Then([this, last = std::move(last)] {
            last();
            driver.AnswerAlert("Don't Save");
            driver.Close();
        });
    }
    // Alerts pile up over a whole run, so the caller notes their count beforehand and passes it as
    // from. With no newer alert the result is empty.
    std::vector<std::string> AlertTexts(size_t from) const
    {
        std::vector<std::string> texts;
        for (size_t i = from; i < driver.Alerts().size(); ++i)
            texts.push_back(driver.Alerts()[i].text);
        return texts;
    }

    std::string directory;
    // Not owned; it is the last front document that Prefs() saw.
    AMeshDocument* document = nullptr;
};

TEST_F(PreferencesDialog, ShowsTheAnglesInDegreesAndTheRecordAsStored)
{
    // The steps fill these locals by reference during Run(), and the checks follow it. They must
    // therefore live in the test body and not in a step.
    std::string minAngle, arcAngle, smoothing, exportDelimiter, copyDelimiter;
    int32_t slider = -1, copyName = -1, w2w = -1;
    ThenInDialog(
        [&] {
            Prefs().CopyArcAngle = 12.5 * kDegree;
            Prefs().NumSmoothIter = 17;
            Prefs().MaxEdgeGrowth = 7;
            Prefs().ExportDelimiter = ";";
            Prefs().W2W = 0;
        },
        [&] {
            // MinAngle is not set by this test, so the field shows a new document's value. Reading
            // needs no Reveal, even for fields on the other panels.
            minAngle = driver.FieldText("MinAngle*TField");
            arcAngle = driver.FieldText("CopyArcAngle*TField");
            smoothing = driver.FieldText("NumSmoothIter*TField");
            exportDelimiter = driver.FieldText("ExportDelimiter*TField");
            copyDelimiter = driver.FieldText("CopyPasteDelimiter*TField");
            slider = driver.State("MaxEdgeGrowth*Slider");
            copyName = driver.State("CopyName*TButton");
            w2w = driver.State("W2W*TButton");
            driver.PressButton("Cancel*TButton");
        });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(minAngle, "22.5") << "pi/8 as degrees";
    EXPECT_EQ(arcAngle, "12.5");
    EXPECT_EQ(smoothing, "17");
    EXPECT_EQ(exportDelimiter, ";");
    EXPECT_EQ(copyDelimiter, "^t");
    EXPECT_EQ(slider, 7);
    // Only the difference is checked, so the test does not depend on which number the button uses
    // for on. W2W was set to 0 above and CopyName keeps its initial 1.
    EXPECT_NE(copyName, w2w) << "one switch on, one off";
}

TEST_F(PreferencesDialog, TypedAnglesAreStoredInRadiansAndTheArcAngleIsFoldedIntoRange)
{
    // before and stored are in radians, typed is in degrees as the user enters it, and message
    // tells whether the range alert is expected.
    struct Case {
        const char* field;
        const char* typed;
        double before;
        double stored;
        bool message;
    };
    // MinAngle has no range, so even -40 and 1e6 are stored. For the arc angle, values above 30
    // wrap in steps of 30: 45 gives 15, 60 gives 30, and 1000 gives 10 since 999 mod 30 is 9, plus
    // 1. Values below 1 become 1. Text that is no number, "nan" included, leaves the old value
    // without a message.
    const Case cases[] = {
        {"MinAngle", "30", 0.1, 0.5235987755982988, false},
        {"MinAngle", "-40", 0.1, -40 * kDegree, false},
        {"MinAngle", "1e6", 0.1, 1e6 * kDegree, false},
        {"MinAngle", "nan", 0.1, 0.1, false},
        {"MinAngle", "x", 0.1, 0.1, false},
        {"CopyArcAngle", "30", 5 * kDegree, 30 * kDegree, false},
        {"CopyArcAngle", "1", 5 * kDegree, 1 * kDegree, false},
        {"CopyArcAngle", "31", 5 * kDegree, 1 * kDegree, true},
        {"CopyArcAngle", "45", 5 * kDegree, 15 * kDegree, true},
        {"CopyArcAngle", "60", 5 * kDegree, 30 * kDegree, true},
        {"CopyArcAngle", "0.5", 5 * kDegree, 1 * kDegree, true},
        {"CopyArcAngle", "-5", 5 * kDegree, 1 * kDegree, true},
        {"CopyArcAngle", "1000", 5 * kDegree, 10 * kDegree, true},
        {"CopyArcAngle", "1e300", 5 * kDegree, 1 * kDegree, true},
        {"CopyArcAngle", "nan", 5 * kDegree, 5 * kDegree, false},
        {"CopyArcAngle", "x", 5 * kDegree, 5 * kDegree, false},
    };
    const size_t n = std::size(cases);
    std::vector<double> stored(n);
    std::vector<std::vector<std::string>> messages(n);
    std::vector<bool> closed(n);
    size_t alertsBefore = 0;
    // Returns a reference, so the same helper reads the stored angle and sets the starting one.
    auto angle = [this](const Case& c) -> double& {
        return std::string(c.field) == "MinAngle" ? Prefs().MinAngle : Prefs().CopyArcAngle;
    };
    // Each step records the case before it.
    auto record = [&](size_t i) {
        stored[i] = angle(cases[i]);
        messages[i] = AlertTexts(alertsBefore);
        // A missing widget means the dialog is gone.
        closed[i] = driver.Widget("MinAngle*TField") == nullptr;
    };
    // All steps are queued before any runs, so i is captured by value; by reference it would be
    // dead by the time a step used it.
    for (size_t i = 0; i < n; ++i) {
        ThenInDialog(
            [&, i] {
                // The previous result must be read before the next lines overwrite the angle and
                // the alert count it depends on.
                if (i > 0)
                    record(i - 1);
                angle(cases[i]) = cases[i].before;
                alertsBefore = driver.Alerts().size();
            },
            [&, i] { TypeAndConfirm(cases[i].field, cases[i].typed, cases[i].message); });
    }
    // The last case has no following step to record it, so the closing step does.
    ThenQuitWithoutSaving([&] { record(n - 1); });
    Run();
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(std::string(cases[i].field) + " " + cases[i].typed);
        EXPECT_EQ(stored[i], cases[i].stored);
        EXPECT_EQ(messages[i], cases[i].message ? std::vector<std::string>{kArcMessage} : std::vector<std::string>{});
        EXPECT_TRUE(closed[i]) << "OK closes the dialog also after the message";
    }
}

TEST(PreferencesArcFold, AnyFiniteAngleFoldsToWholeDegreesFromOneToThirty)
{
    // The list mixes huge values of both signs, values just above 30, and 2147483648, which is one
    // more than an int32_t can hold.
    for (double typed : {1e300, -1e300, 1e18, 4.5e15, -4.5e15, 31.0, 30.99, 2147483648.0}) {
        const double folded = APrefsDialog::FoldArcDegrees(typed);
        EXPECT_GE(folded, 1.0) << typed;
        EXPECT_LE(folded, 30.0) << typed;
        // 30.99 is the telling case here: it has to lose its fraction as well as come into range.
        EXPECT_EQ(folded, std::trunc(folded)) << typed;
    }
}

TEST_F(PreferencesDialog, SmoothingPassesAreAtLeastTwoAndFitSixteenBits)
{
    // Unreadable text keeps the old value, but the minimum still applies to it: "x" over 7 stays
    // 7, over 1 becomes 2. 40000 is cut to 32767, whereas 99999999999, too large even for 32 bits,
    // keeps the old 4.
    struct Case {
        const char* typed;
        int32_t before;
        int32_t stored;
    } cases[] = {
        {"1", 3, 2}, {"2", 3, 2},         {"9", 3, 9},         {"-7", 3, 2},          {"x", 7, 7},
        {"x", 1, 2}, {"40000", 3, 32767}, {"32767", 3, 32767}, {"99999999999", 4, 4},
    };
    const size_t n = std::size(cases);
    std::vector<int32_t> stored(n);
    for (size_t i = 0; i < n; ++i) {
        ThenInDialog(
            [&, i] {
                if (i > 0)
                    stored[i - 1] = Prefs().NumSmoothIter;
                Prefs().NumSmoothIter = cases[i].before;
            },
            [&, i] { TypeAndConfirm("NumSmoothIter", cases[i].typed); });
    }
    ThenQuitWithoutSaving([&] { stored[n - 1] = Prefs().NumSmoothIter; });
    Run();
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(stored[i], cases[i].stored) << cases[i].typed << " over " << cases[i].before;
}

TEST_F(PreferencesDialog, AnEdgeGrowthOutsideZeroToNineBecomesFive)
{
    // Values out of range are not moved to the nearer end: 10 gives 5 and not 9, -1 gives 5 and
    // not 0.
    struct Case {
        int32_t position;
        int32_t stored;
    } cases[] = {{0, 0}, {9, 9}, {3, 3}, {10, 5}, {-1, 5}, {250, 5}};
    const size_t n = std::size(cases);
    std::vector<int32_t> stored(n);
    for (size_t i = 0; i < n; ++i) {
        ThenInDialog(
            [&, i] {
                if (i > 0)
                    stored[i - 1] = Prefs().MaxEdgeGrowth;
            },
            [&, i] {
                // The resource's slider runs from 0 to 9; it is widened here so that
                // the dialog's own rule can be seen.
                SLIDR_SetRange(driver.Widget("MaxEdgeGrowth*Slider"), -10, 300);
                driver.SetSlider("MaxEdgeGrowth*Slider", cases[i].position);
                driver.PressButton("Ok*TButton");
            });
    }
    ThenQuitWithoutSaving([&] { stored[n - 1] = Prefs().MaxEdgeGrowth; });
    Run();
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(stored[i], cases[i].stored) << cases[i].position;
}

TEST_F(PreferencesDialog, DelimitersAndSwitchesRoundTrip)
{
    const char* const switches[] = {"CopyName", "CopyParams", "SmallSegment", "C2C", "C2W", "W2W"};
    ADocumentPreferences off, on;
    // Each press flips a switch. All six start on in a new document, so the first round turns them
    // off and the second turns them on again.
    auto pressAll = [&] {
        for (const char* name : switches)
            Press(name);
    };
    ThenInDialog([] {},
                 [&] {
                     // The trailing blank is part of the delimiter and has to survive storing.
                     Type("ExportDelimiter", ", ");
                     Type("CopyPasteDelimiter", "|");
                     pressAll();
                     driver.PressButton("Ok*TButton");
                 });
    ThenInDialog([&] { off = Prefs(); },
                 [&] {
                     // The delimiters are not typed this time; Ok stores them back from what the
                     // dialog shows.
                     pressAll();
                     driver.PressButton("Ok*TButton");
                 });
    ThenQuitWithoutSaving([&] { on = Prefs(); });
    Run();
    EXPECT_EQ(std::string(off.ExportDelimiter.CStr()), ", ");
    EXPECT_EQ(std::string(off.CopyPasteDelimiter.CStr()), "|");
    EXPECT_EQ(std::string(on.ExportDelimiter.CStr()), ", ") << "shown as stored, stored as shown";
    EXPECT_EQ(std::string(on.CopyPasteDelimiter.CStr()), "|");
    for (const ADocumentPreferences* p : {&off, &on}) {
        SCOPED_TRACE(p == &on ? "on" : "off");
        const int32_t expected = p == &on ? 1 : 0;
        EXPECT_EQ(p->CopyName, expected);
        EXPECT_EQ(p->CopyParams, expected);
        EXPECT_EQ(p->SmallSegment, expected);
        EXPECT_EQ(p->C2C, expected);
        EXPECT_EQ(p->C2W, expected);
        EXPECT_EQ(p->W2W, expected);
    }
}

TEST_F(PreferencesDialog, CancelStoresNothingApplyStoresAndStaysOpenRevertShowsTheDocument)
{
    double afterCancel = 0, afterApply = 0, afterRevert = 0;
    bool openAfterApply = false;
    std::string shownAfterRevert;
    int32_t wrapAfterCancel = 0;
    // Wrap is set directly in the document, to show that opening and cancelling the dialog leaves
    // it alone.
    ThenInDialog([&] { Prefs().Wrap = 72; },
                 [&] {
                     Type("MinAngle", "40");
                     driver.PressButton("Cancel*TButton");
                 });
    ThenInDialog(
        [&] {
            afterCancel = Prefs().MinAngle;
            wrapAfterCancel = Prefs().Wrap;
        },
        [&] {
            Type("MinAngle", "40");
            driver.PressButton("Apply*TButton");
        });
    // Still in the dialog.
    Then([&] {
        afterApply = Prefs().MinAngle;
        openAfterApply = driver.Widget("MinAngle*TField") != nullptr;
        // The document is changed behind the open dialog, so the three possible sources differ: 40
        // was applied, 10 is in the document and 50 is typed. Only 10 proves that Revert rereads
        // the document.
        Prefs().MinAngle = 10 * kDegree;
        Type("MinAngle", "50");
        driver.PressButton("Revert*TButton");
    });
    Then([&] {
        shownAfterRevert = driver.FieldText("MinAngle*TField");
        afterRevert = Prefs().MinAngle;
        driver.PressButton("Cancel*TButton");
    });
    ThenQuitWithoutSaving();
    Run();
    EXPECT_EQ(afterCancel, std::numbers::pi / 8) << "Cancel without Apply";
    EXPECT_EQ(wrapAfterCancel, 72);
    EXPECT_EQ(afterApply, 40 * kDegree);
    EXPECT_TRUE(openAfterApply);
    EXPECT_EQ(shownAfterRevert, "10") << "the document's value, not the typed one";
    EXPECT_EQ(afterRevert, 10 * kDegree) << "Revert stores nothing";
}

TEST_F(PreferencesDialog, TheIconListShowsThePanelOfTheClickedIcon)
{
    struct Shown {
        bool mesh, copy, exported;
    };
    std::vector<Shown> seen;
    // Called before each click, so an entry shows the effect of the click before it, and the first
    // shows the panel the dialog opens with.
    auto take = [&] {
        auto visible = [&](const char* name) { return WGT_IsVisible(driver.Widget(name)); };
        seen.push_back(Shown{visible("Mesh*Panel"), visible("Copy*Panel"), visible("Export*Panel")});
    };
    ThenInDialog([] {},
                 [&] {
                     take();
                     driver.SelectRow("Prefs*PrefsIcons", 1);
                 });
    // Row 2 is clicked twice to check that choosing the current icon again keeps its panel.
    for (int32_t row : {3, 2, 2}) {
        Then([&, row] {
            take();
            driver.SelectRow("Prefs*PrefsIcons", row);
        });
    }
    Then([&] {
        take();
        driver.PressButton("Cancel*TButton");
    });
    ThenQuitWithoutSaving();
    Run();
    const std::vector<std::vector<bool>> expected = {
        {true, false, false}, {true, false, false}, {false, false, true}, {false, true, false}, {false, true, false},
    };
    // Stops here on a wrong count, since the loop indexes expected by the size of seen.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((std::vector<bool>{seen[i].mesh, seen[i].copy, seen[i].exported}), expected[i]);
    }
}

TEST_F(PreferencesDialog, StoredPreferencesSurviveSaveAndReopen)
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/tessorand-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
    const std::string path = directory + "/prefs.tsb";
    ADocumentPreferences saved, reopened;
    ThenInDialog([] {},
                 [&] {
                     Type("MinAngle", "30");
                     Type("CopyArcAngle", "7.5");
                     Type("NumSmoothIter", "11");
                     Type("ExportDelimiter", ";");
                     Type("CopyPasteDelimiter", ",");
                     Reveal("MaxEdgeGrowth");
                     driver.SetSlider("MaxEdgeGrowth*Slider", 8);
                     Press("C2W");
                     Press("CopyParams");
                     driver.PressButton("Ok*TButton");
                 });
    Then([&] {
        saved = Prefs();
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    // No alert is answered here, as the document was just saved.
    Then([&] { driver.Close(); });
    Run();
    // Queued after the first Run() has ended, so this step belongs to the second one, which starts
    // with the saved file as its argument.
    Then([&] {
        reopened = Prefs();
        driver.Close();
    });
    Run({path});
    EXPECT_EQ(saved.MinAngle, 30 * kDegree);
    EXPECT_EQ(reopened.MinAngle, saved.MinAngle);
    EXPECT_EQ(reopened.CopyArcAngle, 7.5 * kDegree);
    EXPECT_EQ(reopened.NumSmoothIter, 11);
    EXPECT_EQ(reopened.MaxEdgeGrowth, 8);
    EXPECT_EQ(std::string(reopened.ExportDelimiter.CStr()), ";");
    EXPECT_EQ(std::string(reopened.CopyPasteDelimiter.CStr()), ",");
    // C2W and CopyParams were each pressed once and so went from on to off; C2C was not touched
    // and stays on.
    EXPECT_EQ(reopened.C2W, 0);
    EXPECT_EQ(reopened.CopyParams, 0);
    EXPECT_EQ(reopened.C2C, 1);
}

} // namespace
