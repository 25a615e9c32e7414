#pragma once
// A game sound layer over a fake archive player and host, started and set up as the base set-up does,
// with load requests served on the test's thread (ServeOne, LoadNow, RunReloads).
#include <gtest/gtest.h>

#include <vector>

#include "game2/sound/GameSound.h"
#include "support/RsarWriter.h"
#include "support/game2/FakeArchiveSoundPlayback.h"
#include "support/game2/FakeGameSoundHost.h"

class GameSoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound.Initialize(streams.get(), GameSound::kStreamBufferSize));
        ASSERT_FALSE(sound.Initialize(streams.get(), GameSound::kStreamBufferSize)) << "once";
    }

    // The archive image handed over as the background loader does, then the player set up.
    void OpenArchive(const RsarWriter& writer)
    {
        image = writer.Build();
        sound.SetUpMemoryArchive(image.data(), uint32_t(image.size()), "Sound/");
        ASSERT_TRUE(sound.SetupPlayer());
    }
    void SetUpWithoutArchive() { ASSERT_TRUE(sound.SetupPlayer()); }

    bool LoadNow(int32_t group, bool exclusive)
    {
        if (!sound.RequestLoadGroup(group, exclusive))
            return false;
        if (sound.IsLoadBusy())
            sound.ServeLoadRequest();
        return true;
    }
    // Updates (serving the reloads they request) until the reload machine is idle again.
    void RunReloads()
    {
        for (int step = 0; step < 200 && !(sound.IsLoadIdle() && !sound.IsLoadBusy()); ++step) {
            sound.Update();
            if (!sound.IsLoadIdle() && sound.ReloadStateValue() == GameSound::kReloadWait && sound.IsLoadBusy())
                sound.ServeLoadRequest();
        }
    }
    std::vector<int32_t> TableIds()
    {
        std::vector<int32_t> ids;
        for (uint32_t i = 0; i < sound.LoadedGroupCount(); ++i)
            ids.push_back(sound.Group(i).groupId);
        return ids;
    }
    // The next application tick.
    void NextTick() { ++host.ticks; }

    FakeArchiveSoundPlayback playback;
    FakeGameSoundHost host;
    // Sample memory, as the game's init hands it over.
    AxSampleBlock streams{static_cast<uint8_t*>(AxAllocSampleMemory(GameSound::kStreamBufferSize))};
    std::vector<uint8_t> image;
    GameSound sound{playback, host, false};
};
