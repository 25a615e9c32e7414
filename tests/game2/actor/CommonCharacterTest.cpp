// Common objects: their resources from the stage's object lists, hits through the destruction stages,
// destruction with its drops and effects, the break-away, their timers, fades and despawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game2/actor/ActorModelFixture.h"
#include "game2/actor/BoneEffectActorServices.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/actor/ModelBreakAway.h"
#include "game2/model/BoneEffectFixture.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/BreakApart.h"
#include "game2/player/PlayerInstall.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeBoneEffectWorld.h"
#include "support/game2/FakeBreakAway.h"
#include "support/game2/FakeCameraShake.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyServices.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/ravav/CommonObjectWriter.h"

namespace {

// Takes common objects from an in-memory object list through loading, hits, destruction,
// break-away, timers and despawn. Stage installs the list, Place makes and loads an object by its
// id, and Hit deals one blow, so a test calls them in that order. Most fakes write to the
// fixture's trace, while sounds have a log of their own that Played reads and empties.
// BreakingObject replaces the fake break-away with the real controller to follow the pieces
// themselves.
Bytes Motion60()
{
    Ga2Writer w;
    w.length = 6000;
    w.roots = {KeyedTrack("ROOT", {}, 6000)};
    return w.Build(false);
}

// A destruction model: levels B_LEVEL0 up to levels - 1 and the core node, under one root.
std::vector<Gm2Writer::Node> DestructionRoots(int levels, bool withTarget = false)
{
    Gm2Writer::Node root = Gm2Node("ROOT");
    for (int i = 0; i < levels; ++i)
        root.children.push_back(Gm2Node(("B_LEVEL" + std::to_string(i)).c_str()));
    Gm2Writer::Node core = Gm2Node("B_CORE");
    core.translation[1] = 5.0f;
    root.children.push_back(core);
    if (withTarget)
        root.children.push_back(Gm2Node("TARGET")); // names are stored upper-cased
    return {root};
}

// A list entry with just its id, material and model; tests add a radius, motions or a collision
// where they need them. The material sets the life and the sounds: 8 gives a life of 70, 50 gives
// 30.
CommonObjectFixture Object(int32_t id, uint32_t material, int levels)
{
    CommonObjectFixture object;
    object.objectId = id;
    object.material = material;
    object.roots = DestructionRoots(levels);
    return object;
}

// Owns the objects that Place makes, and the bytes behind the stage's object list, which must
// outlive them. Objects spawned by the manager belong to the manager instead.
class CommonObject : public ActorModelFixture {
protected:
    CommonObject() : effects(trace), enemies(trace), interface(trace)
    {
        TaskManager::Init();
        SetGameSoundSlots(&sound);
        GameFrame.secondsPerFrame = 1.0f / 60.0f;
        stage.stageId = 10;
        player->actor = Join("PLAYER", 1);
    }
    ~CommonObject() override
    {
        // Objects are unloaded while the stage bytes and the fakes still exist. The deferred calls
        // run after that, so whatever unloading queued is done before the members go.
        for (auto& object : objects) {
            object->finished = 1;
            object->Unload();
        }
        objects.clear();
        deferred.RunAll();
        SetGameSoundSlots(nullptr);
        // The list points into stageBytes, which is freed right after this body.
        stage.stageList = nullptr;
    }

    void Stage(const std::vector<CommonObjectFixture>& list)
    {
        // The table is opened over these bytes rather than a temporary, so they are kept in a
        // member for as long as the stage uses the list.
        stageBytes = std::make_unique<AlignedImage>(CommonObjectStageList(list));
        stage.stageList = RslTable::Open(stageBytes->data(), stageBytes->size);
        // Loading needs this state; with 16 LoadResources refuses.
        stage.stateValue = 17;
    }
    // An object of that id made as the factory makes it and loaded.
    template <typename Class = CommonCharacter>
    Class* Place(int32_t objectId)
    {
        auto* object = new Class();
        objects.emplace_back(object);
        object->kind = Actor::kKindCommonObject;
        // The id must be set before loading, which uses it to find the object's list.
        object->typeId = objectId;
        // EXPECT rather than ASSERT, as a gtest ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(object->LoadResources()) << objectId;
        return object;
    }
    void Hit(CommonCharacter* object, float damage, Actor* attacker = nullptr)
    {
        object->ReceiveDamage(damage, 0, 0, 0, 0.0f, 0, Vec3{0, 0, 1}, false, attacker);
    }
    // The sound ids played, in order.
    std::vector<int> Played()
    {
        std::vector<int> ids;
        for (const std::string& call : sound.calls)
            if (call.rfind("play ", 0) == 0)
                ids.push_back(std::stoi(call.substr(5)));
        // Emptying the log makes a call return just the sounds since the previous one.
        sound.calls.clear();
        return ids;
    }

