/*
 * Checks AStream on real files in a temporary directory: the version record at the head, exact
 * round trips, refused heads, truncated contents, failed writes and large documents. Each test
 * opens an AFile, puts an AStream on it and lets the stream go before closing the file when
 * writing, because fields may still be waiting in the stream until then. Constructing a stream
 * writes or reads the head, so the first field afterwards is the document's own. Helpers build the
 * expected bytes independently of the stream, and the fixture's Driver supplies write errors and
 * records alerts.
 */
#include "AStream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "AFile.h"
#include "APendingError.h"
#include "ALRTW.h"
#include "AVersionRecord.h"
#include "Driver.h"
#include "StreamTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The text must not exceed the width, or the unsigned subtraction wraps and std::string throws.
std::string Field(const std::string& text, size_t width)
{
    return text + std::string(width - text.size(), '\0');
}
std::string Long(const std::string& text)
{
    return Field(text, 12);
}
std::string Text(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}
// The length field counts only the characters after it: "layer" becomes "5", eleven NULs and then
// the five letters.
std::string TextField(const std::string& text)
{
    return Long(std::to_string(text.size())) + text;
}

// The numbers take 7 + 3 * 12 + 7 = 50 bytes, and each text adds 12 and its length. With
// "Tessorand 1.0.0" and the default title that makes 50 + 27 + 19 = 96 bytes.
std::string Head(int format, const std::string& display, const std::string& title = "A title")
{
    return Field(std::to_string(format), 7) + Long("2") + Long("1") + Long("3") + Field("3", 7) + TextField(display) +
           TextField(title);
}

class AStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/astream-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fDir = pattern;
        // The pending error is static state shared by all tests; clearing it before and after
        // keeps one test's failure from showing up in another.
        APendingError::Clear();
    }
    void TearDown() override
    {
        APendingError::Clear();
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code error;
        fs::remove_all(fDir, error);
    }

    std::string Path(const char* name) const { return (fDir / name).string(); }

    static void Put(const std::string& path, const std::string& bytes)
    {
        // The temporary stream is destroyed at the end of the statement, so the bytes are in the
        // file when Put returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Writes a small document: a long, a double and a text after the head.
    std::string WriteDocument(const char* name)
    {
        AFile file;
        file.SetName(String(Path(name).c_str()));
        // Uses EXPECT because the fatal ASSERT macros return without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(file.OpenForWriting());
        {
            // The inner block ends the stream before the file is closed; its destructor hands over
            // what is still buffered.
            AStream stream(&file, AStreamBase::kModeWrite);
            EXPECT_EQ(stream.GetMode(), AStreamBase::kModeWrite);
            stream.WriteLong(5);
            stream.WriteDouble(0.25);
            stream.WriteString(String("layer"));
        }
        EXPECT_TRUE(file.Close());
        return Get(Path(name));
    }

    // Made anew for each test, so its list of alerts starts afresh. The write tests use it to make
    // the next write fail and to answer the alert that follows.
    Driver fDriver;
    fs::path fDir;
};

TEST_F(AStreamTest, WritingPutsThisProgramsVersionRecordAtTheHead)
{
    const std::string bytes = WriteDocument("doc.tsb");
    // The title line comes from the running program's record, so the test does not depend on its
    // wording; the format number and display text are fixed on purpose.
    const std::string title = Text(gProgramVersionRecord->GetTitleLine());
    EXPECT_EQ(bytes,
              Head(29, "Tessorand 2.1.3", title) + Long("5") + std::string(21, ' ') + "0.25" + TextField("layer"));

    AFile file;
    file.SetName(String(Path("doc.tsb").c_str()));
    ASSERT_TRUE(file.OpenForReading());
    // The constructor has consumed the head, which is why ReadLong returns 5 at once and BytesLeft
    // counts only the contents.
    AStream stream(&file, AStreamBase::kModeRead);
    EXPECT_EQ(stream.GetVersionRecord().GetFormatVersion(), 29);
    EXPECT_EQ(Text(stream.GetVersionRecord().GetDisplayText()), "Tessorand 2.1.3");
    EXPECT_EQ(stream.ReadLong(), 5);
    EXPECT_EQ(stream.ReadDouble(), 0.25);
    String text;
    stream.ReadString(text);
    EXPECT_EQ(Text(text), "layer");
    EXPECT_EQ(stream.BytesLeft(), 0);
    EXPECT_TRUE(FailsSilently([&] { stream.ReadChar(); }));
}

