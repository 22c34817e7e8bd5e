#pragma once

#include <cstdint>
#include <cstring>

class AStreamBase;

// Four characters as one 32-bit value, the bytes in memory order: the form in which
// tags are compared and written.
using AClassTag = int32_t;

inline AClassTag MakeClassTag(const char* fourCharacters)
{
    AClassTag tag;
    std::memcpy(&tag, fourCharacters, sizeof tag);
    return tag;
}

// Persistence interface of every stored class, a second base beside its main base.
// Files and the registry refer to objects through this sub-object.
class AStreamable {
public:
    virtual ~AStreamable() = default;

    virtual void Write(AStreamBase& stream);
    virtual void Read(AStreamBase& stream);
    virtual AClassTag GetTag() const;
};
