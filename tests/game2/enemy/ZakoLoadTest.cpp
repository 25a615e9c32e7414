// The grunt's object: its rank by difficulty, the shared motion lists, its model's texture variation, its
// state table and entry, the script hooks, the appearance kinds and the question mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game2/enemy/AiState.h"
#include "game2/enemy/ZakoKinds.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/Gct0Writer.h"
#include "support/game2/LoadedMotion.h"
#include "support/ravav/RslWriter.h"
#include "ZakoFixture.h"

namespace {

// Makes a table that will sit inside another one, without a string table of its own. Every table
// passed to Table() here comes from this helper, while each RslWriter that is turned into bytes
// with Build(true) keeps the default setting.
RslWriter Nested()
{
    RslWriter table;
    table.stringTable = false;
    return table;
}

// Every motion in these tests has this same content: one root track over a length of 6000. Motions
// can therefore be told apart only by pointer, by id or by item name, never by what they hold.
Bytes MotionImage()
{
    Ga2Writer w;
    w.length = 6000;
    w.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, 6000)};
    return w.Build(false);
}

// A resource list whose "MOTION" table holds motions of these item names.
Bytes MotionList(const std::vector<std::string>& names)
{
    RslWriter motions = Nested();
    // Item order matters: an item's position in the list becomes the motion's id within that list,
    // so the second name given here is the one found under id 1 of the common motions.
    for (const std::string& name : names)
        motions.Item(name, MotionImage());
    RslWriter list;
    list.Table("MOTION", motions);
    return list.Build(true);
}

Bytes Texture(uint16_t width)
{
    Gct0Writer w;
    w.width = width;
    w.height = 4;
    return w.Build();
}

// Gives each test real stage data in memory instead of a file. WriteStage has to run before a
// grunt loads, because loading looks up the motions, the model and the textures in the list it
// leaves in the stage.
class ZakoLoad : public ZakoFixture {
protected:
    // The stage's NPC data: the common motions of group 0 (ZAKOCMNMOT_A, with names of every length), the
    // pipe's motions and the resource list of NPC 0 with its model and two textures, the first of which
    // is not a variation the pipe grunt names.
    void WriteStage(const std::vector<std::string>& commonNames)
    {
        RslWriter common = Nested();
        common.Item("LIST", MotionList(commonNames));
        RslWriter pipe = Nested();
        pipe.Item("LIST", MotionList({"ZPIPE000.GA2", "ZPIPE001.GA2"}));
        Gm2Writer model;
        model.materials.resize(1);
        model.materials[0].name = "M";
        model.roots = {Gm2Node("A")};
        RslWriter models = Nested();
        models.Item("EAA.GM2", model.Build(true));
        RslWriter textures = Nested();
        // This item must stay first: the fallback for a missing variation takes the first texture
        // of the table. The widths 8 and 16 differ so that a test can tell which of the two a
        // grunt ended up with.
        textures.Item("EAAXXXX.BIN", Texture(8));
        textures.Item("EAA0001.BIN", Texture(16));
        RslWriter npc;
        npc.Table("MODEL", models);
        npc.Table("TEXTURE", textures);
        RslWriter resources = Nested();
        resources.Item("NPC000", npc.Build(true));
        RslWriter defs;
        defs.Table("ZAKOCMNMOT_A", common);
        defs.Table("ZAKOPIPEMOT", pipe);
        defs.Table("NPCRSL", resources);
        // The nesting, from outside in, is NPCRSL, NPCDEF, then the motion tables beside a second
        // NPCRSL, then NPC000 with MODEL and TEXTURE. The name NPCRSL occurs at two levels, and
        // they are different tables.
        RslWriter npcList = Nested();
        npcList.Item("NPCDEF", defs.Build(true));
        RslWriter list;
        list.Table("NPCRSL", npcList);
        // The image is held in a member because the opened table, and the motions that grunts load
        // from it, go on reading these bytes after WriteStage has returned.
        stageBytes = std::make_unique<AlignedImage>(list.Build(true));
        stage.stageList = RslTable::Open(stageBytes->data(), stageBytes->size);
        stage.stateValue = 17;
    }

