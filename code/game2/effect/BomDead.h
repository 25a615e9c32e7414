#pragma once
// The exploding death of a common enemy: the model darkens to black over a given time while electric
// sparks crawl over its skeleton, then up to four body pieces burst one after another, each as a DeadBom
// at a node of the piece. Six frames after its burst a piece's nodes stop being drawn, and when the piece
// with the longest delay bursts, every node outside the body core stops being drawn. The task ends once
// every burst has ended. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class DeadBom;
class MetalElect;
class Model;
struct DeadBomParams;
struct ModelNode;

constexpr int32_t kBomDeadPieceNodes = 9;

// One body piece as the caller names it.
struct BomDeadPiece {
    // The body node, the blood node, the cut-section node, then six more; null where not needed.
    ModelNode* nodes[kBomDeadPieceNodes];
    ModelNode* burstNode; // null: the burst goes off far out of sight
    int32_t delay;        // the burst fires 2 x delay frames after the darkening
    const DeadBomParams* params; // null: the integer record below
    const int32_t* record;
};

struct BomDeadSlot {
    uint8_t inUse = 0;
    DeadBom* burst = nullptr; // set once the burst has fired
    TaskHandle handle;
    int32_t preTimer = 0;
    int32_t postTimer = 0;
    ModelNode* nodes[kBomDeadPieceNodes] = {};
    ModelNode* burstNode = nullptr;
    int32_t delay = 0;
    const DeadBomParams* params = nullptr;
    const int32_t* record = nullptr;
    uint8_t nodesOff = 0;
};

// The joints the sparks walk, and the bones between them as index pairs.
constexpr int32_t kBomDeadJoints = 21;
constexpr int32_t kBomDeadBones = 17;
extern const char* const BomDeadJointNames[kBomDeadJoints];
extern const int32_t BomDeadBones[kBomDeadBones][2];
// The nodes of the body core, which stay drawn.
constexpr int32_t kCutBodyNodeNames = 8;
extern const char* const CutBodyNodeNames[kCutBodyNodeNames];

// Clears the visible flag of the node, its descendants and its following siblings (with theirs) whose stored
// name is not a body-core name.
void StripToBodyCore(ModelNode* node);

class BomDead final : public Task {
public:
    static constexpr int32_t kClassIndex = 63;
    static constexpr int32_t kMostPieces = 4;
    static constexpr int32_t kNodesOffAfter = 6;

    // count pieces (at most four are taken; none below 0) of model (may be null). Null when its spark task
    // cannot be made. A darkening time below one frame counts as one.
    static BomDead* Spawn(Model* model, int32_t darkeningTime, const BomDeadPiece* pieces, int32_t count);

    void Update() override;
    void OnKill() override;

    BomDeadSlot slots[kMostPieces];
    MetalElect* bolts = nullptr;
    Model* model = nullptr;
    ModelNode* joints[kBomDeadJoints] = {};
    int32_t darkeningTime = 1;
    float tint = 255.0f;
    uint8_t burstStarted = 0;
    int32_t mainPiece = -1;

private:
    BomDead();
    void StepSlot(int32_t index);
    void AddSpark();
};
