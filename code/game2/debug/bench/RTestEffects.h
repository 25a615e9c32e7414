#pragma once
// The effect bench's kinds and the seam between the bench and the effects it starts. The bench decides when
// a kind acts (its trigger, its slot); an RTestEffects backend decides what acting means, through the
// effects' own creators. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Model;
class Motion;
class RslTable;
class Task;
struct ModelNode;

// When, while the start button is held, a kind acts.
enum class RTestTrigger : uint8_t {
    kNever = 0,      // the kind does nothing
    kOnce = 1,       // only while its slot is empty; the slot is never emptied again
    kEveryFrame = 2, // on every frame
    kOnPress = 3,    // on the frame the button goes down
};

struct RTestKind {
    const char* name; // what the bench prints for the kind
    RTestTrigger trigger;
    uint8_t replaces; // 1: the task the kind's slot holds is killed before the kind acts again
};

constexpr int32_t kRTestKindCount = 44;
extern const RTestKind kRTestKinds[kRTestKindCount];

// Kinds the bench itself treats apart.
enum RTestKindIndex : int32_t {
    kRTestHitSlash = 10,
    kRTestFinishSlash = 15,
    kRTestSpaceSlash = 16,
    kRTestFlameRadi = 6,
    kRTestEyeBlur = 9,
    kRTestGenBeam = 21,
    kRTestShockWave = 24,
    kRTestFannelBeam = 26,
    kRTestBossDead = 31,
    kRTestSlashSmoke = 34,
    kRTestFirstKind = 33,
};

// What the bench holds for effects to start from. Built by the bench; any model, node or motion may be
// null when the test list lacks it, and a backend leaves alone the kinds that need what is missing. The
// points live as long as the bench, so effects may keep pointers to them while the bench lives.
struct RTestScene {
    Model* character = nullptr;
    Model* stage = nullptr;
    Model* object = nullptr;
    ModelNode* fireNode = nullptr; // the object's "FIRE"
    ModelNode* rootNode = nullptr; // the character's "ROOT"
    Motion* motions[4] = {};
    RslTable* resources = nullptr; // the bench's own list
    Vec3 spawnPoint = {0.0f, 10.0f, 10.0f};
    // The slash kinds' triangle; its first point follows the camera target while such a kind is selected.
    Vec3 segment[3] = {{0.0f, 0.0f, 0.0f}, {-3.0f, 10.0f, -10.0f}, {-3.0f, 10.0f, 10.0f}};
    Vec3 beamTarget = {0.0f, 0.0f, 0.0f};
    Vec3 cameraTarget = {0.0f, 0.0f, 0.0f};
};

class RTestEffects {
public:
    virtual ~RTestEffects() = default;
    // Builds the emitters that the continuous kinds drive; once, when the scene is ready.
    virtual void Build(RTestScene& scene) = 0;
    // Acts once for kind (0 to 43): starts its effect, or feeds one of the built emitters. The task that was
    // started, which the bench keeps in the kind's slot; null when nothing new was started.
    virtual Task* Act(int32_t kind, RTestScene& scene) = 0;
    // Kills the built emitters and whatever the backend keeps between acts.
    virtual void Release() = 0;
};
