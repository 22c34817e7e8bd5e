// The monkey's event list: one record a line, written as the run goes so that a
// crash leaves it whole. Input records ("click 0 120 80 1 0") are posted when
// the program waits; answer records ("alert 1", "file $TMP/a.tsb") answer the
// next standard dialog. "$TMP" stands for the run's temporary folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

struct MonkeyRecord {
    std::string verb;
    std::vector<std::string> words;

    bool IsAnswer() const
    {
        return verb == "alert" || verb == "question" || verb == "file" || verb == "popup" || verb == "print";
    }
    int32_t Int(size_t i, int32_t otherwise = 0) const
    {
        if (i >= words.size())
            return otherwise;
        try {
            return static_cast<int32_t>(std::stol(words[i]));
        } catch (...) {
            return otherwise;
        }
    }
    // The words from i on, joined by blanks (a typed text, a file name).
    std::string Rest(size_t i) const
    {
        std::string rest;
        for (size_t k = i; k < words.size(); ++k)
            rest += (k == i ? "" : " ") + words[k];
        return rest;
    }
    std::string Line() const
    {
        std::string line = verb;
        for (const std::string& w : words)
            line += " " + w;
        return line;
    }
    static MonkeyRecord Parse(const std::string& line)
    {
        MonkeyRecord record;
        std::istringstream in(line);
        in >> record.verb;
        for (std::string w; in >> w;)
            record.words.push_back(w);
        return record;
    }
};

// Reads an event list, without its comments and blank lines.
inline std::deque<MonkeyRecord> ReadMonkeyList(const std::string& path)
{
    std::deque<MonkeyRecord> records;
    if (std::FILE* in = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, in)) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            records.push_back(MonkeyRecord::Parse(line));
        }
        std::fclose(in);
    }
    return records;
}
