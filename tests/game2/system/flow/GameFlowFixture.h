#pragma once
// The game flow over the fake services and a memory disc with the flow's list files, the MAIN task set up
// and placed at step 0 of play, with a player whose equipment is ready.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "game2/system/flow/GameFlow.h"
#include "MainTaskFixture.h"
#include "support/engine/MemoryArchive.h"
#include "support/ravav/RslWriter.h"

class GameFlowTest : public MainTaskRenderFixture {
protected:
    void SetUp() override
    {
        MainTaskRenderFixture::SetUp();
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        loop = new ResourceLoader();
        const Bytes item = {1, 2, 3, 4};
        archive->Add("TOVE/SAVE.RSL", RslWriter().Item("MENU", item).Build(true));
        archive->Add("MOVIE/MV0000.RSL", RslWriter().Item("JIMAKU", item).Build(true));
        ports.actors.setupState = 2;
        ports.player.ready = true;
        ports.saveMenu.result = 2;
        ports.stage.loadProgress = 17;
        main->mode = YbGameTask::kModePlay;
        main->step = 0;
    }
    void TearDown() override
    {
        // The MAIN task's kill gives back the flow's file and lists while the disc is still there; a read
        // still posted is run first, or the file's close would wait for it for ever.
        loop->Update();
        if (MainTask::current != nullptr)
            MainTask::current->Kill();
        loop.Reset();
        FileSystem::Shutdown();
        MainTaskRenderFixture::TearDown();
    }

    // One tick: the disc's completions, then one flow step. The step after it.
    int32_t Tick()
    {
        loop->Update();
        flow.RunStep(*main);
        return main->step;
    }
    // The steps the ticks pass through (each new one once), until the step is `until` or `limit` ticks ran.
    std::vector<int32_t> StepsUntil(int32_t until, int limit = 200)
    {
        std::vector<int32_t> steps{main->step};
        for (int tick = 0; tick < limit && main->step != until; ++tick) {
            if (Tick() != steps.back())
                steps.push_back(main->step);
        }
        return steps;
    }
    std::vector<std::string> Calls(const std::string& prefix) const { return CallsOf({prefix}); }
    // The calls that begin with any of the prefixes, in the order they were made.
    std::vector<std::string> CallsOf(std::initializer_list<std::string> prefixes) const
    {
        std::vector<std::string> found;
        for (const std::string& call : ports.trace.calls)
            for (const std::string& prefix : prefixes)
                if (call.rfind(prefix, 0) == 0) {
                    found.push_back(call);
                    break;
                }
        return found;
    }

    GameFlow flow;
    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
};

