/*
 * Keeps a beam attached to a model node by rebuilding its geometry in each update. Update takes
 * the start from the node, lays the strips, derives the end from start, yaw and length, and then
 * lets the stage test shorten what was just laid. Both the stage test and the sphere test cut
 * through ClipAtSphere, so length, end and the end flares stay in step. The yaw is fixed at
 * set-up, so the beam moves with its node but does not turn with it.
 */
#include "game2/chrfx/DestBeam.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace {

constexpr uint16_t kFlareFadeFrames = 40;
constexpr uint16_t kSegmentFadeFrames = 30;
constexpr int32_t kSoundCategory = 0;
constexpr float kFlareHalf = 2.0f;
constexpr float kDestHitEndScale = 3.0f;
constexpr float kStageBackOff = 3.0f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265f;

// The two cross-section points of each strip at z = 0: the segment's near corners run from the first to
// the second, its far corners back.
constexpr Vec3 kNear[BeamSegments::kStrips] = {{0.0f, -0.3f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.0f},
                                               {-0.3f, 0.3f, 0.0f}};
// Each point mirrors the kNear entry of the same index, so every strip passes through the beam's
// axis: one upright, one level and two on the diagonals.
constexpr Vec3 kFar[BeamSegments::kStrips] = {{0.0f, 0.3f, 0.0f}, {-0.3f, 0.0f, 0.0f}, {-0.3f, -0.3f, 0.0f},
                                              {0.3f, -0.3f, 0.0f}};
constexpr Vec3 kStep = {0.0f, 0.0f, DestBeam::kSegmentLength};

Vec3 Translation(const ModelNode& node)
{
    return {node.world.m[0][3], node.world.m[1][3], node.world.m[2][3]};
}

} // namespace

DestBeam* DestBeam::Create(ModelNode* ownerNode, float yaw)
{
    DestBeam* beam = new DestBeam();
    beam->SetUp(ownerNode, yaw);
    return beam;
}

bool DestBeam::SetUp(ModelNode* node, float beamYaw)
{
    ownerNode = node;
    yaw = beamYaw;
    state = kFiring;
    segments.scroll = 0.0f;
    length = 0.0f;
    hit = 0;
    loopSound = 0;
    if (node != nullptr)
        start = Translation(*node);
    if (!flares.SetUp(FindEffectImage("eyebeam-flash01.BIN"), FindEffectImage("eyebeam-flash02.BIN")) ||
        !segments.SetUp(FindEffectImage("eyebeam-line01.BIN")))
        return false;
    clock.flags |= EffectClock::kRunning;
    ResetSprites();
    if (GameSoundSlots* slots = GetGameSoundSlots())
        loopSound = slots->Play(kLoopSound, kSoundCategory);
    return true;
}

void DestBeam::ResetSprites()
{
    flares.Reset(start, kFlareHalf);
    segments.Reset();
    // The quads take their turn in degrees, while yaw is kept in radians for Along.
    for (EffectQuad& quad : segments.layer.quads)
        quad.rotation = {0.0f, yaw * kRadiansToDegrees, 0.0f};
    end = start;
}

bool DestBeam::Finish()
{
    if (state == kFinishing)
        return false;
    state = kFinishing;
    // The flares get the longer fade, because Update asks for the kill when their alpha reaches 0;
    // the segments are gone by then.
    flares.FadeOut(kFlareFadeFrames);
    segments.layer.FadeOut(kSegmentFadeFrames);
    return false;
}

bool DestBeam::HitTestSphere(const Vec3& centre, float radius, uint8_t stick)
{
    if (state == kFinishing || !BeamSegmentTouchesSphere(start, end, centre, radius))
        return false;
    if (stick == 1) {
        hit = 1;
        ClipAtSphere(centre, radius);
    }
    return true;
}

void DestBeam::ClipAtSphere(const Vec3& centre, float radius)
{
    // The distance along the beam at which it must stop. With the centre 50 units from the start
    // and a radius of 5, reach is 45.
    const float reach = std::sqrt(geom::LengthSq(geom::Sub(centre, start))) - radius;
    for (EffectQuad& quad : segments.layer.quads) {
        const float e = quad.corners[2].z;
        if (!(e > reach))
            continue;
        const float over = e - reach;
        // Corners 2 and 3 are the far edge. With reach 45, a segment ending at 60 is 15 over and
        // is pulled back to 45, which becomes the length; one ending at 80 is 35 over, more than
        // its own 20 units, and is hidden.
        if (over <= kSegmentLength) {
            quad.corners[2].z -= over;
            quad.corners[3].z -= over;
            length = e - over;
        } else {
            quad.flags &= ~EffectPrim::kVisible;
        }
    }
    PlaceEnd();
}

Vec3 DestBeam::Along() const
{
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', yaw);
    // The third column of the turn is where it sends +Z, so a yaw of 0 gives (0, 0, 1).
    return {turn.m[0][2], turn.m[1][2], turn.m[2][2]};
}

void DestBeam::PlaceEnd()
{
    end = geom::AddScaled(start, Along(), length);
    flares.PlaceEnd(end);
}

void DestBeam::TestStage()
{
    Vec3 point;
    GcCollObject* object = nullptr;
    if (!BeamNearestStageHit(start, Along(), &point, &object))
        return;
    // A wall beyond the present end does not count yet; squared lengths are enough to compare.
    if (geom::LengthSq(geom::Sub(point, start)) > geom::LengthSq(geom::Sub(end, start)))
        return;
    // A radius of 0 turns the sphere cut into a cut at a point. A wall 50 units away leaves a beam
    // of 47.
    ClipAtSphere(BeamMovedToward(point, start, kStageBackOff), 0.0f);
    hit = 1;
}

void DestBeam::Update()
{
    if (!BeginStandardUpdate() || ownerNode == nullptr)
        return;
    // The update still runs to its end; the kill comes with the next one.
    if (state == kFinishing && flares.a.quads[0].GetAlpha() == 0.0f)
        killRequest = 1;
    start = Translation(*ownerNode);
    clock.Advance();
    flares.Flicker(start, end, 1.0f, hit == 1 ? kDestHitEndScale : 1.0f);
    segments.Scroll();
    if (segments.Lay(start, kNear, kFar, kStep, true, state != kFinishing))
        length += kSegmentLength;
    // TestStage compares the wall with end, so end has to include the newly laid segment first.
    PlaceEnd();
    if (state != kFinishing)
        TestStage();
    flares.PlaceEnd(end);
    flares.a.Update();
    flares.b.Update();
    flares.c.Update();
    flares.d.Update();
    segments.layer.Update();
}

void DestBeam::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    BeginStandardDraw();
    segments.layer.Draw();
    flares.a.Draw();
    flares.b.Draw();
    flares.c.Draw();
    flares.d.Draw();
    EndStandardDraw();
}

void DestBeam::OnKill()
{
    StopSound(loopSound);
    flares.ReleaseTextures();
    segments.layer.ReleaseTexture();
}