    FakeEffectMaker effects;
    FakeEnemyServices enemies;
    FakeInterfaceServices interface;
    FakeGameSoundSlots sound;
    FakeCameraShake shake;
    std::unique_ptr<AlignedImage> stageBytes;
    std::vector<std::unique_ptr<CommonCharacter>> objects;
};

TEST_F(CommonObject, ItsListGivesModelMaterialLifeMotionsAndOwnCollision)
{
    StartGcCollWorld();
    CommonObjectFixture iron = Object(7, 8, 4);
    iron.radius = 12.0f;
    iron.motions = {{"OBJ7_IDLE.ga2", Motion60()}, {"", Motion60()}};
    GclfWriter::Node sphere;
    sphere.name = "BODY";
    sphere.radius = 5.0f;
    // The collision is optional, and emplace makes it present. Object 8 goes without one, which is
    // what sets the two apart below.
    iron.collision.emplace();
    iron.collision->nodes = {sphere};
    CommonObjectFixture bare = Object(8, 70, 1);
    Stage({iron, bare});

    CommonCharacter* object = Place(7);
    EXPECT_EQ(object->loadState, Actor::kLoaded);
    EXPECT_STREQ(object->name, "OBJ0007");
    EXPECT_EQ(object->bodyRadius, 12.0f);
    EXPECT_EQ(object->material, 8);
    EXPECT_EQ(object->maxLife, 70.0f);
    EXPECT_EQ(object->life, 70.0f);
    ASSERT_EQ(object->motionCount, 2);
    EXPECT_NE(object->motions[1], nullptr) << "a nameless item is a bare motion";
    EXPECT_EQ(object->motionId, 0) << "motion 0 starts";
    EXPECT_EQ(object->hasCollision, 1);
    EXPECT_EQ(object->collisionEnabled, 1);
    EXPECT_EQ(object->flags & kActorSolid, 0u) << "its collision model stands for its body";
    EXPECT_NE(object->flags & kActorNoGroundSnap, 0u);
    EXPECT_NE(object->flags & kActorImmovable, 0u);
    EXPECT_EQ(object->model->neverCull, 1);
    EXPECT_EQ(object->collisionModel.world, g_GcCollWorld);

    CommonCharacter* plain = Place(8);
    // With no motions in its list the object has none to start, unlike object 7.
    EXPECT_EQ(plain->motionId, CommonCharacter::kNoMotion);
    EXPECT_EQ(plain->hasCollision, 0);
    EXPECT_NE(plain->flags & kActorSolid, 0u) << "a radius makes it solid";
    EXPECT_EQ(plain->dieWithMotion, 0) << "material 70";
    EXPECT_EQ(plain->battleIcon, nullptr) << "no target node, no icon";

    stage.stateValue = 16;
    // Kept out of objects, since neither attempt loads it and there is nothing to unload.
    CommonCharacter unready;
    unready.typeId = 7;
    EXPECT_FALSE(unready.LoadResources()) << "the stage's resources are not loaded";
    EXPECT_EQ(unready.loadState, 0);
    unready.typeId = 9;
    stage.stateValue = 17;
    EXPECT_FALSE(unready.LoadResources()) << "no list of that id";
}

TEST_F(CommonObject, TheManagersSpawnMakesALoadedObjectAtItsEntryAndRemovesItOnceItIsDead)
{
    Stage({Object(7, 0, 1)});
    // This replaces the fixture's actor maker, so the manager's update builds a real
    // CommonCharacter; the maker is put back at the end.
    InstallPlayer(); // the program's class maker
    const int32_t entry = manager->AddCmnObj(7, Actor::kKindCommonObject, 2, {0, 0, 10}, {0, 0.5f, 0}, 1, 0);
    manager->UpdateCmnObjs();
    auto* object = dynamic_cast<CommonCharacter*>(manager->GetCmnObjActor(entry));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->loadState, Actor::kLoaded);
    EXPECT_STREQ(object->name, "OBJ0007");
    EXPECT_EQ(object->cmnObjIndex, entry);
    EXPECT_EQ(object->position.z, 10.0f);
    EXPECT_EQ(object->rotation.y, 0.5f);

