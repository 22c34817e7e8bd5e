#pragma once
// The headless driver with a small module of views: a scroller window, list
// boxes, combo boxes, icon buttons in a palette and an icon list. The ruler's
// glyphs come from the program's own module "Zoom".

#include <gtest/gtest.h>

#include <string>

#include "AInterfaceObject.h"
#include "Driver.h"
#include "RLIB.h"
#include "ResourceText.h"
#include "WIN.h"

inline const char* kViewTestResources = R"(
module ViewMod
  window wScroll
    box 0 0 400 300
    label "Scroll"
    object SArea A*Scroller
      box 10 10 300 200
      prop ruler 20
    end
  end

  window wOverview
    box 0 0 500 300
    label "Overview"
    object SArea A*Scroller
      box 0 0 300 200
    end
    object SOver A*SOver
      box 320 0 100 80
    end
  end

  window wVScroll
    box 0 0 400 300
    label "Vertical only"
    object SArea V*Scroller
      box 0 0 200 200
      prop bars v
    end
  end

  window wList
    box 0 0 400 300
    label "List"
    object ListBox Cells*EditList
      box 10 10 300 200
    end
    object ListBox Plain*ListBox
      box 10 220 300 60
    end
  end

  window wOutline
    box 0 0 300 300
    label "Outline"
    object ListBox Tree*ListOutline
      box 10 10 200 250
    end
  end

  window wCombo
    box 0 0 300 200
    label "Combo"
    object CBox Pick*CBox
      box 10 10 120 20
    end
    object CBox Kept*CBox
      box 10 40 120 20
      prop subclass 3
    end
    object CBox Simple*SimpleCBox
      box 10 70 120 20
    end
  end

  window wButtons
    box 0 0 300 200
    label "Buttons"
    object Panel Tools*Palette
      box 0 0 200 100
      object IButton Pen*IButton
        box 0 0 20 20
      end
      object IButton Flat*IPlainButton
        box 20 0 20 20
      end
      object IButton Left*RadioIButton
        box 40 0 20 20
      end
      object IButton Right*RadioIButton
        box 60 0 20 20
      end
      object IButton Tools*IButton
        box 80 0 20 20
      end
    end
    object Slider Level*Slider
      box 0 120 200 20
    end
  end

  window wTools
    box 0 0 300 200
    label "Tools"
    object IButton Pencil*ToolButton
      box 0 0 20 20
    end
    object IButton Zoom*CommandButton
      box 20 0 20 20
    end
  end

  window wIcons
    box 0 0 300 300
    label "Icons"
    object ListBox Shapes*IconsList
      box 10 10 100 200
    end
  end

  icon Circle*ShapesIcon 16 16
  icon Square*ShapesIcon 16 16
  icon Other*ToolsIcon 16 16
  string Triangle*ShapesIcon "not an icon"
  icon Plain 16 16
end

)";

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("ViewTest", kViewTestResources), 1) << RLIB_GetLastError();
    }
    void TearDown() override { VGM_LibExit(); }

    Driver driver;
};

// A child node that answers a drawing of a given size and records what the
// scroller hands it.
class DrawingNode : public AInterfaceObject {
public:
    explicit DrawingNode(AScreenPoint size) : size(size) {}
    void GetBounds(AScreenRect* out) override { *out = AScreenRect{0, 0, size.x, size.y}; }
    int32_t MouseMoved(const AScreenPoint& point) override
    {
        moves.push_back(point);
        return 1;
    }
    int32_t MouseDown(const AScreenPoint& point) override
    {
        presses.push_back(point);
        return 1;
    }
    int32_t MouseDoubleClick(const AScreenPoint& point) override
    {
        doubles.push_back(point);
        return 1;
    }
    void DrawSelf(const AScreenRect&) override { ++draws; }
    int32_t HandleKey(int32_t keyCode, char character) override
    {
        keys.push_back({keyCode, character});
        return 1;
    }

    AScreenPoint size;
    int32_t draws = 0;
    std::vector<AScreenPoint> moves;
    std::vector<AScreenPoint> presses;
    std::vector<AScreenPoint> doubles;
    std::vector<std::pair<int32_t, char>> keys;
};
