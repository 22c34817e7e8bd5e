// The grid record: its fields, the lock and drawable bits, icons of older
// files, damaged records, and a grid layer that reads back to the same bytes
// and the same drawing.
#include "AGraphicGrid.h"

#include "AObjectRecord.h"
#include "GridWorld.h"

using namespace fields;

namespace {

// Grids are stored inside their layer's record: these tests write and read a
// layer of their own.
class AGridRecordTest : public GridWorld {
protected:
    void SetUp() override
    {
        // The base sets up the library, the resources and the window first; the layer of this
        // fixture is made on top of that.
        GridWorld::SetUp();
        store = Standalone();
    }
    void TearDown() override
    {
        // Both layers go before the base TearDown, which shuts the memory library down at its end.
        A_DELETE(store);
        DropRead();
        GridWorld::TearDown();
    }
    AGraphicGrid* Make(double x, double y, double w, double h, int16_t nodeCentred, double dx, double dy)
    {
        return MakeGrid(x, y, w, h, nodeCentred, dx, dy, store);
    }
    // Writes the layer, with its grid inside, as one object reference. The format is set on the
    // stream first because the written form may depend on it.
    std::string Written(AGridLayer* owner, int16_t format = 29)
    {
        MemoryStream out;
        SetFormat(out, format);
        WriteObjectRef(out, owner);
        return out.Bytes();
    }
    // The grid of the layer read from the bytes.
    AGraphicGrid* ReadBack(const std::string& bytes, int16_t format = 29)
    {
        // The layer of the previous read is deleted here, so a grid returned earlier is invalid
        // after the next ReadBack.
        DropRead();
        MemoryStream in(bytes);
        SetFormat(in, format);
        ReadOwnedObjectRef(in, read);
        // Leftover bytes would mean that reading and writing disagree on the record's length.
        EXPECT_EQ(in.BytesLeft(), 0);
        return read != nullptr ? read->GetGrid() : nullptr;
    }

    // The pointer is set to null so that a second call, such as the one from TearDown, does not
    // delete the layer twice.
    void DropRead()
    {
        A_DELETE(read);
        read = nullptr;
    }

    // The layer that is written. It and the read layer belong to the fixture, which deletes both.
    TestGridLayer* store = nullptr;
    AGridLayer* read = nullptr;
};

TEST_F(AGridRecordTest, OneBlockWritesItsCornersAsLines)
{
    Make(1, 2, 3, 4, 0, 0, 0);
    const std::string bytes = Written(store);
    // The node-centred field comes first, then the count and offsets of the row lines, then those
    // of the column lines. Offsets are from the grid's own corner: 0 and 4 for the height, 0 and 3
    // for the width, although the grid lies at (1, 2).
    const std::string lines = Short(0) + Short(2) + Double("0") + Double("4") + Short(2) + Double("0") + Double("3");
    const size_t at = bytes.find("ggrd" + Double("1") + Double("2") + Double("3") + Double("4") + lines + "gOvr");
    ASSERT_NE(at, std::string::npos);
    // The flag word closes the record: selectable, movable, drawable; the new-grid option follows.
    EXPECT_EQ(bytes.substr(bytes.size() - 15), Long(1 + 4 + 128) + "*" + Bool(true) + "*");
}

// A grid 10 by 4 with cells of 2 has 6 columns and 3 rows here, so the ids (1, 6) and (3, 1) lie
// on its far edges, where swapped rows and columns would show.
TEST_F(AGridRecordTest, LockAndStateReadBack)
{
    AGraphicGrid* grid = Make(0, 0, 10, 4, 1, 2, 2);
    grid->SetFlags(AGraphicGrid::kLocked);
    grid->SelectBlock(ABlockId(2, 3));
    grid->DeactivateBlock(ABlockId(1, 6));
    grid->SetBlockIcon(ABlockId(3, 1), 7);
    AGraphicGrid* got = ReadBack(Written(store));
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->IsLocked());
    EXPECT_EQ(got->GetNodeCentred(), 1);
    EXPECT_EQ(Lines(got, true), Lines(grid, true));
    EXPECT_TRUE(got->IsBlockSelected(ABlockId(2, 3)));
    EXPECT_FALSE(got->IsBlockActive(ABlockId(1, 6)));
    EXPECT_EQ(got->GetBlockIcon(ABlockId(3, 1)), 7);
    // The values must point to the layer just read, not to the one that was written.
    EXPECT_EQ(got->GetCellValues().GetOwnerLayer(), read);
    EXPECT_EQ(Written(read), Written(store));
}

// The same grid is written in both formats, so the format number alone makes the difference: 28
// turns the drawable bit on and the icon into a real, 29 keeps both as stored.
TEST_F(AGridRecordTest, OlderFormatsGainTheDrawableBitAndRealIcons)
{
    AGraphicGrid* grid = Make(0, 0, 10, 4, 0, 2, 2);
    grid->ClearFlags(AGraphicItem::kDrawable);
    // Format 28 stored icons as integers.
    grid->GetCellValues().SetCellValue(ACellOverrideValues::kIconKey, ABlockId(3, 2), GeneralValue(int32_t(7)));
    for (int16_t format : {28, 29}) {
        AGraphicGrid* got = ReadBack(Written(store, format), format);
        ASSERT_NE(got, nullptr);
        const GeneralValue icon = got->GetCellValue(ACellOverrideValues::kIconKey, ABlockId(3, 2), 1);
        if (format == 28) {
            EXPECT_TRUE(got->IsDrawable());
            EXPECT_EQ(icon.GetReal(), 7.0);
            EXPECT_EQ(got->GetBlockIcon(ABlockId(3, 2)), 7);
        } else {
            EXPECT_FALSE(got->IsDrawable());
            EXPECT_EQ(icon.GetLong(), 7); // unchanged
        }
    }
}

