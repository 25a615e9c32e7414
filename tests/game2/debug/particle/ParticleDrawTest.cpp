/*
 * Checks what particles send to the graphics layer: corner positions, colours, texture coordinates
 * and draw state. OneParticle sets up a layer and steps it once so that one known particle exists,
 * Draw emits it, and Vertex reads the bytes of the last primitive begun. The random source is
 * scripted, so places can be worked out by hand. Tests that loop over cases call Stop and then
 * Step at the end of each, because a particle left alive would be drawn in the next case too.
 */
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "game2/debug/particle/ParticleEffect.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcStateCache.h"
#include "support/Gct0Writer.h"
#include "support/game2/ScriptedParticleRandom.h"

namespace {

struct ParticleVertexRead {
    Vec3 position;
    uint32_t colour;
    float u, v;
};

// The camera starts on the z axis, looking at the origin; a test that depends on the view sets its
// own before it draws.
class ParticleDraw : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        const Vec3 eye = {0, 0, 10}, target = {0, 0, 0};
        GcSetCamera(&eye, &target, nullptr);
    }

    // An effect of one emitting layer with one particle of half size 2 x 3 in colour 0x11223344, made at
    // the emitter position (1, 2, 3) and not moving.
    void OneParticle(uint32_t flags)
    {
        effect.layerCount = 1;
        ParticleLayer& layer = effect.layers[0];
        layer.keyCount = 1;
        layer.keys[0] = {};
        layer.keys[0].count = 1;
        // The interval is far longer than the few steps a test makes, so no second particle is
        // born.
        layer.keys[0].interval = 100;
        layer.colorKeyCount = 1;
        layer.colorKeys[0] = {0, {}, 2.0f, 3.0f, 0x11223344};
        layer.flags = flags;
        layer.random = &ScriptedParticleRandom::Next;
        // The effect keeps a pointer to the emitter position, not a fixed place of its own, so it
        // must be set before the step that creates the particle.
        effect.emitterPos = &at;
        effect.Start();
        // Start only sets the layer emitting; the particle is born in this step.
        effect.Step();
    }

    // Vertex i of the last primitive begun: three position floats, colour bytes R G B A, then u, v.
    static ParticleVertexRead Vertex(uint32_t i, bool textured)
    {
        const GcBegun& b = Begun().back();
        // A vertex takes 12 bytes of position and 4 of colour, and 8 more for u and v when
        // textured, so the stride is 16 or 24.
        const size_t size = 16 + (textured ? 8 : 0);
        const uint8_t* p = b.vertices + i * size;
        ParticleVertexRead v = {};
        std::memcpy(&v.position, p, 12);
        // Built byte by byte with red on top, so the value compares with 0x11223344 whatever the
        // byte order of the host.
        v.colour = uint32_t(p[12]) << 24 | uint32_t(p[13]) << 16 | uint32_t(p[14]) << 8 | p[15];
        if (textured) {
            std::memcpy(&v.u, p + 16, 4);
            std::memcpy(&v.v, p + 20, 4);
        }
        return v;
    }

    ScriptedParticleRandom random;
    ParticleEffect effect;
    Vec3 at = {1, 2, 3};
};

void ExpectAt(const ParticleVertexRead& v, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(v.position.x, x, 1e-5f) << what;
    EXPECT_NEAR(v.position.y, y, 1e-5f) << what;
    EXPECT_NEAR(v.position.z, z, 1e-5f) << what;
}


// The centre (1, 2, 3) with half size 2 x 3 spans x from -1 to 3 and y from -1 to 5. The triangle
// leaves out the bottom right corner. 0x80 and 0x90 are the GX codes for quads and triangles.
TEST_F(ParticleDraw, SquaresWriteTheirCornersClockwiseFromTopLeftAndTrianglesTheFirstSecondAndFourth)
{
    struct Case {
        uint32_t flags;
        uint32_t primitive;
        std::vector<Vec3> corners;
    };
    const Case cases[] = {
        {0x001, 0x80, {{-1, 5, 3}, {3, 5, 3}, {3, -1, 3}, {-1, -1, 3}}},
        {0x000, 0x90, {{-1, 5, 3}, {3, 5, 3}, {-1, -1, 3}}},
    };
    for (const Case& c : cases) {
        OneParticle(c.flags);
        const size_t before = Begun().size();
        effect.Draw();
        ASSERT_EQ(Begun().size(), before + 1);
        EXPECT_EQ(Begun().back().primitive, c.primitive);
        EXPECT_EQ(Begun().back().format, 0u);
        ASSERT_EQ(Begun().back().count, c.corners.size());
        for (uint32_t i = 0; i < c.corners.size(); ++i) {
            const ParticleVertexRead v = Vertex(i, false);
            ExpectAt(v, c.corners[i].x, c.corners[i].y, c.corners[i].z, "corner");
            EXPECT_EQ(v.colour, 0x11223344u);
        }
        effect.Stop();
        effect.Step();
    }
}

