// Segment queries of the collision world, which the game runs many times a frame (ground probes under
// every actor, wall and sight checks): an octree over the game's root cube (half extents 10,000, five
// levels) holding a terrain of 10,000 triangles, queried with short vertical and horizontal segments.
// The terrain's quads are 40 units wide (4,000 x 2,000 units; the octree's deepest cells are 625 units
// wide), its ground at height 0 or 50: the octree splits its root at 0 on every axis and keeps a
// triangle in the deepest cell that wholly holds it, so ground that straddles height 0 stays in the
// root's own list and every query tests all of it. The reference beside it
// in the same iterations is the same queries against every triangle in turn; of_brute_force is the
// octree's speed as a multiple of that, both halves in thread CPU time. query_us is the octree's cost per
// query.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/ThreadClock.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 50; // 100 x 50 quads, two triangles each: 10,000

float Height(int x, int z, float ground)
{
    return ground + 3.0f * std::sin(float(x) * 0.37f) + 2.0f * std::cos(float(z) * 0.53f) + float((x * 7 + z * 13) % 5) * 0.2f;
}

Vec3 Corner(int x, int z, float cell, float ground)
{
    return {float(x) * cell - float(kColumns) * cell * 0.5f, Height(x, z, ground),
            float(z) * cell - float(kRows) * cell * 0.5f};
}

struct Terrain {
    GcCollWorld world;
    std::vector<std::unique_ptr<GcCollTriangle>> triangles;
    std::vector<GcCollSegment> queries;

    Terrain(float cell, float ground)
    {
        world.tree.CreateRoot({0, 0, 0}, {10000, 10000, 10000});
        for (int z = 0; z < kRows; ++z) {
            for (int x = 0; x < kColumns; ++x) {
                const Vec3 a = Corner(x, z, cell, ground), b = Corner(x + 1, z, cell, ground),
                           c = Corner(x, z + 1, cell, ground), d = Corner(x + 1, z + 1, cell, ground);
                for (const Triangle& t : {Triangle{{a, c, b}}, Triangle{{b, c, d}}}) {
                    triangles.push_back(std::make_unique<GcCollTriangle>());
                    triangles.back()->triangle = t;
                    world.tree.Insert(triangles.back().get());
                }
            }
        }
        // Ground probes 4 units down from 2 above the ground, and waist-high probes 3 units long, spread
        // over the terrain.
        uint32_t state = 99;
        auto next = [&] {
            state = state * 214013u + 2531011u;
            return float((state >> 16) & 0x7FFF) / 32768.0f;
        };
        for (int i = 0; i < 64; ++i) {
            const float x = (next() - 0.5f) * float(kColumns) * cell * 0.95f;
            const float z = (next() - 0.5f) * float(kRows) * cell * 0.95f;
            GcCollSegment s{};
            if (i % 2 == 0)
                s.SetEnds({x, ground + 8.0f, z}, {x, ground - 8.0f, z});
            else
                s.SetEnds({x, ground + 1.0f, z}, {x + 3.0f * (next() - 0.5f), ground + 1.0f, z + 3.0f});
            queries.push_back(s);
        }
    }
};

void CollisionWorldSegmentQueries(benchmark::State& state)
{
    Terrain terrain(40.0f, float(state.range(0)));
    bench::ThreadTimer tree, all;
    int64_t treeHits = 0, allHits = 0;
    for (auto _ : state) {
        tree.Time([&] {
            for (const GcCollSegment& s : terrain.queries) {
                GcHitResult result;
                treeHits += terrain.world.TestSegment(s, 0, &result) ? 1 : 0;
            }
        });
        all.Time([&] {
            for (const GcCollSegment& s : terrain.queries) {
                GcHitResult result;
                bool hit = false;
                for (const auto& t : terrain.triangles)
                    hit = t->HitSegment(s, &result) || hit;
                allHits += hit ? 1 : 0;
            }
        });
    }
    if (treeHits != allHits)
        state.SkipWithError("the octree and the full scan disagree");
    const double queries = double(state.iterations()) * double(terrain.queries.size());
    state.counters["triangles"] = double(terrain.triangles.size());
    state.counters["query_us"] = tree.Seconds() * 1e6 / queries;
    state.counters["of_brute_force"] = all.Seconds() / tree.Seconds();
    state.counters["hit_share"] = double(treeHits) / queries;
}
BENCHMARK(CollisionWorldSegmentQueries)->Arg(0)->Arg(50)->ArgName("ground")->Unit(benchmark::kMillisecond);

} // namespace
