#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

// Runs of address space, each one huge page, aligned to its size and never returned, for
// the allocator's slabs. Once a heap has taken a few runs it is likely to take many: from
// then on a worker thread maps the next ones and faults their pages in ahead of need, so
// the kernel's zeroing of a large document's memory happens beside the work that fills it.
class RunReserve {
public:
    static constexpr std::size_t kRunBytes = 2 * 1024 * 1024;

    RunReserve() = default;
    RunReserve(const RunReserve&) = delete;
    RunReserve& operator=(const RunReserve&) = delete;

    // A ready run when there is one, else one mapped now; null when none can be mapped.
    char* Take();

private:
    static constexpr int kRunsBeforeWorker = 8;
    static constexpr int kReadyRuns = 4;

    static char* Map();
    static void FaultIn(char* run);
    char* TakeReady();
    void StartWorker();
    void Work();

    int mapped_ = 0; // runs mapped by the taker before the worker started
    bool started_ = false;
    std::mutex mutex_;
    std::condition_variable wanted_;
    char* ready_[kReadyRuns] = {};
    int first_ = 0;
    int count_ = 0;
};
