/*
 * Builds a grid layer and a mesh layer whose parameters have known values, runs templates over
 * them and reads back the bytes written to a folder of the test's own. Expressions are resolved in
 * two steps through the test context: FindFunction turns a name into a handle, and Evaluate later
 * computes a value from that handle and the object the caller's context points at. RunTemplate
 * turns a thrown failure into a false answer and keeps its details for the test to check.
 */
#pragma once
// A small document for template runs: a grid layer with 2 columns and 3 rows
// and a block parameter, and a mesh layer with three nodes, one element and a
// node parameter. Node and element functions come from a test context that
// also resolves the layers' parameters by name, as the mesh layer's own
// contexts will.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../brenix/GridWorld.h"
#include "AArgumentList.h"
#include "AExportTemplate.h"
#include "AFunCx.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "APendingError.h"
#include "ARealType.h"
#include "ERR.h"

// NodeNumber(), PositionX(), PositionY(), ElementNumber() on the context's
// object, StopAt(n) posting Ctrl-C at node n, and the bare names of the
// owner's parameters computed in the caller's context.
class ExportTestFunCx : public AFunCx {
public:
    explicit ExportTestFunCx(ALayer* owner) : owner_(owner) {}

    // The handle has two meanings: a number from 1 to 5 for a function called with brackets, or
    // the address of an expression for a bare parameter name. Evaluate tells them apart by size
    // alone, so a new function needs both a name here and a higher limit there.
    AFunCx* FindFunction(const String& name, AArgumentList* arguments, bool brackets, int32_t, void*& handle,
                         AValueType*& resultType, String&) override
    {
        resultType = ARealType::Instance();
        if (!brackets) {
            AExpression* parameter = owner_->GetParameterExpressionByName(0xffff, name);
            handle = parameter;
            return parameter != nullptr ? this : nullptr;
        }
        static const char* const kNames[] = {"NODENUMBER", "POSITIONX", "POSITIONY", "ELEMENTNUMBER", "STOPAT"};
        int32_t count = arguments != nullptr ? arguments->Count() : 0;
        for (intptr_t i = 0; i < 5; ++i) {
            // Only StopAt, at index 4, takes an argument; the others must have none, so
            // NodeNumber(1) is not found. The name is compared in upper case, which makes the
            // lookup ignore case.
            if (name.ToUpper() == kNames[i] && count == (i == 4 ? 1 : 0)) {
                // Adding 1 keeps the first function's handle from being null: NodeNumber becomes 1
                // and StopAt 5.
                handle = reinterpret_cast<void*>(i + 1);
                return this;
            }
        }
        return nullptr;
    }

    GeneralValue Evaluate(const String&, const AArgumentValues& values, void* handle, AEvalContext& context) override
    {
        intptr_t which = reinterpret_cast<intptr_t>(handle);
        // A parameter is evaluated in the caller's context, not one of its own, so Depth still
        // sees the current node: at x = 10, "PositionX() + 1" gives 11.
        if (which > 5)
            return static_cast<AExpression*>(handle)->Eval(context);
        // The context's object index carries an object's address here. The casts below check its
        // type, so a node function asked on an element, or the reverse, yields not-a-number
        // instead of reading the wrong object.
        auto* object = reinterpret_cast<AObject*>(context.GetObjectIndex());
        if (which == 4) {
            auto* element = dynamic_cast<AGraphicElement*>(object);
            return element != nullptr ? GeneralValue(double(element->GetNumber())) : GeneralValue::NotANumber();
        }
        auto* node = dynamic_cast<AGraphicNode*>(object);
        if (node == nullptr)
            return GeneralValue::NotANumber();
        if (which == 1)
            return GeneralValue(double(node->GetNumber()));
        if (which == 2)
            return GeneralValue(node->GetPosition().x);
        if (which == 3)
            return GeneralValue(node->GetPosition().y);
        // The argument is cut to a whole number before comparing. Breaks are enabled before the
        // request is posted, since SetUp leaves them disabled; at any other node the call does
        // nothing but return 0.
        if (node->GetNumber() == int32_t(values[0].GetReal())) {
            SetBreakEnabled(true);
            PostBreakRequest();
        }
        return GeneralValue(0.0);
    }

    int32_t HasAggregateHooks(void*) override { return 0; }
    int32_t EvaluateChangesContext(void*) override { return 0; }

private:
    ALayer* owner_;
};

