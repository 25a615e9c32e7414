/*
 * Plays a fireball made of four quad batches on one clock. Spawn builds the task, Init sets up the
 * batches and sizes the arrays, and Start places the quads and draws their random sizes and
 * speeds; Start refuses to run unless Init finished. Update looks for a reason to end first, then
 * for a held world, and then Step moves the quads when scaled time reaches a new whole frame. At
 * the end of its life Step sets the kill request, the next Update acts on it, and OnKill releases
 * the batches and arrays.
 */
#include "game2/effect/Explosion.h"

#include <cmath>

#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

enum ClassImage { kFlashImage = 0, kRingImage = 1, kSmokeImage = 3 };

constexpr int32_t kPuffsPerScale = 15;
constexpr int32_t kDebrisPerScale = 20;
constexpr int32_t kGrowFrames = 10;
constexpr int32_t kRingShrinkEnd = 20;
constexpr int32_t kDebrisFadeStart = 40;

// The fraction is dropped: a scale of 0.5 gives 7 puffs (7.5) and 10 debris quads. A count of
// 65536 or more gives none rather than being clamped, which also keeps the conversion to int in
// range.
int32_t CountFor(float countScale, int32_t perScale)
{
    const float count = countScale * float(perScale);
    // A negative or unreadable scale makes none; the largest the callers use is a few times the base.
    return count >= 1.0f && count < 65536.0f ? int32_t(count) : 0;
}

// A quad whose colour starts at alpha 1 and fades in to alpha over frames.
void FadeIn(EffectQuad& quad, EffectColor colour, uint16_t frames, uint8_t alpha)
{
    quad.color = {colour.r, colour.g, colour.b, 1.0f};
    quad.FadeTo(frames, alpha);
}

// Without a stage manager this is false, so an explosion can also play where no stage exists.
bool StageStopped()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StateValue() == 0;
}

} // namespace

Explosion::Explosion() : Task(kClassIndex)
{
    flashQuad.flags = (flashQuad.flags | EffectPrim::kBillboard) & ~EffectPrim::kRotate;
    ringQuad.flags = (ringQuad.flags | EffectPrim::kBillboard) & ~EffectPrim::kRotate;
}

Explosion* Explosion::Spawn(const Vec3& position, uint8_t debris, float size, uint32_t colour, int32_t hold,
                            int32_t fade, float countScale, uint8_t flash)
{
    Explosion* explosion = new Explosion();
    explosion->Init(countScale);
    explosion->Start(position, colour, debris, hold, fade, size, flash);
    return explosion;
}

Task* Explosion::CreateDefault()
{
    return Spawn({0, 0, 0}, 1, 30.0f, kDefaultColour, 12, 15, 1.0f, 0);
}

void Explosion::Init(float countScale)
{
    // Constructed, active and drawable, but not yet allocated.
    flags = 0x32;
    time = 0.0f;
    smokeCount = CountFor(countScale, kPuffsPerScale);
    debrisCount = CountFor(countScale, kDebrisPerScale);
    // Each failed batch setup returns before the allocated bit is set at the end. Start then
    // refuses, and neither Step nor Draw touches the partly built arrays.
    if (!smokeBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, kSmokeImage), true, false))
        return;
    puffs = std::make_unique<EffectQuad[]>(size_t(smokeCount));
    targetSizes = std::make_unique<float[]>(size_t(smokeCount));
    puffVelocities = std::make_unique<Vec3[]>(size_t(smokeCount));
    for (int32_t i = 0; i < smokeCount; ++i) {
        puffs[i].flags = (puffs[i].flags | EffectPrim::kBillboard) & ~EffectPrim::kRotate;
        smokeBatch.Add(&puffs[i]);
    }
    if (!debrisBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, kSmokeImage), true, false))
        return;
    debrisQuads = std::make_unique<EffectQuad[]>(size_t(debrisCount));
    debrisVelocities = std::make_unique<Vec3[]>(size_t(debrisCount));
    for (int32_t i = 0; i < debrisCount; ++i) {
        debrisQuads[i].flags |= EffectPrim::kBillboard;
        debrisBatch.Add(&debrisQuads[i]);
    }
    if (!flashBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, kFlashImage), true, false))
        return;
    flashBatch.Add(&flashQuad);
    if (!ringBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, kRingImage), true, false))
        return;
    ringBatch.Add(&ringQuad);
    flags |= EffectFlags::kAllocated;
}

