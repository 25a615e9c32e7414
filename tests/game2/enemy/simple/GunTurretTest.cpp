// The gun turret: asleep until activated, its bursts and rests, its sweep, its aim and its sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/simple/GunTurret.h"
#include "game2/model/ModelNode.h"
#include "SimpleActorFixture.h"

namespace {

// The turn per frame in radians: 1.5 degrees * pi / 180 = 0.02618.
constexpr float kSweep = 0.02617994f;

class GunTurretTest : public SimpleActorFixture {
protected:
    GunTurretTest()
    {
        // The muzzle node's height of 5 is what the turret's muzzle.y is later compared with.
        turret.model = MakeModel({NodeAt("ROOT", 0, 0, 0,
                                         {NodeAt("GUN_02", 0, 5, 3), NodeAt("EYE_R", 2, 6, 0), NodeAt("EYE_L", -2, 6, 0),
                                          Gm2Node("RING_R"), Gm2Node("RING_L")})});
        // At 61 the player is one unit inside the turret's 62 unit reach, so tests that do not
        // move him get a turret that fires.
        PutPlayer({0.0f, 0.0f, 61.0f});
    }
    ~GunTurretTest() override { Release(turret); }

    // Counts the trail effect that goes with a shot. The number is a running total, so callers
    // compare it before and after a Think.
    int32_t Shots() const { return effectTrace.Count("trail 30 0.05"); }
    uint8_t RingShown(const char* name) { return turret.model->FindNodeByName(name)->visible; }

    GunTurret turret;
};

TEST_F(GunTurretTest, ADormantTurretNeitherTurnsNorSoundsNorShootsAndArmsTheFrameAfterActivation)
{
    for (int i = 0; i < 10; ++i)
        turret.Think();
    EXPECT_EQ(turret.rotation.y, 0.0f);
    // The frame counter stands still as well, so sleeping frames do not shift the firing rhythm,
    // which is tied to that counter.
    EXPECT_EQ(turret.frameCounter, 0);
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(Shots(), 0);

    // Activate leaves the turret resting with no rest to wait for: the very next Think arms it,
    // refills the burst and already makes one step of the sweep.
    turret.Activate();
    EXPECT_EQ(turret.state, GunTurret::kResting);
    turret.Think();
    EXPECT_EQ(turret.state, GunTurret::kScanning);
    EXPECT_EQ(turret.armed, 1);
    EXPECT_EQ(turret.burstFrames, GunTurret::kBurstFrames);
    EXPECT_EQ(SoundCount("play 1269"), 1);
    EXPECT_NEAR(turret.rotation.y, kSweep, 1e-6f);
    EXPECT_EQ(turret.muzzle.y, 5.0f) << "the muzzle follows its node";

    // Disabled, it freezes and its loop sounds stop by id.
    turret.SetDisabled(1);
    EXPECT_EQ(SoundCount("stop id 1244"), 1);
    EXPECT_EQ(SoundCount("stop id 1269"), 1);
    // The yaw is compared exactly with this copy, because even a single step of the sweep would
    // change it.
    const float yaw = turret.rotation.y;
    turret.Think();
    EXPECT_EQ(turret.rotation.y, yaw);
}

TEST_F(GunTurretTest, APlayerAt61IsShotEverySixFramesForTheBurstThenTheTurretRestsSweepingAndArmsAgain)
{
    turret.Activate();
    turret.Think(); // armed, scanning
    std::vector<int32_t> shotFrames;
    int32_t firingFrames = 0;
    // The limit of 400 ends the loop if the burst never does.
    while (turret.state != GunTurret::kResting && firingFrames < 400) {
        const int32_t before = Shots();
        // The state is read before Think, so this counts the frames that begin in the firing
        // state, including the one that ends the burst.
        firingFrames += turret.state == GunTurret::kFiring ? 1 : 0;
        turret.Think();
        if (Shots() > before)
            shotFrames.push_back(turret.frameCounter);
    }
    // Counting down from 180, the 180th frame reaches 0, which is not yet below 0; the 181st
    // reaches -1 and ends the burst.
    EXPECT_EQ(firingFrames, 181) << "a burst of 180 frames runs until it is below 0";
    ASSERT_EQ(shotFrames.size(), 30u);
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 6);
    for (int32_t frame : shotFrames)
        EXPECT_EQ(frame % 6, 0);
    // The loop sound is still running when the burst ends, as the zero stops show; the first stop
    // comes from the Thinks of the rest that follows.
    EXPECT_EQ(SoundCount("play 1244"), 1) << "one firing loop for the burst";
    EXPECT_EQ(SoundCount("stop id 1244"), 0);
    int registered = 0;
    // Nothing here runs the bullet tasks, so all 30 bullets are still alive and their handles
    // still filled.
    for (int32_t i = 0; i < turret.bulletList->entries.count; ++i)
        registered += turret.bulletList->entries[i].task != nullptr ? 1 : 0;
    EXPECT_EQ(registered, 30);
    EXPECT_EQ(turret.bulletList->damage, 0.1f);
    EXPECT_EQ(turret.bulletList->hitFlags, 1);
    EXPECT_EQ(turret.bulletList->batteryDrain, 0.1f);
    EXPECT_EQ(turret.bulletList->attacker, &turret);

