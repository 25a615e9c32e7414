#include "game2/player/GameBikeParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/OwnEntry.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

constexpr int32_t kBikeSoundCategory = 0;
constexpr int32_t kBikeDisplayElement = 5;
// The sound layer's fades count game time units; the bike's volume fades count frames.
constexpr int32_t kUnitsPerFrame = 100;

// The bike keeps the sound layer's handles as their bit patterns, -1 for none: -1 has bit 30 set, which
// no handle of the layer has, so it never names a live sound.
uint32_t LayerHandle(int32_t handle)
{
    return static_cast<uint32_t>(handle);
}

// The screen entries' census rows, while the game's parts stand behind the bike (its sounds are theirs
// from the start).
bool GameBikePartsInstalled()
{
    return dynamic_cast<GameBikeParts*>(&GetBikeParts()) != nullptr;
}

template <auto Entry>
constexpr bool (*OwnBikeEntry)() = &OwnEntryInstalled<GameBikeParts, Entry, &GameBikePartsInstalled>;

const CensusEntry g_bikeEntryCensus[] = {
    {"BikeParts.ShowGauge", OwnBikeEntry<&GameBikeParts::ShowGauge>},
    {"BikeParts.SetGauge", OwnBikeEntry<&GameBikeParts::SetGauge>},
    {"BikeParts.FadeOutScreen", OwnBikeEntry<&GameBikeParts::FadeOutScreen>},
};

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

void GameBikeParts::ShowGauge(bool shown)
{
    ScreenStatus* display = StageScreenStatus();
    if (display == nullptr)
        return;
    if (shown)
        display->ShowElement(kBikeDisplayElement, 0);
    else
        display->SetElementShown(kBikeDisplayElement, 0);
}

void GameBikeParts::FadeOutScreen(Player& rider, int32_t time)
{
    rider.StartCaptureFade(time);
}
