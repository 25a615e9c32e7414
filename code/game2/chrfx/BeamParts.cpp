/*
 * Lays out, moves and hides the quads a beam is drawn from, and adds geometry helpers for hits and
 * aiming. SetUp binds the images and links the quads, so it comes before the other methods of each
 * part; the caller then passes in new positions update by update. Flag bits on the quads hold the
 * state: the visible bit shows how far a strip has grown, the enabled bit whether a particle is in
 * flight.
 */
#include "game2/chrfx/BeamParts.h"

#include <cmath>
#include <initializer_list>

#include "console/mtx/Mtx34.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace {

constexpr uint32_t kClamp = 0;
constexpr uint32_t kRepeat = 1;
constexpr uint16_t kAppearFrames = 10;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
constexpr uint32_t kStageRayMask = 0xFFFFFFFDu;
constexpr float kFarthestHitSquared = 100000000.0f;

// A random half size of a flare: (2 + 0.02 k) x scale, k of 0 to 100.
float FlareHalf(float scale)
{
    return (2.0f + 0.02f * float(GameRandom::Below(101))) * scale;
}

float RandomDegrees()
{
    return float(GameRandom::Below(361));
}

void Appear(EffectQuad& quad)
{
    quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
    quad.FadeTo(kAppearFrames, 255);
}

} // namespace

bool BeamFlares::SetUp(const EffectImage& imageA, const EffectImage& imageB)
{
    a.BindImage(imageA, kClamp);
    b.BindImage(imageB, kClamp);
    // C and D bind no image of their own but draw with the textures of A and B, so both images are
    // bound first, and ReleaseTextures has just those two to let go.
    if (!a.SetUpBatch(&a.texture) || !b.SetUpBatch(&b.texture) || !c.SetUpBatch(&a.texture) ||
        !d.SetUpBatch(&b.texture))
        return false;
    for (int32_t i = 0; i < kPerLayer; ++i) {
        a.Link(i, true, true);
        b.Link(i, true, true);
        c.Link(i, true, true);
        d.Link(i, true, true);
    }
    return true;
}

void BeamFlares::Reset(const Vec3& at, float half)
{
    for (EffectQuadLayer<kPerLayer>* layer : {&a, &b, &c, &d})
        for (EffectQuad& quad : layer->quads) {
            quad.SetPosition(at);
            quad.SetSquare(half);
            Appear(quad);
        }
}

// Sizes and angles replace the previous ones, so nothing accumulates between calls. Swapping two
// of these lines would hand the same random draws to different quads.
void BeamFlares::Flicker(const Vec3& start, const Vec3& end, float scale, float endScale)
{
    for (int32_t i = 0; i < kPerLayer; ++i) {
        a.quads[i].SetPosition(start);
        a.quads[i].SetSquare(FlareHalf(scale));
        b.quads[i].SetPosition(start);
        b.quads[i].SetSquare(FlareHalf(scale));
        b.quads[i].rotation = {0.0f, 0.0f, RandomDegrees()};
        c.quads[i].SetPosition(end);
        c.quads[i].SetSquare(FlareHalf(scale) * endScale);
        d.quads[i].SetPosition(end);
        d.quads[i].SetSquare(FlareHalf(scale) * endScale);
        d.quads[i].rotation = {0.0f, 0.0f, RandomDegrees()};
    }
}

void BeamFlares::PlaceEnd(const Vec3& end)
{
    for (int32_t i = 0; i < kPerLayer; ++i) {
        c.quads[i].SetPosition(end);
        d.quads[i].SetPosition(end);
    }
}

void BeamFlares::FadeOut(uint16_t frames)
{
    a.FadeOut(frames);
    b.FadeOut(frames);
    c.FadeOut(frames);
    d.FadeOut(frames);
}

void BeamFlares::ReleaseTextures()
{
    a.ReleaseTexture();
    b.ReleaseTexture();
}

