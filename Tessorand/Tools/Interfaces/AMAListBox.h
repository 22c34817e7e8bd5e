#pragma once

#include <cstdint>

#include "AListBox.h"

class AOIPanel;

// The list of the add-several dialog (kind "MAListBox"): a header row per layer
// (its label, the layer's name, has no leading blank) and a row per parameter (a
// blank and the parameter's name). Events that reach it on a header row are dropped.
class AMAListBox : public AListBox {
public:
    AMAListBox(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~AMAListBox() override = default;

    static AOIWidget* Create(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t extra);

    void OnListEvent215(int32_t code) override;

    // True when the row's label is a layer's: it does not begin with a blank.
    bool IsHeaderRow(int32_t row);
};
