/*
 * Supplies cut-scene objects with everything they ask the scene for, and keeps hold of what it
 * hands out so a test can steer it. Factories return new objects as raw pointers and remember them
 * without owning them, so made and lastTimeline may be read only while the objects that received
 * them keep them alive. Settings and passes become text in the one trace that the instances also
 * write to, which gives a single order across the scene and its models. Switches such as
 * buildsModels, hasKeywords and withPlayer choose the failing or missing answers.
 */
#pragma once
// The scene around cut-scene models as a test sees it: instances made as FakeDemoModelInstance (kept in
// made, owned by the objects), timelines as FakeDemoEventTimeline (the last one kept), and every scene-wide
// setting or pass as a line in the shared trace.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game2/system/data/ParamText.h"
#include "game2/system/ybdemo/DemoScene.h"
#include "support/CallTrace.h"
#include "support/game2/FakeDemoEventTimeline.h"
#include "support/game2/FakeDemoModelInstance.h"
#include "game2/system/ybdemo/DemoCast.h"
#include "game2/system/ybdemo/DemoCostumeParts.h"
#include "game2/system/ybdemo/DemoPieceFiles.h"

// Piece files the test scripts: paths listed in refused cannot be opened, the rest read at once unless
// the test holds them pending.
class FakeDemoPieceFiles final : public DemoPieceFiles {
public:
    // Holds references to the scene's lists and flag instead of copies, so a test can change them
    // after this object is made and the next call sees it. The scene must therefore outlive it.
    explicit FakeDemoPieceFiles(std::vector<std::string>& opened, const std::vector<std::string>& refused, const bool& holdReads)
        : opened(opened), refused(refused), holdReads(holdReads)
    {
    }
    // A refused path is not added to opened, so opened lists just the files that really began, in
    // order and with repeats.
    bool Begin(int32_t, const char* path) override
    {
        for (const std::string& r : refused)
            if (r == path)
                return false;
        opened.push_back(path);
        return true;
    }
    // Reads the flag afresh at every poll: with holdReads set a read stays pending however often
    // it is polled, and clearing it finishes every read at once.
    Status Poll(int32_t) override { return holdReads ? kPending : kDone; }
    // Every slot gets the same 32 bytes, which belong to this object and go away with it, so the
    // caller must neither free them nor expect two files to differ. Free has nothing to do for the
    // same reason.
    void* Finish(int32_t, uint32_t* size) override
    {
        *size = 32;
        return buffer;
    }
    void Free(int32_t) override {}

    std::vector<std::string>& opened;
    const std::vector<std::string>& refused;
    const bool& holdReads;
    uint8_t buffer[32] = {};
};

// The player's costume: part names from the piece number, blade kind and owned items set by the test.
class FakeDemoCostumePlayer final : public DemoCostumePlayer {
public:
    int32_t BladeKind() override { return bladeKind; }
    // The digit 1 follows the piece number directly, so piece 3 is "DEMO/PART31.GM2", while its
    // texture is "CHR/PART3.BIN".
    std::string PartModelName(int32_t piece) override { return "DEMO/PART" + std::to_string(piece) + "1.GM2"; }
    std::string PartTextureName(int32_t piece) override { return "CHR/PART" + std::to_string(piece) + ".BIN"; }
    bool OwnsItem(int32_t item) override { return owned.count(item) != 0; }

    int32_t bladeKind = 1;
    std::set<int32_t> owned;
};

class FakeDemoScene final : public DemoScene {
public:
    explicit FakeDemoScene(CallTrace& trace) : trace(trace) {}

