// The vacuum waves the blade throws in motions 112 and 113: up to 18 fly at once, each cutting down every
// grunt it passes close to.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr int32_t kWaveMotions[2] = {112, 113};
// Motion times (1/6000 s) at which the two motions let their wave go.
constexpr float kThrowTimes[2] = {1600.0f, 1400.0f};
// Serves twice: waves start this far above the player's feet, and a grunt's middle is measured
// this far above its own, so on level ground the height difference is zero.
constexpr float kWaveHeight = 10.0f;
constexpr float kWaveSpeed = 4.0f;
constexpr int32_t kWaveLifetime = 600;
constexpr int32_t kThrowSound = 478;
constexpr int32_t kVacuumHitSound = 479;
// A grunt is cut while its middle (10 above its feet) is within 7.5 of the wave's centre.
constexpr float kHitRadiusSquared = 56.25f;
constexpr float kWaveDamage = 999.0f;
constexpr int32_t kWaveReaction = 12;
constexpr uint32_t kWaveHitKinds = 160;

void PlayWaveSound(int32_t sound, const Vec3& at, bool quieter)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots == nullptr)
        return;
    // A handle of 0 counts as no sound started, so its volume is left alone.
    const uint32_t handle = slots->Play3D(sound, 0, at.x, at.y, at.z);
    // In the wave bonus mode many waves fly at once: each is heard at half its volume.
    if (quieter && handle != 0)
        slots->SetVolume(handle, 0, slots->SlotVolume(handle) * 0.5f);
}

} // namespace

// The enemy bound to the player as partner and the one being held are spared, as is a grunt whose
// life has run out or whose life state is beyond 1.
bool Player::IsWaveTarget(Actor& other, int32_t motion)
{
    return IsGruntKind(other.kind) && other.CanBeHit(motion, 0, false) && other.life > 0.0f &&
           &other != boundPartner && &other != grabbedActor && (other.lifeState == 0 || other.lifeState == 1);
}

// Gives the lowest empty entry, or -1 when all are taken. An entry counts as taken until its wave
// is released and the pointer cleared.
int32_t Player::FindFreeWaveEntry() const
{
    for (int32_t i = 0; i < kWaveEntries; ++i)
        if (effectTasks[i] == nullptr)
            return i;
    return -1;
}

bool Player::IsWaveBonusReady() const
{
    return waveMode != 0 && bonusModeTimer > 0 && FindFreeWaveEntry() >= 0;
}

void Player::ThrowVacuumWave()
{
    const int32_t entry = FindFreeWaveEntry();
    if (entry < 0 || GetBatteryCharge(-1) <= 0)
        return;
    const Vec3 at = {position.x, position.y + kWaveHeight, position.z};
    effectTasks[entry] = GetCharacterEffectMaker().CreateBladeWave(at, rotation.y, kWaveSpeed, kWaveLifetime);
    // The effect maker may return null; the entry then stays free and no sound is played.
    if (effectTasks[entry] != nullptr)
        PlayWaveSound(kThrowSound, position, waveMode != 0);
}

void Player::UpdateVacuumWaves()
{
    if (PlayerFrame::Character() != 0)
        return;
    for (int32_t i = 0; i < 2; ++i) {
        if (motionId != kWaveMotions[i]) {
            vacuumWaveThrown[i] = 0;
        } else if (vacuumWaveThrown[i] == 0 && ModelMotionFrame() >= kThrowTimes[i]) {
            // Set before the throw, so an attempt that fails for want of an entry or battery
            // charge is not repeated later in the same motion. Playing any other motion clears it.
            vacuumWaveThrown[i] = 1;
            ThrowVacuumWave();
        }
    }
    for (BladeWaveEffect*& wave : effectTasks) {
        if (wave == nullptr)
            continue;
        // An ended wave is released and its entry emptied before the hit test, so it cuts nothing
        // on its last pass.
        if (wave->Ended()) {
            wave->Release();
            wave = nullptr;
            continue;
        }
        const Vec3 centre = wave->Position();
        const float yaw = wave->Yaw();
        for (Actor* other = ActorList::First(); other != nullptr; other = ActorList::Next(other)) {
            if (!IsWaveTarget(*other, kWaveMotions[0]))
                continue;
            const float dx = centre.x - other->position.x;
            const float dy = centre.y - (other->position.y + kWaveHeight);
            const float dz = centre.z - other->position.z;
            // Squares are compared to spare a root: offsets of 6 and 4 on the ground give 52, a
            // hit; 6 and 5 give 61, a miss.
            if (dx * dx + dy * dy + dz * dz >= kHitRadiusSquared)
                continue;
            PlayWaveSound(kVacuumHitSound, centre, waveMode != 0);
            // The hit is reported under motion 112 even for a wave from 113, matching the id given
            // to the target test. The push is a level unit vector along the wave's yaw, so yaw 0
            // gives (0, 0, 1).
            other->ReceiveDamage(kWaveDamage, kWaveReaction, 0, kWaveMotions[0], 0.0f, kWaveHitKinds,
                                 Vec3{std::sin(yaw), 0.0f, std::cos(yaw)}, false, this);
        }
    }
}

// Clears each pointer after releasing its wave, so a second call finds nothing left to release.
void Player::ReleaseVacuumWaves()
{
    for (BladeWaveEffect*& wave : effectTasks) {
        if (wave != nullptr)
            wave->Release();
        wave = nullptr;
    }
}
