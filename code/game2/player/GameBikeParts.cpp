#include "game2/player/GameBikeParts.h"

#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr int32_t kBikeSoundCategory = 0;
// The sound layer's fades count game time units; the bike's volume fades count frames.
constexpr int32_t kUnitsPerFrame = 100;

// The bike keeps the sound layer's handles as their bit patterns, -1 for none: -1 has bit 30 set, which
// no handle of the layer has, so it never names a live sound.
uint32_t LayerHandle(int32_t handle)
{
    return static_cast<uint32_t>(handle);
}

} // namespace

int32_t GameBikeParts::PlaySound(int32_t sound, const Vec3& at)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    const uint32_t handle = slots != nullptr ? slots->Play3D(sound, kBikeSoundCategory, at.x, at.y, at.z) : 0;
    return handle != 0 ? static_cast<int32_t>(handle) : -1;
}

bool GameBikeParts::IsSoundLive(int32_t handle)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return handle != -1 && slots != nullptr && slots->IsValid(LayerHandle(handle));
}

void GameBikeParts::StopSound(int32_t handle, int32_t fade)
{
    if (IsSoundLive(handle))
        GetGameSoundSlots()->Stop(LayerHandle(handle), fade);
}

float GameBikeParts::GetVolume(int32_t handle)
{
    return IsSoundLive(handle) ? GetGameSoundSlots()->SlotVolume(LayerHandle(handle)) : 0.0f;
}

void GameBikeParts::SetVolume(int32_t handle, int32_t fade, float volume)
{
    if (IsSoundLive(handle))
        GetGameSoundSlots()->SetVolume(LayerHandle(handle), fade * kUnitsPerFrame, volume);
}

void GameBikeParts::SetPitch(int32_t handle, float pitch)
{
    if (IsSoundLive(handle))
        GetGameSoundSlots()->SetPitch(LayerHandle(handle), pitch);
}

void GameBikeParts::SetSoundPosition(int32_t handle, const Vec3& at)
{
    if (IsSoundLive(handle))
        GetGameSoundSlots()->SetPosition(LayerHandle(handle), at.x, at.y, at.z);
}
