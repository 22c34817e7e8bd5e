#pragma once

#include <cstdint>

#include "ATextExportOptions.h"
#include "String.h"

class AFile;
class AIconHandle;

// What a layer asks of the document it belongs to; the product's document implements
// it. A layer reaches it through its owner (see ALayer::GetLayerDocument).
class ALayerDocument {
public:
    virtual ~ALayerDocument() = default;

    // Whether the colour scale is shown: the user's choice and a complete redraw.
    virtual bool AreColorsShown() = 0;
    virtual void SetDrawingComplete(int32_t complete) = 0;
    // True while no layer holds objects.
    virtual bool IsEmpty() = 0;
    // The file object a command needs, by its number.
    virtual AFile* NewFile(int16_t id) = 0;
    // Brings the colour panel up to date.
    virtual void ColorsPanel() = 0;
    // The delimiter ("^t" stands for a tab) of the clipboard text and of text exports.
    virtual String GetCopyPasteDelimiter() = 0;
    virtual String GetExportDelimiter() = 0;
    // Icon n of the set in use for marked objects; none out of range.
    virtual AIconHandle* GetIcon(int32_t) const { return nullptr; }
    // The options of the mesh and grid text exports.
    virtual ATextExportOptions GetTextExportOptions() { return ATextExportOptions(); }
    virtual void SetTextExportOptions(const ATextExportOptions&) {}
    // The step in radians in which arcs and circles become point lists.
    virtual double GetCopyArcAngle() { return 0.3141592653589793; }
    // The smallest corner angle in radians that a mesh edit may leave.
    virtual double GetMinimumAngle() { return 0.39269908169872414; }
};
