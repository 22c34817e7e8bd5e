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
Map<String, void*>* gToolButtons = nullptr;
Map<String, void*>* gTools = nullptr;
Map<String, void*>* gCommandButtons = nullptr;
Map<String, void*>* gImmediateTools = nullptr;

Map<String, void*>& Registry(Map<String, void*>*& registry)
{
    if (!registry)
        registry = new Map<String, void*>();
    return *registry;
}

// Whether a list of layer kinds, ended by an empty name, serves the kind.
bool Serves(const char* const* kinds, const String& kind)
{
    for (; kinds && *kinds && **kinds; ++kinds) {
        if (kind == *kinds || String("*") == *kinds)
            return true;
    }
    return false;
}

template <class T>
T* Lookup(Map<String, void*>& map, const String& name)
{
    auto found = map.Find(name);
    return found.Entry() ? static_cast<T*>(found.Value()) : nullptr;
}

} // namespace

Map<String, void*>& AToolManager::ToolButtonRegistry() { return Registry(gToolButtons); }
Map<String, void*>& AToolManager::ToolRegistry() { return Registry(gTools); }
Map<String, void*>& AToolManager::CommandButtonRegistry() { return Registry(gCommandButtons); }
Map<String, void*>& AToolManager::ImmediateToolRegistry() { return Registry(gImmediateTools); }

void AToolManager::RegisterToolButton(AToolButtonRecord* record)
{
    ToolButtonRegistry()[record->name] = record;
}

void AToolManager::RegisterTool(AToolRecord* record)
{
    ToolRegistry()[record->name] = record;
}

void AToolManager::RegisterCommandButton(ACommandButtonRecord* record)
{
    CommandButtonRegistry()[record->name] = record;
}

void AToolManager::RegisterImmediateTool(AImmediateToolRecord* record)
{
    ImmediateToolRegistry()[record->name] = record;
}

AToolManager::AToolManager(ADocument* document) : document(document)
{
    {
        MapIterator<String, void*> it(ToolButtonRegistry());
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* record = static_cast<AToolButtonRecord*>(entry->value);
            auto* widget = document ? reinterpret_cast<AOIWidget*>(document->GetNamedValue(record->widgetName)) : nullptr;
            auto* button = dynamic_cast<AToolButton*>(widget);
            toolButtons[record->name] = button;
            if (button) {
                button->SetTarget(this);
                button->SetToolName(record->name);
            }
        }
    }
    {
        MapIterator<String, void*> it(ToolRegistry());
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* record = static_cast<AToolRecord*>(entry->value);
            ATool* tool = record->factory ? record->factory(this, record) : nullptr;
            if (!tool)
                continue;
            tools[record->name] = tool;
            if (record->defaultTool) {
                currentButton = record->buttonName;
                defaultTool = currentTool = record->name;
                PressButton(currentButton);
            }
        }
    }
    {
        MapIterator<String, void*> it(CommandButtonRegistry());
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* record = static_cast<ACommandButtonRecord*>(entry->value);
            auto* widget = document ? reinterpret_cast<AOIWidget*>(document->GetNamedValue(record->widgetName)) : nullptr;
            auto* button = dynamic_cast<ACommandButton*>(widget);
            commandButtons[record->name] = button;
            if (button) {
                button->SetTarget(this);
                button->SetCommandName(record->name);
            }
        }
    }
    {
        MapIterator<String, void*> it(ImmediateToolRegistry());
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* record = static_cast<AImmediateToolRecord*>(entry->value);
            AImmediateTool* tool = record->factory ? record->factory(this, record) : nullptr;
            if (tool)
                immediateTools[record->name] = tool;
        }
    }
}

AToolManager::~AToolManager()
{
    {
        MapIterator<String, void*> it(tools);
        for (auto* entry = it.Next(); entry; entry = it.Next())
            A_DELETE(static_cast<ATool*>(entry->value));
    }
    {
        MapIterator<String, void*> it(immediateTools);
        for (auto* entry = it.Next(); entry; entry = it.Next())
            A_DELETE(static_cast<AImmediateTool*>(entry->value));
    }
    tools.Clear();
    immediateTools.Clear();
    toolButtons.Clear();
    commandButtons.Clear();
}

ATool* AToolManager::FindTool(const String& name)
{
    return Lookup<ATool>(tools, name);
}

AImmediateTool* AToolManager::FindImmediateTool(const String& name)
{
    return Lookup<AImmediateTool>(immediateTools, name);
}

AToolButton* AToolManager::ToolButtonNamed(const String& name)
{
    return Lookup<AToolButton>(toolButtons, name);
}

AToolButtonRecord* AToolManager::ToolButtonRecordNamed(const String& name)
{
    return Lookup<AToolButtonRecord>(ToolButtonRegistry(), name);
}

AToolRecord* AToolManager::ToolRecordNamed(const String& name)
{
    ATool* tool = FindTool(name);
    return tool ? tool->GetRecord() : nullptr;
}