    // One point of damage destroys an object of material 0. Think then lets it die, as it has no
    // break-away, and UpdateTimers marks it finished, which the manager's next update needs to
    // remove it.
    Hit(object, 1.0f);
    object->Think();
    object->UpdateTimers();
    EXPECT_EQ(object->finished, 1);
    manager->UpdateCmnObjs();
    EXPECT_EQ(manager->GetCmnObjActor(entry), nullptr) << "unloaded and deleted";
    // The object's death set the delay to 30000, and the manager's update has already taken one
    // step of 100 off.
    EXPECT_EQ(manager->cmnObjs[entry].respawnDelay, 30000 - 100) << "the entry waits to spawn it again";
    deferred.RunAll();
    // The ports are global, so they are put back for the tests that follow.
    ActorPortSet.maker = &world;
    MainPortSet.player = nullptr;
}

TEST_F(CommonObject, AnObjectWithATargetNodeGetsALockOnIconThatFollowsItsLife)
{
    CommonObjectFixture target = Object(7, 50, 1);
    // The second argument adds the TARGET node, which is what earns the object an icon.
    target.roots = DestructionRoots(1, true);
    Stage({target});
    FakeBattleIcon icon;
    interface.icon = &icon;
    CommonCharacter* object = Place(7);
    EXPECT_EQ(object->battleIcon, &icon);
    Hit(object, 10.0f);
    // The hit changes the life; this update passes it on to the icon: 30 - 10 = 20.
    object->UpdateCollisionAndTransform();
    EXPECT_EQ(icon.calls, std::vector<std::string>{"attach 0"});
    EXPECT_EQ(icon.attached, object);
    EXPECT_EQ(icon.life, 20.0f);
    EXPECT_EQ(icon.maxLife, 30.0f);
    object->battleIcon = nullptr; // the test's icon, not the object's to kill
}

TEST_F(CommonObject, TheHeldObjectOfStage62HasNoRadiusAndNoCollision)
{
    StartGcCollWorld();
    CommonObjectFixture held = Object(158, 0, 1);
    held.collision.emplace();
    held.collision->nodes = {GclfWriter::Node{}};
    held.collision->nodes[0].radius = 3.0f;
    Stage({held});
    // Loading reads the stage id, so it is changed before Place. In the fixture's stage 10 the
    // same object 158 can be hit, as the drop test shows.
    stage.stageId = 62;
    CommonCharacter* object = Place(158);
    EXPECT_EQ(object->bodyRadius, 0.0f);
    EXPECT_EQ(object->bodyCapsule.capsule.radius, 0.0f);
    EXPECT_EQ(object->hasCollision, 0);
    EXPECT_EQ(object->flags & kActorSolid, 0u);
    EXPECT_FALSE(object->CanBeHit(0, 0, false)) << "nothing to hit without a radius";
}

TEST_F(CommonObject, AnIronObjectOfFourStagesGoesThroughThemAndIsDestroyedAtNoLife)
{
    Stage({Object(7, 8, 4)});
    CommonCharacter* object = Place(7);
    struct Step {
        float life;
        int32_t level;
        uint8_t stageChanged;
    } steps[] = {{50, 0, 0}, {30, 1, 1}, {10, 2, 1}};
    // The levels fit the share of life lost times 3, cut to a whole number: 20/70 x 3 = 0.86 gives
    // 0, 40/70 x 3 = 1.7 gives 1 and 60/70 x 3 = 2.6 gives 2.
    for (const Step& step : steps) {
        // Cleared before a hit so that the flag tells of that hit alone.
        object->stageChanged = 0;
        Hit(object, 20.0f);
        EXPECT_EQ(object->life, step.life);
        EXPECT_EQ(object->model->currentLevel, step.level) << step.life;
        EXPECT_EQ(object->stageChanged, step.stageChanged) << step.life;
        EXPECT_TRUE(object->CanBeHit(0, 0, false));
        EXPECT_EQ(Played(), std::vector<int>{2386}) << "the iron hit sound";
    }
    // The object has 10 life left; a hit of 20 stops at 0 instead of going negative.
    Hit(object, 20.0f);
    EXPECT_EQ(object->life, 0.0f);
    EXPECT_EQ(object->model->currentLevel, 3) << "the last stage";
    EXPECT_NE(object->flags2 & kActor2Destroyed, 0u);
    EXPECT_EQ(object->lifeState, 2);
    EXPECT_EQ(object->motionId, CommonCharacter::kDestroyedMotion);
    EXPECT_EQ(object->flags & kActorSolid, 0u);
    EXPECT_EQ(object->breakPower, 8.0f) << "20 x 0.7, at most 8";
    EXPECT_LE(object->breakSpin, 0.0f);
    EXPECT_GE(object->breakSpin, -0.87266463f) << "a small spin becomes a random one down to -50 degrees";
    EXPECT_FALSE(object->CanBeHit(0, 0, false));
    EXPECT_EQ(Played(), std::vector<int>{2385});
    EXPECT_EQ(effects.trace.Count("explosion 1"), 1) << "iron bursts";

    Hit(object, 20.0f);
    EXPECT_EQ(object->life, 0.0f);
    EXPECT_TRUE(Played().empty()) << "a destroyed object ignores hits";
}

