/*
 * Keeps the tools, their buttons and the current choice for one document. Records are registered
 * by name for the whole program, and each manager makes its own tools from them and looks up the
 * matching buttons in its window. SetLayer decides which tools are attached and which buttons
 * show. Selection runs from tool to button and back: SelectTool finds the button, and SelectButton
 * picks the tool that becomes current. GetActiveTool may override that choice while modifier keys
 * are held.
 */
#include "AToolManager.h"

#include "ACommandButton.h"
#include "ACommandButtonRecord.h"
#include "ADocument.h"
#include "AImmediateTool.h"
#include "AImmediateToolRecord.h"
#include "AKeyShortcut.h"
#include "ATool.h"
#include "AToolButton.h"
#include "AToolButtonRecord.h"
#include "AToolRecord.h"
#include "EVENT.h"

namespace {

// Made on first registration and kept for the whole run.
template <class Record>
ANamedRegistry<Record>& RegistryOf()
{
    // Each record type gets its own registry, and creation on first use lets static objects
    // register in whatever order they are initialised.
    static auto* registry = new ANamedRegistry<Record>();
    return *registry;
}

// Whether a list of layer kinds, ended by an empty name, serves the kind.
bool Serves(const char* const* kinds, const String& kind)
{
    // A null list serves nothing, and an entry of "*" serves each kind.
    for (; kinds && *kinds && **kinds; ++kinds) {
        if (kind == *kinds || String("*") == *kinds)
            return true;
    }
    return false;
}

// The button of that widget name in the document's window, bound to the
// manager; null when the window has no such button.
template <class Button>
Button* BoundButton(ADocument* document, const String& widgetName, AToolManager* manager)
{
    // The named value carries a widget pointer as an integer. The dynamic_cast then turns a widget
    // of another class into null.
    auto* widget = document ? reinterpret_cast<AOIWidget*>(document->GetNamedValue(widgetName)) : nullptr;
    auto* button = dynamic_cast<Button*>(widget);
    if (button)
        button->SetTarget(manager);
    return button;
}

} // namespace

ANamedRegistry<AToolButtonRecord>& AToolManager::ToolButtonRegistry()
{
    return RegistryOf<AToolButtonRecord>();
}

ANamedRegistry<AToolRecord>& AToolManager::ToolRegistry()
{
    return RegistryOf<AToolRecord>();
}

ANamedRegistry<ACommandButtonRecord>& AToolManager::CommandButtonRegistry()
{
    return RegistryOf<ACommandButtonRecord>();
}

ANamedRegistry<AImmediateToolRecord>& AToolManager::ImmediateToolRegistry()
{
    return RegistryOf<AImmediateToolRecord>();
}

void AToolManager::RegisterToolButton(AToolButtonRecord* record)
{
    ToolButtonRegistry().Add(record->name, record);
}

void AToolManager::RegisterTool(AToolRecord* record)
{
    ToolRegistry().Add(record->name, record);
}

void AToolManager::RegisterCommandButton(ACommandButtonRecord* record)
{
    CommandButtonRegistry().Add(record->name, record);
}

void AToolManager::RegisterImmediateTool(AImmediateToolRecord* record)
{
    ImmediateToolRegistry().Add(record->name, record);
}

AToolManager::AToolManager(ADocument* document) : document(document)
{
    // Tool buttons come before the tools, because a default tool presses its button as soon as it
    // is made.
    ToolButtonRegistry().ForEach([&](const String& name, AToolButtonRecord* record) {
        AToolButton* button = BoundButton<AToolButton>(document, record->widgetName, this);
        // Entered even when null, so walks over this table have to test the button.
        toolButtons.Add(name, button);
        if (button)
            button->SetToolName(name);
    });
    ToolRegistry().ForEach([&](const String& name, AToolRecord* record) {
        ATool* tool = record->factory ? record->factory(this, record) : nullptr;
        // A record whose factory is missing or makes nothing leaves no entry, so the tool tables
        // hold no null pointers.
        if (!tool)
            return;
        tools.Add(name, tool);
        if (record->defaultTool) {
            currentButton = record->buttonName;
            defaultTool = currentTool = name;
            PressButton(currentButton);
        }
    });
    CommandButtonRegistry().ForEach([&](const String& name, ACommandButtonRecord* record) {
        ACommandButton* button = BoundButton<ACommandButton>(document, record->widgetName, this);
        commandButtons.Add(name, button);
        if (button)
            button->SetCommandName(name);
    });
    ImmediateToolRegistry().ForEach([&](const String& name, AImmediateToolRecord* record) {
        AImmediateTool* tool = record->factory ? record->factory(this, record) : nullptr;
        if (tool)
            immediateTools.Add(name, tool);
    });
}

