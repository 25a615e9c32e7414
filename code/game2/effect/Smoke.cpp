/*
 * Fires bursts of smoke quads and runs them until they have faded. AllocParticles builds parallel
 * arrays indexed by particle and hands each quad to the batch; Emit fills the quads whose enabled
 * bit is clear, and Step moves them and clears that bit again once they are invisible. The bit is
 * the record of which particles are free, so all loops go by it. Step raises the kill request when
 * particle 0 is not live, and a later Update acts on it.
 */
#include "game2/effect/Smoke.h"

#include <algorithm>
#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/system/util/GameRandom.h"

namespace {


// A zero vector comes back unchanged, which avoids a division by zero.
Vec3 Normalised(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

// A scatter angle about one axis: -s/2 to s/2 degrees in tenths.
float ScatterAngle(float spread)
{
    // A spread of 45 gives the bounds -225 and 225, hence -22.5 to 22.5 degrees. Below 0.2 both
    // bounds truncate to 0 and nothing is scattered.
    return float(GameRandom::Range(int32_t(-spread / 2.0f * 10.0f), int32_t(spread / 2.0f * 10.0f))) * 0.1f;
}

// A doubled step count, kept within the int range.
int32_t Doubled(int32_t value)
{
    // Done in 64 bits because signed 32-bit overflow is undefined: 1500000000 comes out as
    // 2147483647.
    const int64_t twice = int64_t(value) * 2;
    return twice > INT32_MAX ? INT32_MAX : twice < INT32_MIN ? INT32_MIN : int32_t(twice);
}

} // namespace

Smoke::Smoke() : Task(kClassIndex) {}

Smoke* Smoke::Create(int32_t count)
{
    Smoke* smoke = new Smoke();
    smoke->AllocParticles(count);
    return smoke;
}

Smoke* Smoke::Spawn(const Vec3& position, const Vec3& direction, const Vec3& spread, uint32_t colour,
                    float speedBase, float sizeBase, int32_t hold, int32_t count, float decay, int32_t fade)
{
    Smoke* smoke = Create(count);
    smoke->Emit(position, direction, spread, colour, speedBase, sizeBase, hold, decay, fade);
    return smoke;
}

Task* Smoke::CreateDefault()
{
    return Spawn({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0xffffffffu, 1.0f, 5.0f, 30, 30, 0.0f, 60);
}

bool Smoke::AllocParticles(int32_t n)
{
    // Checked first: a second call leaves a running smoke's flags alone.
    if ((batch.flags & EffectPrimBatch::kSetUp) != 0)
        return false;
    flags = 0x32;
    particleCount = std::max(n, 0);
    particles = std::make_unique<EffectQuad[]>(size_t(particleCount));
    directions = std::make_unique<Vec3[]>(size_t(particleCount));
    delays = std::make_unique<float[]>(size_t(particleCount));
    speeds = std::make_unique<float[]>(size_t(particleCount));
    batch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, 0), true, false);
    for (int32_t i = 0; i < particleCount; ++i) {
        EffectQuad& quad = particles[i];
        quad.flags = (quad.flags & ~EffectPrim::kEnabled) | EffectPrim::kBillboard | EffectPrim::kViewTest;
        // The batch gets addresses inside the particles array, so that array must stay in place
        // while the batch is set up.
        batch.Add(&quad);
    }
    flags |= EffectFlags::kAllocated;
    return true;
}

bool Smoke::Emits() const
{
    return (flags & EffectFlags::kStepping) == EffectFlags::kStepping && (flags & EffectFlags::kStopping) == 0;
}

