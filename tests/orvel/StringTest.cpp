/*
 * Exercises a String whose copies share one counted representation until one of them is changed.
 * The tests watch the sharing through Rep, shares and Capacity, and check the text against
 * literals or a std::string given the same edits. Many keep other copies alive during a change,
 * because a write into a representation that is still shared shows up only in those copies. Empty
 * strings get tests of their own, as they share a single representation across the whole process.
 */
#include "String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Pool.h"

namespace {

// Goes by Length, so embedded NUL bytes take part in the comparisons; a copy made through CStr
// would stop at the first one.
std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

String Repeat(char c, int n)
{
    String s;
    s.AppendFill(n, c);
    return s;
}

} // namespace

TEST(StringTest, CapacityClassesAndPools)
{
    struct Case {
        int length;
        uint32_t capacity;
    };
    // A text needs one byte more than its length, for the terminator: 7 characters fit a capacity
    // of 8, but 8 characters move on to 64. Beyond 64 the capacity doubles, so 5000 characters get
    // 8192. The empty string has no capacity at all.
    for (Case c : {Case{0, 0}, {1, 8}, {7, 8}, {8, 64}, {63, 64}, {64, 128}, {127, 128}, {128, 256}, {5000, 8192}}) {
        String s(std::string(size_t(c.length), 'x').c_str());
        EXPECT_EQ(s.Length(), c.length);
        EXPECT_EQ(s.Capacity(), c.capacity) << c.length;
    }
    String shortText("abc");
    // Both element sizes are the capacity of their class plus 12 bytes: 8 + 12 and 64 + 12.
    EXPECT_EQ(StringRep::ShortPool()->ElementSize(), 20);
    EXPECT_EQ(StringRep::MediumPool()->ElementSize(), 76);
    // A freed short representation is the next one handed out.
    const StringRep* rep = String("xyz").Rep();
    EXPECT_EQ(String("uvw").Rep(), rep);
}

TEST(StringTest, AppendingOneCharacterGrowsOnlyWhenFull)
{
    String six("abcdef");
    const StringRep* rep = six.Rep();
    // Seven characters and the terminator just fill the capacity of 8, so the text grows in place;
    // the eighth character below needs a ninth byte and forces a new representation.
    six += 'g';
    EXPECT_EQ(six.Rep(), rep);
    EXPECT_EQ(Std(six), "abcdefg");

    six += 'h';
    EXPECT_NE(six.Rep(), rep);
    EXPECT_EQ(six.Capacity(), 64u);
    EXPECT_EQ(Std(six), "abcdefgh");
}

// Every way of changing a string leaves its copies as they were.
TEST(StringTest, CopiesAreIsolatedFromEveryChange)
{
    struct Case {
        const char* name;
        std::function<void(String&)> change;
        std::string expected;
    };
    const std::string base = "hello world";
    // In the two "self" rows the string being changed is also the source, so its old text must
    // stay readable until it has been copied. Range(6, 5) = s replaces "world" by the whole "hello
    // world", which gives "hello hello world".
    const std::vector<Case> cases = {
        {"CharRef", [](String& s) { s.CharRef(0) = 'J'; }, "Jello world"},
        {"+= char", [](String& s) { s += '!'; }, "hello world!"},
        {"Append", [](String& s) { s.Append("!!"); }, "hello world!!"},
        {"Append self", [](String& s) { s.Append(s); }, "hello worldhello world"},
        {"Append bytes", [](String& s) { s.Append("xyz", 2); }, "hello worldxy"},
        {"AppendFill", [](String& s) { s.AppendFill(3, '.'); }, "hello world..."},
        {"Prepend", [](String& s) { s.Prepend(String(">> ")); }, ">> hello world"},
        {"PrependChar", [](String& s) { s.PrependChar('>'); }, ">hello world"},
        {"TakeFirst",
         [](String& s) {
             char c;
             s.TakeFirst(c);
         },
         "ello world"},
        {"TakeLast",
         [](String& s) {
             char c;
             s.TakeLast(c);
         },
         "hello worl"},
        {"Truncate", [](String& s) { s.Truncate(5); }, "hello"},
        {"Resize", [](String& s) { s.Resize(4); }, "hell"},
        {"Range", [](String& s) { s.Range(0, 5) = "HELLO"; }, "HELLO world"},
        {"Range self", [](String& s) { s.Range(6, 5) = s; }, "hello hello world"},
        {"RangeFrom", [](String& s) { s.RangeFrom(5) = ""; }, "hello"},
        {"Assign", [](String& s) { s = "bye"; }, "bye"},
        {"Assign one", [](String& s) { s = "b"; }, "b"},
        {"Clear", [](String& s) { s.Clear(); }, ""},
    };
    for (const Case& c : cases) {
        String original(base.c_str());
        String copy(original);
        // One copy is made by the constructor and one by assignment to an existing string, so both
        // ways of sharing are covered when c.change runs.
        String other;
        other = original;
        c.change(copy);
        EXPECT_EQ(Std(copy), c.expected) << c.name;
        EXPECT_EQ(Std(original), base) << c.name;
        EXPECT_EQ(Std(other), base) << c.name;
        // And the other way round: changing the original leaves the copy.
        String first(base.c_str());
        String second(first);
        c.change(first);
        EXPECT_EQ(Std(second), base) << c.name;
    }
}

