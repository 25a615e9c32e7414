#pragma once
// A cut-scene task over fake services: the reader serves the scene's files by path, the disc knows the
// preferred names of the files the test has, and the background loader converts queued parts when the
// test drains it. Released parts wait on the frame-delayed queue, as in the game, until the test ends.
// Restores every global it sets.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/loader/BgLoader.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoObject.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/DemoSceneFiles.h"
#include "support/game2/FakeDemoCast.h"
#include "support/game2/FakeDemoHost.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/FakeStreamedReader.h"

// Converts queued parts when the test drains the queue.
class ConvertingLoaderWork final : public BgLoaderWork {
public:
    void BuildModel(Model*) override {}
    void BindMotion(const MotionBindRequest&) override {}
    void ConvertMotion(Motion* motion) override { motion->Convert(); }
    void StepSoundArchive() override {}
};

class DemoRun : public ::testing::Test {
protected:
    static inline std::set<std::string> onDisc;
    static bool OnDisc(const char* path) { return onDisc.count(path) != 0; }

    void SetUp() override
    {
        savedFrame = GameFrame;
        Demo::SetFrameDelta(1);
        SetGameSoundSlots(&sound);
        Demo::SetServices(&host, {&reader, &reader, &DemoRun::OnDisc});
        Demo::SetCast(&cast);
        demo = new Demo();
        demo->Update(); // reset to idle
    }

    void TearDown() override
    {
        demo->Kill();
        while (DemoObject* object = DemoObject::First())
            delete object;
        Demo::SetServices(nullptr, {});
        Demo::SetCast(nullptr);
        SetGameSoundSlots(nullptr);
        GameFrame = savedFrame;
        onDisc.clear();
        releases.RunAll();
        Demo::warpCounter = 0;
        Demo::cameraSmoothing = 0;
        // A scene still playing when its test ends leaves the cut-scene globals set.
        Demo::cutsceneActive = 0;
        Demo::currentDemoNumber = -1;
    }

    // The scene's list and parts under the name's preferred file names.
    void Provide(const char* name, const DemoSceneFiles& scene)
    {
        const std::string listPath = std::string("DEMO/P") + name + ".BIN";
        files[listPath] = scene.List();
        onDisc.insert(listPath);
        for (int32_t part = 0; part < scene.parts; ++part) {
            const std::string partPath = std::string("DEMO/A") + name + std::to_string(part) + ".BIN";
            files[partPath] = scene.Part();
            onDisc.insert(partPath);
        }
    }

    bool StartScene(const char* name, int32_t endFadeKind = 0, int32_t endActionKind = -1)
    {
        return demo->Start(name, 0, endFadeKind, 0, endActionKind, -1, 0, 255, 1, 0.0f);
    }

    // One task update, then the reader finishes a request it holds (failing paths it has no file for).
    void Tick()
    {
        demo->Update();
        if (reader.busy) {
            const auto file = files.find(reader.paths.back());
            if (file != files.end())
                reader.Finish(file->second);
            else
                reader.Fail();
        }
    }

    // Ticks until the state is reached; false when it is not within limit ticks.
    bool TickUntilState(int32_t state, int limit = 2000)
    {
        for (int i = 0; i < limit && demo->State() != state; ++i)
            Tick();
        return demo->State() == state;
    }

    int CountReads(const std::string& path) const
    {
        int count = 0;
        for (const std::string& requested : reader.paths)
            count += requested == path ? 1 : 0;
        return count;
    }

    ScopedGxState gx;
    DeferredCallQueue releases;
    GameFrameTime savedFrame{};
    FakeDemoHost host;
    FakeDemoCast cast;
    FakeGameSoundSlots sound;
    FakeStreamedReader reader;
    std::map<std::string, std::vector<uint8_t>> files;
    Demo* demo = nullptr;
};
