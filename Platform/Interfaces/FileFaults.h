// Failures injected into the next file operations of a kind (tests).
#pragma once

class FileFaults {
public:
    enum Kind { Open, Write, Rename, KindCount };

    // The next operation of the kind fails with the errno value.
    static void FailNext(Kind kind, int error);
    // Answers the pending errno of the kind and clears it; 0 when none.
    static int Take(Kind kind);
    static void Clear();
};
