#pragma once
// Stage gimmicks: objects of classes derived from StageObject that give single stages behaviour the stage
// data and scripts cannot express. Every StageObject is in StageObjectList from its construction until the
// stage teardown deletes it, in ascending priority and, among equal priorities, newest first.
// CurrentStageGimmick is the gimmick of the current stage, null between stages; other code reaches the
// gimmick only through it, knowing its class from the current stage index. Main thread only.
//
// This file owns the list, the walks, the teardown and the factory; each gimmick class registers its
// maker for its stage index, so the classes stay with their own code.
#include <cstdint>

#include "libsrc2/ravav/data/GcNode.h"

class StageObject : public GcNode {
public:
    static constexpr int32_t kPriority = 256;

    // Links the object into StageObjectList at kPriority, in front of the older objects of that priority.
    StageObject();

    // Once, by the factory, right after construction; the result is ignored.
    virtual bool Init() { return true; }
    // Once, at the stage teardown, before the deletion; the result is ignored.
    virtual bool Term() { return true; }
    // Every frame of the running stage.
    virtual void Update() {}
    // Every drawn frame, before and after the stage's own passes.
    virtual void Draw() {}
    virtual void DrawLate() {}
    // Every frame while the stage manager waits to leave the stage.
    virtual void UpdateLeaving() {}
    // Polled on the current gimmick every frame of the stage load until it answers true.
    virtual bool IsReady() { return true; }
};

// The state word of the current stage's special object as code outside the stage reads it (the vehicle
// sweep of the motel room's stage stops while it is 2). The gimmick that keeps such a state points
// CurrentStageSpecialState at it for as long as it lives; null otherwise (the stage teardown clears it).
class StageSpecialState {
public:
    virtual int32_t State() const = 0;

protected:
    ~StageSpecialState() = default;
};
extern StageSpecialState* CurrentStageSpecialState;

// The list head (priority -1): destroying it at program end deletes whatever is still linked.
GcNode& StageObjectList();
extern StageObject* CurrentStageGimmick;

// Each calls the operation on every object of the list, in list order.
void UpdateStageObjects();
void DrawStageObjects();
void DrawStageObjectsLate();
void UpdateStageObjectsLeaving();
// Terms and deletes the head of the list until it is empty, then clears CurrentStageGimmick and
// CurrentStageSpecialState.
void TeardownStageObjects();

using StageGimmickMaker = StageObject* (*)();
// Registers the class of a stage's gimmick (null clears it). False, storing nothing, for a stage index
// whose row has no gimmick class.
bool SetStageGimmickMaker(int32_t stageIndex, StageGimmickMaker maker);
// Whether a maker is registered for the stage index.
bool HasStageGimmickMaker(int32_t stageIndex);
// Creates the gimmick of the current stage (the stage manager's stage index) when its row has a class
// with a registered maker, stores it in CurrentStageGimmick and calls its Init. Leaves CurrentStageGimmick
// as it is otherwise. Returns CurrentStageGimmick.
StageObject* CreateStageSpecialObject();
