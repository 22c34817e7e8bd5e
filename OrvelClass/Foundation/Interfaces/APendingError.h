#pragma once
// The one pending-error record: filled before a failure is raised, reported
// and cleared by the main loop.

#include <cstdint>

#include "String.h"

class APendingError {
public:
    APendingError() = delete;

    // Kinds: 0 silent (never shown), 1 information, 2 warning, 3 and 4 error.
    enum : int32_t { kSilent = 0, kInformation = 1, kWarning = 2, kError = 3, kSevereError = 4 };
    // Error numbers the foundation raises itself.
    enum : int16_t { kCancelError = -998, kOutOfMemoryError = -108 };

    static int32_t Kind();
    static int16_t ErrorNumber();
    static uint16_t MessageNumber();
    // Text parameters 1 to 4; other numbers read empty and are not stored.
    static const String& Parameter(int n);

    static void Set(int32_t kind, int16_t errorNumber, uint16_t messageNumber);
    static void SetMessageNumber(uint16_t messageNumber);
    static void SetParameter(int n, const String& text);
    // Kind 0, both numbers 0, all four parameters empty.
    static void Clear();

    // Sets kind and numbers (parameters as set before), then ERR_FailSilent.
    [[noreturn]] static void Raise(int32_t kind, int16_t errorNumber, uint16_t messageNumber);
    // The user's cancel: kind 0, error -998, message 0.
    [[noreturn]] static void RaiseCancel();
};