    // The rest: lasers off, still sweeping 1.5 degrees a frame, no shots, the firing loop stopped.
    int32_t restFrames = 0;
    const int32_t shots = Shots();
    float yaw = turret.rotation.y;
    while (turret.state == GunTurret::kResting && restFrames < 1000) {
        turret.Think();
        // The Think that ends the rest arms the turret, so the resting checks are skipped for that
        // one.
        if (turret.state == GunTurret::kResting) {
            EXPECT_EQ(turret.armed, 0);
            // The remainder removes a wrap of the yaw. Going from 3.130 to -3.127 is a raw
            // difference of -6.257, which becomes the expected 0.026.
            EXPECT_NEAR(std::remainder(turret.rotation.y - yaw, 6.2831855f), kSweep, 1e-5f);
        }
        yaw = turret.rotation.y;
        ++restFrames;
    }
    // The count includes the Think that arms the turret again.
    EXPECT_EQ(restFrames, 361);
    EXPECT_EQ(Shots(), shots);
    EXPECT_EQ(SoundCount("stop id 1244"), 1);
    EXPECT_EQ(turret.armed, 1) << "armed again after the rest";
    EXPECT_EQ(turret.burstFrames, GunTurret::kBurstFrames);
}

TEST_F(GunTurretTest, TheAimReachesAtMost62UnitsAndAPlayerOutOfRangeSendsTheTurretBackToScanning)
{
    struct Case {
        float z, reach;
        int32_t state;
    };
    // The expected reach is the smaller of the distance and 62. The rows at 61 and 63 straddle
    // that limit, and beyond it the turret must go on scanning.
    const Case cases[] = {{30.0f, 30.0f, GunTurret::kFiring}, {61.0f, 61.0f, GunTurret::kFiring},
                          {500.0f, 62.0f, GunTurret::kScanning}, {63.0f, 62.0f, GunTurret::kScanning}};
    for (const Case& c : cases) {
        // One turret serves all the rows, so state, burst and rotation are put back before each.
        turret.state = GunTurret::kScanning;
        turret.burstFrames = GunTurret::kBurstFrames;
        turret.SetRotation(0.0f, 0.0f, 0.0f);
        PutPlayer({0.0f, 0.0f, c.z});
        turret.Think();
        turret.Think();
        // The reach is measured in the ground plane; height is left out.
        const float dx = turret.aimPoint.x - turret.position.x;
        const float dz = turret.aimPoint.z - turret.position.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), c.reach, 1e-3f) << c.z;
        EXPECT_EQ(turret.state, c.state) << c.z;
    }
    // Leaving during a burst keeps what is left of it.
    PutPlayer({0.0f, 0.0f, 30.0f});
    turret.Think();
    ASSERT_EQ(turret.state, GunTurret::kFiring);
    const int32_t left = turret.burstFrames;
    PutPlayer({0.0f, 0.0f, 80.0f});
    turret.Think();
    EXPECT_EQ(turret.state, GunTurret::kScanning);
    turret.Think();
    // The frame that notices the player has left still costs one frame of the burst, and the
    // scanning frame after it costs none: 100 left would become 99 and stay there.
    EXPECT_EQ(turret.burstFrames, left - 1);
}

TEST_F(GunTurretTest, SlowMotionSilencesBothLoopsAndHidesTheRings)
{
    turret.Activate();
    for (int i = 0; i < 3; ++i)
        turret.Think();
    ASSERT_EQ(turret.state, GunTurret::kFiring);
    // The rings are shown by hand first, so finding them hidden proves that DrawLasers hid them.
    turret.model->FindNodeByName("RING_R")->visible = 1;
    turret.model->FindNodeByName("RING_L")->visible = 1;
    // The handle is copied because the next Think resets the member to kNoSound, and the stop is
    // looked up by this number.
    const uint32_t firing = turret.firingSound;
    ASSERT_NE(firing, GunTurret::kNoSound);

    player.slowMotion = true;
    turret.Think();
    EXPECT_EQ(turret.armed, 0);
    EXPECT_EQ(turret.firing, 0);
    EXPECT_EQ(turret.firingSound, GunTurret::kNoSound);
    EXPECT_EQ(turret.armedSound, GunTurret::kNoSound);
    EXPECT_EQ(SoundCount("stop " + std::to_string(firing) + " fade 0"), 1);
    EXPECT_EQ(sound.CountOf(1244) + sound.CountOf(1269), 0);
    turret.DrawLasers();
    EXPECT_EQ(RingShown("RING_R"), 0);
    EXPECT_EQ(RingShown("RING_L"), 0);
}

} // namespace
