/*
 * Builds a working set of window, layers and tools for each test and takes it down again. SetUp
 * registers the layer kinds, buttons and tools first, because the window, the tool manager and the
 * layers are then made from them. A test makes a layer current with Use, fetches a tool, sends it
 * a click or a drag, and reads the result from the probe's log, the current tool or the commands
 * in the application's ring. The probe layer finds its handler through a global pointer, which
 * must be set before the layers are created. Commands taken from the ring remain with the fixture
 * until DropPosted frees them.
 */
#pragma once
// A document's tools on a window of the main window's tool buttons, a
// scroller and a zoom field: a layer manager with a domain layer holding a
// contour family, a mesh layer, a grid layer and a probe layer whose
// interaction part records what the tools ask of it. Posted commands stay in
// the application's ring for the test to take.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AApplication.h"
#include "ACommand.h"
#include "ACommandButtonRecord.h"
#include "ACommandMessage.h"
#include "ADocument.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AGraphicItem.h"
#include "AInteractionHandler.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "ALayerTypeRegistrar.h"
#include "AMeshLayer.h"
#include "APendingError.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "ATool.h"
#include "AToolButtonRecord.h"
#include "AToolCommandFactories.h"
#include "AToolManager.h"
#include "AWindow.h"
#include "Driver.h"
#include "EVENT.h"
#include "EditingTools.h"
#include "RLIB.h"
#include "ResourceText.h"

// The widget names must match those in RegisterButtons and the scroller name that SetUp looks up.
// Being inline, the variable can sit in a header that several test sources include.
inline const char* kToolWorldResources = R"(
module ToolWorldMod
  window wToolWorld
    box 0 0 700 500
    label "Tools"
    object IButton Arrow*ToolButton
      box 4 30 24 24
    end
    object IButton CreateContour*ToolButton
      box 4 56 24 24
    end
    object IButton CreateGeoContour*ToolButton
      box 4 82 24 24
    end
    object IButton CreateElement*ToolButton
      box 4 108 24 24
    end
    object IButton MagicWand*ToolButton
      box 4 212 24 24
    end
    object IButton Lasso*ToolButton
      box 4 394 24 24
    end
    object IButton Detach*ToolButton
      box 4 420 24 24
    end
    object IButton Zoom*ToolButton
      box 4 446 24 24
    end
    object IButton Refine*CommandButton
      box 4 472 24 24
    end
    object IButton Smooth*CommandButton
      box 30 472 24 24
    end
    object TField Zoom*ZoomField
      box 100 4 50 20
    end
    object SArea A*Scroller
      box 40 30 400 400
    end
  end
end
)";

// What the probe layer's interaction part was asked, in order.
class ProbeHandler : public AInteractionHandler {
public:
    // A rectangle in which At finds the item. The item is not owned and may be null, in which case
    // the part is counted but cannot be hit.
    struct Part {
        AScreenRect box;
        AGraphicItem* item;
    };

