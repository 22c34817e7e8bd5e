#pragma once
// One triangular finite-element mesh: its elements and nodes, each block kept
// sorted by number (ties by identity), with the searches, geometric checks,
// whole-mesh passes and the numbering of nodes for a small bandwidth.
#include <cstdint>
#include <memory>

#include "AObject.h"
#include "APoint.h"
#include "YBlock.h"

class AElement;
class AMeshIndex;
class AMeshNode;

class AMesh : public AObject {
public:
    AMesh();
    // Meshes never share items: a copy starts empty.
    AMesh(const AMesh& other);
    AMesh& operator=(const AMesh& other);
    // Deletes the elements first, then the nodes.
    ~AMesh() override;

    virtual void AddElement(AElement* element);
    virtual void RemoveElement(AElement* element);
    virtual void AddNode(AMeshNode* node);
    virtual void RemoveNode(AMeshNode* node);
    // The nearest node strictly closer than radius / sqrt(2); the first in node order on ties.
    virtual AMeshNode* FindNodeNear(const APoint& p, double radius);
    // The first element in element order that contains the point.
    virtual AElement* FindElementAt(const APoint& p);
    virtual void MergeNodes(AMeshNode* removed, AMeshNode* kept);
    virtual void ReplaceNode(AMeshNode* oldNode, AMeshNode* newNode, const YBlock<AElement*>& elements,
                             bool swapNumbers);
    virtual bool OverlapsAnyElement(const AElement* element);
    virtual bool SegmentCrossesElements(const APoint& start, const APoint& end);
    virtual bool IsInsideAwayFromNodes(const APoint& p);
    virtual bool CheckNoOverlap(const YBlock<AElement*>& unchanged, const YBlock<AElement*>& movedWhole,
                                const YBlock<AElement*>& deformed) const;
    virtual bool HasNoOverlaps();
    virtual void NotifyMoved(const YBlock<AElement*>& unchanged, const YBlock<AElement*>& movedWhole,
                             const YBlock<AElement*>& deformed);
    virtual void NotifyAllMoved();
    virtual int32_t LastElementNumber() const;
    virtual int32_t LastNodeNumber() const;
    virtual int32_t NodeCount() const;
    virtual AMeshNode* NodeAt(int32_t index) const;
    virtual AMeshNode* FindNodeByNumber(int32_t number) const;
    virtual int32_t ElementCount() const;
    virtual AElement* ElementAt(int32_t index) const;
    virtual AElement* FindElementByNumber(int32_t number) const;
    virtual void SmoothNodes();
    virtual void ImproveElements();
    // Consecutive numbers in block order; -1 leaves that kind of item alone.
    virtual void Renumber(int32_t firstElement, int32_t firstNode);
    // The breadth-first numbering of smallest spread over the search's start nodes
    // (every node of a mesh of up to ABandwidthSearch::kFullSearchNodes), as final
    // numbers from the current first number; clears the modified flag. Ctrl-C
    // stops it with the user's cancel.
    virtual void OptimizeNumbering(YBlock<long>& result);
    virtual bool IsOptimized() const;
    // What a stored mesh remembers of its numbering.
    void SetModified(bool modified);
    virtual void NumberBreadthFirst(int32_t start, int32_t& bandwidth, YBlock<long>& result);
    virtual void SortNodes();
    virtual int32_t Bandwidth() const;
    virtual int32_t NodeNeighbourCount(int32_t index) const;
    virtual int32_t NodeElementCount(int32_t index) const;
    virtual bool IsNodeOnBoundary(int32_t index) const;
    virtual bool IsElementOnBoundary(int32_t index) const;
    // Kept until a node moves, an element's nodes change or the blocks change.
    virtual double TotalArea() const;

    // Bulk forms of a run of single changes, with the blocks, numbers and
    // flag that the changes one at a time give, in O(n + k log n).
    void AddElements(const YBlock<AElement*>& elements);
    // The same when the caller lists the elements' nodes in the order of their
    // first use by the elements, each once.
    void AddElementsAndTheirNodes(const YBlock<AElement*>& elements, const YBlock<AMeshNode*>& nodes);
    // Elements still attached to their nodes leave with every node that only they
    // hold, as removing and detaching them one at a time leaves it.
    void RemoveElements(const YBlock<AElement*>& elements);
    // Elements already detached from their nodes leave, with every node of
    // theirs that no element uses any more.
    void RemoveDetachedElements(const YBlock<AElement*>& elements);
    void AddNodes(const YBlock<AMeshNode*>& nodes);
    void RemoveNodes(const YBlock<AMeshNode*>& nodes);

    // The linear forms of the hit queries, which the indexed ones answer alike.
    AMeshNode* ScanNodeNear(const APoint& p, double radius) const;
    AElement* ScanElementAt(const APoint& p) const;
    bool ScanOverlapsAnyElement(const AElement* element) const;
    bool ScanSegmentCrossesElements(const APoint& start, const APoint& end) const;

    static constexpr int16_t kNotConnectedError = 2005;
    static constexpr uint16_t kNotConnectedMessage = 2011;

    // Moves on whenever elements or nodes join or leave the mesh.
    uint64_t MembershipStamp() const { return membershipStamp_; }

private:
    AMeshIndex& Index();
    void Invalidate();
    int32_t SearchBestStart(int32_t bestSpread);

    YBlock<AElement*> elements_;
    YBlock<AMeshNode*> nodes_;
    int32_t modified_ = 0;
    std::unique_ptr<AMeshIndex> index_;
    mutable double totalArea_ = 0;
    // The geometry stamp of the kept area; 0 when there is none.
    mutable uint64_t totalAreaStamp_ = 0;
    uint64_t membershipStamp_ = 1;
};
