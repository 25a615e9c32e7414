// The bone controller set: which descriptions make controllers, the shared parameter tables, the lookups,
// the three passes, the release, the step values, and the tuning operations on bodies and chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoneEffectFixture.h"
#include "game2/model/BreakPart.h"

namespace {

class BoneControllerSetTest : public BoneEffectFixture {
protected:
    void Build(const std::vector<ControllerDesc>& descs)
    {
        Pack(descs);
        set.Build(*Named("TEST"), pack, "boneEffectManagerData_TEST");
    }
    std::vector<int32_t> Kinds() const
    {
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < set.Count(); ++i)
            kinds.push_back(set.At(i)->GetKind());
        return kinds;
    }

    BoneControllerSet set;
};

TEST_F(BoneControllerSetTest, KnownTypesMakeControllersInTableOrderAndOthersAreSkipped)
{
    Build({{1, "bodyA", 2}, {7, "bodyA"}, {100, "chainA", 9}});
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{1, 100}));
    EXPECT_EQ(set.Capacity(), 3);
    EXPECT_EQ(trace.Text(), "setup:1:2 setup:100:4") << "a record past the table is held at its end";
    EXPECT_NE(Made(0).param.GetRecord(), nullptr);
    EXPECT_EQ(Made(1).param.GetRecord(), nullptr) << "the end of the table holds no record to read";

    set.Release();
    EXPECT_EQ(trace.Text(), "setup:1:2 setup:100:4 destroy:1 destroy:100");
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.Capacity(), 0);
    EXPECT_EQ(set.Descriptions().slot, nullptr);
}

TEST_F(BoneControllerSetTest, ParameterTablesAreSharedAndAnEmptyNameGivesAnEmptyReference)
{
    Build({{1, "bodyA", 0}, {1, "bodyA", 1}, {2, ""}, {1000, ""}});
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{1, 1, 2, 1000}));
    GameDataSlot* shared = Made(0).param.slot;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Made(1).param.slot, shared);
    EXPECT_EQ(shared->references, 2) << "one slot, a reference per controller that keeps it";
    EXPECT_EQ(Made(2).param.slot, nullptr);
    EXPECT_EQ(Made(2).param.recordIndex, -1);
    EXPECT_NE(dynamic_cast<BreakPart*>(set.FindByKind(BreakPart::kKind)), nullptr);
    set.Release();
    EXPECT_EQ(shared->references, 0);

    struct Missing {
        const char* why;
        GdPack* pack;
        const char* table;
    };
    for (const Missing m : {Missing{"no pack", nullptr, "boneEffectManagerData_TEST"},
                            Missing{"no table of the name", pack, "boneEffectManagerData_NONE"},
                            Missing{"no name", pack, nullptr}}) {
        BoneControllerSet empty;
        empty.Build(*models.back(), m.pack, m.table);
        EXPECT_EQ(empty.Count(), 0) << m.why;
    }
}

TEST_F(BoneControllerSetTest, LookupsFindTheFirstOfAKindAndOnlyFirstVariantChainsByName)
{
    dynamics.chainNames = {"hairA", "hairA", "hairB"};
    Build({{101, "chainA"}, {100, "chainA"}, {100, "chainA"}, {3, "bodyA"}});
    ASSERT_EQ(set.Count(), 4);
    EXPECT_EQ(set.FindByKind(100), set.At(1));
    EXPECT_EQ(set.FindByKind(4), nullptr);
    EXPECT_EQ(set.FindChainByName("hairA"), set.At(1)) << "the kind-101 chain of that name is not searched";
    EXPECT_EQ(set.FindChainByName("hairB"), set.At(2));
    EXPECT_EQ(set.FindChainByName("hair"), nullptr);

    trace.calls.clear();
    set.Step(*models.back());
    EXPECT_EQ(trace.Text(), "pre:101 pre:100 pre:100 pre:3 step:101 step:100 step:100 step:3 "
                            "post:101 post:100 post:100 post:3");
}

TEST_F(BoneControllerSetTest, WithoutBodyDynamicsOnlyTheSetsOwnKindsAreMade)
{
    dynamics.makes = false;
    Build({{1, "bodyA"}, {1000, ""}, {100, "chainA"}});
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{1000}));
}

