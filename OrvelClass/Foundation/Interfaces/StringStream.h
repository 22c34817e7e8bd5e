#pragma once

#include <istream>
#include <ostream>

#include "String.h"
#include "StringBuf.h"

// Holds the StringBuf of the string streams, built before the stream part
// that it is attached to.
class StringStreamBase {
protected:
    StringStreamBase() = default;
    explicit StringStreamBase(String& target) : buffer_(target) {}

    StringBuf buffer_;
};

// Input stream over a String (or its own empty one).
class IStringStream : private StringStreamBase, public std::istream {
public:
    IStringStream() : std::istream(&buffer_) {}
    explicit IStringStream(String& target) : StringStreamBase(target), std::istream(&buffer_) {}
};

// Output stream appending to a String (or its own empty one).
class OStringStream : private StringStreamBase, public std::ostream {
public:
    OStringStream() : std::ostream(&buffer_) {}
    explicit OStringStream(String& target) : StringStreamBase(target), std::ostream(&buffer_) {}

    String GetString() { return buffer_.GetString(); }
};

// Input and output stream over a String (or its own empty one).
class StringStream : private StringStreamBase, public std::iostream {
public:
    StringStream() : std::iostream(&buffer_) {}
    explicit StringStream(String& target) : StringStreamBase(target), std::iostream(&buffer_) {}

    String GetString() { return buffer_.GetString(); }
};