class ExportRun : public GridWorld {
protected:
    void SetUp() override
    {
        GridWorld::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // code below would go on with a layer that may not exist.
        if (::testing::Test::HasFatalFailure())
            return;
        layer->SetName(String("Blocks"));
        layer->AddContext(A_NEW ExportTestFunCx(layer));
        grid = MakeGrid(0, 0, 20, 30, 0, 20, 15);
        head = A_NEW AExpression(layer);
        head->SetText(String("7"));
        layer->AddParameter(128, String("Head"), String("m"), ARealType::Instance(), head);
        // Head reads 7 from its text, while the value stored for block index (1, 2) is 3.0, which
        // lets a test tell a block's own value from the general one.
        grid->AddParameterKey(head);
        grid->GetCellValues().SetValue(AOverrideValues::KeyOf(head), ABlockIndex(1, 2).ToKey(), GeneralValue(3.0));

        mesh = A_NEW AMeshLayer(nullptr, root, AScreenPoint{}, String("Mesh"), &manager);
        mesh->SetName(String("Wells"));
        mesh->AddContext(A_NEW ExportTestFunCx(mesh));
        AGraphicMesh& drawn = mesh->GetMesh();
        // The nodes are not added to the mesh by themselves; they reach it through the element
        // built from them. Their x values 0, 10, 0 and y values 0, 0, 5 differ, so swapped
        // coordinates would show in the output.
        nodes[0] = A_NEW AGraphicNode(APoint(0, 0));
        nodes[1] = A_NEW AGraphicNode(APoint(10, 0));
        nodes[2] = A_NEW AGraphicNode(APoint(0, 5));
        drawn.AddElement(A_NEW AGraphicElement(nodes[0], nodes[1], nodes[2]));
        depth = A_NEW AExpression(mesh);
        // Gives 1, 11 and 1 for the three nodes in the order of the array.
        depth->SetText(String("PositionX() + 1"));
        mesh->AddParameter(64, String("Depth"), String("m"), ARealType::Instance(), depth);
        AExpression* area = A_NEW AExpression(mesh);
        // Depends on the current element, so it has a number only while elements are visited; on a
        // node it is not-a-number.
        area->SetText(String("ElementNumber() * 100"));
        mesh->AddParameter(32, String("Area"), String("m2"), ARealType::Instance(), area);
        AExpression* scale = A_NEW AExpression(mesh);
        scale->SetText(String("2"));
        mesh->AddParameter(16, String("Scale"), String(""), ARealType::Instance(), scale);
        root->InheritFromParent();

        // The process id and test name keep tests that run side by side out of each other's
        // folders; the removal below clears what an earlier run may have left under the same name.
        folder =
            std::filesystem::temp_directory_path() / ("export-run-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetBreakEnabled(false);
    }
    void TearDown() override
    {
        // StopAt may have switched breaks on, so they are switched off here for whatever runs
        // next.
        SetBreakEnabled(false);
        std::filesystem::remove_all(folder);
        GridWorld::TearDown();
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // Runs the template over the layer with base file "out.exp" in the test's
    // folder; answers false, with the failure's message number kept, when the
    // run failed.
    bool RunTemplate(const std::string& text, ALayer* over, const std::string& delimiter = " ", int32_t wrap = 999,
                     const std::string& base = "")
    {
        AExportTemplate compiled{String(text.c_str())};
        EXPECT_TRUE(compiled.IsRunnable()) << text;
        // A given base name is used as it stands, not placed in the test's folder, and Output
        // reads only "out.exp"; with another base, pass its path to Read.
        std::string baseName = base.empty() ? Path("out.exp") : base;
        // Cleared for each run, so 0 means no failure. The file name is set only on failure and
        // has meaning only after a false answer.
        failureMessage = 0;
        try {
            compiled.Run(over, String(baseName.c_str()), String(delimiter.c_str()), wrap);
        } catch (const ERR_Failure&) {
            failureMessage = APendingError::MessageNumber();
            failureFile = Std(APendingError::Parameter(1));
            return false;
        }
        return true;
    }

    static std::string Read(const std::string& path)
    {
        // Binary mode keeps line ends as they were written. A file that does not exist reads as an
        // empty string, just like an empty one.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::string Output() const { return Read(Path("out.exp")); }

    AGraphicGrid* grid = nullptr;
    AExpression* head = nullptr;
    AMeshLayer* mesh = nullptr;
    AGraphicNode* nodes[3] = {};
    AExpression* depth = nullptr;
    std::filesystem::path folder;
    uint16_t failureMessage = 0;
    std::string failureFile;
};
