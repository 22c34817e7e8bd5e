/*
 * Fills a combo box from plain strings and reads the labels back from the toolkit, keeping no list
 * of its own.
 */
#include "ASimpleCBoxView.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "CBOX.h"

namespace {

AOIWidget* MakeSimpleCBox(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ASimpleCBoxView(owner, parent, object);
}

const AWidgetKind simpleCBoxKind{MakeSimpleCBox, 0};
AWidgetKindRegistrar simpleCBoxRegistrar("SimpleCBox", &simpleCBoxKind);

} // namespace

ASimpleCBoxView::ASimpleCBoxView(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : ACBoxView(owner, parent, object)
{}

String ASimpleCBoxView::GetLabelFor(intptr_t, int32_t index)
{
    RES_Obj box = GetToolkitCBox();
    // Reading a label moves the box's current element; an index it cannot go to gives an empty
    // string.
    if (!CBOX_GoIndex(box, index))
        return String();
    return String(CBOX_CurGetLabel(box).c_str());
}

void ASimpleCBoxView::AddLabels(const YBlock<String>& labels)
{
    // An empty block adds nothing, since the index then starts at -1.
    for (int32_t i = labels.Count() - 1; i >= 0; --i)
        AddElement(labels.At(i), 0, 0);
}
