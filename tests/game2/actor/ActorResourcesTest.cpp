// What an actor gives back when it unloads, and its blood-splash nodes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game2/actor/ActorModelFixture.h"
#include "game2/motion/MotionSoundTable.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyServices.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/GdPackWriter.h"
#include "support/ravav/RslWriter.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

class ActorResources : public ActorModelFixture {
protected:
    // The tests here create tasks, so the task manager has to be ready before any test body runs.
    ActorResources() { TaskManager::Init(); }

    // The model is the actor's now: the fixture does not release it again.
    void HandOver(Model* model) { std::erase(models, model); }
};

TEST_F(ActorResources, UnloadReleasesEffectsAndTasksAtOnceButTheModelsOnlyOnceFinished)
{
    FakeEffectMaker effects(trace);
    FakeEnemyServices enemies(trace);
    FakeBattleIcon icon;
    RecordingActor* actor = Join("NPC", 44);
    actor->baseUnload = true;
    actor->loadState = Actor::kLoaded;
    actor->battleIcon = &icon;
    // One effect object is put in two slots, a blade trail and a heat effect, so a kill count of 2
    // below means one kill for each filled slot.
    actor->bladeTrails[0] = &effects.effect;
    actor->heatEffects[1] = &effects.effect;
    ASSERT_TRUE(actor->StartDizzyStars());
    Task* attached = new Task(kTaskClassBlackPlane);
    Task* owned = new Task(kTaskClassBlackPlane);
    actor->attachedTasks[4] = attached;
    actor->ownedTasks[9] = owned;
    Model* model = actor->model;
    HandOver(model);
    // An own table of one motion and an empty entry.
    LoadedMotion* image = loaded.back().get();
    Motion* motion = image->motion;
    // Takes the motion out of the fixture's image, because from here on the actor owns it and two
    // owners would release it twice.
    image->motion = nullptr;
    // The table comes from new[] and passes to the actor, which gives it back on Unload. The null
    // entry has to be stepped over there: the count of 2 deferred releases is the model plus the
    // one real motion.
    actor->motions = new Motion*[2]{motion, nullptr};
    actor->motionCount = 2;

    // The answer is false, yet icon, effects, stars and tasks are gone already and their slots are
    // cleared, so calling again does not release them twice. Model and load state stay until the
    // actor is finished.
    EXPECT_FALSE(actor->Unload()) << "not finished";
    EXPECT_EQ(icon.calls, (std::vector<std::string>{"kill"}));
    EXPECT_EQ(actor->battleIcon, nullptr);
    EXPECT_EQ(trace.Count("effect-kill"), 2);
    EXPECT_EQ(trace.Count("stars-stop"), 1);
    EXPECT_EQ(enemies.forgotten, actor);
    EXPECT_EQ(actor->attachedTasks[4], nullptr);
    EXPECT_EQ(actor->ownedTasks[9], nullptr);
    EXPECT_EQ(actor->model, model);
    EXPECT_EQ(actor->loadState, Actor::kLoaded);

    // With finished set, the second call can go through: it clears the model, the motions and the
    // load state.
    actor->finished = 1;
    EXPECT_TRUE(actor->Unload());
    EXPECT_EQ(actor->model, nullptr);
    EXPECT_EQ(actor->motions, nullptr);
    EXPECT_EQ(actor->loadState, 0);
    EXPECT_EQ(deferred.Count(), 2u) << "the model and the motion wait for the render thread";
    // The releases are only queued by Unload; running them here frees the model and the motion
    // before the test ends.
    deferred.RunAll();
}

TEST_F(ActorResources, AGruntLeavesItsSharedMotionsAndWaitsForItsTaskHandles)
{
    RecordingActor* grunt = Join("ZAKO", 5);
    grunt->baseUnload = true;
    // Finished from the start, so the task behind taskHandle2 is the one thing left that can hold
    // up the unload.
    grunt->finished = 1;
    HandOver(grunt->model);
    Task* busy = new Task(kTaskClassBlackPlane);
    grunt->taskHandle2 = TaskHandle(busy);
    // While the task is alive the model must stay too, and the caller has to ask again later.
    EXPECT_FALSE(grunt->Unload());
    EXPECT_NE(grunt->model, nullptr);
    busy->Kill(); // pending: freed at once
    EXPECT_TRUE(grunt->Unload());
    EXPECT_EQ(grunt->taskHandle2.task, nullptr);
    // The motion table is shared by the grunts, so the pointer and the entries must come through
    // one grunt's unload unharmed; freeing them would take the motions from the others.
    EXPECT_EQ(grunt->motions, table.data());
    EXPECT_EQ(grunt->motions[3], table[3]);
    deferred.RunAll();
}

