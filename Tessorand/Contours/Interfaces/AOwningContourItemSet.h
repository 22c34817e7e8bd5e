// Contours taken out of a family by Cut or Clear: the set owns them while
// they are out, so that a command discarded after the cut deletes them (and
// with them their values).
#pragma once

#include <cstdint>

#include "AContourItemSet.h"

class AOwningContourItemSet : public AContourItemSet {
public:
    AOwningContourItemSet() = default;
    // Deletes the contours only while they are out of the family.
    ~AOwningContourItemSet() override;

    void TakeFrom(ALayerView* view, AGraphicContourFamily& family);
    void PutBack(ALayerView* view, AGraphicContourFamily& family);
    bool OwnsContours() const { return owning_ != 0; }

private:
    int32_t owning_ = 0;
};
