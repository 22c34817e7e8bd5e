/*
 * Checks a pool of fixed-size elements cut from larger blocks. Alloc hands out an element from a
 * free list and takes a new block only when that list is empty, while Free puts an element back at
 * the front. The tests follow this through BlockCount and the returned addresses, then fill
 * elements with stamps to see whether live ones overlap.
 */
#include "Pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <vector>

TEST(PoolTest, SizesFollowTheRequestedSize)
{
    struct Case {
        int32_t requested, elementSize, blockSize, perBlock;
    };
    // The rows fit one rule: round the size up to a multiple of 4, at least 4, then take the
    // fewest elements that fill 1000 bytes. For 76, 13 elements give only 988 bytes, so a block
    // holds 14 and has 1064.
    const Case cases[] = {
        {0, 4, 1000, 250},  {1, 4, 1000, 250},  {2, 4, 1000, 250},  {3, 4, 1000, 250},     {16, 16, 1008, 63},
        {20, 20, 1000, 50}, {76, 76, 1064, 14}, {30, 32, 1024, 32}, {1500, 1500, 1500, 1},
    };
    for (const Case& c : cases) {
        Pool pool(c.requested);
        EXPECT_EQ(pool.ElementSize(), c.elementSize) << c.requested;
        EXPECT_EQ(pool.BlockSize(), uint32_t(c.blockSize)) << c.requested;
        EXPECT_EQ(pool.ElementsPerBlock(), c.perBlock) << c.requested;
        EXPECT_EQ(pool.BlockCount(), 0) << c.requested;
    }
}

TEST(PoolTest, BlocksAreTakenOnlyWhenTheFreeListRunsDry)
{
    Pool pool(16);
    std::vector<char*> got;
    // Elements of 16 bytes come 63 to a block, so these calls use up the first block and the next
    // Alloc must add a second.
    for (int i = 0; i < 63; ++i) {
        got.push_back(static_cast<char*>(pool.Alloc()));
        EXPECT_EQ(pool.BlockCount(), 1);
    }
    // The block is used from its end to its start.
    for (int i = 1; i < 63; ++i)
        EXPECT_EQ(got[i - 1] - got[i], 16);
    got.push_back(static_cast<char*>(pool.Alloc()));
    EXPECT_EQ(pool.BlockCount(), 2);

    // A freed element is the next one handed out.
    for (int i = 0; i < 5; ++i) {
        void* e = pool.Alloc();
        pool.Free(e);
        EXPECT_EQ(pool.Alloc(), e);
        pool.Free(e);
    }
    EXPECT_EQ(pool.BlockCount(), 2);
}

// Elements stay distinct and intact through random frees and reuse, for every
// element size, including 4-byte elements that hold nothing but the link.
TEST(PoolTest, ElementsSurviveRandomReuse)
{
    std::mt19937 random(7);
    for (int32_t size : {4, 20, 32, 76}) {
        Pool pool(size);
        std::vector<std::pair<unsigned char*, unsigned char>> live;
        unsigned char stamp = 0;
        for (int step = 0; step < 4000; ++step) {
            if (live.empty() || random() % 3 != 0) {
                auto* e = static_cast<unsigned char*>(pool.Alloc());
                // Only the 32-byte elements must lie on 8-byte boundaries; sizes 4, 20 and 76 need
                // just 4.
                ASSERT_EQ(reinterpret_cast<uintptr_t>(e) % (size % 8 == 0 ? 8 : 4), 0u);
                std::memset(e, ++stamp, size_t(size));
                live.push_back({e, stamp});
            } else {
                size_t i = random() % live.size();
                pool.Free(live[i].first);
                live[i] = live.back();
                live.pop_back();
            }
        }
        std::set<unsigned char*> distinct;
        for (auto& [e, s] : live) {
            distinct.insert(e);
            for (int32_t b = 0; b < size; ++b)
                ASSERT_EQ(e[b], s) << "size " << size;
        }
        EXPECT_EQ(distinct.size(), live.size());
        int32_t blocks = pool.BlockCount();
        EXPECT_LE(int64_t(live.size()), int64_t(blocks) * pool.ElementsPerBlock());
        // Everything freed and taken again fits in the blocks already there.
        for (auto& [e, s] : live)
            pool.Free(e);
        // Takes exactly as many elements as the blocks hold, so a single element lost by Free
        // would force another block.
        for (int64_t i = 0; i < int64_t(blocks) * pool.ElementsPerBlock(); ++i)
            pool.Alloc();
        EXPECT_EQ(pool.BlockCount(), blocks);
    }
}
