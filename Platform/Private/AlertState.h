// What an alert object holds: its kind and buttons with their answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AlertButton {
    std::string label;
    int32_t answer = 0;
};

struct AlertState {
    int32_t kind = 0; // 0 information, 1 confirmation, 2 warning, 3 error
    std::vector<AlertButton> buttons;
    int32_t defaultAnswer = 0;
    int32_t cancelAnswer = 0;
};