    // Sets the type and rank before loading, since the rank decides which texture variation is
    // asked for. The group is -1 because any real group would turn the rank into 0. A failed load
    // is reported, but the grunt is still returned, so callers check the parts they depend on.
    std::unique_ptr<ZakoPipe> LoadedPipe(int32_t rank)
    {
        auto grunt = std::make_unique<ZakoPipe>();
        grunt->typeId = 0;
        grunt->SetGroupIds(rank, -1);
        EXPECT_TRUE(grunt->LoadResources());
        return grunt;
    }

    // Must outlive every grunt that loaded from it. The grunts are locals of the test bodies, so
    // they are gone before the fixture releases this image.
    std::unique_ptr<AlignedImage> stageBytes;
};

TEST_F(ZakoLoad, TwoGruntsOfOneGroupShareTheCommonMotionsLoadedOnce)
{
    WriteStage({"ZKA0000.GA2", "ZKA0001.GA2", "ZKA0002.GA2"});
    // The motion lists and their load counter are static and outlive a single test, so the check
    // is on the increase, not on an absolute count.
    const int32_t loadsBefore = Zako::commonMotions[0].loads;
    auto first = LoadedPipe(1);
    auto second = LoadedPipe(1);
    EXPECT_EQ(Zako::commonMotions[0].loads, loadsBefore + 1);
    ASSERT_EQ(Zako::commonMotions[0].count, 3);
    ASSERT_NE(first->FindMotionById(2), nullptr);
    EXPECT_EQ(first->FindMotionById(2), second->FindMotionById(2));
    // Ids from the common count (108) on come from the kind's own list.
    EXPECT_EQ(first->FindMotionById(108), Zako::kindMotions[kZakoPipe].motions[0]);
    EXPECT_NE(first->FindMotionById(109), nullptr);
    // The border between the two lists is the fixed 108, not the three motions really loaded. Id 3
    // therefore finds nothing and does not run on into the pipe's list, whereas 109 is that list's
    // item 109 - 108 = 1.
    EXPECT_EQ(first->FindMotionById(3), nullptr) << "past the common list";
    EXPECT_EQ(first->FindMotionById(110), nullptr) << "past the kind's list";
    EXPECT_EQ(first->FindMotionById(-1), nullptr);
    // A motion that exists resolves to its own id; one that the list lacks resolves to -1.
    EXPECT_EQ(first->ResolveMotion(1), 1);
    EXPECT_EQ(first->ResolveMotion(50), -1);
    // Names lose their four-character extension.
    first->motionId = 1;
    EXPECT_STREQ(first->GetMotionName(), "ZKA0001");
    first->motionId = 109;
    EXPECT_STREQ(first->GetMotionName(), "ZPIPE001");
    // The lists read the stage's data: they go with the last grunt that holds them.
    first->finished = 1;
    // Unloading the first grunt gives up its hold only. The second still uses the shared list, so
    // all three motions must remain.
    ASSERT_TRUE(first->Unload());
    EXPECT_EQ(Zako::commonMotions[0].count, 3);
    // Destroying a grunt without calling Unload must give up its hold as well; as this was the
    // last one, both the common list and the pipe's list are emptied.
    second.reset();
    EXPECT_EQ(Zako::commonMotions[0].count, 0);
    EXPECT_EQ(Zako::commonMotions[0].holders, 0);
    EXPECT_EQ(Zako::kindMotions[kZakoPipe].count, 0);
}

