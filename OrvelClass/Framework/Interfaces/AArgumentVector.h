#pragma once
// The argument vector of a command line given as one text: slot 0 the
// program's own path, then the words, then null. Storage grows with the
// command line, so any number of words and any path length fit.

#include <cstdint>
#include <string>
#include <vector>

class AArgumentVector {
public:
    AArgumentVector() = default;
    AArgumentVector(const AArgumentVector&) = delete;
    AArgumentVector& operator=(const AArgumentVector&) = delete;

    // Words plus one (the program path).
    int32_t Count() const { return static_cast<int32_t>(slots.size()) - 1; }
    // Null-terminated array of Count () words; valid while this vector and
    // the split text live.
    char** Vector() { return slots.data(); }

private:
    friend void SplitCommandLine(const std::string& programPath, char* commandLine, AArgumentVector* out);
    std::string path;
    std::vector<char*> slots{nullptr};
};

// Splits the text in place at blanks (a word is a maximal run of characters
// other than a blank; no quoting, a tab is an ordinary character), writing a
// NUL over the blank that ends each word.
void SplitCommandLine(const std::string& programPath, char* commandLine, AArgumentVector* out);
