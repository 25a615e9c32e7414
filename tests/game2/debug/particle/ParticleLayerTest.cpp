/*
 * Drives particle layers by hand, one update at a time, and compares emission, ageing, shading,
 * pattern cells, motion and states with numbers worked out beforehand. The emission tests put a
 * layer straight into the emitting state through OneKeyLayer and feed it scripted draws, so
 * offsets, sizes and rotations can be stated exactly. The script is reached through the
 * generator's class rather than through an object held by the layer, so these tests construct a
 * ScriptedParticleRandom before their first update. The colour and pattern tests skip emission and
 * step a single particle against a layer. The last tests run layers through an effect's start,
 * suspend, stop and scale calls.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "game2/debug/particle/ParticleEffect.h"
#include "game2/debug/particle/ParticleLayer.h"
#include "support/game2/ScriptedParticleRandom.h"

namespace {

// A layer with one emission key and the scripted generator.
void OneKeyLayer(ParticleLayer& layer, int32_t count, int32_t interval, uint16_t life)
{
    // The key is cleared before its count and interval are set, so range, spread, speed, gravity
    // and random size are zero unless a test sets them afterwards.
    layer.keyCount = 1;
    layer.keys[0] = {};
    layer.keys[0].count = count;
    layer.keys[0].interval = interval;
    layer.life = life;
    layer.random = &ScriptedParticleRandom::Next;
    // Setting the state directly bypasses the start call, so the very next Update emits the first
    // batch. A test that wants to start the layer itself has to put it back to idle.
    layer.state = kLayerEmitting;
}

// Walks the links instead of reading liveCount, so a test can show that the counter and the list
// agree.
int32_t ListLength(const ParticleLayer& layer)
{
    int32_t n = 0;
    for (const Particle* p = layer.first; p != nullptr; p = p->next)
        ++n;
    return n;
}

} // namespace

// With no emission key the layer refuses to start, although its other defaults are usable. The
// default flags matter to later tests: a layer that keeps 0x281 is billboarded, one set to 0x001
// is not.
TEST(ParticleLayer, AFreshLayerIsAnIdleBillboardedSquareWithoutKeysTextureOrPattern)
{
    ParticleLayer layer;
    EXPECT_EQ(layer.state, kLayerIdle);
    EXPECT_EQ(layer.flags, 0x281u);
    EXPECT_EQ(layer.life, 120);
    EXPECT_EQ(layer.duration, 0);
    EXPECT_EQ(layer.keyCount, 0);
    EXPECT_EQ(layer.colorKeyCount, 0);
    EXPECT_EQ(layer.textureIndex, -1);
    EXPECT_EQ(layer.patternIndex, -1);
    EXPECT_FALSE(layer.CanStart());
}

// A batch comes on the first update and then once per interval. With count 2 and interval 3,
// updates 1, 4 and 7 emit, so the live count reads 2, 2, 2, 4, 4, 4, 6. Interval 0 emits nothing
// at all, and neither does a zero or negative count.
TEST(ParticleLayer, EmissionFollowsCountAndInterval)
{
    struct Case {
        int32_t count, interval;
        std::vector<int32_t> liveAfterEachUpdate;
    };
    const Case cases[] = {
        {3, 0, {0, 0, 0, 0}},
        {3, 2, {3, 3, 6, 6, 9, 9}},
        {2, 3, {2, 2, 2, 4, 4, 4, 6}},
        {0, 1, {0, 0, 0}},
        {-4, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ScriptedParticleRandom random;
        ParticleLayer layer;
        // A life of 1000 outlasts the longest case, so no particle dies and liveCount equals the
        // number emitted so far.
        OneKeyLayer(layer, c.count, c.interval, 1000);
        for (size_t i = 0; i < c.liveAfterEachUpdate.size(); ++i) {
            layer.Update();
            EXPECT_EQ(layer.liveCount, c.liveAfterEachUpdate[i]) << c.count << "/" << c.interval << " update " << i;
            EXPECT_EQ(ListLength(layer), layer.liveCount);
        }
    }
}

// The duration counts in steps of two updates: 10 gives 2 x 10 + 1 = 21 emitting updates. After
// that the layer waits for its particles to die before it passes through the ending state to idle.
TEST(ParticleLayer, ADurationOfTenEmitsOnTwentyOneUpdatesThenFinishesEndsAndGoesIdle)
{
    ScriptedParticleRandom random;
    ParticleLayer longLived;
    OneKeyLayer(longLived, 1, 1, 1000);
    longLived.duration = 10;
    for (int i = 0; i < 30; ++i)
        longLived.Update();
    // One particle per update and none dying makes liveCount a count of the emitting updates. The
    // layer is still finishing after 30 updates because its particles are alive.
    EXPECT_EQ(longLived.liveCount, 21);
    EXPECT_EQ(longLived.state, kLayerFinishing);

    // Life 3: the last particle, made on update 21, is stepped on updates 21 to 24 and removed on 25.
    ParticleLayer layer;
    OneKeyLayer(layer, 1, 1, 3);
    layer.duration = 10;
    std::vector<int32_t> states;
    for (int i = 0; i < 27; ++i) {
        layer.Update();
        states.push_back(layer.state);
    }
    // states[i] holds the state after update i + 1. Update 21 emits the last particle and leaves
    // the layer finishing in the same call, so only the first 20 entries read emitting.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(states[i], kLayerEmitting) << "update " << i + 1;
    for (int i = 20; i < 24; ++i)
        EXPECT_EQ(states[i], kLayerFinishing) << "update " << i + 1;
    // Update 25 removes the last particle and leaves the layer ending; one more update makes it
    // idle, with its frame counter back at 0.
    EXPECT_EQ(states[24], kLayerEnding);
    EXPECT_EQ(states[25], kLayerIdle);
    EXPECT_EQ(layer.first, nullptr);
    EXPECT_EQ(layer.frame, 0);
}

// An update emits and then steps the new particle too, so after update n the age is n. The
// interval of 1000 keeps a second particle from joining the list.
TEST(ParticleLayer, AParticleOfLifeFiveIsSteppedAtAgesZeroToFiveAndRemovedOnTheNextUpdate)
{
    ScriptedParticleRandom random;
    ParticleLayer layer;
    OneKeyLayer(layer, 1, 1000, 5);
    for (int update = 1; update <= 5; ++update) {
        layer.Update();
        ASSERT_NE(layer.first, nullptr);
        EXPECT_EQ(layer.first->dead, 0);
        EXPECT_EQ(layer.first->age, update);
    }
    // Update 6 steps the particle at age 5, which equals its life: it is marked dead and its age
    // stops there. It remains linked and counted until update 7 takes it out.
    layer.Update();
    ASSERT_NE(layer.first, nullptr);
    EXPECT_EQ(layer.first->dead, 1);
    EXPECT_EQ(layer.first->age, 5);
    EXPECT_EQ(layer.liveCount, 1);
    layer.Update();
    EXPECT_EQ(layer.first, nullptr);
    EXPECT_EQ(layer.liveCount, 0);
}

// Key frames are compared with half the age, so the key at frame 10 is reached at age 20. The
// halving drops the remainder: age 19 gives 9, t = 0.9, and byte 0xFF becomes 229.5, cut to 0xE5.
// Widths blend the same way and are then multiplied by the particle's scale: (2 + 0.9 x 2) x 1.5.
TEST(ParticleLayer, ColourKeysBlendByHalfAgeAndTheLastKeyHoldsFromItsFrameOn)
{
    ParticleLayer layer;
    layer.colorKeyCount = 2;
    layer.colorKeys[0] = {0, {}, 2.0f, 4.0f, 0x00000000};
    layer.colorKeys[1] = {10, {}, 4.0f, 8.0f, 0xFF8040FF};
    struct Case {
        uint16_t age;
        uint32_t colour;
        float width;
    };
    // t = (age / 2 - 0) / 10; each byte truncated.
    const Case cases[] = {
        {0, 0x00000000, 2.0f * 1.5f},  {1, 0x00000000, 2.0f * 1.5f}, {10, 0x7F40207F, 3.0f * 1.5f},
        {19, 0xE57339E5, 3.8f * 1.5f}, {20, 0xFF8040FF, 4.0f * 1.5f}, {21, 0xFF8040FF, 4.0f * 1.5f},
        {40, 0xFF8040FF, 4.0f * 1.5f},
    };
    for (const Case& c : cases) {
        Particle particle = {};
        particle.scale = 1.5f;
        // A long life keeps the step from marking the particle dead, which would leave its age
        // where it was and break the age check below.
        particle.life = 1000;
        particle.age = c.age;
        particle.Step(layer);
        EXPECT_EQ(particle.colour, c.colour) << "age " << c.age;
        EXPECT_FLOAT_EQ(particle.width, c.width) << "age " << c.age;
        EXPECT_EQ(particle.age, c.age + 1);
    }
    // Past the last key the index has moved on to it.
    Particle late = {};
    late.scale = 1.0f;
    late.life = 1000;
    late.age = 22;
    late.Step(layer);
    EXPECT_EQ(late.colorKeyIndex, 1);
    EXPECT_FLOAT_EQ(late.height, 8.0f);
}

// Colour and size are written only from colour keys. Without them the step still ages the particle
// but must not overwrite what it already carries.
TEST(ParticleLayer, ALayerWithoutColourKeysLeavesTheParticleShadeAsItWas)
{
    ParticleLayer layer;
    Particle particle = {};
    particle.life = 10;
    particle.colour = 0x12345678;
    particle.width = 3.0f;
    particle.Step(layer);
    EXPECT_EQ(particle.colour, 0x12345678u);
    EXPECT_FLOAT_EQ(particle.width, 3.0f);
    EXPECT_EQ(particle.age, 1);
}

TEST(ParticleLayer, APatternMovesToItsNextCellOnceItsHoldHasRunAndWrapsAfterTheLast)
{
    const uint8_t image[] = {'c', 'a', 'n', 'm', 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3E, 0, 0, 0, 0x3F,
                             0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 0};
    struct Case {
        uint8_t hold;
        std::vector<float> uLeft;
    };
    // Cell width 0.25: cells at columns 0, 1, 2. Hold h in the image holds each cell 2h + 1 ticks.
    const Case cases[] = {
        {0, {0.0f, 0.25f, 0.5f, 0.0f, 0.25f}},
        {1, {0.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.5f}},
    };
    for (const Case& c : cases) {
        // Each case patches the hold in its own copy. The shared image keeps hold 0, and the row
        // check after the loop relies on that.
        uint8_t bytes[sizeof image];
        std::memcpy(bytes, image, sizeof image);
        bytes[12] = c.hold;
        AnimPattern pattern;
        ASSERT_TRUE(pattern.Read(bytes, sizeof bytes));
        EXPECT_EQ(pattern.holdTicks, 2 * c.hold);
        ParticleLayer layer;
        // The layer refers to the pattern by pointer, so the pattern is declared first and
        // outlives the steps that read it.
        layer.pattern = &pattern;
        Particle particle = {};
        particle.life = 1000;
        for (size_t i = 0; i < c.uLeft.size(); ++i) {
            particle.Step(layer);
            EXPECT_FLOAT_EQ(particle.uLeft, c.uLeft[i]) << "hold " << int(c.hold) << " step " << i;
            EXPECT_FLOAT_EQ(particle.uRight, c.uLeft[i] + 0.25f);
        }
    }
    // The third cell is in row 1: cell height 0.5.
    AnimPattern pattern;
    ASSERT_TRUE(pattern.Read(image, sizeof image));
    ParticleLayer layer;
    layer.pattern = &pattern;
    Particle particle = {};
    particle.life = 1000;
    // With hold 0 every step shows a new cell, so three steps end on the third one. Row 1 times a
    // height of 0.5 puts its top at 0.5 and its bottom at 1.0.
    for (int i = 0; i < 3; ++i)
        particle.Step(layer);
    EXPECT_FLOAT_EQ(particle.vTop, 0.5f);
    EXPECT_FLOAT_EQ(particle.vBottom, 1.0f);
}

// Two cells of 4 bytes after a 24-byte header need exactly 32 bytes, so 32 are accepted and 31 are
// refused.
TEST(ParticleLayer, PatternImagesWithAWrongMagicOrCellsPastTheirEndAreRefused)
{
    uint8_t bytes[24 + 8] = {'c', 'a', 'n', 'm'};
    bytes[8] = 2;
    AnimPattern pattern;
    EXPECT_TRUE(pattern.Read(bytes, sizeof bytes));
    EXPECT_FALSE(pattern.Read(bytes, sizeof bytes - 1));
    // With both outer bytes set, the count is negative whichever byte order it is read in, so the
    // size check cannot be passed by a count below zero.
    bytes[8] = 0xFF;
    bytes[11] = 0xFF; // -1 cells
    EXPECT_FALSE(pattern.Read(bytes, sizeof bytes));
    // The count goes back to 2 so that the changed magic is the one thing wrong with the image.
    bytes[8] = 2;
    bytes[11] = 0;
    bytes[0] = 'C';
    EXPECT_FALSE(pattern.Read(bytes, sizeof bytes));
    // A refused read leaves the pattern as it was: the 2 comes from the first, accepted read.
    EXPECT_EQ(pattern.cellCount, 2);
}

TEST(ParticleLayer, APatternImageReadsTheSameInEitherByteOrder)
{
    // Three cells (0, 0), (1, 0), (2, 1), hold 3, cell 0.25 x 0.5; the big-endian image swaps every word
    // and every 16-bit cell value.
    const uint8_t little[] = {'c', 'a', 'n', 'm', 0, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0x80, 0x3E, 0, 0, 0, 0x3F,
                              0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 0};
    const uint8_t big[] = {'c', 'a', 'n', 'm', 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 3, 0x3E, 0x80, 0, 0, 0x3F, 0, 0, 0,
                           0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1};
    // Read is given no byte order and has to find it from the image. Inside the loop image is a
    // pointer, so the length is taken from the array; both arrays have the same size.
    for (const uint8_t* image : {little, big}) {
        SCOPED_TRACE(image == big ? "big-endian" : "little-endian");
        AnimPattern pattern;
        ASSERT_TRUE(pattern.Read(image, sizeof little));
        EXPECT_EQ(pattern.cellCount, 3);
        EXPECT_EQ(pattern.holdTicks, 6);
        EXPECT_EQ(pattern.cellWidth, 0.25f);
        EXPECT_EQ(pattern.cellHeight, 0.5f);
        // The starting values of -1 are no valid cell, so a lookup that wrote nothing would show.
        int32_t column = -1, row = -1;
        pattern.Cell(1, &column, &row);
        EXPECT_EQ(column, 1);
        EXPECT_EQ(row, 0);
        pattern.Cell(2, &column, &row);
        EXPECT_EQ(column, 2);
        EXPECT_EQ(row, 1);
    }
    // A swapped image still needs room for its cells, and a cell size must be a number.
    AnimPattern pattern;
    EXPECT_FALSE(pattern.Read(big, sizeof big - 1));
    uint8_t notANumber[sizeof little];
    std::memcpy(notANumber, little, sizeof little);
    // Only these two bytes of the valid image change, turning a cell size into a float NaN, so the
    // NaN alone causes the refusal.
    notANumber[18] = 0xC0;
    notANumber[19] = 0x7F;
    EXPECT_FALSE(pattern.Read(notANumber, sizeof notANumber));
    EXPECT_EQ(pattern.cellCount, 0);
}

// Each case gives a key, the draws and the number of draws that may be used. The count matters
// because one extra draw would shift every later value in the sequence. An axis with zero range
// takes no draw, and neither does a spread that is negative or below a half, while random rotation
// takes three. Random size adds the draw modulo randomSize as a percentage: 75 mod 50 = 25 gives
// scale 1.25.
TEST(ParticleLayer, EmissionPlacesAimsAndSizesParticlesFromTheKeyAndTheGenerator)
{
    struct Case {
        const char* what;
        EmitKey key;
        uint32_t flags;
        std::vector<int32_t> draws;
        size_t drawsUsed;
        Vec3 position, direction;
        float scale;
    };
    auto key = [](Vec3 direction, Vec3 range, float spreadX, float spreadY, int32_t randomSize) {
        EmitKey k = {};
        k.count = 1;
        k.interval = 1;
        k.direction = direction;
        k.range = range;
        k.spreadX = spreadX;
        k.spreadY = spreadY;
        k.randomSize = randomSize;
        return k;
    };
    // Sine and cosine of 45 degrees, the direction left when +Z is tilted by the full spread.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"offset +R at 0", key({0, 0, 0}, {10, 0, 0}, 0, 0, 0), 0x281, {0}, 1, {10, 0, 0}, {0, 0, 1}, 1.0f},
        {"offset -R at 32767", key({0, 0, 0}, {10, 0, 0}, 0, 0, 0), 0x281, {32767}, 1, {-10, 0, 0}, {0, 0, 1}, 1.0f},
        {"offset turned by the key", key({0, 90, 0}, {10, 0, 0}, 0, 0, 0), 0x281, {0}, 1, {0, 0, -10}, {1, 0, 0}, 1.0f},
        {"size percent", key({0, 0, 0}, {0, 0, 0}, 0, 0, 50), 0x281, {75}, 1, {0, 0, 0}, {0, 0, 1}, 1.25f},
        {"spread about X", key({0, 0, 0}, {0, 0, 0}, 45, 0, 0), 0x281, {0}, 1, {0, 0, 0}, {0, h, h}, 1.0f},
        {"spread below a half draws nothing", key({0, 0, 0}, {0, 4, 0}, 0.3f, 0, 0), 0x281, {0}, 1, {0, 4, 0},
         {0, 0, 1}, 1.0f},
        {"negative spread draws nothing", key({0, 0, 0}, {0, 4, 0}, -5, -7, 0), 0x281, {32767}, 1, {0, -4, 0},
         {0, 0, 1}, 1.0f},
        {"random rotation", key({0, 0, 0}, {0, 0, 0}, 0, 0, 0), 0x2C1, {0, 0, 0}, 3, {0, 0, 0}, {0, 0, 1}, 1.0f},
    };
    for (const Case& c : cases) {
        ScriptedParticleRandom random(c.draws);
        ParticleLayer layer;
        OneKeyLayer(layer, 1, 1, 100);
        // The case's key replaces the one OneKeyLayer made; the key count, life, generator and
        // state it set are still needed.
        layer.keys[0] = c.key;
        layer.flags = c.flags;
        const Vec3 at = {1, 2, 3};
        layer.emitterPos = &at;
        // This call also steps the new particle once. Speed and gravity are zero in these keys, so
        // the position is still the one given at emission.
        layer.Update();
        ASSERT_NE(layer.first, nullptr) << c.what;
        const Particle& p = *layer.first;
        EXPECT_EQ(ScriptedParticleRandom::DrawCount(), c.drawsUsed) << c.what;
        // The position is relative to the emitter: (1, 2, 3) does not appear in it, but is kept
        // apart in birthPosition.
        EXPECT_NEAR(p.position.x, c.position.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.position.y, c.position.y, 1e-4f) << c.what;
        EXPECT_NEAR(p.position.z, c.position.z, 1e-4f) << c.what;
        EXPECT_NEAR(p.direction.x, c.direction.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.direction.y, c.direction.y, 1e-5f) << c.what;
        EXPECT_NEAR(p.direction.z, c.direction.z, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(p.scale, c.scale) << c.what;
        EXPECT_EQ(p.birthPosition.z, 3.0f) << c.what;
    }
}

TEST(ParticleLayer, ParticlesMoveBySpeedAndFallByAgeTimesGravity)
{
    // With no range and no spread in the key, the only draw goes to the size: 50 mod 100 = 50
    // percent.
    ScriptedParticleRandom random({50}); // scale 1.5
    ParticleLayer layer;
    OneKeyLayer(layer, 1, 1000, 100);
    layer.keys[0].speed = 2.0f;
    layer.keys[0].gravity = 0.5f;
    layer.keys[0].randomSize = 100;
    layer.Update();
    layer.Update();
    layer.Update();
    // Speed 2 x scale 1.5 along +Z each update; y falls by 0, 0.5 and 1.
    EXPECT_FLOAT_EQ(layer.first->position.z, 9.0f);
    // Scale multiplies the speed but not the fall. Scaled gravity would have given -2.25 here.
    EXPECT_FLOAT_EQ(layer.first->position.y, -1.5f);
}

TEST(ParticleLayer, RotationComesFromTheKeyUnlessBillboardedOrRandom)
{
    // The three layers share this script. Only the middle one has random rotation, so the first
    // must leave all three draws for it.
    ScriptedParticleRandom random({90, 400, 30});
    ParticleLayer layer;
    OneKeyLayer(layer, 1, 1, 100);
    layer.keys[0].direction = {30, 0, 90};
    layer.flags = 0x001; // square, no billboard
    layer.Update();
    EXPECT_NEAR(layer.first->rotation.x, 30 * 0.017453292f, 1e-6f);
    EXPECT_NEAR(layer.first->rotation.z, 90 * 0.017453292f, 1e-6f);

    ParticleLayer spun;
    OneKeyLayer(spun, 1, 1, 100);
    spun.flags = 0x041;
    spun.Update();
    // x = 90 mod 360 - 180, y = 400 mod 360 - 180, z = 30 mod 360 (degrees).
    EXPECT_NEAR(spun.first->rotation.x, -90 * 0.017453292f, 1e-6f);
    EXPECT_NEAR(spun.first->rotation.y, -140 * 0.017453292f, 1e-6f);
    EXPECT_NEAR(spun.first->rotation.z, 30 * 0.017453292f, 1e-6f);

    ParticleLayer faced;
    OneKeyLayer(faced, 1, 1, 100);
    faced.keys[0].direction = {30, 0, 90};
    // The default flags billboard this layer, so the key's 30 and 90 degrees must not reach the
    // rotation.
    faced.Update();
    EXPECT_EQ(faced.first->rotation.x, 0.0f);
    EXPECT_EQ(faced.first->rotation.z, 0.0f);
}

// These values are hard on naive code: converting a huge float or a NaN to an integer is
// undefined, and taking 360 away from 3.0e38 in a loop changes nothing, so it would not end.
// Finishing the updates is therefore part of the check.
TEST(ParticleLayer, HostileKeyValuesNeitherOverflowNorHang)
{
    ScriptedParticleRandom random({32767});
    ParticleLayer layer;
    OneKeyLayer(layer, 1, 1, 100);
    // Without billboarding the rotation comes from the key, so the huge angle has to be brought
    // into the range from -pi up to, but not including, pi.
    layer.flags = 0x001;
    layer.keys[0].direction = {0, 0, 3.0e38f};
    layer.keys[0].spreadX = 3.0e38f;
    layer.keys[0].spreadY = std::nanf("");
    layer.keys[0].randomSize = INT32_MIN;
    layer.keys[0].interval = -1;
    for (int i = 0; i < 3; ++i)
        layer.Update();
    ASSERT_NE(layer.first, nullptr);
    EXPECT_GE(layer.first->rotation.z, -3.1415927f);
    EXPECT_LT(layer.first->rotation.z, 3.1415927f);
}

TEST(ParticleLayer, ALayerHoldsNoMoreParticlesThanOnePrimitiveCanDraw)
{
    ScriptedParticleRandom random;
    ParticleLayer layer;
    OneKeyLayer(layer, 10000, 1, 100);
    layer.Update();
    // The limit holds across updates: a second batch is due here, and the full layer must not
    // grow.
    layer.Update();
    EXPECT_EQ(layer.liveCount, ParticleLayer::kMaxParticles);
    EXPECT_EQ(ListLength(layer), ParticleLayer::kMaxParticles);
}

// Follows one effect from idle to running, suspended, stopped and idle again. Each call must leave
// the keyless layer 2 idle.
TEST(ParticleEffect, StartStopAndSuspendMoveTheLayersThroughTheirStates)
{
    ScriptedParticleRandom random;
    ParticleEffect effect;
    EXPECT_TRUE(effect.IsIdle());
    effect.layerCount = 3;
    for (int i = 0; i < 2; ++i) {
        OneKeyLayer(effect.layers[i], 1, 1, 100);
        // OneKeyLayer leaves the layer emitting, which would hide whether Start changed anything.
        effect.layers[i].state = kLayerIdle;
    }
    // Layer 2 has no emission key: starting it would read a key that is not there.
    effect.Start();
    EXPECT_EQ(effect.layers[0].state, kLayerEmitting);
    EXPECT_EQ(effect.layers[1].state, kLayerEmitting);
    EXPECT_EQ(effect.layers[2].state, kLayerIdle);
    EXPECT_FALSE(effect.IsIdle());

    const Vec3 at = {5, 6, 7};
    effect.emitterPos = &at;
    // The emitter position set on the effect reaches its layers by the time they emit, as the
    // birth position shows.
    effect.Step();
    EXPECT_EQ(effect.layers[0].first->birthPosition.y, 6.0f);

    effect.Suspend();
    EXPECT_EQ(effect.layers[0].state, kLayerSuspended);
    // A suspended layer neither emits nor ages its particles. With interval 1 a running layer
    // would now hold two.
    effect.Step();
    EXPECT_EQ(effect.layers[0].liveCount, 1);
    EXPECT_EQ(effect.layers[0].first->age, 1);

    effect.Stop();
    EXPECT_EQ(effect.layers[0].state, kLayerEnding);
    EXPECT_EQ(effect.layers[2].state, kLayerIdle);
    // Stopping does not wait for the particles: one step drops them, though this one had most of
    // its life of 100 left.
    effect.Step();
    EXPECT_TRUE(effect.IsIdle());
    EXPECT_EQ(effect.layers[0].first, nullptr);
    EXPECT_EQ(effect.layers[0].liveCount, 0);
}

TEST(ParticleEffect, ScaleStretchesRangesAndColourKeySizes)
{
    ParticleEffect effect;
    effect.layerCount = 1;
    ParticleLayer& layer = effect.layers[0];
    layer.keyCount = 1;
    layer.keys[0].range = {1, 2, 3};
    layer.colorKeyCount = 1;
    layer.colorKeys[0].width = 4;
    layer.colorKeys[0].height = 5;
    // Scaling changes the stored keys in place, so a second call would multiply them again.
    effect.Scale(2.0f);
    EXPECT_EQ(layer.keys[0].range.z, 6.0f);
    EXPECT_EQ(layer.colorKeys[0].width, 8.0f);
    EXPECT_EQ(layer.colorKeys[0].height, 10.0f);
}
