#pragma once
// The lock-on markers of the actors the player may lock on to: one marker task (LockOn2 on the actor's
// model) per actor, kept in one list in the order they were made. The player's lock-on step makes and
// removes them; an actor that has left the actor list loses its marker at the next call, so a marker never
// outlives the model it draws on by more than that. Main thread only.
#include <cstdint>

class Actor;

namespace LockMarkers {

// The markers' colour, 0xRRGGBBAA: the draw replaces the alpha byte.
constexpr uint32_t kColour = 0xFFFFFF80u;

bool Exists(const Actor* actor);
// Nothing when the actor already has one.
void Create(Actor* actor);
// Kills the actor's marker; nothing when it has none.
void Remove(const Actor* actor);
// The actor of the marker after actor's, wrapping to the first; the first when actor has none; null
// without markers.
Actor* NextAfter(const Actor* actor);

} // namespace LockMarkers
