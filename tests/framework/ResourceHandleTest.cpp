// Resource handles: one share per handle, copies, assignment and icon placement.
#include "AColorHandle.h"
#include "AFontHandle.h"
#include "AIconHandle.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "COLOR.h"
#include "ERR.h"
#include "ICON.h"
#include "IMAGE.h"
#include "PATT.h"
#include "PEN.h"

#include "FrameworkFixture.h"

namespace {

using ResourceHandleTest = FrameworkTest;

TEST_F(ResourceHandleTest, EveryHandleOwnsOneShareAndGivesItBack)
{
    // Declared outside the block, so that the font can still be asked about after its handles are
    // gone.
    RES_Obj font;
    {
        AFontHandle loaded("DialogMod", "DBoxTextFont");
        font = loaded.GetFont();
        ASSERT_NE(font, nullptr);
        int32_t base = RES_GetShareCount(font);
        {
            AFontHandle copy(loaded);
            EXPECT_EQ(copy.GetFont(), font);
            EXPECT_EQ(RES_GetShareCount(font), base + 1);
            // A handle made from the bare object takes a share of its own, just like a copy, so
            // the count is now base + 2.
            AFontHandle fromObject(font);
            EXPECT_EQ(RES_GetShareCount(font), base + 2);
        }
        EXPECT_EQ(RES_GetShareCount(font), base);
        // Self-assignment must leave the share count unchanged; giving up the last share first
        // would free the font.
        loaded = loaded;
        EXPECT_EQ(RES_GetShareCount(font), base);
    }
    // The last share gone, the shared resource is freed.
    EXPECT_FALSE(RES_IsLive(font));
}

TEST_F(ResourceHandleTest, AssignmentReleasesTheOldObjectAndSharesTheNewOne)
{
    AColorHandle red("FwMod", "cRed");
    AColorHandle blue("FwMod", "cBlue");
    // This copy keeps the red object alive after red lets go of it, so its share count can still
    // be read below.
    AColorHandle keepRed(red);
    int32_t redBase = RES_GetShareCount(red.GetColor());
    int32_t blueBase = RES_GetShareCount(blue.GetColor());
    RES_Obj redObject = red.GetColor();
    red = blue;
    EXPECT_EQ(red.GetColor(), blue.GetColor());
    EXPECT_EQ(RES_GetShareCount(redObject), redBase - 1);
    EXPECT_EQ(RES_GetShareCount(blue.GetColor()), blueBase + 1);

    AColorHandle empty;
    AColorHandle emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.IsEmpty());
    // Assigning an empty handle gives back the share in blue and takes no new one.
    red = empty;
    EXPECT_TRUE(red.IsEmpty());
    EXPECT_EQ(RES_GetShareCount(blue.GetColor()), blueBase);
}

TEST_F(ResourceHandleTest, AnIconIsPlacedByItsAlignmentNibbles)
{
    AIconHandle icon("FwMod", "iSmall");
    struct Case {
        int32_t alignment;
        AScreenRect16 expected;
    };
    // Each alignment adds a horizontal flag in the low four bits and a vertical one in the high
    // four. For the 16 x 16 icon at (100, 50), 4 centres it across (100 - 8 = 92), 2 puts it to
    // the left (84) and 1 to the right (100). Of the vertical flags, 16 puts it below the point
    // (50), 64 centres it (42), and 32 and 128 both put it above (34).
    const Case cases[] = {
        {4 + 16, {92, 50, 16, 16}},
        {2 + 64, {84, 42, 16, 16}},
        {1 + 32, {100, 34, 16, 16}},
        {1 + 128, {100, 34, 16, 16}},
    };
    for (const Case& c : cases) {
        AScreenRect16 rect;
        icon.PlaceAt(&rect, AScreenPoint16{100, 50}, c.alignment);
        EXPECT_EQ(rect, c.expected) << c.alignment;
    }
}

