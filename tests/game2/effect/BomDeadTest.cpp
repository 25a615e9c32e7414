// The exploding death: the integer burst record's conversion, a burst's chunks and puffs (their fades, the
// terminal speed, the spread factor, the draw), and the death's darkening, bursts, hidden nodes, sparks and
// end, also as the grunts' cut-body maker makes it.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game2/effect/BomDead.h"
#include "game2/effect/DeadBom.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/GoreEffectsInstall.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/Monokuro.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

// Bursts and deaths are made through Burst and Death, which record a handle for TearDown. Many of
// these tasks end themselves during a test, so tests that go past that point check a handle and
// leave the raw pointer alone.
class BomDeadTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        BuildSinTable();
        Monokuro::ForgetAll();
    }
    void TearDown() override
    {
        for (TaskHandle& h : made)
            h.Kill();
        Monokuro::ForgetAll();
        EffectDrawFixture::TearDown();
    }

    // A burst of one still chunk and one puff at the origin, with the given fades.
    static DeadBomParams OneChunk()
    {
        // The remaining values come from the common record. With the ranges of speed and the
        // diameter at 0, nothing moves from the centre by itself, and a test can write a chunk's
        // fields directly and predict the result.
        DeadBomParams p = DeadBom::ParamsFromRecord(DeadBom::kCommonEnemyRecord);
        p.chunkCount = 1;
        p.smokeCount = 1;
        p.diameter = 0.0f;
        p.chunkSpeedMax = p.chunkSpeedMin = 0.0f;
        p.smokeSpeedMax = p.smokeSpeedMin = 0.0f;
        return p;
    }
    DeadBom* Burst(const DeadBomParams& p)
    {
        DeadBom* bom = DeadBom::Spawn({0, 0, 0}, p, 1.0f, 1.0f);
        if (bom != nullptr)
            made.push_back(TaskHandle(bom));
        return bom;
    }
    // A model of the body core, a limb, the piece nodes and two joints.
    Model* Body()
    {
        // The heights differ so that a burst's centre shows which node it was placed at: a y of 8
        // can only be "WAIST".
        return models.Make({{"BODY", {0, 10, 0}},
                            {"HEAD", {0, 15, 0}},
                            {"ARML", {3, 10, 0}},
                            {"BLD01", {0, 9, 0}},
                            {"WAIST", {0, 8, 0}},
                            {"HIPL", {1, 7, 0}},
                            {"HIPR", {-1, 7, 0}}});
    }
    BomDead* Death(Model* model, int32_t darkening, const std::vector<BomDeadPiece>& pieces)
    {
        BomDead* dead = BomDead::Spawn(model, darkening, pieces.data(), int32_t(pieces.size()));
        if (dead != nullptr)
            made.push_back(TaskHandle(dead));
        return dead;
    }
    static BomDeadPiece Piece(Model* model, const char* node, const char* burst, int32_t delay)
    {
        // Fields not set below stay null or 0. A null name leaves its node null as well, which
        // stands for a piece with nothing to hide or with no place to burst.
        BomDeadPiece piece = {};
        piece.nodes[0] = node != nullptr ? model->FindNode(node, 0) : nullptr;
        piece.burstNode = burst != nullptr ? model->FindNode(burst, 0) : nullptr;
        piece.delay = delay;
        piece.record = DeadBom::kCommonEnemyRecord;
        return piece;
    }
    // A bolt slot is in use while its point count is not 0, so the used slots are counted and not
    // the points.
    static int32_t BoltsIn(const MetalElect* bolts)
    {
        int32_t n = 0;
        for (int32_t c : bolts->pointCount)
            n += c != 0;
        return n;
    }

    std::vector<TaskHandle> made;
    NamedNodeModels models;
};

