// Blades meeting the player and the player's blade meeting things: the cut marks, darkening and light an
// attacker's blade leaves, and the rumble, sparks, shake, flash and sounds of the contacts its own blows
// report back.
#include <gtest/gtest.h>

#include "game2/camera/CameraShake.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemy.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakePlayerHitWorld.h"

namespace {

// Stands in for the camera and writes each shake's number into the shared trace. It installs
// itself as the global link for its lifetime, so only one should be alive at a time. The second
// argument of a shake is not recorded.
class ShakeLog final : public CameraShakeLink {
public:
    explicit ShakeLog(CallTrace& calls) : trace(calls) { SetCameraShakeLink(this); }
    ~ShakeLog() { SetCameraShakeLink(nullptr); }
    void StartShake(int32_t number, float) override { trace.Add("shake " + std::to_string(number)); }
    CallTrace& trace;
};

class PlayerBladeContact : public PlayerThinkFixture {
protected:
    // The three fakes write to the base fixture's trace, which exists before these members are
    // built, so one list holds their calls in order.
    PlayerBladeContact() : effects(trace), world(trace), shakes(trace)
    {
        SetGameSoundSlots(&sounds);
        enemy = Join("ZAK", 3);
        enemy->position = {0.0f, 0.0f, 20.0f};
        enemy->navelPosition = {0.0f, 10.0f, 20.0f};
    }
    // The darkening is a task of its own and is killed here. The slots then let go of their
    // models, which BuildModel also entered in the fixture's own list, before the base class tears
    // down.
    ~PlayerBladeContact() override
    {
        player.damageOverlay.Kill();
        SetGameSoundSlots(nullptr);
        manager->playerCharacter = 0;
        for (PlayerEquipSlot& slot : player.equipSlots)
            slot.model = nullptr;
    }
    bool Played(int32_t id) const { return sounds.CountOf(id) != 0; }
    // Any live task stands for the darkening.
    static Task* LiveTask() { return new Task(kTaskClassBlackPlane); }
    size_t SoundCount() const { return sounds.slots.size(); }