// A spawn entry or script may give an endless life: the share of life lost is then no number, and the
// stage it picks must stay a defined integer that leaves the object as it was rather than a conversion
// out of the int range.
TEST_F(CommonObject, AnObjectWhoseLifeShareIsNoNumberKeepsItsStageAndStaysWhole)
{
    const float endless = INFINITY;
    // Infinity less infinity is not a number, and neither is anything reckoned from NAN, so both
    // cases end in the same kind of share by different ways.
    struct Case {
        float maxLife, life;
    } cases[] = {{endless, endless}, {NAN, 50.0f}};
    Stage({Object(7, 8, 4)});
    for (const Case& c : cases) {
        CommonCharacter* object = Place(7);
        object->SetMaxLife(c.maxLife);
        object->SetLife(c.life);
        object->stageChanged = 0;
        Hit(object, 20.0f);
        EXPECT_EQ(object->model->currentLevel, 0) << c.maxLife;
        EXPECT_EQ(object->stageChanged, 0) << c.maxLife;
        EXPECT_EQ(object->flags2 & kActor2Destroyed, 0u) << c.maxLife;
        EXPECT_TRUE(object->CanBeHit(0, 0, false)) << c.maxLife;
    }
}

TEST_F(CommonObject, FewerThanThreeStagesChangeNothingUntilLifeIsGone)
{
    Stage({Object(7, 50, 2), Object(8, 9, 1)});
    CommonCharacter* two = Place(7);
    Hit(two, 20.0f);
    EXPECT_EQ(two->life, 10.0f);
    // Two thirds of the life is gone, but with two levels the model keeps its first until the life
    // reaches 0 and then goes straight to its last.
    EXPECT_EQ(two->model->currentLevel, 0);
    EXPECT_EQ(two->stageChanged, 0);
    Hit(two, 20.0f);
    EXPECT_EQ(two->model->currentLevel, 1);
    EXPECT_EQ(two->lifeState, 2);
    EXPECT_EQ(Played(), (std::vector<int>{2370, 2371}));

    CommonCharacter* silent = Place(8);
    Hit(silent, 100.0f);
    EXPECT_EQ(silent->lifeState, 2) << "material 9 is destroyed without a sound";
    EXPECT_TRUE(Played().empty());
}

TEST_F(CommonObject, DestructionDropsMoneyAndItemAndReportsThePlayersContact)
{
    Stage({Object(158, 0, 1), Object(7, 13, 1)});
    CommonCharacter* box = Place(158);
    box->moneyDrop = 120;
    box->dropItemId = 4;
    // The player's actor is the attacker here. The contact is reported to the player for an
    // ordinary attack and left out for the special one below.
    Hit(box, 1.0f, player->actor);
    EXPECT_EQ(trace.Count("defeat-drop 4 120"), 1) << "the character's drops, once";
    EXPECT_EQ(player->calls, (std::vector<std::string>{"contact 2 sound"}));

    CommonCharacter* glass = Place(7);
    player->calls.clear();
    player->specialAttack = true;
    Hit(glass, 1.0f, player->actor);
    EXPECT_TRUE(player->calls.empty()) << "a special attack is not reported";
    // The log was not read after the box broke, so this list covers both hits in order.
    EXPECT_EQ(Played(), (std::vector<int>{2378, 2392})) << "material 13 breaks with its other sound";
}

