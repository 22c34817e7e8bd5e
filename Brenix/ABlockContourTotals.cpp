/*
 * Keeps one program-wide pointer, null until Install sets it, and never deletes the object.
 */
#include "ABlockContourTotals.h"

namespace {

ABlockContourTotals* gInstalled = nullptr;

} // namespace

ABlockContourTotals* ABlockContourTotals::Installed()
{
    return gInstalled;
}

void ABlockContourTotals::Install(ABlockContourTotals* totals)
{
    gInstalled = totals;
}
