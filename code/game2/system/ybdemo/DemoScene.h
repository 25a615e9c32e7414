#pragma once
// The scene-wide settings and passes the cut-scene model and costume objects reach: the task's speed and
// parts, the global tint and fog, the stage manager's blooms, the clear colour, colour scale and
// projection, the parameter-text blocks other subsystems read (shadow colour, film-noise filter), the
// shadow pass and the texture-shadow casters, the light table, and the breakable set of one stage family.
// Each call stands for an absent service without effect. Main thread only.
#include <cstdint>

class DemoCostumePlayer;
class DemoEventTimeline;
class DemoPieceFiles;
struct DemoModelKeywords;
class DemoModelInstance;
class Model;

struct DemoBloomSettings {
    bool farOn = false;
    bool thresholdOn = false;
    uint32_t farColour = 0xFFFFFFFFu; // RGBA, red in the top byte
    uint32_t thresholdColour = 0xFFFFFFFFu;
};

class DemoScene {
public:
    // --- the cut-scene task ---
    // The task's speed; 1.0 without a task.
    virtual float Speed() = 0;
    virtual int32_t PartCount() = 0;
    // The frames of this tick (the frame delta).
    virtual float FrameDelta() = 0;
    virtual void SetCutsceneStarted() = 0;
    virtual int32_t DemoNumber() = 0;
    virtual uint32_t ElapsedFrames() = 0;
    virtual void SetBladeVariant(int32_t variant) = 0;
    // The keywords of the list's "MODEL" sub-table of that name; false without one.
    virtual bool ReadModelKeywords(const char* name, DemoModelKeywords* out) = 0;
    // The cut-scene's stage model; null without one.
    virtual Model* StageModel() = 0;
    // Gives the cut-scene up (it ends as a skipped one would) and logs why.
    virtual void GiveUp(const char* why) = 0;
    virtual void TryRaiseCaptureRequest() = 0;
    // Ends the effect task the costume was given (its kill byte).
    virtual void EndEffect() = 0;

    // --- the player's costume ---
    // Null without an actor manager or player.
    virtual DemoCostumePlayer* CostumePlayer() = 0;
    virtual DemoPieceFiles* CreatePieceFiles() = 0;

    // --- models ---
    // A new instance of the model image, or null when it does not build.
    virtual DemoModelInstance* CreateInstance(void* image, uint32_t size) = 0;
    // An instance over a model the caller keeps (the cut-scene's stage model).
    virtual DemoModelInstance* WrapModel(Model* model) = 0;
    // A timeline of the named node of a part (a model object's visibility track).
    virtual DemoEventTimeline* CreateTimeline(const char* node) = 0;

    // --- draw settings ---
    virtual void SetTintSlot0(uint32_t rgba) = 0;
    virtual void SetFog(int32_t type, uint32_t colour, float start, float end) = 0;
    virtual void SetFogOff(uint32_t colour) = 0;
    virtual bool HasStageManager() = 0;
    virtual void SetBloom(const DemoBloomSettings& bloom) = 0;
    virtual void SetClearColour(float r, float g, float b) = 0;
    virtual void SetColourScale(bool on) = 0;
    virtual void SetProjection(float nearPlane, float farPlane) = 0;
    // The blocks of the parameter text (length bytes, "#EOF" within them) other subsystems own:
    // "#SHADOW_COLOR" and "#FILTER".
    virtual void ReadSharedBlocks(const char* text, int32_t length) = 0;

    // --- passes ---
    virtual void DrawStageShadow(DemoModelInstance& instance) = 0;
    // Both deferred model lists drawn now.
    virtual void FlushDeferredLists() = 0;
    virtual void PushTextureShadowCaster(DemoModelInstance& instance) = 0;
    // The stage's light set into the global light table, its light nodes with spot angle pi/4.
    virtual void CaptureLights(DemoModelInstance& instance) = 0;

    // --- breakable set ---
    // Sets up the instance's breakable pieces for mission 62, intact or broken.
    virtual void SetUpBreakables(DemoModelInstance& instance, bool broken) = 0;
    // Whether the event bit of a stage object number is set.
    virtual bool StageObjectEventSet(int32_t number) = 0;

protected:
    ~DemoScene() = default;
};
