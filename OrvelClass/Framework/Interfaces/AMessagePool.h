#pragma once
// Numbered message texts: the message number divided by 1000 selects a
// string list of the resource module "ErrorsMod" ("OrvelMessages" for 0,
// "Pool%dMessages" otherwise), the remainder its entry counted from 1.

#include <cstdint>

#include "String.h"

class AMessagePool {
public:
    AMessagePool() = delete;

    static String ListName(int32_t group);
    // The stored text, or false when the list or the entry does not exist.
    // Entries outside the list (0 included) are never asked for.
    static bool Lookup(uint16_t messageNumber, String* text);
    // The text to show for a pending error: "Error %d occured" for message 0,
    // the "Bad message ..." text when it is missing, else the stored text with
    // "@1" to "@4" replaced by the parameters. Only the stored text is
    // searched: what a parameter inserts is never replaced again.
    static String Compose(int16_t errorNumber, uint16_t messageNumber, const String parameters[4]);
    static String Substitute(const String& text, const String parameters[4]);
};
