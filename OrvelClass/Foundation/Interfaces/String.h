#pragma once

#include <cstdint>
#include <iosfwd>

#include "StringRep.h"

class String;

// Result of a concatenation: a String made from it takes the representation
// over, so a concatenation costs no extra share.
class TempString {
public:
    explicit TempString(StringRep* rep) : rep_(rep) {}
    TempString(const TempString&) = delete;
    TempString& operator=(const TempString&) = delete;
    ~TempString()
    {
        if (!handedOver_)
            rep_->Release();
    }

private:
    friend class String;
    StringRep* rep_;
    mutable uint8_t handedOver_ = 0;
};

// Writable view of a range of a String; assigning to it replaces the range.
class SubString {
public:
    SubString(String* owner, int32_t start, int32_t length) : owner_(owner), start_(start), length_(length) {}

    SubString& operator=(const String& text);
    SubString& operator=(const char* text);
    SubString& operator=(const SubString& other);

    int32_t Start() const { return start_; }
    int32_t Length() const { return length_; }

private:
    friend class String;
    void Replace(const char* text, int32_t n);

    String* owner_;
    int32_t start_;
    int32_t length_;
};

// Byte string with copy-on-write representations. Embedded NUL bytes are
// ordinary characters; case mapping covers the ASCII letters only.
class String {
public:
    String() : rep_(StringRep::Empty()) {}
    String(const char* text);
    String(const char* buffer, int32_t n);
    explicit String(char c);
    String(const SubString& range);
    String(const TempString& temp) : rep_(temp.rep_) { temp.handedOver_ = 1; }
    String(const String& other) : rep_(Share(other)) {}
    String(String&& other) noexcept : rep_(other.rep_) { other.rep_ = StringRep::Empty(); }
    ~String() { rep_->Release(); }

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const TempString& temp);
    String& operator=(const char* text);
    String& Assign(const char* buffer, int32_t n);
    void Clear() { Assign(nullptr, 0); }

    int32_t Length() const { return rep_->length; }
    bool IsEmpty() const { return rep_->length == 0; }
    char CharAt(int32_t i) const { return rep_->Text()[i]; }
    // NUL-terminated view; valid until the string changes.
    const char* CStr() const;
    // Start of the characters, not terminated.
    const char* Data() const { return rep_->Text(); }
    char& CharRef(int32_t i);
    uint32_t Capacity() const { return rep_->capacity; }

    String& operator+=(char c);
    String& operator+=(const char* text) { return Append(text); }
    String& operator+=(const String& other) { return Append(other); }
    String& Append(const char* text);
    String& Append(const String& other);
    String& Append(const char* buffer, int32_t n);
    // Appends n characters set to c, or left unset when c is -1.
    String& AppendFill(int32_t n, int c);
    String& Prepend(const String& other);
    String& PrependChar(char c);
    int TakeFirst(char& c);
    int TakeLast(char& c);
    void Truncate(int32_t n);
    void Reallocate(int32_t n);
    void Resize(int32_t n);

    String Mid(int32_t start, int32_t n) const { return String(rep_->Text() + start, n); }
    String Suffix(int32_t start) const { return String(rep_->Text() + start, rep_->length - start); }
    SubString Range(int32_t start, int32_t n) { return SubString(this, start, n); }
    SubString RangeFrom(int32_t start) { return SubString(this, start, rep_->length - start); }

    bool operator==(const String& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const String& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }

    int32_t CommonPrefixLength(const String& other) const;
    int32_t CommonPrefixLength(const char* text) const;
    int32_t MismatchIndex(const String& other) const;
    int32_t MismatchIndex(const char* text) const;
    int32_t FindChar(char c, int32_t start) const;
    int32_t IndexOf(char c) const { return FindChar(c, 0); }
    int32_t LastIndexOf(char c) const;
    int32_t FindString(const String& s, int32_t start) const;
    int32_t FindFirstOf(const String& set) const;
    int32_t SpanOf(const String& set) const;
    int32_t SpanNotOf(const String& set) const;
    int32_t Hash() const;

    String ToUpper() const;
    String ToLower() const;

    // Reads up to n bytes, NUL bytes included; answers the count read, or -1
    // for a negative n.
    int32_t ReadFrom(std::istream& in, int32_t n);

    // The representation, for inspection of sharing.
    const StringRep* Rep() const { return rep_; }

private:
    friend class SubString;
    friend TempString operator+(const String& a, const String& b);
    friend TempString operator+(const String& a, const char* b);
    friend TempString operator+(const char* a, const String& b);
    friend TempString operator+(const String& a, char b);
    friend TempString operator+(char a, const String& b);

    // Takes one more share of s's representation; a share count that wraps
    // gives s a fresh copy first, so no representation ever counts 0 holders.
    static StringRep* Share(const String& s);
    void AssignChar(char c);
    void AppendChar(char c);
    // Replaces the representation by one for `capacityFor` characters holding
    // the first `keep` characters of the text.
    void MoveTo(int32_t capacityFor, int32_t keep);
    void MakePrivate();

    mutable StringRep* rep_;
};

inline bool operator==(const char* text, const String& s)
{
    return s == text;
}
inline bool operator!=(const char* text, const String& s)
{
    return !(s == text);
}

TempString operator+(const String& a, const String& b);
TempString operator+(const String& a, const char* b);
TempString operator+(const char* a, const String& b);
TempString operator+(const String& a, char b);
TempString operator+(char a, const String& b);

String IntToString(int32_t value);
String LongToString(long value);

std::ostream& operator<<(std::ostream& out, const String& s);
// Reads one line of any length, without its newline; empty when the stream
// has already failed.
String ReadLine(std::istream& in);
