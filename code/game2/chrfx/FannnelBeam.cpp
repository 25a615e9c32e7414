/*
 * Runs a beam through charging, firing and finishing, with state deciding what an update and a
 * draw do. Update follows the owner, lets Charge count up or Shoot lay segments, clip the end and
 * place the flares, then moves particles, fades and sounds. Finish starts the fades, and Update
 * asks for the kill once the first flare has faded out.
 */
#include "game2/chrfx/FannnelBeam.h"

#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr uint16_t kFunnelFlareFadeFrames = 40;
constexpr uint16_t kFunnelSegmentFadeFrames = 30;
constexpr int32_t kFunnelSoundCategory = 0;
// Scales both the segments Shoot lays and the reach of HitTest, so a change here alters the drawn
// body and the hit body together.
constexpr float kThickness = 1.2f;
constexpr int32_t kLoopSounds[3] = {2162, 2163, 2277};

} // namespace

FannnelBeam* FannnelBeam::Allocate()
{
    return new FannnelBeam();
}

FannnelBeam* FannnelBeam::Create(ModelNode* ownerNode, float speed, float width)
{
    FannnelBeam* beam = Allocate();
    beam->SetUp(speed, width, ownerNode, {0, 0, 0}, {0, 0, 0});
    return beam;
}

FannnelBeam* FannnelBeam::CreateAt(const Vec3& start, const Vec3& direction, float speed, float width)
{
    FannnelBeam* beam = Allocate();
    beam->SetUp(speed, width, nullptr, start, direction);
    return beam;
}

int32_t FannnelBeam::LoopSoundOf(int32_t kind)
{
    // soundKind is a public field that an owner can set to anything, so the range is checked
    // before indexing; Charge starts no sound for -1.
    return kind >= 0 && kind < 3 ? kLoopSounds[kind] : -1;
}

bool FannnelBeam::SetUp(float beamSpeed, float beamWidth, ModelNode* node, const Vec3& from, const Vec3& along)
{
    state = kCharging;
    chargeFirst = 1;
    soundKind = 0;
    shrink = 0;
    loopSound = hitSound = 0;
    chargeCount = 0;
    chargeSize = 0.0f;
    ownerNode = node;
    speed = beamSpeed;
    width = beamWidth;
    segments.scroll = 0.0f;
    length = 0.0f;
    hit = 0;
    direction = along;
    start = from;
    FollowOwner();
    // The charge's end starts the loop sound at the end and the hit test reads it before any firing update
    // has placed it: it starts out on the start point.
    end = start;
    const EffectImage second = FindEffectImage("funnelbeam-flash02.BIN");
    if (!SetUpLayers(FindEffectImage("funnelbeam-flash01.BIN"), second, FindEffectImage("funnelbeam-line01.BIN"),
                     second))
        return false;
    clock.flags |= EffectClock::kRunning;
    ResetSprites();
    return true;
}

void FannnelBeam::Finish()
{
    if (state == kFinishing)
        return;
    state = kFinishing;
    StopSound(loopSound);
    GameSoundSlots* slots = GetGameSoundSlots();
    if (soundKind == 2 && slots != nullptr)
        slots->Play(kKindTwoFinishSound, kFunnelSoundCategory);
    // Update takes the first flare's alpha reaching 0 as the end of the beam, so this fade has to
    // outlast the segments' 30 frames or they would be cut off.
    flares.FadeOut(kFunnelFlareFadeFrames);
    segments.layer.FadeOut(kFunnelSegmentFadeFrames);
    StopSound(hitSound);
}

bool FannnelBeam::HitTest(float radius, const Vec3& centre)
{
    if (state == kFinishing || !Touches(centre, radius + kThickness * width))
        return false;
    hit = 1;
    ClipAtSphere(centre, radius);
    StopSound(hitSound);
    return true;
}

void FannnelBeam::Update()
{
    if (!BeginStandardUpdate())
        return;
    // The update still runs to its end; the kill comes with the next one.
    if (state == kFinishing && flares.a.quads[0].GetAlpha() == 0.0f)
        killRequest = 1;
    prevStart = start;
    FollowOwner();
    clock.Advance();
    if (chargeFirst == 0 && state == kCharging)
        state = kFiring;
    if (state == kCharging)
        Charge();
    // Not an else: the 60th Charge switches to firing, and the beam then shoots in that same
    // update.
    if (state != kCharging)
        Shoot();
    particles.Move(start, {start.x - prevStart.x, start.y - prevStart.y, start.z - prevStart.z}, width);
    // Read anew on each shrinking update, so what target points to has to stay alive as long as
    // the beam uses it.
    if (shrink == 1 && target != nullptr)
        ClipAtSphere(*target, 0.0f);
    StepFades();
    MoveSounds();
}

void FannnelBeam::Charge()
{
    // Spawned at the previous start because Update then hands particles.Move the step from there
    // to the present start.
    particles.Spawn(prevStart, width);
    if (++chargeCount >= kChargeUpdates) {
        state = kFiring;
        GameSoundSlots* slots = GetGameSoundSlots();
        const int32_t sound = LoopSoundOf(soundKind);
        if (sound >= 0 && slots != nullptr)
            loopSound = slots->Play3D(sound, kFunnelSoundCategory, end.x, end.y, end.z);
    }
    chargeSize += 0.05f;
    const float half = ChargeBallHalf();
    for (EffectQuad& quad : flares.b.quads) {
        quad.SetPosition(start);
        quad.SetSquare(half);
    }
}

void FannnelBeam::Shoot()
{
    FlickerFlares();
    segments.Scroll();
    if (LaySegments(kThickness * width, true, state != kFinishing))
        length += shrink == 1 ? -SegmentLength() : SegmentLength();
    PlaceEnd();
    GcCollObject* object = nullptr;
    // The sound check comes last, so the end is still clipped on each firing update while the hit
    // sound plays; a finishing beam is not clipped by the stage at all.
    if (state != kFinishing && ClipAtStage(&object) && hitSound == 0)
        if (GameSoundSlots* slots = GetGameSoundSlots())
            hitSound = slots->Play3D(kHitSound, kFunnelSoundCategory, end.x, end.y, end.z);
    flares.PlaceEnd(end);
}

void FannnelBeam::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    BeginStandardDraw();
    particles.layer.Draw();
    if (state != kCharging)
        flares.a.Draw();
    flares.b.Draw();
    if (state != kCharging) {
        segments.layer.Draw();
        flares.c.Draw();
        flares.d.Draw();
    }
    EndStandardDraw();
}

void FannnelBeam::OnKill()
{
    ReleaseBeam();
}
