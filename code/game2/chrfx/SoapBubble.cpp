/*
 * Grows a bubble at its launch point, lets it drift and bob, and turns it into a burst of fading
 * sprites. Create hands over a task only after SetUp has bound five textures, built five batches
 * and drawn a random size and lifetime. Update moves the bubble and calls Burst on stage contact
 * or when time runs out, while HitTestSphere calls it from outside on a player hit. Burst only
 * places sprites and starts their fades; later updates animate them until the spray's alpha
 * triggers the kill request.
 */
#include "game2/chrfx/SoapBubble.h"

#include <algorithm>
#include <cmath>

#include "game2/chrfx/EffectSphere.h"
#include "game2/model/GameUtility.h"
#include "game2/model/SineTable.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

struct BubbleTint {
    float r, g, b;
};
// Channels run on the same 0 to 255 scale as the alpha set beside them. SetUp draws the index with
// Below(3), so that bound has to change along with the number of tints.
constexpr BubbleTint kBubbleTints[3] = {{157, 151, 193}, {214, 196, 219}, {218, 200, 184}};
constexpr uint16_t kBubbleBodyFade = 4;
constexpr uint16_t kBubbleImpactFade = 16;
constexpr uint16_t kBubbleLightFade = 20;
constexpr uint16_t kBubbleParticleFade = 60;
constexpr float kBubbleParticleSpeed = 0.5f;

// The enabled flag set here is also what Update reads to learn that the ring, the stars or the
// spray are in play.
void PlaceBubbleQuad(EffectQuad& quad, const Vec3& at, float h)
{
    quad.flags |= EffectPrim::kEnabled;
    quad.SetPosition(at);
    quad.SetSquare(h);
}

} // namespace

SoapBubble* SoapBubble::Create(const Vec3& at, const Vec3& towards)
{
    SoapBubble* bubble = new SoapBubble();
    if (!bubble->SetUp(at, towards)) {
        bubble->Kill();
        return nullptr;
    }
    return bubble;
}

bool SoapBubble::SetUp(const Vec3& at, const Vec3& towards)
{
    basePosition = previousPosition = position = at;
    launchVelocity = towards;
    // A grown bubble moves by this much per update: an x of 2 in the launch vector becomes a step
    // of 0.5. The unscaled vector stays in launchVelocity.
    velocity = {towards.x * 0.25f, towards.y * 0.25f, towards.z * 0.25f};
    body.BindImage(FindEffectImage("Landmines-Bubble01.BIN"), 0);
    light.BindImage(FindEffectImage("bubble-light01.BIN"), 0);
    spray.BindImage(FindEffectImage("bubble-spray01.BIN"), 0);
    stars.BindImage(FindEffectImage("bubble-star01.BIN"), 0);
    impact.BindImage(FindEffectImage("bubble-impact01.BIN"), 0);
    if (!body.SetUpBatch(&body.texture))
        return false;
    body.LinkAll(true, true);
    if (!light.SetUpBatch(&light.texture))
        return false;
    light.LinkAll(false, true);
    if (!impact.SetUpBatch(&impact.texture))
        return false;
    impact.LinkAll(false, true);
    if (!stars.SetUpBatch(&stars.texture))
        return false;
    stars.LinkAll(false, true);
    if (!spray.SetUpBatch(&spray.texture))
        return false;
    spray.LinkAll(false, true);
    size = kStartSize;
    EffectQuad& shell = body.quads[0];
    shell.SetPosition(position);
    shell.SetSquare(size * 0.5f);
    const BubbleTint& tint = kBubbleTints[GameRandom::Below(3)];
    shell.color = {tint.r, tint.g, tint.b, 255.0f};
    PlaceEffectSphere(sphere, position, kStartSize, kHitMask);
    clock.flags |= EffectClock::kRunning;
    // Hundredths taken in double precision, so that 20 gives 0.2 and a lifetime of 240 frames, not 239.
    const float g = float(double(20 + GameRandom::Below(81)) * 0.01);
    // One draw sets both values, so larger bubbles also live longer: g runs from 0.2 to 1.0,
    // giving a full size of 1 to 5 and a lifetime of 240 to 1200 frames.
    fullSize = g * 5.0f;
    lifetime = uint32_t(g * 1200.0f);
    return true;
}

int32_t SoapBubble::HitTestSphere(float radius, const Vec3& centre)
{
    if (burst != 0)
        return 0;
    const Vec3 d = {centre.x - basePosition.x, centre.y - basePosition.y, centre.z - basePosition.z};
    // The distance is taken from the drift position, so bobbing does not move the hit zone. At
    // size 5 and radius 1 the reach is 3; a distance of exactly 3 misses, and so does one that is
    // not a number, because the comparison is negated.
    if (!(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < size * 0.4f + radius))
        return 0;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(kPlayerHitSound, 0, basePosition.x, basePosition.y, basePosition.z);
    // This has to be set before Burst runs, because Burst plays the pop sound only while the flag
    // is 0.
    playerHit = 1;
    Burst();
    return 1;
}

