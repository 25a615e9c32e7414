/*
 * Builds a beam from crossed strips of segment quads, shortens it where it meets a sphere or the
 * stage, and keeps its flares and sounds at the resulting end. Axis supplies the direction for
 * laying, end placement and stage clipping alike. LaySegments has to come before clipping, which
 * measures the quads already laid and rebuilds the length from them. PlaceEnd then derives the end
 * from start, axis and length, and the flares and sounds use that end.
 */
#include "game2/chrfx/AimedBeam.h"

#include <cmath>
#include <initializer_list>

#include "console/mtx/Mtx34.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace {

constexpr float kNearlyZero = 0.0001f;
// Each strip reaches to both sides of the axis, so four at 45 degree steps go all the way round.
constexpr float kStripTurnRadians = 3.14159265f / 4.0f;
constexpr float kHitEndScale = 3.0f;

bool WithinNearlyZero(const Vec3& v)
{
    return std::fabs(v.x) < kNearlyZero && std::fabs(v.y) < kNearlyZero && std::fabs(v.z) < kNearlyZero;
}

} // namespace

// A target takes precedence over the owner node, and the owner node over the stored direction. The
// matrix is written only when turned comes back true, so callers must test that before using it.
Vec3 AimedBeam::Axis(Mtx34* turn, bool* turned) const
{
    *turned = false;
    if (target != nullptr) {
        const Vec3 d = geom::Sub(*target, start);
        // A target almost at the start gives no reliable direction, so the tiny difference is
        // returned as it is, without normalising.
        const Vec3 axis = WithinNearlyZero(d) ? d : geom::Normalise(d);
        // Rounding can leave a unit vector's z slightly beyond 1, for which acos would give NaN.
        const float cosine = axis.z < -1.0f ? -1.0f : axis.z > 1.0f ? 1.0f : axis.z;
        const float angle = std::acos(cosine);
        // The turn is about +Z x axis. An axis along Z, either way, leaves nothing to turn about; the four
        // strips are symmetric under the half turn, so they stay as they are.
        const Vec3 about = {-axis.y, axis.x, 0.0f};
        // For an axis along +X, z is 0, so the turn is 90 degrees about +Y, which carries +Z onto
        // +X.
        if (angle != 0.0f && geom::LengthSq(about) > 0.0f) {
            Mtx34MakeRotationAboutVector(turn, &about, angle);
            *turned = true;
        }
        return axis;
    }
    if (ownerNode != nullptr) {
        *turn = ownerNode->world;
        // Drops the node's position, leaving a matrix that only turns directions; its third column
        // is where +Z ends up.
        turn->m[0][3] = turn->m[1][3] = turn->m[2][3] = 0.0f;
        *turned = true;
        return {turn->m[0][2], turn->m[1][2], turn->m[2][2]};
    }
    return direction;
}

void AimedBeam::FollowOwner()
{
    if (ownerNode != nullptr)
        start = {ownerNode->world.m[0][3], ownerNode->world.m[1][3], ownerNode->world.m[2][3]};
}

// The quads are built around +Z and then turned onto the beam's axis. w is half the strip's width,
// as the edges lie at -w and +w. Strip 2, for instance, is rolled by 90 degrees, which takes its
// +w edge from +Y to -X.
bool AimedBeam::LaySegments(float w, bool lay, bool show)
{
    Mtx34 turn;
    bool turned = false;
    const Vec3 step = geom::Scale(Axis(&turn, &turned), SegmentLength());
    Vec3 near[BeamSegments::kStrips];
    Vec3 far[BeamSegments::kStrips];
    for (int32_t n = 0; n < BeamSegments::kStrips; ++n) {
        Mtx34 strip;
        Mtx34MakeAxisRotation(&strip, 'Z', float(n) * kStripTurnRadians);
        const Vec3 p1 = {0.0f, w, 0.0f};
        const Vec3 p2 = {0.0f, -w, 0.0f};
        Mtx34MultVecSR(&strip, &p2, &near[n]);
        Mtx34MultVecSR(&strip, &p1, &far[n]);
        if (turned) {
            const Vec3 a = near[n], b = far[n];
            Mtx34MultVecSR(&turn, &a, &near[n]);
            Mtx34MultVecSR(&turn, &b, &far[n]);
        }
    }
    return segments.Lay(start, near, far, step, lay, show);
}

void AimedBeam::PlaceEnd()
{
    Mtx34 turn;
    bool turned = false;
    end = geom::AddScaled(start, Axis(&turn, &turned), length);
    flares.PlaceEnd(end);
}