TEST_F(BoneControllerSetTest, BodyOperationsReachTheFirstBodyOfTheirKindOrEveryOne)
{
    Build({{1, "bodyA"}, {1, "bodyA"}, {2, "bodyA"}, {3, "bodyA"}, {6, "bodyA"}});
    Made(0).id = 2;
    Made(1).id = 3;
    set.SetKind1Enabled23(1);
    EXPECT_EQ(Made(0).Body().enabled, 1);
    EXPECT_EQ(Made(1).Body().enabled, 1);
    EXPECT_TRUE(set.IsKind1Enabled(3));
    EXPECT_FALSE(set.IsKind1Enabled(0));

    FakeDynController& kind2 = Made(2);
    EXPECT_FLOAT_EQ(set.GetKind2Stiffness(), -1.0f) << "a body without node records";
    kind2.SetNodeRecords(3);
    kind2.nodeCount = 3;
    kind2.frameNode = DynBodyFields::kLastNode;
    EXPECT_EQ(set.GetKind2FrameNode(), 3) << "the last node by count";
    set.SetKind2Stiffness(0.25f);
    EXPECT_FLOAT_EQ(set.GetKind2Stiffness(), 0.25f);
    kind2.nodeRecords[1].current = {1, 2, 3, 1};
    kind2.nodeRecords[1].velocity[1] = {5, 5, 5, 0};
    set.ResetKind2Motion();
    EXPECT_FLOAT_EQ(kind2.nodeRecords[1].previous.y, 2.0f);
    EXPECT_FLOAT_EQ(kind2.nodeRecords[1].velocity[1].x, 0.0f);

    set.SetKind2And3Enabled(1, 0);
    EXPECT_TRUE(set.IsKind2Or3Enabled());
    set.SetKind2And3Enabled(0, 0);
    EXPECT_FALSE(set.IsKind2Or3Enabled());
    set.SetKind2And3Drive({0, 0, 2, 0});
    EXPECT_FLOAT_EQ(Made(3).driveDirection.z, 2.0f);
    EXPECT_FLOAT_EQ(Made(3).driveWeight, 1.0f);
    set.SetKind6Enabled(2);
    EXPECT_FALSE(set.IsKind6Enabled()) << "only an enabled flag of exactly 1 counts";

    BoneControllerSet none;
    EXPECT_EQ(none.GetKind2FrameNode(), 0);
    EXPECT_EQ(none.FindKind2(), nullptr);
}

TEST_F(BoneControllerSetTest, OfferedHitsNeedAnEnabledPointAndTheStrongestOfAFrameStands)
{
    Build({{8, "bodyA"}});
    Made(0).SetReactionPoints({DynReactionPoint{3, nullptr, 1.0f, 1}, DynReactionPoint{2, nullptr, 1.0f, 5}});
    DynHitRecord hit;
    hit.pointId = 3;
    hit.strength = 0.6f;
    EXPECT_EQ(set.OfferHit(hit), 1);
    DynHitRecord weaker = hit;
    weaker.strength = 0.31f;
    weaker.depth = 9.0f;
    EXPECT_EQ(set.OfferHit(weaker), 1);
    EXPECT_FLOAT_EQ(Made(0).pendingHit.strength, 0.6f) << "a weaker second offer leaves the first in place";
    DynHitRecord stronger = hit;
    stronger.strength = 1.0f;
    set.OfferHit(stronger);
    EXPECT_FLOAT_EQ(Made(0).pendingHit.strength, 1.0f);

    struct Refused {
        const char* why;
        int32_t pointId;
        float strength;
        int32_t result;
    };
    for (const Refused r : {Refused{"no such point", 0, 1.0f, 0}, Refused{"a point whose enable byte is not 1", 2, 1.0f, 5},
                            Refused{"no strength", 3, 0.0f, 0}}) {
        DynHitRecord offer;
        offer.pointId = r.pointId;
        offer.strength = r.strength;
        EXPECT_EQ(set.OfferHit(offer), r.result) << r.why;
    }
    set.SetReactionPointEnabled(1, 2);
    set.SetReactionPointScale(0.5f, 2);
    EXPECT_EQ(Made(0).reactionPoints[1].enabled, 1);
    EXPECT_FLOAT_EQ(Made(0).reactionPoints[1].scale, 0.5f);
}

