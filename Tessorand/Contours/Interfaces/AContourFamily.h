// The ordered contours of one layer, parents first, each with its innermost
// enclosing contour as parent. Answers which contour lies at a point, whether
// geometry would cross a member, and owns the interpolator of the layer's
// values. The family owns its contours.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AContour.h"
#include "AContourGrid.h"
#include "AContourIndex.h"
#include "AContourSegmentIndex.h"
#include "AObject.h"
#include "YBlock.h"

class AEvalContext;
class AInterpolator;

class AContourFamily : public AObject {
public:
    AContourFamily();
    AContourFamily(const AContourFamily&) = delete;
    AContourFamily& operator=(const AContourFamily&) = delete;
    ~AContourFamily() override;

    virtual void AddContour(AContour* contour);
    // Hands the contour back to the caller; nothing when it is not a member.
    virtual void RemoveContour(AContour* contour);
    virtual int32_t ContourCount() const;
    virtual AContour* ContourAt(int32_t i) const;
    virtual AContour* GetContour(int32_t i) const;
    virtual bool NoContourCrossesSegment(const ALine& segment) const;
    virtual bool NoContourCrossesPolygon(const APointList& points) const;
    // The contour must not be a member.
    virtual bool NoContourCrossesContour(const AContour& contour) const;
    // A negative tolerance: the innermost contour with the fallback; 0: without it.
    virtual AContour* FindContourNear(const APoint& p, double tolerance);
    virtual AContour* InnermostContourAt(const APoint& p, bool noFallback);
    // True when the fallback answers every point with a contour: some top-level member is
    // not a one-point contour.
    bool HasFallbackCandidate() const;
    virtual double ValueAt(const AEvalContext& context);
    virtual bool ContoursAreDisjoint() const;
    // What ContoursAreDisjoint answers after the listed members moved: only
    // the pairs with a moved contour are asked while the family is known to
    // be free of crossings, every pair otherwise.
    virtual bool MovedContoursAreDisjoint(const std::vector<AContour*>& moved) const;
    // Asks every pair of the family as it stands; a pass sets the flag.
    bool CheckCrossings();
    // After an accepted edit of the listed members the flag holds while they
    // meet no other member.
    void ConfirmMoved(const std::vector<AContour*>& moved);
    bool IsKnownFreeOfCrossings() const { return knownDisjoint_; }
    // For edits of member geometry outside the family's own paths.
    void ForgetCrossings() { knownDisjoint_ = false; }
    // Also tells the family that member geometry may have changed.
    virtual void MarkDirty();
    virtual void SortByNesting();
    // The same sort for geometry known to hold no crossing or touching pair,
    // which therefore needs no count of contacts.
    void SortByNestingWithoutCrossings();
    // The sort after the listed members moved from the former rectangles, in
    // a family known to be free of crossings before and after: the parents
    // are unique then, so only those of contours the move can reach are
    // computed again. The order is the full sort's.
    void SortByNestingAfterMove(const std::vector<AContour*>& moved, const std::vector<ARect>& former);
    // The value of the contour a vertex tag names; it must not depend on the
    // vertex. The plain family has no values.
    virtual double SampleValue(uint64_t tag, AEvalContext& context);
    virtual uint32_t NextContourNumber();
    virtual void RebuildInterpolator();

    // The member order with each member's parent: what a tentative edit that
    // is taken back must leave as it was.
    struct Arrangement {
        std::vector<AContour*> order;
        std::vector<AContour*> parents;
    };
    Arrangement SaveArrangement() const;
    // The members must be those saved, with the geometry they had then.
    void RestoreArrangement(const Arrangement& arrangement);
    // Puts the members in the given order when it is an order of the family
    // as it nests now (every contour after its parent, every subtree whole),
    // so that a stored family reads back in the order it was written; false,
    // and the order as it was, otherwise.
    bool TakeStoredOrder(const std::vector<AContour*>& order);

    // The check of a rigid move of some members without the whole family,
    // while the family is known to be free of crossings: PrepareLocalCheck
    // makes the order and the index current; the members then move
    // tentatively, the index still holding where they were.
    void PrepareLocalCheck();
    // Whether a pair with a listed contour crosses or touches, asked only of
    // the contours the index finds near the moved ones.
    bool MovedContoursCrossLocally(const std::vector<AContour*>& moved) const;
    // Whether the moved contours, and every contour whose first vertex lies
    // near where they were or are, keep their parents.
    bool MoveKeepsParents(const std::vector<AContour*>& moved, const std::vector<ARect>& former) const;
    // What MarkDirty does after a rigid move of the listed members, while the
    // index follows their rectangles.
    void MembersMoved(const std::vector<AContour*>& moved);
    // Moves on whenever parents may change (sorts, additions, removals, edits).
    uint64_t GetParentsVersion() const { return parentsVersion_; }