void AToolManager::SetLayer(const String& kind, ALayerView* layer)
{
    if (kind == currentKind) {
        // Only the tools that serve the kind are attached: the others' buttons
        // would otherwise be shown and enabled on a layer they cannot work on.
        MapIterator<String, void*> it(tools);
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* tool = static_cast<ATool*>(entry->value);
            tool->DetachLayer();
            if (Serves(tool->GetRecord()->layerKinds, kind))
                tool->AttachLayer(layer);
        }
        MapIterator<String, void*> im(immediateTools);
        for (auto* entry = im.Next(); entry; entry = im.Next()) {
            auto* tool = static_cast<AImmediateTool*>(entry->value);
            tool->DetachLayer();
            if (Serves(tool->GetRecord()->layerKinds, kind))
                tool->AttachLayer(layer);
        }
        RefreshButtons();
        return;
    }

    {
        MapIterator<String, void*> it(toolButtons);
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* button = static_cast<AToolButton*>(entry->value);
            if (!button)
                continue;
            button->SetEnabled(0);
            AToolButtonRecord* record = ToolButtonRecordNamed(entry->key);
            if (record && record->alwaysShown) {
                button->Show();
                ReleaseButton(entry->key);
            } else {
                button->Hide();
            }
        }
    }
    {
        MapIterator<String, void*> it(commandButtons);
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* button = static_cast<ACommandButton*>(entry->value);
            if (!button)
                continue;
            button->SetEnabled(0);
            auto* record = Lookup<ACommandButtonRecord>(CommandButtonRegistry(), entry->key);
            if (record && record->alwaysShown)
                button->Show();
            else
                button->Hide();
        }
    }
    {
        MapIterator<String, void*> it(tools);
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* tool = static_cast<ATool*>(entry->value);
            AToolRecord* record = tool->GetRecord();
            tool->DetachLayer();
            if (Serves(record->layerKinds, kind)) {
                tool->AttachLayer(layer);
                if (AToolButton* button = ToolButtonNamed(record->buttonName)) {
                    button->SetEnabled(1);
                    button->Show();
                }
                if (record->defaultTool)
                    SelectTool(defaultTool);
            } else if (entry->key == currentTool) {
                SelectTool(defaultTool);
            }
        }
    }
    {
        MapIterator<String, void*> it(immediateTools);
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* tool = static_cast<AImmediateTool*>(entry->value);
            AImmediateToolRecord* record = tool->GetRecord();
            tool->DetachLayer();
            if (Serves(record->layerKinds, kind)) {
                tool->AttachLayer(layer);
                if (auto* button = Lookup<ACommandButton>(commandButtons, record->buttonName)) {
                    button->SetEnabled(1);
                    button->Show();
                }
            }
        }
    }
    currentKind = kind;
    RefreshButtons();
}

ATool* AToolManager::GetActiveTool(int32_t eventKind)
{
    int32_t mods = EVENT_GetKbMods();
    int32_t set = ((mods & 8) ? 4 : 0) + ((mods & 16) ? 2 : 0) + ((mods & 32) ? 1 : 0);
    String name = currentTool;
    AToolRecord* record = ToolRecordNamed(currentTool);
    if (record && record->shortcuts) {
        for (const AKeyShortcut* s = record->shortcuts; !(s->modifiers == 0 && s->eventMask == 255); ++s) {
            if (s->modifiers == set && (s->eventMask & eventKind) != 0 && s->toolName) {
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
        PressButton(name);
        return;
    }
    if (currentButton.Length() > 0)
        ReleaseButton(currentButton);
    PressButton(name);
    currentButton = name;
    MapIterator<String, void*> it(tools);
    for (auto* entry = it.Next(); entry; entry = it.Next()) {
        AToolRecord* record = static_cast<ATool*>(entry->value)->GetRecord();
        if (record->buttonName == name && (record->buttonState == -1 || record->buttonState == 0)) {
            currentTool = entry->key;
            break;
        }
    }
}

void AToolManager::SelectTool(const String& name)
{
    AToolRecord* record = ToolRecordNamed(name);
    if (!record)
        return;
    if (record->defaultTool)
        defaultTool = name;
    SelectButton(record->buttonName);
}

int32_t AToolManager::AfterToolUse()
{
    AToolRecord* record = ToolRecordNamed(currentTool);
    if (!record)
        return 0;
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
    if (record && record->twoStep)
        value /= 2;
    return int16_t(value);
}

void AToolManager::RefreshButtons()
{
    {
        MapIterator<String, void*> it(tools);
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            auto* tool = static_cast<ATool*>(entry->value);
            if (!tool->IsAttached())
                continue;
            if (AToolButton* button = ToolButtonNamed(tool->GetRecord()->buttonName)) {
                button->SetEnabled(tool->IsEnabled());
                button->Show();
            }
        }
    }
    MapIterator<String, void*> it(immediateTools);
    for (auto* entry = it.Next(); entry; entry = it.Next()) {
        auto* tool = static_cast<AImmediateTool*>(entry->value);
        if (!tool->IsAttached())
            continue;
        if (auto* button = Lookup<ACommandButton>(commandButtons, tool->GetRecord()->buttonName)) {
            button->SetEnabled(tool->IsEnabled());
            button->Show();
        }
    }
}

void AToolManager::RunImmediateTool(const String& name)
{
    MapIterator<String, void*> it(immediateTools);
    for (auto* entry = it.Next(); entry; entry = it.Next()) {
        auto* tool = static_cast<AImmediateTool*>(entry->value);
        const String& button = tool->GetRecord()->buttonName;
        if (button == "*" || button == name) {
            tool->Perform();
            return;
        }
    }
}

void AToolManager::PressButton(const String& name)
{
    AToolButton* button = ToolButtonNamed(name);
    if (!button)
        return;
    AToolButtonRecord* record = ToolButtonRecordNamed(name);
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
    if (record && record->twoStep)
        button->SetValue(button->GetValue() - 1);
    else
        button->SetValue(0);
}
