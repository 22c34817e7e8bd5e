// Argument store: the program's command-line words, kept as copies.
#pragma once

#include <cstdint>

// Stores count words of vector (word 0 is the program's own path). A null word
// ends the vector early.
void ARGS_Init(int32_t count, char** vector);
// Number of stored words, the program path included.
int32_t ARGS_GetNum();
// Word index (0 is the program path); null outside 0 .. ARGS_GetNum() - 1.
const char* ARGS_GetNth(int32_t index);
