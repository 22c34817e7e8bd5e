/*
 * Parses picture text into objects, either as a plain list of counted point items or as typed
 * sections between %%BEGIN and %%END lines. The constructor loads the whole stream into text_, and
 * the reading methods then move the shared position pos_ forward through it. Finished objects
 * collect in objects_ until TakeObjects hands them over; what is not taken is deleted with the
 * reader. A syntax failure goes through Fail, which sets the message and returns false up the call
 * chain. The points read along the way widen the caller's extent.
 */
#include "APictTextReader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "ALayer.h"
#include "APictArc.h"
#include "APictCircle.h"
#include "APictPolygon.h"
#include "APictText.h"
#include "APointList.h"
#include "AProgressDialog.h"
#include "GMemory.h"

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

APictTextReader::APictTextReader(std::istream& in, ALayer* layer, ARect* extent) : layer_(layer), extent_(extent)
{
    // In blocks: the text of a large map is read in one pass without a copy per character.
    text_.reserve(size_t(std::max<std::streamsize>(0, in.rdbuf()->in_avail())));
    char block[65536];
    // Reading through the buffer takes everything left in the stream and ends at the first block
    // of length 0.
    for (std::streamsize n; (n = in.rdbuf()->sgetn(block, sizeof block)) > 0;)
        text_.append(block, size_t(n));
    // An extent that already covers something is widened; an empty one is replaced by the first
    // point.
    if (extent_ && !extent_->IsEmpty()) {
        grown_ = true;
        minX_ = extent_->GetX();
        minY_ = extent_->GetY();
        maxX_ = extent_->GetMaxX();
        maxY_ = extent_->GetMaxY();
    }
}

APictTextReader::~APictTextReader()
{
    for (APictObject* object : objects_) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete object;
    }
}

std::vector<APictObject*> APictTextReader::TakeObjects()
{
    std::vector<APictObject*> taken;
    // After the swap objects_ is empty, so the destructor has nothing of the caller's to delete.
    taken.swap(objects_);
    return taken;
}

// Expects to stand at the start of a line: a # found there opens a comment, and a line that starts
// with a blank is not skipped as empty.
void APictTextReader::SkipEmptyAndComments()
{
    while (!AtEnd()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++pos_;
        } else if (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
            pos_ += 2;
        } else if (c == '#') {
            SkipRestOfLine();
        } else {
            return;
        }
    }
}

void APictTextReader::SkipWhite()
{
    while (!AtEnd() && IsWhite(text_[pos_]))
        ++pos_;
}

void APictTextReader::SkipRestOfLine()
{
    const size_t end = text_.find('\n', pos_);
    pos_ = end == std::string::npos ? text_.size() : end + 1;
}

std::string APictTextReader::ReadLine()
{
    const size_t start = std::min(pos_, text_.size());
    SkipRestOfLine();
    // The line feed goes, and then one carriage return before it, so text with either line end
    // reads alike and a second carriage return stays in the result.
    size_t end = pos_;
    if (end > start && text_[end - 1] == '\n')
        --end;
    if (end > start && text_[end - 1] == '\r')
        --end;
    return text_.substr(start, end - start);
}

bool APictTextReader::ReadInt(int32_t* value)
{
    SkipWhite();
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    // from_chars takes no plus sign, so it is stepped over. A number out of range, such as
    // 3000000000, fails and leaves pos_ at its start for the error message.
    if (first < last && *first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, last, *value);
    if (ec != std::errc())
        return false;
    pos_ = size_t(ptr - text_.data());
    return true;
}

bool APictTextReader::ReadReal(double* value)
{
    SkipWhite();
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    if (first < last && *first == '+')
        ++first;
    // What a stream reads: digits and a point, never "inf" or "nan".
    const char* digits = first < last && *first == '-' ? first + 1 : first;
    if (digits >= last || !(IsDigit(*digits) || *digits == '.'))
        return false;
    const auto [ptr, ec] = std::from_chars(first, last, *value);
    if (ec != std::errc())
        return false;
    pos_ = size_t(ptr - text_.data());
    return true;
}

bool APictTextReader::ReadPoint(APoint* point)
{
    // SkipWhite crosses line ends, so the two numbers may stand on different lines.
    return ReadReal(&point->x) && ReadReal(&point->y);
}

