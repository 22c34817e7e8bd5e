// The product's file kinds: filters, default extension and created-file codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ATessorandFile.h"
#include "FILEW.h"

namespace {

// Checks, for each kind number, which file filters and default extension the file object offers.
// Inspected derives from the class under test to reach its search pattern and flattens every
// filter to one label|pattern|type string, so a whole list compares at once and in order.
class Inspected : public ATessorandFile {
public:
    explicit Inspected(int32_t kind) : ATessorandFile(kind) {}
    std::vector<std::string> Filters()
    {
        std::vector<std::string> texts;
        for (const FileFilter& filter : SearchPattern()->filters)
            texts.push_back(filter.label + "|" + filter.pattern + "|" + filter.type);
        return texts;
    }
};

TEST(ATessorandFile, EachKindHasItsFiltersAndExtension)
{
    // Kinds 5 and -1 lie just outside the known range and must give no filters and an empty
    // extension. Kind 3 differs from them: it still has the all-files filter, but with no type.
    struct Case {
        int32_t kind;
        std::vector<std::string> filters;
        const char* extension;
    } cases[] = {
        {0, {"Tessorand Files (*.tsb)|*.tsb|TSdv", "All Files (*.*)|*.*|TSdv"}, "tsb"},
        {1, {"Export Files (*.exp)|*.exp|TEXT", "All Files (*.*)|*.*|TEXT"}, "exp"},
        {2, {"Template Files (*.met)|*.met|TEXT", "All Files (*.*)|*.*|TEXT"}, "met"},
        {3, {"All Files (*.*)|*.*|"}, ""},
        {4, {"DXF Files (*.dxf)|*.dxf|TEXT", "All Files (*.*)|*.*|TEXT"}, "dxf"},
        {5, {}, ""},
        {-1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Inspected file(c.kind);
        EXPECT_EQ(file.Filters(), c.filters);
        EXPECT_STREQ(file.GetDefaultExtension().CStr(), c.extension);
    }
}

} // namespace
