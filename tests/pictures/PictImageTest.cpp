// The image object: its hit test, the block of pixels a redraw draws, the
// mirroring for a view whose axes differ from the placing view's, and its
// record, whole and damaged.
#include "../layers/LayerTestSupport.h"
#include "AObjectRecord.h"
#include "ImageBytes.h"
#include "ImageData.h"
#include "PictLayerFixture.h"

namespace {

// Place puts an image into the view, Redraw returns the image calls of one update, and Toolkit
// gives the box where such a call should land. One image pixel covers one world unit, so the tests
// can read pixel numbers straight from coordinates.
class PictImageTest : public PictLayerTest {
protected:
    // A 40 by 20 pixel image on the world rectangle (100, 100) to (140, 120).
    APictImage* Place(int16_t xCode, int16_t yCode)
    {
        auto* image = A_NEW APictImage(ARect(100, 100, 140, 120), xCode, yCode);
        image->SetData(Bmp(40, 20));
        pict->AddPicture(image);
        return image;
    }
    std::vector<DrawCall> Redraw(const AScreenRect& rect)
    {
        // Leaves only the calls of this redraw in the result.
        ClearDrawing();
        pict->DrawContents(rect);
        return Calls("DRAW_Image");
    }
    // Sends the rectangle through the view's own conversion, so the expected box has the same
    // units as the recorded one.
    RES_Box Toolkit(const AScreenRect& r)
    {
        AScreenRect16 t;
        pict->LogicalToToolkitRect(r, &t);
        return RES_Box{t.x, t.y, t.width, t.height};
    }
};

void ExpectBox(const RES_Box& got, const RES_Box& want, const char* what)
{
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.w, want.w) << what;
    EXPECT_EQ(got.h, want.h) << what;
}

// The recorded image is the source block: its first pixel tells where it began.
void ExpectSource(const DrawCall& call, const RES_Box& want, const char* what)
{
    // Ends this helper before the pointer is used. The calling test goes on.
    ASSERT_TRUE(call.image) << what;
    EXPECT_EQ(call.image->width, want.w) << what;
    EXPECT_EQ(call.image->height, want.h) << what;
    // The test bitmap stores each pixel's position in its colour, so a block starting at (10, 5)
    // must begin with 0x0a0500. The mask drops the top byte, which is not part of the position.
    EXPECT_EQ(call.image->At(0, 0) & 0xffffff, uint32_t(want.x) << 16 | uint32_t(want.y) << 8) << what;
}

} // namespace

TEST_F(PictImageTest, IsHitWithItsEdges)
{
    APictImage* image = Place(2, -1);
    // With a tolerance of 0 the edges and corners still count as inside, while a point 0.1 beyond
    // them does not.
    for (APoint p : {APoint(100, 100), APoint(140, 120), APoint(140, 110), APoint(120, 100)})
        EXPECT_TRUE(image->HitTest(pict, AScreenPoint{}, p, 0)) << p.x << " " << p.y;
    for (APoint p : {APoint(99.9, 110), APoint(140.1, 110), APoint(120, 120.1)})
        EXPECT_FALSE(image->HitTest(pict, AScreenPoint{}, p, 0)) << p.x << " " << p.y;
}