TEST_F(CommonObject, AProtectedObjectTakesHitsOnlyWhileAMiniDemoRuns)
{
    Gm2Writer::Node node = Gm2Node("OBJ");
    Stage({Object(7, 50, 1)});
    CommonCharacter* object = Place(7);
    Gm2Writer stageWriter;
    // The protection comes from the eighth parameter of the stage model's node: 0.75 protects, 0.5
    // does not.
    node.params[7] = 0.75f;
    Gm2Writer::Node low = Gm2Node("LOW");
    low.params[7] = 0.5f;
    stageWriter.roots = {node, low};
    Gm2Image image(stageWriter.Build(false));
    Model* stageModel = Model::CreateFromImage(image.data(), image.size(), 0, true, false, nullptr, 0);
    models.push_back(stageModel);

    object->SetModelDrawFlag(stageModel->FindNodeByName("LOW"));
    EXPECT_EQ(object->hitProtected, 0) << "0.5 does not protect";
    object->SetModelDrawFlag(stageModel->FindNodeByName("OBJ"));
    EXPECT_EQ(object->hitProtected, 1);
    EXPECT_EQ(object->model->paramNode, stageModel->FindNodeByName("OBJ"));

    Hit(object, 10.0f);
    // The first blow leaves the life at its full 30, so the protection stops the damage and does
    // not merely reduce it.
    EXPECT_EQ(object->life, 30.0f);
    // Having a mini-demo is not enough; its state decides whether the object takes damage.
    world.hasMiniDemo = true;
    Hit(object, 10.0f);
    EXPECT_EQ(object->life, 30.0f) << "a mini-demo that is not running (state 10)";
    world.miniDemoState = 2;
    Hit(object, 10.0f);
    EXPECT_EQ(object->life, 20.0f);
}

TEST_F(CommonObject, AnExplosiveObjectBurstsShakesAndFlashes)
{
    Stage({Object(7, 6, 1)});
    CommonCharacter* barrel = Place(7);
    // The destroying hit does all of this itself: sound, explosion, smoke, camera shake and the
    // manager's flash are checked with no Think in between.
    Hit(barrel, 15.0f);
    EXPECT_EQ(barrel->exploded, 1);
    EXPECT_EQ(Played(), std::vector<int>{2380});
    EXPECT_EQ(effects.trace.Count("explosion 1"), 1);
    EXPECT_EQ(trace.Count("smoke"), 1);
    EXPECT_EQ(shake.starts, (std::vector<std::pair<int32_t, float>>{{5, 1.0f}}));
    EXPECT_EQ(manager->flashColour, 0xE3E6E150u);
    EXPECT_EQ(manager->flashLeft, 1800);
    EXPECT_EQ(manager->flashRange, 300.0f);
}

TEST_F(CommonObject, AnExplosiveObjectsSmokeGoesIntoASmokeTaskOfItsOwn)
{
    Stage({Object(7, 6, 1)});
    CommonCharacter* barrel = Place(7);
    Task* made = new Task(kTaskClassBlackPlane);
    effects.task = made;
    Hit(barrel, 15.0f);
    EXPECT_EQ(effects.trace.Count("smoke-task 30 3"), 1);
    EXPECT_EQ(effects.smokeTargets, std::vector<Task*>{made}) << "not the actor manager's pooled cloud";
    // The fake lets go of the task before it is killed, so it does not keep a pointer to a dead
    // one.
    effects.task = nullptr;
    made->Kill();
}

