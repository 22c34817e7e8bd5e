#pragma once
// The literal forms of the breadth-first numbering and of the search over all
// starts, step by step, which the fast ones must equal; the tests and the
// benchmarks compare with them.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "AMesh.h"
#include "AMeshNode.h"

// The breadth-first walk exactly as the steps put it: positions from numbers by subtraction,
// neighbours recomputed at every visit. Answers false when the mesh is not connected.
inline bool LiteralNumberBreadthFirst(const AMesh& mesh, int32_t start, int32_t& spread, std::vector<long>& result)
{
    int32_t n = mesh.NodeCount();
    int32_t first = mesh.NodeAt(0)->GetNumber();
    result.assign(n, -1);
    std::vector<int32_t> queue(n);
    queue[0] = mesh.NodeAt(start)->GetNumber() - first;
    result[queue[0]] = 0;
    int32_t discovered = 1;
    int32_t head = 0;
    spread = 0;
    YBlock<AMeshNode*> neighbours;
    while (discovered < n) {
        if (head == discovered)
            return false;
        int32_t u = queue[head];
        int32_t low = head + first;
        int32_t high = head + first;
        mesh.NodeAt(u)->GetNeighbours(neighbours);
        for (int32_t k = 0; k < neighbours.Count(); ++k) {
            int32_t v = neighbours.Item(k)->GetNumber() - first;
            if (result[v] == -1) {
                queue[discovered] = v;
                result[v] = discovered++;
            }
            low = std::min<int32_t>(low, static_cast<int32_t>(result[v]) + first);
            high = std::max<int32_t>(high, static_cast<int32_t>(result[v]) + first);
        }
        spread = std::max(spread, high - low);
        ++head;
    }
    return true;
}

// The whole search as the steps put it, without the progress dialog.
inline bool LiteralOptimizeNumbering(const AMesh& mesh, std::vector<long>& result)
{
    int32_t n = mesh.NodeCount();
    int32_t best = 2 * mesh.Bandwidth();
    int32_t bestStart = -1;
    int32_t first = mesh.NodeAt(0)->GetNumber();
    std::vector<long> walk;
    for (int32_t start = 0; start < n; ++start) {
        int32_t spread = 0;
        if (!LiteralNumberBreadthFirst(mesh, start, spread, walk))
            return false;
        if (spread < best) {
            best = spread;
            bestStart = start;
        }
    }
    result.assign(n, 0);
    if (bestStart == -1) {
        for (int32_t i = 0; i < n; ++i)
            result[i] = mesh.NodeAt(i)->GetNumber();
        return true;
    }
    int32_t spread = 0;
    LiteralNumberBreadthFirst(mesh, bestStart, spread, result);
    for (long& entry : result)
        entry += first;
    return true;
}
