// The selection change and Clear commands on a small layer and holder.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AClearCommand.h"
#include "ACommandHandler.h"
#include "ASelectionCommand.h"
#include "CommandNumbers.h"
#include "TestLayer.h"

namespace {

using Items = std::set<int>;

// The one container type in these tests. Holder casts every container it is handed to ItemSet
// without a check, so no other type may be passed to it.
class ItemSet : public AObject {
public:
    explicit ItemSet(Items items) : items(std::move(items)) {}
    Items items;
};

// The document behind the layer: records what it announces.
class Document : public ACommandHandler {
public:
    void Changed(int32_t aspect, intptr_t value) override
    {
        // Recorded first and then passed on, so the handler's own treatment of the change still
        // takes place.
        aspects.push_back(aspect);
        ACommandHandler::Changed(aspect, value);
    }
    std::vector<int32_t> aspects;
};

// Holds numbered objects and their selection. With givesBack, it behaves
// like a holder whose taken container is the content itself: putting it
// back clears the caller's reference, and the next cut answers it again.
class Holder : public AInteractionHandler {
public:
    // Copies the selection and leaves objects as they are, unlike TakeSelection, which removes the
    // items as well.
    AObject* CreateTransferContainer(ALayerView*) override { return A_NEW ItemSet(selected); }
    // Makes the container's items the selection, with null standing for an empty one; objects is
    // not touched.
    void RemoveTransferred(ALayerView*, AObject* container) override
    {
        selected = container ? static_cast<ItemSet*>(container)->items : Items{};
    }
    // Fills the caller's container if there is one, else the kept one, else a new one, and moves
    // the selected items out of objects. The answer is null only when nothing is selected and the
    // caller brings no container; a kept one does not count for that.
    AObject* TakeSelection(ALayerView*, AObject* container) override
    {
        if (selected.empty() && !container)
            return nullptr;
        auto* set = static_cast<ItemSet*>(container);
        if (!set && givesBack && kept) {
            set = kept;
            kept = nullptr;
        }
        if (!set)
            set = A_NEW ItemSet(selected);
        else
            set->items = selected;
        for (int item : set->items)
            objects.erase(item);
        selected.clear();
        return set;
    }
    // The reference lets the holder clear the caller's pointer when it keeps the container.
    // Restoring the selection along with the objects is what lets the next TakeSelection cut the
    // same items again.
    void RestoreTaken(ALayerView*, AObject*& container) override
    {
        auto* set = static_cast<ItemSet*>(container);
        if (!set)
            return;
        objects.insert(set->items.begin(), set->items.end());
        selected = set->items;
        if (givesBack) {
            kept = set;
            container = nullptr;
        }
    }
    void TransferDone(ALayerView*, AObject* container, int32_t undone) override
    {
        transfers.push_back({container != nullptr, undone});
    }
    ~Holder() override
    {
        // A container given back and not taken out again belongs to the holder; one handed out by
        // TakeSelection has already left kept.
        if (kept)
            A_DELETE(kept);
    }

    Items objects{1, 2, 3, 4};
    Items selected;
    bool givesBack = false;
    ItemSet* kept = nullptr;
    std::vector<std::pair<bool, int32_t>> transfers;
};

class SelectionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer.Attach(&document, nullptr, {});
        layer.AInteractionHandler::SetOwner(&holder);
    }

    // Members are destroyed in reverse order, so the layer goes before the document and the holder
    // it was attached to.
    Document document;
    Holder holder;
    TestLayer layer;
};

TEST_F(SelectionCommandsTest, APlainSelectionChangeAnnouncesAndIsNotKept)
{
    // Starts at 1 so that the 0 expected after the command shows a real reset.
    layer.found = 1;
    auto* command = A_NEW ASelectionCommand(&layer, &holder);
    EXPECT_EQ(command->GetId(), kCmdSelection);
    EXPECT_EQ(command->GetName(), "Selection");
    EXPECT_EQ(command->GetCommandHandler(), &document);
    EXPECT_FALSE(command->CanUndo());
    EXPECT_FALSE(command->ChangesTarget());
    document.ExecuteCommand(command);
    EXPECT_EQ(document.GetLastCommand(), nullptr);
    EXPECT_EQ(layer.found, 0);
    EXPECT_EQ(document.aspects, std::vector<int32_t>{15});
}

