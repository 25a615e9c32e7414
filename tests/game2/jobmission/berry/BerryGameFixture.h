#pragma once
// The shooting mini-game's screens over stand-in assets: a MAIN task for the event bits and the save
// header, the recording world and sound slots, the pad with one frame's presses, the generator seeded, and
// the game loaded and on its title.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "game2/jobmission/berry/BerryGame.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeBerryModel.h"
#include "support/game2/FakeBerryWorld.h"
#include "support/game2/FakeGameSoundSlots.h"

class BerryScreens : public MainTaskFixture {
protected:
    void SetUp() override
    {
        MainTaskFixture::SetUp();
        previousSlots = GetGameSoundSlots();
        SetGameSoundSlots(&slots);
        SetBerryWorld(&world);
        GcPad::ClearButtons();
        GameRandSeed = 4242;
        game = std::make_unique<BerryGame>();
        auto loaded = std::make_unique<FakeBerryAssets>();
        assets = loaded.get();
        game->ranking.InitDefaults();
        game->Load(std::move(loaded));
    }
    void TearDown() override
    {
        game.reset();
        GcPad::ClearButtons();
        SetBerryWorld(nullptr);
        SetGameSoundSlots(previousSlots);
        MainTaskFixture::TearDown();
    }

    // One update and draw with buttons pressed for it.
    void Frame(std::initializer_list<int32_t> pressed = {})
    {
        GcPad::ClearButtons();
        for (int32_t b : pressed)
            GcPad::State().buttons[b].trigger = 1;
        game->Update();
        game->Draw();
        GcPad::ClearButtons();
        // Sounds end at once, so the slots never fill and every start is logged.
        const std::map<uint32_t, FakeGameSoundSlots::Slot> live = slots.slots;
        for (const auto& entry : live) {
            slots.EndSound(entry.first);
            slots.IsValid(entry.first);
        }
    }
    // Frames until the condition holds (checked before each); how many, -1 past the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000)
    {
        for (int n = 0; n <= limit; ++n) {
            if (done())
                return n;
            Frame();
        }
        return -1;
    }
    bool At(int32_t mode, int32_t subState) const { return game->mode == mode && game->subState == subState; }
    int Played(int32_t id) const
    {
        int n = 0;
        for (const std::string& call : slots.calls)
            n += call.rfind("play " + std::to_string(id) + " ", 0) == 0 ? 1 : 0;
        return n;
    }
    // From the title's menu through the difficulty menu to the ship select's choosing.
    void ToShipSelect(int32_t difficulty)
    {
        ASSERT_GE(FramesUntil([&] { return At(BerryGame::kTitle, 4); }), 0);
        Frame({BerryGame::kShoot});
        for (int32_t i = 0; i < difficulty; ++i)
            Frame({BerryGame::kDown});
        Frame({BerryGame::kShoot});
        ASSERT_GE(FramesUntil([&] { return At(BerryGame::kShipSelect, 4); }), 0);
    }
    // Chooses the selected ship and waits for play.
    void ToPlay(int32_t difficulty)
    {
        ToShipSelect(difficulty);
        Frame({BerryGame::kShoot});
        ASSERT_GE(FramesUntil([&] { return At(BerryGame::kPlay, 4); }), 0);
    }

    FakeBerryWorld world;
    FakeGameSoundSlots slots;
    GameSoundSlots* previousSlots = nullptr;
    FakeBerryAssets* assets = nullptr;
    std::unique_ptr<BerryGame> game;
};
