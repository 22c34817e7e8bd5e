#pragma once

#include <cstdint>
#include <vector>

#include "AObject.h"
#include "AStreamable.h"
#include "Map.h"
#include "String.h"
#include "YBlock.h"

class ADocument;
class AExpression;
class ALayer;
class ALayerInfo;
class AScroller;
class AToolManager;
class AValueRowList;

// The layers of one document: the Root layer, under which every layer hangs, the
// current layer, a dictionary from upper-cased layer names to layers, and the links
// to the document, its view and its tool manager. The current layer is always the
// Root's first child; the current position says where it belongs in the layer order.
// The visual tree owns the layers: the manager deletes only those it drops. Stored
// under "LMgr".
class ALayerManager : public AObject, public AStreamable {
public:
    // Aspects announced by the manager and, after a layer step, by the document.
    static constexpr int32_t kLayersApplied = 5202;
    static constexpr int32_t kLayersShown = 5203;
    static constexpr int32_t kLayerStepped = 15;

    // One pair of the table of a new document's layers.
    struct LayerSpec {
        const char* name;
        const char* kindName;
    };

    ALayerManager();
    ALayerManager(const ALayerManager&) = delete;
    ALayerManager& operator=(const ALayerManager&) = delete;
    // Frees the dictionary; the Root layer goes only when no view holds it.
    ~ALayerManager() override;

    virtual ALayer* CreateLayer(const String& name, const String& kindName, ALayer* parent);
    // The table ends with a null name.
    virtual void Initialize(const LayerSpec* table);
    virtual int16_t GetLayerCount();
    virtual ALayer* GetLayer(int32_t position);
    virtual ALayer* GetCurrentLayer();
    virtual void SetCurrentLayer(ALayer* layer);
    virtual ALayer* GetRootLayer();
    virtual bool HasLayer(const String& name);
    // Null for a name that is not in the dictionary.
    virtual ALayer* GetLayerByName(const String& name);
    virtual void RenameLayer(ALayer* layer, const String& newName);
    virtual void RemoveLayerName(const String& name);
    virtual void RefreshAll();
    virtual void SetDocument(ADocument* document);
    virtual ADocument* GetDocument();
    virtual void SetView(AScroller* view);
    virtual AScroller* GetView();
    virtual void SetToolManager(AToolManager* manager);
    virtual AToolManager* GetToolManager();
    virtual int32_t GetTypeHoldsContours(const String& kindName);
    virtual int32_t GetTypeHasParameters(const String& kindName);
    virtual bool IsDomainType(const String& kindName);
    virtual bool IsGridType(const String& kindName);
    virtual bool IsMeshType(const String& kindName);
    virtual bool IsRootName(const String& name);
    virtual void ClearLayerFlag(const String& name);
    virtual void SetLayerFlag(const String& name);
    // False for a name that is not in the dictionary.
    virtual bool IsLayerVisible(const String& name);
    virtual void SetLayerVisible(ALayer* layer, int32_t visible);
    virtual void ShowAllLayers();
    virtual void HideOtherLayers();
    // 0 when nothing changed (an end of the order, or no visible layer reached).
    virtual int32_t SelectPreviousLayer();
    virtual int32_t SelectNextLayer();
    virtual void GetLayerTypeNames(std::vector<String>& names);
    virtual void CopyLayerInfos(YBlock<ALayerInfo*>& infos, int32_t* position);
    virtual void ApplyLayerInfos(YBlock<ALayerInfo*>& infos, const YBlock<AExpression*>* removedKeys, int32_t redraw);
    // One row per parameter of the item kind (0 the layer's own objects, 1 nodes,
    // 2 elements or blocks).
    virtual void GetValueRows(ALayer* layer, int32_t itemKind, AValueRowList& rows);
    virtual void InstallInDocument(ADocument* document, AScroller* view);
    // The view and with it the layer tree went (its window closed): the manager holds
    // no layer any more.
    virtual void ForgetLayers();

    // The visible flag of a named layer, under the name the tools use.
    bool GetLayerFlag2(const String& name) { return IsLayerVisible(name); }
    int32_t GetCurrentPosition() const { return fCurrentPosition; }

    void Write(AStreamBase& stream) override;
    // A dictionary count that the bytes left cannot hold, or an entry without a
    // layer, fails the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    void EnterName(const String& name, ALayer* layer);
    void LinkToDomainAndContours(ALayer* layer);
    int32_t StepTo(int32_t direction);
    void DropLayersNotIn(YBlock<ALayerInfo*>& infos);
    ALayer* AttachDescribed(ALayerInfo* info, const YBlock<AExpression*>* removedKeys);

    ALayer* fRoot = nullptr;
    ALayer* fCurrent = nullptr;
    int32_t fCurrentPosition = -1;
    AToolManager* fToolManager = nullptr;
    ADocument* fDocument = nullptr;
    AScroller* fView = nullptr;
    Map<String, void*> fNames;
};

// True when the name can stand as an identifier in expressions: it starts with a
// letter and holds none of , * / + - = > < & | ~ ' and the full stop.
bool IsValidName(const String& name);
