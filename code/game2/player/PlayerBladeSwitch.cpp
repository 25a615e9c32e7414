// Changing the blade in the hand: the selector on the heads-up display walks the owned blade types in the
// order 1, 0, 2, 3, and main state 12 puts the old blade away, loads the new one and draws it. Motion times
// are in 1/6000 s (100 a frame).
#include <initializer_list>

#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// Motion set 3 waits for this slot as well as slot 0 before its blade is drawn.
constexpr int32_t kLeftBladeSlot = 8;
constexpr int32_t kSwitchPose = 34;
constexpr int32_t kOpenBladeMotion = 368;
constexpr int32_t kClosedBladeMotion = 369;
constexpr int32_t kSelectSound = 397;
// The selector's order: the place of each type, and the type at each place.
constexpr int32_t kPlaceOfType[4] = {1, 0, 2, 3};
// Swapping 0 and 1 is its own inverse, which is why both tables hold the same numbers; a new order
// has to change the two together.
constexpr int32_t kTypeAtPlace[4] = {1, 0, 2, 3};
constexpr int32_t kBladeMenu = 32;
constexpr int32_t kSelectModifier = 17;
constexpr int32_t kSelectBack = 8;
constexpr int32_t kSelectForward = 9;

bool Pressed(int32_t entry)
{
    return GcPad::State().buttons[entry].trigger != 0;
}

// Without a model the time reads 0, which is below the thresholds in UpdateBladeSwitch, so its
// timed steps wait.
float MotionTime(const Player& player)
{
    return player.model != nullptr ? player.model->GetMotionFrame(0) : 0.0f;
}

} // namespace

// The type in the hand counts even without a locker item, and a type outside 1 to 3 is looked up
// as item 0.
bool Player::IsBladeSelectable(int32_t type) const
{
    if (type == GetMotionSet())
        return true;
    return HasLockerItem(type >= 1 && type <= 3 ? type : 0);
}

// Walks from the current choice to the next selectable type. From type 0, at place 1, a step of 1
// reaches place 2 and type 2, while two steps of -1 pass place 0 and wrap to place 3. The added 4
// keeps the remainder from going negative.
void Player::StepBladeChoice(int32_t direction)
{
    const int32_t start = lastBladeType >= 0 && lastBladeType < 4 ? lastBladeType : 0;
    int32_t place = kPlaceOfType[start];
    for (;;) {
        place = (place + direction + 4) % 4;
        const int32_t type = kTypeAtPlace[place];
        // Tested before the ownership check, so a full round ends the loop even when the starting
        // type cannot be selected; the choice then stays as it was.
        if (type == start)
            return;
        if (IsBladeSelectable(type)) {
            lastBladeType = type;
            return;
        }
    }
}

bool Player::IsBladeSelectHeld()
{
    const GcPadState& pad = GcPad::State();
    return pad.buttons[kBladeMenu].hold != 0 && pad.buttons[kSelectModifier].hold != 0;
}

void Player::OpenBladeSelect()
{
    if (GcPad::State().buttons[kSelectModifier].hold == 0)
        return;
    for (int32_t direction : {-1, 1}) {
        if (!Pressed(direction < 0 ? kSelectBack : kSelectForward))
            continue;
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play(kSelectSound, 0);
        // Clearing the mark makes the code below show the selector again with the new choice.
        // Without a press it is not requested a second time.
        bladeSelectShown = 0;
        StepBladeChoice(direction);
    }
    if (bladeSelectShown == 0) {
        GetPlayerThinkParts().ShowBladeSelector(*this, lastBladeType);
        bladeSelectShown = 1;
    }
    blockSwitchCheck = 1;
}

// The put-away motion has run out: the switch pose holds while the new blade loads out of sight.
void Player::EndPutAway()
{
    if (IsMotionPlaying())
        return;
    PlayMotion(kSwitchPose, true, 0, true, 0.1f);
    UpdateWeaponRackNodes();
    SetWeaponVisible(false);
    weaponHiddenOnLoad = 1;
}

// UpdateBladeSwitch calls this on every update past the sound time; the latch keeps the sound, the
// rack update and the lighting to one run per draw.
void Player::PlayDrawSoundOnce(int32_t sound)
{
    if (drawSoundPlayed != 0)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots()) {
        const uint32_t handle = slots->PrepareSound(false, sound, 0.0f, 0.0f, 0.0f, 0);
        slots->SetOutputLine(handle, 1);
        slots->StartPrepared(handle);
    }
    drawSoundPlayed = 1;
    UpdateWeaponRackNodes();
    SetWeaponVisible(true);
    SetBladeLit(true);
}

// Returns false once a draw motion has run out and true in the other states. The load is requested
// only if drawStep is 0 when the switch pose begins.
bool Player::UpdateBladeSwitch()
{
    static constexpr int32_t kDrawMotions[4] = {35, 37, 39, 41};
    const float time = MotionTime(*this);
    const bool lit = (flags & kActorBladeEffectsVisible) != 0;
    switch (motionId) {
    case 36:
    case 40:
    case 42: {
        const float dark = motionId == 36 ? 3400.0f : motionId == 40 ? 3200.0f : 1800.0f;
        // Darkening and ending are separate updates: the one that puts the blade out does not yet
        // test whether the motion is over.
        if (lit && time >= dark)
            SetBladeLit(false);
        else
            EndPutAway();
        return true;
    }
    case 38:
        if (lit && time >= 3400.0f) {
            SetBladeLit(false);
        } else if (weaponMotionIndex != kClosedBladeMotion) {
            // The weapon's own closing motion starts at frame 40, and EndPutAway is not reached
            // until that motion is set on the weapon.
            if (time >= 4000.0f)
                PlayWeaponMotion(0.0f, kClosedBladeMotion);
        } else {
            EndPutAway();
        }
        return true;
    case kSwitchPose:
        if (drawStep == 0) {
            SetEquipItem(lastBladeType, false, false);
            drawStep = 1;
        } else if (drawStep == 1) {
            const int32_t set = GetMotionSet();
            // Polled on each update after the request, since the draw must not start on a blade
            // that is still loading.
            const bool loaded = equipSlots[0].state == 10 && (set != 3 || equipSlots[kLeftBladeSlot].state == 10);
            if (loaded && setMotionState == 4) {
                drawStep = 2;
                if (set >= 0 && set < 4)
                    PlayMotion(kDrawMotions[set], false, 0, true, 0.1f);
                if (GetBatteryCharge(-1) == 0)
                    SetBatteryCharge(1, -1);
                drawSoundPlayed = 0;
                UpdateWeaponRackNodes();
                SetWeaponVisible(true);
            }
        }
        return true;
    case 35:
    case 37:
    case 39:
    case 41: {
        if (motionId == 37 && weaponMotionIndex != kOpenBladeMotion) {
            if (time >= 1400.0f)
                PlayWeaponMotion(0.0f, kOpenBladeMotion);
        } else {
            const float at = motionId == 35 ? 7600.0f : motionId == 37 ? 5600.0f : motionId == 39 ? 9000.0f : 3400.0f;
            // The motion ids are two apart and the sounds one apart: motion 39 gives 854 + 4 / 2 =
            // 856, from frame 90 on.
            if (time >= at)
                PlayDrawSoundOnce(854 + (motionId - 35) / 2);
        }
        return IsMotionPlaying();
    }
    default:
        return true;
    }
}
