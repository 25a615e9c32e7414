// The actor pass, the draw pass, the release pass and the cue pass over the real actor list, stepped by a
// published actor manager whose player is a fake.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorPadMover.h"
#include "game2/actor/StreetObject.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyServices.h"
#include "support/game2/RecordingActor.h"

namespace {

// Puts the real actor list behind the manager and a fake player in front of it. The calls that
// building the player leaves behind are cleared, because several tests compare the complete call
// lists.
class ActorPass : public ActorManagerFixture {
protected:
    ActorPass()
    {
        InstallActorList();
        player = BuildPlayer();
        player->calls.clear();
        trace.calls.clear();
    }

    // The fixture owns the actor, and the returned pointer stays good until actors is cleared,
    // even when the vector grows. A new actor goes to the front of the list, so the one joined
    // last is visited first.
    RecordingActor* Join(const char* name, int32_t kind, int32_t motion = 0)
    {
        actors.push_back(std::make_unique<RecordingActor>(name, kind, &trace));
        actors.back()->motionId = motion;
        return actors.back().get();
    }

    FakeActor* player = nullptr;
    std::vector<std::unique_ptr<RecordingActor>> actors;
};

TEST_F(ActorPass, SweepsTheListFourTimesAndSkipsTheMotionStepsOfActorsWithoutAMotion)
{
    RecordingActor* a = Join("A", 5);
    // A motion of -1 means no motion: B still gets its pre and think steps, but no timers, move or
    // collide. B comes before A in the trace because it joined later.
    Join("B", 5, -1);
    a->position = {1.0f, 12.5f, 2.0f};
    ASSERT_TRUE(ActorList::RunActorPass());
    EXPECT_EQ(trace.Text(), "B:pre A:pre B:think A:think A:timers A:move A:collide");
    // The height was written to position alone, so 12.5 in the capsule and in prevPosition must
    // have been carried there by the pass.
    EXPECT_EQ(a->bodyCapsule.capsule.centre.y, 12.5f);
    EXPECT_EQ(a->prevPosition.y, 12.5f);
}

TEST_F(ActorPass, TheManagersRunningStepRunsThePassOverTheInstalledList)
{
    Join("A", 5);
    // The manager reaches the list through this port, so it has to point at the real instance
    // before Step can show anything. A count of 1 then means one pass for one step.
    ASSERT_EQ(ActorPortSet.actorList, &ActorList::Instance());
    manager->Step();
    EXPECT_EQ(trace.Count("A:pre"), 1) << trace.Text();
    EXPECT_EQ(trace.Count("A:collide"), 1) << trace.Text();
}

TEST_F(ActorPass, ActivityFollowsLoadingFlagsAndThePlayersSwitches)
{
    // Each arrange function captures nothing, so it converts to a plain function pointer and can
    // change only what it is handed: the actor, the player and the stage.
    struct Case {
        const char* what;
        void (*arrange)(RecordingActor& actor, FakeActor& player, FakeStageManager& stage);
        bool active;
    } cases[] = {
        {"plain", [](RecordingActor&, FakeActor&, FakeStageManager&) {}, true},
        {"not loaded", [](RecordingActor& a, FakeActor&, FakeStageManager&) { a.loadState = 0; }, false},
        {"flag 15", [](RecordingActor& a, FakeActor&, FakeStageManager&) { a.flags |= kActorInactive; }, false},
        {"finished", [](RecordingActor& a, FakeActor&, FakeStageManager&) { a.finished = 1; }, false},
        {"others held", [](RecordingActor&, FakeActor& p, FakeStageManager&) { p.holdsOthers = true; }, false},
        {"player kind while others held",
         [](RecordingActor& a, FakeActor& p, FakeStageManager&) {
             // Kind 1 is exempt from the hold that makes the kind 5 actor of the row above
             // inactive.
             a.kind = 1;
             p.holdsOthers = true;
         },
         true},
        {"bound motion, not bound", [](RecordingActor&, FakeActor& p, FakeStageManager&) { p.boundMotion = true; },
         false},
        {"bound motion, bound and finished",
         [](RecordingActor& a, FakeActor& p, FakeStageManager&) {
             // Being bound to the player outranks finished here: the same finished = 1 makes an
             // actor inactive in the row without a bound motion.
             p.boundMotion = true;
             a.boundToPlayer = true;
             a.finished = 1;
         },
         true},
        {"world frozen", [](RecordingActor&, FakeActor& p, FakeStageManager&) { p.worldFrozen = true; }, false},
        {"world frozen, held object of stage 62",
         [](RecordingActor& a, FakeActor& p, FakeStageManager& s) {
             // This row and the next differ in the stage number alone: object 158 stays active on
             // 62 and freezes with the rest on 61.
             p.worldFrozen = p.heldState = true;
             a.typeId = 158;
             s.stageId = 62;
         },
         true},
        {"world frozen, object 158 elsewhere",
         [](RecordingActor& a, FakeActor& p, FakeStageManager& s) {
             p.worldFrozen = p.heldState = true;
             a.typeId = 158;
             s.stageId = 61;
         },
         false},
        {"part actors only, not one",
         [](RecordingActor&, FakeActor& p, FakeStageManager&) { p.partActorsOnly = true; }, false},
        {"part actors only, one of them",
         [](RecordingActor& a, FakeActor& p, FakeStageManager&) {
             // The player's list of part actors decides here; the row above sets the same switch
             // with that list empty and its actor is inactive.
             p.partActorsOnly = true;
             p.partActors.push_back(&a);
         },
         true},
    };
    for (const Case& c : cases) {
        // Player and stage live through the whole loop, so every switch a row may have set is
        // taken back before the next row arranges its own.
        actors.clear();
        RecordingActor* subject = Join("S", 5);
        player->holdsOthers = player->boundMotion = player->worldFrozen = player->heldState = false;
        player->partActorsOnly = false;
        player->partActors.clear();
        stage.stageId = 0;
        c.arrange(*subject, *player, stage);
        EXPECT_EQ(subject->IsActive(), c.active) << c.what;
    }
}

TEST_F(ActorPass, ALockOnIconGoesDownAfterThreeSecondsWithoutRenewalOrWhenTheActorDies)
{
    FakeBattleIcon icon;
    RecordingActor* boss = Join("BOSS", 20);
    // A prop of kind 1000 is refused although it has an icon object, so the kind decides and not a
    // missing icon.
    RecordingActor* prop = Join("PROP", 1000);
    boss->battleIcon = prop->battleIcon = &icon;
    EXPECT_FALSE(prop->ShowBattleIcon(true));
    EXPECT_EQ(prop->iconShown, 0);
    ASSERT_TRUE(boss->ShowBattleIcon(true));
    EXPECT_EQ(boss->iconTimer, 18000);
    // The timer starts at 18000 and loses 100 a pass. After these 179 passes 100 is left and the
    // icon is still up; the next pass brings it to 0 and takes the icon down.
    for (int frame = 1; frame < 180; ++frame)
        ActorList::RunActorPass();
    EXPECT_EQ(boss->iconShown, 1);
    ActorList::RunActorPass();
    EXPECT_EQ(boss->iconShown, 0);
    EXPECT_EQ(icon.calls, (std::vector<std::string>{"on 0", "off 0"}));

    boss->ShowBattleIcon(true);
    // The icon has just been shown again, so its time is far from over; the life state of 2 is
    // what takes it down in a single pass.
    boss->lifeState = 2;
    ActorList::RunActorPass();
    EXPECT_EQ(boss->iconShown, 0);
}

TEST_F(ActorPass, DizzyStarsStartOnceFollowTheActorAndFadeWhenStopped)
{
    FakeEffectMaker effects(trace);
    effects.starHeight = 25.0f;
    RecordingActor* boss = Join("BOSS", 20);
    boss->position = {1.0f, 2.0f, 3.0f};
    ASSERT_TRUE(boss->StartDizzyStars());
    EXPECT_EQ(effects.effect.displayFlags, 0x30u);
    EXPECT_FALSE(boss->StartDizzyStars()) << "stars already shown";
    // Moved after the start, so that the effect can have the new place only by following. Its
    // height is the actor's 5 plus the star height 25, which gives 30.
    boss->position = {4.0f, 5.0f, 6.0f};
    ActorList::RunActorPass();
    EXPECT_EQ(effects.effect.position.x, 4.0f);
    EXPECT_EQ(effects.effect.position.y, 30.0f);
    EXPECT_TRUE(boss->StopDizzyStars());
    // A second stop finds nothing to stop and answers false, and the trace holds a single
    // stars-stop.
    EXPECT_FALSE(boss->StopDizzyStars());
    EXPECT_EQ(trace.Count("stars-stop"), 1);

    // When the maker yields no effect, the start answers false and the pointer stays null, so a
    // later start is not refused as already shown.
    effects.makes = false;
    EXPECT_FALSE(boss->StartDizzyStars());
    EXPECT_EQ(boss->dizzyStars, nullptr);
}

TEST_F(ActorPass, IconModesCountsBloodNodesAndMoneyDrops)
{
    FakeBattleIcon icon;
    FakeEnemyServices enemies(trace);
    RecordingActor* boss = Join("BOSS", 20);
    RecordingActor* grunt = Join("ZAKO", 5);
    // Without an icon object there is nothing to switch, so the answer is false.
    EXPECT_FALSE(boss->SetBattleIconMode(true));
    // Both actors share one icon, so its log shows the calls of the two in the order they were
    // made.
    boss->battleIcon = grunt->battleIcon = &icon;
    boss->ShowBattleIcon(true);
    EXPECT_TRUE(boss->SetBattleIconMode(true));
    EXPECT_TRUE(grunt->SetBattleIconMode(false));
    grunt->BumpIconCount();
    grunt->BumpIconCount();
    EXPECT_EQ(icon.calls, (std::vector<std::string>{"on 0", "off 0", "on 1", "off 2", "count 1", "count 2"}));

    boss->navelPosition = {1, 2, 3};
    // An amount of 0 drops nothing even with an actor given, while 70 with no actor does drop; the
    // amount alone makes the difference here.
    boss->DropMoney(0, grunt, false);
    boss->DropMoney(70, nullptr, true);
    EXPECT_EQ(trace.Count("money-drop 70 150"), 1) << trace.Text();
    EXPECT_EQ(trace.Count("money-drop 0 150"), 0);
}

TEST_F(ActorPass, ABossPatternTimerReloadsAndAdvancesWhileAGruntsRunsOut)
{
    // The fixed seed makes any draw from the C runtime's random numbers repeat from run to run.
    CrtSrand(1);
    RecordingActor* boss = Join("BOSS", 20);
    RecordingActor* grunt = Join("ZAKO", 5);
    RecordingActor* stopped = Join("STOP", 20);
    // Both timers run out within one pass. The boss's is loaded again with 60000 and its index
    // goes from 2 to 0; the grunt's stops at 0 and its index stays 2. The third timer, at -1, is
    // off and is not counted down.
    boss->patternTimer = grunt->patternTimer = 100;
    boss->patternIndex = grunt->patternIndex = 2;
    stopped->patternTimer = -1;
    ActorList::RunActorPass();
    EXPECT_EQ(boss->patternTimer, 60000);
    EXPECT_EQ(boss->patternIndex, 0);
    EXPECT_EQ(grunt->patternTimer, 0);
    EXPECT_EQ(grunt->patternIndex, 2);
    EXPECT_EQ(stopped->patternTimer, -1);

    // In the player's held state only the dizzy stars are kept up: no timers, no movement.
    player->heldState = true;
    // The first pass has traced a move for the boss, so the trace is emptied before the held state
    // is checked. The timer staying at 60000 shows that this pass took no time off it.
    trace.calls.clear();
    ActorList::RunActorPass();
    EXPECT_EQ(boss->patternTimer, 60000);
    EXPECT_EQ(trace.Count("BOSS:move"), 0) << trace.Text();
}

TEST_F(ActorPass, DeathBookkeepingCountsTheKillAndTheEntryUnlessTheActorOptsOut)
{
    // The two flags act apart from each other: one keeps the death out of totalKills, the other
    // keeps it from the entry, and the last row sets both. A grunt of kind 5 is not counted as a
    // kill even without flags, yet its entry is still updated.
    struct Case {
        const char* what;
        int32_t kind;
        uint32_t flags;
        int32_t kills;
        bool entryTouched;
    } cases[] = {
        {"boss", 20, 0, 1, true},
        {"no kill statistic", 20, kActorNoKillStat, 0, true},
        {"no entry bookkeeping", 44, kActorNoCmnObjBookkeeping, 1, false},
        {"grunt", 5, 0, 0, true},
        {"killed quietly", 20, kActorNoKillStat | kActorNoCmnObjBookkeeping, 0, false},
    };
    for (const Case& c : cases) {
        actors.clear();
        // The entry belongs to the manager and outlives each row, so it is set again every time. A
        // counted death takes spawnsLeft from 3 to 2 and sets respawnDelay to 30000.
        manager->cmnObjs[5].spawnsLeft = 3;
        manager->cmnObjs[5].respawnDelay = 0;
        // totalKills keeps growing from row to row, so the rows compare the difference and not the
        // total.
        const int32_t killsBefore = manager->totalKills;
        RecordingActor* dead = Join("DEAD", c.kind);
        dead->cmnObjIndex = 5;
        dead->flags |= c.flags;
        dead->Kill();
        // The player is locked on to the dead actor before the pass, which has to drop that target
        // so that the lock does not stay on a finished actor.
        player->lockOnTarget = dead;
        ActorList::RunActorPass();
        EXPECT_EQ(manager->totalKills - killsBefore, c.kills) << c.what;
        EXPECT_EQ(manager->cmnObjs[5].spawnsLeft, c.entryTouched ? 2 : 3) << c.what;
        EXPECT_EQ(manager->cmnObjs[5].respawnDelay, c.entryTouched ? 30000 : 0) << c.what;
        EXPECT_EQ(dead->finished, 1) << c.what;
        EXPECT_EQ(player->lockOnTarget, nullptr) << c.what;

        // Finished, it takes no further part in the pass.
        trace.calls.clear();
        ActorList::RunActorPass();
        EXPECT_EQ(trace.Text(), "") << c.what;
    }
}

TEST_F(ActorPass, AnEntryIndexOutsideTheTableIsLeftAlone)
{
    RecordingActor* dead = Join("DEAD", 20);
    // kCmnObjCount is the first index past the table, the closest value that must be turned away.
    // The death still runs to its end and marks the actor finished.
    dead->cmnObjIndex = ActorManager::kCmnObjCount;
    dead->Kill();
    ActorList::RunActorPass();
    EXPECT_EQ(dead->finished, 1);
}

TEST_F(ActorPass, LifeState4ResetsThePlayersDeathCounterAndStopsItsBladeHumOnce)
{
    RecordingActor* actor = Join("A", 20);
    // The state stays at 4 over two passes, yet the player is told once: kActorState4Handled marks
    // the actor as dealt with. The two moves show that the actor itself goes on as usual.
    actor->SetLifeState(4);
    ActorList::RunActorPass();
    ActorList::RunActorPass();
    EXPECT_EQ(player->calls, (std::vector<std::string>{"death-counter-reset", "hum-stop 1"}));
    EXPECT_NE(actor->flags & kActorState4Handled, 0u);
    EXPECT_EQ(trace.Count("A:move"), 2);
}

TEST_F(ActorPass, TheFrameStartStepsTheReactionRecordOnlyWhileBothItsBytesAreSet)
{
    // The step aims the record at the player; the still stick classes it still.
    player->position = {0.0f, 0.0f, 10.0f};
    RecordingActor* actor = Join("A", 5);
    ActorPadMover& record = *actor->reaction;
    // kRunning serves as a mark that a step overwrites with kStill. It is set once for all rows,
    // so the row that does step has to come last.
    record.directionClass = ActorPadMover::kRunning;
    for (const auto& [enabled, active, stepped] : {std::tuple{1, 0, false}, {0, 1, false}, {1, 1, true}}) {
        record.enabled = uint8_t(enabled);
        record.active = uint8_t(active);
        // Cleared for each row, so that a z of 1 can come only from this pass. The player is 10
        // away along z, and the record keeps the direction at unit length.
        record.toPlayer = {};
        ActorList::RunActorPass();
        EXPECT_EQ(record.toPlayer.z, stepped ? 1.0f : 0.0f) << enabled << active;
        EXPECT_EQ(record.directionClass, stepped ? ActorPadMover::kStill : ActorPadMover::kRunning)
            << enabled << active;
    }
}

TEST_F(ActorPass, TheVehicleSweepRunsOnStage46AndOn62UnlessItsVehicleIsInState2)
{
    // A slow probe makes a street object without collision solid: that shows the object was tested.
    StreetObject street;
    street.life = 1.0f;
    street.loadState = Actor::kLoaded;
    // Answering that it reacts is not enough for the sweep: it must pass over this actor, which
    // has none of a street object's data.
    Join("PROP", 1000)->reactsToVehicles = true; // answers yes, but is no street object
    // Vehicle state 2 stops the sweep on stage 62 but not on 46. The last two rows show the other
    // ways to get no test: a probe that cannot be built, and a stage that has no sweep.
    struct Case {
        int32_t stage;
        int32_t vehicleState;
        bool probeBuilds;
        bool tested;
    } cases[] = {{46, 2, true, true}, {62, 0, true, true}, {62, 2, true, false}, {46, 0, false, false}, {41, 0, true, false}};
    for (const Case& c : cases) {
        stage.stageId = c.stage;
        world.vehicleState = c.vehicleState;
        world.probeBuilds = c.probeBuilds;
        // The solid bit is the sign that the object was tested, so it is cleared before each pass;
        // otherwise one tested row would make the following rows look tested too.
        street.flags &= ~kActorSolid;
        ActorList::RunActorPass();
        EXPECT_EQ((street.flags & kActorSolid) != 0, c.tested) << c.stage << " " << c.vehicleState;
    }
}

TEST_F(ActorPass, TheSkipCounterLetsTheSixthNonPlayerActorDrawAndEveryOneAfterIt)
{
    std::vector<RecordingActor*> order;
    for (const char* name : {"H", "G", "F", "E", "D", "C", "B", "A"}) // A ends up first in the list
        order.insert(order.begin(), Join(name, 5));
    for (RecordingActor* actor : order)
        actor->flags |= kActorVisible;
    // Each non-player actor takes one off the counter. A to E bring it from 6 to 1 and are
    // skipped, F brings it to 0 and is drawn, and G and H follow with the counter resting at 0.
    player->skipCounter = 6;
    ActorList::DrawAll();
    EXPECT_EQ(trace.Text(), "F:late F:draw G:late G:draw H:late H:draw");
    EXPECT_EQ(player->skipCounter, 0);

    // A negative counter lets nothing through; an invisible actor gets its late step only.
    trace.calls.clear();
    player->skipCounter = -1;
    ActorList::DrawAll();
    EXPECT_EQ(trace.Text(), "");
    player->skipCounter = 0;
    // Each of these switches cuts a different part. A is invisible and keeps its late step, B is
    // drawn without one, C has its model hidden and keeps the late step, and the others, with
    // drawEnabled at 0, get neither.
    order[0]->flags &= ~kActorVisible;
    order[1]->flags |= kActorNoLateUpdate;
    order[2]->SetModelShown(false);
    for (size_t i = 3; i < order.size(); ++i)
        order[i]->drawEnabled = 0;
    ActorList::DrawAll();
    EXPECT_EQ(trace.Text(), "A:late B:draw C:late");
}

TEST_F(ActorPass, ThePlayerKindDrawsOnlyWhileThePlayersDrawSwitchIsOn)
{
    RecordingActor* body = Join("BODY", 1);
    body->flags |= kActorVisible;
    player->skipCounter = -1; // the player's own draw ignores the counter
    ActorList::DrawAll();
    // The trace is not cleared between the two draws, so a single late and draw pair in the text
    // shows that the second one added nothing.
    player->drawSwitch = false;
    ActorList::DrawAll();
    EXPECT_EQ(trace.Text(), "BODY:late BODY:draw");
}

TEST_F(ActorPass, ReleaseAnswersFalseWhileAnActorRefusesAndFreesTheTablesOnceAllAgree)
{
    RecordingActor* body = Join("BODY", 1);
    RecordingActor* busy = Join("BUSY", 5);
    RecordingActor* done = Join("DONE", 1000);
    // One refusal makes the whole pass answer false, but the other actors are still visited: DONE
    // is marked released without being finished, and BUSY is marked finished although it refused.
    // BODY, of kind 1, is passed over.
    busy->unloadAgrees = false;
    EXPECT_FALSE(ActorList::ReleaseAll());
    EXPECT_EQ(player->skipCounter, 6);
    EXPECT_EQ(busy->finished, 1);
    EXPECT_EQ(done->finished, 0);
    EXPECT_NE(done->flags2 & kActor2Released, 0u);
    EXPECT_EQ(body->flags2 & kActor2Released, 0u);
    EXPECT_EQ(trace.Count("free-tables"), 0);
    EXPECT_EQ(trace.Count("BODY:unload"), 0);

    // The caller has to repeat the pass until it answers true; the shared tables are freed in that
    // last call and not before, since an actor that refused may still be using them.
    busy->unloadAgrees = true;
    EXPECT_TRUE(ActorList::ReleaseAll());
    EXPECT_EQ(trace.Count("free-tables"), 1);
}

TEST_F(ActorPass, CuesFireByTheCueFlagForSubKind1AndByTheCountdownForTheOthers)
{
    // Later actors come first, so the list runs HIDDEN, FLAGGED, FIRST, SECOND.
    RecordingActor* second = Join("SECOND", 4);
    RecordingActor* first = Join("FIRST", 4);
    RecordingActor* flagged = Join("FLAGGED", 4);
    RecordingActor* hidden = Join("HIDDEN", 4);
    for (RecordingActor* actor : {first, second, flagged})
        actor->flags |= kActorVisible;
    flagged->kindSub = 1;
    // FIRST takes the countdown from 2 to 1 and SECOND takes it to 0 and fires. Neither FLAGGED
    // nor the invisible HIDDEN uses it up; had one of them done so, FIRST would have fired as
    // well.
    player->cueCountdown = 2;
    player->cueFlag = 0;
    ActorList::FireCues();
    EXPECT_EQ(trace.Text(), "SECOND:cue") << "the countdown goes down once per such actor";
    trace.calls.clear();
    // The countdown is left at 0 from the call before, so FIRST and SECOND both fire now, and the
    // flag adds FLAGGED.
    player->cueFlag = 1;
    ActorList::FireCues();
    EXPECT_EQ(trace.Text(), "FLAGGED:cue FIRST:cue SECOND:cue");
    (void)hidden;
}

// The frame start reads the body's aim points from the model's "Navel" and "Head" nodes; a model without
// them has both where the actor stands (not at the world's origin, where they began).
TEST_F(ActorPass, TheNavelAndHeadAreTheModelsNodesOrWhereTheActorStandsWithoutThem)
{
    // Sets only the height of the node, so Navel and Head end up at two different points and
    // cannot be mistaken for each other.
    auto node = [](const char* name, float y) {
        Gm2Writer::Node n = Gm2Node(name);
        n.translation[1] = y;
        return n;
    };
    struct Case {
        const char* what;
        std::vector<Gm2Writer::Node> children;
        bool hasNodes;
    };
    const Case cases[] = {
        {"with the nodes", {node("Navel", 10.0f), node("Head", 15.0f)}, true},
        {"without them", {}, false},
    };
    // The images outlive the models, whose release waits some frames.
    std::vector<std::unique_ptr<Gm2Image>> images;
    for (const Case& c : cases) {
        Gm2Writer writer;
        writer.roots = {Gm2Node("ROOT", c.children)};
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model =
            Model::CreateFromImage(images.back()->data(), images.back()->size(), 3, true, false, nullptr, 0);
        ASSERT_NE(model, nullptr) << c.what;
        RecordingActor* actor = Join("body", 3);
        actor->model = model;
        // Two places are tried with one actor, so a point read once and kept would fail at the
        // second.
        for (const Vec3 at : {Vec3{5.0f, 1.0f, 7.0f}, Vec3{-3.0f, 2.0f, 4.0f}}) {
            actor->position = at;
            // The model must be placed and its matrices worked out before PreUpdate, which reads
            // the nodes' world matrices and would otherwise see those of the place before.
            model->SetPosition(at.x, at.y, at.z);
            model->UpdateMatrices(nullptr, true);
            ASSERT_TRUE(actor->PreUpdate()) << c.what;
            const std::pair<const char*, Vec3> points[] = {{"Navel", actor->navelPosition},
                                                           {"Head", actor->headPosition}};
            for (const auto& [name, point] : points) {
                const ModelNode* found = model->FindNode(name, 0);
                EXPECT_EQ(found != nullptr, c.hasNodes) << c.what << " " << name;
                // The fourth column of the world matrix is the node's position. Without the node
                // the actor's own place is expected, (5, 1, 7) in the first round.
                const Vec3 expected = found != nullptr
                                          ? Vec3{found->world.m[0][3], found->world.m[1][3], found->world.m[2][3]}
                                          : at;
                EXPECT_FLOAT_EQ(point.x, expected.x) << c.what << " " << name;
                EXPECT_FLOAT_EQ(point.y, expected.y) << c.what << " " << name;
                EXPECT_FLOAT_EQ(point.z, expected.z) << c.what << " " << name;
            }
        }
        // The actor lives on in the fixture, so it must let go of the model before the release or
        // it would keep a pointer to it.
        actor->model = nullptr;
        Model::Release(model);
    }
}

} // namespace
