/*
 * GMemory hands out blocks with a record of file, line and size, and these tests check that the
 * record appears on allocation and is gone after release. They cover raw blocks, objects made with
 * A_NEW or plain new, and an array that deletes its objects. Much of the rest is about addresses
 * GMemory does not track, which Free has to ignore while still resetting the delete site.
 * Addresses are looked up after release, but the freed memory is not read.
 */
#include "GMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AObject.h"
#include "PTR.h"
#include "YBlock.h"

namespace {

// The destructor reports through the flag, which must outlive the object; null means nobody is
// listening.
class Sample : public AObject {
public:
    explicit Sample(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~Sample() override
    {
        if (destroyed)
            *destroyed = true;
    }
    bool* destroyed;
    char payload[20] = {};
};

} // namespace

TEST(GMemory, RecordNamesFileLineAndSize)
{
    void* block = GMemory::Allocate(28, "Sample.cpp", 7);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GMemory::RecordOf(block), "File Sample.cpp; Line 7# Size = 28");
    GMemory::Free(block);
    EXPECT_FALSE(GMemory::IsTracked(block));
    EXPECT_EQ(GMemory::RecordOf(block), "");

    void* negative = GMemory::Allocate(1, "Header.h", -3);
    EXPECT_EQ(GMemory::RecordOf(negative), "File Header.h; Line -3# Size = 1");
    GMemory::Free(negative);
}

TEST(GMemory, ObjectsRecordTheSiteOfTheirNewExpression)
{
    // The expected line is the one right after this, so nothing may be inserted between the two
    // statements.
    const int line = __LINE__ + 1;
    auto* object = A_NEW Sample;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(GMemory::RecordOf(object), "File " + std::string(__FILE__) + "; Line " + std::to_string(line) +
                                             "# Size = " + std::to_string(sizeof(Sample)));
    bool destroyed = false;
    // The flag is attached after construction, so that the measured line holds the plain form
    // without arguments.
    object->destroyed = &destroyed;
    A_DELETE(object);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(GMemory::IsTracked(object));

    auto unnamed = std::make_unique<Sample>();
    EXPECT_EQ(GMemory::RecordOf(unnamed.get()), "File UnknownFile; Line 0# Size = " + std::to_string(sizeof(Sample)));
}

TEST(GMemory, EveryReleaseResetsTheDeleteSite)
{
    void* block = GMemory::Allocate(8, "x.cpp", 1);
    void* unknown = std::malloc(8);
    struct Case {
        const char* name;
        void* block;
    };
    // The order matters: the second case frees the same block again, after the first has released
    // it.
    const Case cases[] = {{"tracked", block}, {"freed twice", block}, {"plain heap", unknown}, {"null", nullptr}};
    for (const Case& c : cases) {
        // Set anew for each case, so a reset left over from the case before cannot make this one
        // pass.
        GMemory::SetDeleteSite("Deleter.cpp", 42);
        EXPECT_EQ(GMemory::DeleteSiteFile(), "Deleter.cpp") << c.name;
        EXPECT_EQ(GMemory::DeleteSiteLine(), 42) << c.name;
        GMemory::Free(c.block);
        EXPECT_EQ(GMemory::DeleteSiteFile(), "UnknownFile") << c.name;
        EXPECT_EQ(GMemory::DeleteSiteLine(), 0) << c.name;
    }
    // GMemory does not release the malloc block, so the test still has to.
    std::free(unknown);
}

// Out of line, so the compiler does not take the block for freed.
[[gnu::noinline]] static void DeleteAsObject(void* block)
{
    AObject::operator delete(block);
}

TEST(GMemory, UnknownBlocksAreNotReleased)
{
    // An array's item storage comes from the plain heap; deleting it as an
    // object leaves it allocated and intact.
    YBlock<char> storage;
    // The index -1 appends, which keeps the characters in order.
    for (char c : std::string("intact"))
        storage.InsertAt(c, -1);
    DeleteAsObject(storage.Data());
    EXPECT_EQ(std::string(storage.Data(), storage.Count()), "intact");
    storage.InsertAt('!', -1); // the storage is still the array's to grow and release
    EXPECT_EQ(std::string(storage.Data(), storage.Count()), "intact!");

    void* block = GMemory::Allocate(16, "twice.cpp", 2);
    // A second block stays live across the double free, to show that the repeated call does not
    // release a neighbour.
    void* other = GMemory::Allocate(16, "other.cpp", 3);
    GMemory::Free(block);
    GMemory::Free(block); // nothing left to free: the sanitizer would see a double free
    EXPECT_TRUE(GMemory::IsTracked(other));
    GMemory::Free(other);
}

