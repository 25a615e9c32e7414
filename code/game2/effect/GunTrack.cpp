/*
 * Keeps a list of recent points and draws a pair of crossed ribbons between each two neighbours,
 * one turned by the yaw and one along the camera's up vector. Two glow quads span the chain from
 * its oldest point to its newest. The owner feeds points through SetHead until FadeOut, after
 * which SetHead refuses more. Step rebuilds the geometry from the points each time it runs, so
 * SetHead and ShortenTo only need to edit the list.
 */
#include "game2/effect/GunTrack.h"

#include <cmath>
#include <new>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint16_t kRibbonFadeFrames = 120;
constexpr uint16_t kGlowFadeFrames = 10;
constexpr uint16_t kFlashFadeFrames = 20;
constexpr float kWidening = 0.03f;
constexpr float kScrollStep = 5.0f;

Vec3 Add(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Neg(const Vec3& a)
{
    return {-a.x, -a.y, -a.z};
}

Vec3 ScaledUnit(const Vec3& v, float scale)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction, and dividing by its length would fill the corners with NaN.
    if (length == 0.0f)
        return {0, 0, 0};
    return {v.x / length * scale, v.y / length * scale, v.z / length * scale};
}

void SetCorners(EffectGradientQuad& quad, const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3)
{
    quad.corners[0] = c0;
    quad.corners[1] = c1;
    quad.corners[2] = c2;
    quad.corners[3] = c3;
}

// Corners 0 and 1 share one u and corners 2 and 3 the next, matching the order in which Step
// places them at the near and far ends of a segment.
void SetStripUvs(EffectGradientQuad& quad, float u, float v, float height)
{
    quad.uv[0] = {u, v};
    quad.uv[1] = {u, v + height};
    quad.uv[2] = {u + 1.0f, v + height};
    quad.uv[3] = {u + 1.0f, v};
}

void SetAllColours(EffectGradientQuad& quad, const EffectColor& colour)
{
    for (EffectColor& c : quad.colors)
        c = colour;
}

} // namespace

GunTrack::GunTrack() : Task(kClassIndex) {}

GunTrack* GunTrack::Spawn(int32_t points, float width)
{
    GunTrack* trail = new GunTrack();
    // The failed task is not deleted here: it is asked to end and its own Update carries that out,
    // while the caller gets null.
    if (!trail->Init(width, points)) {
        trail->killRequest = 1;
        return nullptr;
    }
    return trail;
}

Task* GunTrack::CreateDefault()
{
    return Spawn(10, 0.02f);
}

// Matching the class index first means the cast is made only on a real GunTrack.
GunTrack* GunTrack::From(Task* task)
{
    return task != nullptr && task->classIndex == kClassIndex ? static_cast<GunTrack*>(task) : nullptr;
}

bool GunTrack::Init(float w, int32_t n)
{
    flags = 0x32;
    pointCount = 0;
    capacity = n;
    // A chain of n points has n - 1 gaps, so 30 points need 29 ribbon pairs.
    segments = n - 1;
    life = 0;
    yaw = 0.0f;
    width = w;
    scroll = 0.0f;
    stripHeight = 0.25f;
    time = 0.0f;
    // This must come before the allocations: with n at 0, segments is -1 and would turn into a
    // huge size. A single point is accepted, with empty ribbon arrays.
    if (n < 1)
        return false;
    if ((ribbonBatch.flags & EffectPrimBatch::kSetUp) == 0)
        ribbonBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, kRibbonImage), true, false);
    if ((glowBatch.flags & EffectPrimBatch::kSetUp) == 0)
        glowBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, kGlowImage), true, false);
    flatRibbons.reset(new (std::nothrow) EffectGradientQuad[size_t(segments)]);
    uprightRibbons.reset(new (std::nothrow) EffectGradientQuad[size_t(segments)]);
    stripOffsets.reset(new (std::nothrow) float[size_t(segments)]);
    points.reset(new (std::nothrow) Vec3[size_t(n)]());
    if (!flatRibbons || !uprightRibbons || !stripOffsets || !points)
        return false;
    // Despite the name, these are the bits to clear. The quads stay unseen until SetHead shows the
    // glows and Step shows the ribbons.
    constexpr uint32_t kHidden = EffectPrim::kVisible | EffectPrim::kRotate;
    for (int32_t i = 0; i < segments; ++i) {
        EffectGradientQuad* pair[2] = {&flatRibbons[i], &uprightRibbons[i]};
        // The offsets are multiples of 0.25, the strip height, so each strip starts on the edge of
        // a quarter of the texture. Both ribbons of a pair share one offset.
        stripOffsets[i] = 0.25f * float(GameRandom::Below(4));
        for (EffectGradientQuad* ribbon : pair) {
            ribbon->flags &= ~kHidden;
            SetStripUvs(*ribbon, 0.0f, stripOffsets[i], stripHeight);
            // The oldest end of the chain is transparent.
            if (i == 0)
                ribbon->colors[0].a = ribbon->colors[1].a = 1.0f;
            ribbonBatch.Add(ribbon);
        }
    }
    flatGlow.flags &= ~kHidden;
    uprightGlow.flags &= ~kHidden;
    glowBatch.Add(&flatGlow);
    glowBatch.Add(&uprightGlow);
    // Set last, so that after an early return SetHead and FadeOut still refuse to work.
    flags |= EffectFlags::kAllocated;
    return true;
}

