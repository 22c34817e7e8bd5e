#pragma once

#include <cstdint>

#include "AObject.h"
#include "String.h"

class AStreamBase;

// A document's settings for the mesh generator, the mesh checks, copying and
// exporting. Stored inline in the document record; the spare settings are kept only
// so that stored files keep their layout.
class ADocumentPreferences : public AObject {
public:
    // The copy arc angle the preferences allow, in degrees.
    static constexpr double kMinArcDegrees = 1.0;
    static constexpr double kMaxArcDegrees = 30.0;

    ADocumentPreferences();
    ADocumentPreferences(const ADocumentPreferences& other) = default;
    ADocumentPreferences& operator=(const ADocumentPreferences& other) = default;
    ~ADocumentPreferences() override = default;

    double MinAngle;
    String ExportDelimiter;
    String CopyPasteDelimiter;
    double CopyArcAngle;
    int32_t CopyName;
    int32_t CopyParams;
    int32_t Spare1;
    int32_t Spare2;
    int32_t NumSmoothIter;
    int32_t MaxEdgeGrowth;
    int32_t Spare3;
    int32_t C2C;
    int32_t Spare4;
    int32_t C2W;
    int32_t Spare5;
    int32_t W2W;
    int32_t Spare6;
    int32_t SmallSegment;
    int32_t SelectionOnly;
    String ExportFieldDelimiter;
    int32_t Titles;
    int32_t Data;
    String ElemPrefix;
    String NodePrefix;
    String TemplateDelimiter;
    int32_t Wrap;
};

void WriteDocumentPreferences(AStreamBase& stream, const ADocumentPreferences& preferences);
// Reads with the stream's file format; fields a file of that format lacks get their
// defaults, and a copy arc angle outside the allowed range is clamped into it.
void ReadDocumentPreferences(AStreamBase& stream, ADocumentPreferences& preferences);
