// The fast mode's corners of the triangles by point, for the joins of the completion: the
// corners that are one point are linked, so a replacement touches only those.
#pragma once

#include <cstdint>
#include <vector>

class AMG_CornerIndex {
public:
    // Links the corners of every triangle; the index answers until End.
    void Begin();
    void End();
    bool IsOn() const { return on_; }
    // Every corner that is drop becomes keep; keep's list takes drop's corners.
    void Replace(int32_t keep, int32_t drop);

private:
    bool on_ = false;
    std::vector<int32_t> head_; // first corner of each point, -1 when none
    std::vector<int32_t> next_; // next corner of the same point, by corner number 3 t + c
};

extern AMG_CornerIndex gAMG_CornerIndex;
