#pragma once

#include <cstdint>

// Failures of the expression language, raised through the pending-error record.
class AExpressionError {
public:
    static constexpr int32_t kKind = 3;
    static constexpr int16_t kErrorNumber = 5002;
    static constexpr uint16_t kCircularReference = 5003;
    static constexpr uint16_t kNegativeArgument = 5004;
    static constexpr uint16_t kArgumentOutOfRange = 5005;
    static constexpr uint16_t kZeroArgument = 5006;
    static constexpr uint16_t kUndefinedAngle = 5007;
    static constexpr uint16_t kArithmetic = 5008;
    static constexpr uint16_t kDivideByZero = 5009;

    // Kind 3, error 5002 and the message; a null parameter keeps its text.
    static void Fill(uint16_t message, const char* parameter1 = nullptr, const char* parameter2 = nullptr,
                     const char* parameter3 = nullptr);
    // Fill, then raise the failure.
    [[noreturn]] static void Raise(uint16_t message, const char* parameter1 = nullptr, const char* parameter2 = nullptr,
                                   const char* parameter3 = nullptr);
    // Raises the failure without touching the record.
    [[noreturn]] static void RaiseSilent();
    // Empties the record after a failure was absorbed.
    static void Clear();
};
