#pragma once
// The search commands on the program's resource file: a grid layer from the grid
// tests' world and, beside it, a mesh layer of 4 x 3 nodes and 12 elements with
// element parameters K (constant 1) and Area, a node parameter H and a layer-wide
// parameter S. The layers record command 121 and the position it starts from.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../brenix/GridWorld.h"
#include "ACommandHandler.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "ARealType.h"
#include "ASearchRequest.h"
#include "BreakState.h"
#include "RES.h"
#include "WGT.h"

class SearchMeshLayer : public AMeshLayer {
public:
    using AMeshLayer::AMeshLayer;
    void DoCommand(int16_t number) override
    {
        commands.emplace_back(number, GetNextSelectedIndex());
        AMeshLayer::DoCommand(number);
    }
    // Every redraw request that leaves the layer for its window.
    void PropagateInvalidate(const AScreenRect16& rect) override
    {
        invalidated.push_back(rect);
        AMeshLayer::PropagateInvalidate(rect);
    }
    std::vector<std::pair<int16_t, int32_t>> commands;
    std::vector<AScreenRect16> invalidated;
};

class SearchWorld : public GridWorld {
protected:
    void SetUp() override
    {
        GridWorld::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        mesh = A_NEW SearchMeshLayer(nullptr, root, AScreenPoint{}, String("Mesh"), &manager);
        AGraphicMesh& drawn = mesh->GetMesh();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                nodes.push_back(A_NEW AGraphicNode(APoint(10 * c, 10 * r)));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                const int a = r * 4 + c;
                drawn.AddElement(A_NEW AGraphicElement(nodes[a], nodes[a + 1], nodes[a + 5]));
                drawn.AddElement(A_NEW AGraphicElement(nodes[a], nodes[a + 5], nodes[a + 4]));
            }
        k = Parameter(32, "K", "1");
        Parameter(64, "H", "2");
        Parameter(16, "S", "3");
        Parameter(32, "Area", "4");
        drawn.AddParameterKey(AGraphicMesh::kElementItems, AOverrideValues::KeyOf(k));
        root->InheritFromParent();
        SetBreakEnabled(false);
    }
    void TearDown() override
    {
        SetBreakEnabled(false);
        GridWorld::TearDown();
    }

    AExpression* Parameter(int32_t kind, const char* name, const char* text)
    {
        auto* expression = A_NEW AExpression(mesh);
        expression->SetText(String(text));
        mesh->AddParameter(kind, String(name), String(""), ARealType::Instance(), expression);
        return expression;
    }
    ASearchRequest& LastRequest(ALayer* of = nullptr) { return *(of ? of : mesh)->GetInfo()->GetSearchRequest(); }
    AGraphicElement* Element(int32_t i) { return mesh->GetMesh().GraphicElementAt(i); }
    AGraphicNode* Node(int32_t i) { return mesh->GetMesh().GraphicNodeAt(i); }
    void OverrideK(int32_t element, double value)
    {
        mesh->GetMesh().ElementValues().SetValue(AOverrideValues::KeyOf(k),
                                                 AElemOverrideValues::ItemOf(Element(element)), GeneralValue(value));
    }
    std::vector<int32_t> SelectedElements()
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < mesh->GetMesh().ElementCount(); ++i)
            if (Element(i)->IsSelected())
                out.push_back(Element(i)->GetNumber());
        return out;
    }
    std::vector<int32_t> SelectedNodes()
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < mesh->GetMesh().NodeCount(); ++i)
            if (Node(i)->IsSelected())
                out.push_back(Node(i)->GetNumber());
        return out;
    }
    // Runs the command as the document runs a posted command; each step runs in
    // turn while a dialog waits.
    void Run(ACommand* command, std::vector<std::function<void()>> steps)
    {
        for (auto& step : steps)
            driver.WhenWaiting(step);
        handler.ExecuteCommand(command);
    }
    // The widget of the front window with that full name, at any depth.
    static RES_Obj Find(RES_Obj parent, const std::string& name)
    {
        for (int32_t i = 0; i < RES_GetNumChildren(parent); ++i) {
            RES_Obj child = RES_GetNthChild(parent, i);
            if (RES_IsNamed(child) && name == RES_GetName(child))
                return child;
            if (RES_Obj found = Find(child, name))
                return found;
        }
        return nullptr;
    }
    bool Shown(const std::string& name)
    {
        RES_Obj widget = Find(driver.FrontWindow(), name);
        EXPECT_NE(widget, nullptr) << name;
        return widget != nullptr && WGT_IsVisible(widget);
    }
    std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> out;
        for (const AlertRequest& alert : driver.Alerts())
            out.push_back(alert.text);
        return out;
    }

    ACommandHandler handler;
    SearchMeshLayer* mesh = nullptr;
    std::vector<AGraphicNode*> nodes;
    AExpression* k = nullptr;
};
