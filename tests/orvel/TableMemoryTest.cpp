#include "TableMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

// Blocks on both sides of the size from which they come from the system: each is zeroed,
// can be written in full and goes back with its size.
TEST(TableMemoryTest, BlocksOfEverySizeComeZeroed)
{
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    for (std::size_t bytes :
         {std::size_t(0), std::size_t(1), std::size_t(4096), 2 * kMiB - 1, 2 * kMiB, 8 * kMiB + 3}) {
        SCOPED_TRACE(bytes);
        for (int round = 0; round < 2; ++round) { // the second gets memory the first gave back
            auto* block = static_cast<unsigned char*>(TableMemory::Allocate(bytes));
            ASSERT_NE(block, nullptr);
            std::size_t nonZero = 0;
            for (std::size_t i = 0; i < bytes; ++i) {
                nonZero += block[i] != 0;
            }
            EXPECT_EQ(nonZero, 0u);
            std::memset(block, 0xA5, bytes);
            TableMemory::Free(block, bytes);
        }
    }
    TableMemory::Free(nullptr, 0);
}

} // namespace
