#include "GMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AObject.h"
#include "PTR.h"
#include "YBlock.h"

namespace {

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

}  // namespace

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
    const int line = __LINE__ + 1;
    auto* object = A_NEW Sample;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(GMemory::RecordOf(object), "File " + std::string(__FILE__) + "; Line " + std::to_string(line) +
                                             "# Size = " + std::to_string(sizeof(Sample)));
    bool destroyed = false;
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
    const Case cases[] = {{"tracked", block}, {"freed twice", block}, {"plain heap", unknown}, {"null", nullptr}};
    for (const Case& c : cases) {
        GMemory::SetDeleteSite("Deleter.cpp", 42);
        EXPECT_EQ(GMemory::DeleteSiteFile(), "Deleter.cpp") << c.name;
        EXPECT_EQ(GMemory::DeleteSiteLine(), 42) << c.name;
        GMemory::Free(c.block);
        EXPECT_EQ(GMemory::DeleteSiteFile(), "UnknownFile") << c.name;
        EXPECT_EQ(GMemory::DeleteSiteLine(), 0) << c.name;
    }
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
    for (char c : std::string("intact"))
        storage.InsertAt(c, -1);
    DeleteAsObject(storage.Data());
    EXPECT_EQ(std::string(storage.Data(), storage.Count()), "intact");
    storage.InsertAt('!', -1);  // the storage is still the array's to grow and release
    EXPECT_EQ(std::string(storage.Data(), storage.Count()), "intact!");

    void* block = GMemory::Allocate(16, "twice.cpp", 2);
    void* other = GMemory::Allocate(16, "other.cpp", 3);
    GMemory::Free(block);
    GMemory::Free(block);  // nothing left to free: the sanitizer would see a double free
    EXPECT_TRUE(GMemory::IsTracked(other));
    GMemory::Free(other);
}

TEST(GMemory, ArrayDeleteAllReleasesTrackedObjects)
{
    bool destroyed[2] = {false, false};
    YBlock<AObject*> owned;
    owned.InsertAt(A_NEW Sample(&destroyed[0]), -1);
    owned.InsertAt(A_NEW Sample(&destroyed[1]), -1);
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
    void* handle = PTR_New(100);
    int32_t expected[4];
    PTR_QueryStats(&expected[0], &expected[1], &expected[2], &expected[3]);
    int32_t got[4] = {-1, -1, -1, -1};
    GMemory::QueryStats(&got[0], &got[1], &got[2], &got[3]);
    PTR_Dispose(handle);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    EXPECT_GE(got[1], 100);  // bytes in use include the open block
}
