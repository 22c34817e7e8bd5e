/*
 * Checks how linked objects are stored in a stream and rebuilt. Each reference is a number; at its
 * first mention the object's record follows, with tag, contents and an end mark, and later
 * mentions are the number alone, 0 being null. Two small classes with live counters stand for a
 * document, and expected files are assembled as bytes by the helpers. Reading creates objects
 * through the tag registry and binds them to the caller's variables, so after success or failure
 * the caller can free everything exactly once.
 */
#include "AObjectRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AFunctionList.h"
#include "AObject.h"
#include "AStreamClassRegistrar.h"
#include "GMemory.h"
#include "MemoryStream.h"
#include "StreamTestSupport.h"

namespace {

using namespace std::string_literals;

std::string Long(const std::string& text)
{
    // A number is stored as text padded with zero bytes to 12. The longest 32-bit value, with its
    // sign, takes 11 characters, so the padding length stays positive.
    return text + std::string(12 - text.size(), '\0');
}
std::string Ref(int number)
{
    return Long(std::to_string(number));
}

class TestLeaf : public AObject, public AStreamable {
public:
    TestLeaf() { ++alive; }
    ~TestLeaf() override { --alive; }
    void Write(AStreamBase& s) override { s.WriteLong(value); }
    void Read(AStreamBase& s) override { value = s.ReadLong(); }
    AClassTag GetTag() const override { return MakeClassTag("tLef"); }

    int32_t value = 0;
    // Counts the leaves in existence, so a test can tell a leak or a double deletion from a clean
    // run.
    static inline int alive = 0;
};

// Holds shared references (not deleted) and one owned node (deleted with it).
class TestNode : public AObject, public AStreamable {
public:
    TestNode() { ++alive; }
    ~TestNode() override
    {
        // Deletes the chain of owned nodes recursively. The shared and leaf pointers are left
        // alone, since other nodes may hold the same objects.
        A_DELETE(owned);
        --alive;
    }
    // The order of the fields is the file format: Read and the NodeRecord helper must follow the
    // same one.
    void Write(AStreamBase& s) override
    {
        s.WriteLong(value);
        WriteObjectRef(s, shared);
        WriteObjectRef(s, leaf);
        WriteObjectRef(s, owned);
        s.WriteString(label);
    }
    void Read(AStreamBase& s) override
    {
        value = s.ReadLong();
        ReadObjectRef(s, shared);
        ReadObjectRef(s, leaf);
        // Read as owned, unlike the two references above, so that the reader can refuse a node
        // that already has an owner. Without that the destructors would delete it twice.
        ReadOwnedObjectRef(s, owned);
        s.ReadString(label);
    }
    AClassTag GetTag() const override { return MakeClassTag("tNod"); }

    int32_t value = 0;
    TestNode* shared = nullptr;
    TestLeaf* leaf = nullptr;
    TestNode* owned = nullptr;
    String label;
    static inline int alive = 0;
};

AStreamable* CreateLeaf()
{
    return A_NEW TestLeaf;
}
AStreamable* CreateNode()
{
    return A_NEW TestNode;
}
AStreamable* CreateOtherLeaf()
{
    TestLeaf* leaf = A_NEW TestLeaf;
    // The value marks which creator made the leaf, as CreateLeaf leaves it at 0.
    leaf->value = 99;
    return leaf;
}

// These run before any test, in the order written here. The tag tLef is registered twice on
// purpose, and the registry test relies on CreateLeaf coming first.
AStreamClassRegistrar gLeafRegistrar(CreateLeaf, MakeClassTag("tLef"));
AStreamClassRegistrar gNodeRegistrar(CreateNode, MakeClassTag("tNod"));
AStreamClassRegistrar gSecondLeafRegistrar(CreateOtherLeaf, MakeClassTag("tLef"));

// The node record's contents as bytes: value, shared, leaf, owned, label.
std::string NodeRecord(int value, const std::string& shared, const std::string& leaf, const std::string& owned,
                       const std::string& label = "")
{
    // The label is stored as its length followed by its bare characters, without padding.
    return "tNod" + Long(std::to_string(value)) + shared + leaf + owned + Long(std::to_string(label.size())) + label +
           "*";
}
std::string LeafRecord(int value)
{
    return "tLef" + Long(std::to_string(value)) + "*";
}

void DeleteNode(TestNode* node)
{
    A_DELETE(node);
}

class AObjectRecordTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The test's local objects are gone by now, so anything still counted was created by a
        // read or by A_NEW and not freed.
        EXPECT_EQ(TestNode::alive, 0);
        EXPECT_EQ(TestLeaf::alive, 0);
    }
};

