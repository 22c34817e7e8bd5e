// Questions.
#include "ASKW.h"

#include "Backend.h"
#include "SystemDriver.h"

namespace {

int32_t Ask(const std::string& message, const std::string& prompt, std::string& answer)
{
    QuestionRequest request;
    request.prompt = prompt;
    request.message = message;
    std::string typed;
    if (!Backend::System().RunQuestion(request, typed))
        return 0;
    // One line: what follows a line break is not part of the answer.
    typed = typed.substr(0, typed.find_first_of("\r\n"));
    answer = typed;
    return 1;
}

} // namespace

int32_t ASKW_Dialog(const std::string& prompt, std::string& answer)
{
    return Ask(std::string(), prompt, answer);
}

int32_t ASKW_MsgDialog(const std::string& message, const std::string& prompt, std::string& answer)
{
    return Ask(message, prompt, answer);
}
