// The wind oscillator: its phases drawn from the runtime generator, their triangle wave reflected at 1 and
// 0, the phase each node reads by mode, and the wind pulsing between the strength floor and the full
// direction (the game's global wind or the oscillator's own).
#include <gtest/gtest.h>

#include <deque>

#include "game2/dynamics/DynWindOscillator.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/system/data/GdPack.h"
#include "platform/crt/CrtRand.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynWindTableWriter.h"

namespace {

class DynWindOscillatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GdPackWriter writer;
        writer.Add("windTEST.gd", DynWindTable({{0, 1.0f, 0.0f, 0.25f}, {1, 2.0f, 1.0f, 0.5f}, {2, 0.5f, 0.0f, 0.0f}}));
        image = writer.Build();
        ASSERT_TRUE(pack.Index(image.data(), uint32_t(image.size())));
        savedWind = DynamicsWind;
    }
    void TearDown() override
    {
        DynamicsWind = savedWind;
        CrtSrand(1);
    }
    void Open(GameDataRef& ref, uint8_t record)
    {
        const std::string field = DynWindField("windTEST", record);
        ref.Open(&pack, kDynWindData, field.c_str());
    }

    Bytes image;
    GdPack pack;
    Vec4 savedWind{};
};

TEST_F(DynWindOscillatorTest, SetupDrawsARateADirectionAndAPhaseForEachPhaseOfItsMode)
{
    struct Case {
        uint8_t record;
        int32_t phases; // of a body of 3 rows x 4 columns
    };
    for (const Case c : {Case{0, 1}, Case{1, 12}, Case{2, 3}}) {
        SCOPED_TRACE(int(c.record));
        GameDataRef ref;
        Open(ref, c.record);
        CrtSrand(7);
        std::vector<float> draws;
        for (int i = 0; i < 3 * c.phases; ++i)
            draws.push_back(float(CrtRand()) / 32768.0f);
        CrtSrand(7);
        DynWindOscillator wind;
        ASSERT_TRUE(wind.Setup(3, 4, ref));
        ASSERT_EQ(wind.PhaseCount(), c.phases);
        const float base = c.record == 1 ? 2.0f : (c.record == 0 ? 1.0f : 0.5f);
        const float spread = c.record == 1 ? 1.0f : 0.0f;
        for (int32_t i = 0; i < c.phases; ++i) {
            const DynWindOscillator::Phase& p = wind.PhaseAt(i);
            EXPECT_FLOAT_EQ(p.rate, base - spread / 2.0f + spread * draws[size_t(3 * i)]);
            EXPECT_EQ(p.rising, draws[size_t(3 * i + 1)] <= 0.5f ? 1 : 0);
            EXPECT_EQ(p.phase, draws[size_t(3 * i + 2)]);
        }
    }
    // A reference past the table's records names none: one still phase, no wind.
    GameDataRef missing;
    Open(missing, 9);
    DynWindOscillator wind;
    ASSERT_TRUE(wind.Setup(3, 4, missing));
    EXPECT_EQ(wind.PhaseCount(), 1);
    EXPECT_EQ(wind.PhaseAt(0).rate, 0.0f);
}

TEST_F(DynWindOscillatorTest, PhasesRunATriangleWaveReflectedAtOneAndAtZero)
{
    GameDataRef ref;
    Open(ref, 0);
    DynWindOscillator wind;
    ASSERT_TRUE(wind.Setup(1, 1, ref));
    DynWindOscillator::Phase& p = wind.PhaseAt(0);
    struct Case {
        float rate, phase;
        uint8_t rising;
        float phaseAfter;
        uint8_t risingAfter;
    };
    const Case cases[] = {
        {0.3f, 0.9f, 1, 0.8f, 0},  {0.3f, 0.2f, 0, 0.1f, 1},  {0.3f, 0.5f, 1, 0.8f, 1},
        {0.3f, 0.5f, 0, 0.2f, 0},  {5.0f, 0.5f, 1, 0.0f, 0},  {5.0f, 0.5f, 0, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << (c.rising ? " rising" : " falling") << " by " << c.rate);
        p = {c.rate, c.phase, c.rising};
        wind.Update(1.0f);
        EXPECT_NEAR(p.phase, c.phaseAfter, 1.0e-6f);
        EXPECT_EQ(p.rising, c.risingAfter);
    }
}

TEST_F(DynWindOscillatorTest, TheWindPulsesBetweenTheStrengthFloorAndTheFullDirectionByEachNodesPhase)
{
    GameDataRef ref;
    Open(ref, 2); // one phase per row, floor 0
    DynWindOscillator rows;
    ASSERT_TRUE(rows.Setup(2, 4, ref));
    for (int32_t i = 0; i < 2; ++i)
        rows.PhaseAt(i) = {0.0f, 0.25f + 0.5f * float(i), 1};
    DynamicsWind = {2.0f, 0.0f, -4.0f, 0.0f};
    rows.Update(1.0f / 60.0f);
    for (int32_t node = 0; node < 8; ++node) {
        Vec4 v;
        rows.Value(v, node);
        const float phase = node < 4 ? 0.25f : 0.75f;
        EXPECT_FLOAT_EQ(v.x, 2.0f * phase) << node;
        EXPECT_FLOAT_EQ(v.z, -4.0f * phase) << node;
    }

    Open(ref, 0); // one phase for the body, floor 0.25
    DynWindOscillator body;
    ASSERT_TRUE(body.Setup(2, 4, ref));
    body.PhaseAt(0) = {0.0f, 0.0f, 1};
    body.ownDirection = 1;
    body.direction = {0.0f, 8.0f, 0.0f, 0.0f};
    body.Update(1.0f);
    Vec4 v;
    body.Value(v, 5);
    EXPECT_FLOAT_EQ(v.y, 2.0f) << "the floor at phase 0";
    body.PhaseAt(0).phase = 1.0f;
    body.Value(v, 6);
    EXPECT_FLOAT_EQ(v.y, 8.0f) << "the full direction at phase 1";
}

} // namespace