TEST_F(ZakoLoad, AMotionNameOfTheWrongLengthLoadsTheMotionUnnamedInsteadOfStopping)
{
    // The first name is shorter than the extension that would be cut off, and the third is far
    // longer than a usual name. Both still take up their place in the list, which is why the good
    // name between them keeps id 1.
    WriteStage({"ABC", "ZKA0001.GA2", "AVERYLONGMOTIONNAME.GA2"});
    auto grunt = LoadedPipe(1);
    ASSERT_EQ(Zako::commonMotions[0].count, 3);
    for (int32_t id : {0, 2}) {
        EXPECT_NE(grunt->FindMotionById(id), nullptr) << id;
        grunt->motionId = id;
        EXPECT_STREQ(grunt->GetMotionName(), "") << id;
    }
    grunt->motionId = 1;
    EXPECT_STREQ(grunt->GetMotionName(), "ZKA0001");
}

TEST_F(ZakoLoad, AMissingTextureVariationFallsBackToTheFirstTexture)
{
    WriteStage({"ZKA0000.GA2"});
    // At the first difficulty the rank drops by one: rank 2 names EAA0001, rank 1 names EAA0000 (missing).
    auto named = LoadedPipe(2);
    auto missing = LoadedPipe(1);
    ASSERT_NE(named->model, nullptr);
    EXPECT_EQ(named->textureLoaded, 1);
    EXPECT_EQ(named->texture.width, 16);
    // The loaded flag is 1 for an exact match and for the fallback alike, so only the width shows
    // which texture was taken.
    EXPECT_EQ(missing->textureLoaded, 1);
    EXPECT_EQ(missing->texture.width, 8) << "the first item of the TEXTURE table";
}

TEST_F(ZakoLoad, LoadingEntersTheIdleStateAsItsOwnSuccessorWithTheGlobalStateSet)
{
    WriteStage({"ZKA0000.GA2"});
    // The trace and the fake states are declared before the grunt so that they outlive it:
    // unloading calls Exit on the state the grunt is in.
    CallTrace states;
    FakeAiState idle(states, "idle"), global(states, "global"), observe(states, "observe");
    roster.states = {{0, &idle}, {1, &global}, {3, &observe}};
    auto grunt = LoadedPipe(1);
    // Idle is already the current state when loading switches to it, so its Exit runs once before
    // its first Enter; a state's Exit must cope with that. The global state is set without being
    // entered, hence no call from it in the trace.
    EXPECT_EQ(states.Text(), "idle.exit idle.enter");
    EXPECT_EQ(grunt->stateIndex, 0);
    EXPECT_EQ(grunt->previousIndex, -1);
    EXPECT_EQ(grunt->fsm->globalState, &global);
    EXPECT_EQ(grunt->loadState, Actor::kLoaded);
    EXPECT_EQ(grunt->walkSpeed, 0.245f);
    EXPECT_EQ(grunt->ranges[7], 90.0f);
    EXPECT_EQ(grunt->decisionDice, 3);
    EXPECT_EQ(grunt->StateAt(48), nullptr);
    EXPECT_EQ(trace.Count("bullets.create 30"), 0) << "a pipe keeps no bullet list";

    // The script hooks switch through the table with the state-change timer set.
    states.calls.clear();
    // Cleared first, so that the 4 checked below can only come from this switch.
    grunt->stateChangeTimer = 0;
    grunt->ScriptReleaseControl();
    EXPECT_EQ(states.Text(), "idle.exit observe.enter");
    EXPECT_EQ(grunt->stateIndex, 3);
    EXPECT_EQ(grunt->previousIndex, 0);
    EXPECT_EQ(grunt->stateChangeTimer, 4);
    grunt->finished = 1;
    ASSERT_TRUE(grunt->Unload());
    EXPECT_EQ(states.calls.back(), "observe.exit") << "the unload leaves the current state";
}