    FakeEffectMaker effects;
    FakePlayerHitWorld world;
    ShakeLog shakes;
    FakeGameSoundSlots sounds;
    RecordingActor* enemy = nullptr;
    // The corners average to (103, 1, 1), far from the player, so a triangle left where it was
    // swept would show at once.
    const Vec3 swept[3] = {{100.0f, 0.0f, 0.0f}, {103.0f, 3.0f, 0.0f}, {106.0f, 0.0f, 3.0f}};
};

TEST_F(PlayerBladeContact, ACutMarksTheClothingDarkensTheBodyOnceAndAlwaysFlashes)
{
    Model* jacket = BuildModel();
    Model* trousers = BuildModel();
    player.equipSlots[2].model = jacket;
    player.equipSlots[6].model = trousers;
    // This is the task the fake hands back when the player asks for a darkening. The player keeps
    // it in damageOverlay, and whether it still lives decides if a later cut makes another.
    world.damageOverlay = LiveTask();
    const uint32_t colour = 0x11223300u;

    EXPECT_TRUE(player.ReceiveBladeCut(swept, colour));
    // Two marks, one for each clothing part. The value after the colour is 1 for this call and 0
    // for the NoFlag twin.
    EXPECT_EQ(trace.Count("cut-mark 0 11223300 1 1"), 2);
    EXPECT_EQ(trace.Count("CreateDamageOverlay 18"), 1);
    EXPECT_EQ(manager->flashRange, 13.0f);
    EXPECT_EQ(manager->flashLength, 1920);
    // The flash takes the cut's red, green and blue and puts FF in the low byte: 11223300 becomes
    // 112233FF.
    EXPECT_EQ(manager->flashColour, 0x112233FFu);
    // The swept triangle is carried onto the player's own reference point.
    const Vec3* centre = player.GetNavelPositionRef();
    ASSERT_NE(centre, nullptr);
    const Vec3* cut = effects.cutTriangle;
    // The triangle is moved as a whole, so the average of its corners must land on the reference
    // point.
    EXPECT_NEAR((cut[0].x + cut[1].x + cut[2].x) / 3.0f, centre->x, 1e-4f);
    EXPECT_NEAR((cut[0].y + cut[1].y + cut[2].y) / 3.0f, centre->y, 1e-4f);

    // A second cut while the darkening lives marks again and flashes again but keeps the darkening.
    trace.calls.clear();
    // The flash fields are zeroed so that a range of 13 can only come from the second cut.
    manager->flashLeft = 0;
    manager->flashRange = 0.0f;
    EXPECT_TRUE(player.ReceiveBladeCutNoFlag(swept, colour));
    EXPECT_EQ(trace.Count("cut-mark 0 11223300 0 1"), 2);
    EXPECT_EQ(trace.Count("CreateDamageOverlay 18"), 0);
    EXPECT_EQ(manager->flashRange, 13.0f);

    // Without clothing parts there is nothing to cut, but any equipped part still darkens the body.
    player.equipSlots[2].model = player.equipSlots[6].model = nullptr;
    // Slot 0 is not one of the two clothing slots, so it earns no mark, yet its model is enough
    // for the darkening.
    player.equipSlots[0].model = BuildModel();
    // The old darkening has to be dead, or the cut would keep it and make none. The fake returns
    // null from here on, but the request is still traced.
    player.damageOverlay.Kill();
    world.damageOverlay = nullptr;
    trace.calls.clear();
    manager->flashLeft = 0;
    manager->flashRange = 0.0f;
    player.ReceiveBladeCut(swept, colour);
    EXPECT_EQ(trace.Count("cut-mark 0 11223300 1 1"), 0);
    EXPECT_EQ(trace.Count("CreateDamageOverlay 18"), 1);
    EXPECT_EQ(manager->flashRange, 13.0f);
}

TEST_F(PlayerBladeContact, TheOtherCharactersBodyTakesTheCutAndTheFlaglessTwinCutsTwiceAndRedarkens)
{
    // No slot holds a model in this test, so the mark can only land on the character's own body
    // model.
    manager->playerCharacter = 1;
    world.damageOverlay = LiveTask();
    player.ReceiveBladeCut(swept, 0xFFFFFF00u);
    EXPECT_EQ(trace.Count("cut-mark 0 ffffff00 1 1"), 1);
    EXPECT_EQ(effects.cutModel, player.GetModel());
    EXPECT_EQ(trace.Count("CreateDamageOverlay 18"), 1);

    trace.calls.clear();
    world.damageOverlay = nullptr;
    // The first darkening still lives, so this cut must not ask for another.
    player.ReceiveBladeCut(swept, 0xFFFFFF00u);
    EXPECT_EQ(trace.Count("CreateDamageOverlay 18"), 0) << "a living darkening is kept";
    player.ReceiveBladeCutNoFlag(swept, 0xFFFFFF00u);
    // One call of the twin marks the same body twice, where the plain call marks it once.
    EXPECT_EQ(trace.Count("cut-mark 0 ffffff00 0 1"), 2);
    EXPECT_EQ(trace.Count("CreateDamageOverlay 18"), 1) << "the twin replaces it";
}

TEST_F(PlayerBladeContact, AGuardedBlowSparksAlongTheTipOnlyWhenTheTipMoved)
{
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        trace.calls.clear();
        manager->flashLeft = 0;
        manager->flashRange = 0.0f;
        player.laserTipPrevious = {1.0f, 2.0f, 3.0f};
        // When moved, the tip has gone from y 2 to y 5 since the previous frame. When not, both
        // points are equal and there is no path for a streak to follow, while the other effects
        // still appear.
        player.laserTip = moved ? Vec3{1.0f, 5.0f, 3.0f} : player.laserTipPrevious;
        EXPECT_TRUE(player.OnAttackContact(PlayerAttackContact::kGuarded, enemy, true));
        EXPECT_EQ(trace.Count("SpawnSlashGuard"), 1);
        EXPECT_EQ(trace.Count("SpawnHitStreak"), moved ? 1 : 0);
        EXPECT_EQ(trace.Count("shake 3"), 1);
        EXPECT_EQ(trace.Count("SpawnPointSpark"), 1);
        EXPECT_EQ(manager->flashRange, 27.0f);
        EXPECT_EQ(manager->flashColour, 0xFFF87FFFu);
    }
}

