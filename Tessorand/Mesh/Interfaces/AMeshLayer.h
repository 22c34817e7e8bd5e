#pragma once
// The layer kind "Mesh": it embeds the drawn mesh, whose interaction part
// answers the layer's requests, keeps the nine view flags that the drawing of
// nodes and elements reads, offers the node, element and mesh functions to the
// expressions of its parameters, runs the mesh menus and the mesh text export
// and import, and stores everything under "mshl".
#include <cstdint>
#include <iosfwd>

#include "AGraphicMesh.h"
#include "ALayer.h"
#include "MENU.h"
#include "RES.h"
#include "String.h"

class AMeshExportOptions;

class AMeshLayer : public ALayer {
public:
    // The view flags in their stored order.
    enum ViewFlag : int32_t {
        kElementsOpaque,
        kElementNumbersShown,
        kElementNamesShown,
        kElementIconsShown,
        kNodeMarkersShown,
        kNodeNumbersShown,
        kNodeNamesShown,
        kNodeIconsShown,
        kReservedViewFlag,
        kViewFlagCount
    };
    // Command numbers.
    enum : int16_t {
        kSelectAcute = 110,
        kSelectConnected = 111,
        kSearch = 120,
        kNextSelected = 121,
        kDetach = 130,
        kOpaque = 501,
        kElementNames = 502,
        kElementNumbers = 503,
        kElementIcons = 504,
        kNodeMarkers = 510,
        kNodeNames = 511,
        kNodeNumbers = 512,
        kNodeIcons = 513,
        kRefine = 610,
        kRenumber = 611,
        kSmooth = 612,
        kAutomaticMesh = 616,
        kGotoNode = 701,
        kGotoElement = 702,
        kMeshInfo = 710,
        kElementsInfo = 711,
        kNodesInfo = 712,
        kNodeIcon = 720,
        kElementIcon = 730,
        kNoNodeIcon = 7299,
        kNoElementIcon = 7399,
    };
    // The numbers of the file's mesh import and export.
    static constexpr int32_t kImportError = 2001;
    // A node or element number that the mesh text gives twice.
    static constexpr int32_t kRepeatedNumber = 2013;

    AMeshLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin, const String& kindName,
               ALayerManager* manager);
    // For reading.
    AMeshLayer();
    ~AMeshLayer() override;

    // A new mesh layer's export template: the nodes text, then the elements text.
    static void SetDefaultExportTemplate(const String& text);

    virtual void AddElement(AGraphicElement* element);
    // The node under the point, or a new one there that is not yet in the mesh.
    virtual AGraphicNode* FindOrCreateNodeAt(const AScreenPoint& point);
    virtual AGraphicMesh& GetMesh() { return mesh_; }
    virtual AGraphicMesh* GetItemsMesh() { return &mesh_; }
    virtual void RemoveParameterKey(int32_t itemKind, AOverrideValues::Key key);
    virtual void AddParameterKey(int32_t itemKind, AOverrideValues::Key key);
    virtual bool HasParameterKey(int32_t itemKind, AOverrideValues::Key key);

    void DoCommand(int16_t number) override;
    void UpdateMenus() override;
    // Cut, Copy and Paste never; Import only into an empty mesh, Export only from one with parts.
    void UpdateCommandStates() override;
    void DrawContents(const AScreenRect& clip) override;
    // The outline of the linked domain layer; nothing without a link.
    void DrawOutline() override;
    void ScaleChanged() override;
    void SetLayerInfo(const ALayerInfo& info, const YBlock<AExpression*>* removedKeys) override;
    // The mesh's element values answer first in the context, or in the layer's own.
    void SetEvalContext(AEvalContext* context) override;
    // The colour parameter over the elements; 0 to 100 without a colour expression.
    void ComputeValueRange(double* minimum, double* maximum) override;
    // The layer-wide names, then the element parameters' in order.
    void GetParameterNames(YBlock<String>& names) override;
    // The colour parameter menu: the element parameters from the last to the
    // first, then the layer-wide ones, appended in that order.
    void FillParameterMenu(MENU_Obj menu) override;
    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;

    // The "dExportDBox" dialog; a confirmed one stores the options in the document.
    int32_t AskExportOptions(int32_t* options) override;
    // Writes the delimited text of the mesh; fails at the first failed write.
    void ExportObjects(std::ostream& out, int32_t options, int32_t selectedOnly, int32_t copyDelimiter) override;
    // Reads node and element lines into the mesh, all or nothing; answers none
    // (nothing to undo). Error 2001 on a bad file.
    AObject* ImportObjects(std::istream& in, int32_t options, ARect* bounds, int32_t fromClipboard, int64_t size,
                           int32_t extra) override;

    bool ElementsOpaque() const { return Flag(kElementsOpaque); }
    bool ElementNumbersShown() const { return Flag(kElementNumbersShown); }
    bool ElementNamesShown() const { return Flag(kElementNamesShown); }
    bool ElementIconsShown() const { return Flag(kElementIconsShown); }
    bool NodeMarkersShown() const { return Flag(kNodeMarkersShown); }
    bool NodeNumbersShown() const { return Flag(kNodeNumbersShown); }
    bool NodeNamesShown() const { return Flag(kNodeNamesShown); }
    bool NodeIconsShown() const { return Flag(kNodeIconsShown); }
    // Whether any of the four node flags asks for nodes to be drawn.
    bool AnyNodeFlagSet() const;
    void SetViewFlag(ViewFlag flag, bool on) { flags_[flag] = on ? 1 : 0; }

    // What the drawing asks of the document: icon n of the set in use (none out
    // of range) and the drawing-complete mark.
    virtual RES_Obj GetIcon(int32_t number);
    virtual void SetDrawingComplete(bool complete);

    // Finding and inspecting items: the base's text, then the node or the
    // element under the point.
    String FormatPosition(const AScreenPoint& point) override;
    // "dMeshInfoDBox": the counts of nodes and elements, bandwidth, area and scale.
    virtual void ShowMeshInfo();

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    void Setup();
    bool Flag(ViewFlag flag) const { return flags_[flag] != 0; }
    void ToggleViewFlag(int16_t command);
    void ShowNextSelected();
    bool DomainLinkHasContours();
    void UpdateMeshItems();
    void UpdateIconChecks();
    // The goto, icon, acute, connected and information commands; false for others.
    bool DoFindingCommand(int16_t number);

    AGraphicMesh mesh_;
    int32_t flags_[kViewFlagCount] = {1, 0, 1, 1, 1, 0, 1, 1, 0};
};
