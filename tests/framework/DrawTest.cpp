// Drawing the visual tree into a window, and widgets made in code.
#include "ATextField.h"
#include "AWindow.h"

#include "FrameworkFixture.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> gDrawn;

class Painter : public AInterfaceObject {
public:
    explicit Painter(std::string name) : name(std::move(name)) {}
    void DrawSelf(const AScreenRect& clip) override
    {
        gDrawn.push_back(name);
        clips.push_back(clip);
    }
    void Size(AScreenPoint size) { SetNodeExtent(size); }

    std::string name;
    std::vector<AScreenRect> clips;
};

using DrawTest = FrameworkTest;

Painter* Add(AInterfaceObject* parent, const char* name, AScreenPoint logical = {})
{
    Painter* node = new Painter(name);
    node->Attach(nullptr, parent, logical);
    node->Size(AScreenPoint{50, 40});
    return node;
}

TEST_F(DrawTest, ChildrenDrawFromTheLastToTheFirstBeforeTheNodeAndAClippedNodeDrawsNothing)
{
    AWindow* window = new AWindow(nullptr, nullptr, 0, "FwMod", "wPlain");
    window->Open();
    window->Show();
    driver.RunUntilIdle();
    Painter* top = Add(window, "top");
    Add(top, "a");
    Painter* b = Add(top, "b", AScreenPoint{10, 20});
    Add(b, "b1");
    // Far outside the window: neither the node nor its child is drawn.
    Painter* away = Add(top, "away", AScreenPoint{5000, 5000});
    Add(away, "away1");
    window->UpdateGeometry();
    gDrawn.clear();
    top->Draw();
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"b1", "b", "a", "top"}));
    // The node's own drawing is told the clip in its logical coordinates:
    // the part of b that lies inside its parent.
    ASSERT_EQ(b->clips.size(), 1u);
    EXPECT_EQ(b->clips[0], (AScreenRect{0, 0, 40, 20}));
    window->Close(false);
}

TEST_F(DrawTest, AWidgetMadeInCodeJoinsItsParentsToolkitPanelAndNoNameTable)
{
    AWindow* window = new AWindow(nullptr, nullptr, 0, "FwMod", "wPlain");
    ATextField* field = new ATextField(nullptr, window, AScreenRect16{5, 6, 70, 20});
    RES_Obj edit = field->GetToolkitObject();
    EXPECT_EQ(RES_GetParent(edit), window->GetToolkitWindow());
    EXPECT_EQ(field->GetParent(), window);
    EXPECT_FALSE(window->HasWidget(""));
    field->SetText("typed");
    EXPECT_EQ(field->GetText(), "typed");
    field->SelectRange(1, 3);
    EXPECT_EQ(field->GetSelectedText(), "ype");
    window->Close(false);
}

} // namespace
