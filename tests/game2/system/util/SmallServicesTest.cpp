// The small shared services: owner links and the falling-particle emitter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game2/system/util/GameRandom.h"
#include "game2/system/util/OwnerLink.h"
#include "game2/system/util/ParticleEmitter.h"

namespace {

// Links are made with new and end either by delete or by DestroyAll; the ownerless one is kept in
// no variable, so the test leaves it to DestroyAll together with second.
TEST(OwnerLink, LinksJoinOneListFoundByOwnerAndLeaveWhenDeleted)
{
    int a = 0, b = 0;
    OwnerLink* first = new OwnerLink(&a);
    OwnerLink* second = new OwnerLink(&b);
    new OwnerLink();
    EXPECT_EQ(first->Priority(), OwnerLink::kPriority);
    EXPECT_EQ(second->Next(), first) << "the newest link of the priority comes first";
    EXPECT_TRUE(OwnerLink::FindByOwner(&a));
    delete first;
    EXPECT_FALSE(OwnerLink::FindByOwner(&a));
    EXPECT_TRUE(OwnerLink::FindByOwner(&b));
    OwnerLink::DestroyAll();
    EXPECT_FALSE(OwnerLink::FindByOwner(&b));
    // Asked once the list is empty, so the link made without an owner can no longer be the one
    // that matches null.
    EXPECT_FALSE(OwnerLink::FindByOwner(nullptr));
}

class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seed is global state, so it is set before each test to make the draws the same in
        // every run.
        GameRandSeed = 12345;
        emitter = std::make_unique<ParticleEmitter>();
    }
    std::unique_ptr<ParticleEmitter> emitter;
};

TEST_F(ParticleEmitterTest, PlacesParticlesWithThreeDrawsInsideTheTruncatedArea)
{
    emitter->base[0] = 10;
    emitter->base[1] = 20;
    emitter->base[2] = 30;
    emitter->halfWidth = 0.5f;
    emitter->halfDepth = 3.9f;
    emitter->height = 5;
    for (int i = 0; i < 200; ++i) {
        // Kept from before the call so that the draws can be replayed below.
        const uint32_t seed = GameRandSeed;
        ASSERT_TRUE(emitter->Emit());
        const FallingParticle& p = emitter->particles[i];
        EXPECT_EQ(p.inUse, 1);
        EXPECT_EQ(p.position[0], 10.0f) << "half width 0.5 truncates to 0";
        EXPECT_EQ(p.position[1], 25.0f);
        // Half depth 3.9 truncates to 3, so z is a whole number from 30 - 3 to 30 + 3.
        EXPECT_GE(p.position[2], 27.0f);
        EXPECT_LE(p.position[2], 33.0f);
        EXPECT_EQ(p.position[2], std::floor(p.position[2]));
        EXPECT_EQ(p.velocity[1], -0.26f);
        EXPECT_GE(p.scale, 1.0f);
        EXPECT_LE(p.scale, 1.5f + 1e-6f);
        uint32_t expected = seed;
        // Replays the generator three steps from the saved seed, wrapping at 32 bits; an Emit that
        // drew more or fewer numbers would leave another seed.
        for (int draw = 0; draw < 3; ++draw)
            expected = expected * 1566083941u + 2531011u;
        EXPECT_EQ(GameRandSeed, expected);
    }
    // The budget counts up, not down: 200 particles at 4 each give 800, while the cursor moves one
    // slot per particle.
    EXPECT_EQ(emitter->budget, 800);
    EXPECT_EQ(emitter->cursor, 200u);
}

TEST_F(ParticleEmitterTest, StopsAtTheBudgetEvenWithFreeSlotsAndAtAFullTable)
{
    for (int i = 0; i < ParticleEmitter::kSlots; ++i)
        ASSERT_TRUE(emitter->Emit());
    EXPECT_EQ(emitter->budget, 8000);
    // With one slot free again, a refusal can come from the budget alone.
    emitter->particles[5].inUse = 0;
    EXPECT_FALSE(emitter->Emit()) << "the budget is spent";
    // Lowering the budget makes room again, so the next call has to find slot 5, the single free
    // one, and the call after it fails for want of a slot.
    emitter->budget = 100;
    EXPECT_TRUE(emitter->Emit());
    EXPECT_EQ(emitter->particles[5].inUse, 1) << "the search wraps from the cursor";
    EXPECT_FALSE(emitter->Emit()) << "no slot is free";
}

} // namespace
