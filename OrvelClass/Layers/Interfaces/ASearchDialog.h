#pragma once
// The search dialog "dSearchDBox" of "DialogMod" on a request it does not own:
// it loads the request into its widgets for the request's domain (element, node,
// block or contour texts and panels, the parameter names of that kind) and
// stores them back.
#include <cstdint>

#include "ADialogBox.h"

class ALayer;
class ASearchRequest;

class ASearchDialog : public ADialogBox {
public:
    static constexpr int32_t kIconEntries = 12;
    static constexpr int32_t kNoIconEntry = 11;

    // The request's domain becomes domain (the mesh passes 0 or 1, the grid 2, the
    // contours 3).
    ASearchDialog(ALayer* layer, ASearchRequest* request, int32_t domain);

    virtual ASearchRequest* GetRequest() { return request_; }
    virtual void LoadFromRequest();
    virtual void StoreToRequest();
    virtual int32_t SearchForChanged(AOIWidget* sender, intptr_t value);
    virtual int32_t RangeTypeChanged(AOIWidget* sender, intptr_t value);
    void SetupButtons() override;
    virtual int32_t CriterionPressed(AOIWidget* sender, intptr_t value);
    virtual int32_t ModePressed(AOIWidget* sender, intptr_t value);

    // The parameter kinds searched in a domain: its own kind and the layer-wide ones.
    static int32_t KindMaskOf(int32_t domain);

private:
    void LoadParameterLists(int32_t mask);
    void LoadPanels(int32_t domain);
    void LoadNumbers();
    void LoadParameters();
    void StoreNumbers();
    void StoreParameters();
    void ShowTo(const char* name, bool shown);
    void LoadIconMenu();
    // Chooses the entry, or none when the list has no entry for the value.
    void SelectEntry(const char* name, int32_t index, int32_t count);
    // The chosen entry's index, or value unchanged when none is chosen.
    // Chooses the entry of that label when the list has one.
    void SelectLabel(const String& name, const String& label);
    int32_t StoredEntry(const char* name, int32_t value);
    int32_t StoredFlag(const char* name, int32_t value);
    void SelectFlag(const char* name, int32_t flag);

    ALayer* layer_;
    ASearchRequest* request_;
};
