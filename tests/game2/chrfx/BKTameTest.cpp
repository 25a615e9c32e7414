// The charge particles: the array's allocation (empty, refused, resized), each particle's life, size and
// course from its birth on the shell to its goal on the line, a zero life kept finite, and the draw of the
// live particles as camera-facing quads of the texture's left half.
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/BKTame.h"
#include "game2/effect/EffectPrimBatch.h"

namespace {

class ChargeParticles : public ProjectileFixture {
protected:
    // The bytes stay in tameImages because the returned image and the registration both point into
    // them; a local buffer would be gone by the time the particles draw. Each call adds another
    // texture.
    EffectImage TameImage()
    {
        Gct0Writer writer;
        writer.width = 8;
        writer.height = 4;
        tameImages.push_back(writer.Build());
        GxRegisterTextureMemory(tameImages.back().data(), uint32_t(tameImages.back().size()));
        return {tameImages.back().data(), uint32_t(tameImages.back().size())};
    }
    // Unregistering goes by the same data pointers that were registered, so it must happen while
    // tameImages still holds the bytes, and before the base fixture takes down its own part.
    void TearDown() override
    {
        for (auto& image : tameImages)
            GxUnregisterTextureMemory(image.data());
        ProjectileFixture::TearDown();
    }

    std::vector<Bytes> tameImages;

    static TameParams TameParamsOf(float size, float radius, int32_t life, int32_t count)
    {
        TameParams p;
        p.size = size;
        p.radius = radius;
        p.life = life;
        p.particleCount = count;
        // The draw test reads the top three bytes back as 0x3C, 0x78 and 0xFF. The low byte does
        // not show there, since a particle's progress supplies the vertex alpha.
        p.colour = 0x3C78FFFFu;
        return p;
    }
};

float TameDistance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST_F(ChargeParticles, AnEmptyArrayAllocatesNothingAndAnOversizedOneIsRefused)
{
    BKTame* empty = Active(BKTame::Create(TameImage(), TameParamsOf(2, 80, 100, 0)));
    ASSERT_NE(empty, nullptr) << "nothing to allocate, so nothing fails";
    EXPECT_EQ(empty->ready, 1);
    EXPECT_EQ(empty->particles.storage, nullptr);
    EXPECT_EQ(empty->particles.count, 0);
    empty->Update();
    empty->Draw();
    EXPECT_TRUE(Begun().empty()) << "no particle, nothing drawn";
    empty->Kill();

    // 80 million records of this size do not fit a 32-bit byte count.
    EXPECT_EQ(BKTame::Create(TameImage(), TameParamsOf(2, 80, 100, 80000000)), nullptr);

    TameParticleArray array;
    ASSERT_TRUE(array.Allocate(3));
    EXPECT_STREQ(array.tag, "SvBkTm");
    for (int i = 0; i < 3; ++i)
        array.storage[i].remaining = 10 + i;
    TameParticle* before = array.storage;
    ASSERT_TRUE(array.Resize(3));
    EXPECT_EQ(array.storage, before) << "the same size changes nothing";
    ASSERT_TRUE(array.Resize(5));
    EXPECT_EQ(array.count, 5);
    EXPECT_EQ(array.storage[2].remaining, 12) << "kept records move over";
    EXPECT_EQ(array.storage[4].remaining, 0) << "new records are cleared";
    ASSERT_TRUE(array.Resize(2));
    EXPECT_EQ(array.storage[1].remaining, 11);
    // The resize must get its new block before it gives up the old one: after the refusal the
    // count is still 2 and record 0 still holds 10.
    EXPECT_FALSE(array.Resize(80000000)) << "a refused block leaves the array as it was";
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(array.storage[0].remaining, 10);
    array.Free();
    EXPECT_EQ(array.storage, nullptr);
}

TEST_F(ChargeParticles, ParticlesLiveHalfToAllOfTheLifeGrowByOneUnitAndEndOnTheirGoal)
{
    // On the first course the line is 10 long, so a goal depends on the particle's bias. On the
    // second both ends coincide, so the line has no length and each goal is (0, 10, 0) whatever
    // the bias.
    const struct {
        Vec3 lineStart;
        Vec3 centre;
    } courses[] = {{{0, 0, 0}, {0, 10, 0}}, {{0, 10, 0}, {0, 10, 0}}};
    for (const auto& course : courses) {
        BKTame* tame = Active(BKTame::Create(TameImage(), TameParamsOf(3.0f, 20.0f, 40, 50)));
        ASSERT_NE(tame, nullptr);
        tame->SetPoints(course.lineStart, course.centre);
        tame->Update();
        EXPECT_EQ(tame->live, 50) << "every slot is born at once";
        // A copy is needed because later updates overwrite the records, and a slot that ends is
        // reborn with a new bias. The goals below belong to the first life.
        std::vector<TameParticle> born(tame->particles.storage, tame->particles.storage + 50);
        int32_t shortest = 1000, longest = 0;
        for (const TameParticle& p : born) {
            // The update that gives birth also takes the first step, so remaining is already one
            // less than the life: a life of 40 shows 39 here, and its size is 3 - 39/40 = 2.025.
            const int32_t life = p.remaining + 1;
            shortest = std::min(shortest, life);
            longest = std::max(longest, life);
            EXPECT_NEAR(p.inverseLife, 1.0f / float(life), 1e-6f);
            const float shell = TameDistance(p.start, course.centre);
            EXPECT_GE(shell, 0.3f * 20.0f - 1e-3f);
            EXPECT_LE(shell, 20.0f + 1e-3f);
            EXPECT_NEAR(p.size, 3.0f - float(p.remaining) / float(life), 1e-5f) << "from base - 1 toward base";
            // Adding 0.5 puts a whole tenth in the middle of the fmod range, where rounding cannot
            // wrap it: a bias of 0.3 gives 3.5, and so 0.5.
            EXPECT_NEAR(std::fmod(p.bias * 10.0f + 0.5f, 1.0f), 0.5f, 1e-4f) << "bias in tenths";
        }
        EXPECT_GE(shortest, 20);
        EXPECT_LE(longest, 40);
        EXPECT_LT(shortest, longest) << "lives vary";
        // Follow each particle to its last step: it stands on its goal at full size and alpha.
        std::vector<bool> ended(50, false);
        // The first step was taken above, so 39 more bring even a life of 40 down to 0.
        for (int step = 1; step < 40; ++step) {
            tame->Update();
            for (int i = 0; i < 50; ++i) {
                const TameParticle& p = tame->particles.storage[i];
                // Only a slot's first end counts. A life of 20 ends at step 19; reborn at step 20
                // with 20 again, the slot reaches 0 a second time at step 39, with a goal that
                // born no longer describes.
                if (ended[i] || p.remaining != 0)
                    continue;
                ended[i] = true;
                const Vec3 goal = {course.lineStart.x + (course.centre.x - course.lineStart.x) * born[i].bias,
                                   course.lineStart.y + (course.centre.y - course.lineStart.y) * born[i].bias,
                                   course.lineStart.z + (course.centre.z - course.lineStart.z) * born[i].bias};
                EXPECT_LT(TameDistance(p.position, goal), 1e-3f);
                EXPECT_FLOAT_EQ(p.size, 3.0f);
                EXPECT_FLOAT_EQ(p.progress, 1.0f);
            }
        }
        EXPECT_EQ(std::count(ended.begin(), ended.end(), true), 50);
        tame->Kill();
    }
}

TEST_F(ChargeParticles, ALifeOfZeroOrOneStillGivesFiniteParticlesThatAreRebornEachUpdate)
{
    for (int32_t life : {0, 1}) {
        BKTame* tame = Active(BKTame::Create(TameImage(), TameParamsOf(1.0f, 5.0f, life, 8)));
        tame->SetPoints({0, 0, 0}, {0, 5, 0});
        for (int step = 0; step < 3; ++step) {
            tame->Update();
            for (int i = 0; i < 8; ++i) {
                const TameParticle& p = tame->particles.storage[i];
                EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.size))
                    << life;
                // A life of 0 must count as 1 before it is inverted, or 1/0 would spread
                // infinities into the size and position.
                EXPECT_FLOAT_EQ(p.inverseLife, 1.0f) << "a life of at least one frame";
            }
        }
        tame->Kill();
    }
}

