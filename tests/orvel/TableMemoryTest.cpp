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

// A block grown or shrunk keeps its bytes and has its new ones zeroed, from the heap to the
// system and within each.
TEST(TableMemoryTest, ReallocatedBlocksKeepTheirBytes)
{
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    const std::size_t steps[] = {0, 64, 4096, 2 * kMiB - 8, 2 * kMiB, 4 * kMiB, 16 * kMiB + 24, 4 * kMiB, 100};
    unsigned char* block = nullptr;
    std::size_t bytes = 0;
    for (std::size_t next : steps) {
        SCOPED_TRACE(next);
        block = static_cast<unsigned char*>(TableMemory::Reallocate(block, bytes, next));
        ASSERT_NE(block, nullptr);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < next; ++i) {
            wrong += block[i] != (i < bytes ? static_cast<unsigned char>(i * 7 + 1) : 0);
        }
        EXPECT_EQ(wrong, 0u);
        for (std::size_t i = 0; i < next; ++i) {
            block[i] = static_cast<unsigned char>(i * 7 + 1);
        }
        bytes = next;
    }
    TableMemory::Free(block, bytes);
}

} // namespace
