/*
 * Gives elements and nodes consecutive numbers from chosen starting values, optionally followed by
 * an optimized node numbering. Do asks for the settings, Renumber saves the old numbers while
 * assigning new ones, and Optimize may then renumber and sort the nodes. Old elements are
 * remembered by position because their order stays fixed, but nodes by pointer because sorting
 * moves them. An empty list of saved numbers tells Undo and Redo that this kind of item was left
 * alone.
 */
#include "ARenumberCommand.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "AElement.h"
#include "AGraphicMesh.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "AMeshNode.h"
#include "ARenumberDialog.h"
#include "Alerts.h"
#include "ERR.h"

namespace {

bool LastFits(int32_t first, int32_t count)
{
    // Computed in 64 bits so that the sum cannot overflow. A start of 2147483647 fits one item but
    // not two; a count of 0 is treated as 1, so the start itself is still checked.
    const int64_t last = int64_t(first) + (count > 0 ? count : 1) - 1;
    return last <= std::numeric_limits<int32_t>::max();
}

} // namespace

ARenumberCommand::ARenumberCommand(int16_t number, ALayer* layer, AGraphicMesh* mesh) : layer_(layer), mesh_(mesh)
{
    ACommandHandler* owner = layer != nullptr ? layer->GetOwner() : nullptr;
    Setup(number, owner, true, true, owner);
}

String ARenumberCommand::GetName()
{
    return String("Renumber");
}

bool ARenumberCommand::AreValid(const ARenumberSettings& settings, int32_t elements, int32_t nodes)
{
    // Both number fields must be readable and in range, even if only one kind of item is to be
    // renumbered.
    return settings.elementNumberRead && settings.nodeNumberRead && LastFits(settings.firstElement, elements) &&
           LastFits(settings.firstNode, nodes);
}

bool ARenumberCommand::AskSettings(ADialogBox* dialog, ARenumberSettings& settings)
{
    // Both starting numbers return to 1 on each attempt, also after a refused entry.
    dialog->SetTextFieldLong(String("MinElemNum"), 1);
    dialog->SetTextFieldLong(String("MinNodeNum"), 1);
    if (dialog->RunModal() == 0)
        return false;
    settings.elements = dialog->IsButtonSelected(String("RenumElems"));
    settings.nodes = dialog->IsButtonSelected(String("RenumNodes"));
    settings.optimize = dialog->IsButtonSelected(String("Optimize"));
    settings.elementNumberRead = dialog->GetTextFieldLong(String("MinElemNum"), &settings.firstElement);
    settings.nodeNumberRead = dialog->GetTextFieldLong(String("MinNodeNum"), &settings.firstNode);
    return true;
}

void ARenumberCommand::RefuseNumbers()
{
    InfoAlert(String("Please type a valid number"));
}

bool ARenumberCommand::ChooseSettings(ARenumberSettings& settings)
{
    auto* dialog = A_NEW ARenumberDialog();
    bool confirmed = false;
    ERR_FRAME(frame, "AGraphicMesh") {
        dialog->Open();
        dialog->SetButtonSelected(String("RenumElems"), true);
        dialog->SetButtonSelected(String("RenumNodes"), true);
        dialog->SetButtonSelected(String("Optimize"), false);
        if (mesh_->IsOptimized())
            dialog->DisableWidget(String("Optimize*TButton"));
        // Ends either when the user cancels or when the numbers are valid; confirmed tells the two
        // apart afterwards.
        while ((confirmed = AskSettings(dialog, settings)) &&
               !AreValid(settings, mesh_->ElementCount(), mesh_->NodeCount()))
            RefuseNumbers();
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
    }
    dialog->Close(false);
    return confirmed;
}