// Rebuilds the length from the segments still shown, with strip 0 standing for all strips. With
// segments of 10 and a reach of 25, far edges at 10 and 20 are kept whole, the one at 30 is pulled
// back by 5, and the one at 40 is 15 over and hidden, giving a length of 25. If the start is
// inside the sphere the reach is negative, each shown segment is hidden and the end falls on the
// start.
void AimedBeam::ClipAtSphere(const Vec3& centre, float radius)
{
    const float reach = std::sqrt(geom::LengthSq(geom::Sub(centre, start))) - radius;
    const float l = SegmentLength();
    length = 0.0f;
    for (int32_t k = 0; k < BeamSegments::kPerStrip; ++k) {
        const EffectQuad& first = segments.Quad(0, k);
        if (!BeamSegments::Shown(first))
            continue;
        // Corners are relative to the quad's position; 2 and 3 form its far edge, so this is that
        // edge's midpoint.
        const Vec3 farEdge = geom::Add(geom::Scale(geom::Add(first.corners[2], first.corners[3]), 0.5f), first.position);
        const float e = std::sqrt(geom::LengthSq(geom::Sub(farEdge, start)));
        if (e <= reach) {
            length += l;
            continue;
        }
        const float over = e - reach;
        if (l < over) {
            segments.HideSegment(k);
            continue;
        }
        length += l - over;
        // The far edge goes back along the beam, toward the start, so the strip keeps its width.
        const Vec3 back = geom::Sub(BeamMovedToward(farEdge, start, over), farEdge);
        for (int32_t n = 0; n < BeamSegments::kStrips; ++n) {
            EffectQuad& quad = segments.Quad(n, k);
            quad.corners[2] = geom::Add(quad.corners[2], back);
            quad.corners[3] = geom::Add(quad.corners[3], back);
        }
    }
    PlaceEnd();
}

bool AimedBeam::ClipAtStage(GcCollObject** object)
{
    Vec3 along;
    // With the target on top of the start there is no usable axis, so x is set to 1 to give the
    // search a direction.
    if (target != nullptr && WithinNearlyZero(geom::Sub(*target, start))) {
        along = geom::Sub(*target, start);
        along.x = 1.0f;
    } else {
        Mtx34 turn;
        bool turned = false;
        along = Axis(&turn, &turned);
    }
    Vec3 point;
    GcCollObject* found = nullptr;
    if (!BeamNearestStageHit(start, along, &point, &found))
        return false;
    // A hit beyond the present end is ignored, so an earlier clip still holds. Squared lengths
    // give the same order without roots.
    if (geom::LengthSq(geom::Sub(point, start)) > geom::LengthSq(geom::Sub(end, start)))
        return false;
    // A sphere of radius 0 makes the point itself the limit, taken one beam width short of the
    // surface.
    ClipAtSphere(BeamMovedToward(point, start, width), 0.0f);
    hit = 1;
    *object = found;
    return true;
}

float AimedBeam::ChargeBallHalf() const
{
    // A draw of 10 with a chargeSize of 2 gives 80 * 2 * 0.01 = 1.6.
    return float(70 + GameRandom::Below(41)) * chargeSize * 0.01f;
}

void AimedBeam::FlickerFlares()
{
    flares.Flicker(start, end, width, hit == 1 ? kHitEndScale : 1.0f);
}

void AimedBeam::StepFades()
{
    particles.layer.Update();
    flares.a.Update();
    flares.b.Update();
    flares.c.Update();
    flares.d.Update();
    segments.layer.Update();
}

void AimedBeam::MoveSounds()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots == nullptr)
        return;
    // A zero handle means no sound is held; both sounds sit at the beam's end, not its start.
    for (uint32_t handle : {loopSound, hitSound})
        if (handle != 0)
            slots->SetPosition(handle, end.x, end.y, end.z);
}

void AimedBeam::ReleaseBeam()
{
    flares.ReleaseTextures();
    segments.layer.ReleaseTexture();
    particles.layer.ReleaseTexture();
    StopSound(loopSound);
    StopSound(hitSound);
}

bool AimedBeam::SetUpLayers(const EffectImage& flare, const EffectImage& second, const EffectImage& body,
                            const EffectImage& particle)
{
    // Stops at the first failure, so the layers after it are then not set up.
    return flares.SetUp(flare, second) && segments.SetUp(body) && particles.SetUp(particle);
}

void AimedBeam::ResetSprites()
{
    flares.Reset(start, 2.0f * width);
    segments.Reset();
}
