// One sample of the interpolator: a position and the vertex tag it came from.
// A tag holds the contour's serial above 16 bits and the vertex index in the
// low 16 bits; its low 32 bits are the classic signed 32-bit tag, so samples
// order as before while serials stay below 65,536.
#pragma once

#include <cstdint>

struct ATaggedPoint {
    double x;
    double y;
    uint64_t tag;

    static uint64_t MakeTag(uint32_t serial, int32_t vertex)
    {
        return (static_cast<uint64_t>(serial) << 16) | (static_cast<uint32_t>(vertex) & 0xFFFFu);
    }
    static uint32_t TagSerial(uint64_t tag) { return static_cast<uint32_t>(tag >> 16); }

    // x, then y, then the serial's bits above 16, then the signed 32-bit tag.
    static int Compare(const ATaggedPoint& a, const ATaggedPoint& b)
    {
        if (a.x != b.x)
            return a.x < b.x ? -1 : 1;
        if (a.y != b.y)
            return a.y < b.y ? -1 : 1;
        uint64_t highA = a.tag >> 32;
        uint64_t highB = b.tag >> 32;
        if (highA != highB)
            return highA < highB ? -1 : 1;
        int32_t lowA = static_cast<int32_t>(static_cast<uint32_t>(a.tag));
        int32_t lowB = static_cast<int32_t>(static_cast<uint32_t>(b.tag));
        return lowA < lowB ? -1 : (lowA > lowB ? 1 : 0);
    }
    bool operator<(const ATaggedPoint& o) const { return Compare(*this, o) < 0; }
    bool operator==(const ATaggedPoint& o) const { return x == o.x && y == o.y && tag == o.tag; }
};
