/*
 * Drives one music handle in the game's sound slots and moves its volume and pitch gradually.
 * Requests only record a counter, step and target in g_music; UpdateBgmRequests acts on them once
 * per tick, stepping from the value the slot reports. Without slots, playing gives handle 0 and
 * the update does nothing. The area-sound fade is written into StageSound's state and carried out
 * by StageSound::Update.
 */
#include "game2/sound/StageMusic.h"

#include <algorithm>

#include "engine/core/ServiceCensus.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageSound.h"

namespace {

constexpr int32_t kMusicCategory = 1;
constexpr float kAreaFadeFrames = 120.0f;

StageMusicState g_music;
GameSoundSlots* g_slots = nullptr;
const CensusEntry g_census("GameSoundSlots", [] { return g_slots != nullptr; });

void Request(BgmRequest& request, int32_t time, float value, float current)
{
    request.counter = time;
    // One step falls due per 100 units: from 0.4 to 1.0 over 600 gives 0.6 / 6 = 0.1 a tick. For
    // time 0 the step goes unused, as the update applies the target directly.
    request.step = time > 0 ? (value - current) / (float(time) / 100.0f) : value;
    request.target = value;
}

} // namespace

GameSoundSlots* GetGameSoundSlots()
{
    return g_slots;
}

void SetGameSoundSlots(GameSoundSlots* slots)
{
    g_slots = slots;
}

uint32_t PlayGameSound(int32_t sound, int32_t category)
{
    return g_slots != nullptr ? g_slots->Play(sound, category) : 0;
}

void StopGameSound(uint32_t handle)
{
    if (g_slots != nullptr && handle != 0)
        g_slots->Stop(handle, 0);
}

bool IsGameSoundPlaying(uint32_t handle)
{
    return g_slots != nullptr && handle != 0 && g_slots->IsValid(handle);
}

void FadeAreaSounds(float target)
{
    StageSoundState& areas = StageSound::State();
    areas.targetVolume = target;
    areas.volumeStep = (target - areas.volume) / kAreaFadeFrames;
}

StageMusicState& StageMusic()
{
    return g_music;
}

uint32_t PlayStageBgm(int32_t number)
{
    g_music.handle = g_slots != nullptr ? g_slots->Play(number, kMusicCategory) : 0;
    g_music.number = number;
    FadeAreaSounds(1.0f);
    return g_music.handle;
}

bool StopStageBgm(int32_t fade)
{
    if (IsBgmPlaying()) {
        g_slots->Stop(g_music.handle, fade);
        // The handle is given up at once, whatever the fade, so later volume and pitch steps no
        // longer reach that sound.
        g_music.handle = 0;
        return true;
    }
    FadeAreaSounds(0.0f);
    return false;
}

bool RequestBgmVolume(int32_t time, float volume)
{
    const float current = g_slots != nullptr ? g_slots->SlotVolume(g_music.handle) : -1.0f;
    Request(g_music.volume, time, volume, current);
    return true;
}

bool RequestBgmPitch(int32_t time, float pitch)
{
    const float current = g_slots != nullptr ? g_slots->SlotPitch(g_music.handle) : 0.0f;
    Request(g_music.pitch, time, pitch, current);
    return true;
}

void UpdateBgmRequests()
{
    if (g_slots == nullptr)
        return;
    BgmRequest& volume = g_music.volume;
    // Zero is the last stage of a request: a counter of 600 makes six steps, and the seventh tick
    // sets the exact target, free of rounding error. Then -1 marks it idle.
    if (volume.counter == 0) {
        g_slots->SetVolume(g_music.handle, 0, volume.target);
        volume.counter = -1;
    } else if (volume.counter > 0) {
        volume.counter -= 100;
        if (IsBgmPlaying())
            g_slots->SetVolume(g_music.handle, 0,
                               std::clamp(volume.step + g_slots->SlotVolume(g_music.handle), 0.0f, 1.0f));
    }
    BgmRequest& pitch = g_music.pitch;
    if (pitch.counter == 0) {
        g_slots->SetPitch(g_music.handle, pitch.target);
        pitch.counter = -1;
    } else if (pitch.counter > 0) {
        // Counts down even while no music plays, so a request does not wait for the next piece.
        pitch.counter -= 100;
        if (IsBgmPlaying())
            g_slots->SetPitch(g_music.handle, std::clamp(pitch.step + g_slots->SlotPitch(g_music.handle), 0.0f, 1.0f));
    }
}

void BgmPauseResume(int32_t pause, int32_t fade)
{
    // Whole frames only: a fade of 250 becomes 2.
    if (g_slots != nullptr)
        g_slots->Pause(g_music.handle, pause != 0, fade / 100);
}

bool IsBgmPlaying()
{
    return g_slots != nullptr && g_music.handle != 0 && g_slots->IsValid(g_music.handle);
}
