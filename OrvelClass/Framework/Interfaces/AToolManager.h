#pragma once
// A document's tools and their buttons. Tools, tool buttons, command buttons
// and immediate tools register records at static initialisation; the tool
// manager of each document makes every registered tool, finds every
// registered button in the document's main window by its widget name, and
// decides which tool handles a mouse event, which buttons are shown, enabled
// and pressed, and which tool comes back after a tool has been used.
//
// Event kinds: 1 click, 2 drag, 4 double click, 8 cursor update, 255 any.

#include <cstdint>

#include "AObject.h"
#include "ANamedRegistry.h"
#include "String.h"

class ACommandButton;
class ADocument;
class AIButton;
class AImmediateTool;
class ALayerView;
class ATool;
class AToolButton;
struct ACommandButtonRecord;
struct AImmediateToolRecord;
struct AToolButtonRecord;
struct AToolRecord;

class AToolManager : public AObject {
public:
    // Makes the document's tools and binds the buttons of its main window.
    explicit AToolManager(ADocument* document);
    // Deletes the tools; the buttons belong to the window.
    ~AToolManager() override;
    AToolManager(const AToolManager&) = delete;
    AToolManager& operator=(const AToolManager&) = delete;

    // The current layer changed: shows, hides and enables the buttons and
    // attaches the tools that serve the kind.
    virtual void SetLayer(const String& kind, ALayerView* layer);
    // The tool that handles the event, after the modifier shortcuts of the
    // current tool; null when there is none.
    virtual ATool* GetActiveTool(int32_t eventKind);
    virtual void SelectButton(const String& name);
    virtual void SelectTool(const String& name);
    // After a use that did something: non-zero when the tool stays selected,
    // otherwise the default tool is selected again.
    virtual int32_t AfterToolUse();
    // The tool state of the current button.
    virtual int16_t GetButtonValue();
    virtual void RefreshButtons();
    virtual void RunImmediateTool(const String& name);
    virtual void ReleaseButton(const String& name);
    virtual void PressButton(const String& name);

    const String& GetCurrentTool() const { return currentTool; }
    const String& GetDefaultTool() const { return defaultTool; }
    const String& GetCurrentButton() const { return currentButton; }
    const String& GetCurrentKind() const { return currentKind; }
    ATool* FindTool(const String& name);
    AImmediateTool* FindImmediateTool(const String& name);

    // The registries, by record name; a second record of a name replaces the first.
    static void RegisterToolButton(AToolButtonRecord* record);
    static void RegisterTool(AToolRecord* record);
    static void RegisterCommandButton(ACommandButtonRecord* record);
    static void RegisterImmediateTool(AImmediateToolRecord* record);
    static ANamedRegistry<AToolButtonRecord>& ToolButtonRegistry();
    static ANamedRegistry<AToolRecord>& ToolRegistry();
    static ANamedRegistry<ACommandButtonRecord>& CommandButtonRegistry();
    static ANamedRegistry<AImmediateToolRecord>& ImmediateToolRegistry();

private:
    AToolButton* ToolButtonNamed(const String& name);
    AToolButtonRecord* ToolButtonRecordNamed(const String& name);
    AToolRecord* ToolRecordNamed(const String& name);

    ADocument* document;
    ANamedRegistry<ATool> tools;
    ANamedRegistry<AToolButton> toolButtons;
    ANamedRegistry<ACommandButton> commandButtons;
    ANamedRegistry<AImmediateTool> immediateTools;
    String currentTool;
    String defaultTool;
    String currentButton;
    String currentKind;
};