TEST_F(ZakoLoad, TheShootingAndKnifeKindsKeepABulletListThatTheirUnloadFrees)
{
    WriteStage({"ZKA0000.GA2"});
    // Three kinds that keep a bullet list and one, the last, that does not, so the same calls are
    // checked both for happening and for staying away.
    for (ActorClass actorClass : {ActorClass::kZakoHandGun, ActorClass::kZakoKnife, ActorClass::kZakoFiveMachineGun,
                                  ActorClass::kZakoNihonto}) {
        ActorOrder order;
        order.actorClass = actorClass;
        std::unique_ptr<Zako> grunt(MakeGrunt(order));
        ASSERT_NE(grunt, nullptr);
        grunt->typeId = 0;
        trace.calls.clear();
        // The result is not looked at: the stage data holds only the pipe's own motion list, and
        // what matters here is whether the bullet list gets created.
        grunt->LoadResources();
        const bool keeps = actorClass != ActorClass::kZakoNihonto;
        EXPECT_EQ(trace.Count("bullets.create 30"), keeps ? 1 : 0) << grunt->weaponKind;
        // A negative timer means that no question mark is showing, so it does not hold back Think.
        grunt->questionTimer = -1;
        grunt->Think();
        EXPECT_EQ(trace.Count("bullets.update"), keeps ? 1 : 0) << grunt->weaponKind;
        grunt->finished = 1;
        EXPECT_TRUE(grunt->Unload());
        EXPECT_EQ(trace.Count("bullets.free"), keeps ? 1 : 0) << grunt->weaponKind;
    }
}

TEST_F(ZakoLoad, TheFactoryMakesEachKindWithItsFamilysGroupAndTurnFrames)
{
    struct Case {
        ActorClass actorClass;
        int16_t weaponKind;
        int32_t group;
        float turnFrames;
        int32_t commonCount, walkForward;
    };
    // The walk-forward motion is item 1 of the kind's own list, so its id is the common count plus
    // one: 108 gives 109 and the knife's 113 gives 114. Kinds of one group, such as pipe and bat,
    // share the same count.
    const Case cases[] = {
        {ActorClass::kZakoPipe, 0, 0, 6.0f, 108, 109},        {ActorClass::kZakoBat, 1, 0, 6.0f, 108, 109},
        {ActorClass::kZakoKnife, 4, 1, 4.0f, 113, 114},       {ActorClass::kZakoKakuto, 5, 2, 10.0f, 111, 112},
        {ActorClass::kZakoChainSaw, 9, 3, 24.0f, 110, 111},   {ActorClass::kZakoFiveNata, 10, 4, 6.0f, 108, 109},
        {ActorClass::kZakoFiveMachineGun, 12, 4, 6.0f, 108, 109},
    };
    for (const Case& c : cases) {
        ActorOrder order;
        order.actorClass = c.actorClass;
        // The factory hands over ownership of a raw pointer, and returns null for a class that is
        // not a grunt, as the last check shows.
        std::unique_ptr<Zako> grunt(MakeGrunt(order));
        ASSERT_NE(grunt, nullptr);
        EXPECT_EQ(grunt->weaponKind, c.weaponKind);
        EXPECT_EQ(grunt->kind, c.weaponKind + 3);
        EXPECT_EQ(grunt->motionGroup, c.group);
        EXPECT_EQ(grunt->turnFrames, c.turnFrames);
        EXPECT_EQ(grunt->GetCommonMotionCount(), c.commonCount);
        EXPECT_EQ(grunt->GetKindMotion(1), c.walkForward);
    }
    ActorOrder other;
    other.actorClass = ActorClass::kCommonCharacter;
    EXPECT_EQ(MakeGrunt(other), nullptr);
}

// Supplies a main task with a progress record, which the difficulty setting needs before
// SetGameLevel can be used.
class ZakoRank : public ZakoFixture {
protected:
    ZakoRank()
    {
        TaskManager::Init();
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        record = std::make_unique<GameProgressRecord>();
        main->progress = record.get();
    }
    ~ZakoRank() override
    {
        // The record belongs to the unique_ptr, so the task lets go of it before it is killed and
        // flushed. Clearing the current main task keeps later tests from finding a dead one.
        main->progress = nullptr;
        MainTask::current = nullptr;
        main->Kill();
        TaskManager::Flush();
    }
    YbGameTask* main = nullptr;
    std::unique_ptr<GameProgressRecord> record;
};

