/*
 * Gives mesh layer tests a working window without a display. SetUp loads the resources, opens the
 * window, attaches the root layer to its scroller and makes a TestMeshLayer the current layer. A
 * test then builds a mesh, for example with Grid, sends commands to the layer and reads the
 * outcome from the menus, from the recorded flashes or from the driver, which keeps the drawing
 * calls and counts the beeps.
 */
#pragma once
// A mesh layer in a headless window with the mesh menus, on the real resource
// file: the layer converts exactly (10 pixels a world unit, y down) and stands
// in for the document's colour expression and position flashes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AExpression.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "AMeshLayer.h"
#include "AMeshResources.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "ASOverView.h"
#include "AWindow.h"
#include "Driver.h"
#include "RLIB.h"
#include "ResourceText.h"
#include "WIN.h"

// SetUp finds the two widgets by the names given here, and the tests find menu items by number, so
// both must stay in step with the code that uses them. Some labels, such as those of 701 and 710,
// are replaced when the layer updates its menus.
inline const char* kMeshLayerTestResources = R"(
module MeshTestMod
  window wMesh
    box 0 0 700 560
    label "Mesh"
    menubar MeshBar
    object SArea M*Scroller
      box 0 0 640 500
    end
    object SOver M*SOver
      box 645 0 50 40
    end
  end
  menubar MeshBar
    menu 1 "Edit"
      item 101 "Cut"
      item 102 "Copy"
      item 103 "Paste"
      item 104 "Clear"
      item 15151 "Import"
      item 15351 "Export"
    end
    menu 2 "Mesh"
      item 110 "Acute"
      item 111 "Connected"
      item 120 "Search"
      item 121 "Next"
      item 130 "Detach"
      item 501 "Opaque"
      item 502 "Element names"
      item 503 "Element numbers"
      item 504 "Element icons"
      item 510 "Markers"
      item 511 "Node names"
      item 512 "Node numbers"
      item 513 "Node icons"
      item 610 "Refine"
      item 611 "Renumber"
      item 612 "Smooth"
      item 616 "Mesh"
      item 701 "Goto"
      item 702 "Goto"
      item 710 "Info"
      item 711 "Info"
      item 712 "Info"
      item 720 "Icon"
      item 7201 "1"
      item 7203 "3"
      item 7210 "10"
      item 7299 "None"
      item 7301 "1"
      item 7303 "3"
      item 7399 "None"
    end
  end
end
)";

class TestMeshLayer : public AMeshLayer {
public:
    using AMeshLayer::AMeshLayer;

    // Both directions flip the sign of y: world (3, 2) becomes pixel (30, -20), and that pixel
    // becomes (3, 2) again.
    APoint ScreenToWorld(const AScreenPoint& p) override { return APoint(p.x / 10.0, -p.y / 10.0); }
    APoint ScreenToWorldOffset(const AScreenPoint& p) override { return APoint(p.x / 10.0, -p.y / 10.0); }
    AScreenPoint WorldToScreen(const APoint& w) override
    {
        // Rounding matters because a cast alone cuts off the fraction: a product of 2.9999999
        // would land on pixel 2 instead of 3.
        return AScreenPoint{int32_t(std::lround(w.x * 10)), int32_t(std::lround(-w.y * 10))};
    }
    AExpression* GetColorExpression() override { return colorExpression; }
    void FlashPosition(const APoint& point) override { flashed.push_back(point); }

    // Borrowed, not owned: a test that points it at a local expression has to reset it before that
    // expression ends. Null means that there is no colour expression.
    AExpression* colorExpression = nullptr;
    std::vector<APoint> flashed;
};

class MeshLayerWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library and the test module are loaded before the window is built, because the
        // window is created from the module and window names they define.
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("MeshTest", kMeshLayerTestResources), 1) << RLIB_GetLastError();
        AMeshResources::Load();
        menus = A_NEW AMenuBarManager;
        window = A_NEW AWindow(nullptr, nullptr, 0, "MeshTestMod", "wMesh");
        scroller = dynamic_cast<AScroller*>(window->FindWidget("M*Scroller"));
        // A failed assertion leaves SetUp at once, so the lines below do not use a null scroller
        // or overview.
        ASSERT_NE(scroller, nullptr);
        overview = dynamic_cast<ASOverView*>(window->FindWidget("M*SOver"));
        ASSERT_NE(overview, nullptr);
        overview->LinkScroller(scroller);
        window->Open();
        window->Show();
        menus->SetMenuBar(WIN_GetMenuBar(window->GetToolkitWindow()));
        manager.Initialize(kLayers);
        root = manager.GetRootLayer();
        root->Attach(nullptr, scroller, AScreenPoint{});
        root->SetScaleManager(&scale);
        layer = A_NEW TestMeshLayer(nullptr, root, AScreenPoint{}, String("Mesh"), &manager);
        root->InheritFromParent();
        manager.SetCurrentLayer(layer);
        // Works off the events that opening the window has queued, so that they do not mix with
        // those of the test.
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        // The root layer comes from manager, a fixture member that is still alive after TearDown,
        // so it is taken out of the scroller before the window closes.
        scroller->RemoveChild(root);
        window->Close(false);
        A_DELETE(menus);
        VGM_LibExit();
    }
    // Updates the menus before each query, so the answer reflects the mesh and its selection as
    // they are now.
    Driver::MenuItemState Item(int16_t id)
    {
        layer->UpdateMenus();
        return driver.MenuItem(id, window->GetToolkitWindow());
    }
    AGraphicMesh& Mesh() { return layer->GetMesh(); }
    // Squares of one world unit, columns x rows nodes, each split into two triangles.
    std::vector<AGraphicNode*> Grid(int columns, int rows)
    {
        // Row by row: the node in column c of row r has the index r * columns + c.
        std::vector<AGraphicNode*> nodes;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                nodes.push_back(A_NEW AGraphicNode(APoint(c, r)));
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                // In a grid of 3 x 2 nodes the first square has a = 0 and gives the triangles
                // 0-1-4 and 0-4-3, which share the diagonal 0-4 and run in the same sense.
                int a = r * columns + c;
                Mesh().AddElement(A_NEW AGraphicElement(nodes[a], nodes[a + 1], nodes[a + columns + 1]));
                Mesh().AddElement(A_NEW AGraphicElement(nodes[a], nodes[a + columns + 1], nodes[a + columns]));
            }
        return nodes;
    }

    static constexpr ALayerManager::LayerSpec kLayers[] = {{nullptr, nullptr}};
    Driver driver;
    AMenuBarManager* menus = nullptr;
    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    ASOverView* overview = nullptr;
    ALayerManager manager;
    AScaleManager scale;
    ALayer* root = nullptr;
    TestMeshLayer* layer = nullptr;
};
