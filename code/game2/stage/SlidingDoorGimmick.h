#pragma once
// The corridor of ten sliding doors (stage index 37). Once the stage has loaded it finds each door's two
// leaves and lamps in the stage model; every frame each door slides toward the target its boss set (open
// over 50 frame steps, its leaves 10 units apart along z), showing its white lamp only while fully closed
// and its red lamp otherwise. The boss reaches it through the StageDoors seam, which the doors back from
// construction to destruction. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/stage/StageDoors.h"
#include "game2/stage/StageObject.h"

struct ModelNode;

class SlidingDoorGimmick final : public StageObject, public StageDoors {
public:
    static constexpr int32_t kStageIndex = kStageDoorsStage;
    static constexpr int32_t kOpenSound = 1694;
    static constexpr int32_t kCloseSound = 1693;
    static constexpr float kStepShare = 0.02f;
    static constexpr float kLeafTravel = 10.0f;

    enum State : int32_t { kSettingUp = 0, kRunning = 1 };

    struct Door {
        uint8_t target = 0; // 1: open
        float open = 0.0f;  // 0 closed to 1 open
        Vec3 leftRest = {};
        Vec3 rightRest = {};
        ModelNode* left = nullptr;
        ModelNode* right = nullptr;
        ModelNode* whiteLamp = nullptr;
        ModelNode* redLamp = nullptr;
    };

    SlidingDoorGimmick();
    ~SlidingDoorGimmick() override;

    void Update() override;

    // The open (1) or close sound at the door's left leaf unless that sound plays already, then the target.
    // A door index outside 0 to 9 is ignored.
    void SetDoor(int32_t open, int32_t door);
    // The boss's call through the seam: SetDoor.
    void SetOpen(int32_t open, int32_t door) override { SetDoor(open, door); }

    int32_t state = kSettingUp;
    Door doors[kDoors];

private:
    void FindDoors();
    void MoveDoors();
};