bool GunTrack::SetHead(float headYaw, const Vec3& point)
{
    if ((flags & EffectFlags::kAllocated) == 0 || TrailState() == kFading)
        return false;
    yaw = headYaw;
    if (pointCount == 0) {
        // A short flash where the trail starts.
        for (EffectGradientQuad* glow : {&flatGlow, &uprightGlow}) {
            glow->flags |= EffectPrim::kEnabled | EffectPrim::kVisible;
            SetAllColours(*glow, EffectColor());
            glow->FadeOut(kFlashFadeFrames);
        }
    }
    if (pointCount < capacity) {
        points[pointCount++] = point;
    } else {
        // A full list drops its oldest point: A, B, C with D added becomes B, C, D. The strip
        // offsets do not move along with the points.
        for (int32_t i = 1; i < capacity; ++i)
            points[i - 1] = points[i];
        points[capacity - 1] = point;
    }
    SetState(kRunning);
    return true;
}

// Points farther from the reference than the cut are moved onto it, not removed, so the count
// stays the same and the segments between them shrink to nothing. With points at distances 10, 20
// and 30 and a cut at 25, only the third moves. Gun passes its starting position as the reference.
bool GunTrack::ShortenTo(const Vec3& point, const Vec3& reference)
{
    const float limit = Geometry::DistanceSquared(point, reference);
    for (int32_t i = 0; i < pointCount; ++i)
        if (Geometry::DistanceSquared(points[i], reference) > limit)
            points[i] = point;
    return true;
}

// Only the low byte of each value counts, so 256 becomes 0. The alpha also replaces the faint tail
// set by Init, and an alpha of 0 makes the next Step that runs end the trail.
void GunTrack::SetColor(int32_t r, int32_t g, int32_t b, int32_t a)
{
    const EffectColor colour = {float(r & 0xff), float(g & 0xff), float(b & 0xff), float(a & 0xff)};
    for (int32_t i = 0; flatRibbons && i < segments; ++i) {
        SetAllColours(flatRibbons[i], colour);
        SetAllColours(uprightRibbons[i], colour);
    }
    SetAllColours(flatGlow, colour);
    SetAllColours(uprightGlow, colour);
}

bool GunTrack::FadeOut()
{
    // Only a running trail can begin to fade, so a second call returns false and does not restart
    // the fades.
    if ((flags & EffectFlags::kAllocated) == 0 || TrailState() != kRunning)
        return false;
    SetState(kFading);
    for (int32_t i = 0; i < segments; ++i) {
        flatRibbons[i].FadeOut(kRibbonFadeFrames);
        uprightRibbons[i].FadeOut(kRibbonFadeFrames);
    }
    flatGlow.FadeOut(kGlowFadeFrames);
    uprightGlow.FadeOut(kGlowFadeFrames);
    return true;
}

// Empties the trail but keeps its arrays. The life count, time and width are not reset, so the
// life limit still runs from Init.
void GunTrack::Reset()
{
    pointCount = 0;
    SetState(kEmpty);
    // The array pointers are null after OnKill or a failed Init, hence the tests here and in the
    // last loop.
    for (int32_t i = 0; flatRibbons && i < segments; ++i) {
        flatRibbons[i].flags &= ~(EffectPrim::kVisible | EffectPrim::kFading);
        uprightRibbons[i].flags &= ~(EffectPrim::kVisible | EffectPrim::kFading);
    }
    for (EffectGradientQuad* glow : {&flatGlow, &uprightGlow}) {
        glow->flags &= ~EffectPrim::kVisible;
        for (EffectColor& c : glow->colors)
            c.a = 255.0f;
    }
    for (int32_t i = 0; points && i < capacity; ++i)
        points[i] = {0, 0, 0};
}

