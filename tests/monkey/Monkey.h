// The monkey run: random clicks, drags, double clicks, keys and menu choices on
// the program with sample documents open, each seed in a child process of its
// own so that a crash, a sanitizer report or a hang ends only that seed.
#pragma once

#include "MonkeyLog.h"

#include <cstdint>
#include <string>

// Exit codes of a seed's process, besides 0 (nothing found).
constexpr int kMonkeyFailedCheck = 70;
constexpr int kMonkeyHang = 71;

struct MonkeyRun {
    uint64_t seed = 1;
    int32_t events = 300;       // input records to post
    int32_t hangSeconds = 30;   // longest time without an idle turn
    bool replay = false;        // replayPath's list instead of random input
    std::string replayPath;
    std::string logPath;        // the event list written as the run goes
    std::string temp;           // the run's temporary folder: documents, answers, HOME
    std::string examples;       // the sample documents
    std::string program;        // the program (the real FLTK run)
};

// Runs one seed in this process; answers the exit code.
int RunHeadlessMonkey(const MonkeyRun& run);
// The same on the real program in FLTK windows on $DISPLAY, through xdotool.
int RunFltkMonkey(const MonkeyRun& run);