TEST_F(AObjectRecordTest, ObjectIsWrittenOnceThenByReference)
{
    TestLeaf leaf;
    leaf.value = 7;
    MemoryStream out;
    WriteObjectRef(out, &leaf);
    WriteObjectRef(out, nullptr);
    WriteObjectRef(out, &leaf);
    EXPECT_EQ(out.Bytes(), Ref(1) + LeafRecord(7) + Ref(0) + Ref(1));

    MemoryStream in(out.Bytes());
    TestLeaf* first = nullptr;
    // Starts out non-null to show that reading reference 0 sets the variable to null rather than
    // leaving it as it was.
    TestLeaf* none = &leaf;
    TestLeaf* second = nullptr;
    ReadObjectRef(in, first);
    ReadObjectRef(in, none);
    ReadObjectRef(in, second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(in.BytesLeft(), 0);
    // The second variable holds the same object, so one deletion covers both.
    A_DELETE(first);
}

TEST_F(AObjectRecordTest, SelfReferenceAndSharedObjectsRoundTrip)
{
    TestLeaf sharedLeaf;
    sharedLeaf.value = 5;
    TestNode root;
    root.value = 1;
    // The root refers to itself, so it needs its number before its contents are written, and when
    // read it must be known under that number before its contents are read.
    root.shared = &root;
    root.leaf = &sharedLeaf;
    // Created with A_NEW because the root's destructor deletes it, while the root and the leaf
    // live on the stack.
    root.owned = A_NEW TestNode;
    root.owned->value = 2;
    root.owned->shared = &root;
    root.owned->leaf = &sharedLeaf;
    root.owned->label = String("child");

    MemoryStream out;
    WriteObjectRef(out, &root);
    // Numbers go out in the order objects are first met: root 1, leaf 2, owned node 3. The child's
    // references to the root and the leaf are therefore bare numbers.
    EXPECT_EQ(out.Bytes(), Ref(1) + NodeRecord(1, Ref(1), Ref(2) + LeafRecord(5),
                                               Ref(3) + NodeRecord(2, Ref(1), Ref(2), Ref(0), "child")));

    MemoryStream in(out.Bytes());
    TestNode* copy = nullptr;
    ReadOwnedObjectRef(in, copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shared, copy);
    ASSERT_NE(copy->owned, nullptr);
    EXPECT_EQ(copy->owned->shared, copy);
    EXPECT_EQ(copy->owned->leaf, copy->leaf);
    EXPECT_EQ(copy->leaf->value, 5);
    EXPECT_EQ(std::string(copy->owned->label.CStr()), "child");
    // Taken out first, because the copy is gone after the next line and the nodes do not delete
    // their leaves.
    TestLeaf* leaf = copy->leaf;
    DeleteNode(copy);
    A_DELETE(leaf);
}

// Written by hand, with reference numbers as older writers chose them (addresses, some
// of them negative as longs): the owned node is first met through a shared reference,
// and a node refers to itself.
TEST_F(AObjectRecordTest, HandWrittenFileWithSharingReadsBack)
{
    // A reader may not assume that numbers are small, positive or in sequence; they only have to
    // match between mentions.
    const int kSecond = -2147000000;
    const std::string file =
        Ref(40) + NodeRecord(1, Ref(kSecond) + NodeRecord(2, Ref(kSecond), Ref(0), Ref(0)), Ref(0), Ref(kSecond));
    MemoryStream in(file);
    TestNode* root = nullptr;
    ReadOwnedObjectRef(in, root);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->shared, nullptr);
    // The node was created by the shared reference and claimed by the owned one later, so deleting
    // the root frees both nodes once.
    EXPECT_EQ(root->owned, root->shared);
    EXPECT_EQ(root->shared->shared, root->shared);
    EXPECT_EQ(root->shared->value, 2);
    EXPECT_EQ(in.BytesLeft(), 0);
    DeleteNode(root);
}

