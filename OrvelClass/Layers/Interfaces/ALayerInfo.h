#pragma once

#include <cstdint>

#include "AObject.h"
#include "ParametersInfoBlock.h"
#include "String.h"

class AExpression;
class AFunCxList;
class ALayer;
class ALayerManager;
class AParameterInfo;
class ASearchRequest;
class AStreamBase;
class AValueType;

// The description of one layer: name, units text, kind, flags, parameters, the last
// search request and the export template. Parameters are addressed through a kind
// mask (16 layer-wide, 32 element, 64 node, 128 block, 0xffff all): a parameter
// matches when its kind and the mask share a bit; an index counts the matching ones.
// Copies share the expressions of the parameters they were copied from.
class ALayerInfo : public AObject {
public:
    static constexpr int32_t kLayerWide = 16;
    static constexpr int32_t kAllKinds = 0xffff;

    ALayerInfo(const String& kindName, ALayerManager* manager, ALayer* owner);
    // The layers dialog's record.
    ALayerInfo(const String& name, int32_t showUnits, const String& units, const String& kindName, int32_t firstFlag,
               int32_t active, int32_t visible, int32_t lastFlag, ALayer* owner, ALayerManager* manager);
    // For reading: empty texts, no parameters, no search request.
    ALayerInfo();
    ALayerInfo(const ALayerInfo& other);
    ALayerInfo& operator=(const ALayerInfo& other);
    // Deletes the descriptors and the search request, not the expressions.
    ~ALayerInfo() override;

    virtual void SetName(const String& name);
    virtual String GetName();
    virtual void SetDescription(const String& units);
    virtual String GetDescription();
    virtual void SetOptions(int32_t options);
    virtual int32_t GetOptions();
    virtual int32_t HoldsContours();
    virtual int32_t TypeHasParameters(ALayerManager* manager);
    virtual bool IsDomainType(ALayerManager* manager);
    virtual bool IsMeshType(ALayerManager* manager);
    virtual bool IsGridType(ALayerManager* manager);
    virtual int32_t CountParameters(int32_t mask);
    virtual int32_t CountParametersWithGlobal(int32_t mask);
    virtual void AddParameter(int32_t kind, const String& name, const String& units, AValueType* type,
                              AExpression* expression);
    virtual void SetParameterExpression(int32_t mask, const String& name, AExpression* expression);
    virtual bool HasParameter(int32_t mask, const String& name);
    virtual void SetParameterName(int32_t mask, const String& name, int32_t index);
    virtual String GetParameterName(int32_t mask, int32_t index);
    virtual void SetParameterText(int32_t mask, const String& units, int32_t index);
    virtual String GetParameterTextByName(int32_t mask, const String& name);
    virtual String GetParameterText(int32_t mask, int32_t index);
    virtual void SetParameterType(int32_t mask, AValueType* type, int32_t index);
    virtual AValueType* GetParameterTypeByName(int32_t mask, const String& name);
    virtual AValueType* GetParameterType(int32_t mask, int32_t index);
    virtual String GetParameterTypeName(int32_t mask, int32_t index);
    virtual void SetParameterExpressionText(int32_t mask, const String& text, int32_t index);
    virtual String GetParameterExpressionText(int32_t mask, int32_t index);
    virtual AExpression* GetParameterExpressionByName(int32_t mask, const String& name);
    virtual AExpression* GetParameterExpression(int32_t mask, int32_t index);
    virtual void SetParameterKind(int32_t kind, int32_t index);
    virtual int32_t GetParameterKind(int32_t index);
    // A new Real parameter with the expression "0", directly after position p.
    virtual void InsertParameter(int32_t kind, int32_t position, const String& name);
    virtual void DeleteParameter(int32_t index);
    // A copy with a copy of the expression, inserted before the source.
    virtual void DuplicateParameter(int32_t index);
    virtual void MoveParameterUp(int32_t mask, int32_t index);
    virtual void MoveParameterDown(int32_t mask, int32_t index);
    virtual void SetFunCxList(AFunCxList* list);
    // Case-sensitive.
    virtual AParameterInfo* FindParameter(int32_t mask, const String& name);
    // The array index of the index-th matching descriptor; 0 when there is none.
    virtual int32_t GetParameterSlot(int32_t mask, int32_t index);
    virtual AParameterInfo* GetParameter(int32_t mask, int32_t index);
    // The array index of the n-th (from 1) descriptor whose kind is exactly `kind`, or -1.
    virtual int32_t FindParameterOfKind(int32_t kind, int32_t n);
    virtual ASearchRequest* GetSearchRequest();
    virtual void SetSearchRequest(const ASearchRequest& request);
    virtual String GetExportTemplate();
    virtual void SetExportTemplate(const String& text);

    // Whether a parameter at another index has the name, ignoring letter case.
    bool IsParameterNameUsed(const String& name, int32_t index);
    // The kind's holds-contours flag, under the name the information dialog uses.
    int32_t GetTypeCode() { return HoldsContours(); }

    const String& GetKindName() const { return fKindName; }
    const ParametersInfoBlock& GetParameters() const { return fParameters; }
    int32_t GetShowUnits() const { return fShowUnits; }
    int32_t GetFirstFlag() const { return fFirstFlag; }
    void SetFirstFlag(int32_t flag) { fFirstFlag = flag; }
    int32_t IsActive() const { return fActive; }
    void SetActive(int32_t active) { fActive = active; }
    int32_t IsVisible() const { return fVisible; }
    void SetVisible(int32_t visible) { fVisible = visible; }
    int32_t GetLastFlag() const { return fLastFlag; }
    void SetLastFlag(int32_t flag) { fLastFlag = flag; }
    ALayer* GetOwnerLayer() const { return fOwner; }
    void SetOwnerLayer(ALayer* layer) { fOwner = layer; }
    ALayer* GetDomainLink() const { return fDomainLink; }
    void SetDomainLink(ALayer* layer) { fDomainLink = layer; }
    ALayer* GetContourLink() const { return fContourLink; }
    void SetContourLink(ALayer* layer) { fContourLink = layer; }

    // The record, written in place inside the layer's record.
    void Write(AStreamBase& stream);
    void Read(AStreamBase& stream);

    // The domain a new layer of the kind gives its search request.
    static int32_t SearchDomainOfKind(const String& kindName);

private:
    void CopyFields(const ALayerInfo& other);
    ALayerManager* GetManager() const;
    void ReadSearchRequest(AStreamBase& stream);

    String fName;
    String fUnits;
    String fKindName;
    int32_t fHoldsContours = 0;
    int32_t fOptions = 0;
    int32_t fShowUnits = 0;
    int32_t fFirstFlag = 1;
    int32_t fActive = 0;
    int32_t fVisible = 1;
    int32_t fLastFlag = 0;
    ALayer* fOwner = nullptr;
    ALayer* fDomainLink = nullptr;
    ALayer* fContourLink = nullptr;
    String fExportTemplate;
    ParametersInfoBlock fParameters;
    ASearchRequest* fSearchRequest = nullptr; // owned
};