    // Fills all three results on a miss as well: the handler is the probe, the kind is partCode
    // and the part is null. The return value is what tells a hit from a miss.
    int32_t FindPart(ALayerView*, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override
    {
        Log("find " + std::to_string(mode));
        *handler = this;
        *part = At(point);
        *kind = partCode;
        return *part ? 1 : 0;
    }
    void DeselectAllParts(ALayerView*, int32_t kind) override
    {
        Log("deselect all " + std::to_string(kind));
        // Empties the whole set whatever kind is asked for; the kind shows up in the log alone.
        selected.clear();
    }
    // Leaves no trace in the log, so the expected log does not depend on how often a tool asks.
    bool IsPartSelected(AGraphicItem* part, int32_t) override { return selected.count(part) > 0; }
    void SelectPart(ALayerView*, AGraphicItem* part, int32_t) override
    {
        Log("select " + Name(part));
        // Selecting a part twice adds a second log line but leaves one entry in the set.
        selected.insert(part);
    }
    void DeselectPart(ALayerView*, AGraphicItem* part, int32_t) override
    {
        Log("deselect " + Name(part));
        selected.erase(part);
    }
    // Records the request without changing the selected set, as does the toggle below. Tests of
    // rectangle selection therefore have to read the log, where the rectangle appears as
    // "x,y,width,height".
    void SelectPartsInRect(ALayerView*, const AScreenRect& r, int32_t kind) override
    {
        Log("select in " + Rect(r) + " " + std::to_string(kind));
    }
    void TogglePartsInRect(ALayerView*, const AScreenRect& r, int32_t kind) override
    {
        Log("toggle in " + Rect(r) + " " + std::to_string(kind));
    }
    void ClickSelectedPart(ALayerView*, AGraphicItem* part, int32_t, const AScreenPoint&) override
    {
        Log("click selected " + Name(part));
    }
    void ShowPartInfo(ALayerView*, AGraphicItem* part, int32_t, const AScreenPoint&) override
    {
        Log("info " + Name(part));
    }
    int32_t GetPartCount() override { return int32_t(parts.size()); }
    // Gives back null whether or not the drag fails. With failBeginDrag set, the pending error is
    // the only difference the caller can see.
    AObject* BeginDrag(ALayerView*, AGraphicItem* part, int32_t, const AScreenPoint&) override
    {
        Log("begin drag " + Name(part));
        if (failBeginDrag)
            APendingError::Raise(APendingError::kError, 1, 0);
        return nullptr;
    }

    // The first matching part wins, so where boxes overlap the earlier one lies on top. The left
    // and top edges belong to a box and the right and bottom edges do not: a box at 0,0 of size 10
    // holds (9, 9) but not (10, 10).
    AGraphicItem* At(const AScreenPoint& p)
    {
        for (const Part& part : parts)
            if (p.x >= part.box.x && p.x < part.box.x + part.box.width && p.y >= part.box.y &&
                p.y < part.box.y + part.box.height)
                return part.item;
        return nullptr;
    }
    // The number is the index in parts, so the first part is "part0". Null gives "none" unless a
    // part without an item was added, whose name it then gets.
    std::string Name(AGraphicItem* item)
    {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].item == item)
                return "part" + std::to_string(i);
        return "none";
    }
    static std::string Rect(const AScreenRect& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height);
    }
    void Log(const std::string& text) { log.push_back(text); }

    // Filled by the tests. Its order decides both the names in the log and which part lies on top.
    std::vector<Part> parts;
    std::set<AGraphicItem*> selected;
    std::vector<std::string> log;
    // Reported by FindPart as the kind of whatever it finds, so a 7 in later log lines shows that
    // the tool passed the kind on.
    int32_t partCode = 7;
    bool failBeginDrag = false;
};

// Passes the fixture's probe to the ProbeLayer constructor, since a layer creator has no argument
// for it. It is null outside a test.
inline ProbeHandler* gProbe = nullptr;