TEST_F(ActorResources, BloodNodesTakeSixFreeEntriesAndReleaseOnlyFinishedSplashesUnlessForced)
{
    RecordingActor* actor = Join("NPC", 44);
    EXPECT_FALSE(actor->AttachNodeEffect("A", 600)) << "other kinds look in the second model";
    // The actor's own model is put in as the second model too, because kind 44 looks for its nodes
    // there and this one has the nodes A and B. The name NONE still fails, so a missing node takes
    // up no entry.
    actor->subModel = actor->model;
    EXPECT_FALSE(actor->AttachNodeEffect("NONE", 600));
    // The same node may be used more than once: A and B take turns over the six entries, and the
    // timers run from 600 to 605, so entry 5 holds 605.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(actor->AttachNodeEffect(i % 2 == 0 ? "A" : "B", 600 + i)) << i;
    EXPECT_FALSE(actor->AttachNodeEffect("A", 600)) << "a seventh";
    EXPECT_EQ(actor->bloodNodes[5].timer, 605);

    Task* splash = new Task(kTaskClassBlackPlane);
    actor->bloodNodes[2].effect = splash;
    // The serial is stored beside the pointer, so the entry is tied to this very task and not just
    // to an address that a later task could have.
    actor->bloodNodes[2].effectSerial = splash->serial;
    // The splash is still running, so the unforced call leaves it alone and answers false. The
    // forced one clears both the effect and the node, which makes the entry free again.
    EXPECT_FALSE(actor->ReleaseBloodNodes(false));
    EXPECT_EQ(actor->bloodNodes[2].effect, splash);
    EXPECT_TRUE(actor->ReleaseBloodNodes(true));
    EXPECT_EQ(actor->bloodNodes[2].effect, nullptr);
    EXPECT_EQ(actor->bloodNodes[2].node, nullptr);
    EXPECT_NE(actor->bloodNodes[0].node, nullptr) << "entries without a splash are not visited";
    // The second model is the same object as the first, so the extra pointer is dropped before the
    // fixture cleans up.
    actor->subModel = nullptr;
}

} // namespace

namespace {

class ActorLoad : public ActorModelFixture {
protected:
    ActorLoad() : effects(trace), interface(trace) { TaskManager::Init(); }

    // The stage's non-player list with one actor list: "MODEL", weapons and motions as named tables.
    void StageWith(const std::vector<std::string>& weapons, const std::vector<std::string>& motionNames)
    {
        // Builds the list from the inside out: models, weapons and motions first, then the actor's
        // own list, then the table of resources around it. The nodes WPN_R and WPN_L are the
        // places a boss's weapons are attached to.
        Gm2Writer model;
        model.roots = {Gm2Node("WPN_R"), Gm2Node("WPN_L")};
        // Nested tables keep their names in the list's own string table, as the files are made.
        RslWriter bodies;
        bodies.stringTable = false;
        bodies.Item("NPC0001.gm2", model.Build(false));
        RslWriter arms;
        arms.stringTable = false;
        for (const std::string& name : weapons) {
            Gm2Writer weapon;
            weapon.roots = {Gm2Node("LASERT"), Gm2Node("LASERB")};
            arms.Item(name, weapon.Build(false));
        }
        RslWriter moves;
        moves.stringTable = false;
        for (const std::string& name : motionNames) {
            Ga2Writer motion;
            motion.roots = {KeyedTrack("WPN_R", {}, 6000)};
            moves.Item(name, motion.Build(false));
        }
        RslWriter npc;
        // The weapon table is left out altogether when no names are given, so a test can also load
        // an actor whose list has no such table.
        npc.Table("MODEL", bodies);
        if (!weapons.empty())
            npc.Table("WEAPON", arms);
        npc.Table("MOTION", moves);
        RslWriter resources;
        resources.Item("NPC0001.RSL", npc.Build(false));
        RslWriter list;
        list.Table("NPCRSL", resources);
        // The table is opened over these bytes, so they are kept in a member and must not be
        // changed or freed while rslList is in use.
        stageBytes = list.Build(false);
        stage.rslList = RslTable::Open(stageBytes.data(), uint32_t(stageBytes.size()));
        stage.fromRsl = true;
    }
    // The destructor's body runs before the members go, so the stage lets go of the table before
    // stageBytes is freed.
    ~ActorLoad() override { stage.rslList = nullptr; }

