// The actors' bone effects over the models' real managers: an actor types its model once with its name
// and kind, which builds the manager; the shotgun look steers the manager's look-at bodies, holds to the
// wider reach once on and takes more of the body for an aimed shot; the leg switch reaches the kind-1 bodies; the ground and its shade reach the
// model.
#include <gtest/gtest.h>

#include "game2/actor/ActorStageFixture.h"
#include "game2/actor/BoneEffectActorServices.h"
#include "game2/model/BoneEffectFixture.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeBoneEffectWorld.h"
#include "support/ravav/RslWriter.h"

namespace {

class BoneEffectActors : public ActorStageFixture {
protected:
    BoneEffectActors()
    {
        SetActorModelServices(&services);
        previousHooks = GetModelHooks();
        SetModelHooks(&hooks);
        boneWorld.effectName = "TEST";
        // Kind-1 bodies take the ids 0, 2 and 3 in the order they are made.
        dynamics.makeHook = [this](FakeDynController& made) {
            if (made.kind == 1)
                made.id = kLegIds[legsMade++ % 3];
        };
    }
    ~BoneEffectActors() override
    {
        SetActorModelServices(nullptr);
        SetModelHooks(previousHooks);
        GdPackInstance = nullptr;
    }

    // The installed pack holds only descs under the key "TEST".
    void Pack(const std::vector<ControllerDesc>& descs)
    {
        GdPackWriter writer;
        writer.Add("boneEffectManagerData_TEST.gd", ControllerDescriptions(descs));
        writer.Add("bodyA.gd", Bytes(4 * 112, 0));
        packImage = writer.Build();
        ASSERT_TRUE(pack.Index(packImage.data(), uint32_t(packImage.size())));
        GdPackInstance = &pack;
    }
    // The first made body of kind.
    DynBodyFields* Body(int32_t kind, int32_t id = -1)
    {
        for (FakeDynController* made : dynamics.Made())
            if (made->kind == kind && (id < 0 || made->id == id))
                return &made->Body();
        return nullptr;
    }

