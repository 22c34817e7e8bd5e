#pragma once
// Tracked allocation of the system's objects: every block records the source
// file, line and size of the new-expression that made it, and only recorded
// blocks are ever released. Classes take part through their own operator new
// and operator delete (see AObject); container storage stays on the plain heap.

#include <cstddef>
#include <cstdint>
#include <string>

class GMemory {
public:
    GMemory() = delete;

    // The block, or null when the heap is exhausted (nothing is recorded then).
    static void* Allocate(std::size_t size, const char* file, int32_t line) noexcept;
    // Releases a recorded block; any other address, null included, is ignored.
    // Always resets the delete site.
    static void Free(void* block) noexcept;
    // Called right before every delete-expression with its file and line.
    static void SetDeleteSite(const char* file, int32_t line);
    // End-of-run hook of main.
    static void Finish();
    // The toolkit's memory statistics, in the order PTR_QueryStats gives them.
    static void QueryStats(int32_t* first, int32_t* second, int32_t* third, int32_t* fourth);

    // Read access to the records, for checks; the system itself shows none.
    static bool IsTracked(const void* block);
    static std::string RecordOf(const void* block); // empty when not tracked
    static std::string DeleteSiteFile();
    static int32_t DeleteSiteLine();
};
