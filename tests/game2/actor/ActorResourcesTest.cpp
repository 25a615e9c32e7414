// What an actor gives back when it unloads, and its blood-splash nodes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game2/actor/ActorModelFixture.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyServices.h"

namespace {

class ActorResources : public ActorModelFixture {
protected:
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
    image->motion = nullptr;
    actor->motions = new Motion*[2]{motion, nullptr};
    actor->motionCount = 2;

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

    actor->finished = 1;
    EXPECT_TRUE(actor->Unload());
    EXPECT_EQ(actor->model, nullptr);
    EXPECT_EQ(actor->motions, nullptr);
    EXPECT_EQ(actor->loadState, 0);
    EXPECT_EQ(deferred.Count(), 2u) << "the model and the motion wait for the render thread";
    deferred.RunAll();
}

TEST_F(ActorResources, AGruntLeavesItsSharedMotionsAndWaitsForItsTaskHandles)
{
    RecordingActor* grunt = Join("ZAKO", 5);
    grunt->baseUnload = true;
    grunt->finished = 1;
    HandOver(grunt->model);
    Task* busy = new Task(kTaskClassBlackPlane);
    grunt->taskHandle2 = TaskHandle(busy);
    EXPECT_FALSE(grunt->Unload());
    EXPECT_NE(grunt->model, nullptr);
    busy->Kill(); // pending: freed at once
    EXPECT_TRUE(grunt->Unload());
    EXPECT_EQ(grunt->taskHandle2.task, nullptr);
    EXPECT_EQ(grunt->motions, table.data());
    EXPECT_EQ(grunt->motions[3], table[3]);
    deferred.RunAll();
}

TEST_F(ActorResources, BloodNodesTakeSixFreeEntriesAndReleaseOnlyFinishedSplashesUnlessForced)
{
    RecordingActor* actor = Join("NPC", 44);
    EXPECT_FALSE(actor->AttachNodeEffect("A", 600)) << "other kinds look in the second model";
    actor->subModel = actor->model;
    EXPECT_FALSE(actor->AttachNodeEffect("NONE", 600));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(actor->AttachNodeEffect(i % 2 == 0 ? "A" : "B", 600 + i)) << i;
    EXPECT_FALSE(actor->AttachNodeEffect("A", 600)) << "a seventh";
    EXPECT_EQ(actor->bloodNodes[5].timer, 605);

    Task* splash = new Task(kTaskClassBlackPlane);
    actor->bloodNodes[2].effect = splash;
    actor->bloodNodes[2].effectSerial = splash->serial;
    EXPECT_FALSE(actor->ReleaseBloodNodes(false));
    EXPECT_EQ(actor->bloodNodes[2].effect, splash);
    EXPECT_TRUE(actor->ReleaseBloodNodes(true));
    EXPECT_EQ(actor->bloodNodes[2].effect, nullptr);
    EXPECT_EQ(actor->bloodNodes[2].node, nullptr);
    EXPECT_NE(actor->bloodNodes[0].node, nullptr) << "entries without a splash are not visited";
    actor->subModel = nullptr;
}

} // namespace
