/*
 * Runs five star heads round a level circle, each dragging four copies through its last positions,
 * and draws them from one batch of quads. Spawn constructs the task and goes straight on to Start,
 * which places the quads and selects spin mode; Stop selects spread mode and starts the fades.
 * Update settles the sound first, then lets Step move the quads, and Step raises killRequest once
 * the first head's alpha reaches 0. The flags byte ties these together: its low bits choose the
 * motion, its upper bits gate Step and Draw.
 */
#include "game2/effect/DizzyStar.h"

#include <cmath>

#include "game2/effect/EffectTask.h"
#include "game2/model/SineTable.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kSpinSpeed = 0.0436332f; // 2.5 degrees a whole frame
constexpr int32_t kFadeFrames = 20;
// 1/6000 s: the fade of the sound while the world stands still, and its return over 6 frames.
constexpr int32_t kSoundFade = 600;

// Sine goes to x and cosine to z, so angle 0 lies on the +z side: radius 3 about the origin gives
// (0, 0, 3).
Vec3 OnCircle(const Vec3& centre, float radius, float angle)
{
    const SineTable& table = GeometrySineTable();
    return {centre.x + radius * table.Sin(angle), centre.y, centre.z + radius * table.Cos(angle)};
}

} // namespace

float DizzyStar::HeightFor(int32_t kind)
{
    switch (kind) {
    case 7:
        return 17.0f;
    case 8:
    case 9:
    case 12:
    case 19:
        return 22.0f;
    case 10:
    case 11:
        return 22.5f;
    case 22:
        return 19.0f;
    case 26:
    case 27:
    case 30:
        return 18.0f;
    case 29:
        return 19.5f;
    case 31:
    case 33:
        return 25.0f;
    case 32:
        return 1000.0f; // out of sight
    default:
        return 20.0f;
    }
}

DizzyStar::DizzyStar() : Task(kClassIndex)
{
    BindGlobalImage("Effect\\HF_star.BIN", &texture);
    if (batch.Setup(EffectPrimBatch::kQuads, &texture, true, false)) {
        for (EffectQuad& quad : quads) {
            quad.flags = (quad.flags | EffectPrim::kBillboard) & ~(EffectPrim::kEnabled | EffectPrim::kRotate);
            batch.Add(&quad);
        }
    }
    // The default 0x32 already holds kActive and kDrawn, so this makes 0x3a, and Start turns that
    // into 0x3b.
    flags |= kSetUp;
}

DizzyStar* DizzyStar::Spawn(const Vec3& at, float halfSize, float r)
{
    DizzyStar* stars = new DizzyStar();
    stars->Start(at, halfSize, r);
    return stars;
}

Task* DizzyStar::CreateDefault()
{
    return Spawn({0, 0, 0}, 0.0f, 3.0f);
}

void DizzyStar::Start(const Vec3& at, float s, float r)
{
    if ((flags & kSetUp) == 0)
        return;
    flags = uint8_t((flags & ~kModeMask) | kSpin);
    angularSpeed = kSpinSpeed;
    radius = r;
    centre = at;
    groupCount = kGroups;
    for (int32_t g = 0; g < kGroups; ++g) {
        angles[g] = float(g) * kTwoPi / 5.0f;
        const Vec3 position = OnCircle(centre, radius, angles[g]);
        for (int32_t k = 0; k < kQuadsPerGroup; ++k) {
            EffectQuad& quad = quads[g * kQuadsPerGroup + k];
            quad.flags |= EffectPrim::kEnabled;
            quad.SetPosition(position);
            quad.SetSquare(s);
            // Alpha starts at 10 because Step takes alpha 0 on the first head as the end of the
            // effect and would ask for the kill at once.
            quad.color = {255.0f, 255.0f, 255.0f, 10.0f};
            // Heads end at 255, the trail at 204, 153, 102 and 51.
            quad.FadeTo(kFadeFrames, uint8_t(255 - 51 * k));
        }
    }
    GameSoundSlots* slots = GetGameSoundSlots();
    if (sound == 0 && slots != nullptr)
        sound = slots->Play3D(kSound, 0, centre.x, centre.y, centre.z);
}

