#pragma once
// Layers without a document for the text fuzzers: an import of any text into
// a fresh layer, its export, and the check that an export read back into a
// fresh layer exports the same text.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>

#include "ALayer.h"
#include "APendingError.h"
#include "Driver.h"
#include "RLIB.h"
#include "ARect.h"
#include "ERR.h"
#include "GMemory.h"
#include "PlatformFailure.h"

// The headless back end and the program's resources, for the imports' progress
// dialogs and alerts; the resource file is in the build's bin folder.
inline void FuzzSetUp()
{
    static Driver driver;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    RLIB_LoadLibFile("Tessorand", (program.parent_path().parent_path() / "bin" / "Tessornd.dat").string());
}

// A layer of the harness's making, with what its import answered.
struct FuzzImport {
    std::unique_ptr<ALayer> layer;
    AObject* record = nullptr;
    bool read = false;
    ARect extent;

    FuzzImport() = default;
    FuzzImport(FuzzImport&&) = default;
    ~FuzzImport()
    {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete record;
    }
};

// Reads the text into the layer as the import command does: a failure leaves
// the pending error and the layer as it was.
inline FuzzImport FuzzRead(ALayer* layer, const std::string& text, int32_t options = 0, int64_t progress = 0)
{
    FuzzImport import;
    import.layer.reset(layer);
    std::istringstream in(text);
    APendingError::Clear();
    ERR_FRAME(frame, "FuzzImport") {
        import.record = layer->ImportObjects(in, options, &import.extent, 0, progress, 0);
        import.read = true;
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
    APendingError::Clear();
    return import;
}

inline std::string FuzzWrite(ALayer* layer)
{
    std::ostringstream out;
    ERR_FRAME(frame, "FuzzExport") {
        layer->ExportObjects(out, 0, 0, 0);
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
    return out.str();
}

// Stops the run with both texts when a check fails.
inline void FuzzExpectSame(const std::string& first, const std::string& second, const char* what)
{
    if (first == second)
        return;
    std::fprintf(stderr, "%s\n--- first ---\n%s\n--- second ---\n%s\n", what, first.c_str(), second.c_str());
    std::abort();
}

inline void FuzzExpect(bool holds, const char* what, const std::string& text)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s\n--- text ---\n%s\n", what, text.c_str());
    std::abort();
}

// A contour export as its blocks in sorted order. The family keeps its
// contours in nesting order, where the children of one contour stand in
// reverse order of their adding: an import adds them in the order of the
// text, so every round trip turns the siblings round. The contours, names and
// values are what a round trip keeps, not their order.
inline std::string FuzzContourBlocks(const std::string& text)
{
    static const std::string kName = "## Name:";
    std::vector<std::string> blocks;
    size_t start = 0;
    for (size_t at = 1; at <= text.size(); ++at) {
        if (at < text.size() && !(text[at - 1] == '\n' && text.compare(at, kName.size(), kName) == 0))
            continue;
        std::string block = text.substr(start, at - start);
        // The empty line that separates a block from the next one.
        if (block.size() >= 2 && block.compare(block.size() - 2, 2, "\n\n") == 0)
            block.pop_back();
        blocks.push_back(block);
        start = at;
    }
    std::sort(blocks.begin(), blocks.end());
    std::string sorted;
    for (const std::string& block : blocks)
        sorted += block + "\n";
    return sorted;
}

// The round trip: what a layer read and exports reads back into a fresh layer
// of the kind, whose export is the same text; `same` gives the form in which
// two exports of one layer's content are equal, the text itself by default.
inline void FuzzRoundTrip(const std::function<ALayer*()>& make, const std::string& input,
                          const std::function<std::string(const std::string&)>& same = {})
{
    FuzzImport first = FuzzRead(make(), input);
    // A layer that kept nothing exports nothing, and an empty text is no import.
    const std::string exported = first.read ? FuzzWrite(first.layer.get()) : std::string();
    if (!exported.empty()) {
        FuzzImport second = FuzzRead(make(), exported);
        FuzzExpect(second.read, "an export does not read back", exported);
        const std::string again = FuzzWrite(second.layer.get());
        FuzzExpectSame(same ? same(exported) : exported, same ? same(again) : again,
                       "an export read back exports another text");
    }
    if (PLATFORM_InErrorFrame())
        std::abort();
}
