#pragma once
// A street prop (cone, sign, barrier) on the bike stage and the street stage that flies away when the
// player's vehicle runs into it: each frame the actor pass hands it the vehicle probe, and a hit fast
// enough knocks it away through the common object's hit with a power and spin from the vehicle's speed and
// heading; the bike takes damage and the pad rumbles by the object's type. Main thread only.
#include <cstdint>

#include "game2/actor/CommonCharacter.h"

struct VehicleProbe;

class StreetObject : public CommonCharacter {
public:
    bool ReactsToVehicles() override { return true; }
    void VehicleHitTest(const VehicleProbe& probe);
    // The crossing plane: normal = direction normalised, distance = normal . point; the plane is set.
    void SetPlane(const Vec3& point, const Vec3& direction);

    // The rumble frames and the bike damage of a knock, by type.
    struct Knock {
        int32_t rumbleFrames;
        float bikeDamage;
    };
    static Knock KnockOf(int32_t typeId);

    float speedThreshold = 0.12f; // probe speed ratio from which the object is knocked away
    float minKnockPower = 0.3f;   // at the threshold
    float maxKnockPower = 3.0f;   // at full speed
    float unusedValue = 0.6f;
    float baseSpin = 0.4363323f;  // 25 degrees
    uint8_t isTall = 0;           // the up axis of its model shortens its reach
    uint8_t breaksOnVehiclePlane = 0;
    Vec3 planeNormal = {};
    float planeDistance = 0.0f;
    uint8_t planeSet = 0;
};
