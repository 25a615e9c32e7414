// The heavy grunts: waiting while eating with two food models in the hands, the plain stance, the saw
// chain and the saw attack.
#include <gtest/gtest.h>

#include <memory>

#include "game2/enemy/AttackCoordinator.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"
#include "ZakoKindsFixture.h"

namespace {

class ZakoHeavy : public ZakoKindsFixture {
protected:
    ZakoHeavy() { ListMotions(3, 110, kZakoChainSaw, 19); }

    // The stage's heavy motion group holds a "PIZZA" table of two food models (or of none).
    void WriteFood(int32_t models)
    {
        auto nested = [] {
            RslWriter table;
            table.stringTable = false;
            return table;
        };
        RslWriter food = nested();
        for (int32_t i = 0; i < models; ++i) {
            Gm2Writer model;
            model.roots = {Gm2Node(i == 0 ? "FOODR" : "FOODL")};
            food.Item(i == 0 ? "PIZZA_R.GM2" : "PIZZA_L.GM2", model.Build(true));
        }
        RslWriter list;
        list.Table("PIZZA", food);
        RslWriter group = nested();
        group.Item("LIST", list.Build(true));
        RslWriter defs;
        defs.Table("ZAKOCMNMOT_D", group);
        RslWriter npcList = nested();
        npcList.Item("NPCDEF", defs.Build(true));
        RslWriter stageList;
        stageList.Table("NPCRSL", npcList);
        stageBytes = std::make_unique<AlignedImage>(stageList.Build(true));
        stage.stageList = RslTable::Open(stageBytes->data(), stageBytes->size);
        stage.stateValue = 17;
    }

    // A heavy grunt of the kind with hands on its model and a weapon, waiting in its eating state with the
    // player 100 away and a notice distance of 50.
    template <class Kind>
    std::unique_ptr<ScriptedZakoKind<Kind>> Eating()
    {
        auto grunt = Loaded<Kind>();
        Face(*grunt, 100.0f);
        grunt->noticeDistance = 50.0f;
        grunt->model = BuildModel({NodeAt("WPN_R", 2, 10, 0), NodeAt("WPN_L", -2, 10, 0)});
        grunt->weaponModel1 = BuildModel({Gm2Node("AXE")});
        grunt->AttachWeapon(grunt->weaponModel1, 3, nullptr);
        grunt->ChangeState(40);
        return grunt;
    }

    std::unique_ptr<AlignedImage> stageBytes;
};

TEST_F(ZakoHeavy, AnEatingGruntDropsItsFoodAtFrame72AndTakesUpItsWeaponAtFrame252)
{
    WriteFood(2);
    auto grunt = Eating<ZakoWarPick>();
    Model* right = grunt->pizzaModels[0];
    Model* left = grunt->pizzaModels[1];
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    ModelNode* rightHand = grunt->model->FindNodeByName("WPN_R");
    EXPECT_EQ(right->attachedTo, rightHand);
    EXPECT_EQ(left->attachedTo, grunt->model->FindNodeByName("WPN_L"));
    EXPECT_EQ(grunt->motionId, 108);
    EXPECT_TRUE(grunt->plays.back().loop);
    EXPECT_EQ(grunt->flags & kActorWeaponsVisible, 0u);
    // Beyond the notice distance, or while the grunts are held back, it goes on eating.
    for (int32_t frame = 0; frame < 5; ++frame)
        grunt->fsm->currentState->Execute(grunt.get());
    grunt->playerDistance = 40.0f;
    manager->enemyActionFlag = 0.0f;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->motionId, 108);
    manager->enemyActionFlag = 1.0f;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->motionId, 109);
    // Frame 72: the food leaves both hands where the grunt stands, playing on by itself.
    grunt->frame = 71.9f;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(right->attachedTo, rightHand);
    grunt->position = {5.0f, 0.0f, 100.0f};
    grunt->rotation.y = 1.0f;
    grunt->frame = 72.0f;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(right->attachedTo, nullptr);
    EXPECT_EQ(left->attachedTo, nullptr);
    EXPECT_EQ(right->position.x, 5.0f);
    EXPECT_EQ(left->position.z, 100.0f);
    EXPECT_EQ(grunt->eatPizza.eaten, 1);
    EXPECT_EQ(grunt->flags & kActorWeaponsVisible, 0u) << "the weapon stays hidden until frame 252";
    grunt->frame = 252.0f;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->weaponModel1->attachedTo, rightHand);
    EXPECT_NE(grunt->flags & kActorWeaponsVisible, 0u);
    // The motion's end closes in and lets the food go.
    grunt->over = true;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->stateIndex, kZakoStateClose);
    EXPECT_EQ(grunt->pizzaModels[0], nullptr);
    EXPECT_EQ(grunt->pizzaModels[1], nullptr);
}

