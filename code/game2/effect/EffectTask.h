#pragma once
// What every effect task shares beyond its clock: the test that holds effects while the player holds the
// world, the kill request, the current "EFFECT" resource list, the plain flags byte of the effects that keep
// no clock, and the common frame of an effect's draw. Main thread only.
#include <cstdint>

class RslTable;
class Task;

// The plain effect flags byte: bit 1 set at construction, bit 3 once the primitives exist, bit 4 active,
// bit 5 drawable, bit 6 stopping (no new emission).
namespace EffectFlags {
constexpr uint8_t kConstructed = 0x02;
constexpr uint8_t kAllocated = 0x08;
constexpr uint8_t kActive = 0x10;
constexpr uint8_t kDrawable = 0x20;
constexpr uint8_t kStopping = 0x40;
constexpr uint8_t kInitial = kConstructed | kActive | kDrawable;
// The states the effects' own update and draw test for: primitives made and active; and drawable too.
constexpr uint8_t kStepping = kAllocated | kActive;
constexpr uint8_t kShown = kStepping | kDrawable;
} // namespace EffectFlags

// False while a player exists that holds the world still without its effect-exempt byte; true otherwise.
// Every effect update begins with it.
bool EffectCanUpdate();
// Kills the task when its kill request is 1; whether it did.
bool EffectKillIfRequested(Task& task);

// The current "EFFECT" resource list: without a stage manager the front end's list; with one, the
// "EFFECT" table anywhere in the loaded stage's list, or null when the stage has no list or no such table.
RslTable* GetEffectResourceList();

// The front end's global resource list: null until the title screens have loaded theirs, which they set
// here.
struct EffectResources {
    static RslTable* frontEndList;
};

// The frame of the common draw: fog off, then the 3D draw state with alpha blending, texture x vertex
// colour and one texture coordinate.
void EffectDrawBegin();
// Fog on again with its stored settings, whatever it was before the draw.
void EffectDrawEnd();
