// Random domains through the user's path (document defaults, 3 passes, into a mesh layer) and
// the benchmark's preferences: every domain gives a valid mesh or a clean error. The share of
// errors is printed with the seeds and their domains' files.
// MESHGEN_SUITE_FIRST, MESHGEN_SUITE_SEEDS and MESHGEN_SUITE_SECONDS choose other seeds (the
// fuzz script runs the suite for a time).
#include "AMG_MeshCheck.h"
#include "AMG_MeshGlue.h"
#include "AMG_Subdivision.h"
#include "AElement.h"
#include "AGraphicContour.h"
#include "AGraphicMesh.h"
#include "AMeshLayer.h"
#include "AMeshNode.h"
#include "APendingError.h"
#include "Driver.h"
#include "ERR.h"
#include "MeshEntryContours.h"
#include "MeshGenFixture.h"
#include "RLIB.h"
#include "RandomDomains.h"
#include "String.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {
int64_t EnvNumber(const char* name, int64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

std::string WriteDomain(uint32_t seed, const RandomDomain& d, const std::string& why)
{
    const std::string path = testing::TempDir() + "meshgen_random_" + std::to_string(seed) + ".txt";
    std::ofstream out(path);
    out.precision(17);
    auto points = [&](const AMG_InputContour& c) {
        for (const AMG_InputPoint& p : c)
            out << " (" << p.x << ", " << p.y << ")";
        out << '\n';
    };
    for (size_t k = 0; k < d.input.boundaryContours.size(); ++k) {
        out << "boundary " << k << ":";
        points(d.input.boundaryContours[k]);
    }
    for (size_t k = 0; k < d.input.densityContours.size(); ++k) {
        out << "density " << k << " = " << d.input.densities[k] << ":";
        points(d.input.densityContours[k]);
    }
    for (size_t k = 0; k < d.input.interiorPoints.size(); ++k)
        out << "well (" << d.input.interiorPoints[k].x << ", " << d.input.interiorPoints[k].y << ") size "
            << d.input.interiorSizes[k] << '\n';
    out << "# " << d.kind << ": " << why << '\n';
    return path;
}

// The preferences of a new document: growth 5, every feature size on.
const AMG_Preferences kDocumentDefaults = {5, 1, 1, 1, 1};

struct Tally {
    int32_t domains = 0, valid = 0, errors = 0, invalid = 0, declined = 0, wellsWithoutNode = 0;
    std::string report;
    int32_t Meshed() const { return std::max(1, domains - declined); }
};

class RandomDomains : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        APendingError::Clear();
    }
    void TearDown() override
    {
        APendingError::Clear();
        RLIB_UnloadAll();
    }

    // The user's path: the automatic mesh entry into a fresh layer; "ok" or the error's numbers.
    std::string UserRun(const RandomDomain& d, AMeshLayer& layer)
    {
        MeshEntryContours in(d.input);
        std::string outcome = "ok";
        ERR_FRAME(frame, "RandomDomainTest") {
            ERR_SetReportSilent(&frame);
            AMG_GenerateMesh(&layer, kDocumentDefaults, 3, in.boundary, in.density, in.densities, in.wells, in.sizes,
                             String("\"R\""));
        }
        ERR_ON_FAILURE(frame) {
            outcome = std::to_string(APendingError::ErrorNumber()) + "/" +
                      std::to_string(APendingError::MessageNumber()) + " " +
                      std::string(APendingError::Parameter(1).Data(), APendingError::Parameter(1).Length());
            APendingError::Clear();
            ERR_Recover(&frame);
        }
        return outcome;
    }

    // The layer's mesh checked again as it stands.
    static AMG_MeshVerdict CheckLayer(AMeshLayer& layer, const AMG_Input& input, double area)
    {
        AGraphicMesh& mesh = layer.GetMesh();
        std::vector<AMG_InputPoint> points(mesh.NodeCount());
        for (int32_t i = 0; i < mesh.NodeCount(); ++i)
            points[i] = {mesh.NodeAt(i)->GetPosition().x, mesh.NodeAt(i)->GetPosition().y};
        std::map<const AMeshNode*, int32_t> index;
        for (int32_t i = 0; i < mesh.NodeCount(); ++i)
            index[mesh.NodeAt(i)] = i;
        std::vector<AMG_Triangle> triangles(mesh.ElementCount());
        for (int32_t t = 0; t < mesh.ElementCount(); ++t)
            for (uint16_t k = 0; k < 3; ++k)
                triangles[t].points[k] = index.at(mesh.ElementAt(t)->GetNode(k));
        return AMG_CheckMesh(points, triangles, AMG_DomainOf(input, area));
    }

    // The count question is answered yes up to kLargest elements, as a modeller would on a
    // test machine; a declined run is left out.
    static constexpr int64_t kLargest = 60000;
    static int64_t Estimate(const AMG_Input& input, const AMG_Preferences& prefs)
    {
        AMG_SetInput(&input);
        const int64_t estimate = AMG_Run(prefs) == kAMG_Ok ? AMG_EstimateElementCount() : 0;
        AMG_EndRun();
        AMG_SetInput(nullptr);
        return estimate;
    }
    void Answer(int64_t estimate)
    {
        if (estimate < 2501)
            return;
        driver.AnswerAlertWith(estimate <= kLargest ? 4 : 0);
    }

    Driver driver;
    size_t alertsSeen_ = 0;
    bool queued_ = false;
};