TEST_F(PictImageTest, ARedrawDrawsOnlyTheBlockUnderItTwoPixelsLarger)
{
    // The block starts at the update's own corner and is two pixels wider and higher: 4 by 3
    // becomes 6 by 5. It is cut at the image's border, so an update from pixel 36 gets only the 4
    // columns that are left of 40.
    Place(2, -1);
    struct Case {
        const char* what;
        AScreenRect update;
        RES_Box source;
    } cases[] = {
        {"a small area inside", {110, 105, 4, 3}, {10, 5, 6, 5}},
        {"at the right and bottom edges", {136, 116, 10, 10}, {36, 16, 4, 4}},
        {"the whole image", {0, 0, 400, 300}, {0, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        const std::vector<DrawCall> calls = Redraw(c.update);
        ASSERT_EQ(calls.size(), 1u) << c.what;
        ExpectSource(calls[0], c.source, c.what);
        EXPECT_EQ(calls[0].mirror, 0) << c.what;
        // Turns the source block back into world coordinates. The box drawn must cover just that
        // block, or the pixels would be stretched or shifted.
        ARect block(100 + c.source.x, 100 + c.source.y, 100 + c.source.x + c.source.w, 100 + c.source.y + c.source.h);
        ExpectBox(calls[0].box, Toolkit(pict->WorldRectToScreen(block)), c.what);
    }
    EXPECT_TRUE(Redraw(AScreenRect{141, 100, 10, 10}).empty()) << "apart";
    EXPECT_TRUE(Redraw(AScreenRect{130, 121, 10, 10}).empty()) << "touching along the bottom edge";
}

TEST_F(PictImageTest, IsMirroredWhereTheViewsAxesDifferFromThePlacingOnes)
{
    // Placed with the y axis up: its top row lies at the high world y.
    Place(2, 1);
    std::vector<DrawCall> calls = Redraw(AScreenRect{110, 105, 4, 3});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mirror, IMAGE_MIRROR_Y) << "this view's y axis points down";
    // The columns match, but the rows run the other way. The update covers rows 5 to 9 from the
    // top of the screen, and counted from the other edge the block starts at 20 - 5 - 5, which is
    // 10.
    ExpectSource(calls[0], RES_Box{10, 10, 6, 5}, "rows counted from the other edge");
    SetOrientation(2, 1);
    // The screen position depends on the orientation just set, so the rectangle is given in world
    // units and converted.
    calls = Redraw(pict->WorldRectToScreen(ARect(110, 100, 114, 120)));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mirror, 0) << "the placing view's axes";
    // Only the sign of the x code now differs from the placing one, so only x is mirrored.
    SetOrientation(-2, 1);
    calls = Redraw(AScreenRect{0, 0, 400, 300});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mirror, IMAGE_MIRROR_X);
}

TEST_F(PictImageTest, AnEmptyRectangleDrawsNothing)
{
    // The left and right edges are both at 100. The picture data is a complete PNG, so it is the
    // width of zero that stops the drawing.
    auto* image = A_NEW APictImage(ARect(100, 100, 100, 120), 2, -1);
    image->SetData(kSmallPng);
    pict->AddPicture(image);
    EXPECT_TRUE(Redraw(AScreenRect{0, 0, 400, 300}).empty());
}

TEST_F(PictImageTest, TheRecordKeepsImageRectangleAndCodes)
{
    // Uses a negative fraction, large coordinates and codes unlike those of the other tests, so a
    // field that was dropped or swapped would show.
    APictImage image(ARect(-5.5, 1e6, 20, 1e6 + 3), -2, 1);
    image.SetData(kSmallPng);
    MemoryStream out;
    SetFormat(out);
    WriteObjectRef(out, &image);
    const std::string bytes = out.Bytes();
    // The PNG, then 1023 zero bytes.
    const std::string png(kSmallPng.begin(), kSmallPng.end());
    const size_t at = bytes.find(png);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(bytes.substr(at + png.size(), 1023), std::string(1023, '\0'));
    // The length stored right before the data includes the zero bytes: 80 + 1023 is 1103.
    EXPECT_NE(bytes.find(fields::Long(int(png.size()) + 1023) + png), std::string::npos);

    MemoryStream in(bytes);
    // The reading stream needs the same format as the writing one.
    SetFormat(in);
    APictImage* read = nullptr;
    EXPECT_FALSE(FailsSilently([&] { ReadOwnedObjectRef(in, read); }));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Describe(read), Describe(&image));
    EXPECT_EQ(read->GetXCode(), -2);
    EXPECT_EQ(read->GetYCode(), 1);
    // The added zero bytes do not come back as part of the data.
    EXPECT_EQ(read->GetData(), kSmallPng);
    EXPECT_EQ(IMAGE_GetPixel(read->GetImage(), 3, 1), IMAGE_GetPixel(image.GetImage(), 3, 1));
    delete read;

    // A damaged length or data fails the read cleanly.
    const size_t length = bytes.find(fields::Long(int(png.size()) + 1023));
    // The length field takes 12 bytes, which is why the rest resumes at length + 12. The four
    // records have a negative length, a length far beyond the stream, data of the right size that
    // is no image, and an end 20 bytes into the data.
    for (const std::string& damaged :
         {bytes.substr(0, length) + fields::Long(-1) + bytes.substr(length + 12),
          bytes.substr(0, length) + fields::Long(2000000000) + bytes.substr(length + 12),
          bytes.substr(0, at) + std::string(png.size(), 'x') + bytes.substr(at + png.size()),
          bytes.substr(0, at + 20)}) {
        MemoryStream bad(damaged);
        SetFormat(bad);
        APictImage* none = nullptr;
        EXPECT_TRUE(FailsSilently([&] { ReadOwnedObjectRef(bad, none); }));
        delete none;
    }
}
