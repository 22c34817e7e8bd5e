#pragma once

#include <cstdint>

#include "AFile.h"

// A file object set up for one of the product's file kinds: the chooser's filters,
// the default extension and the codes given to created files.
class ATessorandFile : public AFile {
public:
    enum Kind : int32_t { kDocument = 0, kExport = 1, kTemplate = 2, kAnyFile = 3, kDXF = 4 };

    explicit ATessorandFile(int32_t kind);
    ~ATessorandFile() override = default;
};
