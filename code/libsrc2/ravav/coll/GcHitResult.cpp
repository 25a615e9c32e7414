/*
 * Appends hits to the shared table and picks one of them afterwards. A result holds no records,
 * just a count into the table, so Init empties it without touching the table. Both recording
 * functions append through AddRecord, and PickNearest then scans the first Count() records.
 */
#include "libsrc2/ravav/coll/GcHitResult.h"

#include "libsrc2/ravav/geom/VecOps.h"

GcHitRecord g_GcHitRecords[kGcHitRecordCount];

bool GcHitResult::Init()
{
    *this = GcHitResult{};
    return true;
}

int32_t GcHitResult::Count() const
{
    return count > kGcHitRecordCount ? kGcHitRecordCount : count;
}

GcHitRecord* GcHitResult::GetRecord(int32_t i) const
{
    // The raw count may exceed the table when a caller wrote it, so the table's size is tested as
    // well.
    if (i < 0 || i >= count || i >= kGcHitRecordCount)
        return nullptr;
    return &g_GcHitRecords[i];
}

GcHitRecord* GcHitResult::NextRecord() const
{
    // a count written negative by a caller must not index before the table
    if (count < 0 || count >= kGcHitRecordCount)
        return nullptr;
    return &g_GcHitRecords[count];
}

GcHitRecord* GcHitResult::AddRecord(GcCollObject* object)
{
    GcHitRecord* record = NextRecord();
    if (record == nullptr)
        return nullptr;
    record->object = object;
    other = object;
    ++count;
    return record;
}

GcHitRecord* GcHitResult::PickNearest() const
{
    const int32_t n = Count();
    if (n <= 0)
        return nullptr;
    GcHitRecord* best = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        GcHitRecord& r = g_GcHitRecords[i];
        if (r.distance >= 0.0f && (best == nullptr || r.distance < best->distance))
            best = &r;
    }
    if (best != nullptr)
        return best;
    // everything lies behind the start: the least far behind, within the tolerance
    for (int32_t i = 0; i < n; ++i) {
        GcHitRecord& r = g_GcHitRecords[i];
        // With tolerance 0.5, distances -0.7, -0.4 and -0.2 give -0.2. At tolerance 0 nothing can
        // match, since the first loop would have taken it.
        if (r.distance >= -tolerance && (best == nullptr || r.distance > best->distance))
            best = &r;
    }
    return best;
}

bool RecordPairHit(GcHitResult* result, GcCollObject* other)
{
    if (result != nullptr)
        result->AddRecord(other);
    return true;
}

bool RecordRayHit(GcHitResult* result, GcCollObject* object, const GcCollSegment& segment, float t)
{
    // Written negated so that a NaN t is dropped too, as is a tie. Hits at 5, 7 and 3 leave
    // records 5 and 3.
    if (result == nullptr || !(t < result->nearest))
        return true;
    // Updated before a record is sought, so a full table still leaves nearest and point right.
    result->nearest = t;
    result->point = geom::AddScaled(segment.centre, segment.direction, t);
    if (GcHitRecord* record = result->AddRecord(object)) {
        record->point = result->point;
        record->distance = t;
    }
    return true;
}
