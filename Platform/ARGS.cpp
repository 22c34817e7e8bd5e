// Argument store.
#include "ARGS.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Words()
{
    // A function-local static, so the store exists whenever it is first asked for.
    static std::vector<std::string> words;
    return words;
}

} // namespace

// Replaces the earlier words with copies, stopping at the count or the first null, whichever comes
// first.
void ARGS_Init(int32_t count, char** vector)
{
    std::vector<std::string>& words = Words();
    words.clear();
    for (int32_t i = 0; vector && i < count && vector[i]; ++i)
        words.emplace_back(vector[i]);
}

int32_t ARGS_GetNum()
{
    return static_cast<int32_t>(Words().size());
}

const char* ARGS_GetNth(int32_t index)
{
    const std::vector<std::string>& words = Words();
    if (index < 0 || static_cast<size_t>(index) >= words.size())
        return nullptr;
    // The pointer is good only until the next ARGS_Init.
    return words[static_cast<size_t>(index)].c_str();
}
