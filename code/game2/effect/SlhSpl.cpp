/*
 * Animates a set of sparks from random values drawn at set-up. Spawn copies its arguments into the
 * task and runs Setup, which reads the type's table row and gives each spark a start point,
 * velocity, size and speed. Update slows and moves the sparks and adds to age; Draw turns age into
 * one alpha shared by them, writes a camera-facing quad per spark, and kills the task once its
 * life is over. OnKill releases the spark array.
 */
#include "game2/effect/SlhSpl.h"

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "platform/crt/CrtRand.h"

// The row index is the type. The base and turned weights add up to 1 in each row, and a larger
// turned weight opens the fan wider.
const SwordSparkType SwordSparkTypes[kSwordSparkTypes] = {
    {120, 120.0f, 0.75f, 0.25f, 0.03f, 0.01f, 1.0f, 3.0f, 5.5f, 1.5f},
    {200, 180.0f, 0.55f, 0.45f, 0.06f, 0.01f, 1.7f, 3.5f, 7.5f, 1.75f},
    {400, 230.0f, 0.45f, 0.55f, 0.08f, 0.01f, 2.4f, 4.0f, 8.5f, 2.0f},
};

namespace {

// These two add up to kLifetime, so the alpha reaches 0 as the task ends; change them together.
constexpr float kFullUntil = 0.05f;
constexpr float kFadeLength = 0.116667f;

// a + (b - a) r / 32767, one draw of the C runtime's generator.
float RandomIn(float a, float b)
{
    return a + (b - a) * float(CrtRand()) / float(kCrtRandMax);
}

bool IsZero(const Vec3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

} // namespace

SlhSpl::SlhSpl() : Task(kClassIndex) {}

SlhSpl* SlhSpl::Spawn(int32_t type, const Vec3& position, const Vec3& base, const Vec3& axis, float spread,
                      uint32_t colour, float scale)
{
    SlhSpl* fan = new SlhSpl();
    fan->type = type;
    fan->position = position;
    fan->base = base;
    fan->axis = axis;
    fan->spread = spread;
    fan->colour = colour;
    fan->scale = scale;
    // Setup reads type, base, axis and scale from the fields, so they are stored before this call.
    if (IsZero(base) || IsZero(axis) || !fan->Setup(spread, position))
        return nullptr;
    return fan;
}

bool SlhSpl::Setup(float spreadRadius, const Vec3& centre)
{
    if (type < 0 || type >= kSwordSparkTypes)
        return false;
    const SwordSparkType& row = SwordSparkTypes[type];
    const int32_t n = row.sparks;
    if (!sparks.Resize(n))
        return false;
    const float step = row.spreadDegrees / float(n);
    // Evenly spaced from -(n / 2) steps, each jittered by up to one step either way.
    int32_t k = -(n / 2);
    for (int32_t i = 0; i < n; ++i, ++k) {
        SwordSpark& spark = sparks.At(i);
        const float r = float(CrtRand());
        // For type 0 the step is 120 / 120 = 1 degree and k runs from -60 to 59, so the angles lie
        // between -61 and 60 degrees.
        const float degrees = (2.0f * r / float(kCrtRandMax) - 1.0f) * step + float(k) * step;
        Mtx34 turn;
        Mtx34MakeRotationAboutVector(&turn, &axis, degrees * kRadiansPerDegree);
        Vec3 turned;
        Mtx34MultVec(&turn, &base, &turned);
        // The blend is not normalised, so sparks turned further from base fly slower: for type 0,
        // a unit base turned 60 degrees about a perpendicular axis gives a length of about 0.9.
        const Vec3 direction = geom::Add(geom::Scale(base, row.baseWeight), geom::Scale(turned, row.turnedWeight));
        const float j = RandomIn(-row.axisJitter, row.axisJitter);
        spark.velocity = geom::AddScaled(direction, axis, j);
        spark.position = geom::AddScaled(centre, turned, spreadRadius * 0.7f);
        spark.size = scale * RandomIn(row.sizeMin, row.sizeMax);
        spark.speed = scale * RandomIn(row.speedMin, row.speedMax);
    }
    return true;
}

void SlhSpl::Update()
{
    if (!EffectCanUpdate())
        return;
    const float timeScale = DaRidiziVude::gameTimeScale;
    age += timeScale * (1.0f / 60.0f);
    const float step = timeScale * float(GameFrame.frames);
    for (int32_t i = 0; i < sparks.Count(); ++i) {
        SwordSpark& spark = sparks.At(i);
        // At step 1 a spark of speed 3 moves by 2.25, 1.5 and 0.75 times its velocity, then stays
        // put. The speed goes on falling below zero, and the test keeps it from flying back.
        spark.speed -= 0.75f * step;
        if (spark.speed > 0.0f)
            spark.position = geom::AddScaled(spark.position, spark.velocity, spark.speed * step);
    }
}

void SlhSpl::Draw()
{
    if (age >= kLifetime) {
        Kill();
        return;
    }
    const float fade = age < kFullUntil ? 1.0f : 1.0f - (age - kFullUntil) / kFadeLength;
    const int32_t count = sparks.Count();
    if (count <= 0)
        return;
    const float alpha = fade * 255.0f;
    const uint32_t shade = (colour & 0xFFFFFF00u) | (alpha <= 0.0f ? 0u : alpha >= 255.0f ? 255u : uint32_t(alpha));
    const float factor = type >= 0 && type < kSwordSparkTypes ? SwordSparkTypes[type].drawSizeFactor : 1.5f;

    GcSetDrawState(0, 0, 1, 0, 1);
    GcEnableFog(false);
    // The count announced here must match the vertices written below, so sparks that have stopped
    // are still drawn.
    GcSetTextureDraw(0, EffectClassTexture(kClassIndex, 0), EffectPrimBatch::kQuads, uint16_t(4 * count), true,
                     false, nullptr, false);
    const Mtx34& b = GcRender.billboard;
    const Vec3 right = {b.m[0][0], b.m[1][0], b.m[2][0]};
    const Vec3 up = {b.m[0][1], b.m[1][1], b.m[2][1]};
    static constexpr float kSides[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int32_t i = 0; i < count; ++i) {
        // The corner factors are -1 and 1, so h is half the quad's side; it varies between 0.2 and
        // 1 times size x factor.
        const SwordSpark& spark = sparks.At(i);
        // A fresh draw every frame makes the sparks flicker.
        const float h = spark.size * (0.8f * float(CrtRand()) / float(kCrtRandMax) + 0.2f) * factor;
        for (int c = 0; c < 4; ++c) {
            const Vec3 at = geom::AddScaled(geom::AddScaled(spark.position, right, kSides[c][0] * h), up,
                                            kSides[c][1] * h);
            GxWrite3f32(at.x, at.y, at.z);
            GxWriteColor(shade);
            GxWrite2f32(kUv[c][0], kUv[c][1]);
        }
    }
    GxEnd();
    EffectDrawEnd();
}

void SlhSpl::OnKill()
{
    sparks.Free();
}
