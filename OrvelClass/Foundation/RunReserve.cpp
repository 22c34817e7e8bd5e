#include "RunReserve.h"

#include <cstdint>
#include <sys/mman.h>
#include <system_error>
#include <thread>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

char* RunReserve::Take()
{
    if (char* run = TakeReady())
        return run;
    char* run = Map();
    if (run != nullptr && !started_ && ++mapped_ == kRunsBeforeWorker)
        StartWorker();
    return run;
}

// Mapped twice as large and trimmed to an aligned run.
char* RunReserve::Map()
{
    void* mapped = mmap(nullptr, 2 * kRunBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t run = (start + kRunBytes - 1) & ~(uintptr_t{kRunBytes} - 1);
    if (run > start)
        munmap(mapped, run - start);
    if (start + 2 * kRunBytes > run + kRunBytes)
        munmap(reinterpret_cast<void*>(run + kRunBytes), start + 2 * kRunBytes - (run + kRunBytes));
    madvise(reinterpret_cast<void*>(run), kRunBytes, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(run);
}

// Older kernels lack the populating advice: a write to each small page does the same.
void RunReserve::FaultIn(char* run)
{
    if (madvise(run, kRunBytes, MADV_POPULATE_WRITE) == 0)
        return;
    for (std::size_t at = 0; at < kRunBytes; at += 4096)
        reinterpret_cast<volatile char*>(run)[at] = 0;
}

char* RunReserve::TakeReady()
{
    if (!started_)
        return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == 0)
        return nullptr;
    char* run = ready_[first_];
    first_ = (first_ + 1) % kReadyRuns;
    --count_;
    wanted_.notify_one();
    return run;
}

// Without a thread the taker maps every run itself, as before the worker.
void RunReserve::StartWorker()
{
    try {
        std::thread([this] { Work(); }).detach();
        started_ = true;
    } catch (const std::system_error&) {
    }
}

// The reserve lives as long as the process, so the worker never ends; it stops filling
// when the system refuses a mapping and leaves the taker to map its own.
void RunReserve::Work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] { return count_ < kReadyRuns; });
        lock.unlock();
        char* run = Map();
        if (run != nullptr)
            FaultIn(run);
        lock.lock();
        if (run == nullptr)
            return;
        ready_[(first_ + count_) % kReadyRuns] = run;
        ++count_;
    }
}
