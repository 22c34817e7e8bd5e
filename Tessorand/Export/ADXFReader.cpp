/*
 * Reads a text DXF file as pairs of a group code line and a value line, and rewrites the entities
 * it knows as the import text of a layer. Read runs a small state machine: each handler consumes
 * one entity up to the next group 0 and returns the state for the keyword found there. With a
 * picture target the text has %%BEGIN and %%END blocks that keep arcs and circles as such;
 * otherwise each entity becomes a point count, a z and a list of points, with curves cut into
 * chords. Entities that are not taken over are counted by type. A line that cannot be read sets
 * failed_ and the stop line, after which NextPair refuses to go on and the handlers unwind to
 * kEnd.
 */
#include "ADXFReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "FormatRealRoundTrip.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The longest TEXT value kept.
constexpr size_t kMaxText = 99;
// Marks a circle or arc whose radius group never came; ReadCircle sets it before reading, since 0
// would pass for a given radius.
constexpr double kNoRadius = -1;
// POLYLINE flags: closed, a polygon mesh, a polyface mesh.
constexpr int32_t kClosed = 1;
constexpr int32_t kMeshes = 16 | 64;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text between the first and the last character that is no blank or CR.
std::pair<const char*, const char*> Trimmed(const std::string& line)
{
    const char* first = line.data();
    const char* last = first + line.size();
    while (first < last && IsBlank(*first))
        ++first;
    while (last > first && (IsBlank(last[-1]) || last[-1] == '\r'))
        --last;
    return {first, last};
}

} // namespace

// A NaN step would pass through clamp unchanged, so it is replaced by 18 first. The lower bound of
// 1 also keeps the divisions by step_ in ReadCircle away from zero.
ADXFReader::ADXFReader(std::istream& in, bool pictureTarget, double stepDegrees)
    : in_(in), picture_(pictureTarget), step_(std::clamp(std::isnan(stepDegrees) ? 18.0 : stepDegrees, 1.0, 30.0))
{}

void ADXFReader::Read()
{
    int32_t state = kOther;
    while (state != kEnd && state != 0)
        state = Dispatch(state);
}

int32_t ADXFReader::CountLeftOut() const
{
    int32_t count = 0;
    for (const auto& entry : leftOut_)
        count += entry.second;
    return count;
}

// The extent always takes in the origin: drawn points from 5 to 8 in x give 0 to 8. When nothing
// has been drawn, out is left untouched and the answer is false.
bool ADXFReader::GetExtent(ARect* out) const
{
    if (grown_)
        *out = ARect(std::min(minX_, 0.0), std::min(minY_, 0.0), std::max(maxX_, 0.0), std::max(maxY_, 0.0));
    return grown_;
}

bool ADXFReader::NextPair()
{
    if (failed_)
        return false;
    // Running out of input sets failed_ but no stop line, which is how an ordinary end of file
    // differs from a line that cannot be read.
    if (!std::getline(in_, codeLine_)) {
        failed_ = true;
        return false;
    }
    ++line_;
    const auto [first, last] = Trimmed(codeLine_);
    const auto [end, error] = std::from_chars(first, last, code_);
    // The whole trimmed line must be one integer, so " 10" is accepted while "10 5" or an empty
    // line stops the read.
    if (first == last || error != std::errc() || end != last) {
        failed_ = true;
        stopLine_ = line_;
        stopReason_ = "holds no group code";
        return false;
    }
    // A value line is the line after its code, empty or not.
    if (!std::getline(in_, valueLine_)) {
        failed_ = true;
        return false;
    }
    ++line_;
    // Only one CR and the leading blanks go; trailing blanks remain part of a text value, and the
    // number readers strip them for themselves. value_ points into valueLine_, so it holds only
    // until the next pair is read.
    size_t length = valueLine_.size();
    if (length > 0 && valueLine_[length - 1] == '\r')
        --length;
    size_t start = 0;
    while (start < length && IsBlank(valueLine_[start]))
        ++start;
    value_ = valueLine_.data() + start;
    valueLength_ = length - start;
    return true;
}

