// The resurrection flash over a skeleton: sparks on the lines between their bone pairs that follow the
// bones, the model darkened over 10 updates and lit again from 20 clock frames while the sparks pale, the
// fade-out from 160 frames once the first spark is fully lit (once, however often asked) and the end when
// it is dark; a model killed early stays dark; streaks rise from the waist while a streak is free; a model
// without some bones keeps those pairs' sparks where they are.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"

namespace {

// Bone b of the skeleton stands at (b, 10 + 2b, -b), all children of the root.
Vec3 RevivalBoneAt(int b)
{
    // Bone 9, for instance, stands at (9, 28, -9). No two bones share a coordinate on any axis, so
    // a spark tied to the wrong bone is visible in x, y and z alike.
    return {float(b), 10.0f + 2.0f * float(b), -float(b)};
}

// Builds a small skeleton in memory and runs the flash over it. The tests call Skeleton first,
// since Create takes the finished model, and compare sparks with positions worked out from
// RevivalBoneAt and the flash's own random factors.
class RevivalFlashes : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"resurrection-flash-01.BIN", "resurrection-flash-02.BIN"});
    }
    void TearDown() override
    {
        if (body != nullptr)
            Model::Release(body);
        body = nullptr;
        ProjectileFixture::TearDown();
    }

    // A model of the sixteen bones, less the names in missing.
    Model* Skeleton(const std::vector<std::string>& missing = {})
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        std::vector<Gm2Writer::Node> bones;
        for (int b = 0; b < DestRevive::kBones; ++b) {
            // A left-out bone does not move the others: each position comes from b, not from the
            // place in the list.
            if (std::find(missing.begin(), missing.end(), DestRevive::kBoneNames[b]) != missing.end())
                continue;
            Gm2Writer::Node node = Gm2Node(DestRevive::kBoneNames[b]);
            const Vec3 at = RevivalBoneAt(b);
            node.translation[0] = at.x;
            node.translation[1] = at.y;
            node.translation[2] = at.z;
            bones.push_back(node);
        }
        writer.roots = {Gm2Node("ROOT", bones)};
        image = std::make_unique<AlignedImage>(writer.Build(false));
        // Meant to be called once per test, because body holds a single model and TearDown
        // releases just that one.
        body = CreateProjectileModel(image->data(), image->size, 0);
        EXPECT_NE(body, nullptr);
        // The flash places its sparks during Create, so the bones' world matrices must be ready
        // before the model is handed over.
        body->UpdateMatrices(nullptr, true);
        return body;
    }

    static Vec3 ExpectedSparkAt(const DestRevive& revive, int i, const Vec3& shift = {0, 0, 0})
    {
        const int* pair = DestRevive::kBonePairs[i % DestRevive::kPairs];
        const Vec3 a = RevivalBoneAt(pair[0]), b = RevivalBoneAt(pair[1]);
        // The factor runs from 0 to 2: 0 is bone b, 1 is bone a, and 2 lies as far again beyond a.
        // Between bones 2 and 4, a factor of 0.5 gives (3, 16, -3) and a factor of 2 gives (0, 10,
        // 0).
        const float f = revive.sparkFactor[i];
        return {shift.x + b.x + (a.x - b.x) * f, shift.y + b.y + (a.y - b.y) * f, shift.z + b.z + (a.z - b.z) * f};
    }

    static uint32_t Tint(const Model* model)
    {
        // Packs the first root's colour bytes with red on top and alpha at the bottom, so 30, 30,
        // 30, 255 reads 0x1E1E1EFF.
        const uint8_t* c = model->firstRoot->colour;
        return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
    }

    // A member, so that the bytes given to CreateProjectileModel last until TearDown has released
    // body.
    std::unique_ptr<AlignedImage> image;
    Model* body = nullptr;
};