// Domains of the suite that once failed, each for the fault it showed; every one now gives a
// valid mesh on both paths' preferences.
TEST_F(RandomDomains, TheDomainsOfMendedFaultsGiveValidMeshes)
{
    struct Case {
        uint32_t seed;
        const char* fault;
    };
    const Case cases[] = {
        // The advance's single sweep over the wells left wells numbered below the one Q moved
        // to inside the new triangles, and the last triangle was never looked at.
        {4, "wells inside the advance's triangles"},
        {11, "wells inside the advance's triangles"},
        {33, "wells inside the advance's triangles"},
        {81, "wells inside the advance's triangles"},
        {136, "wells inside the advance's triangles"},
        {143, "wells inside the advance's triangles"},
        {167, "wells inside the last triangle"},
        // A repeated first vertex left a counter-clockwise outline unturned: the front ran out.
        {187, "outline orientation"},
        {216, "outline orientation"},
        {269, "outline orientation"},
        // Triangles of the front that covered front still to be meshed, around slit copies.
        {79, "front crossing itself at a slit"},
        {125, "front crossing itself at a slit"},
        {146, "front crossing itself at a slit"},
        // Closing pockets of the second pass with wells inside, no advance finding room.
        {277, "pocket around wells"},
        {577, "pocket around wells"},
        {720, "pocket around wells"},
        {982, "pocket around wells"},
        {1405, "pocket around wells"},
        // Wells on drawn edges whose vertices were dropped as collinear.
        {1017, "well on a simplified edge"},
        {1305, "well on a simplified edge"},
        {2238, "well on a simplified edge"},
        // A chord's crossing with an edge a hair off vertical (a finely divided boundary run),
        // read from the slopes, blocked every close of a pocket along the run.
        {664, "pocket along a run a hair off vertical"},
        {4454, "pocket along a run a hair off vertical"},
        {5527, "pocket along a run a hair off vertical"},
        {6954, "pocket along a run a hair off vertical"},
        // A repeated first outline vertex made a chain edge of no length: a crack in the mesh.
        {3743, "repeated first vertex"},
        // Thin outlines of a few decimetres at huge coordinates: slivers were judged by a bound
        // on the rounding far above the true one, so no step along their runs was taken.
        {4420, "thin outline at huge coordinates"},
        {5752, "thin outline at huge coordinates"},
        {6888, "thin outline at huge coordinates"},
        {8644, "thin outline at huge coordinates"},
        // A close whose chord passed within the coordinates' rounding of a straight run left a
        // pocket no triangle with area could fill.
        {6267, "chord within rounding of a run"},
    };
    for (const Case& c : cases)
        for (const AMG_Preferences& prefs : {kDocumentDefaults, AMG_Preferences{}}) {
            SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + c.fault +
                         (prefs.maxEdgeGrowth ? ", document defaults" : ", bench preferences"));
            const RandomDomain d = RandomDomainMaker(c.seed).Make();
            const int64_t estimate = Estimate(d.input, prefs);
            ASSERT_LE(estimate, kLargest);
            Answer(estimate);
            AMG_SetInput(&d.input);
            EXPECT_EQ(AMG_RunToTriangles(prefs), kAMG_Ok);
            const AMG_MeshVerdict verdict = AMG_CheckResult(d.input);
            EXPECT_TRUE(verdict.Valid()) << AMG_MeshFaultText(verdict.fault) << " x" << verdict.count;
            AMG_EndRun();
            AMG_SetInput(nullptr);
        }
}