// Called when the current pair has group code 0. It keeps the name and its line even for an
// unknown type, because Dispatch counts left-out entities by name and messages quote the line.
int32_t ADXFReader::Keyword()
{
    name_.assign(value_, valueLength_);
    nameLine_ = line_;
    static const std::pair<const char*, int32_t> kKeywords[] = {
        {"SECTION", kSection}, {"ENDSEC", kEndSection}, {"LINE", kLine},
        {"POINT", kPoint},     {"CIRCLE", kCircle},     {"ARC", kArc},
        {"TEXT", kText},       {"POLYLINE", kPolyline}, {"VERTEX", kVertex},
    };
    for (const auto& [keyword, code] : kKeywords)
        if (name_ == keyword)
            return code;
    return kOther;
}

double ADXFReader::Real()
{
    const char* first = value_;
    const char* last = value_ + valueLength_;
    while (last > first && IsBlank(last[-1]))
        --last;
    if (first < last && *first == '+')
        ++first;
    // The defaults of from_chars do not accept a leading plus sign, which is why it was skipped
    // above, and the result does not depend on the locale.
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // "nan" and "inf" read as numbers, but no drawing holds a point there.
    if (first == last || error != std::errc() || end != last || !std::isfinite(value)) {
        // Setting failed_ makes the next NextPair return false, so the caller's group loop ends by
        // itself; the 0 returned is not used for drawing, because Dropped sees the stop line.
        failed_ = true;
        stopLine_ = line_;
        stopReason_ = "holds no number";
        return 0;
    }
    return value;
}

int32_t ADXFReader::Integer()
{
    const char* first = value_;
    const char* last = value_ + valueLength_;
    while (last > first && IsBlank(last[-1]))
        --last;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // "nan" and "inf" read as numbers, but no drawing holds a point there.
    if (first == last || error != std::errc() || end != last || !std::isfinite(value)) {
        failed_ = true;
        stopLine_ = line_;
        stopReason_ = "holds no number";
        return 0;
    }
    return value;
}

// Gives the value of the first group 2, or an empty string when the input ends or a negative code
// comes first; the caller then treats the section as one to skip.
std::string ADXFReader::SectionName()
{
    while (NextPair()) {
        if (code_ == 2)
            return std::string(value_, valueLength_);
        if (code_ < 0)
            break;
    }
    return std::string();
}

// Compares the value only, without calling Keyword, so entities inside skipped sections such as
// BLOCKS are neither read nor counted as left out.
void ADXFReader::SkipToEndOfSection()
{
    while (NextPair()) {
        if (code_ < 0 || (code_ == 0 && valueLength_ == 6 && std::memcmp(value_, "ENDSEC", 6) == 0))
            return;
    }
}

int32_t ADXFReader::SkipEntity()
{
    while (NextPair()) {
        if (code_ == 0)
            return Keyword();
        if (code_ < 0) {
            // A negative code inside a skipped entity ends the read.
            stopLine_ = line_ - 1;
            stopReason_ = "holds a negative group code inside an entity that is not read";
            return kEnd;
        }
    }
    return kEnd;
}

// Closes a handler whose group loop has ended. Group 0 gives the next entity; a negative code
// clears the name, so that Dispatch skips onward without counting the finished entity as left out.
int32_t ADXFReader::EndOfEntity()
{
    if (failed_)
        return kEnd;
    if (code_ == 0)
        return Keyword();
    name_.clear();
    return kOther;
}

