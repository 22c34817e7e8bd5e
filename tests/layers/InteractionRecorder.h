/*
 * Takes the place of a real handler and keeps what it is asked in public fields, in the order of
 * the calls. BeginDrag hands out a new token whose destructor counts in the recorder, so a test
 * can tell the end of a drag from the deletion of its token. The recorder must outlive its tokens,
 * since they point into it. The view and token arguments are dropped, so a test cannot see which
 * of them came in.
 */
#pragma once
// An interaction handler of the tracker tests: it records the lasso and drag
// requests it gets and answers the drag bounds, the move check and the
// cursor offer that the test sets.

#include <vector>

#include "AInteractionHandler.h"
#include "AObject.h"
#include "APointList.h"

// A drag token that counts its deletions.
class CountedToken : public AObject {
public:
    // The counter belongs to the caller and must stay valid until the token is deleted.
    explicit CountedToken(int32_t* deletions) : deletions(deletions) {}
    ~CountedToken() override { ++*deletions; }
    int32_t* deletions;
};

class InteractionRecorder : public AInteractionHandler {
public:
    // Serves for moves and for feedback. In feedback entries world is a default point and undo
    // holds the draw argument.
    struct Move {
        AScreenPoint displacement;
        APoint world;
        int32_t undo;
    };
    // Holds its own copies of the points, so it can be read after the call that passed them by
    // reference.
    struct Lasso {
        std::vector<AScreenPoint> path;
        std::vector<APoint> world;
        AScreenRect rect;
        ARect worldRect;
        int32_t toggle;
        int32_t kind;
    };

    void DeselectAllParts(ALayerView*, int32_t kind) override { deselected.push_back(kind); }
    void SelectPartsInPolygon(ALayerView*, const YBlock<AScreenPoint>& path, const APointList& polygon,
                              const AScreenRect& rect, const ARect& worldRect, int32_t toggle, int32_t kind) override
    {
        Lasso lasso{{}, {}, rect, worldRect, toggle, kind};
        for (int32_t i = 0; i < path.Count(); ++i)
            lasso.path.push_back(path.At(i));
        for (int32_t i = 0; i < polygon.Count(); ++i)
            lasso.world.push_back(polygon.GetPoint(i));
        lassos.push_back(lasso);
    }
    AObject* BeginDrag(ALayerView*, AGraphicItem*, int32_t kind, const AScreenPoint& point) override
    {
        beginKind = kind;
        beginPoint = point;
        // No pointer to the token is kept: the caller has to delete it, and tokensDeleted shows
        // whether it did.
        return A_NEW CountedToken(&tokensDeleted);
    }
    void GetDragBounds(AScreenRect* out, ALayerView*, AObject*) override
    {
        ++boundsAsked;
        *out = bounds;
    }
    void DrawDragFeedback(ALayerView*, AObject*, const AScreenPoint& displacement, int32_t draw) override
    {
        feedback.push_back({displacement, APoint(), draw});
    }
    bool CanMoveBy(ALayerView*, AObject*, const AScreenPoint&) override
    {
        // Counted before the answer, so refused moves are included.
        ++moveChecks;
        return canMove;
    }
    void MoveBy(ALayerView*, AObject*, const AScreenPoint& displacement, const APoint& world, int32_t undo) override
    {
        moves.push_back({displacement, world, undo});
    }
    void EndDrag(ALayerView*, AObject*, int32_t undo) override { ends.push_back(undo); }
    int32_t OfferMeshTo(ALayerView*, AObject*) override { return offer; }

    std::vector<int32_t> deselected;
    std::vector<Lasso> lassos;
    int32_t beginKind = 0;
    AScreenPoint beginPoint;
    int32_t tokensDeleted = 0;
    AScreenRect bounds;
    int32_t boundsAsked = 0;
    std::vector<Move> feedback;
    // Moves are allowed unless a test turns this off.
    bool canMove = true;
    int32_t moveChecks = 0;
    std::vector<Move> moves;
    std::vector<int32_t> ends;
    int32_t offer = 0;
};
