#pragma once

#include "APictPlacement.h"
#include "ARubberLineTracker.h"

class APictLayer;

// "Create Line": a two-point polygon from the press to the release point; a
// drag of less than 5 pixels both ways makes nothing.
class ACreateLine : public ARubberLineTracker {
public:
    ACreateLine(APictLayer* layer, const AScreenPoint& start);

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    APictLayer* fLayer;
    APictPlacement fPlacement;
};
