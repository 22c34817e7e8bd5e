// The monkey's supervisor: runs each seed (or a recorded event list) in a child
// process and fails, printing the seed, what went wrong and the event list that
// replays it, on a crash, a sanitizer report, a hang or a failed check.
//   tessorand_monkey --seeds 1,2,10-12 [--events N] [--fltk-every K]
//   tessorand_monkey --for SECONDS [--from SEED] [--step N] [--findings DIR]
//   tessorand_monkey --replay LIST [--fltk]
//   tessorand_monkey --seeds LIST --verify-replay   (runs each seed, replays its list, compares)
#include "Monkey.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Turns the command line into Options, picks one of three modes in main (a recorded list, a time
// span or given seeds) and hands each run to RunSeed. RunSeed forks, sends the child's output to a
// file in a fresh temporary folder, polls the child against a deadline and lets Verdict turn
// status and output into a sentence, an empty one meaning a pass. VerifyReplay goes through
// RunSeed twice, first for the seed and then for the list that run wrote, and compares the
// records. The parent learns about a child only from its status and those files.
struct Options {
    std::vector<uint64_t> seeds;
    double seconds = 0; // run seeds from `from` on for that long
    uint64_t from = 1;
    uint64_t step = 1; // seeds from, from + step, ... (side-by-side runs take one residue each)
    int32_t events = 300;
    // Goes to the child for its own watch and also lengthens the parent's deadline in RunSeed.
    int32_t hangSeconds = 30;
    int32_t fltkEvery = 0; // every K-th seed on the real FLTK program (0: none)
    bool fltk = false;     // every seed on it
    // A path here, when not empty, makes RunSeed replay that list; VerifyReplay sets it on a copy
    // of the options.
    std::string replay;
    // Folder that receives the event list of a failed run; when empty the list stays in the run's
    // temporary folder.
    std::string findings;
    // Spares the temporary folder of a passed run; that of a failed run stays either way.
    bool keep = false;
    bool verifyReplay = false; // replays each seed's list and compares the two lists
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks back from the end one newline at a time and cuts after the last one reached; a text with
// fewer lines comes back whole.
std::string Tail(const std::string& text, size_t lines)
{
    if (text.empty())
        return text;
    size_t at = text.size();
    // The bound is <= because the first step only finds the newline that ends the text. For
    // "a\nb\n" and one line, at goes 4, 3, 1 and the result is "b\n". Without a final newline one
    // more line is kept.
    for (size_t n = 0; n <= lines && at > 0; ++n) {
        size_t previous = text.rfind('\n', at - 1);
        if (previous == std::string::npos)
            return text;
        at = previous;
    }
    return at + 1 < text.size() ? text.substr(at + 1) : text;
}

// Expands "1,2,10-12" to 1, 2, 10, 11, 12 and appends, so a repeated --seeds adds to the earlier
// ones and duplicates run twice. A part that is not a number makes it answer false, with the seeds
// before it already added.
bool ParseSeeds(const std::string& list, std::vector<uint64_t>& seeds)
{
    std::stringstream in(list);
    for (std::string part; std::getline(in, part, ',');) {
        size_t dash = part.find('-');
        try {
            // Without a dash, find gives npos and substr(0, npos) is the whole part, so a single
            // seed is parsed here too.
            uint64_t first = std::stoull(part.substr(0, dash));
            uint64_t last = dash == std::string::npos ? first : std::stoull(part.substr(dash + 1));
            for (uint64_t s = first; s <= last; ++s)
                seeds.push_back(s);
        } catch (...) {
            return false;
        }
    }
    return true;
}

// What a finished child's status and output say; empty when nothing was found.
std::string Verdict(int status, const std::string& output)
{
    // The signal test comes first because WEXITSTATUS means something only for a child that exited
    // by itself.
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
               ")";
    int code = WEXITSTATUS(status);
    if (code == kMonkeyHang)
        return "hang: no idle turn in time";
    if (code == kMonkeyFailedCheck)
        return "a failed check";
    if (code != 0)
        return "exit code " + std::to_string(code);
    // A sanitizer can be set to report and carry on, so a run that exits with 0 may still have a
    // report in its output. The first mark found names the verdict.
    for (const char* mark : {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "unreported failure", "WARNING: AddressSanitizer"})
        if (output.find(mark) != std::string::npos)
            return std::string("the output says \"") + mark + "\"";
    return {};
}

// Runs one seed or list in a child; answers true when nothing was found.
bool RunSeed(const Options& options, uint64_t seed, bool fltk, const std::string& copyLogTo = std::string())
{
    char pattern[] = "/tmp/tessorand-monkey-XXXXXX";
    std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string templ = base + "/tessorand-monkey-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy
    // rather than the string's const data.
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    char* made = mkdtemp(buffer.data());
    // A TMPDIR that does not exist or cannot be written to falls back to /tmp.
    if (!made)
        made = mkdtemp(pattern);
    if (!made) {
        std::perror("monkey: mkdtemp");
        return false;
    }
    MonkeyRun run;
    run.seed = seed;
    run.events = options.events;
    run.hangSeconds = options.hangSeconds;
    run.replay = !options.replay.empty();
    // Absolute, so that the path still holds if the working directory changes.
    run.replayPath = options.replay.empty() ? std::string() : fs::absolute(options.replay).string();
    run.temp = fs::canonical(made).string();
    run.logPath = run.temp + "/monkey-events.txt";
    run.examples = TESSORAND_EXAMPLES;
    run.program = TESSORAND_PROGRAM;
    const std::string outputPath = run.temp + "/monkey-output.txt";

    auto started = std::chrono::steady_clock::now();
    // Empties the stdio buffers before the fork; text still waiting in them would be copied into
    // the child and printed a second time when it exits.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        std::perror("monkey: fork");
        return false;
    }
    if (child == 0) {
        int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            // Both streams share one open file and so one offset, which lets them append after
            // each other instead of overwriting.
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        // Exiting here keeps the child out of the parent's seed loop. std::exit rather than _exit
        // flushes stdio and runs the exit handlers, where a leak check does its work.
        std::exit(fltk ? RunFltkMonkey(run) : RunHeadlessMonkey(run));
    }
    // A generous bound over the child's own hang watch, for a hang it cannot see.
    const auto limit = std::chrono::seconds(120 + int64_t(options.hangSeconds) * 4 + options.events);
    int status = 0;
    bool killed = false;
    for (;;) {
        // WNOHANG answers 0 while the child still runs, which leaves room for the deadline check
        // between naps of 20 ms.
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (std::chrono::steady_clock::now() - started > limit) {
            kill(child, SIGKILL);
            // Waits without WNOHANG, since a killed child ends soon and has to be collected or it
            // stays as a zombie.
            waitpid(child, &status, 0);
            killed = true;
            break;
        }
        usleep(20000);
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string output = ReadFile(outputPath);
    // The killed flag goes before the status, which would otherwise read as a death by SIGKILL and
    // hide that it was a hang.
    std::string verdict = killed ? "hang: the run did not end within its time" : Verdict(status, output);
    std::string what = run.replay ? "list " + options.replay : "seed " + std::to_string(seed);
    std::string where = fltk ? "fltk" : "headless";
    // Has to come before the temporary folder is removed below, as the log lies in it.
    if (!copyLogTo.empty())
        fs::copy_file(run.logPath, copyLogTo, fs::copy_options::overwrite_existing);
    if (verdict.empty()) {
        std::printf("monkey: %s (%s) passed in %.1f s\n", what.c_str(), where.c_str(), took);
        if (!options.keep)
            fs::remove_all(run.temp);
        return true;
    }
    std::string events = ReadFile(run.logPath);
    std::string kept = run.logPath;
    if (!options.findings.empty()) {
        fs::create_directories(options.findings);
        // Gives names such as "headless-seed-12.txt"; a later finding for the same seed and mode
        // replaces the earlier one.
        kept = (fs::path(options.findings) / (where + "-seed-" + std::to_string(seed) + ".txt")).string();
        fs::copy_file(run.logPath, kept, fs::copy_options::overwrite_existing);
    }
    std::printf("monkey: %s (%s) FAILED after %.1f s: %s\n", what.c_str(), where.c_str(), took, verdict.c_str());
    std::printf("---- the program's output (last lines) ----\n%s\n", Tail(output, 80).c_str());
    std::printf("---- the event list; replay with: %s --replay %s%s ----\n%s", TESSORAND_MONKEY, kept.c_str(),
                fltk ? " --fltk" : "", events.c_str());
    // A replayed list has no seed that would bring it back, so this second way is offered for seed
    // runs only.
    if (!run.replay)
        std::printf("---- or replay the seed: %s --seeds %llu --events %d%s ----\n", TESSORAND_MONKEY,
                    static_cast<unsigned long long>(seed), options.events, fltk ? " --fltk" : "");
    std::printf("---- end of %s ----\n", what.c_str());
    std::fflush(stdout);
    return false;
}

// The records of a list without its comments.
std::vector<std::string> Records(const std::string& path)
{
    std::vector<std::string> lines;
    // Line() joins the parsed words with single blanks, so differences in spacing between two
    // lists do not count.
    for (const MonkeyRecord& record : ReadMonkeyList(path))
        lines.push_back(record.Line());
    return lines;
}

// Runs the seed, replays its list, and checks that the replay posted and answered the same.
bool VerifyReplay(const Options& options, uint64_t seed, bool fltk)
{
    // The process id keeps supervisors that run side by side out of each other's folder. The lists
    // are copied here because RunSeed deletes its own folder after a pass.
    std::string folder = (fs::temp_directory_path() / ("tessorand-monkey-replay-" + std::to_string(getpid()))).string();
    fs::create_directories(folder);
    const std::string first = folder + "/seed.txt", second = folder + "/replay.txt";
    bool passed = RunSeed(options, seed, fltk, first);
    Options again = options;
    again.replay = first;
    // RunSeed stands left of && so that the replay runs, and writes its list, even when the first
    // run failed.
    passed = RunSeed(again, seed, fltk, second) && passed;
    std::vector<std::string> a = Records(first), b = Records(second);
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    // Equal lists leave at on both sizes. If a has 300 records and b only the first 298 of them,
    // at stops at 298 and record 299 is reported against "". Fewer than 10 records count as a
    // failure, or two empty lists would pass as equal.
    if (a.size() < 10 || at != a.size() || at != b.size()) {
        std::printf("monkey: the replay of seed %llu differs from the run at record %zu of %zu: \"%s\" against \"%s\"\n",
                    static_cast<unsigned long long>(seed), at + 1, a.size(), at < a.size() ? a[at].c_str() : "",
                    at < b.size() ? b[at].c_str() : "");
        passed = false;
    }
    fs::remove_all(folder);
    return passed;
}

// Answers 2, which a caller can tell from 1 for failed runs and 0 for none.
int Usage()
{
    std::fprintf(stderr, "usage: tessorand_monkey --seeds LIST | --for SECONDS [--from SEED] [--step N] | --replay FILE\n"
                         "       [--events N] [--hang SECONDS] [--fltk | --fltk-every K] [--findings DIR] [--keep]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value it takes. A missing value comes back empty, which makes the
        // number parsers throw and so ends in Usage.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        try {
            if (a == "--seeds") {
                if (!ParseSeeds(value(), options.seeds))
                    return Usage();
            } else if (a == "--for") {
                options.seconds = std::stod(value());
            } else if (a == "--from") {
                options.from = std::stoull(value());
            } else if (a == "--step") {
                // At least 1, since a step of 0 would repeat the same seed until the time is up.
                options.step = std::max<uint64_t>(1, std::stoull(value()));
            } else if (a == "--events") {
                options.events = std::stoi(value());
            } else if (a == "--hang") {
                options.hangSeconds = std::stoi(value());
            } else if (a == "--fltk") {
                options.fltk = true;
            } else if (a == "--fltk-every") {
                options.fltkEvery = std::stoi(value());
            } else if (a == "--replay") {
                options.replay = value();
            } else if (a == "--findings") {
                options.findings = value();
            } else if (a == "--verify-replay") {
                options.verifyReplay = true;
            } else if (a == "--keep") {
                options.keep = true;
            } else {
                return Usage();
            }
        } catch (...) {
            return Usage();
        }
    }
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    auto onFltk = [&](uint64_t seed) {
        if (options.fltk)
            return true;
        // With K = 5 the seeds 5, 10, 15 go to FLTK and the others run headless.
        return display && options.fltkEvery > 0 && seed % uint64_t(options.fltkEvery) == 0;
    };
    if ((options.fltk || options.fltkEvery > 0) && !display)
        std::printf("monkey: no display (DISPLAY is not set): every seed runs headless\n");
    int failed = 0, runs = 0;
    std::vector<std::string> failures;
    // The modes exclude each other in this order: a list to replay wins over --for, and --for over
    // --seeds.
    if (!options.replay.empty()) {
        uint64_t seed = 0;
        ++runs;
        if (!RunSeed(options, seed, options.fltk && display))
            ++failed;
    } else if (options.seconds > 0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
        // The time is looked at between seeds only, so the last run may end after it. With --from
        // 2 --step 3 the seeds are 2, 5, 8 and so on.
        for (uint64_t seed = options.from; std::chrono::steady_clock::now() < end; seed += options.step) {
            ++runs;
            if (!RunSeed(options, seed, onFltk(seed))) {
                ++failed;
                failures.push_back(std::to_string(seed) + (onFltk(seed) ? " (fltk)" : ""));
            }
        }
    } else if (!options.seeds.empty()) {
        for (uint64_t seed : options.seeds) {
            ++runs;
            if (!(options.verifyReplay ? VerifyReplay(options, seed, onFltk(seed)) : RunSeed(options, seed, onFltk(seed)))) {
                ++failed;
                failures.push_back(std::to_string(seed) + (onFltk(seed) ? " (fltk)" : ""));
            }
        }
    } else {
        return Usage();
    }
    // Prints for example "monkey: 12 run(s), 1 failed: seeds 10 (fltk)"; a failed replay adds no
    // seed, so its line ends after the count.
    std::printf("monkey: %d run(s), %d failed", runs, failed);
    for (size_t i = 0; i < failures.size(); ++i)
        std::printf("%s%s", i == 0 ? ": seeds " : ", ", failures[i].c_str());
    std::printf("\n");
    return failed == 0 ? 0 : 1;
}