TEST(StringTest, ChangingEmptyStringsNeverChangesAnotherEmptyString)
{
    struct Case {
        std::function<void(String&)> change;
        std::string expected;
    };
    // Each change starts from a string that holds the shared empty representation, so it has to
    // get storage of its own before writing. The last row only asks for CStr, which must not write
    // there either.
    const std::vector<Case> cases = {
        {[](String& s) { s = "x"; }, "x"},
        {[](String& s) { s.Assign("y", 1); }, "y"},
        {[](String& s) { s += 'c'; }, "c"},
        {[](String& s) { s.Append("text"); }, "text"},
        {[](String& s) { s.AppendFill(2, 'f'); }, "ff"},
        {[](String& s) { s.PrependChar('p'); }, "p"},
        {[](String& s) { s.Prepend(String("pre")); }, "pre"},
        {[](String& s) {
             // Resize above the length makes room without adding characters, so the text after
             // Append is just "r".
             s.Resize(10);
             s.Append("r");
         },
         "r"},
        {[](String& s) { s.RangeFrom(0) = "range"; }, "range"},
        {[](String& s) {
             std::istringstream in("read");
             s.ReadFrom(in, 4);
         },
         "read"},
        {[](String& s) { s.CStr(); }, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The middle string is changed and its neighbours, which share the same empty
        // representation, serve as witnesses.
        std::vector<String> empties(3);
        cases[i].change(empties[1]);
        EXPECT_EQ(Std(empties[1]), cases[i].expected) << i;
        EXPECT_TRUE(empties[0].IsEmpty()) << i;
        EXPECT_TRUE(empties[2].IsEmpty()) << i;
        EXPECT_TRUE(String().IsEmpty()) << i;
        // Looks at the shared representation itself, since a damaged length or capacity here would
        // affect every later empty string.
        EXPECT_EQ(StringRep::Empty()->length, 0) << i;
        EXPECT_EQ(StringRep::Empty()->capacity, 0u) << i;
    }
}

// In a fresh process the shared empty representation still counts one holder;
// assigning one character to an empty string then must not write into it.
TEST(StringTest, FirstOneCharacterAssignmentLeavesTheEmptyRepresentation)
{
    // This style runs the statement in a newly started process, so strings used by earlier tests
    // cannot have raised the holder count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            String a;
            a = "x";
            String b;
            std::exit(b.IsEmpty() && a == "x" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StringTest, TheTwoHundredFiftySixthHolderGetsAFreshRepresentation)
{
    String source("shared text");
    const StringRep* old = source.Rep();
    std::vector<String> copies;
    // Room for all copies is reserved so that the vector does not move its elements while growing,
    // which could disturb the representations and counts being checked.
    copies.reserve(255);
    for (int i = 0; i < 255; ++i)
        copies.emplace_back(source);
    for (int i = 0; i < 254; ++i)
        EXPECT_EQ(copies[i].Rep(), old);
    // The source and the first 254 copies make 255 holders. The last copy would be the 256th, so
    // the source leaves the old representation, whose count drops to 254, and shares a fresh one
    // with that copy. The old pointer stays valid because the 254 copies still hold it.
    EXPECT_EQ(old->shares, 254);
    EXPECT_NE(source.Rep(), old);
    EXPECT_EQ(copies[254].Rep(), source.Rep());
    EXPECT_EQ(source.Rep()->shares, 2);
    EXPECT_EQ(Std(source), "shared text");
}

// Concatenation with an empty operand shares too; the share count must not
// wrap there either, or a later in-place write reaches every holder.
TEST(StringTest, SharingConcatenationsCheckTheWrap)
{
    // In each form one operand adds no text, a null pointer included, so the result can share the
    // representation of s instead of copying it.
    const std::vector<std::function<String(const String&)>> shares = {
        [](const String& s) -> String { return s + String(); },
        [](const String& s) -> String { return String() + s; },
        [](const String& s) -> String { return s + ""; },
        [](const String& s) -> String { return s + static_cast<const char*>(nullptr); },
    };
    for (size_t i = 0; i < shares.size(); ++i) {
        String source("abc");
        // With the source these make 255 holders, so the joined string below is the one that would
        // overflow the count.
        std::vector<String> copies(254, source);
        String joined = shares[i](source);
        EXPECT_EQ(Std(joined), "abc") << i;
        // The result "abcdef" still fits a capacity of 8, so nothing but the share count keeps
        // these appends from writing in place.
        joined += 'd';
        joined.Append("ef");
        source.CharRef(0) = 'X';
        for (const String& c : copies)
            ASSERT_EQ(Std(c), "abc") << i;
        EXPECT_EQ(Std(joined), "abcdef") << i;
        EXPECT_EQ(Std(source), "Xbc") << i;
    }
}

TEST(StringTest, ConcatenationForms)
{
    String ab("ab");
    EXPECT_EQ(Std(ab + String("cd")), "abcd");
    EXPECT_EQ(Std(ab + "cd"), "abcd");
    EXPECT_EQ(Std("cd" + ab), "cdab");
    EXPECT_EQ(Std(ab + 'c'), "abc");
    EXPECT_EQ(Std('c' + ab), "cab");
    EXPECT_EQ(Std(static_cast<const char*>(nullptr) + ab), "ab");
    EXPECT_EQ(Std(ab + "c" + ab + 'd'), "abcabd");
    String joined = ab + String();
    // Adding an empty string copies nothing: both strings hold the same representation. A real
    // concatenation, as below, gives one with a single holder.
    EXPECT_EQ(joined.Rep(), ab.Rep());
    String fresh = ab + "x";
    EXPECT_EQ(fresh.Rep()->shares, 1);
}

// Random edits mirrored on std::string, with snapshots that must never change.
TEST(StringTest, MatchesStdStringUnderRandomEdits)
{
    // A fixed seed gives the generator the same number sequence on each run, so a failing step can
    // be reached again.
    std::mt19937 random(11);
    String s;
    std::string mirror;
    std::vector<std::pair<String, std::string>> snapshots;
    for (int step = 0; step < 20000; ++step) {
        int len = int(mirror.size());
        char c = char('a' + random() % 26);
        // Chunks have 0 to 69 characters, so they include the empty text and can cross the
        // capacity limits at 8 and 64 in one edit.
        std::string chunk(random() % 70, char('A' + random() % 26));
        switch (random() % 13) {
        case 0:
            s += c;
            mirror += c;
            break;
        case 1:
            s.Append(chunk.c_str());
            mirror += chunk;
            break;
        case 2:
            s.Append(String(chunk.c_str()));
            mirror += chunk;
            break;
        case 3:
            s.Prepend(String(chunk.c_str()));
            mirror = chunk + mirror;
            break;
        case 4:
            s.PrependChar(c);
            mirror = c + mirror;
            break;
        case 5: {
            char got = 0;
            // The return value is the number of characters taken, 0 for an empty string.
            EXPECT_EQ(s.TakeFirst(got), len ? 1 : 0);
            if (len) {
                EXPECT_EQ(got, mirror[0]);
                mirror.erase(0, 1);
            }
            break;
        }
        case 6: {
            char got = 0;
            EXPECT_EQ(s.TakeLast(got), len ? 1 : 0);
            if (len) {
                EXPECT_EQ(got, mirror.back());
                mirror.pop_back();
            }
            break;
        }
        case 7: {
            int n = int(random() % (len + 1));
            s.Truncate(n);
            mirror.resize(size_t(n));
            break;
        }
        case 8: {
            // The start may equal the length and the count may be 0, so this step also covers
            // plain insertion and appending at the end.
            int start = int(random() % (len + 1));
            int n = int(random() % (len - start + 1));
            s.Range(start, n) = chunk.c_str();
            mirror.replace(size_t(start), size_t(n), chunk);
            break;
        }
        case 9:
            if (len) {
                int i = int(random() % len);
                s.CharRef(i) = c;
                mirror[size_t(i)] = c;
            }
            break;
        case 10:
            snapshots.push_back({s, mirror});
            break;
        case 11:
            // Replaces the text only once it is longer than 300, which keeps it from growing
            // without limit yet lets it reach the larger capacities.
            if (len > 300) {
                s = chunk.c_str();
                mirror = chunk;
            }
            break;
        case 12: {
            String t = s + chunk.c_str();
            // Here s shares the representation of t until t goes away at the end of this case.
            s = t;
            mirror += chunk;
            break;
        }
        }
        ASSERT_EQ(Std(s), mirror) << "step " << step;
        // The length must stay below the capacity to leave room for the terminator. An empty
        // string may have capacity 0, hence the extra 1 in that case.
        ASSERT_LT(uint32_t(s.Length()), s.Capacity() + (s.Length() == 0 ? 1 : 0));
        // Dropping the oldest snapshots gives up their shares in the middle of the run, so later
        // edits also work with storage that has been released and reused.
        if (snapshots.size() > 300)
            snapshots.erase(snapshots.begin(), snapshots.begin() + 100);
    }
    for (auto& [snapshot, text] : snapshots)
        EXPECT_EQ(Std(snapshot), text);
    // The mirror holds only letters, so find returns npos and substr yields the whole text.
    EXPECT_EQ(std::string(s.CStr()), mirror.substr(0, mirror.find('\0')));
}

TEST(StringTest, EqualityWithEmbeddedNulAndNullText)
{
    String withNul("a\0b", 3);
    EXPECT_TRUE(withNul == String("a\0b", 3));
    EXPECT_FALSE(withNul == String("a\0c", 3));
    EXPECT_FALSE(withNul == "a");
    // A null pointer is not equal to an empty string here, although concatenation treats it as
    // empty text.
    EXPECT_FALSE(String("") == static_cast<const char*>(nullptr));
    EXPECT_TRUE(String() == "");
    EXPECT_TRUE("abc" == String("abc"));
    EXPECT_FALSE(String("abc") == "abd");
    EXPECT_FALSE(String("abc") == "abcd");
    EXPECT_FALSE(String("x") == String("y"));
    EXPECT_TRUE(String("x") != "y");
    // Four bytes are read to see both the embedded NUL and the terminator behind the last
    // character.
    EXPECT_EQ(std::string(withNul.CStr(), 4), std::string("a\0b\0", 4));
}

TEST(StringTest, PrefixAndMismatch)
{
    struct Case {
        const char* a;
        const char* b;
        int32_t mismatch, common;
    };
    // The mismatch is the first index of a at which b differs or has already ended, and -1 if a
    // runs out first. So "abcd" against "abc" gives 3, but "abc" against "abcd" gives -1. The
    // common length is 3 both times.
    for (Case c : {Case{"abc", "abcd", -1, 3},
                   {"abcd", "abc", 3, 3},
                   {"abx", "abc", 2, 2},
                   {"abc", "abc", -1, 3},
                   {"", "abc", -1, 0},
                   {"abc", "", 0, 0},
                   {"xbc", "abc", 0, 0}}) {
        String a(c.a);
        EXPECT_EQ(a.MismatchIndex(String(c.b)), c.mismatch) << c.a << " " << c.b;
        EXPECT_EQ(a.MismatchIndex(c.b), c.mismatch) << c.a << " " << c.b;
        EXPECT_EQ(a.CommonPrefixLength(String(c.b)), c.common) << c.a << " " << c.b;
        EXPECT_EQ(a.CommonPrefixLength(c.b), c.common) << c.a << " " << c.b;
    }
}

TEST(StringTest, Searches)
{
    String s("a,b;c,,d");
    EXPECT_EQ(s.IndexOf(','), 1);
    EXPECT_EQ(s.FindChar(',', 2), 5);
    EXPECT_EQ(s.FindChar('z', 0), -1);
    // The text has 8 characters, so a search from index 8 has nothing left to look at and reports
    // -1.
    EXPECT_EQ(s.FindChar('a', 8), -1);
    EXPECT_EQ(s.LastIndexOf(','), 6);
    EXPECT_EQ(s.LastIndexOf('z'), -1);
    EXPECT_EQ(s.FindString(String(",,"), 0), 5);
    // The only ",b" begins at index 1, before the start of the search.
    EXPECT_EQ(s.FindString(String(",b"), 2), -1);
    EXPECT_EQ(s.FindString(String("d"), 7), 7);
    EXPECT_EQ(s.FindString(String("d;"), 7), -1);
    EXPECT_EQ(s.FindFirstOf(String(";d")), 3);
    EXPECT_EQ(s.FindFirstOf(String("xyz")), -1);
    EXPECT_EQ(String("  \t x").SpanOf(String(" \t")), 4);
    EXPECT_EQ(String("abc;d").SpanNotOf(String(";,")), 3);
    // When none of the given characters occurs, the span is the whole length, not -1.
    EXPECT_EQ(String("abc").SpanNotOf(String(";")), 3);
    // Bytes from 0x80 up are negative where plain char is signed, and must be found all the same.
    EXPECT_EQ(String("\xe9t\xe9").FindFirstOf(String("\xe9")), 0);
}

TEST(StringTest, HashCaseAndNumbers)
{
    struct HashCase {
        const char* text;
        int32_t hash;
    };
    // The rows fit doubling the hash and adding each character as a signed value, with the sign
    // dropped at the end: "ab" gives 97 * 2 + 98 = 292, "a\xff" gives 194 - 1 = 193, and "\xff"
    // alone gives 1 from -1.
    for (HashCase c : {HashCase{"", 0}, {"a", 97}, {"ab", 292}, {"\xff", 1}, {"\x80", 128}, {"a\xff", 193}})
        EXPECT_EQ(String(c.text).Hash(), c.hash) << c.text;
    // Long texts keep a non-negative 32-bit hash.
    EXPECT_GE(Repeat('z', 100).Hash(), 0);

    // Only ASCII letters change case; bytes such as 0xE4 pass through, whatever letter they stand
    // for in some encoding.
    EXPECT_EQ(Std(String("aZ\xe4!q").ToUpper()), "AZ\xe4!Q");
    EXPECT_EQ(Std(String("aZ\xc4!Q").ToLower()), "az\xc4!q");

    struct NumberCase {
        long value;
        const char* text;
    };
    // INT_MIN is included because its positive counterpart does not fit in 32 bits, so a
    // conversion cannot simply negate it as an int32_t.
    for (NumberCase c : {NumberCase{0, "0"},
                         {-15, "-15"},
                         {7, "7"},
                         {1000, "1000"},
                         {INT_MAX, "2147483647"},
                         {INT_MIN, "-2147483648"}}) {
        EXPECT_EQ(Std(LongToString(c.value)), c.text);
        EXPECT_EQ(Std(IntToString(int32_t(c.value))), c.text);
    }
}

TEST(StringTest, WritingKeepsNulBytes)
{
    std::ostringstream out;
    out << String("a\0b", 3) << String("c");
    EXPECT_EQ(out.str(), std::string("a\0bc", 4));
}

TEST(StringTest, ReadLineReturnsWholeLines)
{
    std::string longLine(3000, 'q');
    // As a signed char, 0xFF has the value -1, the same as EOF on common platforms, so it must not
    // be taken for the end of the input.
    std::string withMarks(5000, 'm');
    // 0xFF bytes at the places where a line crosses from one chunk to the next.
    for (size_t i : {0u, 1022u, 1023u, 1024u, 2045u, 2046u, 2047u, 4999u})
        withMarks[i] = '\xff';
    std::istringstream in(longLine + "\nnext\n\n" + withMarks + "\n\xff\nlast");
    EXPECT_EQ(Std(ReadLine(in)), longLine);
    EXPECT_EQ(Std(ReadLine(in)), "next");
    EXPECT_EQ(Std(ReadLine(in)), "");
    EXPECT_EQ(Std(ReadLine(in)), withMarks);
    EXPECT_EQ(Std(ReadLine(in)), "\xff");
    EXPECT_TRUE(in.good());
    // The last line has no newline: its text is still returned, but the stream is left failed. A
    // caller that tests the stream before using the text would lose this line.
    EXPECT_EQ(Std(ReadLine(in)), "last");
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(ReadLine(in).IsEmpty());

    std::istringstream failed("text\n");
    // A stream that has failed beforehand gives an empty line, even with text waiting in it.
    failed.setstate(std::ios::failbit);
    EXPECT_TRUE(ReadLine(failed).IsEmpty());
}

TEST(StringTest, ReadFromTakesRawBytes)
{
    std::istringstream in(std::string("ab\0cdef", 7));
    String s("old text");
    String keep(s);
    // ReadFrom replaces the old text instead of appending, counts the NUL as an ordinary byte, and
    // leaves the copy in keep alone.
    EXPECT_EQ(s.ReadFrom(in, 4), 4);
    EXPECT_EQ(Std(s), std::string("ab\0c", 4));
    EXPECT_EQ(Std(keep), "old text");
    // Only three bytes remain, so the result is the number actually read and the string is cut to
    // match.
    EXPECT_EQ(s.ReadFrom(in, 10), 3);
    EXPECT_EQ(Std(s), "def");
    EXPECT_EQ(s.ReadFrom(in, -1), -1);
}

TEST(StringTest, ReshapingOperations)
{
    String s("abc");
    s.AppendFill(2, -1);
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(Std(s).substr(0, 3), "abc");

    String r("abcdef");
    r.Resize(100);
    EXPECT_EQ(Std(r), "abcdef");
    // The capacity must exceed 100 to hold the terminator as well, while length and text stay as
    // they were.
    EXPECT_GT(r.Capacity(), 100u);
    r.Resize(2);
    EXPECT_EQ(Std(r), "ab");

    String t("abcdef");
    // A length beyond the end or below zero leaves the text unchanged.
    t.Truncate(10);
    t.Truncate(-1);
    EXPECT_EQ(Std(t), "abcdef");
    EXPECT_EQ(Std(t.Mid(1, 3)), "bcd");
    // The argument is a starting index, not a number of characters; starting at the length gives
    // an empty string.
    EXPECT_EQ(Std(t.Suffix(4)), "ef");
    EXPECT_TRUE(t.Suffix(6).IsEmpty());
    EXPECT_EQ(Std(String(t.Range(2, 2))), "cd");
    t.Range(1, 0) = "";
    EXPECT_EQ(Std(t), "abcdef");
    // Source and destination are parts of the same string: "cd" is replaced by "a", which turns
    // "abcdef" into "abaef".
    t.Range(2, 2) = t.Range(0, 1);
    EXPECT_EQ(Std(t), "abaef");

    char c = 0;
    String one("z");
    EXPECT_EQ(one.TakeLast(c), 1);
    EXPECT_EQ(c, 'z');
    // Taking the last remaining character brings the string back to the shared empty
    // representation.
    EXPECT_EQ(one.Rep(), StringRep::Empty());
    EXPECT_EQ(one.TakeLast(c), 0);
    EXPECT_EQ(one.TakeFirst(c), 0);
}
