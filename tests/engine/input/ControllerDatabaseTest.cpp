/*
 * Checks the table that leads from a vendor and product id to the factory for that pad. One test
 * looks at the table the manager fills when it is built, the other fills an empty one with dummy
 * factories to see replacement and chaining within a bucket.
 */
#include <gtest/gtest.h>

#include "PadTestSupport.h"
#include "engine/input/ControllerDatabase.h"
#include "engine/input/DualShock4Pad.h"
#include "engine/input/Fc30Pad.h"

namespace {

// Neither factory is called here; the tests only compare the stored pointers.
HidPad* FactoryA(HANDLE, const String&, const String&) { return nullptr; }
HidPad* FactoryB(HANDLE, const String&, const String&) { return nullptr; }

struct Entry {
    uint32_t vendorId, productId, bucket;
    ControllerFactory factory;
};

const Entry kEntries[] = {
    {0x2DC8, 0x2810, 24, &Fc30Pad::Create},
    {0x2DC8, 0xAB11, 1, &Fc30Pad::Create},
    {0x054C, 0x05C4, 8, &DualShock4Pad::Create},
    {0x054C, 0x09CC, 0, &DualShock4Pad::Create},
    {0x04D9, 0xA096, 23, &DualShock4Pad::Create},
};

class ManagerDatabase : public padtest::PadFixture {};

TEST_F(ManagerDatabase, KnowsTheNamedPadsInTheirBuckets)
{
    Build();
    const ControllerDatabase& database = manager->Controllers();
    // The count is exact, so a pad added to the manager's table needs a change here and a row in
    // kEntries.
    EXPECT_EQ(database.Count(), 5u);
    for (const Entry& entry : kEntries) {
        EXPECT_EQ(ControllerDatabase::BucketOf(entry.vendorId, entry.productId), entry.bucket);
        const ControllerDatabase::Node* node = database.Find(entry.vendorId, entry.productId);
        ASSERT_NE(node, nullptr) << std::hex << entry.productId;
        EXPECT_EQ(node->factory, entry.factory) << std::hex << entry.productId;
    }
    // One id off by one, then the two ids swapped: a lookup needs both ids to match, each in its
    // own place.
    EXPECT_EQ(database.Find(0x2DC8, 0x2811), nullptr);
    EXPECT_EQ(database.Find(0x2810, 0x2DC8), nullptr);
}

TEST(ControllerDatabase, InsertReplacesAKeyAndChainsABucket)
{
    ControllerDatabase database;
    database.Insert(0x2DC8, 0x2810, &FactoryA);
    // The same key again overwrites the factory in place, so the count stays at 1.
    database.Insert(0x2DC8, 0x2810, &FactoryB);
    EXPECT_EQ(database.Count(), 1u);
    ASSERT_NE(database.Find(0x2DC8, 0x2810), nullptr);
    EXPECT_EQ(database.Find(0x2DC8, 0x2810)->factory, &FactoryB);

    // Ids that differ by a multiple of 32 share a bucket; the newer key goes in front.
    const uint32_t bucket = ControllerDatabase::BucketOf(0x2DC8, 0x2810);
    ASSERT_EQ(ControllerDatabase::BucketOf(0x2DC8 + 32, 0x2810), bucket);
    database.Insert(0x2DC8 + 32, 0x2810, &FactoryA);
    EXPECT_EQ(database.Count(), 2u);
    ASSERT_NE(database.Bucket(bucket), nullptr);
    EXPECT_EQ(database.Bucket(bucket)->vendorId, 0x2DC8u + 32);
    ASSERT_NE(database.Find(0x2DC8 + 32, 0x2810), nullptr);
    EXPECT_EQ(database.Find(0x2DC8 + 32, 0x2810)->factory, &FactoryA);
    // The older key now sits behind the newer one, so Find has to walk the chain past the first
    // node.
    ASSERT_NE(database.Find(0x2DC8, 0x2810), nullptr);
    EXPECT_EQ(database.Find(0x2DC8, 0x2810)->factory, &FactoryB);
    EXPECT_EQ(database.Find(0x2DC8 + 64, 0x2810), nullptr);
}

} // namespace
