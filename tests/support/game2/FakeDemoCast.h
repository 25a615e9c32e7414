#pragma once
// The cut-scene's model, costume and event-track classes as a test sees them: plain objects of the asked
// kind linked into the cut-scene object list, and tracks that log what the task asks of them.
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoCast.h"
#include "game2/system/ybdemo/DemoObject.h"

// A model or costume object that is ready at once and finishes as soon as it is asked to end.
class FakeDemoCastObject final : public DemoObject {
public:
    using DemoObject::DemoObject;
    void Update() override
    {
        if (state == kDemoObjectBuilt)
            state = kDemoObjectReady;
        else if (state == kDemoObjectEnding)
            state = kDemoObjectFinished;
    }
};

class FakeDemoTracks final : public DemoTracks {
public:
    explicit FakeDemoTracks(std::vector<std::string>* log_) : log(log_) {}
    void Bind(Motion* motion) override
    {
        bound = motion;
        log->push_back("bind");
    }
    void SetStep(float step) override { lastStep = step; }
    void Evaluate() override { ++evaluations; }
    bool IsPlaying() override { return playing; }
    void SetTime(float time) override
    {
        this->time = time;
        log->push_back("time " + std::to_string(int(time)));
    }
    void SetPaused(bool paused) override { this->paused = paused; }
    void Destroy() override { log->push_back("destroy"); }
    void UpdateKeyEvent() override { ++keyEventUpdates; }

    std::vector<std::string>* log;
    Motion* bound = nullptr;
    float lastStep = 0.0f;
    int evaluations = 0;
    bool playing = false;
    float time = 0.0f;
    bool paused = true;
    int keyEventUpdates = 0;
};

class FakeDemoCast final : public DemoCast {
public:
    DemoObject* CreateModel(const DemoModelSource& source) override
    {
        models.push_back(source);
        modelNames.push_back(source.name);
        return new FakeDemoCastObject(source.name, kDemoModel, DemoObject::kModelPriority);
    }
    DemoObject* CreateCostume(Motion*, const int32_t (&costume)[7]) override
    {
        costumes.emplace_back(costume, costume + 7);
        return new FakeDemoCastObject("KEL", kDemoCostume);
    }
    void SetModelFog(DemoObject* model, int32_t type, float, float, uint32_t) override
    {
        fogged.push_back(std::string(model->name) + " " + std::to_string(type));
    }
    void LinkTextureShadows() override { ++shadowLinks; }
    DemoTracks* CreateTracks() override
    {
        tracks = new FakeDemoTracks(&trackLog);
        return tracks;
    }

    std::vector<DemoModelSource> models;
    std::vector<std::string> modelNames; // copied, as the sources point into the list
    std::vector<std::vector<int32_t>> costumes;
    std::vector<std::string> fogged;
    int shadowLinks = 0;
    FakeDemoTracks* tracks = nullptr;
    std::vector<std::string> trackLog;
};
