#pragma once
// The mesh layer's delimited text export: an optional partial-mesh mark and
// title lines, the counts, one line per node and one per element, with the
// parameter values when asked.
#include <iosfwd>

#include "ATextExportOptions.h"

class AMeshLayer;

class AMeshTextExport {
public:
    // The "dExportDBox" dialog over the options; false when cancelled.
    static bool AskOptions(ATextExportOptions& options);
    // False when a write failed; writing stops there. A break (Ctrl-C) ends
    // the node and element lines and is no failure.
    static bool Write(AMeshLayer& layer, std::ostream& out, const ATextExportOptions& options);
};
