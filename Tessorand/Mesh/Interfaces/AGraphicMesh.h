#pragma once
// The mesh a mesh layer shows and edits: a mesh of drawn elements and drawn
// nodes with their override values (the icons among them under key -3), hit
// tests, selection and the hand-over of the selection to cut, paste and undo.
// Stored under "gmsh".
#include <cstdint>
#include <vector>

#include "AElemOverrideValues.h"
#include "AGraphicItem.h"
#include "AInteractionHandler.h"
#include "AMesh.h"
#include "ANodeOverrideValues.h"
#include "AStreamable.h"
#include "DrawCall.h"
#include "YBlock.h"

class AExpression;
class AGraphicElement;
class AGraphicNode;
class AMeshCanvas;
class AProgressDialog;
class ALayer;
class ParametersInfoBlock;

class AGraphicMesh : public AMesh, public AGraphicItem, public AInteractionHandler, public AStreamable {
public:
    static constexpr AOverrideValues::Key kIconKey = -3;
    enum : int32_t { kNodeItems = 1, kElementItems = 2 };
    // Part kinds of FindPart.
    enum : int32_t { kNoPart = 0, kNodePart = 1, kElementPart = 2 };
    // The arrow tool's cursor query, which looks for nodes only.
    static constexpr int32_t kCursorQueryMode = 6;

    AGraphicMesh();
    explicit AGraphicMesh(ALayer* owner);
    AGraphicMesh(const AGraphicMesh& other);
    AGraphicMesh& operator=(const AGraphicMesh& other);
    // The element values, then the node values, then the items.
    ~AGraphicMesh() override;

    virtual AGraphicNode* FindNodeAt(ALayerView* view, const AScreenPoint& point);
    virtual AGraphicElement* FindElementAt(ALayerView* view, const AScreenPoint& point);
    virtual AGraphicNode* GraphicNodeAt(int32_t index) const;
    virtual AGraphicElement* GraphicElementAt(int32_t index) const;
    virtual bool AnyElementOverlapsPolygon(const APointList& polygon) const;
    virtual YBlock<AGraphicElement*> CollectElementsInPolygon(const APointList& polygon) const;
    // The node and element information dialogs, built above the mesh, register
    // how they run on an item and its evaluation point (kind 1 node, 2 element).
    using InfoDialogRunner = void (*)(ALayerView* view, AGraphicMesh& mesh, AGraphicItem* item, int32_t kind,
                                      const APoint& point);
    static void SetInfoDialogRunner(InfoDialogRunner runner);
    // Without an item the first selected one; nothing without a selected one.
    virtual void ShowNodeInfo(ALayerView* view, AGraphicNode* node);
    virtual void ShowElementInfo(ALayerView* view, AGraphicElement* element);
    virtual int32_t SelectedNodeCount() const;
    virtual int32_t SelectedElementCount() const;
    // The progress bar shows the node index.
    virtual void SmoothAllNodes(AProgressDialog& progress);
    // The progress, when given, advances by one per smoothed node.
    virtual void SmoothSelectedNodes(AProgressDialog* progress);
    virtual void InvalidateNodePositions(ALayerView* view);
    // The overlap check after a move: false when an element that moved overlaps
    // one that did not, or another deformed one, where their screen boxes meet.
    virtual bool ValidateMove(ALayerView* view, const YBlock<AElement*>& unchanged, const YBlock<AElement*>& movedWhole,
                              const YBlock<AElement*>& deformed, const AScreenRect& dragRect, int32_t dragFlag);
    virtual void SetSelectedNodesIcon(ALayerView* view, int32_t icon);
    virtual void SetSelectedElementsIcon(ALayerView* view, int32_t icon);
    // Icon 0 removes the override.
    virtual void SetNodeIcon(AGraphicNode* node, int32_t icon);
    virtual void SetElementIcon(AGraphicElement* element, int32_t icon);
    virtual int32_t GetNodeIcon(AGraphicNode* node);
    virtual int32_t GetElementIcon(AGraphicElement* element);
    virtual bool NodeHasIcon(AGraphicNode* node);
    virtual bool ElementHasIcon(AGraphicElement* element);
    // False when NodeHasIcon, or ElementHasIcon, is false for every item.
    bool AnyNodeHasIcon();
    bool AnyElementHasIcon();
    virtual void SyncOverrideKeys(ALayer& layer, const ParametersInfoBlock& parameters,
                                  const YBlock<AExpression*>* removedKeys);
    virtual void AddParameterKey(int32_t kind, AOverrideValues::Key key);
    virtual void RemoveParameterKey(int32_t kind, AOverrideValues::Key key);
    virtual bool HasParameterKey(int32_t kind, AOverrideValues::Key key);
    virtual void AddParameterKeys(const ParametersInfoBlock& parameters);
    virtual GeneralValue GetNodeValue(int32_t ignored, AOverrideValues::Key key, int32_t index, int32_t errorTolerant);
    virtual GeneralValue GetElementValue(int32_t ignored, AOverrideValues::Key key, int32_t index,
                                         int32_t errorTolerant);
    virtual void UseElementOverrides(AEvalContext& context);