template <int32_t N>
void SoapBubble::ScatterParticles(EffectQuadLayer<N>& layer, Vec3 (&velocities)[N], float h)
{
    for (int32_t i = 0; i < N; ++i) {
        PlaceBubbleQuad(layer.quads[i], position, h);
        layer.quads[i].FadeTo(kBubbleParticleFade, 0);
        // Each component is a whole number from -100 to 100, and the vector is then scaled to
        // length 0.5: (30, 0, 40) has length 50 and becomes (0.3, 0, 0.4).
        Vec3 v;
        v.x = float(GameRandom::Below(201) - 100);
        v.y = float(GameRandom::Below(201) - 100);
        v.z = float(GameRandom::Below(201) - 100);
        // With whole numbers this catches just the draw of three zeros. It is replaced by straight
        // up, since the division below would otherwise be by zero.
        if (std::fabs(v.x) < 0.0001f && std::fabs(v.y) < 0.0001f && std::fabs(v.z) < 0.0001f)
            v.y = 1.0f;
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        velocities[i] = {v.x / length * kBubbleParticleSpeed, v.y / length * kBubbleParticleSpeed,
                         v.z / length * kBubbleParticleSpeed};
    }
}

// The function does not test burst itself, so callers decide whether a burst may start. It uses
// the bobbing position for the sprites but the drift position for the sound.
void SoapBubble::Burst()
{
    burst = 1;
    body.quads[0].FadeTo(kBubbleBodyFade, 0);
    PlaceBubbleQuad(impact.quads[0], position, 1.0f);
    impact.quads[0].FadeTo(kBubbleImpactFade, 0);
    PlaceBubbleQuad(light.quads[0], position, 3.0f);
    light.quads[0].FadeTo(kBubbleLightFade, 0);
    ScatterParticles(stars, starVelocities, 0.4f);
    ScatterParticles(spray, sprayVelocities, 0.2f);
    if (playerHit == 0)
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play3D(kPopSound, 0, basePosition.x, basePosition.y, basePosition.z);
}

void SoapBubble::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    // The spray shares the longest fade, 60 frames against 4, 16 and 20, so the other layers have
    // finished when its alpha reaches 0. Quad 0 can speak for all ten because they start fading
    // together. Without a stage manager this test requests no kill.
    if (DaRidiziVude::stageManager != nullptr && spray.quads[0].GetAlpha() == 0.0f) {
        killRequest = 1;
        return;
    }
    // The square uses the size reached in the previous update, since growth is applied below.
    body.quads[0].SetSquare(size * 0.5f);
    float bob = 0.0f;
    if (size < fullSize) {
        // The clamp makes size land exactly on fullSize, which the comparisons here and below rely
        // on to switch from growing to drifting. In the update that reaches it, drifting begins
        // with a bob of 0.
        size = std::min(size + kGrowth, fullSize);
    } else {
        bobPhase += kBobStep;
        // At 0.05 per update a full swing takes about 126 updates, and the sound plays once per
        // swing. Subtracting the turn, rather than resetting to 0, keeps the remainder so the
        // motion does not jump.
        if (bobPhase > kTwoPi) {
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Play(kBobSound, 0);
            bobPhase -= kTwoPi;
        }
        bob = GeometrySineTable().Sin(bobPhase) * kBobHeight;
    }
    previousPosition = position;
    if (size >= fullSize) {
        basePosition = {basePosition.x + velocity.x, basePosition.y + velocity.y, basePosition.z + velocity.z};
        // The bob is added to the shown position only. Adding it to basePosition would accumulate
        // it from update to update and bend the straight drift.
        position = {basePosition.x, basePosition.y + bob, basePosition.z};
    } else {
        position = basePosition;
    }
    body.quads[0].SetPosition(position);
    // This covers drift and bob together, and is zero while the bubble grows because it then stays
    // on its base position.
    const Vec3 motion = {position.x - previousPosition.x, position.y - previousPosition.y,
                         position.z - previousPosition.z};
    GcHitResult result;
    // Only the first contact bursts: a bubble still touching the stage would otherwise restart its burst and
    // pop again on every update.
    if (burst == 0 && EffectSphereMeetsStage(sphere, position, size * 0.5f, motion, &result))
        Burst();
    // The clock counts hundredths of a frame and lifetime whole frames, so 240 frames are compared
    // with 24000. This test follows the contact test, and the ring flag set by Burst keeps it from
    // firing straight after a contact.
    if ((impact.quads[0].flags & EffectPrim::kEnabled) == 0 && uint64_t(clock.counter) >= uint64_t(lifetime) * 100u)
        Burst();
    if ((impact.quads[0].flags & EffectPrim::kEnabled) != 0)
        impact.quads[0].SetSquare(impact.quads[0].corners[2].x + 1.0f);
    // ScatterParticles enables all the quads of a layer at once, so the flag of quad 0 answers for
    // the ten.
    if ((stars.quads[0].flags & EffectPrim::kEnabled) != 0)
        for (int32_t i = 0; i < kParticles; ++i)
            stars.quads[i].Move(starVelocities[i]);
    if ((spray.quads[0].flags & EffectPrim::kEnabled) != 0)
        for (int32_t i = 0; i < kParticles; ++i)
            spray.quads[i].Move(sprayVelocities[i]);
    body.Update();
    light.Update();
    impact.Update();
    stars.Update();
    spray.Update();
}

void SoapBubble::Draw()
{
    // Leaving before fog and blending are touched means a hidden bubble changes no draw state.
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    // Preset 3 applies to the bubble's body alone; the burst layers need preset 0 set again before
    // they draw.
    GcSetBlendPreset(3);
    body.Draw();
    GcSetBlendPreset(0);
    light.Draw();
    impact.Draw();
    stars.Draw();
    spray.Draw();
    EndStandardDraw();
}

void SoapBubble::OnKill()
{
    body.ReleaseTexture();
    light.ReleaseTexture();
    spray.ReleaseTexture();
    stars.ReleaseTexture();
    impact.ReleaseTexture();
    // The sphere is a member of this task, so it has to be removed before the task's memory goes
    // away.
    RemoveEffectSphere(sphere);
}
