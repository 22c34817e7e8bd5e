#pragma once

#include <cstdint>

#include "ADialogBox.h"
#include "AFontHandle.h"
#include "AFunCxList.h"
#include "MENU.h"
#include "String.h"
#include "YBlock.h"

class ACBoxView;
class ALayerInfo;
class ALayerManager;
class ATextField;

// The expression editor: a field, a keypad that types digits and operators at the
// caret, a box of the layers and their parameters and a box of the current layer's
// functions, both inserting the picked reference. OK refuses a text that does not
// parse and shows the parser's errors. Each entry of the layer box carries its
// reference text as client word; the dialog owns the texts and frees each with its
// menu item.
class AExprDialog : public ADialogBox {
public:
    static constexpr int32_t kShownChoices = 20;

    // The descriptions are the caller's, in the layer manager's order; the current
    // layer and parameter count from 0 (-1: no parameter is edited).
    AExprDialog(const String& module, const String& name, YBlock<ALayerInfo*>* layers, const String& text,
                int32_t currentLayer, int32_t currentParameter, int32_t kinds, ALayerManager* manager);
    ~AExprDialog() override;

    // The field's whole text.
    virtual String GetExpression();
    virtual void FillLayerChoices();
    virtual int32_t OnKeypad(AOIWidget* sender, intptr_t value);
    virtual int32_t OnLayerChoice(AOIWidget* sender, intptr_t value);
    virtual int32_t OnFunctionChoice(AOIWidget* sender, intptr_t value);
    virtual void FillParameterSubmenu(MENU_Obj submenu, ALayerInfo* layer, int32_t layerIndex);

    // Fills the choices and selects the whole text.
    void Open() override;
    int32_t OnOk(AOIWidget* sender, intptr_t value) override;
    int32_t OnCancel(AOIWidget* sender, intptr_t value) override;

    // Both boxes emptied, refilled and cut to their first 20 entries.
    void FillChoices();
    // The current layer's function contexts.
    AFunCxList* GetFunctions();
    MENU_Obj GetLayerMenu();
    MENU_Obj GetFunctionMenu();
    // The reference text an entry of the layer box carries, empty for none.
    static String ReferenceOf(intptr_t clientWord);
    // The reference texts held: those of the layer box's items.
    int32_t CountReferenceTexts() const { return texts_.Count(); }
    // A name with a point in single quotes.
    static String Quoted(const String& name);

private:
    void Insert(const String& text);
    void EmptyLayerMenu();
    void EmptyFunctionMenu();
    void FillFunctionChoices();
    // Frees the reference texts of the items from index `first` on, submenus included.
    void ReleaseTexts(MENU_Obj menu, int32_t first);
    intptr_t MakeReference(const String& text);
    void AddFront(MENU_Obj menu, const String& label, bool submenu);
    bool IsEditedLayer(int32_t layerIndex) const { return layerIndex == currentLayer_; }

    YBlock<ALayerInfo*>* layers_;
    ALayerManager* manager_;
    int32_t currentLayer_;
    int32_t currentParameter_;
    int32_t kinds_;
    ATextField* field_ = nullptr;
    ACBoxView* layerBox_ = nullptr;
    ACBoxView* functionBox_ = nullptr;
    AFontHandle font_;
    AFunCxList noFunctions_; // for a layer not created yet
    YBlock<String*> texts_;  // the reference texts the layer box's items carry
};
