#pragma once
// The widget of kind "CBox": a toolkit combo box, a button that pops up a
// list of elements, each with a label and a client word. For the toolkit's
// sub-classes 0 to 2 the wrapper runs the pop-up menu itself and remembers
// the choice; for the others the toolkit keeps it.

#include <cstdint>

#include "AOIWidget.h"
#include "String.h"
#include "YBlock.h"

class ACBoxView : public AOIWidget {
public:
    ACBoxView(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ACBoxView(const ACBoxView&) = delete;
    ACBoxView& operator=(const ACBoxView&) = delete;
    ~ACBoxView() override = default;

    void HandleEvent(int32_t code) override;
    virtual void RemoveAllElements();
    virtual void AddObject(intptr_t clientData, int32_t index);
    // Index -1: at the last element.
    virtual void AddElement(const String& label, intptr_t clientData, int32_t index);
    // 1 when an element was removed, 0 when none has the client word.
    virtual int32_t RemoveByClientData(intptr_t clientData);
    virtual intptr_t GetClientDataAt(int32_t index);
    virtual int32_t GetCount();
    virtual void DrawElement(intptr_t a, intptr_t b, intptr_t c, int32_t code);
    virtual void SizeElement(intptr_t clientData, int32_t index, AScreenPoint16* size);
    virtual String GetLabelFor(intptr_t clientData, int32_t index);
    virtual void OnCBoxEvent168(intptr_t clientData, int32_t index);
    // The index of the element selected, 0 when none has the client word.
    virtual int32_t SelectByClientData(intptr_t clientData);

    RES_Obj GetToolkitCBox() const { return GetToolkitObject(); }
    bool GoFirst();
    bool GoNext();
    bool GoIndex(int32_t index);
    bool IsCurrentValid();
    String GetCurrentLabel();
    // Moves the cursor to the first element with the label; selects nothing.
    bool GoLabel(const String& label);
    void RemoveAll();
    void RemoveCurrent();
    void SelectCurrent();
    String GetChosenLabel();
    intptr_t GetChosenClientData();
    int32_t GetChosenIndex();
    void Unselect();
    RES_Obj GetMenu();

protected:
    // Sub-classes 0 to 2: the wrapper keeps the choice.
    bool KeepsChoice();

private:
    void RunPopup();

    YBlock<void*> unused;
    String chosenLabel;
    intptr_t chosenClientData = 0;
    int32_t chosenIndex = -1;
};
