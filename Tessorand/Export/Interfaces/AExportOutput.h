#pragma once
// The file an export run writes: every line feed goes to disk as a carriage
// return and a line feed. A file is emptied when a run first opens it and
// appended to when the same run opens it again. A failed open, write or close
// raises a failure naming the file.

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "String.h"

class AExportOutput {
public:
    // Messages of the export pool.
    enum : uint16_t { kCannotCreateMessage = 9001, kCannotWriteMessage = 9002, kBadExpressionMessage = 9003 };
    static constexpr int16_t kExportError = 9001;

    AExportOutput() = default;
    AExportOutput(const AExportOutput&) = delete;
    AExportOutput& operator=(const AExportOutput&) = delete;
    // Closes without a word: a failure is on its way already.
    ~AExportOutput();

    // A new run: every file counts as not yet opened.
    void BeginRun();
    // Closes the open file first.
    void Open(const String& path);
    void Write(const char* text, int32_t length);
    // Write of a text the caller knows holds no line feed.
    void WriteWithoutFeeds(const char* text, int32_t length);
    void Close();
    // Closes after a failure elsewhere, keeping what can be written.
    void Abandon();
    bool IsOpen() const { return file_ != nullptr; }

private:
    void Flush();
    [[noreturn]] void Fail(uint16_t message);

    std::FILE* file_ = nullptr;
    String path_;
    std::string buffer_;
    std::set<std::string> opened_;
};
