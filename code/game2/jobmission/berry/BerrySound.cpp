/*
 * Forwards each call to the game's sound slots, looked up anew every time, and quietly does
 * nothing without them. Calls that take a handle also stop at handle 0; any other handle, stale
 * ones included, is passed on for the slots to judge.
 */
#include "game2/jobmission/berry/BerrySound.h"

#include "game2/sound/GameSoundSlots.h"

namespace BerrySound {

uint32_t Play(int32_t id, int32_t category)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play(id, category) : 0;
}

void Stop(uint32_t handle, int32_t fade)
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
        slots->Stop(handle, fade);
}

bool Alive(uint32_t handle)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr && handle != 0 && slots->IsValid(handle);
}

float Volume(uint32_t handle)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr && handle != 0 ? slots->SlotVolume(handle) : -1.0f;
}

void SetVolume(uint32_t handle, float volume)
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
        slots->SetVolume(handle, 0, volume);
}

} // namespace BerrySound