TEST_F(BoneControllerSetTest, ChainsSwitchOnPushAndTakeWindByGroupAndName)
{
    Build({{100, "chainA"}, {101, "chainA"}, {1, "bodyA"}});
    FakeDynController& hair = Made(0);
    FakeDynController& skirt = Made(1);
    hair.group = 14;
    skirt.group = 36;
    hair.strength = 0.8f;
    EXPECT_FALSE(set.AnyChainActive());
    EXPECT_TRUE(set.AnyChain());

    set.EnableChainsOfGroup(14);
    EXPECT_FLOAT_EQ(hair.weight, 1.0f);
    EXPECT_FLOAT_EQ(hair.effectiveStrength, 0.8f);
    EXPECT_EQ(hair.started, 1);
    EXPECT_EQ(skirt.Chain().enabled, 0);
    hair.weight = 0.5f;
    hair.started = 0;
    set.EnableChains();
    EXPECT_FLOAT_EQ(hair.weight, 0.5f) << "a chain already on keeps its weight";
    EXPECT_EQ(hair.started, 0);
    EXPECT_EQ(skirt.Chain().enabled, 1);
    set.DisableChainsOfGroup(36);
    EXPECT_EQ(skirt.Chain().enabled, 0);
    EXPECT_EQ(set.FindChainOfGroup(36), static_cast<BoneChain*>(&skirt));
    set.SetChainsStrengthOfGroup(2.0f, 14);
    EXPECT_FLOAT_EQ(hair.effectiveStrength, 1.0f);

    set.SetChainsDirection(36, {0, 3, 4, 0});
    EXPECT_FLOAT_EQ(skirt.direction.y, 0.6f);
    EXPECT_FLOAT_EQ(hair.direction.y, 0.0f);

    // Links whose end nodes the model has: the push reaches the nearest one in each chain that takes it.
    Model& model = *Named("TEST", {"TIPA", "TIPB"});
    model.UpdateMatrices(nullptr, true);
    hair.SetLinks({"tipA", "tipB"});
    hair.links[0].endNode = model.FindNodeByName("tipA");
    hair.links[1].endNode = model.FindNodeByName("tipB");
    hair.nameMatchMode = 2;
    hair.links[1].endNode->world.m[0][3] = 5.0f;
    Vec4 nodeB;
    model.GetNodePosition(nodeB, hair.links[1].endNode);
    set.PushNearestLink({2.0f, nodeB, {1, 0, 0, 0}}, "tipB");
    EXPECT_FLOAT_EQ(hair.links[0].externalVelocity.x, 0.0f);
    EXPECT_FLOAT_EQ(hair.links[1].externalVelocity.x, 2.0f);
    set.PushNearestLink({2.0f, nodeB, {1, 0, 0, 0}}, "elsewhere");
    EXPECT_FLOAT_EQ(hair.links[1].externalVelocity.x, 2.0f) << "a name-matching chain takes only its own links' names";

    set.AddWindToChains(0.5f, {0, 0, 4, 0});
    EXPECT_FLOAT_EQ(hair.links[0].externalVelocity.z, 0.0f) << "wind reaches chains that take any name";
    hair.nameMatchMode = 1;
    set.AddWindToChains(0.5f, {0, 0, 4, 0});
    EXPECT_FLOAT_EQ(hair.links[0].externalVelocity.z, 2.0f);
    EXPECT_FLOAT_EQ(hair.links[1].externalVelocity.z, 0.0f);

    // A force reaches every switched-on chain, whatever names it takes, and no chain that is off.
    hair.nameMatchMode = 2;
    set.AddForceToChains(20.0f, {1, 0, 0, 0});
    EXPECT_FLOAT_EQ(hair.links[0].externalVelocity.x, 20.0f);
    hair.weight = 0.0f;
    set.AddForceToChains(20.0f, {1, 0, 0, 0});
    EXPECT_FLOAT_EQ(hair.links[0].externalVelocity.x, 20.0f);
}

TEST_F(BoneControllerSetTest, NamedValuesAreLookedUpInTheLookupTable)
{
    Bytes table;
    for (const auto& [name, value] : {std::pair{"speed", 7u}, std::pair{"speedMax", 9u}}) {
        Bytes record(16, 0);
        std::copy(name, name + strlen(name), record.begin());
        Append(table, record);
        AppendU32(table, value, true);
    }
    Pack({}, {{"lookupTEST.gd", table}});
    static const GameDataKind kLookup = {"lookupTEST", 20, 1, {16}, false};
    EXPECT_EQ(set.LookupValue("speed"), 0) << "no table";
    set.LookupTable().Open(pack, kLookup);
    EXPECT_EQ(set.LookupValue("speed"), 7);
    EXPECT_EQ(set.LookupValue("speedMax"), 9);
    EXPECT_EQ(set.LookupValue("spee"), 0);
}

TEST(DynamicsStepValues, FactorsAreHeldAtOneAndThirty)
{
    struct Case {
        float dt, factor, factor30;
    };
    for (const Case c : {Case{1.0f / 60.0f, 0.5f, 15.0f}, Case{0.02f, 0.6f, 18.0f}, Case{0.05f, 1.0f, 30.0f}}) {
        SetDynamicsStep(c.dt);
        EXPECT_FLOAT_EQ(DynamicsSteps.dynamicsStep, c.dt);
        EXPECT_FLOAT_EQ(DynamicsSteps.stepFactor, c.factor) << c.dt;
        EXPECT_FLOAT_EQ(DynamicsSteps.stepFactor30, c.factor30) << c.dt;
    }
    SetDynamicsStep(1.0f / 60.0f);
}

} // namespace
