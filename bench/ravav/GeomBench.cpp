// Per-call cost of the geometry kernels that collision runs most: over 1024 seeded random inputs, so that
// every branch of the kernels is taken in a realistic mix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/Overlap.h"

namespace {

// The inputs are built before the timed loop and reused in turn, so generating them is not
// measured; index 1023 wraps back to 0.
constexpr size_t kInputs = 1024;

class Source {
public:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng_); }
    Vec3 Point(float extent) { return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)}; }
    // Draws points in the cube and keeps those inside the unit ball, since normalising the cube's
    // corners too would favour the diagonals: (0.9, 0.9, 0.9) has length 1.56 and is drawn again.
    // The lower bound keeps the division away from tiny lengths. (0.3, 0, 0.4) has length 0.5 and
    // gives (0.6, 0, 0.8).
    Vec3 Direction()
    {
        for (;;) {
            const Vec3 p = Point(1.0f);
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0.1f && length <= 1.0f)
                return {p.x / length, p.y / length, p.z / length};
        }
    }
    OrientedBox Box()
    {
        OrientedBox box{};
        Vec3 axes[3];
        axes[2] = Direction();
        // axes[2] has to be set by now: the other two axes are derived from it.
        MakeComplementBasis(axes[0], axes[1], axes[2]);
        for (int k = 0; k < 3; ++k) {
            box.axes[k][0] = axes[k].x;
            box.axes[k][1] = axes[k].y;
            box.axes[k][2] = axes[k].z;
            box.halfExtents[k] = Uniform(0.2f, 1.5f);
        }
        // These ranges give both hits and misses: two centres at opposite corners are 6.93 apart,
        // beyond the 5.20 that two boxes of the largest size can span, while near centres overlap.
        box.centre = Point(2.0f);
        return box;
    }
    // A braced list is evaluated left to right, so the draws come in a fixed order.
    GcCollSegment Segment() { return {Point(3.0f), Direction(), Uniform(0.1f, 2.0f)}; }
    Triangle RandomTriangle() { return {{Point(3.0f), Point(3.0f), Point(3.0f)}}; }
    Lozenge RandomLozenge()
    {
        return {Point(2.0f), Direction(), Direction(), Uniform(0.1f, 2.0f), Uniform(0.1f, 2.0f), Uniform(0.0f, 1.0f)};
    }

private:
    // The fixed seed and a new Source in each benchmark make its inputs independent of which other
    // benchmarks run.
    std::mt19937 rng_{20240611};
};

void BM_OverlapBoxBox(benchmark::State& state)
{
    Source src;
    std::vector<OrientedBox> a, b;
    for (size_t i = 0; i < kInputs; ++i) {
        a.push_back(src.Box());
        b.push_back(src.Box());
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(OverlapBoxBox(a[i], b[i]));
        i = (i + 1) % kInputs;
    }
    // One call per iteration, so items per second reads as calls per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OverlapBoxBox);

void BM_DistSqSegmentBox(benchmark::State& state)
{
    Source src;
    std::vector<GcCollSegment> s;
    std::vector<OrientedBox> b;
    for (size_t i = 0; i < kInputs; ++i) {
        s.push_back(src.Segment());
        b.push_back(src.Box());
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DistSqSegmentBox(s[i], b[i]));
        i = (i + 1) % kInputs;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DistSqSegmentBox);

void BM_DistSqLozengeTriangle(benchmark::State& state)
{
    Source src;
    std::vector<Lozenge> l;
    std::vector<Triangle> t;
    for (size_t i = 0; i < kInputs; ++i) {
        l.push_back(src.RandomLozenge());
        t.push_back(src.RandomTriangle());
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DistSqLozengeTriangle(l[i], t[i]));
        i = (i + 1) % kInputs;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DistSqLozengeTriangle);

void BM_ClosestPointOnTriangle(benchmark::State& state)
{
    Source src;
    std::vector<Triangle> t;
    std::vector<Vec3> p;
    for (size_t i = 0; i < kInputs; ++i) {
        t.push_back(src.RandomTriangle());
        // Points reach further out than the triangle's corners, 4 against 3 per axis.
        p.push_back(src.Point(4.0f));
    }
    size_t i = 0;
    for (auto _ : state) {
        Vec3 out;
        ClosestPointOnTriangle(t[i], out, p[i]);
        // The result comes back through out, so this is what must be kept alive.
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kInputs;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClosestPointOnTriangle);

} // namespace
