#pragma once
// Runs a loaded collision model through everything it offers (attachment, a move, every query and a tester
// of each kind, still and swept), so that robustness tests and the fuzz target reach every read of the
// file that a model makes after its load. Answers whether every hit the queries recorded is finite: its
// point, distance, plane and triangle reach the game's movement and camera.
#include <cmath>

#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

inline bool GclfHitsFinite(const GcHitResult& result)
{
    const auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (!finite(record->point) || !std::isfinite(record->distance) || !finite(record->plane.normal) ||
            !std::isfinite(record->plane.d) || !finite(record->triangle.v[0]) || !finite(record->triangle.v[1]) ||
            !finite(record->triangle.v[2]))
            return false;
    }
    return true;
}

[[nodiscard]] inline bool ExerciseCollisionModel(GcCollModel& model)
{
    bool hitsFinite = true;
    GcCollWorld world;
    world.tree.CreateRoot({0, 0, 0}, {10000, 10000, 10000});
    model.Attach(&world);
    model.translation = {1, 2, 3};
    model.rotation = {0.3f, 0.2f, 0.1f};
    model.flags |= GcCollModel::kMoved;
    model.Update();

    GcHitResult r;
    const GcCollSegment probes[] = {{{-3, 5, -3}, {0, -1, 0}, 8}, {{0, 3, 0}, {1, 0, 0}, 9}, {{2, -4, 1}, {0, 0.6f, 0.8f}, 20}};
    for (const GcCollSegment& s : probes) {
        world.TestSegment(s, 0, &r);
        hitsFinite = hitsFinite && GclfHitsFinite(r);
        world.TestLine(s, 0, &r);
        hitsFinite = hitsFinite && GclfHitsFinite(r);
        world.CastRay(s, 0, &r);
        hitsFinite = hitsFinite && GclfHitsFinite(r);
    }

    GcCollSphere sphere;
    sphere.sphere = {{0, 0.5f, 0}, 2};
    GcCollCapsule capsule;
    capsule.capsule.centre = {1, 1, 1};
    capsule.capsule.direction = {0, 1, 0};
    capsule.capsule.halfLength = 2;
    capsule.capsule.radius = 1;
    GcCollTriangle triangle;
    triangle.triangle = {{{-3, -1, -3}, {3, 2, -1}, {0, 1, 4}}};
    GcCollBox box;
    box.box = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, {0, 0, 0}, {4, 4, 4}};
    GcCollObject* testers[] = {&sphere, &capsule, &triangle, &box};
    for (GcCollObject* tester : testers) {
        world.tree.Insert(tester);
        tester->CheckHits(&r);
        hitsFinite = hitsFinite && GclfHitsFinite(r);
        tester->velocity = {0.5f, -3, 0.25f};
        tester->CheckHits(&r);
        hitsFinite = hitsFinite && GclfHitsFinite(r);
    }

    for (const char* group : {"FLOOR", "WALL"}) {
        model.GetGroupFlag(GcPackName8(group));
        model.SetGroupFlag(GcPackName8(group), false);
    }
    sphere.CheckHits(&r);
    hitsFinite = hitsFinite && GclfHitsFinite(r);
    model.SetEnabled(false);
    model.SetEnabled(true);
    model.Detach();
    return hitsFinite;
}