TEST_F(BomDeadTest, TheCommonEnemiesRecordConvertsToItsScaledValuesAndPackedColours)
{
    const DeadBomParams p = DeadBom::ParamsFromRecord(DeadBom::kCommonEnemyRecord);
    EXPECT_FLOAT_EQ(p.chunkSpeedMax, 7.0f);
    EXPECT_FLOAT_EQ(p.chunkSpeedMin, 0.0f);
    EXPECT_FLOAT_EQ(p.chunkSizeMax, 3.0f);
    // The values fit a turn of 4096 steps: 1.5 degrees is 1.5 * 4096 / 360 = 17.07, kept as 17.
    EXPECT_EQ(p.spinMax, 17) << "15 tenths of a degree, rounded down";
    EXPECT_EQ(p.spinMin, 6);
    EXPECT_FLOAT_EQ(p.terminalSpeed, 0.03f);
    EXPECT_FLOAT_EQ(p.drag, 0.6f);
    EXPECT_FLOAT_EQ(p.smokeSpeedMax, 4.0f);
    EXPECT_FLOAT_EQ(p.smokeSpeedMin, 2.0f);
    EXPECT_FLOAT_EQ(p.smokeGravity, 0.05f);
    EXPECT_FLOAT_EQ(p.smokeSizeMax, 1.0f);
    EXPECT_FLOAT_EQ(p.smokeSizeMin, 0.5f);
    EXPECT_FLOAT_EQ(p.diameter, 1.0f);
    EXPECT_FLOAT_EQ(p.spreadAcceleration, 0.004f);
    EXPECT_FLOAT_EQ(p.innerSpeed, 6.0f);
    EXPECT_EQ(p.smokeColour, 0x230505FFu);
    EXPECT_EQ(p.chunkColours[2], 0x140000FEu);
    EXPECT_EQ(p.chunkColours[7], 0x5D001E91u);
    EXPECT_EQ(p.holdMax, 2);
    EXPECT_EQ(p.chunkCount, 2000);
    EXPECT_EQ(p.startDelay, 15);
    EXPECT_EQ(p.otherAlphaFall, 5);

    int32_t record[kDeadBomRecordValues] = {};
    // Value 18 of the record is the spin maximum. Here -17.07 becomes -18, where a plain integer
    // cast would give -17.
    record[18] = -15;
    EXPECT_EQ(DeadBom::ParamsFromRecord(record).spinMax, -18) << "rounded down, not toward zero";
}

TEST_F(BomDeadTest, AChunkHoldsItsAlphaThenDiesOnTheFadeThatWouldTakeItBelowTheStep)
{
    DeadBomParams p = OneChunk();
    // Both falls are equal, so it does not matter whether the chunk was made an inner one.
    p.innerAlphaFall = p.otherAlphaFall = 20;
    // The long-lived puff keeps the burst from ending with its only chunk, so the burst and the
    // chunk can still be read after the loop.
    p.smokeLife = 200;
    DeadBom* bom = Burst(p);
    ASSERT_NE(bom, nullptr);
    ASSERT_EQ(bom->liveChunks, 1);
    DeadBomChunk& c = bom->chunks[0];
    // The hold replaces the one given at the spawn; it uses up five updates during which the alpha
    // does not change.
    c.hold = 5;
    for (int i = 0; i < 5; ++i) {
        bom->Update();
        EXPECT_EQ(c.alpha, 255);
    }
    int fading = 0;
    // The limit of 20 stops the loop should the chunk never die.
    while (c.live != 0 && fading < 20) {
        bom->Update();
        ++fading;
    }
    // Twelve steps take the alpha from 255 to 15. The thirteenth would go below 0, so it ends the
    // chunk instead of wrapping the alpha.
    EXPECT_EQ(fading, 13) << "alpha 15 is smaller than 20";
    EXPECT_EQ(bom->liveChunks, 0);
    EXPECT_EQ(bom->livePuffs, 1);
}

