/*
 * Surrounds every test derived from FrameworkTest with a working toolkit and shuts it down
 * afterwards. The driver is constructed first, then SetUp loads the resource file and after it the
 * text module, so a test body can open a window by module and name, such as FwMod and wPlain. A
 * load that fails ends SetUp at once; GoogleTest then skips the test body but still runs TearDown.
 */
#pragma once
// The headless driver with the program's resource file and a small test
// module of dialogs and menus.

#include <gtest/gtest.h>

#include <string>

#include "Driver.h"
#include "RLIB.h"
#include "ResourceText.h"
#include "WIN.h"

// Tests find windows and widgets by the names in this text, so renaming one, or changing a box or
// label, can break a test that includes this header. The names in dKinds differ in form: one has
// no star, one has two, and Inner sits inside a panel. The variable is inline so that many test
// files can share one definition. The raw string ends at the first closing parenthesis followed by
// a quote, so the text must not contain that pair.
inline const char* kFrameworkTestResources = R"(
module FwMod
  icon iSmall 16 16
  color cRed 65535 0 0
  color cBlue 0 0 65535
  window dKinds
    box 0 0 400 300
    label "Kinds"
    modal
    object TArea Plain
      box 0 0 10 10
    end
    object Wgt Odd*NoSuchKind
      box 0 0 10 10
    end
    object TArea Note*TArea
      box 5 5 100 20
      label "Note"
    end
    object Wgt Two*Stars*Wgt
      box 0 0 10 10
    end
    object Panel Group*Panel
      box 10 100 200 100
      object TButton Inner*TButton
        box 20 30 50 20
        label "Inner"
      end
    end
  end

  window dSubst
    box 0 0 300 200
    label "Subst"
    object TArea Text*TArea
      box 0 0 200 20
      label "@1 and @1, then @2"
    end
    object TButton Go*TButton
      box 0 40 80 20
      label "Go @1"
    end
  end

  window dStandard
    box 0 0 400 200
    label "Standard"
    modal
    object TArea Count*TArea
      box 10 10 100 20
    end
    object TButton Ok*TButton
      box 10 150 80 24
      label "OK"
    end
    object TButton Cancel*TButton
      box 100 150 80 24
      label "Cancel"
    end
    object TButton Apply*TButton
      box 190 150 80 24
      label "Apply"
    end
    object TButton Revert*TButton
      box 280 150 80 24
      label "Revert"
    end
  end

  window dFields
    box 0 0 400 200
    label "Fields"
    modal
    object TField Count*TField
      box 10 10 100 22
    end
    object TField Name*LogField
      box 10 40 100 22
    end
  end

  window dCells
    box 0 0 400 300
    label "Cells"
    modal
    object ListBox Cells*ListBox
      box 10 10 300 200
    end
    object TButton Ok*TButton
      box 10 250 80 24
      label "OK"
    end
  end

  window dChoices
    box 0 0 400 200
    label "Choices"
    modal
    object CBox Mode*CBox
      box 10 10 150 22
    end
    object Slider Level*Slider
      box 10 50 150 22
    end
  end

  window dBare
    box 0 0 400 200
    label "Bare"
    modal
  end

  window dYesNo
    box 0 0 300 120
    label "Question"
    modal
    object TArea Message*TArea
      box 10 10 280 40
    end
    object TButton Yes*TButton
      box 40 80 90 24
      label "Yes"
    end
    object TButton No*TButton
      box 170 80 90 24
      label "No"
    end
  end

  window dAskName
    box 0 0 300 120
    label "Name"
    modal
    object TArea Message*TArea
      box 10 10 280 20
    end
    object TField Name*TField
      box 10 40 280 22
    end
    object TButton Ok*TButton
      box 110 80 90 24
      label "OK"
    end
  end

  window dYesNoCancel
    box 0 0 300 120
    label "Question"
    modal
    object TButton Yes*TButton
      box 10 80 90 24
      label "Yes"
    end
    object TButton No*TButton
      box 110 80 90 24
      label "No"
    end
    object TButton Cancel*TButton
      box 210 80 90 24
      label "Cancel"
    end
  end

  window dOkOnly
    box 0 0 300 120
    label "Note"
    modal
    object TButton Ok*TButton
      box 110 80 90 24
      label "OK"
    end
  end

  window wPlain
    box 0 0 400 300
    label "Plain"
    menubar FwBar
  end

  menubar FwBar
    menu 1 "File"
      item 1550 "Close" disabled
    end
  end

  window wWide
    box 0 0 1100 300
    label "Wide"
  end

  popup pChoices
    item 1 "A"
    separator
    submenu 2 "B"
      item 3 "B1" data 31
      item 4 "B2" data 32 disabled
      item 5 "B3" data 33
    end
    item 6 "C" data 6
  end
end
)";

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both loaders report success as 1. The assertion must be the fatal kind, because the
        // second load and the test body build on this one.
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("FrameworkTest", kFrameworkTestResources), 1) << RLIB_GetLastError();
    }
    // Runs before the driver member is destroyed, so the library shuts down while the driver still
    // exists.
    void TearDown() override { VGM_LibExit(); }

    Driver driver;
};