bool BeamSegments::SetUp(const EffectImage& image)
{
    layer.BindImage(image, kRepeat);
    if (!layer.SetUpBatch(&layer.texture))
        return false;
    layer.LinkAll(true, false);
    return true;
}

void BeamSegments::Reset()
{
    for (EffectQuad& quad : layer.quads) {
        quad.flags &= ~EffectPrim::kVisible;
        Appear(quad);
    }
}

void BeamSegments::Scroll()
{
    // Eighths are exact in binary floating point, so the scroll repeats every eight updates
    // without drift: 0, 0.875, 0.75 and so on down to 0.125, then 0.
    scroll -= 0.125f;
    if (scroll < 0.0f)
        scroll += 1.0f;
}

bool BeamSegments::Lay(const Vec3& start, const Vec3 near[kStrips], const Vec3 far[kStrips], const Vec3& step,
                       bool lay, bool show)
{
    bool firstStripShowed = false;
    for (int32_t n = 0; n < kStrips; ++n) {
        for (int32_t k = 0; k < kPerStrip; ++k) {
            EffectQuad& quad = Quad(n, k);
            // Segment k runs from k to k + 1 steps along the beam, so neighbours share an edge:
            // with a step of 5 units, quad 2 covers 10 to 15. When lay is false the shown quads
            // keep their shape and just scroll.
            if (lay) {
                const Vec3 from = geom::Scale(step, float(k));
                const Vec3 to = geom::Scale(step, float(k + 1));
                quad.SetPosition(start);
                quad.corners[0] = geom::Add(near[n], from);
                quad.corners[1] = geom::Add(far[n], from);
                quad.corners[2] = geom::Add(far[n], to);
                quad.corners[3] = geom::Add(near[n], to);
            }
            // The break limits growth to one quad per strip and call. A quad hidden in mid-strip
            // by HideSegment also stops the walk here, so those beyond it are neither laid nor
            // scrolled until it has been shown again.
            if (!Shown(quad)) {
                if (show) {
                    quad.flags |= EffectPrim::kVisible;
                    firstStripShowed = firstStripShowed || n == 0;
                }
                break;
            }
            quad.SetUv(0, scroll, 1.0f);
            quad.SetUv(1, scroll, 0.0f);
            quad.SetUv(2, scroll + 1.0f, 0.0f);
            quad.SetUv(3, scroll + 1.0f, 1.0f);
        }
    }
    return firstStripShowed;
}

void BeamSegments::HideSegment(int32_t k)
{
    for (int32_t n = 0; n < kStrips; ++n)
        Quad(n, k).flags &= ~EffectPrim::kVisible;
}

bool BeamParticles::SetUp(const EffectImage& image)
{
    layer.BindImage(image, kRepeat);
    if (!layer.SetUpBatch(&layer.texture))
        return false;
    layer.LinkAll(false, true);
    return true;
}

void BeamParticles::Spawn(const Vec3& centre, float width)
{
    int32_t spawned = 0;
    for (int32_t i = 0; i < kCount && spawned < kMostPerUpdate; ++i) {
        EffectQuad& quad = layer.quads[i];
        if ((quad.flags & EffectPrim::kEnabled) != 0)
            continue;
        const float aboutX = RandomDegrees() * kDegreesToRadians;
        const float aboutY = RandomDegrees() * kDegreesToRadians;
        // First about Y, then about X.
        Mtx34 rx, ry, turn;
        Mtx34MakeAxisRotation(&rx, 'X', aboutX);
        Mtx34MakeAxisRotation(&ry, 'Y', aboutY);
        Mtx34Concat(&rx, &ry, &turn);
        const Vec3 out = {0.0f, 0.0f, 10.0f * width};
        Vec3 offset;
        Mtx34MultVecSR(&turn, &out, &offset);
        quad.SetPosition(geom::Add(centre, offset));
        // Moving from the origin by 1 turns the reversed offset into a unit vector. At width 2 a
        // particle starts 20 units out and closes 1 unit per update, so after about 19 updates it
        // is near enough for Move to free it.
        const Vec3 inward = BeamMovedToward({0, 0, 0}, geom::Scale(offset, -1.0f), 1.0f);
        velocity[i] = geom::Scale(inward, 0.5f * width);
        quad.flags |= EffectPrim::kEnabled;
        quad.SetSquare(width);
        quad.color = {255.0f, 255.0f, 255.0f, 10.0f};
        quad.FadeTo(kAppearFrames, 255);
        ++spawned;
    }
}

