/*
 * Flies two crossed quads along a cut and scatters bolts over their length through a MetalElect
 * task that it creates and kills. Init builds the quads around the tip and starts the clock last.
 * Update then holds them, fades them and finally sets killRequest, which its next call turns into
 * Kill. Both quads get the same moves and fades, so quad 0 is the one tested for alpha and
 * measured for the bolts.
 */
#include "game2/effect/HitSlash.h"

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/MetalElect.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/util/GameVector.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kLength = 20.0f;
constexpr float kAdvance = 1.5f;
constexpr int32_t kBoltsPerUpdate = 4;

// A direction; a near-zero one becomes (1, y, z) first, so it is never left without length.
Vec3 Direction(Vec3 v)
{
    if (Vec3IsNearZero(Vec4{v.x, v.y, v.z, 0.0f}))
        v.x = 1.0f;
    return geom::Normalise(v);
}

} // namespace

HitSlash::HitSlash() : Task(kClassIndex) {}

HitSlash* HitSlash::Spawn(const Vec3& tip, const Vec3& b, const Vec3&, const Vec3& d, const Vec3& e,
                          const uint8_t colour[4])
{
    HitSlash* slash = new HitSlash();
    for (int32_t i = 0; i < 4; ++i)
        slash->boltColour[i] = colour[i];
    slash->Init(tip, b, d, e);
    return slash;
}

void HitSlash::Init(const Vec3& tip, const Vec3& b, const Vec3& d, const Vec3& e)
{
    BindEffectArchiveImage("Effect\\SwordLaser.BIN", &texture);
    // On failure the clock is not set running and arcs stays null, so Update does nothing but
    // answer a kill request.
    if (!batch.Setup(EffectPrimBatch::kQuads, &texture, true, false))
        return;
    const Vec3 u = Direction(geom::Sub(d, b));
    const Vec3 w = Direction(geom::Sub(d, e));
    advance = geom::Scale(u, kAdvance);
    halfWidth = geom::Scale(w, 0.5f);
    const Vec3 back = geom::Scale(u, -kLength);
    // Corners are relative to the quad's position, the tip: 0 and 1 lie 20 units behind it, 2 and
    // 3 at the tip itself, each pair half a width to either side. Update relies on this order to
    // find the two ends.
    const Vec3 base[4] = {geom::Sub(back, halfWidth), geom::Add(back, halfWidth), halfWidth,
                          geom::Scale(halfWidth, -1.0f)};
    for (int32_t q = 0; q < 2; ++q) {
        EffectQuad& quad = quads[q];
        batch.Add(&quad);
        quad.SetPosition(tip);
        Mtx34 turn;
        // Quad 0 gets no turn and quad 1 a quarter turn about the flight direction, so the streak
        // keeps some width when one quad is seen edge-on.
        Mtx34MakeRotationAboutVector(&turn, &u, float(q) * 1.5707964f);
        for (int32_t j = 0; j < 4; ++j) {
            Vec3 corner;
            Mtx34MultVec(&turn, &base[j], &corner);
            quad.SetCorner(uint8_t(j), corner.x, corner.y, corner.z);
        }
        quad.color = {255, 255, 255, 80};
        quad.FadeTo(4, 255);
    }
    arcs = MetalElect::Create();
    clock.flags |= EffectClock::kRunning;
}

void HitSlash::Update()
{
    // Tested before the clock, so a stopped or paused streak can still be ended.
    if (killRequest == 1) {
        Kill();
        return;
    }
    if ((clock.flags & EffectClock::kRunning) == 0 || !EffectCanUpdate() || (clock.flags & EffectClock::kPaused) != 0)
        return;
    clock.Advance();
    // The fade-out waits for both the end of the fade-in, at exactly 255, and the hold time.
    if (quads[0].GetAlpha() == 255.0f && clock.counter >= kHoldUntil) {
        quads[0].FadeTo(2, 0);
        quads[1].FadeTo(2, 0);
    }
    // Alpha starts at 80, so zero is met only after the fade-out.
    if (quads[0].GetAlpha() == 0.0f) {
        killRequest = 1;
        return;
    }
    quads[0].Move(advance);
    quads[1].Move(advance);
    if (arcs != nullptr) {
        const EffectQuad& q = quads[0];
        // Corner 1 is the tail plus halfWidth and corner 2 the head plus halfWidth, so taking
        // halfWidth off gives the centre line. This holds for quad 0 because it is the unturned
        // one.
        const Vec3 tail = geom::Add(geom::Sub(q.corners[1], halfWidth), q.position);
        const Vec3 head = geom::Add(geom::Sub(q.corners[2], halfWidth), q.position);
        const Vec3 span = geom::Sub(head, tail);
        const float length = SqrtF(geom::LengthSq(span));
        const Vec3 n = length > 0.0f ? geom::Scale(span, 1.0f / length) : span;
        for (int32_t i = 0; i < kBoltsPerUpdate; ++i) {
            const int32_t a = GameRandom::Below(101);
            const int32_t b = 5 + GameRandom::Below(36);
            const int32_t c = GameRandom::Below(21);
            const Vec3 start = geom::AddScaled(tail, n, float(a) * length * 0.01f);
            // Offsets are percentages of the length, and a bolt may run past the head: with length
            // 20, a = 90 and b = 20 it spans 18 to 22 units from the tail.
            const Vec3 end = geom::AddScaled(tail, n, float(a + b) * length * 0.01f);
            arcs->AddBolt(start, end, boltColour, float(10 + c) * 0.04f, 4, 1.4f);
        }
    }
    batch.Update();
}

void HitSlash::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    GcSetBlendPreset(0);
    batch.Draw();
    GcSetBlendPreset(3);
    EffectDrawEnd();
}

void HitSlash::OnKill()
{
    GcTexture::Release(&texture);
    if (arcs != nullptr)
        arcs->Kill();
    arcs = nullptr;
}