bool Explosion::Start(const Vec3& position, uint32_t colourWord, uint8_t debris, int32_t hold, int32_t fade,
                      float s, uint8_t flash)
{
    if ((flags & EffectFlags::kAllocated) == 0)
        return false;
    colour = colourWord;
    size = s;
    debrisOn = debris;
    // Doubled in 64 bits: a huge hold or fade is kept at the largest frame count rather than wrapping.
    const auto doubled = [](int32_t frames) {
        const int64_t twice = int64_t(frames) * 2;
        return twice > INT32_MAX ? INT32_MAX : twice < INT32_MIN ? INT32_MIN : int32_t(twice);
    };
    // The default hold of 12 and fade of 15 become 24 and 30 frames.
    holdFrames = doubled(hold);
    fadeFrames = doubled(fade);
    time = 0.0f;
    // No whole frame has been seen yet, so even frame 0 would count as new in AdvanceFrame.
    frame = -1;
    rate = 1.0f;
    smokeBlend = 0;
    const EffectColor c = EffectColorFromLowRed(colourWord);
    const uint8_t alpha = uint8_t(colourWord >> 24);

    flashQuad.SetPosition(position);
    flashQuad.SetSquare(s * 0.125f);
    FadeIn(flashQuad, c, 4, alpha);
    ringQuad.SetPosition(position);
    ringQuad.SetSquare(s / 6.0f);
    FadeIn(ringQuad, c, 4, alpha);

    // The random bounds are whole numbers scaled from the size. At size 30, o is 3 and a puff's
    // target lies between about 2.4 and 4.5. There g is 0.1, so both speed bounds truncate to 0
    // and each puff gets speed 0.05; the speeds begin to vary near size 60.
    const float o = s / 10.0f;
    const float g = s / 300.0f;
    for (int32_t j = 0; j < smokeCount; ++j) {
        EffectQuad& puff = puffs[j];
        puff.SetPosition(position);
        const float v = o + 0.1f * float(GameRandom::Range(-int32_t(2.0f * o), int32_t(5.0f * o)));
        targetSizes[j] = v;
        // A puff starts at half its target, and Step grows it from there.
        puff.SetSquare(v * 0.5f);
        puff.color = c;
        const Vec3 direction = RandomBurstDirection();
        const float speed = (0.4f * float(GameRandom::Range(-int32_t(5.0f * g), int32_t(4.0f * g))) + g) * 0.5f;
        puffVelocities[j] = {direction.x * speed, direction.y * speed, direction.z * speed};
    }
    if (debris == 1) {
        const float t = s / 7.0f;
        const float q = s / 400.0f;
        for (int32_t j = 0; j < debrisCount; ++j) {
            EffectQuad& piece = debrisQuads[j];
            piece.SetPosition(position);
            const float v = t + 0.1f * float(GameRandom::Range(0, int32_t(5.0f * t)));
            piece.SetSquare(v);
            piece.rotation = {0.0f, 0.0f, float(GameRandom::Range(0, 360))};
            const float grey = float(GameRandom::Range(10, 80));
            // Debris is a random dark grey and ignores the explosion's colour; it fades in from
            // alpha 1 to 120, so it stays partly transparent.
            piece.color = {grey, grey, grey, 1.0f};
            piece.FadeTo(20, 120);
            const Vec3 direction = RandomBurstDirection();
            const float speed =
                (0.04f * float(GameRandom::Range(int32_t(10.0f * q), int32_t(40.0f * q))) + q) * 0.5f;
            debrisVelocities[j] = {direction.x * speed, direction.y * speed, direction.z * speed};
        }
    }
    if (flash == 1 && DaRidiziVude::stageManager != nullptr)
        if (StageManager* stage = StageManager::Instance())
            stage->StartScreenColorFlash(kScreenFlashColour, 0.05f, 0.2f, 0.3f);
    return true;
}

// At rate 0.5 the total runs 0.5, 1.0, 1.5, 2.0 and the results are true, true, false, true. At
// rate 2 it runs 2, 4, 6, so whole frames can be skipped.
bool Explosion::AdvanceFrame()
{
    rate = EffectTimeRate();
    time += rate;
    const int32_t n = int32_t(time);
    if (n == frame)
        return false;
    frame = n;
    return true;
}

void Explosion::Update()
{
    // Tested before the world hold, so an explosion can still be ended while the world stands
    // still.
    if (StageStopped() || killRequest == 1) {
        Kill();
        return;
    }
    if (!EffectCanUpdate())
        return;
    if ((flags & EffectFlags::kStepping) == EffectFlags::kStepping)
        Step();
}