TEST(GMemory, ArrayDeleteAllReleasesTrackedObjects)
{
    bool destroyed[2] = {false, false};
    YBlock<AObject*> owned;
    owned.InsertAt(A_NEW Sample(&destroyed[0]), -1);
    owned.InsertAt(A_NEW Sample(&destroyed[1]), -1);
    // The addresses are copied out first, since they are needed for the lookups after DeleteAll.
    AObject* first = owned.At(0);
    AObject* second = owned.At(1);
    ASSERT_TRUE(GMemory::IsTracked(first));
    owned.DeleteAll();
    EXPECT_TRUE(destroyed[0] && destroyed[1]);
    EXPECT_FALSE(GMemory::IsTracked(first));
    EXPECT_FALSE(GMemory::IsTracked(second));
    EXPECT_EQ(GMemory::DeleteSiteFile(), "UnknownFile");
}

TEST(GMemory, QueryStatsPassesTheToolkitNumbersOnInOrder)
{
    // The block stays open across both queries, so the two sets of numbers describe the same
    // state.
    void* handle = PTR_New(100);
    int32_t expected[4];
    PTR_QueryStats(&expected[0], &expected[1], &expected[2], &expected[3]);
    // Starting from -1 reveals an output that was not written, and comparing by index reveals two
    // that were swapped.
    int32_t got[4] = {-1, -1, -1, -1};
    GMemory::QueryStats(&got[0], &got[1], &got[2], &got[3]);
    PTR_Dispose(handle);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    EXPECT_GE(got[1], 100); // bytes in use include the open block
}

// Small blocks and large ones are kept differently; both give the record, and
// an address inside a block, or next to it, is not a block.
TEST(GMemory, BlocksOfEverySizeAreRecordedAndReleasedOnce)
{
    // Size 0 must give a usable address too, and the pairs 16 and 17, 1008 and 1009 differ by a
    // single byte.
    for (std::size_t size : {0, 1, 16, 17, 1008, 1009, 70000}) {
        char* block = static_cast<char*>(GMemory::Allocate(size, "Sizes.cpp", 9));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(GMemory::RecordOf(block), "File Sizes.cpp; Line 9# Size = " + std::to_string(size));
        // Fills the whole block before the lookups and releases, which must work whatever the
        // caller stored there.
        std::fill(block, block + size, 'x');
        // For sizes 0 and 1 this address lies beyond the block rather than inside it; either way
        // it is only looked up.
        EXPECT_FALSE(GMemory::IsTracked(block + 8)) << size;
        EXPECT_FALSE(GMemory::IsTracked(block - 16)) << size;
        // Freeing an address that is not the start of a block must leave the block tracked.
        GMemory::Free(block + 8);
        EXPECT_TRUE(GMemory::IsTracked(block)) << size;
        GMemory::Free(block);
        EXPECT_FALSE(GMemory::IsTracked(block)) << size;
        GMemory::Free(block);
    }
}

// Many live blocks of one size keep their own records.
TEST(GMemory, ManyBlocksKeepTheirRecords)
{
    std::vector<void*> blocks;
    for (int32_t line = 1; line <= 5000; ++line)
        blocks.push_back(GMemory::Allocate(40, "Many.cpp", line));
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        GMemory::Free(blocks[i]);
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        ASSERT_EQ(GMemory::RecordOf(blocks[i]), "File Many.cpp; Line " + std::to_string(i + 1) + "# Size = 40");
    // Nothing was allocated since the releases, so no freed address can have been handed out
    // again.
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        ASSERT_FALSE(GMemory::IsTracked(blocks[i]));
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        GMemory::Free(blocks[i]);
}
