// Questions: modal boxes that ask for one line of text.
#pragma once

#include <cstdint>
#include <string>

// Asks with the prompt; answers non-zero when the user confirmed, and then
// answer holds the typed line; otherwise answer is left as it was.
int32_t ASKW_Dialog(const std::string& prompt, std::string& answer);
// The same with a message shown above the prompt.
int32_t ASKW_MsgDialog(const std::string& message, const std::string& prompt, std::string& answer);