TEST_F(AStreamTest, EveryFiniteDoubleReadsBackExactlyFromASavedFile)
{
    std::vector<double> values = {
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        -std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::nextafter(std::numeric_limits<double>::min(), 0.0),
        1.0 / 3.0,
        0.1,
        -0.0,
        0.0,
        std::nextafter(1.0, 2.0),
        123456.789e-300,
    };
    std::mt19937_64 random(1126);
    // Fills the list to 5000 with random bit patterns, leaving out infinities and NaNs, so the
    // named extremes are joined by values of all magnitudes.
    while (values.size() < 5000) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    const std::string path = Path("doubles.tsb");
    {
        AFile file;
        file.SetName(String(path.c_str()));
        ASSERT_TRUE(file.OpenForWriting());
        {
            AStream stream(&file, AStreamBase::kModeWrite);
            for (double value : values)
                stream.WriteDouble(value);
        }
        ASSERT_TRUE(file.Close());
    }
    AFile file;
    file.SetName(String(path.c_str()));
    ASSERT_TRUE(file.OpenForReading());
    AStream stream(&file, AStreamBase::kModeRead);
    // The head does not count: 5000 doubles of one fixed width leave exactly 5000 widths to read.
    EXPECT_EQ(stream.BytesLeft(), int64_t(values.size()) * AStreamBase::kDoubleSize);
    for (double value : values) {
        double back = stream.ReadDouble();
        // A bit comparison, so that the -0.0 in the list must keep its sign.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value << " came back as " << back;
    }
    EXPECT_EQ(stream.BytesLeft(), 0);
}

// Formats 4 to 29 are accepted, 3 and 30 just outside are not. The display text must begin with
// the program's name in the same case, while the version after it is not held against the file:
// "Tessorand 9.0" is readable.
TEST_F(AStreamTest, HeadsThisProgramCannotReadFailAsBadFormat)
{
    const std::string good = Head(17, "Tessorand 1.0.0");
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    // The cut at 20 bytes falls one byte into the second long, as the first two fields take 7 + 12
    // = 19. The huge length announces 2000000000 characters where nine follow.
    const Case cases[] = {
        {"oldest format", Head(4, "Tessorand 9.0"), true},
        {"current format", Head(29, "Tessorand"), true},
        {"format 3", Head(3, "Tessorand 2.1.3"), false},
        {"format 30", Head(30, "Tessorand 2.1.3"), false},
        {"other program", Head(17, "Other 2.1.3"), false},
        {"name in other case", Head(17, "tessorand 2.1.3"), false},
        {"empty file", "", false},
        {"cut inside the numbers", good.substr(0, 20), false},
        {"cut inside the title", good.substr(0, good.size() - 1), false},
        {"huge display length",
         Field("17", 7) + Long("2") + Long("1") + Long("3") + Field("3", 7) + Long("2000000000") + "Tessorand", false},
        {"negative title length",
         Field("17", 7) + Long("2") + Long("1") + Long("3") + Field("3", 7) + TextField("Tessorand") + Long("-1") + "x",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Path("head.tsb"), c.bytes);
        AFile file;
        file.SetName(String(Path("head.tsb").c_str()));
        ASSERT_TRUE(file.OpenForReading());
        // Each case starts without a pending error, since the readable ones expect to find none
        // afterwards.
        APendingError::Clear();
        bool failed = false;
        ERR_FRAME(frame, "Test") {
            // The head is read during construction, so building the stream is the whole attempt; a
            // failure leaves the frame's block and arrives in the handler below.
            AStream stream(&file, AStreamBase::kModeRead);
        }
        ERR_ON_FAILURE(frame) {
            failed = true;
            ERR_Recover(&frame);
        }
        EXPECT_EQ(failed, !c.readable);
        if (!c.readable) {
            // Unlike truncated contents, an unreadable head leaves a pending error with its
            // details for the user.
            EXPECT_EQ(APendingError::Kind(), 3);
            EXPECT_EQ(APendingError::ErrorNumber(), -996);
            EXPECT_EQ(APendingError::MessageNumber(), 6);
            EXPECT_TRUE(APendingError::Parameter(2) == "Bad file format.");
        } else {
            EXPECT_EQ(APendingError::Kind(), 0);
        }
    }
}

TEST_F(AStreamTest, ContentsCutShortFailSilently)
{
    const std::string bytes = WriteDocument("doc.tsb");
    // Three bytes less leave the text's length at 5 with only "la" behind it, so the number fields
    // still read and the text fails.
    Put(Path("cut.tsb"), bytes.substr(0, bytes.size() - 3));
    AFile file;
    file.SetName(String(Path("cut.tsb").c_str()));
    ASSERT_TRUE(file.OpenForReading());
    AStream stream(&file, AStreamBase::kModeRead);
    EXPECT_EQ(stream.ReadLong(), 5);
    EXPECT_EQ(stream.ReadDouble(), 0.25);
    String text;
    EXPECT_TRUE(FailsSilently([&] { stream.ReadString(text); }));
    EXPECT_EQ(APendingError::Kind(), 0);
}