    FakeEffectMaker effects;
    FakeInterfaceServices interface;
    Bytes stageBytes;
};

TEST_F(ActorLoad, ModelOneWeaponAndMotionsComeFromTheActorsList)
{
    StageWith({"WPNA.gm2"}, {"NPC_IDLE.ga2", "NPC_WALK.ga2", "x"});
    RecordingActor* actor = Join("NPC", 44);
    // Join hands out an actor that already has a model and motions; they are cleared so that
    // whatever is found afterwards was loaded here.
    actor->model = nullptr;
    actor->motions = nullptr;
    actor->motionCount = 0;
    actor->typeId = 0;
    actor->baseUnload = true;
    // Naming the class calls the base's own loader directly, even where the recording actor
    // overrides it.
    ASSERT_TRUE(actor->Actor::LoadResources());
    EXPECT_EQ(actor->loadState, Actor::kLoaded);
    ASSERT_NE(actor->model, nullptr);
    EXPECT_STREQ(actor->name, "NPC0001");
    EXPECT_NE(actor->weaponModel1, nullptr);
    EXPECT_EQ(actor->weaponModel2, nullptr) << "one weapon item";
    // The unusable third name still counts and leaves a null entry, so a motion's index stays the
    // same as its place in the list.
    ASSERT_EQ(actor->motionCount, 3);
    EXPECT_NE(actor->motions[0], nullptr);
    EXPECT_NE(actor->motions[1], nullptr);
    EXPECT_EQ(actor->motions[2], nullptr) << "a name too short for a motion is left out";
    EXPECT_EQ(actor->motionId, 0) << "the first motion starts at once";
    EXPECT_EQ(trace.Count("no-guard"), 1);
    EXPECT_EQ(trace.Count("sword-trail 10"), 0) << "only bosses take their weapons in hand";

    actor->finished = 1;
    EXPECT_TRUE(actor->Unload());
    EXPECT_EQ(actor->model, nullptr);
    EXPECT_EQ(actor->loadState, 0);
}

TEST_F(ActorLoad, ABossTakesItsWeaponsInHandAndAMissingListLeavesNoModel)
{
    StageWith({"WPNA.gm2", "WPNB.gm2"}, {"BOSS_IDLE.ga2"});
    RecordingActor* boss = Join("BOSS", 20);
    boss->model = nullptr;
    boss->motions = nullptr;
    boss->motionCount = 0;
    boss->typeId = 0;
    boss->baseUnload = true;
    ASSERT_TRUE(boss->Actor::LoadResources());
    ASSERT_NE(boss->weaponModel2, nullptr);
    // The first weapon of the list goes to the right-hand node and the second to the left, so the
    // order of the items in the table matters.
    EXPECT_EQ(boss->weaponModel1->attachedTo, boss->model->FindNodeByName("WPN_R"));
    EXPECT_EQ(boss->weaponModel2->attachedTo, boss->model->FindNodeByName("WPN_L"));
    boss->finished = 1;
    EXPECT_TRUE(boss->Unload());

    RecordingActor* lost = Join("LOST", 44);
    lost->model = nullptr;
    lost->motions = nullptr;
    lost->motionCount = 0;
    // The stage holds one list, found with type id 0, so id 5 finds none. The load still answers
    // true and marks the actor loaded; a caller has to check the model itself before using it.
    lost->typeId = 5;
    EXPECT_TRUE(lost->Actor::LoadResources());
    EXPECT_EQ(lost->model, nullptr);
    EXPECT_EQ(lost->motions, nullptr);
    EXPECT_EQ(lost->loadState, Actor::kLoaded);
}

TEST_F(ActorLoad, AnActorTheManagerSpawnsTakesItsEntrysKindObjectIdAndIndexAndLoadsThatList)
{
    // A stage script's boss: an entry whose object id numbers its resource list. The actor class keeps the
    // base's spawn fields, as the bosses do.
    StageWith({}, {"BOSS_IDLE.ga2"});
    RecordingActor* boss = nullptr;
    world.makeWith = [&](const ActorOrder& order) -> ManagedActor* {
        // Joined with kind -1, so the 23 found later can only have been written by the manager
        // after this function returned.
        boss = Join("BOSS", -1);
        boss->model = nullptr;
        boss->motions = nullptr;
        boss->motionCount = 0;
        boss->baseUnload = true;
        EXPECT_EQ(order.kind, 23);
        return boss;
    };
    // AddCmnObj only registers the entry and returns its index; the actor is made in
    // UpdateCmnObjs, which calls the function above. That is why boss is still null up to that
    // call.
    const int32_t entry = manager->AddCmnObj(0, 23, 1, {0, 0, 40}, {0, 3.0f, 0}, 1, 0);
    ASSERT_GE(entry, 0);
    manager->UpdateCmnObjs();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(manager->GetCmnObjActor(entry), boss);
    EXPECT_EQ(boss->kind, 23);
    EXPECT_EQ(boss->typeId, 0) << "the entry's object id";
    EXPECT_EQ(boss->cmnObjIndex, entry);
    // Loading has to wait until the manager has filled in the fields, because the type id picks
    // the list: 0 leads to NPC0001.
    ASSERT_TRUE(boss->Actor::LoadResources());
    ASSERT_NE(boss->model, nullptr) << "the list the object id numbers";
    EXPECT_STREQ(boss->name, "NPC0001");
    boss->finished = 1;
    EXPECT_TRUE(boss->Unload());
    // The fixture's own list frees the actor, so the manager's slot must not go on pointing at it.
    manager->actorSlots[manager->cmnObjs[entry].actorSlot] = nullptr;
}

TEST_F(ActorLoad, TheActorsMotionSoundEntryFollowsItsResourceNameAndItsModelTakesTheGroupAndTheKind)
{
    StageWith({}, {"NPC_IDLE.ga2"});
    // The list's item is "NPC0001.RSL": the first prefix that begins it is taken, the first entry when none
    // does; without a table there is no entry and the model is told nothing.
    struct Case {
        // The order of the lines decides, not the length of the prefix: NPC wins in the second
        // table although NPC00 fits better. In the third, npc differs in case and NPC0001.RSLX is
        // longer than the item's name, so neither begins it and the first entry, ZAKO 9, is taken.
        const char* table;
        const char* prefix; // null: no entry
        int32_t group;
    };
    const Case cases[] = {
        {"ZAKO 9\nNPC00 12\nNPC 13\n", "NPC00", 12},
        {"ZAKO 9\nNPC 13\nNPC00 12\n", "NPC", 13},
        {"ZAKO 9\nnpc 14\nNPC0001.RSLX 15\n", "ZAKO", 9},
        {"# none\n", nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const std::string text = c.table;
        const Bytes packImage = GdPackWriter().Add(MotionSoundTable::kItemName, Bytes(text.begin(), text.end())).Build();
        std::vector<uint8_t> image(packImage.begin(), packImage.end());
        GdPack pack;
        ASSERT_TRUE(pack.Index(image.data(), uint32_t(image.size())));
        // The pack is local to this round, so the global pointer is set just for the load and
        // cleared right after. The entries are still found later, when the actor loads.
        GdPackInstance = &pack;
        MotionSoundTable::Load();
        GdPackInstance = nullptr;

        RecordingActor* actor = Join("NPC", 44);
        actor->model = nullptr;
        actor->motions = nullptr;
        actor->motionCount = 0;
        actor->typeId = 0;
        actor->baseUnload = true;
        ASSERT_TRUE(actor->Actor::LoadResources());
        ASSERT_NE(actor->model, nullptr);
        // With no table the two set marks on the model must stay 0, which tells a model that was
        // given nothing apart from one that was given a group or a kind.
        if (c.prefix == nullptr) {
            EXPECT_EQ(actor->motionSoundTable, nullptr);
            EXPECT_EQ(actor->model->soundGroupSet, 0);
            EXPECT_EQ(actor->model->ownerKindSet, 0);
        } else {
            ASSERT_NE(actor->motionSoundTable, nullptr);
            EXPECT_STREQ(actor->motionSoundTable->prefix, c.prefix);
            EXPECT_EQ(actor->model->soundGroup, c.group);
            EXPECT_EQ(actor->model->soundGroupSet, 1);
            EXPECT_EQ(actor->model->ownerKind, 44);
            EXPECT_EQ(actor->model->ownerKindSet, 1);
        }
        actor->finished = 1;
        EXPECT_TRUE(actor->Unload());
    }
    // The table is shared by the whole program, so it is emptied here; otherwise the entries of a
    // row would stay for the tests that follow.
    MotionSoundTable::Load(); // no pack: the game's table is empty again
    EXPECT_EQ(MotionSoundTable::Find("NPC0001.RSL"), nullptr);
}

} // namespace