int32_t ADXFReader::Dispatch(int32_t state)
{
    // Taken now because the handler reads on to the next keyword, which overwrites nameLine_.
    const int32_t line = nameLine_;
    switch (state) {
    case kSection:
        if (SectionName() == "ENTITIES") {
            inEntities_ = sawEntities_ = true;
        } else {
            SkipToEndOfSection();
        }
        // The section name is not an entity; with the name cleared, the next Dispatch just skips
        // to the following group 0 and counts nothing.
        name_.clear();
        return failed_ ? kEnd : kOther;
    case kEndSection:
        inEntities_ = false;
        return SkipEntity();
    case kLine:
        return ReadLine(line);
    case kPoint:
        return ReadPoint(line);
    case kCircle:
    case kArc:
        return ReadCircle(line, state == kArc);
    case kText:
        if (picture_)
            return ReadText(line);
        break;
    case kPolyline:
        return ReadPolyline(line);
    default:
        break;
    }
    // Reached by unknown types, by a VERTEX outside a polyline and by TEXT without a picture
    // target. SEQEND merely ends a polyline's vertices, so it is not reported.
    if (inEntities_ && !name_.empty() && name_ != "SEQEND")
        LeaveOut(name_);
    return SkipEntity();
}

// Handlers ask this after reading their groups and before Begin, since text once put is not taken
// back. Each call for a paper space entity adds to the count, so it is asked once per entity. An
// entity that just runs into the end of the file is kept, as its stop line is still 0.
bool ADXFReader::Dropped()
{
    // An entity cut off by a line that cannot be read would come in wrong.
    if (stopLine_ != 0)
        return true;
    if (paperSpace_)
        LeaveOut("in paper space");
    return paperSpace_;
}

// A linear search keeps the types in the order they were first met, which is the order the message
// lists them in.
void ADXFReader::LeaveOut(const std::string& type)
{
    for (auto& entry : leftOut_)
        if (entry.first == type) {
            ++entry.second;
            return;
        }
    leftOut_.emplace_back(type, 1);
}

// Only the first incomplete entity is kept, and only for a picture target, where the command
// refuses the whole file because of it.
void ADXFReader::Incomplete(const char* type, int32_t line)
{
    if (picture_ && incomplete_.empty()) {
        incomplete_ = type;
        incompleteLine_ = line;
    }
}

// The first point sets all four bounds; starting from zeros would wrongly stretch the box to the
// origin.
void ADXFReader::Grow(double x, double y)
{
    if (!grown_) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
        grown_ = true;
        return;
    }
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
}

void ADXFReader::Begin(const char* type)
{
    if (picture_) {
        Put("%%BEGIN ");
        Put(type);
        Put('\n');
    }
}

void ADXFReader::End(const char* type)
{
    if (picture_) {
        Put("%%END ");
        Put(type);
        Put('\n');
    }
    // Counted for both targets, though only a picture gets the marker lines; the command passes
    // this count on to the import.
    ++entities_;
}

void ADXFReader::Put(double value)
{
    char text[64];
    text_.append(text, size_t(FormatRealRoundTrip(value, text)));
}

void ADXFReader::Put(int32_t value)
{
    char text[16];
    text_.append(text, size_t(std::to_chars(text, text + sizeof text, value).ptr - text));
}

// Reads groups until a code of 0 or below, leaving that pair current for EndOfEntity. Only the
// codes asked for are parsed, so a malformed number in any other group, apart from 67, does not
// stop the read. A repeated group overwrites the earlier value, and a missing one keeps what the
// caller put in g.
void ADXFReader::ReadGroups(std::initializer_list<int32_t> codes, Groups* g)
{
    paperSpace_ = false;
    while (NextPair() && code_ > 0) {
        // Checked before the filter so that every entity type read here notices paper space
        // without listing the code.
        if (code_ == 67) {
            paperSpace_ = Integer() == 1;
            continue;
        }
        if (std::find(codes.begin(), codes.end(), code_) == codes.end())
            continue;
        switch (code_) {
        case 1:
            g->text.assign(value_, std::min(valueLength_, kMaxText));
            break;
        case 10:
            g->x = Real();
            break;
        case 20:
            g->y = Real();
            break;
        case 30:
            g->z = Real();
            break;
        case 11:
            g->x2 = Real();
            break;
        case 21:
            g->y2 = Real();
            break;
        case 31:
            g->z2 = Real();
            break;
        case 40:
            g->radius = Real();
            break;
        case 50:
            g->start = Real();
            break;
        case 51:
            g->end = Real();
            break;
        case 70:
            g->flags = Integer();
            break;
        default:
            break;
        }
    }
}