bool Smoke::Emit(const Vec3& position, const Vec3& direction, const Vec3& spread, uint32_t colour,
                 float speedBase, float size, int32_t hold, float decayArgument, int32_t fade)
{
    if (!Emits())
        return false;
    // Size base, decay and fade length belong to the whole task, not to a particle: a new burst
    // also changes them for particles still in flight from an earlier one.
    sizeBase = size;
    stepFactor = 0.5f;
    // Step multiplies by this once per step, so the root spreads the factor over two: 0.81 is
    // stored as 0.9, and 0.9 x 0.9 gives 0.81.
    decay = decayArgument == 0.0f ? 1.0f : std::sqrt(decayArgument);
    fadeFrames = Doubled(fade);
    const EffectColor c = EffectColorFromLowRed(colour);
    const int32_t brightest = int32_t(std::max({c.r, c.g, c.b}));
    for (int32_t i = 0; i < particleCount; ++i) {
        EffectQuad& quad = particles[i];
        if ((quad.flags & EffectPrim::kEnabled) != 0)
            continue;
        quad.flags |= EffectPrim::kEnabled;
        // The random part uses the whole part of the base: 2.0 adds 0 to 2 in hundredths, while
        // 0.5 adds nothing.
        speeds[i] = speedBase + float(GameRandom::Below(int32_t(speedBase) * 100 + 1)) * 0.01f;
        const float ax = ScatterAngle(spread.x);
        const float ay = ScatterAngle(spread.y);
        const float az = ScatterAngle(spread.z);
        Mtx34 rx, ry, rz, turn;
        Mtx34MakeAxisRotation(&rx, 'X', ax * kRadiansPerDegree);
        Mtx34MakeAxisRotation(&ry, 'Y', ay * kRadiansPerDegree);
        Mtx34MakeAxisRotation(&rz, 'Z', az * kRadiansPerDegree);
        Mtx34Concat(&rx, &ry, &turn);
        Mtx34Concat(&turn, &rz, &turn);
        const Vec3 along = Normalised(direction);
        Vec3 turned;
        Mtx34MultVec(&turn, &along, &turned);
        directions[i] = Normalised(turned);
        quad.SetPosition(position);
        quad.SetSquare(sizeBase + float(GameRandom::Below(1 + int32_t(sizeBase / 2.0f))) * 0.005f);
        quad.rotation = {0.0f, 0.0f, float(GameRandom::Below(361))};
        // One amount is added to all three channels and is limited by the brightest: at 200, k is
        // at most 55, so no channel passes 255.
        const float k = float(GameRandom::Below(256 - brightest));
        quad.color = {c.r + k, c.g + k, c.b + k, 1.0f};
        quad.FadeTo(10, uint8_t(colour >> 24));
        delays[i] = float(Doubled(hold));
    }
    return true;
}

bool Smoke::HitTestSphere(const Vec3& point, float radius) const
{
    // The reach uses the burst's size base, not the size a quad has grown to. Particles already
    // fading out have no delay left and are passed over.
    const float reach = sizeBase + radius;
    for (int32_t i = 0; i < particleCount; ++i) {
        if (!IsLive(i) || !(delays[i] > 0.0f))
            continue;
        const Vec3& p = particles[i].position;
        const float dx = p.x - point.x, dy = p.y - point.y, dz = p.z - point.z;
        if (dx * dx + dy * dy + dz * dz < reach * reach)
            return true;
    }
    return false;
}

bool Smoke::RefreshStepFactor()
{
    if (!Emits())
        return false;
    stepFactor = 0.5f * EffectTimeRate();
    return true;
}

void Smoke::Update()
{
    // The kill request is looked at only when EffectCanUpdate lets the update through.
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & EffectFlags::kStepping) == EffectFlags::kStepping)
        Step();
}

void Smoke::Step()
{
    if (!RefreshStepFactor())
        return;
    for (int32_t i = 0; i < particleCount; ++i) {
        if (!IsLive(i))
            continue;
        EffectQuad& quad = particles[i];
        // Decay, growth and the hold count go once per step; only travel and turning scale with
        // the step factor.
        speeds[i] *= decay;
        const float travel = speeds[i] * stepFactor;
        quad.Move({directions[i].x * travel, directions[i].y * travel, directions[i].z * travel});
        // Slow particles stop turning; even and odd ones turn opposite ways.
        if (speeds[i] > 0.5f) {
            const float turn = 2.5f * stepFactor;
            quad.rotation = {0.0f, 0.0f, quad.rotation.z + ((i & 1) == 0 ? turn : -turn)};
        }
        quad.SetSquare(speeds[i] * 0.1f + quad.corners[2].x);
        // Floats hold whole numbers exactly up to 16777216, so up to there the countdown lands on
        // 0 and starts the fade-out once.
        if (delays[i] > 0.0f) {
            delays[i] -= 1.0f;
            if (delays[i] == 0.0f)
                quad.FadeTo(FadeFrames(fadeFrames), 0);
        } else if (quad.GetAlpha() == 0.0f) {
            quad.flags &= ~EffectPrim::kEnabled;
        }
    }
    // Without particles there is no particle 0 to wait for.
    if (particleCount == 0 || !IsLive(0))
        killRequest = 1;
    batch.Update();
}

void Smoke::Draw()
{
    if ((flags & EffectFlags::kShown) != EffectFlags::kShown)
        return;
    EffectDrawBegin();
    batch.Draw();
    EffectDrawEnd();
}

void Smoke::OnKill()
{
    // The batch lets go of the quads before their memory is freed. The zero count then keeps the
    // particle loops off the released arrays.
    batch.Reset();
    particles.reset();
    directions.reset();
    delays.reset();
    speeds.reset();
    particleCount = 0;
}
