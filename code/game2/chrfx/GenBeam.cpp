/*
 * Runs a beam through charging, firing and finishing, with state deciding what work an update
 * does. An update follows the owner, charges or shoots, then steps the fades and moves the sounds.
 * Shooting lengthens the beam, finds its end, lets the stage shorten it and only then places the
 * end flares. Sphere tests are called from outside the update and can shorten the beam again.
 * Finishing starts the fades, and the update that finds the flares at alpha 0 requests the kill.
 */
#include "game2/chrfx/GenBeam.h"

#include <initializer_list>
#include <vector>

#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "libsrc2/ravav/coll/GcCollModel.h"

namespace {

constexpr uint16_t kGenFlareFadeFrames = 20;
// Shorter than the flares' fade, whose alpha decides when the beam is killed, so the segments have
// time to fade out first.
constexpr uint16_t kGenSegmentFadeFrames = 16;
constexpr int32_t kGenSoundCategory = 0;
// Red 150, green 170, blue 210.
// Red 150, green 170, blue 210 (red in the top byte), as the rocket's flash.
constexpr uint32_t kHitFlashColour = 0x96AAD200u;
constexpr float kHitFlashIn = 0.02f;
constexpr float kHitFlashHold = 0.1f;
constexpr float kHitFlashOut = 0.2f;

} // namespace

GenBeam* GenBeam::Create(const Images& images, ModelNode* ownerNode, float speed, float width, uint8_t chargeFlag)
{
    GenBeam* beam = new GenBeam();
    beam->SetUp(images, ownerNode, speed, width, {0, 0, 0}, {0, 0, 0}, chargeFlag);
    return beam;
}

GenBeam* GenBeam::CreateAt(const Images& images, const Vec3& start, float speed, const Vec3& direction, float width)
{
    GenBeam* beam = new GenBeam();
    beam->SetUp(images, nullptr, speed, width, start, direction, 0);
    return beam;
}

GenBeam::Images GenBeam::FindImages(const char* flare, const char* second, const char* body)
{
    return {FindEffectImage(flare), FindEffectImage(second), FindEffectImage(body)};
}

bool GenBeam::SetUp(const Images& images, ModelNode* node, float beamSpeed, float beamWidth, const Vec3& from,
                    const Vec3& along, uint8_t charge)
{
    chargeFlag = charge;
    // Pass 0 or 1: any other value would also start a charge, but the particles are moved and
    // drawn only for exactly 1.
    state = charge == 0 ? kFiring : kCharging;
    ownerNode = node;
    speed = beamSpeed;
    width = beamWidth;
    segments.scroll = 0.0f;
    length = 0.0f;
    hit = 0;
    direction = along;
    // These switches, like the sound ids below, are overwritten here, so an owner's own settings
    // must come after the set-up.
    stageTest = 1;
    autoFire = 1;
    chargeCount = 0;
    chargeSize = 0.0f;
    hitObject = nullptr;
    flashOnHit = 0;
    start = from;
    FollowOwner();
    // Taken after FollowOwner, so that the beam begins with no length at the start the owner gives
    // it.
    end = start;
    if (!SetUpLayers(images.flare, images.second, images.body, images.second))
        return false;
    clock.flags |= EffectClock::kRunning;
    loopSound = hitSound = 0;
    loopSoundId = hitSoundId = finishSoundId = -1;
    ResetSprites();
    return true;
}

bool GenBeam::Fire(const Vec3& from, const Vec3& along)
{
    if (state != kCharging)
        return false;
    state = kFiring;
    // With an owner node both arguments are ignored, since FollowOwner runs again on each update.
    if (ownerNode == nullptr) {
        start = from;
        direction = along;
    }
    return true;
}

bool GenBeam::Finish()
{
    // A second call must not restart the fades or play the finish sound again. A beam that is
    // still charging can be finished too.
    if (state == kFinishing)
        return false;
    state = kFinishing;
    flares.FadeOut(kGenFlareFadeFrames);
    segments.layer.FadeOut(kGenSegmentFadeFrames);
    StopSound(loopSound);
    StopSound(hitSound);
    GameSoundSlots* slots = GetGameSoundSlots();
    if (finishSoundId != -1 && slots != nullptr)
        slots->Play3D(finishSoundId, kGenSoundCategory, end.x, end.y, end.z);
    return false;
}

bool GenBeam::HitTestSphere(const Vec3& centre, float radius, uint8_t stick)
{
    if (state == kCharging || !Touches(centre, radius))
        return false;
    if (stick == 1) {
        hit = 1;
        ClipAtSphere(centre, radius);
        StopSound(hitSound);
    }
    // This is reached by a finishing beam as well, so the screen can flash although the answer is
    // false. Each touching call starts the flash anew.
    if (flashOnHit == 1 && DaRidiziVude::stageManager != nullptr)
        if (StageManager* stage = StageManager::Instance())
            stage->StartScreenColorFlash(kHitFlashColour, kHitFlashIn, kHitFlashHold, kHitFlashOut);
    return state == kFiring;
}