int32_t ADXFReader::ReadLine(int32_t)
{
    Groups g;
    ReadGroups({10, 20, 30, 11, 21, 31}, &g);
    const double x1 = g.x, y1 = g.y, z1 = g.z, x2 = g.x2, y2 = g.y2, z2 = g.z2;
    if (Dropped())
        return EndOfEntity();
    Begin("LINE");
    if (picture_) {
        Put(x1), Put(' '), Put(y1), Put(' '), Put(z1), Put('\n');
        Put(x2), Put(' '), Put(y2), Put(' '), Put(z2), Put('\n');
    } else {
        // The plain form has one z for the whole line, taken from the first end; the second end's
        // z is written only for a picture.
        Put("2 "), Put(z1), Put('\n');
        Put(x1), Put(' '), Put(y1), Put('\n');
        Put(x2), Put(' '), Put(y2), Put('\n');
    }
    Put('\n');
    End("LINE");
    Grow(x1, y1);
    Grow(x2, y2);
    return EndOfEntity();
}

int32_t ADXFReader::ReadPoint(int32_t)
{
    Groups g;
    ReadGroups({10, 20, 30}, &g);
    const double x = g.x, y = g.y, z = g.z;
    if (Dropped())
        return EndOfEntity();
    Begin("POINT");
    if (picture_) {
        Put(x), Put(' '), Put(y), Put(' '), Put(z), Put('\n');
    } else {
        Put("1 "), Put(z), Put('\n');
        Put(x), Put(' '), Put(y), Put('\n');
    }
    Put('\n');
    End("POINT");
    Grow(x, y);
    return EndOfEntity();
}

// Writes n + 1 points for n chords, both ends included; start and step are in radians. The caller
// must have put the count n + 1 beforehand.
void ADXFReader::WriteArcPoints(double cx, double cy, double r, double start, double step, int32_t n)
{
    double a = start;
    for (int32_t i = 0; i <= n; ++i) {
        Put(cx + r * std::cos(a)), Put(' '), Put(cy + r * std::sin(a)), Put('\n');
        a += step;
    }
}

int32_t ADXFReader::ReadCircle(int32_t line, bool arc)
{
    Groups g;
    g.radius = kNoRadius;
    ReadGroups({10, 20, 30, 40, 50, 51}, &g);
    const double cx = g.x, cy = g.y, z = g.z, r = g.radius, start = g.start, end = g.end;
    if (Dropped())
        return EndOfEntity();
    const char* type = arc ? "ARC" : "CIRCLE";
    const bool radius = r != kNoRadius;
    if (!radius)
        Incomplete(type, line);
    Begin(type);
    if (picture_ && radius) {
        Put(cx), Put(' '), Put(cy), Put(' '), Put(z), Put('\n');
        Put(r);
        if (arc)
            Put(' '), Put(start), Put(' '), Put(end);
        Put('\n');
    } else if (!picture_ && !arc) {
        // A step of 30 degrees gives 12 chords and 13 points, the last falling back on the first
        // to close the circle.
        const int32_t n = int32_t(360 / step_);
        Put(n + 1), Put(' '), Put(z), Put('\n');
        WriteArcPoints(cx, cy, r, 0, 2 * kPi / n, n);
    } else if (!picture_ && radius) {
        // Arcs run counterclockwise, so an end not above the start lies a turn further on: 350 to
        // 10 becomes 350 to 370, a sweep of 20. Equal angles give a full circle.
        const double stop = end > start ? end : end + 360;
        // At least 3 chords keep a short arc curved: a sweep of 20 with a step of 30 would give 0,
        // and becomes 3 chords of 6.67 degrees. The upper clamp keeps the conversion to int32_t in
        // range for huge angles.
        const int32_t n = std::max<int32_t>(3, int32_t(std::clamp((stop - start) / step_, 0.0, 36000.0)));
        Put(n + 1), Put(' '), Put(z), Put('\n');
        WriteArcPoints(cx, cy, r, start * kPi / 180, (stop - start) / 180 * kPi / n, n);
    }
    if (!arc || radius)
        Put('\n');
    End(type);
    if (radius && r >= 0) {
        // The box is that of the full circle even for an arc: centre 10, 10 and radius 5 give 5 to
        // 15 both ways.
        Grow(cx - r, cy - r);
        Grow(cx + r, cy + r);
    }
    return EndOfEntity();
}