TEST_F(ParticleDraw, TexturedParticlesCarryTheirTextureRectangleInCornerOrder)
{
    Gct0Writer writer;
    writer.width = 4;
    writer.height = 4;
    std::vector<uint8_t> image = writer.Build();
    GcTexture texture = Bind(image);
    OneParticle(0x001 | kLayerHasTexture);
    effect.BindTextures(&texture, 1);
    EXPECT_EQ(effect.layers[0].textureIndex, 0);
    effect.Draw();
    ASSERT_EQ(Begun().back().count, 4);
    // v grows downwards, so the top left corner has (0, 0) and the bottom right, the third one,
    // has (1, 1).
    const float expected[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (uint32_t i = 0; i < 4; ++i) {
        const ParticleVertexRead v = Vertex(i, true);
        EXPECT_EQ(v.u, expected[i][0]);
        EXPECT_EQ(v.v, expected[i][1]);
    }
    ExpectAt(Vertex(2, true), 3, -1, 3, "textured corner");
    GcTexture::Release(&texture);
}

TEST_F(ParticleDraw, TheEmitterRotationAtBirthTurnsTheParticlePositionAboutTheBirthPlace)
{
    ScriptedParticleRandom offset({0}); // range offset +10 on x
    const Vec3 turned = {0, 0, 1.5707964f};
    effect.emitterRot = &turned;
    OneParticle(0x001);
    // OneParticle resets the key and has already made a particle without the range. Stop and Step
    // remove that one, and Start and Step then make the particle that has the offset.
    effect.layers[0].keys[0].range = {10, 0, 0};
    effect.Stop();
    effect.Step();
    effect.Start();
    effect.Step();
    effect.Draw();
    // Rz(90 degrees) takes the offset (10, 0, 0) to (0, 10, 0).
    ExpectAt(Vertex(0, false), 1 - 2, 2 + 10 + 3, 3, "turned corner");
}

// The camera looks along x at the particle, so a square facing it lies in the plane x = 1, its
// width of 4 along z and its height of 6 along y. Absolute differences are taken, so the test
// doesn't fix which side the first corner is on.
TEST_F(ParticleDraw, BillboardedParticlesFaceTheCamera)
{
    const Vec3 eye = {10, 2, 3}, target = {1, 2, 3};
    GcSetCamera(&eye, &target, nullptr);
    OneParticle(0x281);
    effect.Draw();
    ASSERT_EQ(Begun().back().count, 4);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(Vertex(i, false).position.x, 1.0f, 1e-5f) << i;
    const ParticleVertexRead first = Vertex(0, false), third = Vertex(2, false);
    EXPECT_NEAR(std::fabs(first.position.z - third.position.z), 4.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(first.position.y - third.position.y), 6.0f, 1e-5f);
}

TEST_F(ParticleDraw, HiddenIdleAndSuspendedLayersDrawNothing)
{
    OneParticle(0x001 | kLayerHidden);
    const size_t before = Begun().size();
    effect.Draw();
    EXPECT_EQ(Begun().size(), before);
    // The particle is made visible again, so from here only the suspension can keep it from being
    // drawn.
    effect.layers[0].flags = 0x001;
    effect.Suspend();
    effect.Draw();
    EXPECT_EQ(Begun().size(), before);
    effect.Stop();
    effect.Step();
    effect.Draw();
    EXPECT_EQ(Begun().size(), before);
}

TEST_F(ParticleDraw, BlendModesPickTheirBlendAndTheEffectRestoresAlphaBlendingAndTurnsDepthTestOff)
{
    struct Case {
        uint32_t mode;
        int32_t blendPreset;
        bool depthTest;
    };
    // Presets: 0 additive, 1 subtractive, 2 multiply, 3 alpha blend (left as the effect set it).
    const Case cases[] = {{0, 3, true}, {1, 0, true}, {2, 1, false}, {3, 2, true}};
    for (const Case& c : cases) {
        OneParticle(0x001 | c.mode << kLayerBlendShift | (c.depthTest ? 0 : kLayerNoDepthTest));
        // Sets a known state first. Mode 0 sets no blend of its own, so the preset 3 expected for
        // it is the one left by this call.
        GcSetDrawState(1, 3, 1, 0, 1);
        // The layer is drawn by itself first because the effect's own Draw puts the blend and
        // depth state back at its end, which would hide what the layer chose.
        effect.layers[0].Draw();
        EXPECT_EQ(GcRender.blendPreset, c.blendPreset) << c.mode;
        EXPECT_EQ(GcCache.depthKey, c.depthTest ? 0x301u : 0x300u) << c.mode;
        EXPECT_EQ(GcRender.projectionMode, 0);
        effect.Draw();
        EXPECT_EQ(GcRender.blendPreset, 3) << c.mode;
        // The low bit of the key follows the depth test, and it must be off afterwards even for
        // the modes that drew with it on.
        EXPECT_EQ(GcCache.depthKey, 0x300u) << c.mode;
        effect.Stop();
        effect.Step();
    }
}

} // namespace
