#include "GMemory.h"

#include <cstdlib>
#include <map>
#include <new>

#include "ERR.h"
#include "PTR.h"

namespace {

// The table and texts live on the plain heap and are never destroyed, so
// objects deleted during static destruction still find them.
std::map<const void*, std::string>*& Table()
{
    static std::map<const void*, std::string>* table = nullptr;
    return table;
}

struct DeleteSite {
    std::string file;
    int32_t line = 0;
};

DeleteSite& Site()
{
    static DeleteSite* site = new DeleteSite;
    return *site;
}

void ResetDeleteSite()
{
    Site().file = "UnknownFile";
    Site().line = 0;
}

}  // namespace

void* GMemory::Allocate(std::size_t size, const char* file, int32_t line) noexcept
{
    auto*& table = Table();
    if (!table)
        table = new (std::nothrow) std::map<const void*, std::string>;
    if (!table)
        return nullptr;  // a block without its record could never be released
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        return nullptr;
    try {
        (*table)[block] = "File " + std::string(file ? file : "") + "; Line " + std::to_string(line) +
                          "# Size = " + std::to_string(size);
    } catch (const std::bad_alloc&) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void GMemory::Free(void* block) noexcept
{
    ERR_FRAME(frame, "GMemory") {
        auto* table = Table();
        if (table) {
            auto entry = table->find(block);
            if (entry != table->end()) {
                std::free(block);
                table->erase(entry);
            }
        }
        ResetDeleteSite();
    } ERR_ON_FAILURE(frame) {
        ResetDeleteSite();
        ERR_Recover(&frame);
    }
}

void GMemory::SetDeleteSite(const char* file, int32_t line)
{
    Site().file = file ? file : "";
    Site().line = line;
}

void GMemory::Finish() {}

void GMemory::QueryStats(int32_t* first, int32_t* second, int32_t* third, int32_t* fourth)
{
    int32_t stats[4] = {0, 0, 0, 0};
    PTR_QueryStats(&stats[0], &stats[1], &stats[2], &stats[3]);
    *first = stats[0];
    *second = stats[1];
    *third = stats[2];
    *fourth = stats[3];
}

bool GMemory::IsTracked(const void* block)
{
    auto* table = Table();
    return table && table->count(block) != 0;
}

std::string GMemory::RecordOf(const void* block)
{
    auto* table = Table();
    if (!table)
        return {};
    auto entry = table->find(block);
    return entry == table->end() ? std::string() : entry->second;
}

std::string GMemory::DeleteSiteFile()
{
    return Site().file;
}

int32_t GMemory::DeleteSiteLine()
{
    return Site().line;
}