AToolManager::~AToolManager()
{
    // Only the tools are owned. The buttons were looked up in the document's window, so their
    // tables are merely emptied.
    tools.ForEach([](const String&, ATool* tool) { A_DELETE(tool); });
    immediateTools.ForEach([](const String&, AImmediateTool* tool) { A_DELETE(tool); });
    tools.Clear();
    immediateTools.Clear();
    toolButtons.Clear();
    commandButtons.Clear();
}

ATool* AToolManager::FindTool(const String& name)
{
    return tools.Find(name);
}

AImmediateTool* AToolManager::FindImmediateTool(const String& name)
{
    return immediateTools.Find(name);
}

AToolButton* AToolManager::ToolButtonNamed(const String& name)
{
    return toolButtons.Find(name);
}

AToolButtonRecord* AToolManager::ToolButtonRecordNamed(const String& name)
{
    return ToolButtonRegistry().Find(name);
}

AToolRecord* AToolManager::ToolRecordNamed(const String& name)
{
    // Goes through the made tools, so a registered record whose tool was not made here gives null.
    ATool* tool = FindTool(name);
    return tool ? tool->GetRecord() : nullptr;
}

void AToolManager::SetLayer(const String& kind, ALayerView* layer)
{
    // For the kind already shown, the tools just change layers, and the selection stays as it is.
    if (kind == currentKind) {
        // Only the tools that serve the kind are attached: the others' buttons
        // would otherwise be shown and enabled on a layer they cannot work on.
        tools.ForEach([&](const String&, ATool* tool) {
            tool->DetachLayer();
            if (Serves(tool->GetRecord()->layerKinds, kind))
                tool->AttachLayer(layer);
        });
        immediateTools.ForEach([&](const String&, AImmediateTool* tool) {
            tool->DetachLayer();
            if (Serves(tool->GetRecord()->layerKinds, kind))
                tool->AttachLayer(layer);
        });
        RefreshButtons();
        return;
    }

    // First pass for a new kind: every button is disabled and hidden unless its record keeps it
    // shown. It must precede the tool passes, which bring back the buttons that are needed.
    toolButtons.ForEach([&](const String& name, AToolButton* button) {
        if (!button)
            return;
        button->SetEnabled(0);
        AToolButtonRecord* record = ToolButtonRecordNamed(name);
        if (record && record->alwaysShown) {
            button->Show();
            ReleaseButton(name);
        } else {
            button->Hide();
        }
    });
    commandButtons.ForEach([&](const String& name, ACommandButton* button) {
        if (!button)
            return;
        button->SetEnabled(0);
        ACommandButtonRecord* record = CommandButtonRegistry().Find(name);
        if (record && record->alwaysShown)
            button->Show();
        else
            button->Hide();
    });
    tools.ForEach([&](const String& name, ATool* tool) {
        AToolRecord* record = tool->GetRecord();
        // Detached in every case, so a tool that does not serve the new kind keeps no pointer to
        // the old layer.
        tool->DetachLayer();
        if (Serves(record->layerKinds, kind)) {
            tool->AttachLayer(layer);
            if (AToolButton* button = ToolButtonNamed(record->buttonName)) {
                button->SetEnabled(1);
                button->Show();
            }
            if (record->defaultTool)
                SelectTool(defaultTool);
        } else if (name == currentTool) {
            // The current tool cannot work on this kind, so the default tool takes its place.
            SelectTool(defaultTool);
        }
    });
    immediateTools.ForEach([&](const String&, AImmediateTool* tool) {
        AImmediateToolRecord* record = tool->GetRecord();
        tool->DetachLayer();
        if (Serves(record->layerKinds, kind)) {
            tool->AttachLayer(layer);
            if (ACommandButton* button = commandButtons.Find(record->buttonName)) {
                button->SetEnabled(1);
                button->Show();
            }
        }
    });
    currentKind = kind;
    // The buttons were enabled above just for serving the kind; this replaces that with each
    // tool's own IsEnabled answer.
    RefreshButtons();
}

ATool* AToolManager::GetActiveTool(int32_t eventKind)
{
    int32_t mods = EVENT_GetKbMods();
    // Packs the modifiers into one number, Shift 4, Ctrl 2 and Alt 1, so Shift with Alt gives 5. A
    // shortcut must match it exactly: an entry for 4 does not apply while Ctrl is held as well.
    int32_t set =
        ((mods & EVENT_MOD_SHIFT) ? 4 : 0) + ((mods & EVENT_MOD_CTRL) ? 2 : 0) + ((mods & EVENT_MOD_ALT) ? 1 : 0);
    String name = currentTool;
    AToolRecord* record = ToolRecordNamed(currentTool);
    if (record && record->shortcuts) {
        // The table ends at an entry with no modifiers and an event mask of 255, so a usable
        // shortcut cannot have that pair.
        for (const AKeyShortcut* s = record->shortcuts; !(s->modifiers == 0 && s->eventMask == 255); ++s) {
            if (s->modifiers == set && (s->eventMask & eventKind) != 0 && s->toolName) {
                // The first match wins. Only the local name changes, so the selected tool is back
                // once the keys are released.
                name = s->toolName;
                break;
            }
        }
    }
    return FindTool(name);
}