TEST_F(ZakoHeavy, WithoutFoodDataTheGruntEatsEmptyHandedAndLeavingEarlyGivesBackItsWeapon)
{
    WriteFood(0);
    auto grunt = Eating<ZakoChainSaw>();
    EXPECT_EQ(grunt->pizzaModels[0], nullptr);
    EXPECT_EQ(grunt->motionId, 108);
    grunt->playerDistance = 10.0f;
    grunt->fsm->currentState->Execute(grunt.get());
    grunt->frame = 80.0f;
    grunt->fsm->currentState->Execute(grunt.get());
    EXPECT_EQ(grunt->eatPizza.eaten, 1);
    // Pulled out before frame 252 (a hit, a script): the weapon is back in hand and shown.
    grunt->ChangeState(kZakoStateDefence);
    EXPECT_EQ(grunt->weaponModel1->attachedTo, grunt->model->FindNodeByName("WPN_R"));
    EXPECT_NE(grunt->flags & kActorWeaponsVisible, 0u);
    EXPECT_EQ(grunt->flags & 0x400u, 0u);
}

TEST_F(ZakoHeavy, TheStanceWalksAtThePlayerOnlyWhenPatienceIsSpentAndOnlyTheAggressiveOneAttacks)
{
    struct Case {
        const char* name;
        int32_t temperament;
        int32_t state;
    };
    // Near the player; the calm and the cautious stay in their stance: they neither attack nor guard.
    const Case cases[] = {{"aggressive", 1, kZakoStateStepInAttack},
                          {"calm", 0, kZakoStateDefence},
                          {"cautious", 2, kZakoStateDefence}};
    for (const Case& c : cases) {
        auto grunt = Loaded<ZakoWarPick>();
        Face(*grunt, 5.0f);
        grunt->temperament = c.temperament;
        grunt->ChangeState(kZakoStateDefence);
        grunt->stateChangeTimer = grunt->decisionTimer = -1;
        grunt->decisionDice = 0;
        grunt->patience = 3;
        grunt->moveSpeed = 0.5f;
        grunt->fsm->currentState->Execute(grunt.get());
        EXPECT_EQ(grunt->moveSpeed, 0.5f) << c.name << ": with patience left the stance does not touch the movement";
        EXPECT_EQ(grunt->stateIndex, c.state) << c.name;
    }
    // A spent patience walks straight at the player, also when no decision is due.
    auto walker = Loaded<ZakoWarPick>();
    Face(*walker, 60.0f);
    walker->ChangeState(kZakoStateDefence);
    walker->patience = -1;
    walker->stateChangeTimer = 4;
    walker->fsm->currentState->Execute(walker.get());
    EXPECT_EQ(walker->moveSpeed, walker->walkSpeed);
    EXPECT_EQ(walker->stateIndex, kZakoStateDefence);
}

TEST_F(ZakoHeavy, TheSawChainShowsItsFirstNodeOnEveryFourthFrame)
{
    auto saw = Loaded<ZakoChainSaw>();
    saw->weaponModel1 = BuildModel({Gm2Node("haA"), Gm2Node("haB")});
    ModelNode* a = saw->weaponModel1->FindNodeByName("haA");
    ModelNode* b = saw->weaponModel1->FindNodeByName("haB");
    std::string pattern;
    for (int32_t frame = 1; frame <= 8; ++frame) {
        saw->UpdateCollisionAndTransform();
        pattern += a->visible != 0 ? "A" : "";
        pattern += b->visible != 0 ? "B" : "";
    }
    EXPECT_EQ(pattern, "BBBABBBA");
    EXPECT_EQ(saw->chainCounter, 8);
    // Without both nodes the chain does not run, but its counter does.
    saw->weaponModel1 = BuildModel({Gm2Node("haA")});
    saw->UpdateCollisionAndTransform();
    EXPECT_EQ(saw->chainCounter, 9);
}

TEST_F(ZakoHeavy, TheSawSwingGrindsOnAHitFollowsUpAtItsPhaseAndAlwaysEndsBackingOff)
{
    struct Case {
        const char* name;
        int32_t hit;
        int32_t phase;
        bool swingEnds;
        std::vector<int32_t> motions;
    };
    const Case cases[] = {
        {"hit", 1, 2, false, {116, 117}},
        {"no hit, follow-up phase", 0, 4, false, {116, 118}},
        {"no hit, no follow-up phase", 0, 2, true, {116}},
    };
    for (const Case& c : cases) {
        auto saw = Loaded<ZakoChainSaw>();
        Face(*saw, 10.0f);
        ASSERT_TRUE(saw->TryAttack(1)) << c.name;
        ASSERT_EQ(saw->stateIndex, kZakoStateComboAttack) << c.name;
        saw->hitAnswer = c.hit;
        saw->phase = c.phase;
        saw->over = c.swingEnds;
        saw->fsm->currentState->Execute(saw.get());
        EXPECT_EQ(saw->Motions(), c.motions) << c.name;
        saw->hitAnswer = 0;
        saw->over = true;
        saw->fsm->currentState->Execute(saw.get());
        EXPECT_EQ(saw->stateIndex, kZakoStateAwayAfterAttack) << c.name;
    }
}

} // namespace