// The probe layer counts its paints.
class ProbeLayer : public ALayer {
public:
    ProbeLayer(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
        : ALayer(owner, parent, AScreenPoint{}, kind, manager)
    {
        // Makes the probe answer for the layer's interaction part. The cast picks the SetOwner of
        // that base class.
        static_cast<AInteractionHandler*>(this)->SetOwner(gProbe);
    }
    void DrawSelf(const AScreenRect& clip) override
    {
        // Counts calls to DrawSelf, whatever the size of the clip rectangle.
        ++paints;
        ALayer::DrawSelf(clip);
    }
    int32_t paints = 0;
};

// A domain layer whose interaction part is its contour family.
class FamilyLayer : public ALayer {
public:
    // The family is a member, so it lives as long as the layer. It is built after the ALayer base,
    // which makes it possible to hand it the layer here.
    FamilyLayer(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
        : ALayer(owner, parent, AScreenPoint{}, kind, manager), family(this)
    {
        static_cast<AInteractionHandler*>(this)->SetOwner(&family);
    }
    AGraphicContourFamily family;
};

class ToolWorldApplication : public AApplication {};
class ToolWorldDocument : public ADocument {};

class ToolWorld : public ::testing::Test {
protected:
    // A failed assertion leaves this function early and the test body is then skipped, but
    // TearDown still runs and may find the window missing.
    void SetUp() override
    {
        AApplication::SetCurrent(&application);
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("ToolWorldTest", kToolWorldResources), 1) << RLIB_GetLastError();
        RegisterKinds();
        RegisterButtons();
        RegisterEditingTools();
        AToolCommandFactories::Installed() = AToolCommandFactories();
        // Must come before Initialize, which creates the probe layer and with it reads this
        // pointer.
        gProbe = &probe;
        window = A_NEW AWindow(&document, nullptr, 0, "ToolWorldMod", "wToolWorld");
        window->Open();
        window->Show();
        scroller = dynamic_cast<AScroller*>(window->FindWidget("A*Scroller"));
        ASSERT_NE(scroller, nullptr);
        tools = A_NEW AToolManager(&document);
        layers.SetDocument(&document);
        layers.SetView(scroller);
        layers.SetToolManager(tools);
        // Pairs of layer name and kind, ended by a pair of nulls. Name and kind can differ: the
        // layer "Density" is of kind "Information", and tools are matched by the kind.
        static const ALayerManager::LayerSpec kLayers[] = {
            {"Domain Outline", "Domain"}, {"Mesh", "Mesh"},           {"Grid", "Grid"},
            {"Probe", "Probe"},           {"Density", "Information"}, {nullptr, nullptr}};
        layers.Initialize(kLayers);
        root = layers.GetRootLayer();
        root->SetScaleManager(&scale);
        root->SetHandlerSet(tools);
        root->InheritFromParent();
        scroller->FitScrollArea(nullptr);
        // Lets the events caused by opening the window run out, so that they do not mix with those
        // of the test.
        driver.RunUntilIdle();
        // Drops any error left over from the set-up, so an error seen in a test comes from that
        // test.
        APendingError::Clear();
    }
    void TearDown() override
    {
        // Frees the posted commands first, while the document, tools and layers they were made for
        // still exist.
        DropPosted();
        document.CommitLastCommand();
        A_DELETE(tools);
        // The window's tree owns the layers.
        layers.ForgetLayers();
        // The layer manager is a member and outlives the window, so it has to forget the layers
        // before closing destroys them. The window is null if SetUp stopped early.
        if (window)
            window->Close(false);
        gProbe = nullptr;
        AToolCommandFactories::Installed() = AToolCommandFactories();
        AApplication::SetCurrent(nullptr);
        // Comes last because the window was built from the loaded resources.
        RLIB_UnloadAll();
    }

    static void RegisterKinds()
    {
        // Fills in one layer type and registers it under the name. The registrar works in its
        // constructor, so a local that dies at once is enough.
        auto kind = [](const char* name, ALayerCreator creator, int32_t code, int32_t contours) {
            ALayerType type;
            type.creator = creator;
            type.kindCode = code;
            type.holdsContours = contours;
            type.hasParameters = 1;
            ALayerTypeRegistrar registrar(name, type);
        };
        // Domain and Information both build a FamilyLayer and both hold contours; the kind code is
        // what sets them apart. The Grid kind is used by SetUp but is not registered here.
        kind(
            "Domain",
            [](ACommandHandler* o, ALayer* p, const String& k, ALayerManager* m) -> ALayer* {
                return A_NEW FamilyLayer(o, p, k, m);
            },
            ALayerType::kDomain, 1);
        kind(
            "Mesh",
            [](ACommandHandler* o, ALayer* p, const String& k, ALayerManager* m) -> ALayer* {
                return A_NEW AMeshLayer(o, p, AScreenPoint{}, k, m);
            },
            ALayerType::kMesh, 0);
        kind(
            "Probe",
            [](ACommandHandler* o, ALayer* p, const String& k, ALayerManager* m) -> ALayer* {
                return A_NEW ProbeLayer(o, p, k, m);
            },
            ALayerType::kNone, 0);
        kind(
            "Information",
            [](ACommandHandler* o, ALayer* p, const String& k, ALayerManager* m) -> ALayer* {
                return A_NEW FamilyLayer(o, p, k, m);
            },
            ALayerType::kNone, 1);
    }
    static void RegisterButtons()
    {
        // The first string is the name a tool record refers to, the second the widget's name in
        // the window. The records are registered by address, so they are static and outlive the
        // single test.
        static AToolButtonRecord buttons[] = {
            {"ArrowButton", "Arrow*ToolButton", 1, 0},
            {"ContourCreateButton", "CreateContour*ToolButton", 0, 0},
            {"GeoContourCreateButton", "CreateGeoContour*ToolButton", 0, 0},
            {"ElementCreateButton", "CreateElement*ToolButton", 0, 0},
            {"MagicWandButton", "MagicWand*ToolButton", 0, 0},
            {"LassoButton", "Lasso*ToolButton", 1, 0},
            {"DetachButton", "Detach*ToolButton", 0, 0},
            {"ZoomButton", "Zoom*ToolButton", 1, 0},
        };
        static ACommandButtonRecord commandButtons[] = {
            {"RefineButton", "Refine*CommandButton", 0},
            {"SmoothButton", "Smooth*CommandButton", 0},
        };
        for (auto& record : buttons)
            AToolManager::RegisterToolButton(&record);
        for (auto& record : commandButtons)
            AToolManager::RegisterCommandButton(&record);
    }

