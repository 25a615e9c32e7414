#pragma once
// What a query or a pair walk found. Every result shares one table of 512 hit records: a result's records
// start at index 0, so each new query overwrites the records of the one before (a query started from a
// callback included). A record field that a hit does not write keeps what an earlier hit left there.
#include <cfloat>
#include <cstdint>

#include "libsrc2/ravav/geom/GeomTypes.h"

class GcCollObject;
// A mesh triangle's material record; the collision models define it.
struct GcCollGroup;

struct GcHitRecord {
    Plane plane;       // mesh hits: the hit triangle's plane
    Triangle triangle; // mesh hits: the hit triangle
    Vec3 point;        // ray-type hits
    float distance;    // ray-type hits; mesh pair hits store their signed depth
    GcCollGroup* group;
    GcCollObject* object;
};

constexpr int32_t kGcHitRecordCount = 512;
// Zero until the first hit; main thread only.
extern GcHitRecord g_GcHitRecords[kGcHitRecordCount];

struct GcHitResult {
    uint32_t word = 0;  // the caller's; the collision library never reads it
    Plane plane{};      // plane of the nearest mesh triangle hit
    Vec3 point{};       // nearest hit point
    float nearest = FLT_MAX;          // along the query direction
    float tolerance = 0.0f;          // how far behind the start PickNearest still accepts a hit
    GcCollObject* other = nullptr;   // object of the last recorded hit
    int32_t count = 0;               // records in use, at most 512

    // Back to the state above; true.
    bool Init();
    // count, clamped to 512.
    int32_t Count() const;
    // Record i, or null outside 0 .. count - 1 (and past the table).
    GcHitRecord* GetRecord(int32_t i) const;
    // The record the next hit would take, or null when the table is full.
    GcHitRecord* NextRecord() const;
    // Takes the next record for object (also made the result's other); null and no change when full.
    GcHitRecord* AddRecord(GcCollObject* object);
    // The record with the smallest distance >= 0; when there is none, the one with the largest distance
    // >= -tolerance; the first of equals either way. Null when neither exists.
    GcHitRecord* PickNearest() const;
};

// The recording rules the shapes share. Both answer true, since the hit stands whether or not it could be
// recorded, and both accept a null result.
//
// A pair hit takes a record naming only the other object; nearest and point stay.
bool RecordPairHit(GcHitResult* result, GcCollObject* other);
// A hit at t along segment's direction from its centre counts only when it lies nearer than every hit so
// far: then nearest and point move, and a record {point, t, object} is taken while the table has room.
// A query's records therefore hold strictly decreasing distances.
bool RecordRayHit(GcHitResult* result, GcCollObject* object, const GcCollSegment& segment, float t);
