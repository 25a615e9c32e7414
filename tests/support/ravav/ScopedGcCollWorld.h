#pragma once
// A collision world of the test's own: while it lives the game's world (g_GcCollWorld) is a fresh one with
// the game's root cube, so whatever earlier tests left in the game's world cannot be hit, and what the test
// leaves in this one goes with it. The world that was there before (or none) comes back afterwards.
#include "libsrc2/ravav/coll/GcCollWorld.h"

class ScopedGcCollWorld {
public:
    ScopedGcCollWorld() : saved_(g_GcCollWorld)
    {
        world_.tree.CreateRoot({0.0f, 0.0f, 0.0f}, {10000.0f, 10000.0f, 10000.0f});
        g_GcCollWorld = &world_;
    }
    ~ScopedGcCollWorld() { g_GcCollWorld = saved_; }
    ScopedGcCollWorld(const ScopedGcCollWorld&) = delete;
    ScopedGcCollWorld& operator=(const ScopedGcCollWorld&) = delete;

    GcCollWorld& World() { return world_; }

private:
    GcCollWorld* saved_;
    GcCollWorld world_;
};