// The fields reach the file in pieces: a piece the file refuses fails the write that hands
// it over, or the flush; the user is told once and the file's close answers the failure.
TEST_F(AStreamTest, WriteThatTheFileRefusesFailsTheSave)
{
    struct Case {
        const char* name;
        std::function<void(AStream&)> write;
        bool failsInTheStream; // else only the close tells
    };
    const Case cases[] = {
        {"one field, then the flush",
         [](AStream& s) {
             s.WriteLong(1);
             s.Flush();
         },
         true},
        {"fields of several pieces",
         [](AStream& s) {
             // Each text takes 12 + 20 = 32 bytes, 640000 in all, enough for a piece to be handed
             // to the file while the loop is still running.
             for (int i = 0; i < 20000; ++i)
                 s.WriteString(String("twenty bytes of text"));
         },
         true},
        {"one write larger than a piece",
         [](AStream& s) {
             const std::string large(300000, 'x');
             s.WriteBytes(large.data(), int32_t(large.size()));
         },
         true},
        {"the stream dropped without a flush", [](AStream& s) { s.WriteLong(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = fDriver.Alerts().size();
        AFile file;
        file.SetName(String(Path("full.tsb").c_str()));
        ASSERT_TRUE(file.OpenForWriting());
        {
            AStream stream(&file, AStreamBase::kModeWrite);
            // Armed once the stream exists, so that the refusal meets the case's own writes and
            // not the stream's construction.
            fDriver.FailNextWrite(ENOSPC);
            fDriver.AnswerAlertWith(ALRTW_ANSWER_OK);
            EXPECT_EQ(FailsSilently([&] { c.write(stream); }), c.failsInTheStream);
        }
        // Counted after the stream is gone but before the file is closed. In the dropped case the
        // refused write therefore happens as the stream is destroyed, where it raises the alert
        // without failing any write call.
        ASSERT_EQ(fDriver.Alerts().size(), before + 1);
        EXPECT_EQ(fDriver.Alerts()[before].text, "Error 6: no space available to create or extend a file");
        // Close reports the earlier failure through its result; the count after it shows that the
        // user is not told a second time.
        EXPECT_FALSE(file.Close());
        EXPECT_EQ(fDriver.Alerts().size(), before + 1);
    }
}

// Fields of a document well past a few MiB, for the reads of a large file: texts of every length
// up to some that span more than one MiB, between numbers.
struct LargeDocument {
    // The two lists run in parallel: entry i of each, together with the number i itself, makes one
    // record, so they must stay the same length.
    std::vector<std::string> texts;
    std::vector<double> numbers;
    // A record takes 12 bytes for the number, 12 for the text's length, the text, and 25 for the
    // double, which is 49 bytes plus the text. The head is not included.
    int64_t Size() const
    {
        int64_t size = 0;
        for (const std::string& text : texts)
            size += 12 + int64_t(text.size()) + 12 + 25;
        return size;
    }
};

LargeDocument MakeLargeDocument(int64_t atLeast)
{
    LargeDocument document;
    std::mt19937 random(7);
    while (document.Size() < atLeast) {
        const size_t i = document.texts.size();
        // Every 97th text, beginning with the first, has 1048577 to 3145728 characters; the others
        // have 0 to 2999, empty ones included. Because the first is already over 1 MiB, a document
        // asked to hold 1 MiB consists of a single record.
        const size_t length = i % 97 == 0 ? (1u << 20) + 1 + random() % (2u << 20) : random() % 3000;
        std::string text(length, ' ');
        for (char& c : text)
            c = char('a' + random() % 26);
        document.texts.push_back(std::move(text));
        // A 32-bit integer scaled by a power of two is exact in a double. The cast to int comes
        // before the minus because the generator's numbers are unsigned.
        document.numbers.push_back(std::ldexp(double(random()), -int(random() % 40)));
    }
    return document;
}

// Writes the document's fields to the file `name`: a number, a text and a double each.
bool WriteLargeDocument(const LargeDocument& document, const std::string& name)
{
    AFile out;
    out.SetName(String(name.c_str()));
    if (!out.OpenForWriting())
        return false;
    {
        AStream stream(&out, AStreamBase::kModeWrite);
        for (size_t i = 0; i < document.texts.size(); ++i) {
            stream.WriteLong(int32_t(i));
            stream.WriteString(String(document.texts[i].data(), int32_t(document.texts[i].size())));
            stream.WriteDouble(document.numbers[i]);
        }
    }
    // Close comes after the stream has handed over its last bytes, so its answer covers the entire
    // document.
    return out.Close();
}

// The reading follows the fields exactly: each read takes its field's bytes, and what is left
// of the file shrinks by them, for a file read as a small one is and for large ones.
TEST_F(AStreamTest, ALargeFileReadsBackFieldForFieldWithWhatIsLeftOfIt)
{
    const int64_t sizes[] = {1 << 20, (8 << 20) - 4096, 9 << 20, 21 << 20};
    for (const int64_t atLeast : sizes) {
        SCOPED_TRACE(atLeast);
        const LargeDocument document = MakeLargeDocument(atLeast);
        ASSERT_TRUE(WriteLargeDocument(document, Path("large.tsb")));

        AFile file;
        file.SetName(String(Path("large.tsb").c_str()));
        ASSERT_TRUE(file.OpenForReading());
        AStream stream(&file, AStreamBase::kModeRead);
        ASSERT_EQ(stream.BytesLeft(), document.Size());
        int64_t left = document.Size();
        for (size_t i = 0; i < document.texts.size(); ++i) {
            ASSERT_EQ(stream.ReadLong(), int32_t(i));
            String text;
            stream.ReadString(text);
            ASSERT_EQ(Text(text), document.texts[i]);
            ASSERT_EQ(stream.ReadDouble(), document.numbers[i]);
            // Tracks the remainder independently of the stream, so a reader that loads ahead must
            // still report only what the caller has consumed.
            left -= 12 + int64_t(document.texts[i].size()) + 12 + 25;
            ASSERT_EQ(stream.BytesLeft(), left);
        }
        EXPECT_TRUE(FailsSilently([&] { stream.ReadLong(); }));
    }
}

// A file that is cut while it is read: every field before the cut reads, the first field past
// it fails the read silently, and a stream left part-way through goes without waiting on its file.
TEST_F(AStreamTest, ALargeFileCutWhileItIsReadFailsAtTheCut)
{
    const LargeDocument document = MakeLargeDocument(24 << 20);
    ASSERT_TRUE(WriteLargeDocument(document, Path("cut.tsb")));
    // The head's length is found by subtraction, since it depends on the program's title line.
    const int64_t head = int64_t(fs::file_size(Path("cut.tsb"))) - document.Size();

    // Both cuts are offsets into the file, head included, well before the end of a document of at
    // least 24 MiB.
    for (const int64_t cut : {int64_t(12 << 20), int64_t(12 << 20) + 777}) {
        SCOPED_TRACE(cut);
        AFile file;
        file.SetName(String(Path("cut.tsb").c_str()));
        ASSERT_TRUE(file.OpenForReading());
        AStream stream(&file, AStreamBase::kModeRead);
        // No more than a few MiB ahead can have been read yet.
        fs::resize_file(Path("cut.tsb"), uintmax_t(cut));
        int64_t at = head;
        size_t i = 0;
        for (; i < document.texts.size(); ++i) {
            // Works out where record i ends in the file. A record that ends exactly at the cut is
            // complete and must still read.
            const int64_t end = at + 12 + int64_t(document.texts[i].size()) + 12 + 25;
            if (end > cut)
                break;
            ASSERT_EQ(stream.ReadLong(), int32_t(i));
            String text;
            stream.ReadString(text);
            ASSERT_EQ(Text(text), document.texts[i]);
            ASSERT_EQ(stream.ReadDouble(), document.numbers[i]);
            at = end;
        }
        // Makes sure the loop stopped because of the cut and not because it ran out of records.
        ASSERT_LT(i, document.texts.size());
        // Reads the whole record, as the cut may lie in any of its three fields and the ones
        // before it still succeed.
        EXPECT_TRUE(FailsSilently([&] {
            stream.ReadLong();
            String text;
            stream.ReadString(text);
            stream.ReadDouble();
        }));
        EXPECT_EQ(APendingError::Kind(), 0);
        // The whole file again, for the next cut.
        file.Close();
        ASSERT_TRUE(WriteLargeDocument(document, Path("cut.tsb")));
    }

    // Leaves the stream after one field of a large, complete file: going away early must neither
    // hang nor spoil the close.
    AFile file;
    file.SetName(String(Path("cut.tsb").c_str()));
    ASSERT_TRUE(file.OpenForReading());
    {
        AStream stream(&file, AStreamBase::kModeRead);
        EXPECT_EQ(stream.ReadLong(), 0);
    }
    EXPECT_TRUE(file.Close());
}

// The document contains 0.25, whose decimal point is what a German locale would turn into a comma.
// The first copy has to be written before the locale changes.
TEST_F(AStreamTest, DocumentBytesDoNotDependOnTheLocale)
{
    const std::string inC = WriteDocument("c.tsb");
    ScopedGermanLocale german;
    if (!german.Active()) {
        GTEST_SKIP() << "no German locale can be made here";
    }
    EXPECT_EQ(WriteDocument("de.tsb"), inC);
}

} // namespace
