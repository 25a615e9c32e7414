/*
 * Checks how hits are collected in a GcHitResult and in the global g_GcHitRecords array that its
 * records live in. Ray hits go through HitLine or RecordRayHit, which keep the nearest distance
 * and point, while pair hits go through RecordPairHit and note only the object. PickNearest then
 * chooses among the stored records. Because the array is global and Init leaves its contents
 * alone, each test calls Init first and reads records through the result's own count.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "CollTestObjects.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

namespace {

using namespace colltest;

// Starts at the origin and runs along +z, so a hit's distance equals the z of its point.
const GcCollSegment kAlongZ{{0, 0, 0}, {0, 0, 1}, 100};

TEST(GcHitResult, InitAndRecordAccessStayWithinTheUsedRecords)
{
    GcHitResult r;
    r.word = 7;
    r.nearest = 1;
    r.tolerance = 2;
    r.count = 3;
    EXPECT_TRUE(r.Init());
    EXPECT_EQ(r.word, 0u);
    EXPECT_EQ(r.nearest, FLT_MAX);
    EXPECT_EQ(r.tolerance, 0.0f);
    EXPECT_EQ(r.other, nullptr);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.GetRecord(0), nullptr);
    EXPECT_EQ(r.NextRecord(), &g_GcHitRecords[0]);

    GcCollSphere a, b;
    EXPECT_EQ(r.AddRecord(&a), &g_GcHitRecords[0]);
    EXPECT_EQ(r.AddRecord(&b), &g_GcHitRecords[1]);
    EXPECT_EQ(r.other, &b);
    EXPECT_EQ(r.GetRecord(1)->object, &b);
    EXPECT_EQ(r.GetRecord(-1), nullptr);
    EXPECT_EQ(r.GetRecord(2), nullptr);

    // Sets the count by hand to the full 512: a refused add must leave both the count and the last
    // object as they were.
    r.count = 512;
    EXPECT_EQ(r.NextRecord(), nullptr);
    EXPECT_EQ(r.AddRecord(&a), nullptr);
    EXPECT_EQ(r.count, 512);
    EXPECT_EQ(r.other, &b);
    EXPECT_EQ(r.GetRecord(511), &g_GcHitRecords[511]);
    // A count beyond the array is clamped when read, so index 512 stays out of reach even though
    // the field says 600.
    r.count = 600;
    EXPECT_EQ(r.Count(), 512);
    EXPECT_EQ(r.GetRecord(512), nullptr);
    r.count = -1;
    EXPECT_EQ(r.NextRecord(), nullptr);
}

// Line hits of two unit spheres whose near sides lie 5 and 3 along the line.
TEST(GcHitResult, OnlyRayHitsNearerThanEverySoFarAreRecorded)
{
    GcCollSphere far, near;
    SetSphere(far, {0, 0, 6}, 1);
    SetSphere(near, {0, 0, 4}, 1);

    GcHitResult r;
    r.Init();
    EXPECT_TRUE(far.HitLine(kAlongZ, &r));
    EXPECT_TRUE(near.HitLine(kAlongZ, &r));
    ASSERT_EQ(r.count, 2);
    EXPECT_FLOAT_EQ(r.GetRecord(0)->distance, 5);
    EXPECT_FLOAT_EQ(r.GetRecord(1)->distance, 3);
    EXPECT_EQ(r.GetRecord(1)->object, &near);
    EXPECT_EQ(r.other, &near);
    EXPECT_FLOAT_EQ(r.nearest, 3);
    EXPECT_FLOAT_EQ(r.point.z, 3);
    EXPECT_FLOAT_EQ(r.GetRecord(1)->point.z, 3);

    r.Init();
    EXPECT_TRUE(near.HitLine(kAlongZ, &r));
    EXPECT_TRUE(far.HitLine(kAlongZ, &r)); // a hit, though not an improvement
    ASSERT_EQ(r.count, 1);
    EXPECT_FLOAT_EQ(r.GetRecord(0)->distance, 3);
    EXPECT_EQ(r.other, &near);
    EXPECT_FLOAT_EQ(r.point.z, 3);

    // a null result still answers
    EXPECT_TRUE(far.HitLine(kAlongZ, nullptr));
}

TEST(GcHitResult, PastTheLastRecordHitsStillMoveTheNearestPoint)
{
    GcCollSphere s;
    GcHitResult r;
    r.Init();
    // Distances fall from 1000 to 481, so each hit is the nearest yet. The first 512 fill the
    // records, ending at 489; the last eight move only nearest and point.
    for (int i = 0; i < 520; ++i)
        EXPECT_TRUE(RecordRayHit(&r, &s, kAlongZ, 1000.0f - float(i)));
    EXPECT_EQ(r.count, 512);
    EXPECT_FLOAT_EQ(r.GetRecord(511)->distance, 1000.0f - 511);
    EXPECT_FLOAT_EQ(r.nearest, 1000.0f - 519);
    EXPECT_FLOAT_EQ(r.point.z, 1000.0f - 519);
}

TEST(GcHitResult, PairHitsRecordOnlyTheOtherObject)
{
    GcCollSphere tester, other;
    // Init does not clear old records, so these values show which fields a pair hit leaves
    // unwritten.
    g_GcHitRecords[0].distance = 42; // left by an earlier query
    g_GcHitRecords[0].point = {1, 2, 3};
    GcHitResult r;
    r.Init();
    EXPECT_TRUE(RecordPairHit(&r, &other));
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.other, &other);
    EXPECT_EQ(r.GetRecord(0)->object, &other);
    EXPECT_EQ(r.GetRecord(0)->distance, 42);
    EXPECT_EQ(r.GetRecord(0)->point.y, 2);
    EXPECT_EQ(r.nearest, FLT_MAX);
    EXPECT_TRUE(RecordPairHit(nullptr, &other));
}

TEST(GcHitResult, PickNearestPrefersHitsAheadThenTheLeastFarBehindWithinTolerance)
{
    struct Case {
        const char* name;
        std::vector<float> distances;
        float tolerance;
        int picked; // index, -1 for none
    } cases[] = {
        {"smallest ahead", {4, 2, 3}, 0, 1},
        {"ahead beats behind", {-0.1f, 7}, 1, 1},
        {"zero counts as ahead", {-0.5f, 0}, 1, 1},
        {"first of equals ahead", {2, 2}, 0, 0},
        {"least far behind within tolerance", {-2, -0.5f}, 1, 1},
        {"first of equals behind", {-0.5f, -0.5f}, 1, 0},
        {"behind beyond tolerance", {-2}, 1, -1},
        {"exactly at the tolerance", {-1}, 1, 0},
        {"none", {}, 1, -1},
    };
    GcCollSphere s;
    for (const Case& c : cases) {
        GcHitResult r;
        r.Init();
        // Must follow Init, which resets the tolerance to 0.
        r.tolerance = c.tolerance;
        // AddRecord stores every distance, whereas RecordRayHit would drop the 3 in {4, 2, 3}.
        // Record indices therefore match those in the case.
        for (float d : c.distances)
            r.AddRecord(&s)->distance = d;
        const GcHitRecord* expected = c.picked < 0 ? nullptr : &g_GcHitRecords[c.picked];
        EXPECT_EQ(r.PickNearest(), expected) << c.name;
    }
}

} // namespace