void ARenumberCommand::Do()
{
    ERR_FRAME(frame, "AGraphicMesh") {
        if (!ChooseSettings(settings_)) {
            // Cancelling changes nothing, so there is nothing to undo.
            SetUndoable(false);
            return;
        }
        // Optimizing concerns node numbers only and is ignored when nodes are not to be
        // renumbered.
        optimize_ = settings_.optimize && settings_.nodes;
        Renumber();
    }
    ERR_ON_FAILURE(frame) {
        // A failure before the old numbers were being saved has changed no number, so Undo is
        // skipped.
        if (numbersSaved_)
            Undo();
        SetUndoable(false);
    }
}

void ARenumberCommand::Renumber()
{
    // The room for the old numbers is taken first; nothing after it fails, so each item's old
    // number is kept in the pass that gives it the new one.
    const int32_t elements = settings_.elements ? mesh_->ElementCount() : 0;
    const int32_t nodes = settings_.nodes ? mesh_->NodeCount() : 0;
    oldElementNumbers_.SetCount(elements);
    oldNodeNumbers_.reserve(static_cast<size_t>(nodes));
    numbersSaved_ = true;
    // The order of both blocks is unchanged, so they stay sorted.
    for (int32_t i = 0; i < elements; ++i) {
        AElement* element = mesh_->ElementAt(i);
        oldElementNumbers_.At(i) = element->GetNumber();
        // With a first number of 10, three elements become 10, 11 and 12.
        element->SetNumber(settings_.firstElement + i);
    }
    for (int32_t i = 0; i < nodes; ++i) {
        AMeshNode* node = mesh_->NodeAt(i);
        oldNodeNumbers_.emplace_back(node, node->GetNumber());
        node->SetNumber(settings_.firstNode + i);
    }
    // Runs after the old node numbers are saved, since it overwrites the consecutive ones just
    // given.
    if (optimize_)
        Optimize();
    if (ALayerManager* manager = layer_ != nullptr ? layer_->GetLayerManager() : nullptr)
        manager->RefreshAll();
}

void ARenumberCommand::Optimize()
{
    YBlock<long> numbers;
    mesh_->OptimizeNumbering(numbers);
    // The shorter length bounds the loop, so neither the nodes nor the computed numbers are read
    // past their end.
    const int32_t count = std::min(mesh_->NodeCount(), numbers.Count());
    newNodeNumbers_.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        AMeshNode* node = mesh_->NodeAt(i);
        node->SetNumber(int32_t(numbers.Item(i)));
        // The final number is kept with its node, so Redo can repeat the result without running
        // the optimization again.
        newNodeNumbers_.emplace_back(node, node->GetNumber());
    }
    // Sorting waits until the loop is done, because numbers are matched to nodes by position.
    mesh_->SortNodes();
}

void ARenumberCommand::Undo()
{
    for (int32_t i = 0; i < oldElementNumbers_.Count() && i < mesh_->ElementCount(); ++i)
        mesh_->ElementAt(i)->SetNumber(oldElementNumbers_.Item(i));
    for (auto& [node, number] : oldNodeNumbers_)
        node->SetNumber(number);
    // Only an optimized numbering changed the node order; otherwise the restored numbers already
    // match it.
    if (!newNodeNumbers_.empty())
        mesh_->SortNodes();
}

void ARenumberCommand::Redo()
{
    if (oldElementNumbers_.Count() > 0)
        for (int32_t i = 0; i < mesh_->ElementCount(); ++i)
            mesh_->ElementAt(i)->SetNumber(settings_.firstElement + i);
    if (oldNodeNumbers_.empty())
        return;
    // Without optimization the order never changed, so counting up from the first number gives the
    // same result as Do.
    if (newNodeNumbers_.empty()) {
        for (int32_t i = 0; i < mesh_->NodeCount(); ++i)
            mesh_->NodeAt(i)->SetNumber(settings_.firstNode + i);
        return;
    }
    // Assigned by pointer, as Undo has put the nodes back into their earlier order.
    for (auto& [node, number] : newNodeNumbers_)
        node->SetNumber(number);
    mesh_->SortNodes();
}
