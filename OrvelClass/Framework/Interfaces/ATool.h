#pragma once
// Base of the interactive tools. The tool manager makes one of every
// registered tool per document, attaches the tools that serve the current
// layer's kind to that layer and hands each mouse event on the layer to the
// tool chosen by the current tool button and the modifier keys. Points are
// the layer's logical coordinates. Subclasses override the On operations
// and IsEnabled.

#include <cstdint>

#include "AObject.h"
#include "AScreenPoint.h"

class ALayerView;
class AOIWidget;
class AToolManager;
struct AToolRecord;

class ATool : public AObject {
public:
    ATool(AToolManager* manager, AToolRecord* record);
    ~ATool() override = default;
    ATool(const ATool&) = delete;
    ATool& operator=(const ATool&) = delete;

    virtual void AttachLayer(ALayerView* layer);
    virtual void DetachLayer();
    virtual bool IsAttached();
    // Whether the tool's button is enabled.
    virtual int32_t IsEnabled();
    virtual void AdjustCursor(const AScreenPoint& point);
    // Non-zero answers of OnClick and OnDrag end a one-time use of the tool.
    virtual int32_t Click(const AScreenPoint& point);
    virtual int32_t Drag(const AScreenPoint& point);
    virtual int32_t DoubleClick(const AScreenPoint& point);
    virtual int32_t IsReady();
    virtual void OnAdjustCursor(const AScreenPoint& point);
    virtual int32_t OnClick(const AScreenPoint& point);
    virtual int32_t OnDrag(const AScreenPoint& point);
    virtual int32_t OnDoubleClick(const AScreenPoint& point);
    virtual bool IsShiftDown();
    virtual bool IsCtrlDown();
    virtual bool IsModifier32Down();
    virtual ALayerView* GetLayer();
    virtual AOIWidget* GetButton();
    virtual bool HasButton();
    // The state of the pressed tool button.
    virtual int16_t GetButtonValue();

    // 5200 and 5201 of the tool's layer go on to the tool's dependents as
    // 5700 and 5701 with the layer as the value.
    void Update(int32_t aspect, AObject* sender, intptr_t value) override;

    AToolManager* GetToolManager() const { return manager; }
    AToolRecord* GetRecord() const { return record; }

    // Loads the tools' default cursor ("crDefaultCursor" of "TessorandMod").
    static void LoadDefaultCursor();

private:
    ALayerView* layer = nullptr;
    AOIWidget* button = nullptr;
    AToolManager* manager;
    AToolRecord* record;
};
