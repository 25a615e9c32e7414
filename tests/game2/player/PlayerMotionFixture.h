#pragma once
// A loaded hero with common motions and a number of set motions, each a small one-track motion on a
// "body" node; the fixture owns the motions and takes them back from the player before it goes.
#include <memory>
#include <vector>

#include "PlayerFixture.h"
#include "game2/motion/Motion.h"
#include "support/game2/LoadedMotion.h"
#include "support/game2/PlayerLoaded.h"

class PlayerMotionFixture : public PlayerFixture {
protected:
    explicit PlayerMotionFixture(int32_t setMotions)
    {
        MarkPlayerLoaded(hero);
        hero.model = BuildModel({Gm2Node("body")});
        for (Motion*& motion : common)
            motion = Load();
        hero.motions = common;
        hero.motionCount = Player::kCommonMotions;
        hero.setMotions = new Motion*[Player::kSetMotionCapacity]();
        for (int32_t i = 0; i < setMotions; ++i)
            hero.setMotions[i] = Load();
        hero.setMotionCount = setMotions;
    }
    ~PlayerMotionFixture() override
    {
        hero.motions = nullptr;
        hero.motionCount = 0;
        for (int32_t i = 0; i < Player::kSetMotionCapacity; ++i)
            hero.setMotions[i] = nullptr;
        hero.model = nullptr;
    }
    Motion* Load()
    {
        Ga2Writer w;
        w.length = 6000;
        w.roots = {KeyedTrack("body", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, 6000)};
        loaded.push_back(std::make_unique<LoadedMotion>(w));
        return loaded.back()->motion;
    }

    Motion* common[Player::kCommonMotions] = {};
    std::vector<std::unique_ptr<LoadedMotion>> loaded;
};
