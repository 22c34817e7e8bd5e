#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "APoint.h"
#include "ARect.h"
#include "String.h"

class ALayer;
class AProgressDialog;
class APictObject;

// Reads the two picture text forms into new objects, which the caller adds to
// its layer only once the whole text was read, so that a layer gains every
// object of a text or none. Numbers are read as full doubles in the C locale;
// a CR before a line feed belongs to the line end. A text that cannot be read
// leaves a message naming the line and what was expected there.
class APictTextReader {
public:
    // The extent grows by every point read, the origin included.
    APictTextReader(std::istream& in, ALayer* layer, ARect* extent);
    ~APictTextReader();
    APictTextReader(const APictTextReader&) = delete;
    APictTextReader& operator=(const APictTextReader&) = delete;

    // Point lists, each a count with an optional name and one line per point.
    // False when a number cannot be read or no item is found.
    bool ReadPlain(AProgressDialog* progress);
    // Typed sections between "%%BEGIN type" and "%%END type" lines.
    bool ReadSections(AProgressDialog* progress);

    // The objects read, in reading order; the caller owns them afterwards.
    std::vector<APictObject*> TakeObjects();
    const String& GetError() const { return error_; }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Skips whole lines that are empty or begin with "#".
    void SkipEmptyAndComments();
    void SkipWhite();
    void SkipRestOfLine();
    // Past the line end; the CR of a CR LF is not part of the answer.
    std::string ReadLine();
    bool ReadInt(int32_t* value);
    bool ReadReal(double* value);
    bool ReadPoint(APoint* point);
    // Blanks after a number dropped; the rest of its line, if any, is the name.
    String ReadName();
    void Grow(const APoint& p);
    void GrowByScreenExtent(APictObject* object);
    bool Fail(const char* expected);

    bool ReadPolygonSection(String* name, std::vector<APoint>* points, bool* ended);
    bool ReadSection(const std::string& type, bool* stop);
    void SkipToSectionEnd(const std::string& type);
    void Keep(APictObject* object);

    std::string text_;
    size_t pos_ = 0;
    ALayer* layer_;
    ARect* extent_;
    bool grown_ = false;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    std::vector<APictObject*> objects_;
    String error_;
};