TEST_F(CommonObject, ADestroyedObjectStartsItsBreakAwayAndDiesWhenItEnds)
{
    Stage({Object(7, 8, 1), Object(8, 0, 1)});
    CommonCharacter* iron = Place(7);
    // The fake is tied to the iron object's model, so the crate further down has no break-away.
    FakeBreakAway breakAway(iron->model);
    iron->rotation.y = 0.0f;
    // The hit sets the power and the direction, but nothing is thrown until the next Think. That
    // step first gives the parts their sound and distance and then starts them, in the order
    // checked below.
    Hit(iron, 100.0f);
    iron->Think();
    EXPECT_EQ(breakAway.calls,
              (std::vector<std::string>{"part IRON1B_0 2391 3", "part IRON1B_1 2391 20", "start"}));
    EXPECT_EQ(breakAway.startPower, 8.0f);
    EXPECT_EQ(breakAway.startDirection.z, 1.0f) << "along the object's facing";
    EXPECT_EQ(iron->lifeState, 2);
    // The break's clock has run for one frame of 1/60 s.
    EXPECT_FLOAT_EQ(iron->breakTime, 1.0f / 60.0f);
    // The object waits in life state 2 for as long as its break-away runs. Once that reports its
    // end, the next Think moves it to 3.
    breakAway.state = BreakAway::kFinished;
    iron->Think();
    EXPECT_EQ(iron->lifeState, 3);

    CommonCharacter* crate = Place(8);
    Hit(crate, 1.0f);
    crate->Think();
    EXPECT_EQ(crate->lifeState, 3) << "no break-away: it dies once its model stops playing";
}

// The program's bone effects over a pack whose one description table makes the break-apart controller,
// with the iron pieces' records.
class BreakingObject : public CommonObject {
protected:
    // The pack must be indexed and installed before the break part data is acquired from it. The
    // hooks, the services and the finder are in place before a test loads an object, so the
    // model's late step can build the real manager.
    BreakingObject()
    {
        GdPackWriter writer;
        writer.Add("boneEffectManagerData_TEST.gd", ControllerDescriptions({{BreakApartController::kKind, ""}}));
        writer.Add("breakPartData_quietElm.gd", BreakPartTable({{"IRON1"}}));
        packImage = writer.Build();
        EXPECT_TRUE(pack.Index(packImage.data(), uint32_t(packImage.size())));
        GdPackInstance = &pack;
        AcquireBreakPartData();
        // The name picks the description table in the pack, the one whose file name ends in TEST.
        boneWorld.effectName = "TEST";
        // The hooks are global; the ones found here are put back by the destructor.
        previousHooks = GetModelHooks();
        SetModelHooks(&hooks);
        SetActorModelServices(&services);
        SetBreakAwayFinder(&finder);
    }
    ~BreakingObject() override
    {
        SetBreakAwayFinder(nullptr);
        SetActorModelServices(nullptr);
        SetModelHooks(previousHooks);
        ReleaseBreakPartData();
        GdPackInstance = nullptr;
    }
    // Object 7 of material 8 whose root holds the two iron pieces 5 above its floor, playing its idle motion.
    CommonCharacter* PlaceIron()
    {
        CommonObjectFixture iron = Object(7, 8, 1);
        Gm2Writer::Node root = Gm2Node("ROOT");
        // Both names begin with IRON1, the key of the one record in the break part table. A piece
        // without a record would have nothing to throw it by.
        for (const char* name : {"IRON1B_0", "IRON1B_1"}) {
            Gm2Writer::Node piece = Gm2Node(name);
            std::fill(piece.boxHalf, piece.boxHalf + 3, 1.0f);
            piece.translation[1] = 5.0f; // clear of the floor
            root.children.push_back(piece);
        }
        iron.roots = {root};
        // The motion makes the object ask for the late step, and that step creates the controller.
        iron.motions = {{"OBJ7_IDLE.ga2", Motion60()}};
        Stage({iron});
        return Place(7);
    }
    BreakApartController* Controller(CommonCharacter& object)
    {
        // The manager exists after the object's first late step, so this returns null for a test
        // that has not called UpdateLate yet.
        BoneEffectManager* manager = object.model->boneEffects;
        return manager != nullptr ? dynamic_cast<BreakApartController*>(manager->FindByKind(BreakApartController::kKind))
                                  : nullptr;
    }

    Bytes packImage;
    GdPack pack;
    FakeBoneEffectWorld boneWorld;
    BoneEffectHooks hooks;
    ModelHooks* previousHooks = nullptr;
    BoneEffectActorServices services;
    ModelBreakAwayFinder finder;
};

