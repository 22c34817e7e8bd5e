// The drag token of a move of the selected contours: the marked contours
// (the highlighted ones, so that islands go with their outline) move together.
#pragma once

#include <cstdint>
#include <vector>

#include "AObject.h"
#include "APoint.h"

class AGraphicContour;
class AGraphicContourFamily;

class AContourSelectionMover : public AObject {
public:
    // The selected contours of the family.
    virtual void Fill(AGraphicContourFamily& family);
    // Marks exactly the highlighted contours of the family.
    virtual void SetupMarks(AGraphicContourFamily& family);
    // 0 when the move is valid, else 3006 (a crossing and a broken nesting
    // rule alike); geometry and order are as before when it returns.
    virtual uint16_t CheckMove(AGraphicContourFamily& family, const APoint& worldOffset);
    // A refusal fills the pending error (kind 2, error 3002) and fails silently.
    virtual bool CanMove(AGraphicContourFamily& family, const APoint& worldOffset);
    virtual void Apply(AGraphicContourFamily& family, const APoint& worldOffset);

    const std::vector<AGraphicContour*>& Contours() const { return contours_; }

private:
    static void MoveMarked(AGraphicContourFamily& family, const APoint& worldOffset);

    std::vector<AGraphicContour*> contours_;
};