TEST_F(BomDeadTest, FastChunksSlowToTheTerminalSpeedAndInnerOnesAreDrawnPulledInAsTheSpreadFalls)
{
    DeadBomParams p = OneChunk();
    p.startDelay = 2;
    p.spreadAcceleration = 0.1f;
    DeadBom* bom = Burst(p);
    DeadBomChunk& c = bom->chunks[0];
    // The speed is stored beside the velocity and both are scaled together, so a test that sets
    // one has to set the other to match.
    c.velocity = {0, 0, 2.0f};
    c.speed = 2.0f;
    c.inner = 1;
    c.hold = 100;
    // The spread holds at 1 for the two frames of the delay, then falls by steps that grow by 0.1:
    // 0.9, 0.7, 0.4, 0. It stops at 0, as a negative spread would throw inner chunks out on the
    // opposite side.
    const float spreads[] = {1.0f, 1.0f, 0.9f, 0.7f, 0.4f, 0.0f, 0.0f};
    // Each update multiplies the speed by the drag of 0.6, beginning with 2 * 0.6 = 1.2.
    const float speeds[] = {1.2f, 0.72f, 0.432f, 0.2592f, 0.15552f, 0.093312f, 0.0559872f};
    for (int i = 0; i < 7; ++i) {
        bom->Update();
        EXPECT_NEAR(bom->spread, spreads[i], 1e-6f) << i;
        EXPECT_NEAR(c.speed, speeds[i], 1e-6f) << i;
    }
    // The eighth update gives 0.0336. The ninth would give 0.0202, below the terminal 0.03, so the
    // speed is set to 0.03 and the tenth leaves it there.
    for (int i = 0; i < 3; ++i)
        bom->Update();
    EXPECT_FLOAT_EQ(c.speed, 0.03f) << "rescaled to exactly the terminal speed";
    EXPECT_NEAR(c.velocity.z, 0.03f, 1e-7f);

    // Drawn: the inner chunk at the centre (spread 0), one quad per live chunk and puff.
    Begun().clear();
    bom->Draw();
    ASSERT_EQ(Begun().size(), 2u);
    EXPECT_EQ(Begun()[0].count, 4);
    EXPECT_EQ(Begun()[1].count, 4);
    float x = 0, z = 0;
    // The mean of a quad's four corners is its centre, whatever its size or turn. The chunk has
    // been flying along z, so a z of 0 shows that the spread was applied to its position when
    // drawn.
    for (uint32_t k = 0; k < 4; ++k) {
        x += ReadVertex(Begun()[0], k, 1).position.x;
        z += ReadVertex(Begun()[0], k, 1).position.z;
    }
    EXPECT_NEAR(x / 4, 0.0f, 1e-4f);
    EXPECT_NEAR(z / 4, 0.0f, 1e-4f);
}

TEST_F(BomDeadTest, ABurstEndsItselfWithItsLastRecordAndIsRefusedWithoutMemory)
{
    DeadBomParams p = OneChunk();
    p.smokeLife = 3;
    // Without chunks the puff is the last record. It is gone after the fourth update, and the
    // burst ends in the fifth, the first that finds nothing alive.
    p.chunkCount = 0;
    DeadBom* bom = Burst(p);
    const TaskHandle handle(bom);
    for (int i = 0; i < 4; ++i)
        bom->Update();
    EXPECT_EQ(bom->livePuffs, 0);
    EXPECT_TRUE(handle.IsValid());
    bom->Update();
    EXPECT_FALSE(handle.IsValid());

    // Records for this many chunks cannot be allocated; the spawn must return null and leave no
    // half-made burst.
    p.chunkCount = INT_MAX;
    EXPECT_EQ(DeadBom::Spawn({0, 0, 0}, p, 1.0f, 1.0f), nullptr);
}

TEST_F(BomDeadTest, ADeathDarkensOverItsTimeThenBurstsEachPieceAfterTwiceItsDelay)
{
    Model* model = Body();
    ASSERT_NE(model, nullptr);
    BomDead* dead = Death(model, 30, {Piece(model, "ARML", "WAIST", 2)});
    ASSERT_NE(dead, nullptr);
    for (int i = 1; i <= 30; ++i) {
        dead->Update();
        // The tint has to reach exactly 0 on the thirtieth update and not before, as the bursts
        // wait for it.
        EXPECT_EQ(dead->tint == 0.0f, i == 30) << i;
    }
    EXPECT_EQ(model->firstRoot->colour[0], 0);
    EXPECT_EQ(model->firstRoot->colour[3], 255);
    // The darkening update counted the first frame: the burst fires once 4 frames are counted.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dead->slots[0].burst, nullptr) << i;
        dead->Update();
    }
    ASSERT_NE(dead->slots[0].burst, nullptr);
    EXPECT_FLOAT_EQ(dead->slots[0].burst->centre.y, 8.0f) << "at the burst node";
    EXPECT_EQ(dead->burstStarted, 1);
    // The only piece is the main one: everything but the body core stops being drawn.
    EXPECT_EQ(model->FindNode("BODY", 0)->visible, 1);
    // "HEAD" counts as part of the body core and stays, while "WAIST" is hidden although the burst
    // was placed at it.
    EXPECT_EQ(model->FindNode("HEAD", 0)->visible, 1);
    EXPECT_EQ(model->FindNode("WAIST", 0)->visible, 0);

    // Darkening times below a frame count as one: a death without pieces is over after its first update,
    // where a longer darkening still runs.
    for (int32_t time : {0, -40, 2}) {
        // A death accepts a null model and an empty list of pieces, which leaves the darkening as
        // the only thing that keeps it running.
        BomDead* quick = Death(nullptr, time, {});
        ASSERT_NE(quick, nullptr) << time;
        const TaskHandle handle(quick);
        quick->Update();
        EXPECT_EQ(handle.IsValid(), time == 2) << time;
    }
}

