#pragma once

#include <cstdint>

#include "ADialogBox.h"
#include "AFunCxList.h"
#include "ALayersDialogInterface.h"
#include "String.h"
#include "YBlock.h"

class AExpression;
class AListBox;
class ALayer;
class ALayerInfo;
class ALayerManager;
class ALayerParamsList;
class ALayersList;

// The layers and parameters dialog: edits copies of the layer descriptions and hands
// them to the layer manager after every operation, so that each operation is in the
// document at once and Cancel undoes nothing. Layers and parameters count from 1; a
// layer argument of 0 means the current layer. The dialog is the function-context
// list its new expressions are bound to until the next apply binds them to their
// layers.
class ALayersDialog : public ADialogBox, public AFunCxList, public ALayersDialogInterface {
public:
    ALayersDialog(ALayerManager* manager, intptr_t unused, const String& module, const String& name);
    // Deletes the descriptions and the expressions of the parameters it removed.
    ~ALayersDialog() override;

    virtual void RenameReferences(const String& oldName, const String& newName, const YBlock<void*>& targets);
    virtual bool IsReferenced(const String& name, void* target);
    // Whether an expression of another layer names the layer (a bare name) or
    // one of its parameters after its name.
    bool IsLayerReferenced(int32_t layer);
    virtual int32_t GeographicIndex(int32_t layer);
    virtual int32_t DensityIndex(int32_t layer);
    ALayerManager* GetLayerManager() override;

    void Open() override;
    // Return ends a running cell edit of the lists rather than confirming the dialog.
    bool HandleDialogKey(char character, int32_t keyCode, int32_t modifiers) override;
    int32_t OnOk(AOIWidget* sender, intptr_t value) override;
    int32_t OnHelp(AOIWidget* sender, intptr_t value) override;

    void SelectLayer(int32_t layer);
    void SelectParameter(int32_t parameter) override;
    void RenameLayer(int32_t layer, const String& name, bool renameReferences, bool warnDuplicate);
    void SetLayerDescription(int32_t layer, const String& text);
    void MakeLayerCurrent(int32_t layer);
    void SetLayerVisible(int32_t layer, bool visible);
    void ChangeLayerType(int32_t layer, const String& kindName);
    void RenameParameter(const String& name, int32_t parameter, int32_t layer, bool renameReferences,
                         bool warnDuplicate) override;
    void SetParameterText(const String& text, int32_t parameter, int32_t layer) override;
    void SetExpressionText(const String& text, int32_t parameter, int32_t layer) override;
    bool IsLayerNameUsed(const String& name, int32_t layer);
    bool IsParameterNameUsed(int32_t layer, const String& name, int32_t parameter);

    int32_t OnNewLayer(AOIWidget* sender, intptr_t value);
    int32_t OnRemoveLayer(AOIWidget* sender, intptr_t value);
    int32_t OnDuplicateLayer(AOIWidget* sender, intptr_t value);
    int32_t OnLayerUp(AOIWidget* sender, intptr_t value);
    int32_t OnLayerDown(AOIWidget* sender, intptr_t value);
    int32_t OnNewParameter(AOIWidget* sender, intptr_t value);
    int32_t OnRemoveParameter(AOIWidget* sender, intptr_t value);
    int32_t OnDuplicateParameter(AOIWidget* sender, intptr_t value);
    int32_t OnParameterUp(AOIWidget* sender, intptr_t value);
    int32_t OnParameterDown(AOIWidget* sender, intptr_t value);
    int32_t OnLayerParams(AOIWidget* sender, intptr_t value);
    int32_t OnElementParams(AOIWidget* sender, intptr_t value);
    int32_t OnNodeParams(AOIWidget* sender, intptr_t value);
    int32_t OnAddMultiple(AOIWidget* sender, intptr_t value);
    int32_t OnGeographicChosen(AOIWidget* sender, intptr_t value);
    int32_t OnDensityChosen(AOIWidget* sender, intptr_t value);
    int32_t OnContourAlgChosen(AOIWidget* sender, intptr_t value);

