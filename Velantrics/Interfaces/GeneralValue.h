#pragma once

#include <cstdint>
#include <cstring>

// A number with a status, copied by value everywhere: 8 bytes of number, then a
// 32-bit status. Real values hold a double; Integer and Boolean values hold a
// signed 32-bit integer in the first 4 bytes, and the other 4 bytes are always
// zero so that reading the number as a double gives 0.0 for integer zero.
// Values are stored field by field, never as raw bytes, so the record keeps the
// natural alignment of its double: packing it to 12 bytes slows every
// computation down.
class GeneralValue {
public:
    enum Status : int32_t { kValid = 0, kError = 1, kNotAvailable = 2 };

    GeneralValue() : number_(0.0), status_(kValid) {}
    GeneralValue(double number) : number_(number), status_(kValid) {}
    GeneralValue(int32_t integer) : number_(0.0), status_(kValid) { std::memcpy(&number_, &integer, sizeof integer); }

    static GeneralValue NotANumber() { return WithStatus(kError); }
    static GeneralValue NotAvailable() { return WithStatus(kNotAvailable); }

    // Number 0 with the larger of the two statuses: the result of an operation
    // of which at least one operand is invalid.
    static GeneralValue Combine(const GeneralValue& a, const GeneralValue& b)
    {
        return WithStatus(a.status_ > b.status_ ? a.status_ : b.status_);
    }

    double GetReal() const { return number_; }
    int32_t GetLong() const
    {
        int32_t integer;
        std::memcpy(&integer, &number_, sizeof integer);
        return integer;
    }
    bool IsValid() const { return status_ == kValid; }
    int32_t GetStatus() const { return status_; }
    void SetStatus(int32_t status) { status_ = status; }

private:
    static GeneralValue WithStatus(int32_t status)
    {
        GeneralValue value;
        value.status_ = status;
        return value;
    }

    double number_;
    int32_t status_;
};
