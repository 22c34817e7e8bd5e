/*
 * Sets up a real window, menu bar and layer tree around one grid layer, so that tests can send it
 * pixels and read back lines, cursors, alerts and drawing calls. SetUp loads the resource text,
 * opens the window, hangs the root layer in its scroller and puts the test layer below it;
 * TearDown undoes this. The test layer overrides the coordinate conversions, so expected values
 * can be worked out by hand, and records what it is asked to invalidate or flash. Grids made with
 * MakeGrid are set on that layer unless another owner is given, and DrawGrid and Draw return the
 * calls recorded by the driver.
 */
#pragma once
// A grid layer in a headless window: the layer converts exactly (10 pixels a
// world unit, y down) unless told to use the document's scale manager, and
// stands in for the document's colours, icons and drawing-complete mark.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../layers/LayerTestSupport.h"
#include "AExpression.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AGridResources.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "AWindow.h"
#include "Driver.h"
#include "GMemory.h"
#include "RLIB.h"
#include "ResourceText.h"
#include "BreakState.h"
#include "EVENT.h"
#include "WIN.h"

// SetUp finds the module, the window, the scroller and the icon by the names given here, so a name
// has to change in both places.
inline const char* kGridTestResources = R"(
module GridTestMod
  window wGrid
    box 0 0 700 560
    label "Grid"
    menubar GridBar
    object SArea G*Scroller
      box 0 0 640 500
    end
  end
  menubar GridBar
    menu 1 "Grid"
      item 120 "Search..."
      item 121 "Next"
      item 140 "Lock"
      item 150 "Deactivate"
      item 160 "Boundaries"
      item 170 "Centres"
      item 551 "Opaque"
      item 552 "Reserved"
      item 553 "Numbers"
      item 554 "Icons"
      item 555 "Bullets"
      item 701 "Goto"
      item 710 "Info"
      item 711 "Blocks"
      item 720 "Icon"
      item 7201 "1"
      item 7202 "2"
      item 7203 "3"
      item 7210 "10"
      item 7299 "None"
    end
  end
  icon BlockIcon 8 8 "bits:ffffffffffffffff"
end
)";

// With exact on, the conversions are plain factors of ten; with it off, they fall through to the
// base class. The public fields let a test set the answers and read what was recorded.
class TestGridLayer : public AGridLayer {
public:
    using AGridLayer::AGridLayer;

    APoint ScreenToWorld(const AScreenPoint& p) override
    {
        return exact ? APoint(p.x / 10.0, p.y / 10.0) : AGridLayer::ScreenToWorld(p);
    }
    AScreenPoint WorldToScreen(const APoint& w) override
    {
        if (!exact) {
            return AGridLayer::WorldToScreen(w);
        }
        // Rounding is downwards, also below zero: -0.05 becomes pixel -1, where a plain cast would
        // give 0. The small addend keeps a position like 9.99999999999 on pixel 100 instead of 99.
        return AScreenPoint{int32_t(std::floor(w.x * 10 + 1e-9)), int32_t(std::floor(w.y * 10 + 1e-9))};
    }
    ARect ScreenRectToWorld(const AScreenRect& r) override
    {
        if (!exact) {
            return AGridLayer::ScreenRectToWorld(r);
        }
        return ARect(ScreenToWorld(AScreenPoint{r.x, r.y}), ScreenToWorld(AScreenPoint{r.x + r.width, r.y + r.height}));
    }
    AScreenRect WorldRectToScreen(const ARect& r) override
    {
        if (!exact) {
            return AGridLayer::WorldRectToScreen(r);
        }
        const AScreenPoint a = WorldToScreen(APoint(r.GetX(), r.GetY()));
        // Both corners are converted and then subtracted, so rectangles that share an edge in the
        // world share it on the screen. From 1.25 to 2.5 gives pixels 12 to 25, a width of 13.
        const AScreenPoint b = WorldToScreen(APoint(r.GetMaxX(), r.GetMaxY()));
        return AScreenRect{a.x, a.y, b.x - a.x, b.y - a.y};
    }
    double ScreenToWorldLength(int32_t pixels) override
    {
        return exact ? pixels / 10.0 : AGridLayer::ScreenToWorldLength(pixels);
    }
    APoint ScreenToWorldOffset(const AScreenPoint& d) override
    {
        return exact ? APoint(d.x / 10.0, d.y / 10.0) : AGridLayer::ScreenToWorldOffset(d);
    }
    AExpression* GetColorExpression() override { return colorExpression; }
    bool ShowsBlockColors() override { return colors; }
    RES_Obj GetBlockColor(const GeneralValue& value) override
    {
        ++colorQueries;
        // Posts a break request in the middle of a drawing, at exactly the query numbered
        // breakAfter, and so at most once per count. With 0 no break is posted.
        if (breakAfter > 0 && colorQueries == breakAfter) {
            SetBreakEnabled(true);
            PostBreakRequest();
        }
        // Positive values get the one test colour, and zero or negative values get none.
        return value.GetReal() > 0 ? color : nullptr;
    }
    // Numbers 1 to 11 share one icon; others have none, so a test can ask for an icon that does
    // not exist.
    RES_Obj GetIcon(int32_t number) override { return number >= 1 && number <= 11 ? icon : nullptr; }
    void SetDrawingComplete(bool complete) override { drawingComplete = complete; }
    void InvalidateViewRect(const AScreenRect& rect) override
    {
        // The rectangle is recorded and then passed on, so the window is still repainted as usual.
        invalidated.push_back(rect);
        AGridLayer::InvalidateViewRect(rect);
    }

