/*
 * Checks streams that use a String as a queue of characters: reading takes them off the front of
 * the target and writing appends at its end. GetString shows what is left, including characters
 * the stream has fetched but not yet handed out. The parameterised tests repeat the same steps
 * under three buffer modes, since buffering must not change what the target holds; the plain tests
 * cover empty text, closing and buffer changes.
 */
#include "StringStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies by length rather than up to a terminator, so NUL bytes would show up in a comparison.
std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

// Buffer modes: the built-in 8 bytes, a caller's 3 bytes, unbuffered.
enum class Mode { Reserve, Small, Unbuffered };

void Apply(std::ios& stream, Mode mode, char* small)
{
    if (mode == Mode::Small)
        stream.rdbuf()->pubsetbuf(small, 3);
    else if (mode == Mode::Unbuffered)
        stream.rdbuf()->pubsetbuf(nullptr, 0);
}

std::string ModeName(const ::testing::TestParamInfo<Mode>& info)
{
    return info.param == Mode::Reserve ? "Reserve" : info.param == Mode::Small ? "Small" : "Unbuffered";
}

class StringStreamModes : public ::testing::TestWithParam<Mode> {
protected:
    // Lives in the fixture because the streams in a test body use it as their buffer and must not
    // outlast it.
    char small_[3];
};

} // namespace

TEST_P(StringStreamModes, FormattedReadLeavesTheRestInTheTarget)
{
    String text("12 abc");
    StringStream stream(text);
    Apply(stream, GetParam(), small_);
    int value = 0;
    stream >> value;
    EXPECT_EQ(value, 12);
    // Reading the number stops at the blank, which stays unread. The built-in buffer has room for
    // all six characters, so the rest may already have been fetched and must still be reported.
    EXPECT_EQ(Std(stream.GetString()), " abc");
    EXPECT_EQ(Std(text), " abc");
    std::string word;
    stream >> word;
    EXPECT_EQ(word, "abc");
    EXPECT_TRUE(stream.GetString().IsEmpty());
}

TEST_P(StringStreamModes, PutBackKeepsTheOrder)
{
    // While characters are still buffered.
    String text("abcdef");
    StringStream stream(text);
    Apply(stream, GetParam(), small_);
    EXPECT_EQ(stream.get(), 'a');
    // This is not the character just read, so stepping back is not enough: the 'x' has to take the
    // place of the 'a'.
    stream.putback('x');
    EXPECT_EQ(Std(stream.GetString()), "xbcdef");
    std::string rest;
    stream >> rest;
    EXPECT_EQ(rest, "xbcdef");

    // After the get area is exhausted.
    String two("ab");
    StringStream again(two);
    Apply(again, GetParam(), small_);
    EXPECT_EQ(again.get(), 'a');
    EXPECT_EQ(again.get(), 'b');
    EXPECT_EQ(again.get(), EOF);
    // Reading at the end set failbit as well as eofbit, and putback does nothing on a failed
    // stream.
    again.clear();
    again.putback('z');
    EXPECT_EQ(Std(two), "z");
    EXPECT_EQ(again.get(), 'z');

    // Putting back the character just read.
    String three("pq");
    StringStream same(three);
    Apply(same, GetParam(), small_);
    EXPECT_EQ(same.get(), 'p');
    same.unget();
    EXPECT_EQ(same.get(), 'p');
    EXPECT_EQ(same.get(), 'q');
}

TEST_P(StringStreamModes, WritingAppendsAndAlternatesWithReading)
{
    String text("in ");
    StringStream stream(text);
    Apply(stream, GetParam(), small_);
    stream << "first" << ' ' << 42;
    stream << " second";
    EXPECT_EQ(Std(stream.GetString()), "in first 42 second");
    EXPECT_EQ(Std(text), "in first 42 second");

    std::string word;
    stream >> word;
    EXPECT_EQ(word, "in");
    // The write comes while input is still unread, and must land after that input rather than at
    // the reading position.
    stream << "!";
    EXPECT_EQ(Std(stream.GetString()), " first 42 second!");

    // Long texts both ways.
    OStringStream out;
    Apply(out, GetParam(), small_);
    std::string expected;
    // The numbers and commas come to 1890 characters, far more than any of the buffers, so both
    // directions have to empty and refill them many times.
    for (int i = 0; i < 500; ++i) {
        out << i << ',';
        expected += std::to_string(i) + ',';
    }
    String written = out.GetString();
    EXPECT_EQ(Std(written), expected);
    IStringStream in(written);
    Apply(in, GetParam(), small_);
    int value = -1;
    char comma = 0;
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(in >> value >> comma);
        ASSERT_EQ(value, i);
        ASSERT_EQ(comma, ',');
    }
    EXPECT_FALSE(in >> value);
}

INSTANTIATE_TEST_SUITE_P(Buffers, StringStreamModes, ::testing::Values(Mode::Reserve, Mode::Small, Mode::Unbuffered),
                         ModeName);

TEST(StringStreamTest, EmptyTextEndsAtOnce)
{
    String empty;
    IStringStream in(empty);
    EXPECT_EQ(in.peek(), EOF);
    char c;
    EXPECT_FALSE(in.get(c));
    EXPECT_TRUE(in.eof());

    // Without a String passed in, the stream works on one of its own, reached through GetString.
    StringStream own;
    own << "abc";
    EXPECT_EQ(Std(own.GetString()), "abc");
}

TEST(StringStreamTest, ClosingTheStreamLeavesEverythingInTheTarget)
{
    String text("unread tail");
    {
        StringStream stream(text);
        std::string word;
        stream >> word;
        // At the end of this scope " tail" is unread and "+out" newly written; closing must leave
        // both in text, in that order.
        stream << "+out";
    }
    EXPECT_EQ(Std(text), " tail+out");
    {
        OStringStream out(text);
        out << "!";
    }
    EXPECT_EQ(Std(text), " tail+out!");
}

TEST(StringStreamTest, BufferChangesAndFailedUngetLoseNothing)
{
    String text("ab");
    StringStream stream(text);
    stream << "cdef";
    EXPECT_EQ(stream.get(), 'a');
    // Pending input and output go back to the target before the buffer changes.
    char area[2];
    stream.rdbuf()->pubsetbuf(area, 2);
    EXPECT_EQ(Std(text), "bcdef");
    stream << "g";
    stream.rdbuf()->pubsetbuf(nullptr, 0);
    EXPECT_EQ(Std(text), "bcdefg");

    // Nothing to step back over: the unget fails and inserts nothing.
    String fresh("xy");
    StringStream other(fresh);
    // A failed unget sets badbit, which fail() reports too.
    other.unget();
    EXPECT_TRUE(other.fail());
    EXPECT_EQ(Std(fresh), "xy");
}
