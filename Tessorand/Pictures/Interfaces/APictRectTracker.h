#pragma once

#include "APictPlacement.h"
#include "APoint.h"
#include "ARectTracker.h"

class APictLayer;
class APictObject;

// A rubber rectangle whose release makes one picture object between the
// press and the release point, as an undoable command that selects the new
// object alone. A drag of less than 5 pixels vertically makes nothing.
class APictRectTracker : public ARectTracker {
public:
    // The least vertical distance, in pixels, of a drag that makes an object.
    static constexpr int32_t kMinDrag = 5;

    APictRectTracker(APictLayer* layer, const AScreenPoint& start);

    // The object between the two world corners, the press point first.
    virtual APictObject* MakeObject(const APoint& p, const APoint& q) = 0;

    void Do() override;
    void Undo() override;
    void Redo() override;

    APictObject* GetMadeObject() const { return fPlacement.GetObject(); }

protected:
    APictLayer* GetPictLayer() const { return fLayer; }

private:
    APictLayer* fLayer;
    APictPlacement fPlacement;
};