    float Speed() override { return speed; }
    int32_t PartCount() override { return partCount; }
    float FrameDelta() override { return frameDelta; }
    void SetCutsceneStarted() override { trace.Add("cutscene-started"); }
    int32_t DemoNumber() override { return demoNumber; }
    uint32_t ElapsedFrames() override { return elapsedFrames; }
    void SetBladeVariant(int32_t variant) override { bladeVariant = variant; }
    // Ignores the path and copies the prepared keywords; without them out is left as it was.
    bool ReadModelKeywords(const char*, DemoModelKeywords* out) override
    {
        if (!hasKeywords)
            return false;
        *out = keywords;
        return true;
    }
    Model* StageModel() override { return stageModel; }
    void GiveUp(const char* why) override { trace.Add(std::string("give-up ") + why); }
    void TryRaiseCaptureRequest() override { ++captureRequests; }
    void EndEffect() override { trace.Add("end-effect"); }
    DemoCostumePlayer* CostumePlayer() override { return withPlayer ? &player : nullptr; }
    // The scene keeps no pointer to the result; what was opened is read through the scene's own
    // list, which outlives the reader.
    DemoPieceFiles* CreatePieceFiles() override { return new FakeDemoPieceFiles(opened, refused, holdReads); }
    void FlushDeferredLists() override { trace.Add("flush-lists"); }
    // Labels count the instances made so far, giving i0, i1 and so on, the same index as in made.
    // A refused build takes no label, so the next one that succeeds carries on without a gap.
    DemoModelInstance* CreateInstance(void*, uint32_t) override
    {
        if (!buildsModels)
            return nullptr;
        made.push_back(new FakeDemoModelInstance(trace, "i" + std::to_string(made.size())));
        return made.back();
    }
    // Shares the counter and the failure switch with CreateInstance, so wrapped and built models
    // are numbered in one sequence.
    DemoModelInstance* WrapModel(Model*) override { return CreateInstance(nullptr, 0); }
    // The root channels are copied in at creation, so visibilityChannels must be filled before the
    // objects ask for the timeline. Later changes go through lastTimeline, which points at the
    // newest one only.
    DemoEventTimeline* CreateTimeline(const char*) override
    {
        lastTimeline = new FakeDemoEventTimeline();
        lastTimeline->root.channels = visibilityChannels;
        return lastTimeline;
    }
    void SetTintSlot0(uint32_t rgba) override { trace.Add(Hex("tint", rgba)); }
    // The colour is written as eight upper case hex digits and the distances in short form: type
    // 1, colour 0x102030FF, from 10 to 250.5 gives "fog 1 102030FF 10 250.5".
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
    // Three fixed decimals, so 0.5 is written as 0.500 and small differences from arithmetic do
    // not upset a comparison.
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
    void ReadSharedBlocks(const char*, int32_t) override { trace.Add("shared-blocks"); }
    // Traces under the label of the instance, so the line names which model cast the shadow, as in
    // "stage-shadow i0".
    void DrawStageShadow(DemoModelInstance& instance) override { trace.Add("stage-shadow " + Label(instance)); }
    void PushTextureShadowCaster(DemoModelInstance& instance) override { trace.Add("caster " + Label(instance)); }
    void CaptureLights(DemoModelInstance& instance) override { trace.Add("lights " + Label(instance)); }
    void SetUpBreakables(DemoModelInstance&, bool broken) override
    {
        trace.Add(std::string("breakables ") + (broken ? "broken" : "intact"));
    }
    bool StageObjectEventSet(int32_t number) override { return eventBits.count(number) != 0; }

    // Upper case and padded to eight digits, so 0xFF with "tint" gives "tint 000000FF".
    static std::string Hex(const char* what, uint32_t value)
    {
        char line[48];
        std::snprintf(line, sizeof line, "%s %08X", what, value);
        return line;
    }
    // The cast is not checked: instances passed back to this scene must be ones it made, or other
    // fakes of the same type.
    static std::string Label(DemoModelInstance& instance) { return static_cast<FakeDemoModelInstance&>(instance).label; }

    CallTrace& trace;
    int32_t demoNumber = 100;
    uint32_t elapsedFrames = 0;
    int32_t bladeVariant = -1;
    bool hasKeywords = false;
    DemoModelKeywords keywords;
    Model* stageModel = nullptr;
    int captureRequests = 0;
    bool withPlayer = false;
    FakeDemoCostumePlayer player;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    bool holdReads = false;
    float speed = 1.0f;
    int32_t partCount = 2;
    float frameDelta = 1.0f;
    bool buildsModels = true;
    bool stageManager = true;
    // In creation order and not owned; an entry stays in the list after its instance is deleted.
    std::vector<FakeDemoModelInstance*> made;
    FakeDemoEventTimeline* lastTimeline = nullptr;
    std::map<int32_t, float> visibilityChannels;
    std::map<int32_t, bool> eventBits;
};
