#pragma once
// A model of a cut-scene other than the player (kind 3): a character, prop, stage set, sky dome or
// background card. Its motion comes from the part node of its name, its visibility can be keyed on its
// own track (channel 9), and a stage model carries the cut-scene's lights and scene-wide draw parameters
// (toon tint, fog, blooms, clear colour, projection) in its parameter text. Two instances play the two
// part buffers so the next part can be bound in advance; stage models and single-part cut-scenes share
// one. Main thread only.
#include <cstdint>
#include <memory>

#include "game2/system/ybdemo/DemoObject.h"

class DemoEventTimeline;
class DemoModelInstance;
class DemoScene;
struct MotionDataNode;

class DemoModel final : public DemoObject {
public:
    static constexpr int32_t kReady = 3;
    static constexpr int32_t kBreakables = 4;
    static constexpr int32_t kEnding = 8;
    static constexpr int32_t kDone = 9;

    // Flags from the name; the instances from the image, unless model is given (both slots use it then).
    // The scene outlives the object.
    DemoModel(const char* name, void* modelImage, uint32_t modelSize, Motion* motion, MotionDataNode* node,
              Model* model, DemoScene& scene);
    ~DemoModel() override;

    // The parameter text (up to "#EOF"); false, with nothing changed, when it has no end marker.
    bool ReadDrawParams(const char* text, int32_t length);
    // Once: the projected shadow the named node casts onto the stage model, from each instance.
    void SetUpTextureShadow(Model* stageModel, const char* nodeName, float a, float b, int32_t c, int32_t d);
    void SetShadowPlane(float height);

    void SetCullFlag(uint8_t flag) override;
    void Seek(float time) override;
    bool HasNode(const char* key) override;
    void SetPartData(Motion* motion) override;
    void Update() override;
    void DrawFirst() override;
    void DrawMain() override;
    void DrawBackground() override;
    void SetUpLights() override;
    float GetFrame() override;
    float GetLength() override;
    bool IsPlaying() override;
    Model* GetModel(int32_t slot) override;
    DemoModelInstance* Instance(int32_t slot);

    MotionDataNode* trackNode[2] = {};
    Motion* partMotion[2] = {};
    DemoModelInstance* instance[2] = {};
    int32_t slot = 0;
    uint64_t key = 0;
    uint8_t switching = 0;
    uint8_t isStage = 0;
    uint8_t hasTextureShadow = 0;
    uint8_t noShadow = 0;
    uint8_t toonEnabled = 0;
    uint8_t noFogModel = 0;
    uint32_t toonColour = 0;
    uint8_t fogOverride = 0;
    int32_t fogType = 0;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    uint32_t fogColour = 0;
    uint8_t isBackground = 0;
    uint8_t checksBreakables = 0;
    // "LINKTEXSHADOW": the object whose model this one's shadow joins, and the node it is centred on.
    char linkTarget[16] = {};
    char linkNode[16] = {};

private:
    bool Shared() const { return instance[0] == instance[1]; }
    DemoModelInstance* Playing() { return instance[slot]; }
    bool InDrawStates() const { return state >= 3 && state <= 7; }
    bool Shown();
    void StartVisibility(Motion* motion, float time);
    void BindPlaying(bool stopFirst);
    void StepPlaying();
    void CheckBreakables();
    void DrawPass(bool mainPass);

    DemoScene& scene;
    std::unique_ptr<DemoEventTimeline> visibility;
    bool ownsInstances = true;
};