    static constexpr int32_t kLegIds[3] = {0, 2, 3};
    static constexpr int32_t kShotgunMan = 47;
    int legsMade = 0;
    BoneEffectActorServices services;
    BoneEffectHooks hooks;
    ModelHooks* previousHooks = nullptr;
    FakeBoneEffectWorld boneWorld;
    FakeBodyDynamics dynamics{trace};
    Bytes packImage;
    GdPack pack;
};

const std::vector<ControllerDesc> kLookAndLegs = {{2, "bodyA"}, {3, "bodyA"}, {1, "bodyA"}, {1, "bodyA"}, {1, "bodyA"}};

TEST_F(BoneEffectActors, AnActorTypesItsModelOnceWithItsNameAndKindWhichBuildsTheManager)
{
    Pack(kLookAndLegs);
    RecordingActor* grunt = StandAt("GRUNT", 5, {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(grunt->model->boneEffects, nullptr);
    grunt->UpdateBoneEffects();
    EXPECT_STREQ(grunt->model->GetTypeName(), "GRUNT");
    EXPECT_EQ(grunt->model->GetTypeCode(), 5) << "the kind, not a code read from the name";
    ASSERT_NE(grunt->model->boneEffects, nullptr);
    EXPECT_EQ(grunt->model->boneEffects->Controllers().Count(), 5);
    grunt->UpdateBoneEffects();
    EXPECT_EQ(dynamics.Made().size(), 5u) << "set up once";

    // A manager with controllers asks for the late update; an empty one does not.
    EXPECT_TRUE(services.SetUpBoneEffects(*BuildModel(), "BOX", 1000));
    Pack({});
    EXPECT_FALSE(services.SetUpBoneEffects(*BuildModel(), "BOX", 1000));
}

TEST_F(BoneEffectActors, TheShotgunLookSteersTheLookAtBodiesAndHoldsToTheWiderReach)
{
    Pack(kLookAndLegs);
    RecordingActor* shooter = StandAt("SHG01", kShotgunMan, {0.0f, 0.0f, 0.0f});
    shooter->UpdateBoneEffects();
    DynBodyFields* head = Body(2);
    DynBodyFields* body = Body(3);
    ASSERT_TRUE(head != nullptr && body != nullptr);
    EXPECT_EQ(shooter->GetBoneEffectState(), 0);

    struct Step {
        float at;         // the player's x and z
        int32_t enabled;  // both look-at bodies afterwards
    };
    // 42.4 starts the look; 50.9 keeps it (inside 55); 56.6 ends it; 50.9 does not start it again.
    const Step steps[] = {{30.0f, 1}, {36.0f, 1}, {40.0f, 0}, {36.0f, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        player->position = {step.at, 2.0f, step.at};
        shooter->UpdateBoneTargets();
        EXPECT_EQ(head->enabled, step.enabled);
        EXPECT_EQ(body->enabled, step.enabled);
        EXPECT_EQ(shooter->GetBoneEffectState(), step.enabled);
        if (step.enabled == 0)
            continue;
        EXPECT_EQ(head->frameNode, 2) << "the plain look";
        // The target in the models' negated space, raised to the player's head.
        EXPECT_FLOAT_EQ(head->driveDirection.x, -step.at);
        EXPECT_FLOAT_EQ(head->driveDirection.y, -18.5f);
        EXPECT_FLOAT_EQ(body->driveDirection.z, -step.at);
        EXPECT_FLOAT_EQ(head->driveWeight, 1.0f);
    }

    // Playing an aimed shot (its motion item named with its extension) the look takes three nodes.
    RslWriter motions;
    motions.stringTable = false;
    motions.Item("SHGA00300.ga2", Bytes(16, 0));
    RslWriter resources;
    resources.Table("MOTION", motions);
    Bytes list = resources.Build(false);
    shooter->resourceTable = RslTable::Open(list.data(), uint32_t(list.size()));
    shooter->motionId = 0;
    player->position = {30.0f, 2.0f, 30.0f};
    shooter->UpdateBoneTargets();
    EXPECT_EQ(head->frameNode, 3);
    shooter->resourceTable = nullptr;
}

TEST_F(BoneEffectActors, TheLegSwitchPlantsAndReleasesTheFeetOfBodiesTwoAndThree)
{
    Pack(kLookAndLegs);
    RecordingActor* grunt = StandAt("GRUNT", 5, {0.0f, 0.0f, 0.0f});
    grunt->SetBoneEffectSwitch(true); // nothing before the model has a manager
    grunt->UpdateBoneEffects();
    DynBodyFields* other = Body(1, 0);
    ASSERT_NE(other, nullptr);
    other->enabled = 7;
    for (const bool on : {false, true}) {
        grunt->SetBoneEffectSwitch(on);
        EXPECT_EQ(Body(1, 2)->enabled, on ? 1 : 0);
        EXPECT_EQ(Body(1, 3)->enabled, on ? 1 : 0);
    }
    EXPECT_EQ(other->enabled, 7) << "the other legs are not switched";
}

TEST_F(BoneEffectActors, TheModelTakesTheMotionNameTheGroundTypeAndTheShadeAsItsBrightness)
{
    Model* model = BuildModel();
    services.SetMotionName(*model, "SHGA00300.GA2");
    EXPECT_STREQ(model->motionFileName, "SHGA00300.GA2");
    services.SetGroundType(*model, 7);
    EXPECT_EQ(model->groundType, 7);

    const struct {
        float shade;
        uint16_t brightness;
    } cases[] = {{1.0f, 256}, {0.5f, 128}, {0.0f, 0}, {-2.0f, 0}, {1e9f, 65535}};
    for (const auto& c : cases) {
        services.ApplySurfaceShade(*model, c.shade);
        EXPECT_EQ(model->firstRoot->brightness, c.brightness) << c.shade;
    }
}

} // namespace
