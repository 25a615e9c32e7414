/*
 * Stands in for four services reached through static pointers in DaRidiziVude. A test constructs a
 * fake, sets its public fields, runs the code under test, then reads the counters and lists that
 * the calls filled. Constructors publish the object and destructors write null whatever the
 * pointer holds then, so keep one fake of a kind alive at a time. Pointers placed in the fields
 * are borrowed: nothing here deletes them.
 */
#pragma once
// The actor manager, stage manager, collect mini-game and running cut-scene as the global services see
// them, recording the calls; each installs itself in DaRidiziVude while it lives.
#include <string>
#include <vector>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/data/RslTable.h"

class FakeActorManager final : public ActorManagerLink {
public:
    FakeActorManager() { DaRidiziVude::actorManager = this; }
    ~FakeActorManager() { DaRidiziVude::actorManager = nullptr; }
    void StopPlayerBladeHum(uint8_t mute) override { humStops.push_back(mute); }
    // With hasPlayer false the caller's vector is left as it was, so the return value must be
    // checked before the position is used.
    bool PlayerPosition(Vec3* position) override
    {
        if (hasPlayer)
            *position = playerPosition;
        return hasPlayer;
    }
    bool PlayerBodyMatrix(Mtx34* matrix) override
    {
        if (hasBody)
            *matrix = body;
        return hasBody;
    }
    Vec3 PlayerFollowDirection() override { return followDirection; }
    void RunCues() override { ++cuePasses; }

    std::vector<uint8_t> humStops;
    bool hasPlayer = false;
    Vec3 playerPosition = {0, 0, 0};
    bool hasBody = false;
    Mtx34 body = {};
    Vec3 followDirection = {0, 0, 0};
    int cuePasses = 0;
};

class FakeStageManager final : public StageManagerLink {
public:
    FakeStageManager() { DaRidiziVude::stageManager = this; }
    ~FakeStageManager() { DaRidiziVude::stageManager = nullptr; }
    void DrawScreenEffects() override { ++screenEffectPasses; }
    RslTable* FindResourceEntry(const char* name) override
    {
        // The search runs in the same table that StageList hands out, not in rslList; with no list
        // open the answer is null for any name.
        return stageList != nullptr ? stageList->FindTableDeep(name) : nullptr;
    }
    void ReadBloomParams(const char* text, int32_t length) override
    {
        // Copies exactly length characters, so the text needs no terminator. A zero or negative
        // length records an empty string; without the test, -1 would convert to a huge size_t.
        bloomTexts.emplace_back(text, length > 0 ? size_t(length) : 0);
    }
    int32_t StageId() override { return stageId; }
    int32_t StateValue() override { return stateValue; }
    bool LoadedFromRsl() override { return fromRsl; }
    RslTable* RslList() override { return rslList; }
    RslTable* StageList() override { return stageList; }
    bool RailByte() override { return rail; }
    // The node is ignored: one value answers for whichever node is asked about.
    uint32_t NodeAttributes(const void*) override { return nodeAttributes; }
    Model* StageModel() override { return model; }
    GcCollModel* StageCollision() override { return collision; }
    void SetDawnBlend(float blend) override { dawnBlends.push_back(blend); }
    int screenEffectPasses = 0;
    std::vector<float> dawnBlends;
    std::vector<std::string> bloomTexts;
    RslTable* stageList = nullptr; // the loaded stage list; null while none is open
    int32_t stageId = 0;
    int32_t stateValue = 17;
    bool fromRsl = false;
    RslTable* rslList = nullptr;
    bool rail = false;
    uint32_t nodeAttributes = 0;
    Model* model = nullptr;
    GcCollModel* collision = nullptr;
};

class FakeCollectGame final : public CollectGameLink {
public:
    FakeCollectGame() { DaRidiziVude::collectGame = this; }
    ~FakeCollectGame() { DaRidiziVude::collectGame = nullptr; }
    RslTable* ResourceTable() override { return resources; }
    RslTable* resources = nullptr;
};

class FakeDemo final : public DemoLink {
public:
    explicit FakeDemo(int32_t kind) : kind(kind) { DaRidiziVude::demo = this; }
    ~FakeDemo() { DaRidiziVude::demo = nullptr; }
    int32_t DataKind() override { return kind; }
    // Both outputs are written even when the answer is false, so both pointers must be valid. With
    // the defaults a caller gets 13 and false, and the return value says there is no part.
    bool CurrentPart(int32_t* state, bool* holds) override
    {
        *state = partState;
        *holds = partHolds;
        return hasPart;
    }
    float TimeScale() override { return timeScale; }
    float SlowRate() override { return slowRate; }
    int32_t DataId() override { return dataId; }
    const char* DataName() override { return dataName; }
    int32_t kind;
    int32_t dataId = 0;
    // Handed out as the bare pointer, so the characters must outlive their use by the caller.
    const char* dataName = "";
    float timeScale = 1.0f;
    float slowRate = 1.0f;
    bool hasPart = false;
    int32_t partState = 13;
    bool partHolds = false;
};
