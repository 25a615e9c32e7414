// The blade batteries: one record per blade type, drained by attacks, recharged slowly while owned and by
// the charge motions, and read by every "is the beam lit" question. A type that no record holds uses
// record 0, for reads and writes alike, so a stray item code never reaches outside the four records.
#include <algorithm>

#include "game2/actor/CharacterUtil.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/task/Task.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr int32_t kChargeGuideLayout = 6;
// The power-on sound of motion sets 0 to 5 (set 4 has none).
constexpr int32_t kPowerOnSounds[6] = {854, 855, 856, 857, -1, 763};
// The hum loop of motion sets 0 to 5 (set 4 has none).
constexpr int32_t kHumSounds[6] = {880, 893, 906, 919, -1, 762};
// Sounds of the two-dimensional output line 2.
constexpr int32_t kOutputLine2 = 2;

// Raising a negative maximum to 0 keeps the upper bound from falling below the lower one, which
// std::clamp does not allow; such a maximum gives 0.
int16_t Clamp16(int32_t value, int32_t maximum)
{
    return int16_t(std::clamp(value, 0, std::max(maximum, 0)));
}

} // namespace

// Type -1 stands for the blade in equip slot 0, looked up on each call, so the same -1 can reach
// another record after a blade change. The result is a reference, and the setters write through
// it.
PlayerBattery& Player::BatteryOf(int32_t type)
{
    return batteries[GetBladeRecordIndex(type == -1 ? equipSlots[0].itemCode : type)];
}

const PlayerBattery& Player::BatteryOf(int32_t type) const
{
    return batteries[GetBladeRecordIndex(type == -1 ? equipSlots[0].itemCode : type)];
}

void Player::ResetBatteries()
{
    struct Default {
        int16_t capacity;
        float rate;
    };
    static constexpr Default kDefaults[4] = {{1200, 1.125f}, {1000, 1.25f}, {1500, 1.2f}, {2000, 1.5f}};
    // This first pass gives a starting charge even to a record that none of the types 0 to 3 leads
    // to; it leaves the rate alone.
    for (PlayerBattery& battery : batteries)
        battery.charge = battery.maxCharge = 1200;
    for (int32_t type = 0; type < 4; ++type) {
        // The lookup goes by type rather than array position, so type 2 gets 1500 and 1.2 wherever
        // its record sits.
        PlayerBattery& battery = BatteryOf(type);
        battery.charge = battery.maxCharge = kDefaults[type].capacity;
        battery.rate = kDefaults[type].rate;
    }
}

int32_t Player::GetBatteryCharge(int32_t type) const
{
    return BatteryOf(type).charge;
}

int32_t Player::GetBatteryMax(int32_t type) const
{
    return BatteryOf(type).maxCharge;
}

// A zero maximum gives 0 instead of a division by zero; 300 of 1200 gives 0.25.
float Player::GetBatteryRatio(int32_t type) const
{
    const PlayerBattery& battery = BatteryOf(type);
    return battery.maxCharge != 0 ? float(battery.charge) / float(battery.maxCharge) : 0.0f;
}

// The value is narrowed to 16 bits and not held to maxCharge, so the caller must keep it in range.
void Player::SetBatteryCharge(int32_t value, int32_t type)
{
    BatteryOf(type).charge = int16_t(value);
}

// Lowering the maximum leaves the charge as it is until the next drain or recharge that writes it
// clamps it.
void Player::SetBatteryMax(int32_t value, int32_t type)
{
    BatteryOf(type).maxCharge = int16_t(value);
}

void Player::SetBatteryRate(float value, int32_t type)
{
    BatteryOf(type).rate = value;
}

void Player::SetBatteryFlag(int32_t type, uint8_t value)
{
    BatteryOf(type).flag = value;
}

// Takes the scaled amount from the held blade. For the second character at level 1, 100 becomes
// 66, then 52 after the 0.8 factor, and 104 in motion set 1.
void Player::DrainBattery(int32_t amount)
{
    const int32_t character = PlayerFrame::Character();
    if (noBatteryDrain != 0 || IsBonusModeActive() || character == kThirdCharacter)
        return;
    int64_t scaled = amount;
    if (character == kSecondCharacter)
        scaled = scaled * 2 / 3;
    const float factor = ProgressOptions::GameLevel() == 1 ? 0.8f : 0.7f;
    int64_t drain = int64_t(float(scaled) * factor);
    // A cost that truncates to 0 still takes one point. This comes before the doubling, so motion
    // set 1 then pays two.
    if (drain == 0)
        drain = 1;
    if (GetMotionSet() == 1)
        drain *= 2;
    PlayerBattery& battery = BatteryOf(-1);
    // The 64-bit sum cannot overflow here, and the clamp brings it back into the range of the
    // 16-bit field.
    const int64_t left = std::clamp<int64_t>(int64_t(battery.charge) - drain, 0, std::max<int16_t>(battery.maxCharge, 0));
    battery.charge = int16_t(left);
}

// The fraction is of the maximum, not of what is left: 0.25 of 1200 asks for 300, which
// DrainBattery then scales.
void Player::DrainBatteryFraction(float factor)
{
    DrainBattery(int32_t(float(GetBatteryMax(-1)) * factor));
}