// Enough objects to grow the stream's tables many times; the second mentions come in
// the reverse order.
TEST_F(AObjectRecordTest, ManyObjectsAreNumberedInWritingOrderAndResolveWhenRead)
{
    std::vector<TestLeaf> leaves(3000);
    MemoryStream out;
    std::string expected;
    for (size_t i = 0; i < leaves.size(); ++i) {
        leaves[i].value = int32_t(i) * 3;
        WriteObjectRef(out, &leaves[i]);
        expected += Ref(int(i) + 1) + LeafRecord(int(i) * 3);
    }
    for (size_t i = leaves.size(); i-- > 0;) {
        WriteObjectRef(out, &leaves[i]);
        expected += Ref(int(i) + 1);
    }
    ASSERT_EQ(out.Bytes(), expected);

    MemoryStream in(out.Bytes());
    std::vector<TestLeaf*> read(leaves.size());
    for (TestLeaf*& leaf : read) {
        // Reading as owned claims each leaf once; the later mentions are read as plain references,
        // since a second claim would be refused.
        ReadOwnedObjectRef(in, leaf);
    }
    for (size_t i = read.size(); i-- > 0;) {
        TestLeaf* again = nullptr;
        ReadObjectRef(in, again);
        ASSERT_EQ(again, read[i]);
        EXPECT_EQ(again->value, int32_t(i) * 3);
    }
    EXPECT_EQ(in.BytesLeft(), 0);
    for (TestLeaf* leaf : read) {
        A_DELETE(leaf);
    }
}

TEST_F(AObjectRecordTest, EmbeddedRecordIsReadIntoAnExistingObject)
{
    TestLeaf leaf;
    leaf.value = -3;
    MemoryStream out;
    // An embedded record has no reference number in front, so the caller has to supply the object
    // when reading.
    WriteObjectRecord(out, leaf);
    EXPECT_EQ(out.Bytes(), LeafRecord(-3));

    TestLeaf target;
    MemoryStream in("xxxx" + Long("-3") + "?"); // tag and end mark are not checked
    ReadObjectRecord(in, target);
    EXPECT_EQ(target.value, -3);
    // The end mark's value does not matter, but its byte must be there: without it the read fails.
    MemoryStream truncated("xxxx" + Long("-3"));
    EXPECT_TRUE(FailsSilently([&] { ReadObjectRecord(truncated, target); }));
}

// Every damaged file fails the read silently, and deleting what the read bound to the
// caller's variable frees every object the read made, once.
TEST_F(AObjectRecordTest, DamagedFilesFailCleanly)
{
    // A complete leaf under number 3, used below where an object already read is mentioned again
    // with the wrong type.
    const std::string leaf3 = Ref(3) + LeafRecord(9);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The wrong type cases cover both a new object and an earlier one. In the ownership cases,
    // accepting the file would make deletion run in a circle or free a node twice: nodes 1, 2 and
    // 3 own each other in a row, and the closing reference then claims node 3 again. The label
    // cases give a length that the remaining bytes cannot satisfy.
    std::vector<Case> cases = {
        {"unknown tag", Ref(1) + "zzzz" + Long("1") + Ref(0) + Ref(0) + Ref(0) + Long("0") + "*"},
        {"unknown tag inside", Ref(1) + NodeRecord(1, Ref(0), Ref(0), Ref(2) + "qqqq" + Long("5") + "*")},
        {"leaf where a node is read", Ref(1) + NodeRecord(1, Ref(0), Ref(0), Ref(2) + LeafRecord(4))},
        {"earlier leaf where a node is read", Ref(1) + NodeRecord(1, Ref(0), leaf3, Ref(3))},
        {"earlier node where a leaf is read", Ref(1) + NodeRecord(1, Ref(0), Ref(1), Ref(0))},
        {"node owning itself", Ref(1) + NodeRecord(1, Ref(0), Ref(0), Ref(1))},
        {"node owning its owner",
         Ref(1) + NodeRecord(1, Ref(0), Ref(0), Ref(2) + NodeRecord(2, Ref(0), Ref(0), Ref(1)))},
        {"two owners of one node",
         Ref(1) +
             NodeRecord(1, Ref(0), Ref(0),
                        Ref(2) + NodeRecord(2, Ref(0), Ref(0), Ref(3) + NodeRecord(3, Ref(0), Ref(0), Ref(0)))) +
             Ref(3)},
        {"huge label", Ref(1) + "tNod" + Long("1") + Ref(0) + Ref(0) + Ref(0) + Long("2000000000") + "abc*"},
        {"negative label length", Ref(1) + "tNod" + Long("1") + Ref(0) + Ref(0) + Ref(0) + Long("-5") + "abc*"},
    };
    // Records nested far beyond any document.
    std::string deep;
    for (int i = 1; i <= 3000; ++i) {
        // Each record stops just before its owned reference, so the next one is read as the node
        // it owns, giving 3000 levels.
        deep += Ref(i) + "tNod" + Long("0") + Ref(0) + Ref(0);
    }
    cases.push_back({"deep nesting", deep});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream in(c.bytes);
        TestNode* root = nullptr;
        TestNode* second = nullptr;
        EXPECT_TRUE(FailsSilently([&] {
            ReadOwnedObjectRef(in, root);
            // Only the case with two owners gets this far; the other files already fail in the
            // first read.
            ReadOwnedObjectRef(in, second);
        }));
        // A failed read may still have bound a partly filled root. Its leaf has to go first, as
        // the pointer to it is stored in the root.
        if (root != nullptr) {
            // Leaves are shared, not owned by the nodes: the reader of this model deletes them.
            A_DELETE(root->leaf);
        }
        DeleteNode(root);
        DeleteNode(second);
        // Checked for each case rather than only in TearDown, so that a leak is reported under the
        // name of the file that caused it.
        EXPECT_EQ(TestNode::alive, 0);
        EXPECT_EQ(TestLeaf::alive, 0);
    }
}