    ALayer* Layer(const char* name) { return layers.GetLayerByName(String(name)); }
    FamilyLayer* Domain() { return dynamic_cast<FamilyLayer*>(Layer("Domain Outline")); }
    AMeshLayer* Mesh() { return dynamic_cast<AMeshLayer*>(Layer("Mesh")); }
    // Makes the layer current, so that its kind's tools are attached to it.
    void Use(const char* name) { layers.SetCurrentLayer(Layer(name)); }
    ATool* Tool(const char* name) { return tools->FindTool(String(name)); }
    // Makes the modifier keys the current event's.
    void Hold(int32_t mods)
    {
        // In the window's coordinates this point is clear of the scroller, which ends at (440,
        // 430), and of the buttons. The move then carries the modifiers without touching a layer.
        driver.MouseMove(600, 450, mods);
        driver.RunUntilIdle();
    }
    // The commands posted so far, taken out of the ring in order.
    std::vector<ACommandMessage*> TakePosted()
    {
        std::vector<ACommandMessage*> out;
        while (application.PendingCommands() > 0)
            out.push_back(application.PopPostedCommand());
        // Remembers the commands for DropPosted, so the returned pointers stay valid and the
        // caller must not delete them.
        taken.insert(taken.end(), out.begin(), out.end());
        return out;
    }
    // Takes what is still in the ring before freeing, so untaken commands go as well. A message
    // that does not delete itself automatically is left alone. Clearing the list keeps a second
    // call, such as the one in TearDown, from freeing anything twice.
    void DropPosted()
    {
        TakePosted();
        for (ACommandMessage* message : taken)
            if (message && message->AutoDelete())
                A_DELETE(message);
        taken.clear();
    }
    // Runs every posted command as the main loop does.
    void RunPosted()
    {
        // Asks again after each command, so commands posted by a running command are run too.
        while (application.PendingCommands() > 0)
            application.RunNextPostedCommand();
    }
    // Joins the points in the given order without closing the line. A caller who wants a closed
    // outline repeats the first point at the end.
    AGraphicContour* AddContour(std::initializer_list<APoint> points)
    {
        APointList list;
        for (const APoint& p : points)
            list.Append(p);
        auto* contour = A_NEW AGraphicContour(list);
        Domain()->family.AddContour(contour);
        return contour;
    }
    AGraphicContour* AddSquare(double x, double y, double size)
    {
        // The fifth point repeats the first to close the outline. AddSquare(400, 400, 200) goes
        // through (400, 400), (600, 400), (600, 600) and (400, 600), then back to (400, 400).
        return AddContour({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}});
    }

    // Members are destroyed in reverse order, so the driver, built first, is the last to go, after
    // the application, the document and the layer manager.
    Driver driver;
    ToolWorldApplication application;
    ToolWorldDocument document;
    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    AScaleManager scale;
    ALayerManager layers;
    AToolManager* tools = nullptr;
    ALayer* root = nullptr;
    ProbeHandler probe;
    std::vector<ACommandMessage*> taken;
};
