// The contour index's walk along a path: the stopping walk asks exactly the contours the
// collecting one returns, each once, and ends at the first one its test holds for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "AContour.h"
#include "AContourIndex.h"

namespace {

// Destruction runs in reverse order of declaration, so the index goes first, then the raw
// pointers, then the contours they point to.
struct Scene {
    std::vector<std::unique_ptr<AContour>> owned;
    std::vector<AContour*> contours;
    AContourIndex index;
};

// Short and long lines, small rings and single points over a square, so that the index
// fills several levels.
void Fill(Scene& scene, std::mt19937& random)
{
    // A step is scaled by ten below, so a scribble stays within 30 units of its start on each
    // axis.
    std::uniform_real_distribution<double> at(0, 1000), step(-3, 3);
    for (int32_t i = 0; i < 600; ++i) {
        APointList points;
        const APoint start(at(random), at(random));
        points.Append(start);
        // The remainder deals the 600 contours out evenly, 150 to each shape; the default case
        // leaves the start alone as a single point.
        switch (i % 4) {
        case 0:
            points.Append(APoint(at(random), at(random)));
            break;
        case 1:
            for (int32_t k = 0; k < 8; ++k)
                points.Append(APoint(start.x + 10 * step(random), start.y + 10 * step(random)));
            break;
        case 2:
            // The last offset is zero, so the ring repeats its start as a fifth vertex and counts
            // as closed.
            for (const APoint& d : {APoint(4, 0), APoint(4, 4), APoint(0, 4), APoint(0, 0)})
                points.Append(start + d);
            break;
        default:
            break;
        }
        scene.owned.push_back(std::make_unique<AContour>(points));
        scene.contours.push_back(scene.owned.back().get());
    }
    scene.index.Reset(scene.contours);
    for (AContour* c : scene.contours)
        scene.index.Insert(c);
}

} // namespace

TEST(AContourIndexTest, TheStoppingWalkAsksWhatTheCollectingWalkReturns)
{
    std::mt19937 random(11);
    Scene scene;
    Fill(scene, random);
    // Path vertices may fall up to 50 units outside the square that holds the starts.
    std::uniform_real_distribution<double> at(-50, 1050);
    for (int32_t probe = 0; probe < 300; ++probe) {
        std::vector<APoint> path;
        // Path lengths cycle from 1 to 5 vertices; probe 0 asks with a single point, probe 4 with
        // five.
        const int32_t n = 1 + probe % 5;
        for (int32_t k = 0; k < n; ++k)
            path.emplace_back(at(random), at(random));
        std::vector<AContour*> collected;
        scene.index.QueryPath(path, 0.01, 0.01, collected);
        const std::set<AContour*> returned(collected.begin(), collected.end());
        // A set drops duplicates, so equal sizes prove that the query returned no contour twice.
        ASSERT_EQ(returned.size(), collected.size()) << "probe " << probe;

        std::vector<AContour*> asked;
        // A test that never holds cannot stop the walk, so it must run to its end and return
        // false.
        EXPECT_FALSE(scene.index.AnyAlongPath(path, 0.01, 0.01, [&](AContour* c) {
            asked.push_back(c);
            return false;
        }));
        // Only the contents are compared, not the order. Repeats survive sorting, so a contour
        // asked twice would still fail.
        std::vector<AContour*> sortedAsked = asked, sortedCollected = collected;
        std::sort(sortedAsked.begin(), sortedAsked.end());
        std::sort(sortedCollected.begin(), sortedCollected.end());
        EXPECT_EQ(sortedAsked, sortedCollected) << "probe " << probe;

        if (collected.empty())
            continue;
        // A test that holds for one contour ends the walk there.
        AContour* wanted = collected[size_t(probe) % collected.size()];
        // Calls are counted only once the wanted contour has been seen, and the check comes before
        // the flag is set, so the hit itself is not counted.
        int32_t after = 0;
        bool seen = false;
        EXPECT_TRUE(scene.index.AnyAlongPath(path, 0.01, 0.01, [&](AContour* c) {
            if (seen)
                ++after;
            seen = seen || c == wanted;
            return c == wanted;
        }));
        EXPECT_TRUE(seen);
        EXPECT_EQ(after, 0) << "probe " << probe;
    }
}

TEST(AContourIndexTest, TheWalkReachesEveryContourThatMeetsThePath)
{
    std::mt19937 random(12);
    Scene scene;
    Fill(scene, random);
    std::uniform_real_distribution<double> at(0, 1000);
    int32_t met = 0;
    for (int32_t probe = 0; probe < 300; ++probe) {
        APointList points;
        std::vector<APoint> path;
        // The same vertices go into two containers, because the index takes a vector and the
        // contour a point list.
        for (int32_t k = 0; k < 2 + probe % 3; ++k) {
            path.emplace_back(at(random), at(random));
            points.Append(path.back());
        }
        std::set<AContour*> asked;
        scene.index.AnyAlongPath(path, 1e-3, 1e-3, [&](AContour* c) {
            asked.insert(c);
            return false;
        });
        // The full scan checks one direction only: the walk may also ask contours that do not meet
        // the path.
        for (AContour* c : scene.contours)
            if (c->MeetsPolygon(points)) {
                ++met;
                EXPECT_EQ(asked.count(c), 1u) << "probe " << probe;
            }
    }
    // Without enough real meetings the expectation above would pass without testing anything.
    EXPECT_GT(met, 100);
}
