// The player's hit effects as the start-up installs them: the flip at the blade's contact point, the blow
// of a player attack along the player's facing, and the registry records of the flip and the markers.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/BlowDamage.h"
#include "game2/effect/Flip.h"
#include "game2/effect/HitEffectsInstall.h"
#include "game2/effect/LockOn2.h"
#include "game2/player/PlayerFixture.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/RecordingActor.h"

namespace {

// Checks the hit effects first by calling EffectPlayerHitParts directly, then through what
// InstallHitEffects leaves in the global port and the task registry. The constructor initialises
// the task manager before a test makes an effect. The destructor clears the port and puts both
// registry records back, so the installation does not leak into other tests.
class PlayerHitEffectsInstall : public PlayerFixture {
protected:
    PlayerHitEffectsInstall() { TaskManager::Init(); }
    ~PlayerHitEffectsInstall() override
    {
        SetPlayerHitParts(nullptr);
        TaskRegistry[Flip::kClassIndex] = savedFlip;
        TaskRegistry[LockOn2::kClassIndex] = savedLockOn;
    }

    // Member initialisers run before the constructor's body, so both records are copied before a
    // test can install anything over them.
    TaskClassInfo savedFlip = TaskRegistry[Flip::kClassIndex];
    TaskClassInfo savedLockOn = TaskRegistry[LockOn2::kClassIndex];
};

TEST_F(PlayerHitEffectsInstall, TheFlipStandsAtTheContactPointAndTheBlowFollowsThePlayersFacing)
{
    RecordingActor target("target", 4);
    target.position = {10, 0, 0};
    hero.position = {0, 0, 0};
    Flip* flip = EffectPlayerHitParts::HitFlip(hero, target, 8.0f);
    ASSERT_NE(flip, nullptr);
    // Hero at x 0 and target at x 10 give 5; the height passed in, 8, is added to 15.
    EXPECT_FLOAT_EQ(flip->quad.position.x, 5.0f) << "halfway without a blade";
    EXPECT_FLOAT_EQ(flip->quad.position.y, 15.0f + 8.0f);
    flip->Kill();

    // A quarter turn about y must point the blow along +x. The float is only close to a right
    // angle, hence the tolerance on the direction.
    hero.rotation.y = 1.5707964f;
    BlowDamage* blow = EffectPlayerHitParts::PlayerBlow(hero, {1, 2, 3});
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->variant, 2);
    EXPECT_FLOAT_EQ(blow->position.z, 3.0f);
    EXPECT_NEAR(blow->direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(blow->direction.z, 0.0f, 1e-6f);
    blow->Kill();
}

TEST_F(PlayerHitEffectsInstall, TheStartUpInstallsThePlayersHitEffectsAndTheRegistryRecords)
{
    InstallHitEffects();
    EXPECT_NE(dynamic_cast<EffectPlayerHitParts*>(&GetPlayerHitParts()), nullptr);
    ASSERT_NE(TaskRegistry[Flip::kClassIndex].create, nullptr);
    Task* flip = TaskRegistry[Flip::kClassIndex].create();
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->classIndex, Flip::kClassIndex);
    flip->Kill();
    // The markers' record has a create function, but it yields no task; the record serves the
    // loading calls below.
    EXPECT_EQ(TaskRegistry[LockOn2::kClassIndex].create(), nullptr);

    // A value the loading steps below do not use, so the reset to 0 by loadRequest can be seen.
    LockOn2::loadState = 7;
    EXPECT_TRUE(TaskRegistry[LockOn2::kClassIndex].loadRequest());
    EXPECT_EQ(LockOn2::loadState, 0);
    EXPECT_TRUE(TaskRegistry[LockOn2::kClassIndex].loadPoll());
    EXPECT_EQ(LockOn2::loadState, 1);
    EXPECT_FALSE(TaskRegistry[LockOn2::kClassIndex].loadPoll()) << "state 1 waits";
    LockOn2::loadState = 2;
    EXPECT_TRUE(TaskRegistry[LockOn2::kClassIndex].loadPoll());
    // The load state is static and the destructor restores only the registry records, so it is put
    // back here.
    LockOn2::loadState = 0;
}

} // namespace
