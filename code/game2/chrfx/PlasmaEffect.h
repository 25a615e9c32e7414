#pragma once
// The third playable character's plasma as its attacks use it: one effect task of spheres the character
// makes when it is built and keeps for its life, spheres launched at a point, aimed by their owner through
// their records and removed on a hit. The owner reads and writes a sphere's record directly (active,
// position, and state 3 with a direction to send it off). The plasma's maker is installed by the start-up;
// until then none is made. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

// A lightning spike of a sphere.
struct PlasmaFlash {
    uint8_t active = 0;
    int32_t age = 0;
    float angle = 0.0f; // radians about the view axis
};

struct PlasmaSphere {
    static constexpr int32_t kFlashes = 10;
    // States: flying from its launch, hovering, aimed (flying along direction until removed); in the last
    // one its brightness holds.
    static constexpr int32_t kLaunched = 1;
    static constexpr int32_t kHovering = 2;
    static constexpr int32_t kAimed = 3;
    static constexpr int32_t kHeld = 4;

    uint8_t active = 0;
    int32_t state = 0;
    float age = 0.0f; // clock frames since launch
    Vec3 position = {0, 0, 0};
    Vec3 prevPosition = {0, 0, 0};
    Vec3 direction = {0, 0, 0}; // unit vector of flight
    float speed = 0.0f;         // world units per clock frame
    int32_t brightness = 0;     // the alpha of all its quads
    float phase = 0.0f;         // radians, turns its two halos
    uint32_t loopSound = 0;
    PlasmaFlash flashes[kFlashes];
    // The owner's: which hit the sphere deals. The plasma never reads it.
    int32_t damageId = 0;
};

class PlasmaEffect {
public:
    // A sphere rising from point at speed: its index, -1 when every sphere is in use. size is the orb the
    // owner asked for; every sphere of the plasma draws alike.
    virtual int32_t CreateSphere(const Vec3& point, float size, float speed) = 0;
    // Null outside the task's spheres.
    virtual PlasmaSphere* Sphere(int32_t index) = 0;
    // An active sphere is switched off and bursts (a pop in the plasma's colour), its collision sphere
    // leaves the collision world and its sound stops; an inactive one is left alone.
    virtual void Remove(int32_t index) = 0;
    // Ends the task and every sphere in it; its owner forgets it.
    virtual void Kill() = 0;

protected:
    ~PlasmaEffect() = default;
};

// Makes the plasma of a character.
class PlasmaMaker {
public:
    // A plasma of that many spheres, all inactive; null when none can be made.
    virtual PlasmaEffect* CreatePlasma(int32_t spheres) = 0;

protected:
    ~PlasmaMaker() = default;
};

PlasmaMaker& GetPlasmaMaker();
// Null puts back the maker that makes nothing.
void SetPlasmaMaker(PlasmaMaker* maker);