TEST_F(ZakoRank, TheRankFollowsTheDifficultyAndAGroupMakesItZero)
{
    struct Case {
        int32_t difficulty, rank, group;
        int32_t resultRank, resultGroup;
        uint8_t rankFive;
    };
    // The first difficulty lowers the rank by one, the second keeps it and the third raises it;
    // results stay within 0 to 4. The limit comes before the lowering: rank 5 at difficulty 0
    // becomes 4, then 3. The flag is set for a requested 5 exactly, not for 9. A group forces rank
    // 0 at any difficulty tried.
    const Case cases[] = {
        {0, 2, -1, 1, -1, 0}, {0, 0, -1, 0, -1, 0},  {1, 2, -1, 2, -1, 0}, {1, 9, -1, 4, -1, 0},
        {1, -3, -1, 0, -1, 0}, {2, 0, -1, 3, -1, 0}, {2, 3, -1, 4, -1, 0}, {2, 4, -1, 4, -1, 0},
        {1, 5, -1, 4, -1, 1},  {0, 5, -1, 3, -1, 1}, {1, 3, 7, 0, 7, 0},   {2, 1, 2, 0, 2, 0},
    };
    for (const Case& c : cases) {
        ProgressOptions::SetGameLevel(c.difficulty);
        FakeZako grunt;
        grunt.SetGroupIds(c.rank, c.group);
        EXPECT_EQ(grunt.Rank(), c.resultRank) << c.difficulty << " " << c.rank << " " << c.group;
        EXPECT_EQ(grunt.Group(), c.resultGroup) << c.difficulty << " " << c.rank << " " << c.group;
        EXPECT_EQ(grunt.rankFiveFlag, c.rankFive) << c.difficulty << " " << c.rank;
    }
}

using ZakoHooks = ZakoFixture;

TEST_F(ZakoHooks, TheQuestionMarkHoldsTheThinkingForTwoSecondsThenGoesToDefence)
{
    CallTrace states;
    FakeAiState idle(states, "idle"), damage(states, "damage"), defence(states, "defence");
    roster.states = {{0, &idle}, {13, &damage}, {10, &defence}};
    FakeZako grunt;
    grunt.SetupStates();
    grunt.position = {1, 2, 3};
    // Starts below zero to show that the question mark lifts the life to a small positive value.
    grunt.life = -1.0f;
    EXPECT_TRUE(grunt.ShowQuestionMark());
    EXPECT_FALSE(grunt.ShowQuestionMark()) << "one at a time";
    EXPECT_EQ(trace.Count("question.create"), 1);
    // The mark floats 20 above the grunt, whose y is 2.
    EXPECT_EQ(effects.markAt.y, 22.0f);
    // The timer drops by 100 a frame, so 12000 lasts 120 frames, which is two seconds at 60 frames
    // a second.
    EXPECT_EQ(grunt.questionTimer, 12000);
    EXPECT_EQ(grunt.stateIndex, 13);
    EXPECT_FLOAT_EQ(grunt.life, 0.1f);
    ASSERT_FALSE(grunt.plays.empty());
    EXPECT_EQ(grunt.plays.back().motion, 6);
    EXPECT_TRUE(grunt.plays.back().loop);
    states.calls.clear();
    int thinks = 0;
    // Think returns false for as long as the mark holds the grunt back. The limit of 200 ends the
    // test if the timer never runs out.
    while (!grunt.Think()) {
        ++thinks;
        grunt.position.x += 1.0f;
        ASSERT_LT(thinks, 200);
    }
    // 120 frames count the 12000 down to 0, the next makes it negative and removes the mark, the one
    // after that thinks again.
    EXPECT_EQ(thinks, 122);
    EXPECT_EQ(trace.Count("question.fade 20"), 1);
    EXPECT_EQ(grunt.stateIndex, 10);
    // Only the start of the trace is compared, because the new state may already have been run and
    // added calls of its own.
    EXPECT_EQ(states.Text().find("damage.exit defence.enter"), 0u) << states.Text();
    // The grunt starts at x = 1 and moves by 1 after each held call, so it stands at x = n on call
    // n; 119 is where it stood on call 119.
    EXPECT_EQ(effects.markAt.x, 119.0f) << "the mark followed the grunt while it showed";
}