TEST_F(BreakingObject, ADestroyedObjectThrowsItsPiecesApartAndDiesOnceTheyHaveFaded)
{
    CommonCharacter* iron = PlaceIron();
    ASSERT_EQ(iron->needsLateUpdate, 1) << "its motion runs the late step";
    iron->UpdateLate();
    EXPECT_EQ(iron->model->GetTypeCode(), Actor::kKindCommonObject) << "typed by its late step";
    BreakApartController* controller = Controller(*iron);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Pieces().size(), 2u);

    Hit(iron, 100.0f);
    // The piece values checked below are the ones the fake break-away recorded for the same two
    // parts: sound 2391 and a distance of 20 for the second.
    iron->Think();
    EXPECT_EQ(controller->State(), 1) << "started by its step";
    EXPECT_EQ(controller->Pieces()[0].settleSound, 2391);
    EXPECT_EQ(controller->Pieces()[1].impactDistance, 20.0f);

    // The late step drives the model and its controller until the pieces have faded (at most 3.9 s).
    int frames = 0;
    // 300 frames are 5 s at 60 a second, more than the 3.9 s the pieces may take, so the loop ends
    // even if the object never dies.
    for (; frames < 300 && iron->lifeState != 3; ++frames) {
        // One frame in its order: transform, then the late step that moves the pieces, then Think,
        // which notices when they are done.
        iron->UpdateCollisionAndTransform();
        iron->UpdateLate();
        iron->Think();
        if (frames == 1) {
            EXPECT_EQ(controller->State(), 2) << "flying";
            EXPECT_GT(controller->Pieces()[0].velocity.z, 0.0f) << "thrown along its facing";
        }
    }
    EXPECT_EQ(iron->lifeState, 3);
    // 120 frames are 2 s; an object that died earlier would take its pieces away in mid-flight.
    EXPECT_GE(frames, 120) << "not before the pieces' lifetime";
    EXPECT_EQ(controller->State(), BreakAway::kFinished);
}

TEST_F(BreakingObject, TheSpinLiftsTheThrowAboveTheObjectsFacing)
{
    CommonCharacter* iron = PlaceIron();
    iron->UpdateLate();
    const int32_t offsets[3] = {0, 0, 0};
    // A negative spin lifts the throw by as much; one step of gravity bends it by under a degree.
    for (const float degrees : {0.0f, 30.0f}) {
        BreakAway* effect = finder.Find(iron->model);
        ASSERT_NE(effect, nullptr);
        BreakApartController& controller = *Controller(*iron);
        // Throwing starts from a fresh controller in both passes. It is assigned in place, so its
        // address stays the same for effect, and Setup must follow to collect the pieces again.
        controller = BreakApartController();
        controller.Setup(*iron->model, GameDataRef());
        // The spin is in radians and 0.017453292 is one degree, so the second pass passes -30
        // degrees and expects a throw 30 degrees above the horizontal.
        effect->Start(8.0f, Vec4{0.0f, 0.0f, 1.0f, 0.0f}, false, offsets, 0.0f, -degrees * 0.017453292f);
        iron->UpdateLate();
        const Vec4& v = controller.Pieces()[0].velocity;
        // The angle between the velocity and the ground, turned into degrees; the tolerance of 1
        // leaves room for the one step of gravity.
        EXPECT_NEAR(std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * 57.29578f, degrees, 1.0f);
        EXPECT_GT(v.z, 0.0f);
    }
}

TEST_F(BreakingObject, AControllerWithNothingToThrowIsNoBreakAway)
{
    CommonCharacter* iron = PlaceIron();
    iron->UpdateLate();
    ASSERT_NE(Controller(*iron), nullptr);
    // The finder succeeds while the pieces have their records, so the null below comes from
    // clearing hasData and not from a missing controller.
    EXPECT_NE(finder.Find(iron->model), nullptr);
    for (BreakPiece& piece : Controller(*iron)->Pieces())
        piece.hasData = false;
    EXPECT_EQ(finder.Find(iron->model), nullptr) << "no piece found its record";
    EXPECT_EQ(finder.Find(nullptr), nullptr);
}

TEST_F(CommonObject, ADeadObjectFinishesCountsItsEntryAndMarksItselfForRemoval)
{
    Stage({Object(7, 0, 1)});
    CommonCharacter* object = Place(7);
    manager->cmnObjs[3].spawnsLeft = 2;
    // The entry is filled in and linked by hand, without a spawn by the manager, so the countdown
    // seen below is the object's own doing.
    object->cmnObjIndex = 3;
    Hit(object, 1.0f);
    // Going straight to state 3 skips the break; UpdateTimers then finishes the object, takes one
    // spawn off its entry and starts the delay.
    object->SetLifeState(3);
    object->UpdateTimers();
    EXPECT_EQ(object->finished, 1);
    EXPECT_EQ(manager->cmnObjs[3].spawnsLeft, 1);
    EXPECT_EQ(manager->cmnObjs[3].respawnDelay, 30000);
    EXPECT_TRUE(object->MarkedForRemoval());
}

