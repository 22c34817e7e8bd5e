/*
 * Searches a family's contours by name, icon, override parameters and kind, then selects or
 * deselects the matches. RunSearch hands three steps to ScanInFrame: clearing the part selection,
 * scanning into a list, and applying the choice to that list. The dialog and the scan work on the
 * same request object.
 */
#include "AContourSearchCommand.h"

#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayer.h"
#include "AProgressDialog.h"
#include "ASearchDialog.h"
#include "ASearchMatcher.h"
#include "ASearchParameters.h"
#include "BreakState.h"

#include <vector>

AContourSearchCommand::AContourSearchCommand(int16_t number, ALayer* layer, AGraphicContourFamily* family)
    : ASearchCommand(number, layer, family, kContourSearch), family_(family)
{}

ASearchDialog* AContourSearchCommand::ShowDialog(ALayer* layer)
{
    return A_NEW ASearchDialog(layer, &GetRequest(), ASearchRequest::kContours);
}

int32_t AContourSearchCommand::KindOf(const AGraphicContour& contour)
{
    // One point is tested first, so such a contour counts as kOnePoint whatever IsClosed says.
    if (contour.IsOnePoint())
        return kOnePoint;
    return contour.IsClosed() ? kClosed : kOpen;
}

bool AContourSearchCommand::MeetsCriteria(AGraphicContour* contour)
{
    using M = ASearchMatcher;
    const ASearchRequest& r = GetRequest();
    // A criterion that is switched off lets every contour through. family_ must not be null here,
    // which RunSearch ensures.
    if (r.GetNameOn() &&
        !M::Passes(r.GetNameDoes(), M::NameMatches(r.GetNameMatch(), contour->GetName(), r.GetNameText())))
        return false;
    if (r.GetIconOn() && !M::Passes(r.GetIconIs(), family_->GetContourIcon(contour) == r.GetIcon()))
        return false;
    return true;
}

bool AContourSearchCommand::RunSearch()
{
    if (family_ == nullptr)
        return false;
    ALayer* layer = GetSearchLayer();
    const ASearchRequest& r = GetRequest();
    // Matches are gathered here and changed only in apply, so selecting cannot disturb the scan.
    // The lambdas hold the list by reference and must run before RunSearch returns.
    std::vector<AGraphicContour*> found;
    auto scan = [&](AProgressDialog& progress) {
        ASearchParameters parameters(layer, r, nullptr);
        family_->UseOverrides(parameters.Context());
        // A break ends the loop early and keeps the matches found so far.
        for (int32_t i = 0; i < family_->ContourCount() && !IsBreakRequested(); ++i) {
            if (i % kProgressStride == 0)
                progress.SetValue(i);
            AGraphicContour* contour = family_->GraphicContourAt(i);
            if (contour == nullptr || !MeetsCriteria(contour))
                continue;
            if (parameters.Any()) {
                parameters.Context().SetCurrentContour(contour);
                // A contour without vertices is evaluated at (0, 0).
                const APoint first = contour->VertexCount() > 0 ? contour->GetVertex(0) : APoint(0, 0);
                if (!parameters.Matches(first, ACntrOverrideValues::ItemOf(contour), AEvalContext::kContourObject))
                    continue;
            }
            if (r.GetContourOn() && !ASearchMatcher::Passes(r.GetContourIs(), KindOf(*contour) == r.GetContourKind()))
                continue;
            found.push_back(contour);
        }
    };
    auto apply = [&](bool select) {
        for (AGraphicContour* contour : found)
            select ? contour->Select(layer) : contour->Deselect(layer);
        return !found.empty();
    };
    return ScanInFrame(
        0, family_->ContourCount(), [&] { family_->DeselectAllParts(layer, 0); }, scan, apply);
}
