// The line sparks: a spark fades 12.75 an update, moves one velocity an update at any time scale and is gone
// at its twentieth update, freeing its node for the next; a full pool throws nothing more; with no spread
// every spark flies along the base yaw, with full spreads they scatter. All live sparks draw as one quad
// primitive of two crossed strips each, in their fading alpha.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/LineSpark.h"

namespace {

class LineSparks : public ProjectileFixture {};

float LineSparkLength(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Life starts at 255 and loses 12.75 an update, which makes exactly twenty updates. The loop stops
// at nineteen, with 12.75 left, so that the faintest drawn state can be checked before the spark
// retires.
TEST_F(LineSparks, ASparkFadesTwelveAndThreeQuartersAnUpdateAndIsGoneAtItsTwentieth)
{
    UsePlayer();
    // The game runs at half speed here to show that the sparks ignore the time scale: each update
    // still adds the whole velocity.
    DaRidiziVude::gameTimeScale = 0.5f;
    LineSpark* pool = Active(LineSpark::Create(200));
    pool->Emit({0, 0, 0}, {360, 360, 360}, 90.0f);
    ASSERT_EQ(pool->activeCount, 1);
    // The node belongs to the pool and is not deleted when its spark retires, so this pointer can
    // still be compared with the head of the free list at the end.
    LineSparkParticle* spark = pool->activeList;
    EXPECT_FLOAT_EQ(spark->life, 255.0f);
    for (int i = 1; i <= 19; ++i) {
        const Vec3 before = spark->position;
        pool->Update();
        EXPECT_FLOAT_EQ(spark->life, 255.0f - 12.75f * float(i)) << i;
        EXPECT_NEAR(spark->position.x, before.x + spark->velocity.x, 1e-4f) << "a whole velocity at half time";
        EXPECT_NEAR(spark->position.z, before.z + spark->velocity.z, 1e-4f);
    }
    Begun().clear();
    pool->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    ASSERT_EQ(Begun()[0].count, 8u) << "two crossed strips";
    for (uint32_t v = 0; v < 8; ++v)
        EXPECT_EQ(VertexOf(Begun()[0], v, false).colour, 0xFFFFFF0Cu) << "alpha is the whole part of 12.75";
    EXPECT_EQ(GcRender.fogOn, 1) << "fog is back on after the draw";

    pool->Update();
    EXPECT_EQ(pool->activeCount, 0);
    EXPECT_EQ(pool->activeList, nullptr);
    EXPECT_EQ(pool->freeList, spark) << "its node heads the free list again";
    Begun().clear();
    pool->Draw();
    EXPECT_TRUE(Begun().empty());
    pool->Kill();
}

TEST_F(LineSparks, AFullPoolThrowsNothingUntilASparkRetires)
{
    LineSpark* pool = Active(LineSpark::Create(200));
    // The pool holds 200, so the last call finds the free list empty and adds nothing. The draw
    // then has 200 sparks x 8 vertices = 1600.
    for (int i = 0; i < 201; ++i)
        pool->Emit({0, 0, 0}, {360, 360, 360}, 90.0f);
    EXPECT_EQ(pool->activeCount, 200);
    EXPECT_EQ(pool->freeList, nullptr);
    Begun().clear();
    pool->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 1600u) << "the 201st spark is not drawn";
    // An unchanged seed shows that the check for a free node comes before any random draw.
    // Otherwise a spark that is never thrown would still shift the random sequence for whatever
    // uses it next.
    const uint32_t seed = GameRandSeed;
    pool->Emit({0, 0, 0}, {360, 360, 360}, 90.0f);
    EXPECT_EQ(GameRandSeed, seed) << "a full pool draws no random number";
    // All 200 sparks were thrown with no update between them, so they age together: all are alive
    // after nineteen updates and all are gone after the twentieth.
    for (int i = 0; i < 19; ++i)
        pool->Update();
    EXPECT_EQ(pool->activeCount, 200);
    pool->Update();
    EXPECT_EQ(pool->activeCount, 0);
    pool->Emit({0, 0, 0}, {360, 360, 360}, 90.0f);
    EXPECT_EQ(pool->activeCount, 1) << "freed sparks are thrown again";
    pool->Kill();
}

TEST_F(LineSparks, WithoutSpreadEverySparkFliesAlongTheBaseYawAndFullSpreadsScatterThem)
{
    LineSpark* pool = Active(LineSpark::Create(200));
    for (int i = 0; i < 20; ++i)
        pool->Emit({5, 0, 0}, {0, 0, 0}, 90.0f);
    for (LineSparkParticle* spark = pool->activeList; spark != nullptr; spark = spark->next) {
        // Speed stays random between 1 and 3 even without spread, so the velocity is divided by
        // its length to test the direction alone.
        const float k = LineSparkLength(spark->velocity);
        EXPECT_GE(k, 1.0f - 1e-5f);
        EXPECT_LE(k, 3.0f + 1e-5f);
        EXPECT_NEAR(spark->velocity.x / k, 1.0f, 1e-5f) << "a yaw of 90 degrees is +x";
        // The centre lies 0.6 of the half length ahead, and the strips run 2u along the course.
        const float u = spark->corners[2].x;
        EXPECT_GE(u, 25.0f - 1e-4f);
        EXPECT_LE(u, 30.0f + 1e-4f);
        EXPECT_NEAR(spark->position.x, 5.0f + 0.6f * u, 1e-4f);
        EXPECT_NEAR(spark->corners[2].x - spark->corners[1].x, 2.0f * u, 1e-3f);
        EXPECT_NEAR(std::fabs(spark->corners[1].z - spark->corners[0].z), 0.5f, 1e-5f) << "0.5 wide";
    }
    pool->Update();
    pool->Kill();
    TaskManager::Flush();

    LineSpark* scatter = Active(LineSpark::Create(200));
    for (int i = 0; i < 200; ++i)
        scatter->Emit({0, 0, 0}, {360, 360, 360}, 90.0f);
    // For each axis the first count is of negative components and the second of the rest. An even
    // split of 200 sparks would give about 100 a side, so the limit of 40 leaves wide room for
    // chance and still catches sparks that favour one side.
    int sides[3][2] = {};
    for (LineSparkParticle* spark = scatter->activeList; spark != nullptr; spark = spark->next) {
        const float c[3] = {spark->velocity.x, spark->velocity.y, spark->velocity.z};
        for (int a = 0; a < 3; ++a)
            ++sides[a][c[a] < 0.0f ? 0 : 1];
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_GT(sides[a][0], 40) << a;
        EXPECT_GT(sides[a][1], 40) << a;
    }
    scatter->Kill();
}

TEST_F(LineSparks, WhileTheWorldIsHeldTheSparksStandAndStayLit)
{
    FakeActor& player = UsePlayer();
    LineSpark* pool = Active(LineSpark::Create(4));
    pool->Emit({0, 0, 0}, {360, 360, 360}, 90.0f);
    const Vec3 at = pool->activeList->position;
    player.worldFrozen = true;
    // Thirty updates are more than the twenty a spark lives. Without the hold the spark would have
    // retired, and the active list read below would be empty.
    for (int i = 0; i < 30; ++i)
        pool->Update();
    EXPECT_FLOAT_EQ(pool->activeList->life, 255.0f);
    EXPECT_FLOAT_EQ(pool->activeList->position.x, at.x);
    player.worldFrozen = false;
    pool->Kill();
}

} // namespace
