// The camera and world-state questions, the stage node switches and the walks over the actor list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game2/actor/ActorList.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/camera/GameCamera.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/world/WorldQueries.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/ByteImage.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/GclfWriter.h"

namespace {

// Actors made here go into the fixture's own list, which the constructor installs before a test
// body runs. The walks under test therefore see the actors a test creates and no others it has to
// account for.
class WorldQueries : public ActorManagerFixture {
protected:
    WorldQueries() { InstallActorList(); }

    // The vector owns each actor and the caller gets a plain pointer. The pointer stays good when
    // later joins make the vector grow, because the actor itself sits on the heap. As a member of
    // the derived class, the vector is destroyed before the base fixture's state.
    RecordingActor* Join(const char* name, int32_t kind)
    {
        actors.push_back(std::make_unique<RecordingActor>(name, kind, &trace));
        return actors.back().get();
    }

    std::vector<std::unique_ptr<RecordingActor>> actors;
};

TEST(CameraLookDirection, IsTheUnitVectorFromEyeToTargetAndZeroWhenTheyCoincide)
{
    // The camera is a singleton shared with other tests, so eye and target are saved here and put
    // back at the end. EXPECT does not leave the function on failure, so the restore runs even
    // when a check fails.
    GameCamera& camera = GameCamera::Instance();
    const Vec3 eye = camera.eye, target = camera.target;
    camera.eye = {1, 2, 3};
    // The difference is (0, 0, 4) with length 4, so the unit vector is (0, 0, 1).
    camera.target = {1, 2, 7};
    Vec4 look{};
    GetCameraLookDirection(&look);
    EXPECT_EQ(look.x, 0.0f);
    EXPECT_EQ(look.z, 1.0f);
    // With both points equal the length is 0, and a plain division by it would give NaN. The
    // function must answer with zeros instead.
    camera.target = camera.eye;
    GetCameraLookDirection(&look);
    EXPECT_EQ(look.x, 0.0f);
    EXPECT_EQ(look.y, 0.0f);
    EXPECT_EQ(look.z, 0.0f) << "no NaNs";
    camera.eye = eye;
    camera.target = target;
}

// Three conditions decide the answer: no player means running, a frozen player stops the world,
// and a frozen player who is also exempt lets it run again.
TEST_F(WorldQueries, TheWorldStopsOnlyWhileAPlayerHoldsItStill)
{
    EXPECT_TRUE(IsWorldRunning()) << "no player yet";
    FakeActor* player = BuildPlayer();
    EXPECT_TRUE(IsWorldRunning());
    player->worldFrozen = true;
    EXPECT_FALSE(IsWorldRunning());
    player->effectsExempt = true;
    EXPECT_TRUE(IsWorldRunning()) << "a hold the player's exempt byte makes runs on";
}

TEST_F(WorldQueries, WalksFindActorsByKindAndMarkerAndStepTheVisibleKindFours)
{
    RecordingActor* npc = Join("NPC", 4);
    RecordingActor* hidden = Join("HIDDEN", 4);
    RecordingActor* plain = Join("PLAIN", 5);
    RecordingActor* marked = Join("MARKED", 6);
    RecordingActor* boss = Join("BOSS", 20);
    // Both visibility bits are set by hand, so the ankle check below does not depend on the flags
    // an actor starts with.
    npc->flags |= kActorVisible;
    hidden->flags &= ~kActorVisible;
    // The icon lives on the stack while the actors belong to the fixture and outlive the test
    // body. That is why both battleIcon pointers are null again by the end of the test.
    FakeBattleIcon icon;
    marked->battleIcon = &icon;
    boss->battleIcon = &icon;

    EXPECT_EQ(FindObjectOfKind(4), hidden) << "the first of the kind in the list, where the newest joined first";
    EXPECT_EQ(FindObjectOfKind(20), boss);
    EXPECT_EQ(FindObjectOfKind(99), nullptr);
    // The boss joined last, so the walk meets it first, and it carries a marker too. Getting the
    // grunt back shows that the kind is tested as well as the marker.
    EXPECT_EQ(FindFirstActiveEnemy(), marked) << "a grunt with a marker; the boss is no grunt";
    marked->battleIcon = nullptr;
    EXPECT_EQ(FindFirstActiveEnemy(), nullptr);

    UpdateKind4Ankles();
    // This first pass also runs without a player, so the bike shadow step must cope with there
    // being none.
    for (const RecordingActor* actor : {npc, hidden, plain, marked, boss})
        EXPECT_EQ(actor->ankleSteps, actor == npc ? 1 : 0) << actor->label << ": only visible kind-4 actors";
    FakeActor* player = BuildPlayer();
    player->calls.clear();
    UpdateKind4Ankles();
    EXPECT_EQ(player->calls, (std::vector<std::string>{"bike-shadow"})) << "the player's bike shadow after the ankles";
    ClearAllHitRecords();
    // Unlike the ankle step, the reset reaches actors of every kind here, including the one that
    // is not visible.
    for (const RecordingActor* actor : {npc, hidden, plain, marked, boss})
        EXPECT_EQ(actor->hitRecordResets, 1) << actor->label;
    boss->battleIcon = nullptr;
}

TEST_F(WorldQueries, StageCollisionNodesAreSwitchedAndTaggedByName)
{
    // The image is declared before the collision model that loads from it, so it is destroyed
    // after the model.
    const AlignedImage image([] {
        GclfWriter w;
        GclfWriter::Node door;
        door.name = "DOOR";
        door.radius = 2.0f;
        w.nodes = {door};
        return w.Build();
    }());
    GcCollModel collision;
    ASSERT_TRUE(collision.Load(image.data(), image.size));
    GcCollNode* door = collision.FindNode("DOOR");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->object, nullptr);