    // What the lists read: the current copies.
    int32_t GetLayerCount() override { return infos_.Count(); }
    int32_t GetCurrentLayerIndex() override { return currentLayer_; }
    int32_t GetCurrentParameterIndex() override { return currentParameter_; }
    int32_t GetCurrentKind() override { return currentKind_; }
    YBlock<ALayerInfo*>& GetLayerInfos() override { return infos_; }
    ALayerInfo* GetLayerInfo(int32_t layer);
    String GetLayerName(int32_t layer) override;
    String GetLayerType(int32_t layer);
    String GetLayerDescription(int32_t layer);
    ALayer* GetLayer(int32_t layer) override;
    int32_t HoldsContours(int32_t layer) override;
    bool IsLayerCurrent(int32_t layer);
    bool IsLayerVisible(int32_t layer);
    bool IsTypeChangeable(int32_t layer);
    int32_t CountParameters(int32_t layer) override;
    String GetParameterName(int32_t parameter, int32_t layer) override;
    String GetParameterText(int32_t parameter, int32_t layer) override;
    String GetTypeName(int32_t parameter, int32_t layer) override;
    AExpression* GetExpression(int32_t parameter, int32_t layer) override;
    String GetExpressionText(int32_t parameter, int32_t layer) override;
    int32_t GetParameterKind(int32_t parameter, int32_t layer) override;
    const YBlock<AExpression*>& GetRemovedKeys() const { return removedKeys_; }

    // The name with the trailing run of digits counted on until taken(name) is false.
    template <class Taken>
    static String NextFreeName(const String& name, Taken taken);
    // The digits as a decimal number plus one, of any length.
    static String IncrementDigits(const String& digits);

private:
    void BindHandlers();
    void EndCellEdits();
    void Apply(int32_t refresh);
    void FollowReplacedLinks();
    void FillLinkBoxes();
    void PositionLinkBox(const char* name, int32_t index);
    void RebuildMenus();
    void RefreshLists();
    void RebuildParameterRows();
    void FocusParameters();
    void UpdateLayerButtons();
    void UpdateLayerPanels(ALayerInfo* info);
    void UpdateParameterButtons();
    void SetParameterKindButtons(int32_t kind);
    void ChangeParameterKind(int32_t kind, const char* button);
    void SetWidgetEnabled(const char* name, bool enabled);
    void SetWidgetShown(const char* name, bool shown);
    void SwapLayers(int32_t first);
    // The numbered name as a duplicate gets it, without alerts about taken names.
    void RenameLayerWithoutApply(int32_t layer, const String& name);
    // The layer chosen in the link box; none when the box is empty.
    ALayer* ChosenLink(const char* name);
    // Removes the parameter but keeps its expression until the dialog goes.
    void RemoveParameterAt(ALayerInfo* info, int32_t index);
    void AddOwnValueParameter(ALayerInfo* info);
    void PrepareContourHolder(ALayerInfo* info);
    ALayerInfo* RetypedCopy(ALayerInfo* source, const String& kindName);
    AExpression* NewExpression();
    bool ConfirmRemovalOfLayer();
    bool LayerIsEmpty(int32_t layer);
    bool CheckCalculationName(const String& name);
    String NumberedLayerName(const String& name, int32_t layer);
    String DefaultLayerName();
    String DefaultParameterName(int32_t layer);
    void AdjustForClosing(ALayerInfo* info);
    int32_t LinkIndex(const char* box, ALayer* linked);
    // The add-several dialog's rows: a header per other layer with parameters, then
    // one row per parameter; labels and texts in the two blocks, one entry a row.
    void FillAddSeveralList(AListBox& list, YBlock<String*>& labels, YBlock<String>& texts);
    void AddSelectedReferences(AListBox& list, YBlock<String*>& labels, YBlock<String>& texts);
    void AddReference(ALayerInfo* source, int32_t ordinal, const String& name, const String& text);
    int32_t Index(int32_t layer) const { return layer == 0 ? currentLayer_ : layer; }

    ALayerManager* manager_;
    YBlock<ALayerInfo*> infos_;
    YBlock<AExpression*> removedKeys_;
    // The expressions of removed parameters, alive until the dialog goes.
    YBlock<AExpression*> removedExpressions_;
    // Layers a kind change replaces, with the description that replaces each.
    YBlock<ALayer*> replacedLayers_;
    YBlock<ALayerInfo*> replacingInfos_;
    int32_t currentLayer_ = 1;
    int32_t currentParameter_ = 1;
    int32_t currentKind_ = 16;
    int32_t refreshNeeded_ = 0;
    String elementTitle_;
    String gridTitle_;
    ALayersList* layersList_ = nullptr;
    ALayerParamsList* parametersList_ = nullptr;
};

template <class Taken>
String ALayersDialog::NextFreeName(const String& name, Taken taken)
{
    // The first character always stays in the stem.
    int32_t stemLength = name.Length();
    while (stemLength > 1 && name.CStr()[stemLength - 1] >= '0' && name.CStr()[stemLength - 1] <= '9') {
        --stemLength;
    }
    const String stem = name.Mid(0, stemLength);
    String digits = name.Suffix(stemLength);
    for (;;) {
        digits = IncrementDigits(digits);
        String candidate = stem;
        candidate += digits;
        if (!taken(candidate)) {
            return candidate;
        }
    }
}