void Explosion::Step()
{
    if ((flags & EffectFlags::kStopping) != 0 || (flags & EffectFlags::kStepping) != EffectFlags::kStepping)
        return;
    if (!AdvanceFrame())
        return;
    const int32_t n = frame;
    // The factors are square roots because they scale a side: the flash's area grows by 4 percent
    // a step and the ring's by 8, the ring then loses 6, and a puff's area grows by 20.
    static const float kFlashGrowth = std::sqrt(1.04f);
    static const float kRingGrowth = std::sqrt(1.08f);
    static const float kRingShrink = std::sqrt(0.94f);
    static const float kPuffGrowth = std::sqrt(1.2f);
    // The current size is read back from corner 2, so growth builds on the last step and no
    // separate size is kept. The flash swells before frame 10 and then fades; the ring swells
    // before frame 10, shrinks until 20 and then fades.
    if (n < kGrowFrames)
        flashQuad.SetSquare(flashQuad.corners[2].x * kFlashGrowth);
    else if (n == kGrowFrames)
        flashQuad.FadeTo(10, 0);
    if (n < kGrowFrames)
        ringQuad.SetSquare(ringQuad.corners[2].x * kRingGrowth);
    else if (n < kRingShrinkEnd)
        ringQuad.SetSquare(ringQuad.corners[2].x * kRingShrink);
    else if (n == kRingShrinkEnd)
        ringQuad.FadeTo(20, 0);

    for (int32_t j = 0; j < smokeCount; ++j) {
        EffectQuad& puff = puffs[j];
        puff.Move(puffVelocities[j]);
        const float d = float(GameRandom::Range(1, 2)) * 0.5f;
        // Even and odd puffs turn opposite ways, so the cloud does not spin as one piece.
        puff.AddRotationZ((j & 1) == 0 ? d : -d);
        // The target is tested before growing, so a puff may end slightly above it. With target 4
        // and one game frame a step, it starts at 2, and eight steps of about 1.095 bring it to
        // about 4.15, where it stops.
        if (puff.corners[2].x < targetSizes[j]) {
            float h = puff.corners[2].x;
            for (int32_t k = 0; k < GameFrame.frames; ++k)
                h *= kPuffGrowth;
            puff.SetSquare(h);
        }
    }
    if (n == holdFrames)
        for (int32_t j = 0; j < smokeCount; ++j)
            puffs[j].FadeTo(FadeFrames(fadeFrames), 0);
    if (debrisOn == 1) {
        const float delta = GameFrame.framesAsFloat;
        for (int32_t j = 0; j < debrisCount; ++j) {
            EffectQuad& piece = debrisQuads[j];
            const Vec3& v = debrisVelocities[j];
            // Debris velocity is multiplied by the elapsed game frames, whereas the puffs above
            // move by their plain velocity once a step.
            piece.Move({v.x * delta, v.y * delta, v.z * delta});
            const float d = float(GameRandom::Range(1, 2)) * 0.5f;
            piece.AddRotationZ((j & 1) == 0 ? d : -d);
        }
        if (n == kDebrisFadeStart)
            for (int32_t j = 0; j < debrisCount; ++j)
                debrisQuads[j].FadeTo(30, 0);
    }
    // At or past: a time scale above 1 may step over the last frame.
    if (n >= kLifeFrames)
        killRequest = 1;
    // The kill request set above takes effect in the next Update, so the batches still exist here.
    // They are updated after the quads have moved, and not at all on a tick without a new whole
    // frame.
    smokeBatch.Update();
    flashBatch.Update();
    ringBatch.Update();
    if (debrisOn == 1)
        debrisBatch.Update();
}

void Explosion::Draw()
{
    if ((flags & EffectFlags::kShown) != EffectFlags::kShown)
        return;
    EffectDrawBegin();
    // Debris goes first because it relies on the alpha blending that EffectDrawBegin set; the
    // presets below replace that for the flash, ring and smoke.
    if (debrisOn == 1)
        debrisBatch.Draw();
    GcSetBlendPreset(0);
    flashBatch.Draw();
    ringBatch.Draw();
    GcSetBlendPreset(smokeBlend);
    smokeBatch.Draw();
    EffectDrawEnd();
}

void Explosion::OnKill()
{
    // The batches hold pointers to the quads, so they are reset before the arrays are freed. The
    // counts go to zero with the arrays so that no loop can index them afterwards.
    smokeBatch.Reset();
    debrisBatch.Reset();
    flashBatch.Reset();
    ringBatch.Reset();
    puffs.reset();
    targetSizes.reset();
    puffVelocities.reset();
    debrisQuads.reset();
    debrisVelocities.reset();
    smokeCount = debrisCount = 0;
}
