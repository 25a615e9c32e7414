// What the player reads of the pad: the control gate, the loading screen's hold and the per-character
// attack inputs.
#include <gtest/gtest.h>

#include <cstring>

#include "game2/player/Player.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "support/game2/FakeInterfaceServices.h"

namespace {

// Drives a bare Player by writing straight into the pad's state, so no device is read. The
// constructor opens the control gate with controlOn 1 and controlLocked 0, and the tests then
// close one gate at a time.
class PlayerInput : public ActorManagerFixture {
protected:
    PlayerInput() : interface(trace)
    {
        GcPad::Init();
        gPadInput = &pad;
        player.controlOn = 1;
        player.controlLocked = 0;
        ActorManager::Instance()->playerCharacter = 0;
    }
    // The global points at a member of this fixture and must not outlive it.
    ~PlayerInput() override { gPadInput = nullptr; }

    // The mark stays until it is cleared, so a test that tries several entries has to call Clear
    // between them.
    static void Press(int32_t entry) { GcPad::State().buttons[entry].trigger = 1; }
    static void Release(int32_t entry) { GcPad::State().buttons[entry].release = 1; }
    static void Clear() { std::memset(GcPad::State().buttons, 0, sizeof GcPad::State().buttons); }

    CallTrace trace;
    FakeInterfaceServices interface;
    PadInput pad;
    Player player;
};

TEST_F(PlayerInput, TheLoadingScreenAndTheControlBytesHoldTheGuardedInputs)
{
    // Both entries stay pressed through the whole test, so an answer that turns false comes from a
    // gate and not from a missing press.
    Press(28);
    Press(24);
    EXPECT_TRUE(player.IsEntry28Input());
    interface.loadingPhase = 22;
    EXPECT_FALSE(player.IsEntry28Input());
    EXPECT_FALSE(player.IsMeleeInput());
    EXPECT_TRUE(player.IsBikeAccelPressed()) << "the bike inputs do not ask the loading screen";
    interface.loadingPhase = 21;
    player.controlLocked = 1;
    EXPECT_FALSE(player.IsEntry28Input());
    EXPECT_FALSE(player.IsBikeAccelPressed());
    player.controlLocked = 0;
    // The lock is lifted first, so this shows that controlOn at 0 is enough by itself.
    player.controlOn = 0;
    EXPECT_FALSE(player.IsEntry28Input());
    EXPECT_FALSE(player.IsEntry19Pressed()) << "nothing pressed on 19";
    Press(19);
    EXPECT_TRUE(player.IsEntry19Pressed()) << "asks no control";
    EXPECT_FALSE(player.IsBikeDismountInput());
}

TEST_F(PlayerInput, MeleeInputFollowsTheCharacter)
{
    struct Case {
        int32_t character;
        int32_t entry;
        bool release; // released this frame rather than pressed
        bool expect;
        // Every row starts from 18, which neither input sets, so 18 afterwards means the row was
        // left alone.
        int32_t comboRow; // after, for the main character
    };
    // Character 0 attacks on release, entry 20 choosing row 0 and entry 19 row 1. Character 1 also
    // answers the release of 19, but character 2 wants entry 20 pressed. Only character 0 writes
    // the combo row.
    const Case cases[] = {
        {0, 20, true, true, 0}, {0, 19, true, true, 1}, {0, 19, false, false, 18},
        {1, 19, true, true, 18}, {1, 20, false, false, 18},
        {2, 20, false, true, 18}, {2, 19, true, false, 18},
        {3, 19, true, false, 18},
    };
    for (const Case& c : cases) {
        // Without this the entry of the row before would still be set and could answer for this
        // one.
        Clear();
        player.comboRow = 18;
        player.attackLow = 7;
        ActorManager::Instance()->playerCharacter = c.character;
        if (c.release)
            Release(c.entry);
        else
            Press(c.entry);
        EXPECT_EQ(player.IsMeleeInput(), c.expect) << c.character << " " << c.entry;
        EXPECT_EQ(player.comboRow, c.comboRow) << c.character << " " << c.entry;
    }

    // A running combo step keeps the row: the answer says whether the other row is asked.
    ActorManager::Instance()->playerCharacter = 0;
    Clear();
    Release(20);
    player.chainStep = 1;
    // Releasing entry 20 stands for row 0 in the table above: during a step it is refused while
    // row 1 runs and accepted while row 0 runs.
    player.comboRow = 1;
    EXPECT_FALSE(player.IsMeleeInput());
    player.comboRow = 0;
    EXPECT_TRUE(player.IsMeleeInput());
    // Nothing else changes from the accepted case just above, so the refusal is due to this flag.
    player.grabFlag = 1;
    EXPECT_FALSE(player.IsMeleeInput()) << "not while grabbing";
}

TEST_F(PlayerInput, StickReadingsHaveADeadZoneAndFollowInversion)
{
    player.mainState = 1;
    // The stick's full range is 127, so 63.5 reads as 0.5.
    GcPad::State().leftX = 63.5f;
    EXPECT_FLOAT_EQ(player.GetMoveX(), 0.5f);
    // Far inside the dead zone: the reading has to be zero, not a tiny fraction.
    GcPad::State().leftX = 0.005f;
    EXPECT_FLOAT_EQ(player.GetMoveX(), 0.0f);
    player.mainState = 0;
    GcPad::State().leftX = 63.5f;
    EXPECT_FLOAT_EQ(player.GetMoveX(), 0.0f) << "only in main state 1";
    // Full deflection, 127 / 127, comes out as -1 because of the sign change.
    GcPad::State().rightX = 127.0f;
    EXPECT_FLOAT_EQ(player.GetCameraX(), -1.0f) << "negated unless inverted";
    player.finisherMotion = 5;
    EXPECT_FLOAT_EQ(player.GetCameraX(), 0.0f) << "a pending finishing blow holds the camera stick";
}

TEST_F(PlayerInput, TheNamedDodgeCameraAndExtraInputsKeepTheirEntriesAndGates)
{
    struct Dodge {
        bool (Player::*input)() const;
        int32_t entry;
    };
    // The entries do not simply count down: inputs 0 and 1 use 15 and 14, but 2 uses 12 and 3 uses
    // 13.
    const Dodge dodges[] = {{&Player::IsDodgeInput0, 15}, {&Player::IsDodgeInput1, 14}, {&Player::IsDodgeInput2, 12},
                            {&Player::IsDodgeInput3, 13}};
    for (const Dodge& d : dodges) {
        Clear();
        Press(d.entry);
        // Counts how many of the four inputs answer one pressed entry. Exactly one may, and the
        // check after it makes sure it is the right one, so swapped entries fail too.
        int32_t answered = 0;
        for (const Dodge& other : dodges)
            answered += (player.*other.input)() ? 1 : 0;
        EXPECT_EQ(answered, 1) << "entry " << d.entry;
        EXPECT_TRUE((player.*d.input)()) << "entry " << d.entry;
        player.directionLock = 1;
        EXPECT_FALSE((player.*d.input)()) << "the direction lock holds entry " << d.entry;
        // Opened again, or the next entry would be refused by the lock.
        player.directionLock = 0;
    }

    Clear();
    player.mainState = 0;
    // Opposite signs on the two axes tell the directions apart: 40 on x answers only A, -40 on y
    // only B.
    GcPad::State().rightX = 40.0f;
    GcPad::State().rightY = -40.0f;
    EXPECT_TRUE(player.IsCameraXInputA());
    EXPECT_FALSE(player.IsCameraXInputB());
    EXPECT_FALSE(player.IsCameraYInputA());
    EXPECT_TRUE(player.IsCameraYInputB());
    GcPad::State().rightX = 0.005f;
    EXPECT_FALSE(player.IsCameraXInputA()) << "inside the dead zone";
    // rightY is still -40, which answered B above, so only the main state can turn it off here.
    player.mainState = 1;
    EXPECT_FALSE(player.IsCameraYInputB()) << "the camera stick is not free while walking";
    GcPad::State().rightX = GcPad::State().rightY = 0.0f;

    Press(35);
    EXPECT_TRUE(player.IsExtraInput());
    player.mainState = 13;
    EXPECT_FALSE(player.IsExtraInput()) << "not while dying";
    // Back to a state that allows the input, so the last check depends on controlOn alone.
    player.mainState = 0;
    player.controlOn = 0;
    EXPECT_FALSE(player.IsExtraInput());
}

TEST_F(PlayerInput, OtherBladeInTheLocker)
{
    player.equipSlots[0].itemCode = 1;
    EXPECT_FALSE(player.HasOtherBlade()) << "only the equipped blade";
    // The item differs from the equipped code 1, and lying in the locker is enough for it to
    // count; it need not be equipped.
    player.AddItemToLocker(3);
    EXPECT_TRUE(player.HasOtherBlade());
}

} // namespace
