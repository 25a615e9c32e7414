#pragma once
// Stage gimmicks that each add one small behaviour to their stage: the spawner of a street that keeps
// dropping objects along the player's way, the ready flag of two stages, the road of invisible posts that
// opens a side mission, the conveyor floors of a factory, the snow of a town stage and the corridor node that
// lifts near one spot.
// Made by the stage's gimmick factory; main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/stage/StageObject.h"
#include "game2/system/task/Task.h"

class Actor;
class ModelNode;

// Stage index 27: inside its trigger region 24 points spawn objects on 6-second timers (1/6000 s); the
// three kinds of point start at 0, half the period and just past the period, so the third kind spawns on the
// first step and the others half a period apart.
class TimedSpawnerGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 27;
    static constexpr int32_t kPoints = 24;
    static constexpr int32_t kPeriod = 35999; // a timer above it spawns and starts again
    static constexpr float kTriggerReach = 70.0f;
    static constexpr Vec3 kSwitchOn = {-399.0f, -53.0f, 594.2f};
    static constexpr Vec3 kSwitchOff = {-70.0f, -57.0f, 880.2f};

    TimedSpawnerGimmick();
    void Update() override;

    // The object number and spawn point of point i.
    static int32_t PointObject(int32_t i);
    static Vec3 PointPosition(int32_t i);

    float scale = 1.0f;
    uint8_t active = 0;
    int32_t timers[kPoints] = {};
};

// Stage indexes 47 and 72: set once the stage has loaded (the second also counts its frames).
class ReadyFlagGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 47;
    static constexpr int32_t kSecondStageIndex = 72;

    void Update() override;

    uint8_t ready = 0;
    int32_t frames = 0;
};

// Stage index 73: opens the road's side mission and lines the road with 21 invisible posts.
class RoadObstacleGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 73;
    static constexpr int32_t kPosts = 21;
    // Set once the road's mission has been opened (the progress record's byte 109, bit value 4).
    static constexpr int32_t kRoadOpenedBit = 522;

    bool Init() override;
    // The post's centre, radius and capsule length; post 0 stands alone, 1 to 20 line the road.
    struct Post {
        Vec3 centre;
        float radius;
        float length;
    };
    static Post PostAt(int32_t i);
};

// Stage index 53: once the stage has loaded its model gets the conveyor corrections (FixConveyorNodes);
// from then on actors standing on a conveyor floor (material effect 1 or 2) are carried along x.
class ConveyorGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 53;
    static constexpr float kBeltSpeed = 0.0725f; // per frame step

    // The model corrections; true (a stage without a model is left as it is).
    bool Reset();
    void Update() override;

    int32_t state = 0;
};

// The snowy stages' look on an actor's model (Actor::SetModelLit with true); null does nothing.
void LightActorForSnow(Actor* actor);

// Stage index 67: snow falls over the stage while it runs; the player and the stage's boss (the first
// loaded actor of kind 18) get the snowy stages' look.
class SnowGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 67;
    static constexpr Vec3 kSnowOrigin = {0.0f, 0.0f, 65.0f};
    static constexpr float kSnowWidth = 400.0f;
    static constexpr float kSnowDepth = 400.0f;
    static constexpr float kSnowHeight = 250.0f;
    static constexpr int32_t kSnowRespawn = 5;
    static constexpr int32_t kBossKind = 18;

    bool Init() override;
    // Kills the snow.
    bool Term() override;

    TaskHandle snow;
};

// Stage index 54: hides one wall piece and lifts the corridor node by 1 while the camera is near a spot.
class CorridorNodeGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 54;
    static constexpr float kLiftReach = 500.0f;

    bool Init() override;
    void Update() override;

    ModelNode* corridor = nullptr;
    float restHeight = 0.0f;
};
