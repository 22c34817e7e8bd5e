/*
 * Wraps a toolkit choice box and keeps a record of what was last chosen. Toolkit events enter
 * through HandleEvent, which answers label, size and draw requests with text from GetLabelFor, and
 * runs the popup menu on a press. Lookups and edits share the toolkit's one current-element
 * cursor: the Go methods move it and the Current methods act on it, so a search or an insertion in
 * between changes what they see. For boxes where KeepsChoice holds, the chosen label, client data
 * and index come from fields here instead of from the toolkit.
 */
#include "ACBoxView.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "CBOX.h"
#include "EVENT.h"
#include "MENU.h"

namespace {

AOIWidget* MakeCBox(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ACBoxView(owner, parent, object);
}

const AWidgetKind cboxKind{MakeCBox, 0};
// Declared after the kind whose address it takes, since statics in one file are initialised in
// order.
AWidgetKindRegistrar cboxRegistrar("CBox", &cboxKind);

std::string Text(const String& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

} // namespace

ACBoxView::ACBoxView(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateFromResource(owner, parent, object);
    chosenLabel = String();
    chosenClientData = 0;
    // -1 marks that nothing has been chosen yet; Unselect relies on it to leave the menu alone.
    chosenIndex = -1;
}

// True for subclasses 0 to 2. These get the popup on a press, and their chosen values are read
// from the fields; 3 or a negative value goes to the toolkit instead.
bool ACBoxView::KeepsChoice()
{
    int32_t subClass = CBOX_GetSubClass(GetToolkitCBox());
    return subClass >= 0 && subClass <= 2;
}

void ACBoxView::HandleEvent(int32_t code)
{
    RES_Obj box = GetToolkitCBox();
    switch (code) {
    // A press is not passed to AOIWidget::HandleEvent; RunPopup reports it itself once a choice
    // has been made.
    case NFY_PRESS:
        EVENT_SetMouseEventProcessed(1);
        if (KeepsChoice())
            RunPopup();
        break;
    case NFY_CBOX_CHOICE:
        break;
    case NFY_CBOX_LABEL: {
        // Label and size events describe their element through the Request calls, while draw and
        // chosen events use the current element. The answer is set before the base class sees the
        // event.
        String label = GetLabelFor(CBOX_RequestGetClientData(box), CBOX_RequestGetIndex(box));
        CBOX_SetRequestLabel(box, Text(label));
        AOIWidget::HandleEvent(code);
        break;
    }
    case NFY_CBOX_SIZE: {
        AScreenPoint16 size;
        SizeElement(CBOX_RequestGetClientData(box), CBOX_RequestGetIndex(box), &size);
        CBOX_SetRequestSize(box, size.x, size.y);
        AOIWidget::HandleEvent(code);
        break;
    }
    case NFY_CBOX_DRAW: {
        String label = GetLabelFor(CBOX_CurGetClientData(box), CBOX_CurGetIndex(box));
        CBOX_CurDefDrawStr(box, Text(label));
        AOIWidget::HandleEvent(code);
        break;
    }
    case NFY_CBOX_CHOSEN:
        OnCBoxEvent168(CBOX_CurGetClientData(box), CBOX_CurGetIndex(box));
        AOIWidget::HandleEvent(code);
        break;
    default:
        AOIWidget::HandleEvent(code);
        break;
    }
}

// Opens the menu, copies the choice into the fields and then mirrors it in the box. The event goes
// out last, so a listener that asks for the chosen values gets the new ones.
void ACBoxView::RunPopup()
{
    RES_Obj box = GetToolkitCBox();
    RES_Obj menu = CBOX_GetMenu(box);
    if (!menu)
        return;
    MENU_OpenProcess(menu);
    // Leaving the menu without a choice keeps the earlier one and sends no event.
    if (!MENU_HasChoice(menu))
        return;
    const std::string label = MENU_ChosenGetLabel(menu);
    chosenLabel = String(label.c_str());
    chosenClientData = MENU_ChosenGetClientData(menu);
    if (MENU_GoLabel(menu, label)) {
        chosenIndex = MENU_CurGetIndex(menu);
        // A menu filled through its own items has no box elements to select.
        if (CBOX_GoIndex(box, chosenIndex))
            CBOX_CurSelect(box);
    } else {
        // The label could not be found again in the menu, so the index falls back to 0 while label
        // and client data still hold the choice.
        chosenIndex = 0;
    }
    DispatchWidgetEvent(GetName(), this, NFY_PRESS, 1);
}

void ACBoxView::RemoveAllElements()
{
    RES_Obj box = GetToolkitCBox();
    CBOX_GoFirst(box);
    // Each removal has to leave the cursor on a remaining element; the loop ends once it is no
    // longer valid.
    while (CBOX_IsCurValid(box))
        CBOX_CurRemoveElt(box);
}

void ACBoxView::AddObject(intptr_t clientData, int32_t index)
{
    AddElement(GetLabelFor(clientData, index), clientData, index);
}

void ACBoxView::AddElement(const String& label, intptr_t clientData, int32_t index)
{
    RES_Obj box = GetToolkitCBox();
    // The cursor is placed first because the new element is added relative to it. An empty box has
    // no last element to go to, so index 0 is used even when the caller passes -1, which otherwise
    // means the end.
    if (CBOX_GetMaxElts(box) == 0)
        CBOX_GoIndex(box, 0);
    else if (index == -1)
        CBOX_GoLast(box);
    else
        CBOX_GoIndex(box, index);
    CBOX_CurAddElt(box, 0);
    CBOX_CurSetClientData(box, clientData);
    CBOX_CurSetLabel(box, Text(label));
    // RunPopup reads client data from the menu, not the box, so the menu item with the same label
    // must carry it too.
    if (KeepsChoice()) {
        RES_Obj menu = CBOX_GetMenu(box);
        if (menu && MENU_GoLabel(menu, Text(label)))
            MENU_CurSetClientData(menu, clientData);
    }
}

// Removes the first match and returns 1, or 0 if there is none; further elements with the same
// client data stay.
int32_t ACBoxView::RemoveByClientData(intptr_t clientData)
{
    RES_Obj box = GetToolkitCBox();
    for (bool on = CBOX_GoFirst(box); on; on = CBOX_GoNext(box)) {
        if (CBOX_CurGetClientData(box) == clientData) {
            CBOX_CurRemoveElt(box);
            return 1;
        }
    }
    return 0;
}

intptr_t ACBoxView::GetClientDataAt(int32_t index)
{
    RES_Obj box = GetToolkitCBox();
    // A failed index gives 0, which looks the same as an element whose client data is 0.
    return CBOX_GoIndex(box, index) ? CBOX_CurGetClientData(box) : 0;
}

int32_t ACBoxView::GetCount()
{
    return CBOX_GetMaxElts(GetToolkitCBox());
}

void ACBoxView::DrawElement(intptr_t, intptr_t, intptr_t, int32_t code)
{
    DispatchWidgetEvent(GetName(), this, code, 1);
}

void ACBoxView::SizeElement(intptr_t clientData, int32_t index, AScreenPoint16* size)
{
    int16_t width = 0, height = 0;
    CBOX_CurDefSizeStr(GetToolkitCBox(), Text(GetLabelFor(clientData, index)), &width, &height);
    size->x = width;
    size->y = height;
}

// The default label is empty. AddObject and the label, size and draw events all ask here, so an
// override supplies the text for each of them.
String ACBoxView::GetLabelFor(intptr_t, int32_t)
{
    return String();
}

void ACBoxView::OnCBoxEvent168(intptr_t, int32_t) {}

// Selects the first match and updates the chosen fields along with it. Without a match it returns
// 0 and leaves selection and fields as they were, though the cursor has moved.
int32_t ACBoxView::SelectByClientData(intptr_t clientData)
{
    RES_Obj box = GetToolkitCBox();
    for (bool on = CBOX_GoFirst(box); on; on = CBOX_GoNext(box)) {
        if (CBOX_CurGetClientData(box) != clientData)
            continue;
        CBOX_CurSelect(box);
        chosenLabel = String(CBOX_CurGetLabel(box).c_str());
        chosenClientData = clientData;
        chosenIndex = CBOX_CurGetIndex(box);
        return chosenIndex;
    }
    return 0;
}

bool ACBoxView::GoFirst()
{
    return CBOX_GoFirst(GetToolkitCBox());
}

bool ACBoxView::GoNext()
{
    return CBOX_GoNext(GetToolkitCBox());
}

bool ACBoxView::GoIndex(int32_t index)
{
    return CBOX_GoIndex(GetToolkitCBox(), index);
}

bool ACBoxView::IsCurrentValid()
{
    return CBOX_IsCurValid(GetToolkitCBox());
}

String ACBoxView::GetCurrentLabel()
{
    return String(CBOX_CurGetLabel(GetToolkitCBox()).c_str());
}

bool ACBoxView::GoLabel(const String& label)
{
    RES_Obj box = GetToolkitCBox();
    const int32_t count = CBOX_GetMaxElts(box);
    bool on = CBOX_GoFirst(box);
    // The step count bounds the walk to one pass even if GoNext keeps succeeding. On a match the
    // cursor stays on that element for the Current methods.
    for (int32_t step = 0; on && step < count; ++step, on = CBOX_GoNext(box))
        if (GetCurrentLabel() == label)
            return true;
    return false;
}

void ACBoxView::RemoveAll()
{
    RemoveAllElements();
}

void ACBoxView::RemoveCurrent()
{
    CBOX_CurRemoveElt(GetToolkitCBox());
}

void ACBoxView::SelectCurrent()
{
    RES_Obj box = GetToolkitCBox();
    CBOX_CurSelect(box);
    // Read back from the toolkit after selecting, so the fields hold what it actually accepted.
    chosenClientData = CBOX_ChosenGetClientData(box);
    chosenIndex = CBOX_ChosenGetIndex(box);
    chosenLabel = String(CBOX_ChosenGetLabel(box).c_str());
}

String ACBoxView::GetChosenLabel()
{
    return KeepsChoice() ? chosenLabel : String(CBOX_ChosenGetLabel(GetToolkitCBox()).c_str());
}

intptr_t ACBoxView::GetChosenClientData()
{
    return KeepsChoice() ? chosenClientData : CBOX_ChosenGetClientData(GetToolkitCBox());
}

int32_t ACBoxView::GetChosenIndex()
{
    return KeepsChoice() ? chosenIndex : CBOX_ChosenGetIndex(GetToolkitCBox());
}

void ACBoxView::Unselect()
{
    RES_Obj box = GetToolkitCBox();
    CBOX_Unselect(box);
    if (!KeepsChoice() || chosenIndex < 0)
        return;
    // The popup menu has its own check mark, which unselecting in the box does not cover here.
    if (RES_Obj menu = CBOX_GetMenu(box)) {
        MENU_GoIndex(menu, chosenIndex);
        if (MENU_IsOk(menu))
            MENU_CurSetChecked(menu, false);
    }
}

RES_Obj ACBoxView::GetMenu()
{
    return CBOX_GetMenu(GetToolkitCBox());
}
