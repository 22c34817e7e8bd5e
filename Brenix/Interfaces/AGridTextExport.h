#pragma once

#include <cstdint>
#include <iosfwd>

#include "AGridExportOptions.h"
#include "ATextExportOptions.h"
#include "String.h"

class AGridLayer;
class AProgressDialog;

// Writes a grid layer's grid as text for a simulation code: the counts, the
// row and column line positions, the table of active blocks and one table of
// block values per layer-wide or block parameter. Numbers are written in the
// C locale; line positions round-trip, block values keep "%9.3lf".
class AGridTextExport {
public:
    AGridTextExport(AGridLayer& layer, const AGridExportOptions& options);

    // The export's part of the document's options.
    static AGridExportOptions OptionsOf(const ATextExportOptions& options);
    // The mesh export's dialog without its template and prefix panels and its
    // selection switch; on confirmation the options hold the user's choices.
    static bool AskOptions(ATextExportOptions& options);

    // Nothing without a grid; a break during the tables leaves a prefix of the layout.
    void Write(std::ostream& out);

private:
    void WriteHeader(std::ostream& out, int32_t parameters);
    void WriteLines(std::ostream& out);
    void WriteActivity(std::ostream& out);
    void WriteParameter(std::ostream& out, int32_t index);

    AGridLayer& fLayer;
    String fDelimiter;
    int32_t fTitles;
    int32_t fData;
};