// An undoable subclass, as tools that change more than the selection make.
class UndoableSelection : public ASelectionCommand {
public:
    using ASelectionCommand::ASelectionCommand;
    void MakeUndoable() { SetUndoable(true); }
};

TEST_F(SelectionCommandsTest, UndoAndRedoRestoreTheSetsCapturedBeforeAndAtTheFirstUndo)
{
    // Has to be set before the command is created, since the constructor captures {1} as the set
    // that Undo brings back.
    holder.selected = {1};
    layer.found = 1;
    auto* command = A_NEW UndoableSelection(&layer, &holder);
    command->MakeUndoable();
    holder.selected = {2, 3}; // the tool's new selection
    document.ExecuteCommand(command);
    ASSERT_EQ(document.GetLastCommand(), command);
    EXPECT_EQ(layer.found, 0);

    command->Undo();
    EXPECT_EQ(holder.selected, (Items{1}));
    EXPECT_EQ(layer.found, 1);

    // {4} must leave no trace: Redo goes back to the {2, 3} captured at the first undo, not to
    // what is selected now.
    holder.selected = {4}; // changed by other means in between
    command->Redo();
    EXPECT_EQ(holder.selected, (Items{2, 3}));
    EXPECT_EQ(layer.found, 0);
    command->Undo();
    EXPECT_EQ(holder.selected, (Items{1}));
    command->Redo();
    EXPECT_EQ(holder.selected, (Items{2, 3}));
    // Execute, two undos and two redos are five steps, yet only three announcements are expected.
    EXPECT_EQ(document.aspects, (std::vector<int32_t>{15, 15, 15}));
}

// Clear a deleted flag in the destructor to see whether the handler kept it.
class WatchedClear : public AClearCommand {
public:
    // The flag is written from the destructor, so it has to outlive the command.
    WatchedClear(ALayerView* layer, bool* deleted) : AClearCommand(layer), deleted(deleted) {}
    ~WatchedClear() override { *deleted = true; }
    bool* deleted;
};

TEST_F(SelectionCommandsTest, ClearTakesTheSelectionOutAndPutsItBackUndoably)
{
    for (bool givesBack : {false, true}) {
        SCOPED_TRACE(givesBack ? "holder takes its container back" : "command keeps the container");
        holder.givesBack = givesBack;
        holder.objects = {1, 2, 3, 4};
        holder.selected = {2, 4};
        // One holder serves both rounds, so the record of the first must not run into the second.
        holder.transfers.clear();
        bool deleted = false;
        auto* command = A_NEW WatchedClear(&layer, &deleted);
        EXPECT_EQ(command->GetId(), kCmdClear);
        EXPECT_EQ(command->GetName(), "Clear");
        document.ExecuteCommand(command);
        ASSERT_EQ(document.GetLastCommand(), command);
        EXPECT_EQ(holder.objects, (Items{1, 3}));

        command->Undo();
        EXPECT_EQ(holder.objects, (Items{1, 2, 3, 4}));
        EXPECT_TRUE(command->CanUndo());
        command->Redo();
        EXPECT_EQ(holder.objects, (Items{1, 3}));
        command->Undo();
        EXPECT_EQ(holder.objects, (Items{1, 2, 3, 4})) << "a second undo restores again";
        command->Redo();
        EXPECT_EQ(holder.objects, (Items{1, 3}));
        // One entry for each step from execute to the last redo. After a cut the command has a
        // container; after an undo it has one only if the holder did not keep it.
        std::vector<std::pair<bool, int32_t>> expected{
            {true, 0}, {!givesBack, 1}, {true, 0}, {!givesBack, 1}, {true, 0}};
        EXPECT_EQ(holder.transfers, expected);
        // Committed inside the loop because deleting the command writes to deleted, a local of
        // this round.
        document.CommitLastCommand();
        EXPECT_TRUE(deleted);
    }
}

TEST_F(SelectionCommandsTest, ClearWithNothingTakenCannotBeUndoneAndIsDeleted)
{
    // With no selection and no container the holder answers null, which leaves the command nothing
    // to restore.
    holder.selected.clear();
    bool deleted = false;
    auto* command = A_NEW WatchedClear(&layer, &deleted);
    document.ExecuteCommand(command);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(document.GetLastCommand(), nullptr);
    EXPECT_EQ(holder.objects, (Items{1, 2, 3, 4}));
}

} // namespace