String APictTextReader::ReadName()
{
    while (!AtEnd() && IsBlank(text_[pos_]))
        ++pos_;
    const std::string rest = ReadLine();
    return String(rest.data(), int32_t(rest.size()));
}

void APictTextReader::Grow(const APoint& p)
{
    if (!extent_)
        return;
    // The first point sets both edges, and later ones can just widen them. After (3, 4) and (1, 9)
    // the extent runs from 1 to 3 and from 4 to 9.
    if (!grown_) {
        minX_ = maxX_ = p.x;
        minY_ = maxY_ = p.y;
        grown_ = true;
    } else {
        minX_ = std::min(minX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxX_ = std::max(maxX_, p.x);
        maxY_ = std::max(maxY_, p.y);
    }
    *extent_ = ARect(minX_, minY_, maxX_, maxY_);
}

void APictTextReader::GrowByScreenExtent(APictObject* object)
{
    ARect world;
    // An object without world bounds is measured on screen, which needs the layer; without one the
    // extent stays as it is.
    if (!object->GetWorldBounds(&world)) {
        if (!layer_)
            return;
        AScreenRect screen;
        object->GetHitBounds(layer_, &screen);
        world = layer_->ScreenRectToWorld(screen);
    }
    // Two opposite corners are enough, since Grow takes the minimum and maximum of each
    // coordinate.
    Grow(world.origin);
    Grow(APoint(world.GetMaxX(), world.GetMaxY()));
}

bool APictTextReader::Fail(const char* expected)
{
    SkipWhite();
    char message[160];
    if (AtEnd()) {
        std::snprintf(message, sizeof message, "The picture text could not be read at its end: expected %s.", expected);
    } else {
        const long line = long(std::count(text_.begin(), text_.begin() + long(pos_), '\n')) + 1;
        std::snprintf(message, sizeof message, "The picture text could not be read at line %ld: expected %s.", line,
                      expected);
    }
    error_ = String(message);
    return false;
}

void APictTextReader::Keep(APictObject* object)
{
    objects_.push_back(object);
}

bool APictTextReader::ReadPlain(AProgressDialog* progress)
{
    int32_t items = 0;
    for (;;) {
        SkipEmptyAndComments();
        SkipWhite();
        if (AtEnd())
            break;
        int32_t count = 0;
        if (!ReadInt(&count))
            return Fail("a point count");
        const String name = ReadName();
        SkipEmptyAndComments();
        if (progress)
            progress->Advance(1);
        // The count comes from the text: the list grows as points are read.
        APointList points;
        // Each point takes a line of its own: from 1 2 3 4 the point is (1, 2) and the rest of the
        // line is dropped. A count of 0 still keeps a named item without points.
        for (int32_t i = 0; i < count; ++i) {
            APoint p;
            if (!ReadPoint(&p))
                return Fail("a point (x y)");
            SkipRestOfLine();
            SkipEmptyAndComments();
            points.Append(p);
            Grow(p);
        }
        auto* polygon = A_NEW APictPolygon(points);
        polygon->SetName(name);
        Keep(polygon);
        ++items;
    }
    if (items == 0) {
        error_ = String("The text holds no picture item.");
        return false;
    }
    return true;
}

bool APictTextReader::ReadSections(AProgressDialog* progress)
{
    int32_t passes = 0;
    for (;;) {
        SkipEmptyAndComments();
        if (AtEnd())
            break;
        std::string type;
        // The first % is taken here, so the header compared below starts at the second one:
        // %%BEGIN LINE gives LINE. Another character is passed over by itself, with the type left
        // empty, and the next round goes on behind it.
        if (text_[pos_++] == '%') {
            const std::string header = ReadLine();
            if (header.compare(0, 7, "%BEGIN ") == 0)
                type = header.substr(7);
        }
        if (progress)
            progress->Advance(1);
        bool stop = false;
        if (type == "POLYGON" && passes == 0) {
            // A first section whose count meets the end of the text completes no pass.
            SkipWhite();
            if (AtEnd())
                return Fail("a point count");
        }
        if (!ReadSection(type, &stop))
            return false;
        ++passes;
        if (stop)
            break;
    }
    return true;
}

bool APictTextReader::ReadPolygonSection(String* name, std::vector<APoint>* points, bool* ended)
{
    SkipWhite();
    // The text ending here is no failure: the caller stops and keeps the objects it has.
    if (AtEnd()) {
        *ended = true;
        return true;
    }
    int32_t count = 0;
    if (!ReadInt(&count))
        return Fail("a point count");
    *name = ReadName();
    SkipEmptyAndComments();
    for (int32_t i = 0; i < count; ++i) {
        APoint p;
        if (!ReadPoint(&p))
            return Fail("a point (x y)");
        SkipRestOfLine();
        SkipEmptyAndComments();
        points->push_back(p);
        Grow(p);
    }
    return true;
}

bool APictTextReader::ReadSection(const std::string& type, bool* stop)
{
    String name;
    APoint p, q;
    if (type == "POLYGON") {
        std::vector<APoint> points;
        if (!ReadPolygonSection(&name, &points, stop))
            return false;
        if (*stop)
            return true;
        SkipToSectionEnd(type);
        APointList list(int32_t(points.size()));
        for (const APoint& point : points)
            list.Append(point);
        // Made after the section has been parsed, so a failed one leaves no polygon to delete.
        auto* polygon = A_NEW APictPolygon(list);
        polygon->SetName(name);
        Keep(polygon);
    } else if (type == "LINE" || type == "POINT") {
        if (!ReadPoint(&p))
            return Fail("a point (x y)");
        name = ReadName();
        SkipEmptyAndComments();
        Grow(p);
        // A POINT becomes a polygon with one point, a LINE one with two.
        APointList list(2);
        list.Append(p);
        if (type == "LINE") {
            if (!ReadPoint(&q))
                return Fail("a point (x y)");
            SkipRestOfLine();
            SkipEmptyAndComments();
            Grow(q);
            list.Append(q);
        }
        SkipToSectionEnd(type);
        auto* polygon = A_NEW APictPolygon(list);
        polygon->SetName(name);
        Keep(polygon);
    } else if (type == "TEXT") {
        const std::string line = ReadLine();
        auto* text = A_NEW APictText(String(line.data(), int32_t(line.size())));
        // Kept before its position is read, so the reader owns it whatever follows.
        Keep(text);
        // Without a readable position the text stays at (0, 0) and the reading ends.
        if (ReadPoint(&p)) {
            text->SetPosition(p);
            SkipToSectionEnd(type);
        } else {
            *stop = true;
        }
        // Measured after SetPosition, since the box depends on the position.
        GrowByScreenExtent(text);
    } else if (type == "CIRCLE" || type == "ARC") {
        if (!ReadPoint(&p))
            return Fail("a centre (x y)");
        name = ReadName();
        SkipEmptyAndComments();
        double r = 0, start = 0, end = 0;
        if (type == "CIRCLE" && !ReadReal(&r))
            return Fail("a radius");
        if (type == "ARC" && !(ReadReal(&r) && ReadReal(&start) && ReadReal(&end)))
            return Fail("a radius, a start and an end angle");
        SkipRestOfLine();
        SkipEmptyAndComments();
        SkipToSectionEnd(type);
        // The cast gives both branches the common base type that the conditional needs.
        APictObject* object =
            type == "CIRCLE" ? static_cast<APictObject*>(A_NEW APictCircle(p, r)) : A_NEW APictArc(p, r, start, end);
        object->SetName(name);
        Keep(object);
        GrowByScreenExtent(object);
    }
    return true;
}

void APictTextReader::SkipToSectionEnd(const std::string& type)
{
    SkipEmptyAndComments();
    // The first % is consumed before the comparison, so this matches a line such as %%END LINE,
    // and a trailing blank spoils the match. Without a matching line the skip runs to the end of
    // the text, over whatever sections follow.
    const std::string end = "%END " + type;
    while (!AtEnd()) {
        const char c = text_[pos_];
        if (c == '%') {
            ++pos_;
            if (ReadLine() == end)
                return;
        } else if (c == '\n') {
            ++pos_;
        } else {
            SkipRestOfLine();
        }
    }
}