bool GenBeam::HitsCollisionModel(const GcCollModel* model) const
{
    // The null check on hitObject matters: CollTreeContains compares plain pointers, so a null
    // object would match a node that has none.
    return state == kFiring && hitObject != nullptr && model != nullptr && CollTreeContains(model->firstNode, hitObject);
}

bool GenBeam::TestStage()
{
    // Cleared first, so that after a miss HitsCollisionModel does not answer for an earlier hit.
    hitObject = nullptr;
    GcCollObject* object = nullptr;
    if (!ClipAtStage(&object))
        return false;
    hitObject = object;
    GameSoundSlots* slots = GetGameSoundSlots();
    // The zero handle check keeps a beam resting on a wall from starting the sound again on each
    // update.
    if (hitSoundId >= 0 && hitSound == 0 && slots != nullptr)
        hitSound = slots->Play3D(hitSoundId, kGenSoundCategory, end.x, end.y, end.z);
    return true;
}

void GenBeam::Update()
{
    if (!BeginStandardUpdate())
        return;
    // One quad stands for the whole fade, because Finish fades the flares together.
    if (state == kFinishing && flares.a.quads[0].GetAlpha() == 0.0f) {
        killRequest = 1;
        return;
    }
    // Saved before the owner is followed: the difference between the two starts is the shift that
    // the particles are given below.
    prevStart = start;
    FollowOwner();
    clock.Advance();
    // A charge that ends here fires in the same update.
    if (state == kCharging)
        Charge();
    if (state != kCharging)
        Shoot();
    if (chargeFlag == 1)
        particles.Move(start, {start.x - prevStart.x, start.y - prevStart.y, start.z - prevStart.z}, width);
    StepFades();
    MoveSounds();
}

void GenBeam::Charge()
{
    // Spawned at the previous start because Update moves the particles by the start's shift right
    // afterwards, which takes the new ones along with the rest.
    particles.Spawn(prevStart, width);
    ++chargeCount;
    // Counts updates, not clock time. With autoFire off the charge lasts, and chargeSize keeps
    // growing, until Fire or Finish is called.
    if (autoFire == 1 && chargeCount >= kChargeUpdates)
        state = kFiring;
    // With width 2 this adds 0.1 per update, which makes 6 after the 60 updates of an automatic
    // charge.
    chargeSize += 0.05f * width;
    const float half = ChargeBallHalf();
    for (EffectQuadLayer<BeamFlares::kPerLayer>* layer : {&flares.a, &flares.b})
        for (EffectQuad& quad : layer->quads) {
            quad.SetPosition(start);
            quad.SetSquare(half);
        }
}

void GenBeam::Shoot()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (state == kFiring && loopSoundId >= 0 && loopSound == 0 && slots != nullptr)
        loopSound = slots->Play3D(loopSoundId, kGenSoundCategory, end.x, end.y, end.z);
    FlickerFlares();
    segments.Scroll();
    const bool growing = state != kFinishing;
    // The length grows only when LaySegments answers true, and by a share of a segment set by the
    // clock's step, so slow motion also slows the growth.
    if (LaySegments(width, growing, growing))
        length += SegmentLength() * clock.step;
    PlaceEnd();
    // The stage test may pull the end back, so it runs after PlaceEnd and before the flares are
    // placed; otherwise they would sit beyond the wall. A finishing beam is no longer tested,
    // which also keeps its hit sound from starting again.
    if (stageTest == 1 && growing)
        TestStage();
    flares.PlaceEnd(end);
}

void GenBeam::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0 || killRequest == 1)
        return;
    BeginStandardDraw();
    if (chargeFlag == 1)
        particles.layer.Draw();
    flares.a.Draw();
    flares.b.Draw();
    // While charging, only the particles and the two flare layers that Charge sizes as the ball
    // are shown.
    if (state != kCharging) {
        segments.layer.Draw();
        flares.c.Draw();
        flares.d.Draw();
    }
    EndStandardDraw();
}

void GenBeam::OnKill()
{
    ReleaseBeam();
}

bool CollTreeContains(const GcCollNode* node, const GcCollObject* object)
{
    // A collision model's tree comes from a data file: its breadth and depth are walked without recursion.
    std::vector<const GcCollNode*> pending;
    if (node != nullptr)
        pending.push_back(node);
    while (!pending.empty()) {
        const GcCollNode* at = pending.back();
        pending.pop_back();
        // In a tree each node is linked from just one place, its parent or the sibling before it,
        // so it is pushed at most once.
        if (at->object == object)
            return true;
        // The next sibling's branch before the first child's.
        if (at->firstChild != nullptr)
            pending.push_back(at->firstChild);
        if (at->next != nullptr)
            pending.push_back(at->next);
    }
    return false;
}