void AToolManager::SelectButton(const String& name)
{
    if (name == currentButton) {
        // Pressing the current button again does not choose the tool anew, but can advance the
        // button's value.
        PressButton(name);
        return;
    }
    if (currentButton.Length() > 0)
        ReleaseButton(currentButton);
    // The old button is released before the new one is pressed, so the two do not stay pressed
    // together.
    PressButton(name);
    currentButton = name;
    tools.ForEach([&](const String& toolName, ATool* tool) {
        AToolRecord* record = tool->GetRecord();
        // Several tools may share a button; the first with state -1 or 0 becomes current, and
        // returning false ends the walk. If none fits, the current tool stays.
        if (record->buttonName == name && (record->buttonState == -1 || record->buttonState == 0)) {
            currentTool = toolName;
            return false;
        }
        return true;
    });
}

void AToolManager::SelectTool(const String& name)
{
    AToolRecord* record = ToolRecordNamed(name);
    // An unknown name changes nothing.
    if (!record)
        return;
    // Choosing a default tool also makes it the one that later fallbacks return to.
    if (record->defaultTool)
        defaultTool = name;
    // The current tool is then found through the button, so a tool sharing its button with an
    // earlier match does not become current itself.
    SelectButton(record->buttonName);
}

int32_t AToolManager::AfterToolUse()
{
    AToolRecord* record = ToolRecordNamed(currentTool);
    if (!record)
        return 0;
    // A nonzero result means that the tool stays selected; zero means that it was given up or is
    // unknown.
    if (record->staysSelected)
        return record->staysSelected;
    if (record->defaultTool)
        return record->defaultTool;
    SelectTool(defaultTool);
    return 0;
}

int16_t AToolManager::GetButtonValue()
{
    AToolButton* button = ToolButtonNamed(currentButton);
    if (!button)
        return 0;
    int32_t value = button->GetValue();
    AToolButtonRecord* record = ToolButtonRecordNamed(currentButton);
    // Values of a two-step button come in pairs for released and pressed: 4 and 5 both give 2.
    if (record && record->twoStep)
        value /= 2;
    return int16_t(value);
}

void AToolManager::RefreshButtons()
{
    tools.ForEach([&](const String&, ATool* tool) {
        // Tools without a layer leave their buttons alone, so hidden buttons stay hidden.
        if (!tool->IsAttached())
            return;
        if (AToolButton* button = ToolButtonNamed(tool->GetRecord()->buttonName)) {
            // When attached tools share a button, the last one walked decides whether it is
            // enabled.
            button->SetEnabled(tool->IsEnabled());
            button->Show();
        }
    });
    immediateTools.ForEach([&](const String&, AImmediateTool* tool) {
        if (!tool->IsAttached())
            return;
        if (ACommandButton* button = commandButtons.Find(tool->GetRecord()->buttonName)) {
            button->SetEnabled(tool->IsEnabled());
            button->Show();
        }
    });
}

void AToolManager::RunImmediateTool(const String& name)
{
    immediateTools.ForEach([&](const String&, AImmediateTool* tool) {
        const String& button = tool->GetRecord()->buttonName;
        // Performs at most one tool: returning false ends the walk at the first that names the
        // button or "*".
        if (button == "*" || button == name) {
            tool->Perform();
            return false;
        }
        return true;
    });
}

void AToolManager::PressButton(const String& name)
{
    AToolButton* button = ToolButtonNamed(name);
    if (!button)
        return;
    AToolButtonRecord* record = ToolButtonRecordNamed(name);
    // A two-step button moves on by one. Other buttons go to 1, except that one with several icons
    // keeps a value that is not zero, so its chosen icon is not reset.
    if (record && record->twoStep)
        button->SetValue(button->GetValue() + 1);
    else if (!(button->GetIconCount() > 1 && button->GetValue() != 0))
        button->SetValue(1);
}

void AToolManager::ReleaseButton(const String& name)
{
    AToolButton* button = ToolButtonNamed(name);
    if (!button)
        return;
    AToolButtonRecord* record = ToolButtonRecordNamed(name);
    // Takes back the single step PressButton added, so a two-step button going from 4 to 5 returns
    // to 4. Other buttons lose their value.
    if (record && record->twoStep)
        button->SetValue(button->GetValue() - 1);
    else
        button->SetValue(0);
}
