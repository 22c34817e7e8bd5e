/*
 * Takes a search from its dialog to a changed selection. Do repeats the dialog until the criteria
 * pass CheckRequest or the user cancels, keeps the confirmed request in the layer's info, runs the
 * search and reports the outcome. ScanInFrame supplies the frame around a scan whose clearing,
 * scanning and applying steps come in as functions. They share request_, a copy of the layer's
 * last request, so a cancelled dialog leaves the stored one as it was.
 */
#include "ASearchCommand.h"

#include "ALayer.h"
#include "ALayerInfo.h"
#include "AParamRequest.h"
#include "APendingError.h"
#include "AProgressDialog.h"
#include "ASearchDialog.h"
#include "Alerts.h"
#include "CommandNumbers.h"
#include "ERR.h"

// The search is no undo step: the base gets no holder, so no copy of the selection before is taken.
ASearchCommand::ASearchCommand(int16_t, ALayer* layer, AInteractionHandler*, int32_t kind)
    : ASelectionCommand(layer, nullptr), kind_(kind), searchLayer_(layer)
{
    if (layer != nullptr && layer->GetInfo() != nullptr && layer->GetInfo()->GetSearchRequest() != nullptr)
        request_ = *layer->GetInfo()->GetSearchRequest();
}

// Returns the message to show, or an empty string if the request can be searched.
String ASearchCommand::CheckRequest(const ASearchRequest& r)
{
    bool any = r.GetBoundaryOn() || r.GetNameOn() || r.GetNumberOn() || r.GetSecondNumberOn() || r.GetContourOn() ||
               r.GetIconOn();
    // Bounds are compared only for a criterion that is on and has range type 0, the one type with
    // a 'To' value. From 9 to 3 is refused, while 5 to 5 passes.
    bool reversed =
        (r.GetNumberOn() && r.GetNumberRangeType() == 0 && r.GetNumberTo() < r.GetNumberFrom()) ||
        (r.GetSecondNumberOn() && r.GetSecondNumberRangeType() == 0 && r.GetSecondNumberTo() < r.GetSecondNumberFrom());
    for (int32_t i = 0; i < ASearchRequest::kParamCriteria && i < r.CountParamRequests(); ++i) {
        const AParamRequest& p = *r.GetParamRequest(i);
        any = any || p.IsOn();
        reversed = reversed || (p.IsOn() && p.GetRangeType() == 0 && p.GetFrom() > p.GetTo());
    }
    if (!any)
        return String("Please select at least one selection criteria.");
    if (reversed)
        return String("Please specify a 'To' value that is greater than the 'From' value.");
    return String();
}

bool ASearchCommand::RunDialog(ASearchDialog& dialog)
{
    for (;;) {
        const bool confirmed = dialog.RunModal() != 0;
        // The widgets are read after a cancel as well; Do then returns before request_ reaches the
        // layer's info.
        dialog.StoreToRequest();
        if (!confirmed)
            return false;
        const String problem = CheckRequest(request_);
        if (problem.IsEmpty())
            return true;
        InfoAlert(problem);
    }
}

void ASearchCommand::Do()
{
    ASelectionCommand::Do();
    if (searchLayer_ == nullptr)
        return;
    ASearchDialog* dialog = ShowDialog(searchLayer_);
    bool confirmed = false;
    ERR_FRAME(frame, "ASearchCommand") {
        dialog->Open();
        confirmed = RunDialog(*dialog);
    }
    ERR_ON_FAILURE(frame) {
        // The dialog is closed here on failure and below on success, so neither path leaves it
        // open.
        dialog->Close(false);
    }
    dialog->Close(false);
    if (!confirmed)
        return;
    if (ALayerInfo* info = searchLayer_->GetInfo())
        info->SetSearchRequest(request_);
    ShowResult(RunSearch());
}

void ASearchCommand::ShowResult(bool found)
{
    if (!found) {
        InfoAlert(String("No objects were found matching the criteria!"));
        searchLayer_->SetFoundFlag(0);
        return;
    }
    searchLayer_->SetFoundFlag(1);
    // After a removal the matches are no longer selected, so there is none to step to. Otherwise
    // the index goes back to 0 before the command asks for the next selected object.
    if (request_.GetSelectionMode() != ASearchRequest::kRemove) {
        searchLayer_->SetNextSelectedIndex(0);
        searchLayer_->DoCommand(kCmdNextSelected);
    }
}

namespace {

// The searched layer's redraws gathered into one for as long as it lives, also when a failure
// leaves the scan.
class GatheredRedraws {
public:
    explicit GatheredRedraws(ALayer* layer) : layer_(layer)
    {
        if (layer_ != nullptr)
            layer_->GatherRedraws(true);
    }
    ~GatheredRedraws()
    {
        if (layer_ != nullptr)
            layer_->GatherRedraws(false);
    }
    // A copy would end the gathering a second time from its own destructor.
    GatheredRedraws(const GatheredRedraws&) = delete;
    GatheredRedraws& operator=(const GatheredRedraws&) = delete;

private:
    ALayer* layer_;
};

} // namespace

// With false, ScanInFrame cleans up after a failure but neither clears the pending error nor
// recovers the frame.
bool ASearchCommand::EndsScanFailure()
{
    return false;
}

bool ASearchCommand::ScanInFrame(double first, double last, const std::function<void()>& clearSelection,
                                 const std::function<void(AProgressDialog&)>& scan,
                                 const std::function<bool(bool select)>& apply)
{
    bool found = false;
    AProgressDialog* progress = nullptr;
    // Declared outside the frame, so that gathering covers the clearing, the scan, the applying
    // and the failure branch.
    GatheredRedraws redraws(searchLayer_);
    ERR_FRAME(frame, "ASearchCommand") {
        // Adding and removing build on the present selection, so it is cleared for a replacement
        // alone.
        if (request_.GetSelectionMode() == ASearchRequest::kReplace)
            clearSelection();
        progress = A_NEW AProgressDialog(String("Search in progress..."), false, false);
        progress->BeginPhase(first, last, 100);
        scan(*progress);
        found = apply(request_.GetSelectionMode() != ASearchRequest::kRemove);
    }
    ERR_ON_FAILURE(frame) {
        if (progress != nullptr)
            progress->Close(false);
        // Set to null so that the common closing code below does not close the progress dialog
        // twice after a recovered failure.
        progress = nullptr;
        found = false;
        if (EndsScanFailure()) {
            APendingError::Clear();
            ERR_Recover(&frame);
        }
    }
    if (progress != nullptr)
        progress->Close(false);
    return found;
}
