#pragma once
// The game's one collision world: an octree over a fixed cube that answers segment, line and ray queries
// and supplies the candidates of every object's CheckHits. Queries keep the nearest hit along the
// direction (see RecordRayHit); a query mask names the groups to skip. Main thread only.
#include <cstdint>

#include "libsrc2/ravav/coll/GcCollCell.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

class GcCollWorld {
public:
    GcCollWorld() = default;
    virtual ~GcCollWorld() = default;
    GcCollWorld(const GcCollWorld&) = delete;
    GcCollWorld& operator=(const GcCollWorld&) = delete;

    bool Remove(GcCollObject* object) { return tree.Remove(object); }

    // Initialise result (a local one when null), then query from the root; false without a root. True
    // when any object reported a hit.
    bool TestSegment(const GcCollSegment& segment, uint32_t mask, GcHitResult* result);
    bool TestLine(const GcCollSegment& segment, uint32_t mask, GcHitResult* result);
    bool CastRay(const GcCollSegment& segment, uint32_t mask, GcHitResult* result);

    // The same from cell down, without initialising result; false for a null cell. The segment query
    // skips every subtree below the root whose box the segment cannot touch; line and ray queries visit
    // every cell. Each cell's own list comes before its children 0 to 7.
    bool TestSegmentInCell(const GcCollSegment& segment, uint32_t mask, GcCollCell* cell, GcHitResult* result);
    bool TestLineInCell(const GcCollSegment& segment, uint32_t mask, GcCollCell* cell, GcHitResult* result);
    bool CastRayInCell(const GcCollSegment& segment, uint32_t mask, GcCollCell* cell, GcHitResult* result);

    GcCollTree tree;
};

// The game's world; null until StartGcCollWorld. It lives until the process ends.
extern GcCollWorld* g_GcCollWorld;

// Makes the game's world with its root cube centred at the origin, half extents 10000; a later call keeps
// the world already made. Called once by the game's initialisation.
GcCollWorld* StartGcCollWorld();