TEST_F(AObjectRecordTest, EveryTruncationOfAGoodFileFailsCleanly)
{
    const std::string file =
        Ref(1) + NodeRecord(1, Ref(1), Ref(0), Ref(2) + NodeRecord(2, Ref(1), Ref(0), Ref(0), "label")) + Ref(1);
    // Tries every proper prefix, from no bytes to one short. The file has 159 bytes and its last
    // 12 are the second reference, so from a cut of 147 on, the first read has all it needs and
    // the second must fail.
    for (size_t cut = 0; cut < file.size(); ++cut) {
        SCOPED_TRACE(cut);
        MemoryStream in(file.substr(0, cut));
        TestNode* root = nullptr;
        TestNode* again = nullptr;
        EXPECT_TRUE(FailsSilently([&] {
            ReadOwnedObjectRef(in, root);
            ReadObjectRef(in, again);
        }));
        // The other variable can only refer to the root, so it is not deleted as well.
        DeleteNode(root);
        EXPECT_EQ(TestNode::alive, 0);
    }
    MemoryStream whole(file);
    TestNode* root = nullptr;
    TestNode* again = nullptr;
    ReadOwnedObjectRef(whole, root);
    ReadObjectRef(whole, again);
    EXPECT_EQ(again, root);
    DeleteNode(root);
}

TEST_F(AObjectRecordTest, RegistryCreatesByFirstRegistrationOfATag)
{
    AStreamable* made = CreateObjectByTag(MakeClassTag("tLef"));
    TestLeaf* leaf = dynamic_cast<TestLeaf*>(made);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->value, 0); // CreateLeaf, not the later CreateOtherLeaf
    A_DELETE(made);
    EXPECT_EQ(CreateObjectByTag(MakeClassTag("none")), nullptr);
    EXPECT_EQ(CreateObjectByTag(0), nullptr);

    // Creators and tags alternate in registration order.
    const AFunctionList& registry = StreamClassRegistry();
    // The place of the pair is not assumed, because registrars elsewhere in the program may add to
    // the same list. The flag makes sure the loop did meet it.
    bool found = false;
    for (int32_t i = 0; i + 1 < registry.Count(); i += 2) {
        if (registry.At(i) == reinterpret_cast<intptr_t>(&CreateNode)) {
            EXPECT_EQ(AClassTag(registry.At(i + 1)), MakeClassTag("tNod"));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(AFunctionListTest, AppendsAndConcatenatesInOrder)
{
    AFunctionList first;
    EXPECT_EQ(first.Count(), 0);
    for (intptr_t i = 1; i <= 12; ++i) {
        first.Append(i);
    }
    AFunctionList second;
    second.Append(-1);
    // Joining yields a new list, with the items of the first operand before those of the second,
    // and leaves the first at 12.
    AFunctionList sum = first + second;
    ASSERT_EQ(sum.Count(), 13);
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(sum.At(i), i + 1);
    }
    EXPECT_EQ(sum.At(12), -1);
    EXPECT_EQ(first.Count(), 12);
}

TEST(AClassTagTest, TagIsItsFourBytesInMemoryOrder)
{
    AClassTag tag = MakeClassTag("msdc");
    char bytes[4];
    // Copied as raw bytes, so the check holds whatever the machine's byte order; comparing with an
    // integer constant would not.
    std::memcpy(bytes, &tag, 4);
    EXPECT_EQ(std::string(bytes, 4), "msdc");
    EXPECT_NE(MakeClassTag("msdc"), MakeClassTag("msdC"));
    MemoryStream out;
    WriteTag(out, tag);
    EXPECT_EQ(out.Bytes(), "msdc");
    MemoryStream in(out.Bytes());
    EXPECT_EQ(ReadTag(in), tag);
    // One byte short of a tag, so the read must fail instead of returning a partial one.
    MemoryStream shortTag("msd");
    EXPECT_TRUE(FailsSilently([&] { ReadTag(shortTag); }));
}

} // namespace
