// The file chooser.
#include "FILEW.h"

#include "Backend.h"

// Clears the filters only; a mode set earlier stays.
void FILEW_ResetSearchPattern(FILEW_SearchPattern* pattern)
{
    pattern->filters.clear();
}

void FILEW_SearchPatternAddFilter(FILEW_SearchPattern* pattern, const std::string& label,
                                  const std::string& patternText, const std::string& fileType)
{
    pattern->filters.push_back({label, patternText, fileType});
}

// The second argument is ignored. Without a pattern the request keeps its own default mode and
// filters.
std::string FILEW_GetFileName(const std::string& prompt, int32_t, const std::string& defaultName,
                              const FILEW_SearchPattern* pattern)
{
    FileChooserRequest request;
    request.prompt = prompt;
    request.defaultName = defaultName;
    if (pattern) {
        request.mode = static_cast<FileChooserMode>(pattern->mode);
        request.filters = pattern->filters;
    }
    std::string chosen;
    // When the chooser returns false, the result is an empty string, even if something was written
    // to chosen.
    if (!Backend::System().RunFileChooser(request, chosen))
        return std::string();
    return chosen;
}