void BeamParticles::Move(const Vec3& start, const Vec3& carried, float width)
{
    for (int32_t i = 0; i < kCount; ++i) {
        EffectQuad& quad = layer.quads[i];
        if ((quad.flags & EffectPrim::kEnabled) == 0)
            continue;
        quad.Move(geom::Add(carried, velocity[i]));
        if (geom::LengthSq(geom::Sub(quad.position, start)) < width * width)
            quad.flags &= ~EffectPrim::kEnabled;
    }
}

// Solves for where the line enters the sphere, with t the distance from start along the unit
// direction u. For a segment from (0, 0, 0) to (10, 0, 0) and a sphere at (5, 3, 0) of radius 5, b
// is -5, c is 9 and the discriminant 16, so t = 5 - 4 = 1, which is within the length 10: a touch.
bool BeamSegmentTouchesSphere(const Vec3& start, const Vec3& end, const Vec3& centre, float radius)
{
    const Vec3 along = geom::Sub(end, start);
    const float length = std::sqrt(geom::LengthSq(along));
    if (length == 0.0f)
        return false;
    const Vec3 u = geom::Scale(along, 1.0f / length);
    const Vec3 w = geom::Sub(start, centre);
    const float c = geom::LengthSq(w) - radius * radius;
    const float b = geom::Dot(w, u);
    if (c > 0.0f && b > 0.0f)
        return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    // Negative when start lies inside the sphere, as the entry point is then behind it; clamping
    // to 0 counts that as a touch.
    float t = -b - std::sqrt(discriminant);
    if (t < 0.0f)
        t = 0.0f;
    return !(t > length);
}

// The direction may have any length above 0, as it is normalised first. The two outputs are
// written just when a hit is accepted, so they keep their old values on false.
bool BeamNearestStageHit(const Vec3& start, const Vec3& direction, Vec3* point, GcCollObject** object)
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    GcCollWorld* world = g_GcCollWorld;
    if (stage == nullptr || stage->StageCollision() == nullptr || world == nullptr || world->tree.root == nullptr)
        return false;
    const float length = std::sqrt(geom::LengthSq(direction));
    if (!(length > 0.0f))
        return false;
    GcCollSegment ray;
    ray.centre = start;
    ray.direction = geom::Scale(direction, 1.0f / length);
    ray.halfLength = 0.0f;
    GcHitResult result;
    result.Init();
    if (!world->CastRayInCell(ray, kStageRayMask, world->tree.root, &result))
        return false;
    // The records are shared by every query: read them before anything else asks the world.
    float best = kFarthestHitSquared;
    bool found = false;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record == nullptr)
            continue;
        const float distanceSquared = geom::LengthSq(geom::Sub(record->point, start));
        // The strict test keeps the first of two equally near records. Since best starts at 10,000
        // units squared, hits that far away or farther are ignored.
        if (!(distanceSquared < best))
            continue;
        best = distanceSquared;
        *point = record->point;
        *object = record->object;
        found = true;
    }
    return found;
}

// The distance is not clamped: from (0, 0, 0) toward (0, 0, 4), 1 gives (0, 0, 1), while 6 goes
// past the goal to (0, 0, 6).
Vec3 BeamMovedToward(const Vec3& point, const Vec3& toward, float distance)
{
    const Vec3 d = geom::Sub(toward, point);
    const float length = std::sqrt(geom::LengthSq(d));
    if (!(length > 0.0f))
        return point;
    return geom::AddScaled(point, d, distance / length);
}