TEST_F(CommonObject, OnlyObjectsOfStages72_46And90DespawnAndAFadingOneWaitsForItsFade)
{
    Stage({Object(7, 0, 1)});
    for (int32_t id : {72, 46, 90, 10, 62}) {
        stage.stageId = id;
        CommonCharacter object;
        EXPECT_EQ(object.CanDespawn(), id == 72 || id == 46 || id == 90) << id;
    }
    stage.stageId = 72;
    CommonCharacter fading;
    fading.fadeActive = 1;
    // Drawing is what moves the fade on. 60 draws are 1 s, more than the 0.8 s a full fade takes,
    // so the level has stopped at 1.
    for (int i = 0; i < 60; ++i)
        fading.Draw();
    EXPECT_EQ(fading.fadeLevel, 1.0f) << "faded in after 0.8 s";
    int frames = 0;
    // The earlier draws raised the level and these lower it, so asking CanDespawn is itself what
    // turns the fade round. The limit of 100 ends the loop if it never finishes.
    while (!fading.CanDespawn() && frames < 100) {
        fading.Draw();
        ++frames;
    }
    EXPECT_NEAR(frames, 48, 1) << "0.8 s at 60 frames a second";
    EXPECT_EQ(fading.fadeLevel, 0.0f);
    fading.flags &= ~kActorVisible;
    // The level is put back to 1 to show that an object without the visible flag does not wait for
    // its fade.
    fading.fadeLevel = 1.0f;
    EXPECT_TRUE(fading.CanDespawn()) << "an invisible object goes at once";
}

TEST_F(CommonObject, TheCameraPlaneFadeFollowsTheDistanceFromTheCameraPlane)
{
    Stage({Object(7, 0, 1)});
    CommonCharacter* object = Place(7);
    object->bodyRadius = 2.0f;
    // The camera at the origin looking along +z, the player 10 away; the side plane is x = 0.
    GameView.forwardNormal = {0, 0, 1};
    GameView.forwardDistance = 0.0f;
    // The player's distance is the length R of the fade in front: with the radius r of 2 it runs
    // from 2 to 12, so z = 7 gives (7 - 2) / 10 = 0.5.
    GameView.playerDistance = 10.0f;
    GameView.sideNormal = {1, 0, 0};
    GameView.sideDistance = 0.0f;
    struct Case {
        Vec3 at;
        float alpha;
    } cases[] = {
        {{0, 0, 12}, 1.0f},                 // at r + R: clear
        {{0, 0, 7}, 0.45f + 0.55f * 0.5f},  // half way between r and r + R
        {{0, 0, 1}, 0.45f},                 // within r in front
        {{0, 0, -9}, 1.0f},                 // behind by range + r
        {{5.5f, 0, 1}, 0.45f + 0.55f * 0.5f}, // to the side: half of the range beyond r
        {{20, 0, 1}, 1.0f},                 // far to the side
    };
    for (const Case& c : cases) {
        // To the side and behind, the numbers fit a length of 7 beyond the radius: (5.5 - 2) / 7 =
        // 0.5, and -9 is 2 + 7 behind. The alpha does not go below 0.45.
        object->position = c.at;
        EXPECT_NEAR(object->PlaneFadeAlpha(), c.alpha, 1e-5f) << c.at.x << " " << c.at.z;
    }
    object->position = {0, 0, 1};
    // Here the plane alone gives 0.45. Once the object is destroyed, that fade comes in gradually
    // over the break: at 0.625 s of 1.25 s half of it applies, 1 - 0.55 x 0.5 = 0.725, and after
    // 1.25 s it applies in full.
    Hit(object, 1.0f);
    object->breakTime = 0.625f;
    EXPECT_NEAR(object->PlaneFadeAlpha(), 0.45f + 0.55f * 0.5f, 1e-5f) << "half way through the break's 1.25 s";
    object->breakTime = 1.3f;
    EXPECT_NEAR(object->PlaneFadeAlpha(), 0.45f, 1e-5f) << "not at all beyond 1.25 s";
}

} // namespace
