/*
 * Builds message texts from numbered string lists. A message number splits into a group, its
 * thousands, which names the list, and an entry, the remainder, counted from 1. Compose looks the
 * text up and puts the parameters in, or describes the problem when there is no such text.
 */
#include "AMessagePool.h"

#include <cstdio>

#include "STRL.h"

String AMessagePool::ListName(int32_t group)
{
    if (group == 0)
        return String("OrvelMessages");
    char name[32];
    std::snprintf(name, sizeof name, "Pool%dMessages", static_cast<int>(group));
    return String(name);
}

bool AMessagePool::Lookup(uint16_t messageNumber, String* text)
{
    // Number 2015 is entry 15 of "Pool2Messages", fetched at position 14. A multiple of 1000 gives
    // entry 0 and is refused.
    int32_t entry = messageNumber % 1000;
    String list = ListName(messageNumber / 1000);
    int32_t count = STRL_GetNumStr("ErrorsMod", list.CStr());
    if (entry < 1 || entry > count)
        return false;
    const char* found = STRL_FindNthStr("ErrorsMod", list.CStr(), entry - 1);
    if (!found)
        return false;
    *text = found;
    return true;
}

String AMessagePool::Compose(int16_t errorNumber, uint16_t messageNumber, const String parameters[4])
{
    char line[160];
    if (messageNumber == 0) {
        std::snprintf(line, sizeof line, "Error %d occured", static_cast<int>(errorNumber));
        return String(line);
    }
    String text;
    if (!Lookup(messageNumber, &text)) {
        int group = messageNumber / 1000;
        int entry = messageNumber % 1000;
        std::snprintf(line, sizeof line, "Bad message %d (%d/%d) for error %d, %s", static_cast<int>(messageNumber),
                      group, entry, static_cast<int>(errorNumber), ListName(group).CStr());
        return String(line);
    }
    return Substitute(text, parameters);
}

// Replaces @1 to @4 with parameters 0 to 3; any other @, such as "@5" or one at the end, is copied
// as it is. Inserted text is not searched again, so a parameter may itself contain "@1".
String AMessagePool::Substitute(const String& text, const String parameters[4])
{
    String result;
    int32_t n = text.Length();
    for (int32_t i = 0; i < n; ++i) {
        char c = text.CharAt(i);
        if (c == '@' && i + 1 < n && text.CharAt(i + 1) >= '1' && text.CharAt(i + 1) <= '4') {
            result += parameters[text.CharAt(i + 1) - '1'];
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}