int32_t ADXFReader::ReadText(int32_t)
{
    Groups g;
    ReadGroups({1, 10, 20}, &g);
    const std::string& text = g.text;
    const double x = g.x, y = g.y;
    if (Dropped())
        return EndOfEntity();
    Begin("TEXT");
    Put(text.c_str());
    Put('\n');
    Put(x), Put(' '), Put(y), Put('\n');
    End("TEXT");
    Grow(x, y);
    return EndOfEntity();
}

int32_t ADXFReader::ReadPolyline(int32_t line)
{
    Groups g;
    // Only z and the flags come from the header; its groups 10 and 20 are passed over, as the
    // points come from the VERTEX entities that follow.
    ReadGroups({30, 70}, &g);
    const double z = g.z;
    const int32_t flags = g.flags;
    vertices_.clear();
    int32_t next = EndOfEntity();
    const bool headerPaperSpace = paperSpace_;
    // Every vertex is consumed here, even for a polyline that is then dropped; otherwise Dispatch
    // would meet them one by one and count each as left out.
    while (next == kVertex) {
        Vertex v;
        while (NextPair() && code_ > 0) {
            if (code_ == 10) {
                v.x = Real();
                v.hasX = true;
            } else if (code_ == 20 && !v.hasY) {
                v.y = Real();
                v.hasY = true;
            }
        }
        // A vertex is a point with both coordinates, given in either order.
        if (v.hasX && v.hasY)
            vertices_.push_back(v);
        next = EndOfEntity();
    }
    paperSpace_ = headerPaperSpace;
    if (Dropped())
        return next;
    // The flags are bits: 17 is 16 plus 1, a closed polygon mesh, and is left out although the
    // closed bit is set.
    if ((flags & kMeshes) != 0) {
        LeaveOut("POLYLINE mesh");
        return next;
    }
    // Consecutive duplicates go; the first point stays.
    auto kept = std::unique(vertices_.begin(), vertices_.end(),
                            [](const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; });
    vertices_.erase(kept, vertices_.end());
    bool closed = (flags & kClosed) != 0;
    // When the last vertex already repeats the first, the outline is closed as it stands, and
    // adding the first point again would make a duplicate.
    if (closed && !vertices_.empty() && vertices_.back().x == vertices_.front().x &&
        vertices_.back().y == vertices_.front().y)
        closed = false;
    Begin("POLYGON");
    if (vertices_.empty()) {
        Incomplete("POLYLINE", line);
    } else {
        // The count must include the repeated closing point: a closed polyline of 3 vertices
        // announces 4 points and writes the first one twice.
        Put(int32_t(vertices_.size()) + (closed ? 1 : 0)), Put(' '), Put(z), Put('\n');
        for (const Vertex& v : vertices_) {
            Put(v.x), Put(' '), Put(v.y), Put('\n');
            Grow(v.x, v.y);
        }
        if (closed)
            Put(vertices_.front().x), Put(' '), Put(vertices_.front().y), Put('\n');
    }
    End("POLYGON");
    return next;
}