    // Recorded in place of the marker animation, which waits on the clock.
    void FlashPosition(const APoint& point) override { flashed.push_back(point); }

    using AGridLayer::ReadOwnFields;

    // Switch this off to convert through the scale manager, and back on before relying on ten
    // pixels a unit again.
    bool exact = true;
    bool colors = false;
    AExpression* colorExpression = nullptr;
    RES_Obj color = nullptr;
    RES_Obj icon = nullptr;
    int32_t colorQueries = 0;
    // The number of the colour query that triggers the break; it is compared with colorQueries,
    // which keeps counting until a test resets it.
    int32_t breakAfter = 0;
    bool drawingComplete = true;
    std::vector<AScreenRect> invalidated;
    std::vector<APoint> flashed;
};

class GridWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library file and the resource text come first, because the window, the menu bar and
        // the icon are all looked up in them.
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("GridTest", kGridTestResources), 1) << RLIB_GetLastError();
        AGridResources::Load();
        menus = A_NEW AMenuBarManager;
        window = A_NEW AWindow(nullptr, nullptr, 0, "GridTestMod", "wGrid");
        window->Open();
        window->Show();
        menus->SetMenuBar(WIN_GetMenuBar(window->GetToolkitWindow()));
        scroller = dynamic_cast<AScroller*>(window->FindWidget("G*Scroller"));
        ASSERT_NE(scroller, nullptr);
        manager.Initialize(kLayers);
        root = manager.GetRootLayer();
        root->Attach(nullptr, scroller, AScreenPoint{});
        // The root gets its scale manager before the grid layer is created below it.
        root->SetScaleManager(&scale);
        layer = A_NEW TestGridLayer(nullptr, root, String("Grid"), &manager);
        root->InheritFromParent();
        // The use taken here is paired with the release in TearDown.
        layer->icon = RES_Use(RES_LoadInit("GridTestMod", "BlockIcon"));
        manager.SetCurrentLayer(layer);
        // Pending window events are handled now, so that they do not mix with what a test records.
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        // The icon is released while the layer that holds the pointer still exists.
        RES_Release(layer->icon);
        // The root layer comes from the manager, a fixture member that outlives the window, so it
        // leaves the scroller before the window closes.
        scroller->RemoveChild(root);
        window->Close(false);
        A_DELETE(menus);
        VGM_LibExit();
    }

    // A grid on world (x, y, w, h) from cell sizes, in the exact conversion.
    AGraphicGrid* MakeGrid(double x, double y, double w, double h, int16_t nodeCentred, double dx, double dy,
                           TestGridLayer* owner = nullptr)
    {
        owner = owner != nullptr ? owner : layer;
        // The rectangle is given in pixels and the casts cut off fractions, so positions and sizes
        // should be whole tenths of a unit.
        auto* grid =
            A_NEW AGraphicGrid(owner, AScreenRect{int32_t(x * 10), int32_t(y * 10), int32_t(w * 10), int32_t(h * 10)},
                               nodeCentred, dx, dy);
        // The grid is set on its owner here, so a second call for the same layer puts the new grid
        // in place of the old one.
        owner->SetGrid(grid);
        return grid;
    }
    // A layer outside the document's tree, whose record holds only itself and its grid.
    TestGridLayer* Standalone() { return A_NEW TestGridLayer(nullptr, nullptr, String("Grid"), nullptr); }
    std::vector<DrawCall> DrawGrid(AGraphicGrid* grid, const AScreenRect& clip)
    {
        // Earlier calls are dropped first, so the result holds this drawing alone. The grid is
        // drawn through the fixture's layer, whichever layer owns it.
        driver.ClearDrawing(window->GetToolkitWindow());
        grid->Draw(layer, clip);
        return driver.Drawing(window->GetToolkitWindow());
    }
    std::vector<double> Lines(AGraphicGrid* grid, bool columns)
    {
        std::vector<double> out;
        // Lines include both edges, so a grid of one block gives two of them.
        const int32_t n = columns ? grid->GetColumnLineCount() : grid->GetRowLineCount();
        for (int32_t i = 0; i < n; ++i) {
            out.push_back(columns ? grid->GetColumnLinePos(i) : grid->GetRowLinePos(i));
        }
        return out;
    }
    std::vector<DrawCall> Draw(const AScreenRect& clip)
    {
        driver.ClearDrawing(window->GetToolkitWindow());
        // This goes through the layer's own drawing, with its options, where DrawGrid calls the
        // grid directly.
        layer->DrawContents(clip);
        return driver.Drawing(window->GetToolkitWindow());
    }

    // The list names no layer; SetUp creates the grid layer itself.
    static constexpr ALayerManager::LayerSpec kLayers[] = {{nullptr, nullptr}};
    // Declared first, so it is built before the other members and destroyed after them.
    Driver driver;
    AMenuBarManager* menus = nullptr;
    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    ALayerManager manager;
    AScaleManager scale;
    ALayer* root = nullptr;
    TestGridLayer* layer = nullptr;
};
