// The heads-up display's view of the actor manager: a boss fight lasts while a boss in the manager's slots
// still stands or is hurt, and the area kind is the playable character on the stage.
#include <gtest/gtest.h>

#include "ActorManagerFixture.h"
#include "game2/ui/hud/HudWorld.h"

namespace {

using ActorManagerHudWorld = ActorManagerFixture;

TEST_F(ActorManagerHudWorld, ABossBattleLastsWhileABossInTheSlotsStandsOrIsHurt)
{
    HudWorld& hud = CurrentHudWorld();
    EXPECT_FALSE(hud.InBossBattle()) << "empty slots";
    FakeActor* grunt = world.Join(4);
    manager->actorSlots[2] = grunt;
    EXPECT_FALSE(hud.InBossBattle()) << "a grunt is no boss";

    struct Case {
        int32_t kind;
        int32_t lifeState;
        bool battle;
    };
    for (const Case& c : {Case{18, 0, true}, Case{37, 1, true}, Case{23, 2, false}, Case{23, 4, false},
                          Case{38, 0, false}, Case{17, 0, false}}) {
        FakeActor* boss = world.Join(c.kind);
        boss->lifeState = c.lifeState;
        manager->actorSlots[9] = boss;
        EXPECT_EQ(hud.InBossBattle(), c.battle) << "kind " << c.kind << " life state " << c.lifeState;
    }
    manager->actorSlots[2] = nullptr;
    manager->actorSlots[9] = nullptr;
}

TEST_F(ActorManagerHudWorld, TheAreaKindIsThePlayableCharacterOnTheStage)
{
    HudWorld& hud = CurrentHudWorld();
    for (const auto& [character, kind] : {std::pair{-1, 0}, std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
        manager->playerCharacter = character;
        EXPECT_EQ(hud.AreaKind(), kind) << "character " << character;
    }
}

} // namespace