TEST_F(ZakoHooks, ScriptControlAndAttacks)
{
    CallTrace states;
    FakeAiState idle(states, "idle"), move(states, "move"), attack(states, "attack");
    roster.states = {{0, &idle}, {49, &move}, {50, &attack}};
    FakeZako grunt;
    grunt.SetupStates();
    // An odd speed, so that the reset to 1 by OnReactionStart can be seen.
    grunt.motionSpeed = 0.3f;
    grunt.OnReactionStart();
    EXPECT_EQ(grunt.stateIndex, 49);
    EXPECT_FLOAT_EQ(grunt.motionSpeed, 1.0f);
    EXPECT_TRUE(grunt.RequestReaction());
    EXPECT_EQ(grunt.stateIndex, 50);
    states.calls.clear();
    // In the middle of a combo a second request must not restart the attack state; it only raises
    // the flag that stops the combo.
    grunt.comboIndex = 2;
    EXPECT_TRUE(grunt.RequestReaction2());
    EXPECT_EQ(states.Text(), "") << "already attacking: no switch";
    EXPECT_EQ(grunt.comboStop, 1);
}

TEST_F(ZakoHooks, AppearanceKindsPlayAMotionOrEnterTheirState)
{
    struct Case {
        int32_t appearance;
        int32_t state;  // -1: stays in idle
        int32_t motion; // -1: none played
    };
    // Kinds 12 and 15 share state 40, kind 26 both enters a state and plays a motion, and kinds 8
    // and 22 end in idle with nothing played.
    const Case cases[] = {
        {0, 0, 108}, {1, 0, 51}, {9, 37, -1},  {11, 39, -1}, {12, 40, -1}, {15, 40, -1}, {14, 42, -1},
        {16, 43, -1}, {20, 47, -1}, {21, 28, -1}, {22, 0, -1}, {26, 36, 108}, {8, 0, -1},
    };
    for (const Case& c : cases) {
        CallTrace states;
        std::vector<std::unique_ptr<FakeAiState>> all;
        // The fakes of the previous case were destroyed along with its vector, so their pointers
        // must be dropped before the table is filled again.
        roster.states.clear();
        for (int32_t i = 0; i < kZakoStates; ++i) {
            // Entry 48 is left without a state, as in the loading test, where StateAt(48) is null.
            if (i == 48)
                continue;
            all.push_back(std::make_unique<FakeAiState>(states, std::to_string(i)));
            roster.states[i] = all.back().get();
        }
        FakeZako grunt;
        grunt.SetupStates();
        grunt.ApplyAppearance(c.appearance);
        EXPECT_EQ(grunt.stateIndex, c.state) << c.appearance;
        if (c.motion >= 0) {
            ASSERT_FALSE(grunt.plays.empty()) << c.appearance;
            EXPECT_EQ(grunt.plays.back().motion, c.motion);
        } else {
            EXPECT_TRUE(grunt.plays.empty()) << c.appearance;
        }
    }
    // The grunts from here on never run SetupStates; what is checked is what ApplyAppearance
    // leaves in their own fields.
    FakeZako faller;
    faller.position.y = 5.0f;
    faller.ApplyAppearance(2);
    // Kind 2 lifts the grunt 50 above where it was placed, 5 + 50 = 55, and marks it as falling.
    EXPECT_EQ(faller.position.y, 55.0f);
    EXPECT_EQ(faller.fallState, 1);
    FakeZako ambusher;
    ambusher.ApplyAppearance(23);
    EXPECT_EQ(ambusher.appearanceVariant, 2);
    EXPECT_EQ(ambusher.stateIndex, -1) << "no state at entry 48: nothing switches";
    FakeZako turret;
    turret.ApplyAppearance(21);
    EXPECT_EQ(turret.turretFlag, 1);
}

} // namespace