TEST_F(RevivalFlashes, SparksLieOnTheirBonePairsLinesAndFollowTheSkeleton)
{
    Model* model = Skeleton();
    DestRevive* revive = Active(DestRevive::Create(model));
    for (int i = 0; i < DestRevive::kSparks; ++i) {
        EXPECT_GE(revive->sparkFactor[i], 0.0f);
        EXPECT_LE(revive->sparkFactor[i], 2.0f);
        const Vec3 want = ExpectedSparkAt(*revive, i);
        const Vec3& at = revive->sparks.quads[i].position;
        EXPECT_NEAR(at.x, want.x, 1e-3f) << i;
        EXPECT_NEAR(at.y, want.y, 1e-3f) << i;
        EXPECT_NEAR(at.z, want.z, 1e-3f) << i;
    }
    model->SetPosition(0.0f, 0.0f, 40.0f);
    // SetPosition alone is not enough here: the matrices are recomputed before Update so that the
    // flash reads moved bones.
    model->UpdateMatrices(nullptr, true);
    revive->Update();
    for (int i : {0, 16, 17, 199}) {
        const Vec3 want = ExpectedSparkAt(*revive, i, {0, 0, 40});
        EXPECT_NEAR(revive->sparks.quads[i].position.z, want.z, 1e-3f) << i;
        EXPECT_NEAR(revive->sparks.quads[i].position.y, want.y, 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(revive->sparks.quads[0].rotation.z - float(int(revive->sparks.quads[0].rotation.z)), 0.5f)
        << "sparks turn half a degree an update from a whole angle";
    revive->Kill();
}

TEST_F(RevivalFlashes, TheModelDarkensThenLightsAgainFromTwentyFramesWhileTheSparksPale)
{
    Model* model = Skeleton();
    DestRevive* revive = Active(DestRevive::Create(model));
    for (int n = 1; n <= 10; ++n) {
        revive->Update();
        // The grey falls 22.5 an update and is truncated: 232.5 gives 232 after the first, and 30
        // (0x1E) is left after the tenth. Alpha stays at 255.
        const uint32_t grey = uint32_t(int(255.0f - 22.5f * float(n)));
        EXPECT_EQ(Tint(model), grey << 24 | grey << 16 | grey << 8 | 0xFFu) << n;
    }
    for (int n = 11; n <= 19; ++n)
        revive->Update();
    EXPECT_EQ(Tint(model), 0x1E1E1EFFu);
    EXPECT_EQ(revive->recoloured, 0);
    revive->Update();
    EXPECT_EQ(revive->recoloured, 1) << "at counter 2000";
    for (int n = 21; n <= 29; ++n)
        revive->Update();
    // Update 20 is itself the first step back, so 20 to 29 make ten steps and 30 + 10 * 22.5 =
    // 255.
    EXPECT_EQ(Tint(model), 0xFFFFFFFFu) << "back to white over 10 updates";
    for (int n = 30; n <= 40; ++n)
        revive->Update();
    const EffectColor& spark = revive->sparks.quads[5].color;
    EXPECT_FLOAT_EQ(spark.r, 255.0f);
    EXPECT_FLOAT_EQ(spark.g, 255.0f);
    EXPECT_FLOAT_EQ(spark.b, 160.0f);
    EXPECT_FLOAT_EQ(spark.a, 255.0f);
    revive->Kill();
}

TEST_F(RevivalFlashes, AFlashKilledBeforeTwentyFramesLeavesTheModelDark)
{
    Model* model = Skeleton();
    DestRevive* revive = Active(DestRevive::Create(model));
    // Fifteen updates fall between the end of the darkening at 10 and the relighting at 20, so the
    // model is fully dark when the kill request is honoured.
    for (int n = 0; n < 15; ++n)
        revive->Update();
    revive->killRequest = 1;
    revive->Update();
    EXPECT_EQ(revive->state, kTaskDying);
    EXPECT_EQ(Tint(model), 0x1E1E1EFFu);
}

TEST_F(RevivalFlashes, ItStopsOnceAtSixteenThousandAndEndsWhenTheFirstSparkIsDark)
{
    Model* model = Skeleton();
    DestRevive* revive = Active(DestRevive::Create(model));
    int stoppedAt = 0, killAskedAt = 0;
    for (int n = 1; n <= 260 && revive->state != kTaskDying; ++n) {
        revive->Update();
        if (revive->stopped != 0 && stoppedAt == 0) {
            stoppedAt = n;
            EXPECT_EQ(revive->sparks.quads[0].fadeDuration, 60);
        }
        // Five updates into the fade its counter has moved on, so a second Stop that restarted the
        // fade would change the value sampled just before it.
        if (stoppedAt != 0 && n == stoppedAt + 5) {
            const uint16_t counter = revive->sparks.quads[0].fadeCounter;
            revive->Stop();
            EXPECT_EQ(revive->sparks.quads[0].fadeCounter, counter) << "a second stop starts nothing";
        }
        if (revive->killRequest != 0 && killAskedAt == 0)
            killAskedAt = n;
    }
    EXPECT_EQ(stoppedAt, 160);
    // The fade begins at update 160, so the request is due at 160 + 60 = 220. The loop's limit of
    // 260 leaves room for the update that then kills the task.
    EXPECT_EQ(killAskedAt, 220) << "the sparks' 60-frame fade";
    EXPECT_EQ(revive->state, kTaskDying);
}

TEST_F(RevivalFlashes, StreaksRiseFromTheWaistWhileAStreakIsFree)
{
    Model* model = Skeleton();
    DestRevive* revive = Active(DestRevive::Create(model));
    int live = 0;
    for (int n = 1; n <= 4; ++n)
        revive->Update();
    for (const EffectQuad& quad : revive->streaks.quads)
        live += (quad.flags & EffectPrim::kEnabled) != 0 ? 1 : 0;
    ASSERT_EQ(live, 1) << "the fourth frame's mark";
    const EffectQuad& streak = revive->streaks.quads[0];
    const Vec3 waist = RevivalBoneAt(9);
    EXPECT_FLOAT_EQ(streak.position.y, waist.y);
    // Foot f = 3 (1 - (e - 45) / 45) ahead, head 12 further along the lean of e degrees.
    const float f = streak.corners[0].z;
    EXPECT_GE(f, -1e-5f);
    EXPECT_LE(f, 3.0f + 1e-5f);
    // Recovers the lean from the foot: f = 3 means 45 degrees and f = 0 means upright at 90. With
    // f = 1.5 the lean is 67.5 degrees, which puts the head at about y = 11.09 and z = 6.09.
    const float e = 45.0f + 45.0f * (1.0f - f / 3.0f);
    EXPECT_NEAR(streak.corners[1].y, 12.0f * std::sin(e * kRadiansPerDegree), 1e-3f);
    EXPECT_NEAR(streak.corners[1].z, f + 12.0f * std::cos(e * kRadiansPerDegree), 1e-3f);
    // A rise from 1 to 255 over 10 frames adds 254 / 10 = 25.4 a frame.
    EXPECT_NEAR(streak.color.a, 1.0f + 25.4f, 1e-3f) << "one update into its 10-frame rise";

    // Marks the whole pool as taken by hand. EmitStreak must then return before it draws a lean,
    // which the unchanged seed shows.
    for (EffectQuad& quad : revive->streaks.quads)
        quad.flags |= EffectPrim::kEnabled;
    const uint32_t seed = GameRandSeed;
    revive->EmitStreak();
    EXPECT_EQ(GameRandSeed, seed) << "with every streak in use none starts";
    // With this the one free place, a new streak can light nowhere else.
    revive->streaks.quads[7].flags &= ~EffectPrim::kEnabled;
    revive->EmitStreak();
    EXPECT_NE(revive->streaks.quads[7].flags & EffectPrim::kEnabled, 0u) << "a freed streak is taken again";
    revive->Kill();
}

TEST_F(RevivalFlashes, PairsWithAMissingBoneKeepTheirSparksAndNoWaistMeansNoStreaks)
{
    Model* model = Skeleton({"KNEEL", "WAIST"});
    DestRevive* revive = Active(DestRevive::Create(model));
    EXPECT_EQ(revive->bones[12], nullptr);
    EXPECT_EQ(revive->bones[9], nullptr);
    for (int i = 0; i < DestRevive::kSparks; ++i) {
        const int* pair = DestRevive::kBonePairs[i % DestRevive::kPairs];
        // One absent end is enough to leave a pair out. Such sparks are not placed at all and keep
        // their zero position, while the remaining pairs must still find their own bones.
        const bool skipped = pair[0] == 12 || pair[1] == 12 || pair[0] == 9 || pair[1] == 9;
        const Vec3& at = revive->sparks.quads[i].position;
        if (skipped) {
            EXPECT_FLOAT_EQ(at.x, 0.0f) << i;
            EXPECT_FLOAT_EQ(at.y, 0.0f) << i;
        } else {
            EXPECT_NEAR(at.y, ExpectedSparkAt(*revive, i).y, 1e-3f) << i;
        }
    }
    // Runs well past the fourth update, where a complete skeleton shows its first streak; without
    // a waist there is no point to start one from.
    for (int n = 0; n < 40; ++n)
        revive->Update();
    for (const EffectQuad& quad : revive->streaks.quads)
        EXPECT_EQ(quad.flags & EffectPrim::kEnabled, 0u);
    revive->Kill();
}

} // namespace
