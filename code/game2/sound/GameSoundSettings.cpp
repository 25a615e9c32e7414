// The game's control of its sound layer: option volumes into the categories, the category and screen
// sound rules of the two hooks (from each sound's flags in the archive), the screen pan, footsteps and
// the 3D listener that follows the camera.
#include <algorithm>
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "console/mtx/Vector.h"
#include "game2/sound/ArchiveSoundPlayback.h"
#include "game2/sound/GameSound.h"
#include "game2/sound/GameSoundHost.h"
#include "mw/db/DbCheck.h"

namespace {

// Sound flags: the low byte of a sound's archive user parameter.
constexpr uint32_t kFlagScreen = 0x01;
constexpr uint32_t kFlagPairLow = 0x02;
constexpr uint32_t kFlagPairHigh = 0x04;
constexpr uint32_t kFlagAlways2D = 0x08;
constexpr uint32_t kFlagMusicHalf = 0x10;
constexpr uint32_t kFlagCategory8 = 0x40;

const char* const kFootstepLabels[] = {
    "sKEL_FootWalk",     "sKEL_FootRun",      "sKEL_FootJump",     "sKEL_FootLand",     "sKEL_FootBrace",
    "sQOB_FOOT_WALK",    "sQOB_FOOT_RUN",     "sQOB_FOOT_JUMP",    "sQOB_FOOT_LAND",    "sQOB_SE_Foot_Br",
    "sZEB_SE_Foot_Walk", "sZEB_SE_Foot_Run",  "sZEB_SE_Foot_Jump", "sZEB_SE_Foot_Land", "sZEB_SE_Foot_Br",
    "sVIX_SE_FOOT_WALK", "sVIX_SE_FOOT_RUN",  "sGUF_SE_FOOT_WALK", "sGUF_SE_FOOT_RUN",  "sDOQ_SE_FOOT_WALK",
    "sDOQ_SE_FOOT_RUN",  "sNPC_SE_FOOT_WALK", "sNPC_SE_FOOT_RUN",
};

uint32_t Flags(GameSound& sound, int32_t soundId)
{
    return sound.SoundUserParam(soundId) & 0xFF;
}

// Screen sounds become 2D sounds panned by the screen point; "always 2D" sounds lose their position.
void FlagsAtPrepare(GameSound& sound, int32_t soundId, SoundSlot& slot)
{
    const uint32_t flags = Flags(sound, soundId);
    if ((flags & kFlagAlways2D) != 0)
        slot.positioned = 0;
    if ((flags & kFlagScreen) != 0 && slot.positioned != 0) {
        slot.position = {0.0f, 0.0f, 0.0f};
        slot.positioned = 0;
        slot.pan = sound.ScreenPan(sound.ScreenWidth() / 4.0f);
    }
}

// Sounds move into their category pair by their flags, but never out of 6 or 7; screen sounds are
// listed for the per-tick pan and start silent while screen sounds are not allowed.
void FlagsAtStart(GameSound& sound, uint32_t handle)
{
    SoundSlot* slot = sound.ValidSlot(handle);
    if (slot == nullptr)
        return;
    const uint32_t flags = Flags(sound, slot->soundId);
    if ((flags & kFlagCategory8) != 0) {
        slot->category = 8;
    } else if (slot->category != 6 && slot->category != 7) {
        const int32_t half = (flags & kFlagMusicHalf) != 0 ? 1 : 0;
        if ((flags & kFlagPairLow) != 0)
            slot->category = ((flags & kFlagPairHigh) != 0 ? 4 : 0) + half;
        else if ((flags & kFlagPairHigh) != 0)
            slot->category = 2 + half;
    }
    if ((flags & kFlagScreen) != 0)
        sound.ListScreenSound(handle);
}

} // namespace

bool IsStringInList(const char* string, uint32_t count, const char* const* list)
{
    for (uint32_t i = 0; i < count; ++i)
        if (std::strcmp(string, list[i]) == 0)
            return true;
    return false;
}

void GameSound::StartControl()
{
    for (int32_t& volume : optionVolumes)
        volume = 128;
    screenPoint = {0.0f, 0.0f, 0.0f};
    allowScreenSounds = 1;
    SetPrepareHook(FlagsAtPrepare);
    SetStartHook(FlagsAtStart);
    for (uint32_t i = 0; i <= 8; ++i)
        categories[i].outputLine = 1;
    ApplyVolumeSettings();
}

