// The blade charge: crackles along the blade, motes that fly onto it and follow it, the switches, and the
// crackles' task ending with the charge.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game2/effect/Accumulate.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/NamedNodeModels.h"

namespace {

class AccumulateTest : public EffectDrawFixture {
protected:
    Model* Blade(float length) { return models.Make({{"LASERB", {0, 0, 0}}, {"LASERT", {0, length, 0}}}); }

    NamedNodeModels models;
};

TEST_F(AccumulateTest, CracklesStartAtTenthsAlongTheBladeFromItsBase)
{
    Accumulate* charge = Accumulate::Create(Blade(2.0f));
    EXPECT_EQ(charge->flags, 0xBA);
    charge->flags &= uint8_t(~Accumulate::kMotesOn);
    charge->Start();
    std::set<int> tenths;
    for (int tick = 0; tick < 25; ++tick) {
        charge->Update();
        for (int i = 0; i < MetalElect::kBolts; ++i)
            if (charge->crackles->pointCount[i] != 0) {
                const Vec3 start = charge->crackles->mainStrand[i][0];
                EXPECT_EQ(start.x, 0.0f);
                tenths.insert(int(std::lround(start.y * 10.0f)));
            }
    }
    ASSERT_FALSE(tenths.empty());
    EXPECT_GE(*tenths.begin(), 0);
    EXPECT_LE(*tenths.rbegin(), 20) << "L = 20 for a blade 2 units long";
    EXPECT_GT(tenths.size(), 5u);
    EXPECT_EQ(charge->crackles->colour[2], 255) << "the default blue without a player";
    charge->Kill();
}

TEST_F(AccumulateTest, AMoteFliesAQuarterUnitAFrameOntoTheBladeAndFollowsItsMoves)
{
    Model* blade = Blade(2.0f);
    Accumulate* charge = Accumulate::Create(blade);
    charge->SetCrackles(false);
    charge->Start();
    charge->Update();
    const EffectQuad& mote = charge->motes[0];
    ASSERT_NE(mote.flags & EffectPrim::kEnabled, 0u) << "one mote per whole frame";
    EXPECT_EQ(charge->motes[1].flags & EffectPrim::kEnabled, 0u);
    EXPECT_FLOAT_EQ(mote.color.r, 80.0f);
    EXPECT_FLOAT_EQ(mote.color.b, 255.0f);
    EXPECT_EQ(charge->crackles->pointCount[0], 0) << "crackles off";

    const Vec3 target = charge->targets[0];
    const auto distance = [&] {
        const float dx = target.x - mote.position.x, dy = target.y - mote.position.y, dz = target.z - mote.position.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const float before = distance();
    charge->flags &= uint8_t(~Accumulate::kMotesOn);
    charge->Update();
    EXPECT_NEAR(before - distance(), 0.25f, 1e-4f);
    EXPECT_NEAR(mote.corners[2].x, 0.75f * std::sqrt(1.02f) * std::sqrt(1.02f), 1e-5f);

    // The blade moves 3 along x: mote and target move with it.
    const float x = mote.position.x;
    NamedNodeModels::Place(blade, "LASERT", {3, 2, 0});
    NamedNodeModels::Place(blade, "LASERB", {3, 0, 0});
    charge->Update();
    EXPECT_NEAR(mote.position.x - x, 3.0f + charge->velocities[0].x, 1e-4f);
    EXPECT_FLOAT_EQ(charge->targets[0].x, target.x + 3.0f);

    charge->FadeOutAll();
    EXPECT_EQ(charge->flags & Accumulate::kStateMask, 2);
    EXPECT_NE(mote.flags & EffectPrim::kFading, 0u);
    charge->Kill();
}

TEST_F(AccumulateTest, SwitchingOffStopsItAndItsCracklesAndKillingItEndsThem)
{
    Accumulate* charge = Accumulate::Create(Blade(2.0f));
    MetalElect* crackles = charge->crackles;
    const TaskHandle cracklesHandle(crackles);
    charge->SetOn(false);
    EXPECT_EQ(crackles->flags & MetalElect::kUpdateOn, 0);
    charge->Start();
    charge->Update();
    EXPECT_EQ(charge->motes[0].flags & EffectPrim::kEnabled, 0u) << "off: no step";
    charge->Draw();
    EXPECT_TRUE(Begun().empty());
    charge->SetOn(true);
    charge->Update();
    charge->Draw();
    EXPECT_EQ(Begun().size(), 3u) << "the batch three times";

    charge->Kill();
    EXPECT_FALSE(cracklesHandle.IsValid()) << "the crackles end with the charge";
}

TEST_F(AccumulateTest, WithoutAModelStartOnlyChangesTheState)
{
    Accumulate* charge = Accumulate::Create(nullptr);
    charge->Start();
    EXPECT_EQ(charge->flags & Accumulate::kStateMask, 3);
    charge->Update();
    EXPECT_EQ(charge->motes[0].flags & EffectPrim::kEnabled, 0u);
    charge->Kill();
}

} // namespace
