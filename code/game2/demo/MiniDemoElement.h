#pragma once
// One participant of a mini-demo (a short scripted scene during play): the player, a stage character or
// object, the stage model, the camera, a part's sound, the effect track or the bike. Elements live in the
// mini-demo's priority list (newest first), are stepped by MiniDemo::UpdateElements and delete themselves
// by returning false from Update. States: 0 loading, 1 ready, 2 playing, 3 ending, 4 paused, 5 dead.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/data/GcNode.h"

class Model;
class Motion;
class MiniDemo;
class MiniDemoModel;
class MiniDemoScene;

enum MiniDemoElementKind : int32_t {
    kMiniDemoPlayer = 0,
    kMiniDemoModel = 1,
    kMiniDemoCamera = 2,
    kMiniDemoSound = 3,
    kMiniDemoEffect = 4,
    kMiniDemoBike = 6,
};

class MiniDemoElement : public GcNode {
public:
    static constexpr int32_t kPriority = 256;

    // Links itself into the list of head (the current mini-demo's), ahead of the older elements.
    MiniDemoElement(GcNode* head, int32_t kind, MiniDemoScene& scene);

    virtual bool Start(float time);
    virtual void Stop();
    virtual bool IsReady() { return state == 1; }
    virtual bool IsPlaying() { return state == 2 || state == 4; }
    virtual void SetOffset(float, float, float) {}
    virtual void SetRotation(float, float, float) {}
    virtual void SetShadowHeight(float height);
    virtual float GetTime() { return 0.0f; }
    virtual MiniDemoModel* GetModel() { return nullptr; }
    // False: the caller deletes the element.
    virtual bool Update() { return true; }
    virtual bool Draw() { return true; }

    // Its own shadow height when it has one, else the current mini-demo's.
    float EffectiveShadowHeight() const;
    // Copies the first 8 characters of the motion node's name.
    void SetName(const char* nodeName);

    int32_t kind;
    Motion* motion = nullptr;
    float startTime = 0.0f;
    int32_t state = 0;
    uint8_t paused = 0;
    uint8_t hold = 0;
    uint8_t finished = 0;
    char name[9] = {};
    uint8_t hasShadowHeight = 0;
    float shadowHeight = 0.0f;

protected:
    // Where the scene is played: at the player (placement off), at the chosen start position, or at the
    // world origin while none was chosen.
    struct Placement {
        Vec3 position;
        Vec3 rotation;
    };
    Placement ScenePlacement() const;
    // The end test on model: slot 0 stopped -> 3 unless holding, finished; then paused -> 4.
    void EndTest(MiniDemoModel& model);
    // The mini-demo's speed on slot 0 (1.0 without one).
    void ApplySpeed(MiniDemoModel& model);
    // Slot 0 to its end frame less one frame, stepped once.
    void HoldLastFrame(MiniDemoModel& model);
    // The frame step of this frame, in hundredths of a frame.
    float FrameStep() const;

    MiniDemoScene& scene;
};