void DizzyStar::Stop()
{
    // Clearing two bits is enough, as kSpread sets the third: 0x3b becomes 0x3c.
    flags = uint8_t((flags & ~0x03) | kSpread);
    for (EffectQuad& quad : quads)
        if ((quad.flags & EffectPrim::kEnabled) != 0)
            quad.FadeTo(kFadeFrames, 0);
    GameSoundSlots* slots = GetGameSoundSlots();
    if (sound != 0 && slots != nullptr)
        slots->Stop(sound, 0);
    sound = 0;
}

void DizzyStar::RestoreSoundVolume()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (sound == 0 || slots == nullptr)
        return;
    if (!EffectCanUpdate())
        slots->SetVolume(sound, kSoundFade, 0.0f);
    else if (slots->IsValid(sound))
        slots->SetVolume(sound, kSoundFade, 1.0f);
}

void DizzyStar::Update()
{
    // Comes before the EffectCanUpdate test, since the sound must fade out exactly when that test
    // fails and Update returns.
    RestoreSoundVolume();
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & (kSetUp | kActive)) == (kSetUp | kActive))
        Step();
}

void DizzyStar::Step()
{
    if ((flags & kHeld) != 0 || !clock.Advance())
        return;
    const uint8_t mode = flags & kModeMask;
    // In spread mode five factors of sqrt(1.02) make about 1.051 a step, so 20 steps carry radius
    // 3 to about 8.1.
    for (int32_t g = 0; g < groupCount; ++g) {
        // The one radius grows inside the group loop: five times a step, each group a little further out.
        if (mode == kSpread)
            radius *= std::sqrt(1.02f);
        else if (mode == kSpin) {
            angles[g] += angularSpeed;
            // One subtraction is enough, as a step adds about 0.044; a full turn takes 144 steps.
            if (angles[g] > kTwoPi)
                angles[g] -= kTwoPi;
        }
        const Vec3 head = OnCircle(centre, radius, angles[g]);
        EffectQuad* group = &quads[g * kQuadsPerGroup];
        // Runs from the tail forward so each copy takes its neighbour's old position before that
        // neighbour moves; the head comes last.
        for (int32_t k = kQuadsPerGroup - 1; k > 0; --k)
            if ((group[k].flags & EffectPrim::kEnabled) != 0)
                group[k].position = group[k - 1].position;
        if ((group[0].flags & EffectPrim::kEnabled) != 0)
            group[0].position = head;
    }
    if (quads[0].GetAlpha() == 0.0f)
        killRequest = 1;
    batch.Update();
}

void DizzyStar::Draw()
{
    if ((flags & (kSetUp | kActive | kDrawn)) != (kSetUp | kActive | kDrawn))
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    batch.Draw();
    // The heads once more, alpha blended over their own glow.
    for (int32_t i = 0; i < kQuads; ++i) {
        if (i % kQuadsPerGroup == 0)
            quads[i].flags |= EffectPrim::kEnabled;
        else
            quads[i].flags &= ~EffectPrim::kEnabled;
    }
    GcSetBlendPreset(3);
    batch.Draw();
    // Turned on again because Step moves, and Stop fades, enabled quads alone.
    for (EffectQuad& quad : quads)
        quad.flags |= EffectPrim::kEnabled;
    EffectDrawEnd();
}

void DizzyStar::OnKill()
{
    // The batch was set up with this texture's address, so it is reset before the texture is
    // released.
    batch.Reset();
    GcTexture::Release(&texture);
    GameSoundSlots* slots = GetGameSoundSlots();
    if (sound != 0 && slots != nullptr)
        slots->Stop(sound, 0);
    sound = 0;
}