void Player::AddBatteryCharge(int32_t amount)
{
    PlayerBattery& battery = BatteryOf(-1);
    const int32_t set = GetMotionSet();
    // The sound belongs to the step up from empty, so it is tested before the charge is written.
    // The range checks on the set must stay ahead of the table read.
    if (battery.charge <= 0 && amount > 0 && (set == 5 || equipSlots[0].itemCode == set) && set >= 0 && set < 6 &&
        kPowerOnSounds[set] != -1) {
        if (GameSoundSlots* slots = GetGameSoundSlots()) {
            const uint32_t handle = slots->Play(kPowerOnSounds[set], 0);
            slots->SetOutputLine(handle, kOutputLine2);
        }
    }
    // Limiting the amount to 65536 either way keeps the sum from overflowing, yet is still enough
    // to fill or empty any 16-bit charge.
    battery.charge = Clamp16(int32_t(battery.charge) + std::clamp(amount, -65536, 65536), battery.maxCharge);
}

void Player::RegenerateBattery(int32_t type)
{
    if (!HasLockerItem(type))
        return;
    PlayerBattery& battery = BatteryOf(type);
    // An empty battery gets its first point at once, without waiting for the eighth frame.
    if (battery.charge == 0)
        battery.charge = 1;
    if (battery.charge < battery.maxCharge && batteryFrame % 8 == 0)
        battery.charge = Clamp16(battery.charge + 1, battery.maxCharge);
}

bool Player::CanChargeBattery() const
{
    if (IsBonusModeActive() || IsChargeMotion(-1))
        return false;
    return GetBatteryCharge(-1) < GetBatteryMax(-1);
}

bool Player::IsBladeActive(int32_t mode) const
{
    const int32_t charge = GetBatteryCharge(-1);
    const bool lit = (flags & kActorBladeEffectsVisible) != 0;
    // The forced case ignores the battery but needs a visible actor; mode 2 leaves it out and so
    // reports only a blade lit by its own charge.
    const bool forced = mode != 2 && useWeaponEffect != 0 && (flags & kActorVisible) != 0;
    switch (mode) {
    case 0:
        return ((flags & kActorWeaponsVisible) != 0 && charge != 0 && bladeLit != 0) || forced;
    case 1:
        return (bladeDrawn != 0 && charge > 0 && lit) || forced;
    case 2:
        return bladeLit != 0 && charge > 0 && lit;
    default:
        return false;
    }
}

float Player::GetChargeRate() const
{
    return PlayerFrame::Character() == 0 ? 1.0f + attackBonus : 1.0f;
}

void Player::EndBatteryCharge()
{
    StatusDisplayLink* hud = PlayerFrame::Hud();
    if (hud != nullptr) {
        // The cap at 32767 below keeps the gauge within what SetBatteryCharge can store. Without a
        // HUD the charge stays as it is, and the motion still plays.
        const float gauge = hud->ChargeGauge();
        // The gauge may lag behind a charge raised meanwhile; committing it never takes charge away.
        if (gauge > float(GetBatteryCharge(-1)))
            SetBatteryCharge(TruncToInt32(std::min(gauge, 32767.0f)), -1);
    }
    GetPlayerThinkParts().ShowChargeGauge(*this, false);
    PlayMotion(GetSetMotionNumber(160), false, 0, true, 0.1f);
    if (hud != nullptr)
        hud->CloseButtonGuideOf(kChargeGuideLayout);
}

void Player::UpdateBladeHum()
{
    const int32_t set = GetMotionSet();
    const bool wanted = bladeDrawn != 0 && GetBatteryCharge(-1) > 0 && (flags & kActorVisible) != 0 &&
                        bladeHumMuted == 0 && PlayerFrame::Character() != kSecondCharacter && IsStageRunning();
    GameSoundSlots* slots = GetGameSoundSlots();
    // This method only starts the hum or moves it; a hum already playing is not stopped here but
    // by StopBladeHum.
    if (!wanted || slots == nullptr)
        return;
    if (bladeHumSound == -1) {
        if (set < 0 || set >= 6 || kHumSounds[set] == -1)
            return;
        const uint32_t handle = slots->Play3D(kHumSounds[set], 0, position.x, position.y, position.z);
        // With no handle, bladeHumSound stays -1, so the next call tries again.
        if (handle == 0)
            return;
        bladeHumSound = int32_t(handle);
        bladeHumVolume = slots->SlotVolume(handle);
    } else {
        slots->SetPosition(uint32_t(bladeHumSound), position.x, position.y, position.z);
    }
}

void Player::StopBladeHum(uint8_t mute)
{
    if (StopSoundNow(bladeHumSound))
        bladeHumVolume = 0.0f;
    // Written also when no hum plays: a muted blade never starts one, so only this call can unmute it.
    bladeHumMuted = mute ? 1 : 0;
}

void Player::ReleaseAttachedObject()
{
    if (fireEffect == nullptr)
        return;
    // The fire ends itself at its next update; the task system frees it.
    fireEffect->killRequest = 1;
    // Dropping the pointer at once keeps later calls off an object that may already be freed; they
    // return at the null test.
    fireEffect = nullptr;
    fireLimit = fireTimer = fireClock = 0;
    fireStrength = 0.0f;
}
