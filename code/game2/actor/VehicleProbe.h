#pragma once
// The player's vehicle (the bike on stage 46, the player's body on stage 62) as the street objects test it
// once per frame: its box and reach, its speed against its cap, where it stands and where it heads, and a
// vertical plane through it along its heading. Built by the vehicle code for the actor pass's vehicle sweep.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Model;

// The bike's gauge (0 to 1), which the street objects the bike runs into fill.
class ProbeBike {
public:
    virtual float Gauge() const = 0;
    virtual void SetGauge(float value) = 0;

protected:
    ~ProbeBike() = default;
};

struct VehicleProbe {
    Model* model = nullptr;
    ProbeBike* bike = nullptr; // stage 46 only
    Vec3 boxAxes[3] = {};
    Vec3 boxCentre = {};
    float radius = 0.0f; // box half-extent length x 1.2 + 0.1
    float speed = 0.0f;
    float speedRatio = 0.0f; // speed / cap, 0 to 1
    Vec3 negatedPosition = {};
    float height = 0.0f;
    Vec3 moveDirection = {}; // unit
    float moveYaw = 0.0f;
    float movePitch = 0.0f;
    float moveLength = 0.0f; // how far the vehicle moved along moveDirection this frame
    // The vertical plane along moveDirection: points p on it have planeNormal . p = planeDistance.
    Vec3 planeNormal = {};
    float planeDistance = 0.0f;
    float halfWidth = 0.0f;  // of the box across the plane
    float halfLength = 0.0f; // of the box along it
};
