#pragma once
// The scene around cut-scene models as a test sees it: instances made as FakeDemoModelInstance (kept in
// made, owned by the objects), timelines as FakeDemoEventTimeline (the last one kept), and every scene-wide
// setting or pass as a line in the shared trace.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game2/system/data/ParamText.h"
#include "game2/system/ybdemo/DemoScene.h"
#include "support/CallTrace.h"
#include "support/game2/FakeDemoEventTimeline.h"
#include "support/game2/FakeDemoModelInstance.h"

class FakeDemoScene final : public DemoScene {
public:
    explicit FakeDemoScene(CallTrace& trace) : trace(trace) {}

    float Speed() override { return speed; }
    int32_t PartCount() override { return partCount; }
    float FrameDelta() override { return frameDelta; }
    void SetCutsceneStarted() override { trace.Add("cutscene-started"); }
    DemoModelInstance* CreateInstance(void*, uint32_t) override
    {
        if (!buildsModels)
            return nullptr;
        made.push_back(new FakeDemoModelInstance(trace, "i" + std::to_string(made.size())));
        return made.back();
    }
    DemoModelInstance* WrapModel(Model*) override { return CreateInstance(nullptr, 0); }
    DemoEventTimeline* CreateTimeline(const char*) override
    {
        lastTimeline = new FakeDemoEventTimeline();
        lastTimeline->root.channels = visibilityChannels;
        return lastTimeline;
    }
    void SetTintSlot0(uint32_t rgba) override { trace.Add(Hex("tint", rgba)); }
    void SetFog(int32_t type, uint32_t colour, float start, float end) override
    {
        char line[80];
        std::snprintf(line, sizeof line, "fog %d %08X %g %g", type, colour, double(start), double(end));
        trace.Add(line);
    }
    void SetFogOff(uint32_t colour) override { trace.Add(Hex("fog-off", colour)); }
    bool HasStageManager() override { return stageManager; }
    void SetBloom(const DemoBloomSettings& bloom) override
    {
        char line[80];
        std::snprintf(line, sizeof line, "bloom far %d %08X threshold %d %08X", bloom.farOn ? 1 : 0, bloom.farColour,
                      bloom.thresholdOn ? 1 : 0, bloom.thresholdColour);
        trace.Add(line);
    }
    void SetClearColour(float r, float g, float b) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "clear %.3f %.3f %.3f", double(r), double(g), double(b));
        trace.Add(line);
    }
    void SetColourScale(bool on) override { trace.Add(std::string("colour-scale ") + (on ? "1" : "0")); }
    void SetProjection(float nearPlane, float farPlane) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "projection %g %g", double(nearPlane), double(farPlane));
        trace.Add(line);
    }
    void ReadSharedBlocks(ParamText&) override { trace.Add("shared-blocks"); }
    void DrawStageShadow(DemoModelInstance& instance) override { trace.Add("stage-shadow " + Label(instance)); }
    void PushTextureShadowCaster(DemoModelInstance& instance) override { trace.Add("caster " + Label(instance)); }
    void CaptureLights(DemoModelInstance& instance) override { trace.Add("lights " + Label(instance)); }
    void SetUpBreakables(DemoModelInstance&, bool broken) override
    {
        trace.Add(std::string("breakables ") + (broken ? "broken" : "intact"));
    }
    bool StageObjectEventSet(int32_t number) override { return eventBits.count(number) != 0; }

    static std::string Hex(const char* what, uint32_t value)
    {
        char line[48];
        std::snprintf(line, sizeof line, "%s %08X", what, value);
        return line;
    }
    static std::string Label(DemoModelInstance& instance) { return static_cast<FakeDemoModelInstance&>(instance).label; }

    CallTrace& trace;
    float speed = 1.0f;
    int32_t partCount = 2;
    float frameDelta = 1.0f;
    bool buildsModels = true;
    bool stageManager = true;
    std::vector<FakeDemoModelInstance*> made;
    FakeDemoEventTimeline* lastTimeline = nullptr;
    std::map<int32_t, float> visibilityChannels;
    std::map<int32_t, bool> eventBits;
};
