#pragma once

#include <cstdint>
#include <istream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ARect.h"

// Turns the ENTITIES section of a DXF drawing in text form into the text a
// layer's importer reads, in one forward pass: typed sections of the
// picture text form for a picture layer, point lists with the elevation as
// value for a contour layer. It converts LINE, POINT, CIRCLE, ARC, POLYLINE
// with its vertices and, for pictures, TEXT; circles and arcs become point
// lists in steps of the step angle for contours. Coordinates are read as
// full doubles and written so that they read back the same. It counts what
// it leaves out, by type, so that its caller can say so.
class ADXFReader {
public:
    // The step in degrees is kept within 1 to 30.
    ADXFReader(std::istream& in, bool pictureTarget, double stepDegrees);

    void Read();

    const std::string& GetText() const { return text_; }
    std::string TakeText() { return std::move(text_); }
    // Entities converted.
    int32_t GetEntityCount() const { return entities_; }
    bool HasEntitiesSection() const { return sawEntities_; }
    // The entities of the ENTITIES section left out, by type in the order first met.
    const std::vector<std::pair<std::string, int32_t>>& GetLeftOut() const { return leftOut_; }
    int32_t CountLeftOut() const;
    // The line at which reading stopped before the end, 0 when it reached the end.
    int32_t GetStopLine() const { return stopLine_; }
    // What that line holds: "holds no group code", "holds no number", ...
    const char* GetStopReason() const { return stopReason_; }
    // For a picture target: the first entity whose section holds no numbers
    // (a polyline without points, a circle or an arc without radius), and the
    // line of its type; empty when none.
    const std::string& GetIncompleteEntity() const { return incomplete_; }
    int32_t GetIncompleteLine() const { return incompleteLine_; }
    // The rectangle of every point read, the origin included; false when none.
    bool GetExtent(ARect* out) const;

    // Keyword codes of the entity types and sections it acts on; 1 for any other.
    enum : int32_t {
        kEnd = 2,
        kOther = 1,
        kSection = 3,
        kEndSection = 4,
        kLine = 15,
        kPoint = 16,
        kCircle = 17,
        kArc = 18,
        kText = 21,
        kPolyline = 26,
        kVertex = 27
    };

private:
    struct Vertex {
        double x = 0, y = 0;
        bool hasX = false, hasY = false;
    };

    // The next group code and its value line; false at the end or at a line
    // that holds no group code (then the stop line is set).
    bool NextPair();
    int32_t Keyword();
    double Real();
    int32_t Integer();
    std::string SectionName();
    void SkipToEndOfSection();
    int32_t SkipEntity();
    int32_t Dispatch(int32_t state);

    int32_t ReadLine(int32_t entityLine);
    int32_t ReadPoint(int32_t entityLine);
    int32_t ReadCircle(int32_t entityLine, bool arc);
    int32_t ReadText(int32_t entityLine);
    int32_t ReadPolyline(int32_t entityLine);
    // The next state after an entity's groups, read up to a code of 0 or less.
    int32_t EndOfEntity();

    // True for an entity in paper space, counted, or one the read stopped in.
    bool Dropped();
    void LeaveOut(const std::string& type);
    void Incomplete(const char* type, int32_t line);
    void Grow(double x, double y);
    void Begin(const char* type);
    void End(const char* type);
    void Put(double value);
    void Put(int32_t value);
    void Put(char c) { text_ += c; }
    void Put(const char* text) { text_ += text; }
    void WriteArcPoints(double cx, double cy, double r, double start, double end, int32_t n);
    // The group values of one entity that its reader takes.
    struct Groups {
        double x = 0, y = 0, z = 0, x2 = 0, y2 = 0, z2 = 0;
        double radius = 0, start = 0, end = 0;
        int32_t flags = 0;
        std::string text;
    };
    // Reads the entity's groups up to the next entity, taking only the given codes; 67 (paper
    // space) is always read.
    void ReadGroups(std::initializer_list<int32_t> codes, Groups* groups);

    std::istream& in_;
    bool picture_;
    double step_;
    std::string text_;
    std::string codeLine_, valueLine_;
    // The value without its leading blanks and line end.
    const char* value_ = "";
    size_t valueLength_ = 0;
    int32_t code_ = 0;
    int32_t line_ = 0;
    bool failed_ = false;
    int32_t stopLine_ = 0;
    const char* stopReason_ = "";
    int32_t entities_ = 0;
    bool inEntities_ = false;
    bool sawEntities_ = false;
    bool paperSpace_ = false;
    std::string name_;
    int32_t nameLine_ = 0;
    std::vector<std::pair<std::string, int32_t>> leftOut_;
    std::string incomplete_;
    int32_t incompleteLine_ = 0;
    std::vector<Vertex> vertices_;
    bool grown_ = false;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};
