/*
 * Prepares a file object for one kind of file by setting its type, creator, dialog filters and
 * default extension from a table. The any-file kind gets just the catch-all filter.
 */
#include "ATessorandFile.h"

#include "FILEW.h"

namespace {

struct FileKindSpec {
    const char* type;
    const char* label;
    const char* pattern;
    const char* extension;
};

constexpr const char* kCreator = "TSRv";
constexpr const char* kAllFilesLabel = "All Files (*.*)";
constexpr const char* kAllFilesPattern = "*.*";

// By kind; the any-file kind is handled apart.
const FileKindSpec kKinds[] = {
    {"TSdv", "Tessorand Files (*.tsb)", "*.tsb", "tsb"}, {"TEXT", "Export Files (*.exp)", "*.exp", "exp"},
    {"TEXT", "Template Files (*.met)", "*.met", "met"},  {nullptr, nullptr, nullptr, nullptr},
    {"TEXT", "DXF Files (*.dxf)", "*.dxf", "dxf"},
};

} // namespace

ATessorandFile::ATessorandFile(int32_t kind)
{
    // Comes before the kind is examined, so an unknown kind ends up with a reset pattern and no
    // filters.
    FILEW_ResetSearchPattern(SearchPattern());
    if (kind == kAnyFile) {
        FILEW_SearchPatternAddFilter(SearchPattern(), kAllFilesLabel, kAllFilesPattern, "");
        return;
    }
    // Guards the table lookup; the upper limit has to stay the index of the last row in kKinds.
    if (kind < 0 || kind > kDXF) {
        return;
    }
    const FileKindSpec& entry = kKinds[kind];
    SetTypeAndCreator(kCreator, entry.type);
    // Added ahead of the catch-all filter, so the kind's own pattern is listed first.
    FILEW_SearchPatternAddFilter(SearchPattern(), entry.label, entry.pattern, entry.type);
    FILEW_SearchPatternAddFilter(SearchPattern(), kAllFilesLabel, kAllFilesPattern, entry.type);
    SetDefaultExtension(entry.extension);
}