    // The result does not tell whether anything was switched: it is true with no stage collision,
    // and true again below for a name that no node has.
    EXPECT_TRUE(SetStageNodeShown("DOOR", false)) << "no stage collision yet: nothing to do";
    EXPECT_TRUE(door->Enabled());
    stage.collision = &collision;
    // The lower-case name finds the node DOOR, so letter case does not matter. The switch has to
    // reach both the node and its collision object, which is why both are checked in each
    // direction.
    EXPECT_TRUE(SetStageNodeShown("door", false));
    EXPECT_FALSE(door->Enabled());
    EXPECT_FALSE(door->object->Enabled());
    EXPECT_TRUE(SetStageNodeShown("DOOR", true));
    EXPECT_TRUE(door->Enabled());
    EXPECT_TRUE(door->object->Enabled());
    EXPECT_TRUE(SetStageNodeShown("WINDOW", false)) << "no such node";

    SetStageNodeValue("DOOR", 0xC0FFEE);
    EXPECT_EQ(door->object->userWord, 0xC0FFEEu);
    // A null name is accepted and leaves the tag from the previous call in place.
    SetStageNodeValue(nullptr, 1);
    EXPECT_EQ(door->object->userWord, 0xC0FFEEu);

    EXPECT_EQ(SetStageModelNodeVisible("ANY", true), nullptr) << "no stage model";
    RecordingActor* actor = Join("NOMODEL", 50);
    Mtx34 matrix{};
    // The actor has no model, so the copy reports false for a real name and for a null one alike.
    EXPECT_FALSE(CopyModelNodeMatrix("head", &matrix, *actor));
    EXPECT_FALSE(CopyModelNodeMatrix(nullptr, &matrix, *actor));
    // The stage belongs to the fixture and outlives the local collision model, so the pointer is
    // taken back before the model goes.
    stage.collision = nullptr;
}

TEST_F(WorldQueries, TheGimmickOfACollisionObjectIsTheKind1000ObjectHoldingItsModel)
{
    const AlignedImage image([] {
        GclfWriter w;
        GclfWriter::Node lid;
        lid.name = "LID";
        lid.radius = 2.0f;
        w.nodes = {lid};
        return w.Build();
    }());
    GcCollWorld collisionWorld;
    auto gimmick = std::make_unique<CommonCharacter>();
    auto other = std::make_unique<CommonCharacter>();
    gimmick->kind = Actor::kKindCommonObject;
    other->kind = 48;
    ASSERT_TRUE(gimmick->collisionModel.Load(image.data(), image.size));
    GcCollObject* lid = gimmick->collisionModel.FindNode("LID")->object;
    ASSERT_NE(lid, nullptr);
    // Loading alone does not make the object traceable to its owner. The same lookup succeeds
    // after Attach, so the link is made when the model joins a collision world.
    EXPECT_EQ(FindGimmickOfCollision(lid), nullptr) << "not yet tagged by a world";
    ASSERT_TRUE(gimmick->collisionModel.Attach(&collisionWorld));
    EXPECT_EQ(FindGimmickOfCollision(lid), gimmick.get());
    EXPECT_EQ(FindGimmickOfCollision(nullptr), nullptr);
    EXPECT_EQ(FindGimmickOfCollision(&gimmick->bodyCapsule), nullptr) << "no collision model made it";

    // Nothing but the kind changes here while the model stays attached. The lookup must therefore
    // test the kind each time it is asked, not once at attach time.
    gimmick->kind = 48;
    EXPECT_EQ(FindGimmickOfCollision(lid), nullptr) << "only kind 1000 holds gimmick collision";
    // The model is taken down in the reverse order of its setup: out of the world first, then
    // unloaded.
    gimmick->collisionModel.Detach();
    gimmick->collisionModel.Unload();
}

TEST_F(WorldQueries, EnteringState3KillsTheActorWithoutItsKillStatistic)
{
    RecordingActor* actor = Join("GONE", 50);
    actor->life = 5.0f;
    // The flags are assigned outright, so the result can be compared as a whole word: lockable
    // goes, visible stays, kActorNoKillStat is added, and no other bit may appear.
    actor->flags = kActorLockable | kActorVisible;
    actor->EnterState3();
    EXPECT_EQ(actor->life, 0.0f);
    EXPECT_EQ(actor->lifeState, 3);
    EXPECT_EQ(actor->flags, kActorVisible | kActorNoKillStat) << "lockable cleared; the bookkeeping bit left alone";
}

} // namespace
