#pragma once
// A published actor manager over the fake actor world and a stage manager whose list is ready, one frame
// per tick, with a graphics state block for the perspective the manager's camera drive sets.
#include <gtest/gtest.h>

#include <memory>

#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakeGameLinks.h"

class ActorManagerFixture : public testing::Test {
protected:
    ActorManagerFixture()
    {
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
        manager = std::make_unique<ActorManager>();
        ActorManager::Install(manager.get());
    }
    ~ActorManagerFixture() override
    {
        manager.reset();
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
    }

    // A new manager in place of the old one (which frees the pad-input object first).
    void Renew()
    {
        manager.reset();
        manager = std::make_unique<ActorManager>();
        ActorManager::Install(manager.get());
    }

    // Builds the first player as the main task does and makes the manager ready.
    FakeActor* BuildPlayer()
    {
        while (!manager->CreatePlayer()) {
        }
        manager->setUpState = 2;
        return world.players.back();
    }

    ScopedGxState gx;
    CallTrace trace;
    FakeActorWorld world{trace};
    FakeStageManager stage;
    std::unique_ptr<ActorManager> manager;
};
