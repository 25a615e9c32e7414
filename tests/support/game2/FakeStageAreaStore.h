#pragma once
// The area streaming's store, recorded: which blocks are registered, which reads are started and still in
// flight, which models and collisions exist, and which nodes each model has hidden. Models and collisions
// are stand-in pointers that the stage never reads through. Files are present unless listed missing;
// reads finish at once unless held.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "game2/stage/StageAreaStore.h"

class FakeStageAreaStore final : public StageAreaStore {
public:
    void RegisterBlock(void* block, uint32_t) override { ++registered[block]; }
    void ForgetBlock(void* block) override
    {
        if (--registered[block] == 0)
            registered.erase(block);
    }
    int32_t ReadModelFile(int32_t area, void*, uint32_t capacity) override
    {
        if (missingModels.count(area) != 0 || uint32_t(modelBytes) > capacity)
            return -1;
        ++modelReads[area];
        if (holdReads)
            reading.insert(area);
        return modelBytes;
    }
    int32_t ReadCollisionFile(int32_t area, void*, uint32_t capacity) override
    {
        if (missingCollisions.count(area) != 0 || uint32_t(collisionBytes) > capacity)
            return 0;
        return collisionBytes;
    }
    bool IsReading(int32_t area) override { return reading.count(area) != 0; }
    bool ReadsSucceeded(int32_t area) override { return failedReads.count(area) == 0; }
    void CloseFiles(int32_t area) override { reading.erase(area); }

    Model* CreateModel(void*, uint32_t) override
    {
        if (failModels)
            return nullptr;
        Model* model = reinterpret_cast<Model*>(uintptr_t(++made) * 16);
        modelStates[model] = queueModels ? 0 : 2;
        return model;
    }
    int32_t ModelState(Model* model) override { return modelStates.at(model); }
    void ReleaseModel(Model* model) override
    {
        modelStates.erase(model);
        hidden.erase(model);
    }
    void SetNodeHidden(Model* model, const char* name, bool on) override { hidden[model][name] = on; }

    GcCollModel* CreateCollision(void*, uint32_t size, bool walls) override
    {
        if (failCollisions)
            return nullptr;
        GcCollModel* collision = reinterpret_cast<GcCollModel*>(uintptr_t(++made) * 16);
        collisions[collision] = walls;
        lastCollisionSize = size;
        return collision;
    }
    void SetWalls(GcCollModel* collision, bool on) override { collisions.at(collision) = on; }
    void ReleaseCollision(GcCollModel* collision) override { collisions.erase(collision); }

    // Every model built by the background loader.
    void BuildModels()
    {
        for (auto& entry : modelStates)
            entry.second = 2;
    }

    std::set<int32_t> missingModels, missingCollisions, failedReads, reading;
    int32_t modelBytes = 64, collisionBytes = 32;
    bool holdReads = false, queueModels = false, failModels = false, failCollisions = false;
    std::map<void*, int32_t> registered;
    std::map<int32_t, int32_t> modelReads;
    std::map<Model*, int32_t> modelStates;
    std::map<Model*, std::map<std::string, bool>> hidden;
    std::map<GcCollModel*, bool> collisions; // the "B_WALL" flag of each
    uint32_t lastCollisionSize = 0;
    uintptr_t made = 0;
};