TEST_F(BomDeadTest, PieceNodesHideSixFramesAfterTheirBurstAndTheDeathEndsWithItsLastBurst)
{
    Model* model = Body();
    // A piece of the body core, so the main piece's stripping does not hide it first.
    BomDeadPiece first = Piece(model, "HEAD", nullptr, 0);
    // Its delay of 3 means 6 frames, so it bursts inside the loop below, where it strips the model
    // down to the core. Both slots then hold a burst by the time they are killed.
    BomDeadPiece second = Piece(model, "BLD01", "WAIST", 3);
    BomDead* dead = Death(model, 1, {first, second});
    EXPECT_EQ(dead->mainPiece, 1);
    dead->Update(); // darkened; the first piece bursts far away
    ASSERT_NE(dead->slots[0].burst, nullptr);
    // A piece without a burst node still gets a burst, placed far out of sight, so its timing and
    // its end work like those of other pieces.
    EXPECT_FLOAT_EQ(dead->slots[0].burst->centre.x, 100000.0f);
    EXPECT_EQ(model->FindNode("ARML", 0)->visible, 1) << "not the main piece";
    for (int i = 1; i <= 6; ++i) {
        dead->Update();
        EXPECT_EQ(model->FindNode("HEAD", 0)->visible, i < 6 ? 1 : 0) << i;
    }
    const TaskHandle handle(dead);
    // The death lasts while a burst of its pieces is alive. Killing both by hand saves waiting for
    // their chunks to fade, and the next update finds none and ends it.
    dead->slots[0].burst->Kill();
    dead->slots[1].burst->Kill();
    dead->Update();
    EXPECT_FALSE(handle.IsValid()) << "no piece left";
}

TEST_F(BomDeadTest, SparksCrawlOverTheSkeletonUntilTheFirstBurst)
{
    Model* model = Body();
    // The darkening of 50 frames keeps the first burst away for the five updates, even with a
    // delay of 0.
    BomDead* dead = Death(model, 50, {Piece(model, nullptr, "WAIST", 0)});
    for (int i = 0; i < 5; ++i)
        dead->Update();
    EXPECT_EQ(BoltsIn(dead->bolts), 5) << "one bolt a frame on the hip bones";
    BomDead* bare = Death(nullptr, 50, {});
    bare->Update();
    EXPECT_EQ(BoltsIn(bare->bolts), 0) << "no model, no sparks";
}

TEST_F(BomDeadTest, TheGruntsCutBodyMakerNamesThePieceNodesAndConvertsTheDelayToFrames)
{
    Model* model = Body();
    // The delay of 6000 is one second, so 100 make a frame. "NONE" matches no node of the model
    // and gives null nodes, yet the piece still takes a slot with the common record.
    const ZakoCutPiece pieces[2] = {{"ARML", "WAIST", "BLD01", "DAN01", 6000}, {"NONE", nullptr, nullptr, nullptr, 0}};
    GameCutBodies maker;
    Task* task = maker.Create(model, 1, pieces, 2);
    ASSERT_NE(task, nullptr);
    made.push_back(TaskHandle(task));
    // The maker returns a plain task; the class index is checked before the cast, which would not
    // notice a wrong type itself.
    ASSERT_EQ(task->classIndex, BomDead::kClassIndex);
    BomDead* dead = static_cast<BomDead*>(task);
    EXPECT_EQ(dead->slots[0].nodes[0], model->FindNode("ARML", 0));
    EXPECT_EQ(dead->slots[0].nodes[1], model->FindNode("BLD01", 0));
    EXPECT_EQ(dead->slots[0].nodes[2], nullptr) << "the model has no section node";
    EXPECT_EQ(dead->slots[0].burstNode, model->FindNode("WAIST", 0));
    // The death doubles the stored delay when it counts, so the 60 frames are kept as 30.
    EXPECT_EQ(dead->slots[0].delay, 30) << "one second: 60 frames, counted in pairs";
    EXPECT_EQ(dead->slots[1].nodes[0], nullptr);
    EXPECT_EQ(dead->slots[1].record, DeadBom::kCommonEnemyRecord);
    // Slots past the given count of 2 stay unused.
    EXPECT_EQ(dead->slots[2].inUse, 0);
}

} // namespace
