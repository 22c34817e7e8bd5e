#pragma once

#include <streambuf>

#include "String.h"

// Stream buffer over a String: reading takes characters off the front of the
// string, writing appends to its end, a put-back inserts at the front. After
// a sync the string holds what remains to be read followed by what was
// written.
class StringBuf : public std::streambuf {
public:
    StringBuf();
    explicit StringBuf(String& target);
    StringBuf(const StringBuf&) = delete;
    StringBuf& operator=(const StringBuf&) = delete;
    // Syncs, so that nothing buffered is lost from the target.
    ~StringBuf() override;

    // Syncs and answers a copy of the target.
    String GetString();

protected:
    int sync() override;
    std::streambuf* setbuf(char* buffer, std::streamsize length) override;
    int_type overflow(int_type c) override;
    int_type underflow() override;
    int_type pbackfail(int_type c) override;

private:
    void FlushOutput();
    void GiveBackInput();

    String* target_;
    String own_;
    char reserve_[8];
    char* buffer_;
    std::streamsize bufferSize_;
};