void GameSound::ApplyVolumeSettings()
{
    auto level = [&](SoundOption option) { return float(uint32_t(optionVolumes[uint32_t(option)])) * (1.0f / 128.0f); };
    const float effects = level(SoundOption::StageEffects) * level(SoundOption::EffectsDuck) * level(SoundOption::Effects);
    const float music = level(SoundOption::StageMusic) * level(SoundOption::MusicDuck) * level(SoundOption::Music);
    const float targets[9] = {effects, music, effects, music, effects, music,
                              level(SoundOption::Effects), level(SoundOption::Music), level(SoundOption::Effects)};
    for (uint32_t i = 0; i < 9; ++i) {
        SoundCategory& category = categories[i];
        if (category.mainOutVolume != targets[i]) {
            category.mainOutVolume = targets[i];
            ReapplyCategoryVolumes();
        }
        if (category.remoteOutVolume != 0.0f) {
            category.remoteOutVolume = 0.0f;
            ReapplyCategoryVolumes();
        }
    }
}

void GameSound::SetOptionVolume(SoundOption option, int32_t count)
{
    int32_t& volume = optionVolumes[uint32_t(option)];
    if (volume == count)
        return;
    volume = count;
    ApplyVolumeSettings();
}

float GameSound::ScreenWidth()
{
    return host.ScreenWidth();
}

float GameSound::ScreenPan(float halfWidth)
{
    float x = 0.0f;
    if (!host.WorldToScreenX(screenPoint, &x))
        return 0.0f;
    return std::clamp((x - host.ScreenWidth() / 2.0f) / halfWidth, -1.0f, 1.0f);
}

void GameSound::ListScreenSound(uint32_t handle)
{
    if (screenSoundCount < kScreenSoundCapacity)
        screenSounds[screenSoundCount++] = handle;
    if (allowScreenSounds == 0)
        SetVolume(handle, 0, 0.0f);
}

void GameSound::UpdateScreenPointPans()
{
    const float pan = ScreenPan(3.0f * host.ScreenWidth() / 8.0f);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < screenSoundCount; ++i) {
        const uint32_t handle = screenSounds[i];
        SetPan(handle, pan);
        if (IsValid(handle))
            screenSounds[kept++] = handle;
    }
    screenSoundCount = kept;
}

void GameSound::FootstepCallback(uint32_t handle, const char* label, int32_t groundType)
{
    if (label == nullptr || !IsStringInList(label, std::size(kFootstepLabels), kFootstepLabels))
        return;
    // The sequence picks the step for the floor from variable 0 (16 bits, as the sequence keeps it).
    SetSeqVariable(handle, 0, int16_t(uint16_t(uint32_t(groundType) * 4u)));
}

void GameSound::SetListenerCamera(const Vec3& eye, const Vec3& target, const Vec3* up)
{
    const Vec3 toward = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
    Vec3 d;
    Vec3NormalizeSafe(&toward, &d);
    Vec3 chosen = {0.0f, 1.0f, 0.0f};
    if (up != nullptr)
        chosen = *up;
    else if (d.y >= 0.999f && d.z <= 1e-7f && std::max(d.x, 0.0f) + std::max(-d.z, 0.0f) <= 1e-7f)
        chosen = {1.0f, 0.0f, 0.0f};
    Vec3 side;
    Vec3Cross(&d, &chosen, &side);
    listenerEye = eye;
    listenerTarget = {eye.x + d.x, eye.y + d.y, eye.z + d.z};
    Vec3Cross(&side, &d, &listenerUp);
    UpdateListener();
}

void GameSound::UpdateListener()
{
    Mtx34MakeLookAt(&listenerMatrix, &listenerEye, &listenerUp, &listenerTarget);
    playback.SetListenerMatrix(listenerMatrix);
}

void GameSound::ApplyListener()
{
    playback.SetListenerParams(interiorSize, maxVolumeDistance, unitDistance);
}

void GameSound::SetUnitDistance(float distance)
{
    // The listener divides by it: a distance that is not above 0 is reported and the old one kept.
    if (!MW_ASSERT_TEXT_AT(MW_HERE, distance > 0.0f, "unitDistance > 0.0f"))
        return;
    unitDistance = distance;
    ApplyListener();
}

void GameSound::SetMaxVolumeDistance(float distance)
{
    MW_ASSERT_TEXT_AT(MW_HERE, distance >= 0.0f, "maxVolumeDistance >= 0.0f");
    maxVolumeDistance = distance;
    ApplyListener();
}

void GameSound::SetInteriorSize(float size)
{
    MW_ASSERT_TEXT_AT(MW_HERE, size > 0.0f, "interiorSize > 0.0f");
    interiorSize = size;
    ApplyListener();
}
