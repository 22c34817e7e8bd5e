/*
 * Makes import targets through one registered maker function, giving null without a maker or a
 * layer.
 */
#include "AImportDataTarget.h"

namespace {

AImportDataTarget::Maker gMaker = nullptr;

} // namespace

void AImportDataTarget::SetMaker(Maker maker)
{
    gMaker = maker;
}

AImportDataTarget* AImportDataTarget::Make(ALayer* layer, Kind kind)
{
    return gMaker != nullptr && layer != nullptr ? gMaker(layer, kind) : nullptr;
}