TEST_F(ChargeParticles, LiveParticlesDrawAsCameraFacingQuadsOfTheLeftHalfWithTheirProgressAsAlpha)
{
    BKTame* tame = Active(BKTame::Create(TameImage(), TameParamsOf(2.0f, 10.0f, 30, 6)));
    tame->SetPoints({0, 0, 0}, {0, 0, 0});
    tame->Update();
    // Lives here run from 15 to 30 updates, so two updates leave all six particles alive, with a
    // progress above 0.
    tame->Update();
    tame->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 6u * 4);
    for (uint32_t q = 0; q < 6; ++q) {
        const TameParticle& p = tame->particles.storage[q];
        const EffectVertexRead v0 = ReadVertex(Begun()[0], q * 4, 1);
        const EffectVertexRead v2 = ReadVertex(Begun()[0], q * 4 + 2, 1);
        // The camera looks down -Z, so its right is +X and its up +Y.
        EXPECT_NEAR(v0.position.x, p.position.x - p.size, 1e-4f);
        EXPECT_NEAR(v0.position.y, p.position.y - p.size, 1e-4f);
        EXPECT_NEAR(v2.position.x, p.position.x + p.size, 1e-4f);
        EXPECT_NEAR(v2.position.z, p.position.z, 1e-4f);
        EXPECT_FLOAT_EQ(v0.uv[0][0], 0.0f);
        EXPECT_FLOAT_EQ(v0.uv[0][1], 1.0f);
        EXPECT_FLOAT_EQ(v2.uv[0][0], 0.5f);
        EXPECT_EQ(v0.colour[0], 0x3C);
        EXPECT_EQ(v0.colour[1], 0x78);
        EXPECT_EQ(v0.colour[2], 0xFF);
        // The conversion cuts off the fraction: a progress of 0.125 gives 31.875 and so an alpha
        // of 31.
        EXPECT_EQ(v0.colour[3], uint8_t(int32_t(p.progress * 255.0f)));
    }
    Begun().clear();
    tame->shown = 0;
    tame->Draw();
    EXPECT_TRUE(Begun().empty()) << "hidden, it draws nothing";
    tame->Kill();
}

} // namespace