TEST_F(PlayerBladeContact, AHitCountsOnTheTargetsIconAndSoundsByCharacterAndMotion)
{
    struct Case {
        int32_t character;
        int32_t motion;
        int32_t sound; // -1: none
    };
    // 350 is a high slash of the first set; the second and third characters' own motions ignore the class.
    const Case cases[] = {
        {0, 350, 864},
        {1, 773, 737},
        {2, 912, 792},
        {0, 111, 469},
        {0, 364, 847}, // a special finishing slash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        manager->playerCharacter = c.character;
        player.motionId = c.motion;
        // This entry is set when motion 111 plays its sound, so it is cleared first to show which
        // case set it.
        player.motion111Sound[0] = 0;
        // The count is never reset between cases, so each pass compares with its own starting
        // value.
        const int16_t before = enemy->iconCount;
        sounds.slots.clear();
        EXPECT_TRUE(player.OnAttackContact(PlayerAttackContact::kHitEnemy, enemy, true));
        EXPECT_EQ(enemy->iconCount, before + 1);
        EXPECT_TRUE(Played(c.sound));
        EXPECT_EQ(player.motion111Sound[0], c.motion == 111 ? 1 : 0);
    }
    // Without sound nothing plays, but the count and the cut still happen.
    sounds.slots.clear();
    trace.calls.clear();
    const int16_t before = enemy->iconCount;
    player.OnAttackContact(PlayerAttackContact::kHitEnemy, enemy, false);
    EXPECT_EQ(SoundCount(), 0u);
    EXPECT_EQ(enemy->iconCount, before + 1);
    int cuts = 0;
    // Searching backwards from position 0 can match only at the start of the string, so this
    // counts the cut marks whatever their arguments are.
    for (const std::string& call : trace.calls)
        cuts += call.rfind("cut-mark ", 0) == 0;
    EXPECT_EQ(cuts, 1);
}

TEST_F(PlayerBladeContact, ALandedFinishingBlowRingsAtTheHitPointAndPulsesTheFilmOtherHitsDoNot)
{
    // The blade's hit node stands 10 up and 5 ahead of the player.
    player.equipSlots[0].model = BuildModel({NodeAt("HITPOS", 0, 10, 5)});
    player.bladeTip[0] = {1.0f, 2.0f, 3.0f};
    // Entry 0 is the tip and entry 2 the base.
    player.bladeTip[2] = {4.0f, 5.0f, 6.0f};
    player.rotation.y = 0.5f;
    // The two finishing motions come first. The slashes after them must not ring, so the points
    // checked below the loop are still those of motion 240.
    for (const int32_t motion : {116, 240, 350, 364}) {
        SCOPED_TRACE(motion);
        trace.calls.clear();
        player.motionId = motion;
        player.OnAttackContact(PlayerAttackContact::kHitEnemy, enemy, false);
        const bool finishing = motion == 116 || motion == 240;
        EXPECT_EQ(trace.Count("SpawnFinishBlow"), finishing ? 1 : 0);
        EXPECT_EQ(trace.Count("PulseFilm"), finishing ? 1 : 0);
    }
    EXPECT_FLOAT_EQ(world.finishAt.y, 10.0f) << "at the blade's hit node, not halfway to the target";
    EXPECT_FLOAT_EQ(world.finishAt.z, 5.0f);
    EXPECT_FLOAT_EQ(world.finishTip.x, 1.0f);
    EXPECT_FLOAT_EQ(world.finishBase.z, 6.0f) << "the blade's base, the record's third point";
    EXPECT_FLOAT_EQ(world.finishFacing, 0.5f);
}

TEST_F(PlayerBladeContact, ObjectsGetTheBlowEffectOrASparkAndSoundOnlyWithSound)
{
    player.motionId = 77;
    player.OnAttackContact(PlayerAttackContact::kHitLightObject, enemy, true);
    EXPECT_EQ(trace.Count("SpawnBlowDamage"), 1);
    EXPECT_TRUE(Played(867));
    player.OnAttackContact(PlayerAttackContact::kHitSolidObject, enemy, true);
    EXPECT_EQ(trace.Count("SpawnPointSpark"), 1);
    EXPECT_TRUE(Played(538));

    // Only the sounds are cleared. The trace keeps counting, so each effect goes from 1 to 2 while
    // the sound count stays at 0.
    sounds.slots.clear();
    player.OnAttackContact(PlayerAttackContact::kHitLightObject, enemy, false);
    player.OnAttackContact(PlayerAttackContact::kHitSolidObject, enemy, false);
    EXPECT_EQ(trace.Count("SpawnBlowDamage"), 2);
    EXPECT_EQ(trace.Count("SpawnPointSpark"), 2);
    EXPECT_EQ(SoundCount(), 0u);
}

} // namespace
