// The bone controller set: which descriptions make controllers, the shared parameter tables, the lookups,
// the three passes, the release, the step values and the full collider list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelDrawFixture.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/BreakPart.h"
#include "game2/model/ColliderList.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/FakeBodyDynamics.h"

namespace {

struct Desc {
    int32_t type;
    std::string param; // the parameter table's name
    uint8_t index = 0; // its record
};

Bytes Descriptions(const std::vector<Desc>& descs)
{
    Bytes out;
    for (const Desc& d : descs) {
        AppendU32(out, uint32_t(d.type), true);
        Bytes field(36, 0);
        std::copy(d.param.begin(), d.param.end(), field.begin());
        field[35] = d.index;
        Append(out, field);
    }
    return out;
}

class BoneControllerSetTest : public ModelDrawFixture {
protected:
    // Indexes a pack of the description table "boneEffectManagerData_TEST" and parameter tables of four
    // records for kinds 1 and 100.
    void Pack(const std::vector<Desc>& descs)
    {
        GdPackWriter writer;
        writer.Add("boneEffectManagerData_TEST.gd", Descriptions(descs));
        writer.Add("bodyA.gd", Bytes(4 * 112, 0));
        writer.Add("chainA.gd", Bytes(4 * 148, 0));
        bytes = writer.Build();
        ASSERT_TRUE(pack.Index(bytes.data(), uint32_t(bytes.size())));
    }
    Model* Plain() { return Nodes({Gm2Node("SPINEB")}); }
    std::vector<int32_t> Kinds() const
    {
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < set.Count(); ++i)
            kinds.push_back(set.At(i)->GetKind());
        return kinds;
    }

    CallTrace trace;
    FakeBodyDynamics dynamics{trace};
    Bytes bytes;
    GdPack pack;
    BoneControllerSet set;
};

TEST_F(BoneControllerSetTest, KnownTypesMakeControllersInTableOrderAndOthersAreSkipped)
{
    Pack({{1, "bodyA", 2}, {7, "bodyA"}, {100, "chainA", 9}});
    set.Build(*Plain(), &pack, "boneEffectManagerData_TEST");
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{1, 100}));
    EXPECT_EQ(set.Capacity(), 3);
    EXPECT_EQ(trace.Text(), "setup:1:2 setup:100:4") << "a record past the table is held at its end";

    set.Release();
    EXPECT_EQ(trace.Text(), "setup:1:2 setup:100:4 destroy:1 destroy:100");
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.Capacity(), 0);
    EXPECT_EQ(set.Descriptions().slot, nullptr);
}

TEST_F(BoneControllerSetTest, ParameterTablesAreSharedAndAnEmptyNameGivesAnEmptyReference)
{
    Pack({{1, "bodyA", 0}, {1, "bodyA", 1}, {2, ""}, {1000, ""}});
    set.Build(*Plain(), &pack, "boneEffectManagerData_TEST");
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{1, 1, 2, 1000}));
    EXPECT_EQ(static_cast<FakeDynController*>(set.At(0))->references, 1);
    EXPECT_EQ(static_cast<FakeDynController*>(set.At(1))->references, 2) << "one slot, a reference per controller";
    EXPECT_EQ(trace.Text(), "setup:1:0 setup:1:1 setup:2:-1");
    EXPECT_NE(dynamic_cast<BreakPart*>(set.FindByKind(BreakPart::kKind)), nullptr);

    struct Missing {
        const char* why;
        GdPack* pack;
        const char* table;
    };
    for (const Missing m : {Missing{"no pack", nullptr, "boneEffectManagerData_TEST"},
                            Missing{"no table of the name", &pack, "boneEffectManagerData_NONE"},
                            Missing{"no name", &pack, nullptr}}) {
        BoneControllerSet empty;
        empty.Build(*Plain(), m.pack, m.table);
        EXPECT_EQ(empty.Count(), 0) << m.why;
    }
}

TEST_F(BoneControllerSetTest, LookupsFindTheFirstOfAKindAndOnlyFirstVariantChainsByName)
{
    dynamics.chainNames = {"hairA", "hairA", "hairB"};
    Pack({{101, "chainA"}, {100, "chainA"}, {100, "chainA"}, {3, "bodyA"}});
    set.Build(*Plain(), &pack, "boneEffectManagerData_TEST");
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
    Pack({{1, "bodyA"}, {1000, ""}, {100, "chainA"}});
    set.Build(*Plain(), &pack, "boneEffectManagerData_TEST");
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{1000}));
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

TEST(ColliderListLimit, AFullListIgnoresAnotherCollider)
{
    ColliderList::Create();
    DynColliderDesc collider{};
    for (int i = 0; i < 6; ++i) {
        collider.kind = i + 1;
        ColliderList::Add(collider);
    }
    EXPECT_EQ(ColliderList::Count(), 5);
    EXPECT_EQ(ColliderList::Get(4)->kind, 5);
    EXPECT_EQ(ColliderList::Get(5), nullptr);
    ColliderList::Free();
}

} // namespace
