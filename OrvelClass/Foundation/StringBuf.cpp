/*
 * Reads characters from the front of a String and appends written ones to its end, through a small
 * area. The full text is at each moment the unread input, then the target, then the unflushed
 * output. FlushOutput and GiveBackInput move these ends back into the target, so sync must run
 * before the target is used directly. The target must outlive the buffer, whose destructor syncs.
 */
#include "StringBuf.h"

StringBuf::StringBuf() : target_(&own_), buffer_(reserve_), bufferSize_(sizeof reserve_) {}

StringBuf::StringBuf(String& target) : target_(&target), buffer_(reserve_), bufferSize_(sizeof reserve_) {}

StringBuf::~StringBuf()
{
    sync();
}

void StringBuf::FlushOutput()
{
    if (pptr() > pbase())
        target_->Append(pbase(), int32_t(pptr() - pbase()));
    setp(nullptr, nullptr);
}

void StringBuf::GiveBackInput()
{
    if (gptr() < egptr())
        target_->Prepend(String(gptr(), int32_t(egptr() - gptr())));
    setg(nullptr, nullptr, nullptr);
}

StringBuf::int_type StringBuf::overflow(int_type c)
{
    // Unread input goes back before its area is reused for output.
    GiveBackInput();
    FlushOutput();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        *target_ += traits_type::to_char_type(c);
    if (buffer_)
        setp(buffer_, buffer_ + bufferSize_);
    return traits_type::not_eof(c);
}

StringBuf::int_type StringBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // Written characters must reach the target first, or this read could miss them and overwrite
    // their area.
    FlushOutput();
    setg(nullptr, nullptr, nullptr);
    int32_t length = target_->Length();
    if (length == 0)
        return traits_type::eof();
    char* area = buffer_ ? buffer_ : reserve_;
    // Without a buffer, one character at a time passes through reserve_.
    int32_t n = buffer_ ? int32_t(bufferSize_ < length ? bufferSize_ : length) : 1;
    // One copy of the rest instead of n single-character takes.
    const char* text = target_->Data();
    for (int32_t i = 0; i < n; ++i)
        area[i] = text[i];
    *target_ = target_->Suffix(n);
    setg(area, area, area + n);
    return traits_type::to_int_type(area[0]);
}

StringBuf::int_type StringBuf::pbackfail(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::eof();
    // Characters still buffered stand before the rest of the target, so they
    // go back first and the put-back character lands in front of them.
    GiveBackInput();
    target_->PrependChar(traits_type::to_char_type(c));
    return traits_type::to_int_type(traits_type::to_char_type(c));
}

int StringBuf::sync()
{
    FlushOutput();
    GiveBackInput();
    return 0;
}

std::streambuf* StringBuf::setbuf(char* buffer, std::streamsize length)
{
    // Nothing buffered may stay behind in the old area.
    sync();
    if (buffer && length > 0) {
        buffer_ = buffer;
        bufferSize_ = length;
    } else {
        buffer_ = nullptr;
        bufferSize_ = 0;
    }
    return this;
}

String StringBuf::GetString()
{
    sync();
    return *target_;
}