TEST_F(AGridRecordTest, DamagedRecordsFailAndStrayStatesAreDropped)
{
    AGraphicGrid* grid = Make(0, 0, 10, 4, 0, 5, 2); // 3 x 3
    const std::string good = Written(store);
    const std::string head = "ggrd" + Double("0") + Double("0") + Double("10") + Double("4");
    // This is the offset just past the four doubles. If find fails, npos plus the head's size
    // wraps round to size - 1, which is the value the next check rules out.
    const size_t at = good.find(head) + head.size();
    ASSERT_NE(at, head.size() - 1);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"node-centred 2", good.substr(0, at) + Short(2) + good.substr(at + 7)},
        {"one row line", good.substr(0, at + 7) + Short(1) + good.substr(at + 14)},
        {"rows beyond the file", good.substr(0, at + 7) + Short(30000) + good.substr(at + 14)},
        {"cut short", good.substr(0, good.size() - 40)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FailsSilently([&] { ReadBack(c.bytes); })) << c.name;
        // A failed read may leave a layer behind, and it must not reach the next case.
        DropRead();
    }

    // Entries of the reserved keys that name no block go.
    for (int32_t key : {0x00040001, 0x00010004, 0x00000001, 0x00010000, -1}) {
        // The grid has 3 rows and 3 columns, so a key with a 4 or a 0 in one half names no block,
        // and neither does -1. They are set directly in the values, past SelectBlock and
        // SetBlockIcon.
        grid->GetCellValues().SetValue(ACellOverrideValues::kSelectedKey, key, GeneralValue(int32_t(1)));
        grid->GetCellValues().SetValue(ACellOverrideValues::kIconKey, key, GeneralValue(2.0));
    }
    // The last valid block is selected as well, to show that the clean-up stops at the grid's
    // edge.
    grid->SelectBlock(ABlockId(3, 3));
    AGraphicGrid* got = ReadBack(Written(store));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->CountSelectedBlocks(), 1);
    EXPECT_TRUE(got->IsBlockSelected(ABlockId(3, 3)));
    EXPECT_TRUE(got->GetCellValues().IsKeyEmpty(ACellOverrideValues::kIconKey));
}

// Two grids with the same content are drawn and compared call by call, after the bytes have been
// compared.
TEST_F(AGridRecordTest, AGridLayerReadsBackToTheSameBytesAndDrawing)
{
    AGraphicGrid* grid = Make(1, 1, 30, 20, 0, 4, 3);
    grid->SelectBlock(ABlockId(2, 2));
    grid->SelectBlock(ABlockId(5, 7));
    grid->DeactivateBlock(ABlockId(3, 4));
    grid->DeactivateBlock(ABlockId(1, 1));
    grid->SetBlockIcon(ABlockId(4, 6), 3);
    grid->GetCellValues().AddKey(-4 + 1, nullptr);
    grid->SetFlags(AGraphicItem::kSelected);
    store->DoCommand(AGridLayer::kBullets);
    store->DoCommand(AGridLayer::kBlockNumbers);
    const std::string bytes = Written(store);
    AGraphicGrid* got = ReadBack(bytes);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(Written(read), bytes);
    EXPECT_EQ(read->ShowsBullets(), 1);
    EXPECT_EQ(read->ShowsBlockNumbers(), 1);

    // DrawGrid draws through the fixture's layer and not the grid's own, so bullets and numbers
    // have to be turned on here as well.
    layer->DoCommand(AGridLayer::kBullets);
    layer->DoCommand(AGridLayer::kBlockNumbers);
    const AScreenRect clip{0, 0, 640, 500};
    const std::vector<DrawCall> drawn = DrawGrid(grid, clip);
    const std::vector<DrawCall> redrawn = DrawGrid(got, clip);
    // Two nearly empty drawings would match too, so enough calls must have been recorded for the
    // comparison to mean something.
    EXPECT_GT(drawn.size(), 100u);
    ASSERT_EQ(redrawn.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(redrawn[i].call, drawn[i].call) << i;
        EXPECT_EQ(redrawn[i].box.x, drawn[i].box.x) << i;
        EXPECT_EQ(redrawn[i].box.y, drawn[i].box.y) << i;
        EXPECT_EQ(redrawn[i].box.w, drawn[i].box.w) << i;
        EXPECT_EQ(redrawn[i].points, drawn[i].points) << i;
        EXPECT_EQ(redrawn[i].fore, drawn[i].fore) << i;
        EXPECT_EQ(redrawn[i].back, drawn[i].back) << i;
        EXPECT_EQ(redrawn[i].pattern, drawn[i].pattern) << i;
        EXPECT_EQ(redrawn[i].text, drawn[i].text) << i;
    }
}

} // namespace
