#pragma once
// The search command of mesh, grid and contour layers: runs the search dialog on
// a copy of the layer's last request, keeps the confirmed request as the layer's
// last search, scans the layer's objects of the searched kind and selects, adds
// or removes those that meet every criterion that is on. Not an undo step.
#include <cstdint>
#include <functional>

#include "ASearchRequest.h"
#include "ASelectionCommand.h"

class AInteractionHandler;
class ALayer;
class AProgressDialog;
class ASearchDialog;

class ASearchCommand : public ASelectionCommand {
public:
    enum SearchKind : int32_t { kMeshSearch = 1, kGridSearch = 2, kContourSearch = 3 };
    // The bar moves (and Ctrl-C is seen) every this many objects: reading the clock
    // for every object would cost as much as a simple criterion.
    static constexpr int32_t kProgressStride = 64;

    // The command number the layer gives is not kept: this is selection command 10004.
    ASearchCommand(int16_t number, ALayer* layer, AInteractionHandler* holder, int32_t kind);

    // A new, unopened dialog on the command's request.
    virtual ASearchDialog* ShowDialog(ALayer* layer) = 0;
    // Whether at least one object was found.
    virtual bool RunSearch() = 0;
    void Do() override;

    int32_t GetSearchKind() const { return kind_; }
    ASearchRequest& GetRequest() { return request_; }
    ALayer* GetSearchLayer() const { return searchLayer_; }

    // The message that refuses OK, or an empty text when the request may be searched.
    static String CheckRequest(const ASearchRequest& request);

protected:
    // The common frame of the scans: the selection cleared in replace mode, the
    // scan under "Search in progress..." over the phase first to last, then the found
    // objects applied (selected, or deselected in remove mode). A failure closes
    // the progress dialog and is passed on; a failure ended here finds nothing.
    // The clearing and the applying reach the view as one redraw.
    bool ScanInFrame(double first, double last, const std::function<void()>& clearSelection,
                     const std::function<void(AProgressDialog&)>& scan, const std::function<bool(bool select)>& apply);
    // Whether the scan's frame ends a failure there instead of passing it on: the toolkit's
    // frames pass every failure on.
    virtual bool EndsScanFailure();

private:
    // Runs the dialog until it is cancelled or confirmed with a searchable request.
    bool RunDialog(ASearchDialog& dialog);
    void ShowResult(bool found);

    int32_t kind_;
    ALayer* searchLayer_;
    ASearchRequest request_;
};
