// The file chooser and its search pattern (filters and mode).
#pragma once

#include "SystemDriver.h"

#include <cstdint>
#include <string>
#include <vector>

enum : int32_t {
    FILEW_MODE_OPEN = 0,
    FILEW_MODE_SAVE = 2,
};

struct FILEW_SearchPattern {
    std::vector<FileFilter> filters;
    int32_t mode = FILEW_MODE_OPEN;
};

void FILEW_ResetSearchPattern(FILEW_SearchPattern* pattern);
void FILEW_SearchPatternAddFilter(FILEW_SearchPattern* pattern, const std::string& label,
                                  const std::string& patternText, const std::string& fileType);
// Asks for a file in the pattern's mode, proposing defaultName; answers the
// chosen name, or an empty text when the user cancelled.
std::string FILEW_GetFileName(const std::string& prompt, int32_t flags, const std::string& defaultName,
                              const FILEW_SearchPattern* pattern);