void GunTrack::Update()
{
    // The owner's feeding may stop at any time: the trail's own count ends it, frozen world or not.
    if (killRequest == 0 && ++life > kLifeUpdates)
        killRequest = 1;
    // A kill requested while effects may not update waits until they may again.
    if (!EffectCanUpdate())
        return;
    if (EffectKillIfRequested(*this))
        return;
    if ((flags & EffectFlags::kStepping) == EffectFlags::kStepping)
        Step();
}

void GunTrack::Step()
{
    // Without a point, the index pointCount - 1 below would be -1. This also keeps the trail's
    // clock at 0 until the first head arrives.
    if ((flags & EffectFlags::kStopping) != 0 || pointCount == 0)
        return;
    step = EffectTimeRate();
    time += step;
    frame = int32_t(time);

    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'y', yaw);
    const Vec3 across = {1.0f, 0.0f, 0.0f};
    Vec3 turned;
    Mtx34MultVec(&turn, &across, &turned);
    // The width is applied to both sides, so 0.5 gives a ribbon 1 unit across.
    const Vec3 side = ScaledUnit(turned, width);
    Vec3 cameraUp = {0.0f, 1.0f, 0.0f};
    GcGetCamera(nullptr, nullptr, &cameraUp);
    const Vec3 up = {cameraUp.x * width, cameraUp.y * width, cameraUp.z * width};

    scroll -= kScrollStep;
    if (scroll < 0.0f)
        scroll += 1.0f;
    // At normal time, 120 frames of fading add 3.6 to the width. The side and up vectors are
    // already computed, so each increase shows from the next step on.
    if (TrailState() == kFading)
        width += step * kWidening;

    for (int32_t i = 0; i + 1 < pointCount; ++i) {
        const Vec3 d = Sub(points[i + 1], points[i]);
        EffectGradientQuad& flat = flatRibbons[i];
        EffectGradientQuad& upright = uprightRibbons[i];
        flat.flags |= EffectPrim::kVisible;
        upright.flags |= EffectPrim::kVisible;
        flat.position = upright.position = points[i];
        // Corners are offsets from position. With a side of (0.5, 0, 0) and the next point 10
        // ahead in z, they are (0.5, 0, 0), (-0.5, 0, 0), (-0.5, 0, 10) and (0.5, 0, 10).
        SetCorners(flat, side, Neg(side), Sub(d, side), Add(d, side));
        SetCorners(upright, up, Neg(up), Sub(d, up), Add(d, up));
        SetStripUvs(flat, scroll, stripOffsets[i], stripHeight);
        SetStripUvs(upright, scroll, stripOffsets[i], stripHeight);
    }
    const Vec3& first = points[0];
    const Vec3& last = points[pointCount - 1];
    // The glow corners are built from the points themselves, so their position has to be zero.
    // Each glow is one straight quad, even where the chain bends.
    flatGlow.position = uprightGlow.position = {0, 0, 0};
    SetCorners(flatGlow, Sub(first, side), Add(first, side), Add(last, side), Sub(last, side));
    SetCorners(uprightGlow, Sub(first, up), Add(first, up), Add(last, up), Sub(last, up));

    // Init starts this corner at alpha 1, not 0, so the test does not end a new trail at once.
    // With a single-point capacity there is no ribbon to read.
    if ((segments > 0 && flatRibbons[0].colors[0].a == 0.0f) || frame == kLastFrame)
        killRequest = 1;
    ribbonBatch.Update();
    glowBatch.Update();
}

void GunTrack::Draw()
{
    if ((flags & EffectFlags::kShown) != EffectFlags::kShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    ribbonBatch.Draw();
    glowBatch.Draw();
    EffectDrawEnd();
}

void GunTrack::OnKill()
{
    flatRibbons.reset();
    uprightRibbons.reset();
    stripOffsets.reset();
    points.reset();
    ribbonBatch.Reset();
    glowBatch.Reset();
}
