// JPEG decoding of a fixture written with libjpeg, and damaged JPEG data.
#include "ERR.h"
#include "IMAGE.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// 16 x 8 pixels: the left half red, the right half blue.
std::vector<unsigned char> Jpeg()
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error handler has to be in place before jpeg_create_compress, because libjpeg reports
    // even that call's failures through info.err.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer of size zero makes jpeg_mem_dest allocate the output itself. Both variables
    // hold their final values only after jpeg_finish_compress, and the memory is then the caller's
    // to free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are chosen from in_color_space, so that field is set first. They also set a
    // quality, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The picture does not change from top to bottom, so one row is written for all eight
    // scanlines.
    unsigned char row[16 * 3];
    for (int x = 0; x < 16; ++x) {
        row[x * 3] = x < 8 ? 220 : 0;
        row[x * 3 + 1] = 0;
        row[x * 3 + 2] = x < 8 ? 0 : 220;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

int Channel(uint32_t pixel, int shift)
{
    // With 0xFFDC0000, shift 16 gives 0xDC = 220 and shift 0 gives 0.
    return static_cast<int>((pixel >> shift) & 0xFF);
}

TEST(Jpeg, DecodesToTheColoursWrittenWithinTheLossOfTheFormat)
{
    std::vector<unsigned char> jpeg = Jpeg();
    EXPECT_EQ(IMAGE_BufFindFmt(jpeg.data(), jpeg.size()), IMAGE_FMT_JPEG);
    IMAGE_Obj image = IMAGE_New();
    IMAGE_BufRead(image, jpeg.data(), jpeg.size());
    int16_t w, h;
    IMAGE_QuerySize(image, &w, &h);
    ASSERT_EQ(w, 16);
    ASSERT_EQ(h, 8);
    // Both points lie away from the edge at x = 8, where compression mixes the two colours.
    uint32_t left = IMAGE_GetPixel(image, 2, 4), right = IMAGE_GetPixel(image, 13, 4);
    EXPECT_EQ(left >> 24, 0xFFu) << "opaque";
    EXPECT_NEAR(Channel(left, 16), 220, 12);
    EXPECT_NEAR(Channel(left, 0), 0, 12);
    EXPECT_NEAR(Channel(right, 16), 0, 12);
    EXPECT_NEAR(Channel(right, 0), 220, 12);
    IMAGE_Dispose(image);
}

TEST(Jpeg, DamagedOrTruncatedDataFailsAndLeavesNoImage)
{
    std::vector<unsigned char> jpeg = Jpeg();
    std::vector<unsigned char> inTables(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 3));
    std::vector<unsigned char> inScan(jpeg.begin(), jpeg.end() - 12); // the image data ends early
    std::vector<unsigned char> garbage = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x02, 0x13, 0x37, 0x00, 0x00};
    IMAGE_Obj image = IMAGE_New();
    // One image object takes the three inputs in turn, so each failure must also leave it fit for
    // the next read.
    for (const auto* data : {&inTables, &inScan, &garbage}) {
        EXPECT_THROW(IMAGE_BufRead(image, data->data(), data->size()), ERR_Failure);
        int16_t w, h;
        IMAGE_QuerySize(image, &w, &h);
        EXPECT_EQ(w, 0);
    }
    IMAGE_Dispose(image);
}

} // namespace