TEST_F(RandomDomains, EveryDomainGivesAValidMeshOrACleanError)
{
    const uint32_t first = static_cast<uint32_t>(EnvNumber("MESHGEN_SUITE_FIRST", 1));
    const int64_t seeds = EnvNumber("MESHGEN_SUITE_SEEDS", 200);
    const int64_t seconds = EnvNumber("MESHGEN_SUITE_SECONDS", 0);
    const bool verbose = EnvNumber("MESHGEN_SUITE_VERBOSE", 0) != 0;
    const auto start = std::chrono::steady_clock::now();
    Tally user, bench;
    for (uint32_t seed = first;; ++seed) {
        if (seconds > 0 ? std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds)
                        : seed >= first + seeds)
            break;
        RandomDomainMaker maker(seed);
        const RandomDomain d = maker.Make();
        if (verbose)
            std::printf("seed %u %s ...\n", seed, d.kind.c_str()), std::fflush(stdout);
        const auto domainStart = std::chrono::steady_clock::now();
        AMeshLayer layer;
        const int64_t userEstimate = Estimate(d.input, kDocumentDefaults);
        Answer(userEstimate);
        const std::string outcome = UserRun(d, layer);
        if (verbose && outcome.find("2004/2012") == 0) {
            // Whether the core's result or the passes broke the rule.
            Answer(userEstimate);
            AMG_SetInput(&d.input);
            const int32_t core = AMG_RunToTriangles(kDocumentDefaults);
            const AMG_MeshVerdict v = core == kAMG_Ok ? AMG_CheckResult(d.input) : AMG_MeshVerdict{};
            std::printf("  core with the defaults: %d, %s x%d\n", core, AMG_MeshFaultText(v.fault), v.count);
            AMG_EndRun();
            AMG_SetInput(nullptr);
        }
        ++user.domains;
        if (userEstimate > kLargest) {
            ++user.declined;
        } else if (outcome == "ok") {
            // Small meshes are checked again from the layer, as it holds them.
            const AMG_MeshVerdict again =
                layer.GetMesh().ElementCount() < 3000 ? CheckLayer(layer, d.input, gAMG.domainArea) : AMG_MeshVerdict{};
            if (again.Valid()) {
                ++user.valid;
            } else {
                ++user.invalid;
                ADD_FAILURE() << "seed " << seed
                              << ": the layer holds an invalid mesh: " << AMG_MeshFaultText(again.fault) << " "
                              << WriteDomain(seed, d, "invalid in layer");
            }
        } else {
            ++user.errors;
            user.wellsWithoutNode += outcome.find(AMG_MeshFaultText(AMG_MeshFault::kWell)) != std::string::npos;
            user.report += " " + std::to_string(seed) + ":" + outcome + " (" + WriteDomain(seed, d, outcome) + ")";
            EXPECT_EQ(outcome.rfind("2004/", 0), 0u) << "seed " << seed << ": a run fails with the mesh error";
            EXPECT_EQ(layer.GetMesh().ElementCount(), 0) << "seed " << seed << ": a failed run leaves the layer empty";
            EXPECT_EQ(layer.GetMesh().NodeCount(), 0) << "seed " << seed;
        }

        const int64_t benchEstimate = Estimate(d.input, {});
        Answer(benchEstimate);
        AMG_SetInput(&d.input);
        const int32_t result = AMG_RunToTriangles({});
        ++bench.domains;
        if (benchEstimate > kLargest) {
            ++bench.declined;
        } else if (result == kAMG_Ok) {
            const AMG_MeshVerdict verdict = AMG_CheckResult(d.input);
            if (verdict.Valid()) {
                ++bench.valid;
            } else {
                ++bench.invalid;
                bench.wellsWithoutNode += verdict.fault == AMG_MeshFault::kWell;
                bench.report += " " + std::to_string(seed) + ":" + AMG_MeshFaultText(verdict.fault);
            }
        } else {
            ++bench.errors;
            bench.report += " " + std::to_string(seed) + ":result " + std::to_string(result);
            EXPECT_TRUE(result == kAMG_BadGeometry || result == kAMG_Failed) << "seed " << seed << ": " << result;
        }
        if (verbose)
            std::printf("seed %u: %s, %d elements; bench %d, %d triangles; %.2f s; %s\n", seed, outcome.c_str(),
                        layer.GetMesh().ElementCount(), result, gAMG.triangleCount,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - domainStart).count(),
                        d.kind.c_str());
        AMG_EndRun();
        AMG_SetInput(nullptr);
    }
    std::printf("user path: %d domains, %d valid, %d errors (%.2f %%), %d declined;%s\n", user.domains, user.valid,
                user.errors, 100.0 * user.errors / user.Meshed(), user.declined, user.report.c_str());
    std::printf("bench preferences: %d domains, %d valid, %d invalid caught by the check, %d errors (%.2f %% with "
                "the invalid), %d declined;%s\n",
                bench.domains, bench.valid, bench.invalid, bench.errors,
                100.0 * (bench.errors + bench.invalid) / bench.Meshed(), bench.declined, bench.report.c_str());
    // A well is always a node; errors are rare on both paths: at most one domain in 200.
    EXPECT_EQ(user.wellsWithoutNode + bench.wellsWithoutNode, 0);
    EXPECT_LE(200 * user.errors, std::max(200, user.Meshed()));
    EXPECT_LE(200 * (bench.errors + bench.invalid), std::max(200, bench.Meshed()));
    // Never an invalid mesh in a layer; every failure a clean error with the layer left empty.
    EXPECT_EQ(user.invalid, 0);
    EXPECT_EQ(user.valid + user.errors + user.declined + user.invalid, user.domains);
    EXPECT_GT(user.valid, 0);
}
} // namespace
