#pragma once
// The shooting mini-game's sounds through the game's sound slots: category 0 effects, 1 music; handles
// are 0 when nothing plays, and every call is harmless without a sound layer or with a stale handle.
#include <cstdint>

namespace BerrySound {
uint32_t Play(int32_t id, int32_t category = 0);
// Fade in time units (6000 a second).
void Stop(uint32_t handle, int32_t fade = 0);
bool Alive(uint32_t handle);
// The handle's remembered volume, -1 when it is no longer valid.
float Volume(uint32_t handle);
void SetVolume(uint32_t handle, float volume);
} // namespace BerrySound