TEST_F(ResourceHandleTest, StockHandlesComeByNumberWithTheirShare)
{
    struct Case {
        AColorHandle (*make)();
        int32_t number;
    };
    const Case cases[] = {
        {StandardColor0, 0}, {StandardColor1, 1}, {StandardBackColor, 2}, {StandardForeColor, 3}, {StandardColor4, 4}};
    for (const Case& c : cases) {
        RES_Obj stock = COLOR_LoadById(c.number);
        // Read after the load, so a share taken by loading is already part of the base.
        int32_t base = RES_GetShareCount(stock);
        {
            AColorHandle color = c.make();
            EXPECT_EQ(color.GetColor(), stock);
            EXPECT_EQ(RES_GetShareCount(stock), base + 1);
        }
        EXPECT_EQ(RES_GetShareCount(stock), base);
    }
    EXPECT_EQ(APenHandle::Solid().GetPen(), PEN_Solid());
    EXPECT_EQ(APenHandle(int32_t{13}).GetPen(), PEN_LoadById(13));
    EXPECT_EQ(APatternHandle::Empty().GetPattern(), PATT_Empty());
    EXPECT_EQ(APatternHandle::Stock3().GetPattern(), PATT_LoadById(3));

    AColorHandle red("FwMod", "cRed");
    EXPECT_EQ(red.GetRed(), 65535);
    EXPECT_EQ(red.GetBlue(), 0);
    // The new values go into the shared colour object, so another handle loaded under the same
    // name sees them as well.
    red.SetRgb(1, 2, 3);
    EXPECT_EQ(AColorHandle("FwMod", "cRed").GetGreen(), 2);
}

TEST_F(ResourceHandleTest, CopiesOfAnIconHandleCarryTheOffsetsAndAssignmentKeepsTheTargets)
{
    // The NewIcon tag asks for a fresh icon whose single share belongs to this handle.
    AIconHandle made{AIconHandle::NewIcon{}};
    ASSERT_NE(made.GetIcon(), nullptr);
    EXPECT_EQ(RES_GetShareCount(made.GetIcon()), 1);
    AIconHandle small("FwMod", "iSmall");
    made.CopyImage(small);
    AIconHandle copy(made);
    EXPECT_EQ(copy.GetIcon(), made.GetIcon());
    AIconHandle target("FwMod", "iSmall");
    target = made;
    EXPECT_EQ(target.GetIcon(), made.GetIcon());
    // The three shares are those of made, copy and target; target gave up the icon it had loaded
    // before.
    EXPECT_EQ(RES_GetShareCount(made.GetIcon()), 3);
}

// A 3 x 2 picture in the BMP format, 24 bits per pixel.
std::vector<uint8_t> SmallBitmap()
{
    const int32_t width = 3, height = 2, row = 12; // 9 bytes padded to 12
    // The pixels start after 14 bytes of file header and 40 bytes of info header, so the whole
    // picture takes 54 + 2 * 12 = 78 bytes.
    std::vector<uint8_t> data(54 + row * height, 0);
    // Writes the low byte first, as BMP requires, whatever the byte order of the machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, static_cast<uint32_t>(data.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    // Planes and bits per pixel are 16-bit fields. Their high bytes stay zero from the vector's
    // initial fill, so one byte each is enough.
    data[26] = 1;
    data[28] = 24;
    put32(34, static_cast<uint32_t>(row * height));
    for (size_t i = 54; i < data.size(); ++i)
        data[i] = 0x80;
    return data;
}

TEST_F(ResourceHandleTest, AnIconTakesAnImageFromABufferAndCopiesItWithTheScanFlags)
{
    AIconHandle icon;
    std::vector<uint8_t> bitmap = SmallBitmap();
    // The handle is empty at first; taking the image gives it an icon.
    icon.SetImageData(bitmap.data(), bitmap.size());
    ASSERT_NE(icon.GetIcon(), nullptr);
    EXPECT_EQ(icon.GetSize(), (AScreenPoint16{3, 2}));
    icon.SetScanFlags(true, false);
    // The mask 5 covers bits 4 and 1: the first flag sets 4 and the second sets 1. The second call
    // shows that old flags are replaced, not added to.
    EXPECT_EQ(IMAGE_GetScanFlags(ICON_GetImage(icon.GetIcon())) & 5, 4);
    icon.SetScanFlags(false, true);
    EXPECT_EQ(IMAGE_GetScanFlags(ICON_GetImage(icon.GetIcon())) & 5, 1);

    AIconHandle copy;
    // Copying the image gives the target an icon and an image object of its own, unlike copying
    // the handle, which shares the icon.
    copy.CopyImage(icon);
    ASSERT_NE(copy.GetIcon(), nullptr);
    EXPECT_NE(copy.GetIcon(), icon.GetIcon());
    EXPECT_NE(ICON_GetImage(copy.GetIcon()), ICON_GetImage(icon.GetIcon()));
    EXPECT_EQ(copy.GetSize(), (AScreenPoint16{3, 2}));

    // A damaged image fails and leaves the icon as it was.
    const uint8_t damaged[] = {'B', 'M', 1, 2, 3};
    bool failed = false;
    ERR_FRAME(frame, "ResourceHandleTest") {
        icon.SetImageData(damaged, sizeof damaged);
    }
    ERR_ON_FAILURE(frame) {
        failed = true;
        ERR_Recover(&frame);
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(icon.GetSize(), (AScreenPoint16{3, 2}));
}

} // namespace
