#pragma once
// The player's vehicle as a moving box that street objects are tested against each tick: on the bike stage
// it follows a node of the motorbike, elsewhere the player's own model. The box, its reach and its sweep
// this tick (from where it was to where it is) are measured in the game's negated world frame, as the
// position the hit test reads. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

class Model;
class ProbeBike;
struct VehicleProbe;

// What the hit body reads of the player's motorbike (the bike itself is the bike code's).
class HitBodyBike {
public:
    virtual Model* BikeModel() = 0;
    // A count the bike keeps; above 60 the bike is pinned (its speed cap collapses).
    virtual int32_t Counter() = 0;
    virtual bool Upgraded() = 0;
    virtual Vec3 StoredPoint() = 0;
    // Its travel this frame as fractions of its top speed, in the negated world frame the body is measured
    // in: 0 along x, 1 along z.
    virtual float MotionValue(int32_t index) = 0;
    // The bike as street objects damage it.
    virtual ProbeBike* AsProbeBike() = 0;

protected:
    ~HitBodyBike() = default;
};

struct VehicleHitBody {
    static constexpr int32_t kBikeStage = 46;

    Model* model = nullptr;
    HitBodyBike* motorbike = nullptr;
    Matrix44 box = kMatrix44Identity; // axes scaled by the half extents; row 3 the placed centre
    Vec4 centre = {0.0f, 0.0f, 0.0f, 1.0f};
    float radius = 0.0f;
    float speed = 0.0f;
    float maximumSpeed = 0.0f;
    float speedRatio = 0.0f;
    Vec4 pointA = {0.0f, 0.0f, 0.0f, 1.0f}; // where the body is (end of the sweep)
    Vec4 pointB = {0.0f, 0.0f, 0.0f, 1.0f}; // where it was
    Vec4 sweepDirection = {};
    Vec4 groundA = {0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 groundB = {0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 groundDirection = {};
    float groundLength = 0.0f;
    Vec4 side = {0.0f, 1.0f, 0.0f, 0.0f};
    float sideOffset = 0.0f;
    float sideExtent = 0.0f;
    float forwardExtent = 0.0f;

    // Builds the body of this tick from a freshly started record: false (nothing built) while the game is
    // paused, without an actor manager or player, on the bike stage without bike (the player's motorbike,
    // or null), or without a model.
    bool Build(int32_t stage, HitBodyBike* bike);
    // The body as the street objects' hit test reads it.
    void ToProbe(VehicleProbe* probe) const;
};
