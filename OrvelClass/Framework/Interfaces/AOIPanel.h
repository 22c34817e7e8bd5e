#pragma once
// A widget that wraps a toolkit container and, when it is created, wraps its
// resource children by kind ("name*Kind"), depth first.

#include "AOIWidget.h"

class AOIPanel : public AOIWidget {
public:
    AOIPanel() = default;
    ~AOIPanel() override = default;

    virtual void CreateWithChildren(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    // The wrapper of the panel's resource child at the index, or null.
    virtual AOIWidget* GetChildWrapper(int32_t index);

    // Wraps every resource child of the object whose kind is registered.
    void WrapChildren();
};