    void GetBounds(ALayerView* view, AScreenRect* out) override;
    // On the screen: the elements meeting the update rectangle filled in few
    // polygons per fill class, then each shared edge once, the nodes, then the
    // element labels and icons. Printing draws element by element. The context
    // is the toolkit widget drawn into.
    void DrawIfInRect(ALayerView* view, intptr_t context, const AScreenRect& update) override;
    void DrawForPrinting(ALayerView* view, intptr_t context, const AScreenRect& update);

    // Fill classes -2 to 21 map to lists 0 to 23.
    static constexpr int32_t kFillLists = 24;
    // A polygon is drawn as soon as a list holds more counted points.
    static constexpr int32_t kFlushPoints = 1000;
    // The user flag that marks the elements of the update area while drawing.
    static constexpr int32_t kDrawnFlag = 1;
    // The sorting pass looks for a pending Ctrl-C at every element index of this multiple.
    static constexpr int32_t kBreakCheckInterval = 100;

    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;
    void DeselectAllParts(ALayerView* view, int32_t kind) override;
    void SelectAllParts(ALayerView* view) override;
    void SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    void TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    void SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>& path, const APointList& polygon,
                              const AScreenRect& rect, const ARect& worldRect, int32_t toggle, int32_t kind) override;
    // Over a node "AboveNodeCursor", elsewhere "NormalCursor".
    ACursorHandle GetCursor(ALayerView* view, AGraphicItem* part, int32_t kind) override;
    int32_t GetPartCount() override;
    int32_t GetSelectedCount() override;
    AObject* CreateTransferContainer(ALayerView* view) override;
    void RemoveTransferred(ALayerView* view, AObject* container) override;
    AObject* TakeSelection(ALayerView* view, AObject* container) override;
    void RestoreTaken(ALayerView* view, AObject*& container) override;
    int32_t GetKind() override;
    void TransferDone(ALayerView* view, AObject* container, int32_t undone) override;
    // The value and this mesh go to the object's drawn-mesh hook; its answer is returned.
    // A drag token of this mesh answers whether it drags a single node.
    int32_t OfferMeshTo(ALayerView* view, AObject* object) override;
    // The drag protocol through an AMeshSelectionMover of the selection, or of the node pressed.
    AObject* BeginDrag(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;
    void GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token) override;
    void DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t draw) override;
    bool CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement) override;
    void MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                int32_t undo) override;
    void EndDrag(ALayerView* view, AObject* token, int32_t undo) override;
    // Kind 1 the node's dialog, kind 2 the element's.
    void ShowPartInfo(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;

    // An element reference that yields no element fails the read.
    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    // ValidateMove testing every pair, the reference of its answer.
    bool ValidateMoveByPairs(ALayerView* view, const YBlock<AElement*>& unchanged, const YBlock<AElement*>& movedWhole,
                             const YBlock<AElement*>& deformed);

    ANodeOverrideValues& NodeValues() { return nodeValues_; }
    AElemOverrideValues& ElementValues() { return elementValues_; }

private:
    void RegisterIconKey();
    // The elements of one fill class met by the update area, in their order, with their corners
    // in toolkit points and the elements that may draw a label or an icon.
    struct DrawList {
        std::vector<AGraphicElement*> elements;
        std::vector<uint16_t> counts;
        std::vector<DrawPoint> corners;
        std::vector<AGraphicElement*> decorated;
    };
    void SortForDrawing(ALayerView* view, const AMeshCanvas& canvas, const AScreenRect& update, bool dimmed,
                        bool marked, DrawList* lists);
    void FillLists(ALayerView* view, AMeshCanvas& canvas, bool dimmed, const DrawList* lists);
    void DrawEdges(ALayerView* view, AMeshCanvas& canvas, bool dimmed, const DrawList* lists,
                   const AScreenRect& update);
    void DrawNodes(ALayerView* view, intptr_t context, const AScreenRect& update);
    void ReadElements(AStreamBase& stream);
    void ConvertOldIcons();
    // Both selection counts, counted again only when the selection or the mesh's items changed.
    void CountSelected() const;

    ANodeOverrideValues nodeValues_;
    AElemOverrideValues elementValues_;
    struct SelectedCounts {
        uint64_t selectionStamp = 0;
        uint64_t membershipStamp = 0;
        int32_t nodes = 0;
        int32_t elements = 0;
        // Every node of the plain class, whose drawing MayDraw foretells.
        bool plainNodes = true;
        // No node kept a screen position, while AGraphicNode::PositionsKept stood at this.
        bool noPositions = false;
        uint64_t positionsKept = 0;
    };
    mutable SelectedCounts selected_;
};
