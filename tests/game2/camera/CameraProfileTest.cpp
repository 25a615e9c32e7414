// The player camera's profile: its four tables opened from the data pack (shared and swapped once), the
// manager record chosen by situation and the parameters copied from the tables it names.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/camera/CameraProfile.h"
#include "game2/player/Player.h"
#include "game2/system/data/GdPack.h"
#include "support/ByteImage.h"
#include "support/CameraTableWriter.h"
#include "support/GdPackWriter.h"

namespace {

using namespace CameraTableWriter;

class CameraProfileTables : public testing::Test {
protected:
    // Manager: boss key 1 for anyone (common 2), the second character (common 1), anyone on the bike
    // (common 0, normal 1, lock-on 1), then a catch-all (common 0). Common distances 30, 40, 50.
    void SetUp() override
    {
        AddManagerRecord(manager, 1, kCameraKeyAny, kCameraKeyAny, 2, 0, 0);
        AddManagerRecord(manager, kCameraKeyAny, 3, kCameraKeyAny, 1, 0, 0);
        AddManagerRecord(manager, kCameraKeyAny, kCameraKeyAny, 1, 0, 1, 1);
        AddManagerRecord(manager, kCameraKeyAny, kCameraKeyAny, kCameraKeyAny, 0, 0, 0);
        for (float d : {30.0f, 40.0f, 50.0f})
            AddFloatRecord(common, {1, 2, 3, 4, 5, 0.25f, 1, d}, 6);
        AddFloatRecord(normal, {0.5f});
        AddFloatRecord(normal, {0.75f});
        AddFloatRecord(lockOn, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        AddFloatRecord(lockOn, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    }
    void Index()
    {
        GdPackWriter writer;
        writer.Add("cameraModeManagerData_Qe.gd", manager)
            .Add("cameraModeCommonData_Qe.gd", common)
            .Add("cameraNormalModeData_Qe.gd", normal)
            .Add("cameraLockOnModeData_Qe.gd", lockOn);
        image = writer.Build();
        ASSERT_TRUE(pack.Index(image.data(), uint32_t(image.size())));
    }

    Bytes manager, common, normal, lockOn, image;
    GdPack pack;
};

TEST_F(CameraProfileTables, TablesOpenedTwiceShareOneSlotAndAreSwappedOnce)
{
    Index();
    CameraProfile first, second;
    first.Open(&pack);
    second.Open(&pack);
    ASSERT_NE(first.commonRef.slot, nullptr);
    EXPECT_EQ(first.commonRef.slot, second.commonRef.slot);
    EXPECT_EQ(first.commonRef.slot->references, 2);
    EXPECT_EQ(first.managerRef.GetRecordCount(), 4);
    EXPECT_EQ(first.commonRef.GetRecordCount(), 3);

    second.Select({1, kCameraKeyAny});
    EXPECT_EQ(second.common.distance, 30.0f) << "read in host order, swapped once only";
    EXPECT_EQ(second.common.slopeProbe, 1);
    EXPECT_EQ(second.common.pitchOffset, 0.25f);

    second.Release();
    EXPECT_EQ(first.commonRef.slot->references, 1);
    first.Open(&pack);
    EXPECT_EQ(first.commonRef.slot->references, 1) << "a second open releases the handles first";
}

TEST_F(CameraProfileTables, TheFirstRecordMatchingEveryKeyIsChosen)
{
    Index();
    CameraProfile profile;
    profile.Open(&pack);
    struct Case {
        int32_t cameraKey;
        CameraSituation situation;
        float distance;
        float leadFactor;
        float lockOnWord0;
    };
    const Case cases[] = {
        {kCameraKeyAny, {1, kCameraKeyAny}, 30.0f, 0.5f, 1.0f},
        {kCameraKeyAny, {3, kCameraKeyAny}, 40.0f, 0.5f, 1.0f},  // the second character, bike or not
        {kCameraKeyAny, {3, 1}, 40.0f, 0.5f, 1.0f},
        {kCameraKeyAny, {1, 1}, 30.0f, 0.75f, 11.0f},            // on the bike
        {1, {3, 1}, 50.0f, 0.5f, 1.0f},                          // a boss key outranks the rest
        {2, {4, kCameraKeyAny}, 30.0f, 0.5f, 1.0f},              // an unknown key falls to the catch-all
    };
    for (const Case& c : cases) {
        profile.cameraKey = c.cameraKey;
        profile.Select(c.situation);
        EXPECT_EQ(profile.common.distance, c.distance) << c.cameraKey << " " << c.situation.characterKey;
        EXPECT_EQ(profile.normal.leadFactor, c.leadFactor) << c.cameraKey << " " << c.situation.characterKey;
        EXPECT_EQ(profile.lockOn.offsetX, c.lockOnWord0) << c.cameraKey << " " << c.situation.characterKey;
    }
}

TEST_F(CameraProfileTables, ARecordOfABossKeyNeverMatchesWithoutThatKey)
{
    manager.resize(96); // only the boss record
    Index();
    CameraProfile profile;
    profile.Open(&pack);
    EXPECT_EQ(profile.FindRecord({1, kCameraKeyAny}), nullptr);
    profile.cameraKey = 1;
    EXPECT_NE(profile.FindRecord({1, kCameraKeyAny}), nullptr);
}

TEST_F(CameraProfileTables, AnIndexPastItsTableOrAMissingTableKeepsThePreviousParameters)
{
    manager.clear();
    AddManagerRecord(manager, kCameraKeyAny, 1, kCameraKeyAny, 0, 1, 0);
    AddManagerRecord(manager, kCameraKeyAny, 3, kCameraKeyAny, 3, 2, 200); // indices past every table
    lockOn.resize(40 + 20);                                                  // a partial second record
    Index();
    CameraProfile profile;
    profile.Open(&pack);
    EXPECT_EQ(profile.lockOnRef.GetRecordCount(), 1) << "a partial last record is ignored";
    profile.Select({1, kCameraKeyAny});
    EXPECT_EQ(profile.common.distance, 30.0f);
    EXPECT_EQ(profile.normal.leadFactor, 0.75f);
    profile.Select({3, kCameraKeyAny});
    EXPECT_EQ(profile.common.distance, 30.0f);
    EXPECT_EQ(profile.normal.leadFactor, 0.75f);
    EXPECT_EQ(profile.lockOn.offsetX, 1.0f);

    CameraProfile none;
    none.Open(nullptr);
    none.Select({1, kCameraKeyAny});
    EXPECT_EQ(none.common.distance, 0.0f) << "no tables: the cleared parameters";
}

TEST_F(CameraProfileTables, ARecordHoldingANaNOrAnInfinityKeepsThePreviousParameters)
{
    manager.clear();
    AddManagerRecord(manager, kCameraKeyAny, 1, kCameraKeyAny, 0, 0, 0);
    AddManagerRecord(manager, kCameraKeyAny, 3, kCameraKeyAny, 3, 2, 2);
    AddFloatRecord(common, {1, 2, 3, 4, 5, 0.25f, 1, NAN}, 6);
    AddFloatRecord(normal, {INFINITY});
    AddFloatRecord(lockOn, {11, 12, 13, 14, 15, 16, -INFINITY, 18, 19, 20});
    Index();
    CameraProfile profile;
    profile.Open(&pack);
    profile.Select({1, kCameraKeyAny});
    profile.Select({3, kCameraKeyAny});
    EXPECT_EQ(profile.common.distance, 30.0f);
    EXPECT_EQ(profile.normal.leadFactor, 0.5f);
    EXPECT_EQ(profile.lockOn.offsetX, 1.0f);
}

TEST(CameraSituation, TheCharacterKeyFollowsTheCharacterAndTheTigerFormAndTheBikeKeyTheRide)
{
    Player player;
    EXPECT_EQ(CameraProfile::SituationOf(&player, 0).characterKey, 1);
    player.tigerMode = 1;
    EXPECT_EQ(CameraProfile::SituationOf(&player, 0).characterKey, 1) << "the tiger form needs its bonus time";
    player.bonusModeTimer = 600;
    EXPECT_EQ(CameraProfile::SituationOf(&player, 0).characterKey, 2);
    EXPECT_EQ(CameraProfile::SituationOf(&player, 1).characterKey, 3);
    EXPECT_EQ(CameraProfile::SituationOf(&player, 2).characterKey, 4);
    EXPECT_EQ(CameraProfile::SituationOf(&player, -1).characterKey, kCameraKeyAny);
    EXPECT_EQ(CameraProfile::SituationOf(&player, 0).bikeKey, kCameraKeyAny);
    player.mainState = 5;
    EXPECT_EQ(CameraProfile::SituationOf(&player, 0).bikeKey, 1);
}

} // namespace