    // The members whose grown rectangles can meet the rectangle, in no order:
    // the array order is not rebuilt, so that adding members one by one, each
    // asked first, stays linear.
    void CandidatesMeeting(const ARect& rect, std::vector<AContour*>& out) const;
    // The members whose cells come within reach of the path through the points, in
    // no order: among them every member that meets the points, and every one whose
    // rectangle holds one of them.
    void CandidatesAlong(const APointList& points, std::vector<AContour*>& out) const;
    // Whether the test holds for one of CandidatesAlong's members, asking them one by one
    // until it does.
    bool AnyMemberAlong(const APointList& points, const std::function<bool(AContour*)>& test) const;
    // The member with this serial, or none.
    AContour* ContourWithSerial(uint32_t serial) const;
    AInterpolator* GetInterpolator() const { return interpolator_; }
    bool IsDirty() const { return dirty_; }
    // Members in array order.
    void SortInFamilyOrder(std::vector<AContour*>& members) const;
    // Changes with every change of the members or their geometry, for an index
    // that a caller keeps beside the family in its attachment, which lives as
    // long as the family.
    uint64_t GetGeneration() const { return generation_; }
    std::shared_ptr<void>& Attachment() const { return attachment_; }

private:
    // The nesting sort over every contour; then the forest, the
    // index and the contact count follow the array again.
    void FullSort();
    void ComputeParents();
    void ComputeParentsNear(const std::vector<AContour*>& moved, const std::vector<ARect>& former);
    AContour* ParentOf(AContour* c, std::vector<int32_t>& candidates) const;
    void OrderByPlacement();
    void NumberSlots() const;
    // Without contacts between closed members, an addition or a removal changes the
    // parents of the contours in its rectangle only, and the sort reverses
    // every group of children: the forest's parity records that reversal.
    void PlaceNew(AContour* x);
    void Adopt(AContour* x, AContour* parent);
    void DetachFast(AContour* x);
    AContour* EnclosingOf(AContour* c) const;
    int64_t ContactsOf(AContour* c) const;
    int64_t AllContacts() const;
    void RebuildForest();
    void RebuildIndex();
    void EnsureIndex() const;
    // The points as the index's path, with the reach of the touching tolerance around them.
    std::vector<APoint> PathOf(const APointList& points, double& rx, double& ry) const;
    // Writes the forest's preorder into the array when it is behind.
    void Materialize() const;
    void Candidates(const APoint& p, double reach, std::vector<AContour*>& out) const;
    void RefreshFallbackCandidates() const;
    AContour* Fallback(const APoint& p) const;
    // Where a sort after a move reaches: around the moved contours where they are and were.
    std::vector<ARect> MoveReach(const std::vector<AContour*>& moved, const std::vector<ARect>& former) const;
    // Whether a pair with a listed contour crosses or touches, each pair asked
    // in array order as the loop over all pairs asks it.
    bool AnyCrossingWith(const std::vector<AContour*>& moved) const;
    // Whether another member lies within reach of a listed contour, by the index.
    bool AnyMemberNear(const std::vector<AContour*>& moved) const;
    // The innermost closed contour around the first vertex after a tentative
    // move of the listed members, which the index holds where they were.
    AContour* EnclosingAfterMove(const AContour* c, const std::vector<AContour*>& moved) const;
    // The index's candidates meeting the box, the moved members replaced by
    // themselves where they are now.
    void CandidatesAfterMove(const ARect& box, const std::vector<AContour*>& moved, std::vector<AContour*>& out) const;

    AContour*& Head(AContour* parent) { return parent ? parent->firstChild_ : topFirst_; }
    AContour*& Tail(AContour* parent) { return parent ? parent->lastChild_ : topLast_; }
    void InsertBefore(AContour* parent, AContour* before, AContour* c);
    void Unlink(AContour* parent, AContour* c);

    mutable YBlock<AContour*> contours_;
    mutable bool orderStale_ = false;
    int32_t count_ = 0;
    AInterpolator* interpolator_;
    uint32_t serialCounter_ = 0;
    bool dirty_ = false;
    std::unordered_map<uint32_t, AContour*> bySerial_;

    AContour* topFirst_ = nullptr;
    AContour* topLast_ = nullptr;
    // Set when the current order of every group of children is the reverse of its links.
    bool flipped_ = false;
    mutable AContourIndex index_;
    mutable bool indexValid_ = false;
    mutable int32_t indexBase_ = 0;
    bool contactsValid_ = false;
    // Pairs of closed members that cross or touch; the fast path needs none.
    int64_t contactPairs_ = 0;
    AContourGrid closedGrid_;
    bool knownDisjoint_ = false;
    bool sortWithoutContacts_ = false;
    uint64_t generation_ = 0;
    mutable std::shared_ptr<void> attachment_;
    uint64_t parentsVersion_ = 0;
    // The top-level contours that are not one-point, in family order, for
    // Fallback; current while both versions are those it was made under.
    mutable std::vector<AContour*> fallbackCandidates_;
    mutable uint64_t fallbackGeneration_ = ~uint64_t(0);
    mutable uint64_t fallbackParentsVersion_ = ~uint64_t(0);
    // The candidates' places, their segment index once enough points asked, the pass that last
    // measured each and the smallest squared distance of its segments seen in that pass.
    mutable std::unordered_map<const AContour*, int32_t> fallbackIds_;
    mutable std::unique_ptr<AContourSegmentIndex> fallbackIndex_;
    mutable std::vector<uint32_t> fallbackMeasured_;
    mutable std::vector<double> fallbackNearest_;
    mutable uint32_t fallbackPass_ = 0;
    mutable int32_t fallbackScans_ = 0;
    mutable bool fallbackIndexable_ = true;
    // The last indexed answer's point and distance, when it was not negative: a grid's next block
    // lies near, and its answer within that distance plus the step.
    mutable bool fallbackHasLast_ = false;
    mutable APoint fallbackLastPoint_;
    mutable double fallbackLastDistance_ = 0;
};
