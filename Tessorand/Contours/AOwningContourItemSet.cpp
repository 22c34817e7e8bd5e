/*
 * Moves a set of contours out of a family and back, passing ownership along with them. TakeFrom
 * makes the set the owner and PutBack returns that role to the family, so the destructor deletes
 * the contours only while they are out.
 */
#include "AOwningContourItemSet.h"

#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"

AOwningContourItemSet::~AOwningContourItemSet()
{
    if (owning_ != 0)
        for (int32_t i = 0; i < contours_.Count(); ++i)
            A_DELETE(contours_.Item(i));
}

void AOwningContourItemSet::TakeFrom(ALayerView* view, AGraphicContourFamily& family)
{
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        if (view != nullptr)
            contours_.Item(i)->Invalidate(view);
        family.RemoveContour(contours_.Item(i));
    }
    // One sort after the loop serves all the removals.
    family.SortByNesting();
    family.MarkDirty();
    owning_ = 1;
    AGraphicContourFamily::RefreshColors(view);
}

void AOwningContourItemSet::PutBack(ALayerView* view, AGraphicContourFamily& family)
{
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        if (view != nullptr)
            contours_.Item(i)->Invalidate(view);
        family.AddContour(contours_.Item(i));
    }
    family.SortByNesting();
    family.MarkDirty();
    owning_ = 0;
    AGraphicContourFamily::RefreshColors(view);
}
