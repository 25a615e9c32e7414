#include "game2/effect/MetalElect.h"

#include "console/gx/GxPrimitive.h"
#include "engine/core/MathWrappers.h"
#include "game2/actor/Actor.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcTevPreset.h"

namespace {

constexpr uint16_t kStateNoBolt = 2;
constexpr uint16_t kStateBolts = 3;

// v normalised; a zero (or non-finite) vector stays as it is rather than turning into NaNs.
Vec3 UnitOrSame(const Vec3& v)
{
    const float length = SqrtF(geom::LengthSq(v));
    return length > 0.0f ? geom::Scale(v, 1.0f / length) : v;
}

// The point count of a bolt of f points' worth of length: trunc(f) within 4..19, decided in floats so that a
// huge or NaN length cannot overflow the conversion.
int32_t PointsFor(float f)
{
    if (!(f >= float(MetalElect::kMinPoints)))
        return MetalElect::kMinPoints;
    if (f >= float(MetalElect::kMaxPoints))
        return MetalElect::kMaxPoints;
    return int32_t(f);
}

// The step factor of point w: a fresh draw at odd points, the mirror of the previous one at even points, so
// that pairs of steps add up to two whole steps and the strand reaches the end point.
float NextFactor(int32_t w, float& previous)
{
    const float s = (w & 1) != 0 ? 1.0f + float(GameRandom::Range(-9, 9)) * 0.1f : 2.0f - previous;
    previous = s;
    return s;
}

} // namespace

MetalElect::MetalElect() : Task(kClassIndex)
{
    texture = EffectClassTexture(kClassIndex, 0);
}

MetalElect* MetalElect::Create()
{
    return new MetalElect();
}

bool MetalElect::SetFollowTarget(const Vec3* point)
{
    if (point == nullptr)
        return false;
    followTarget = point;
    return true;
}

Vec3 MetalElect::JitterPoint(const Vec3& p, float s, const Vec3& boltStep, const Vec3& unit, float length) const
{
    Vec3 side = {unit.z, 0.0f, -unit.x};
    if (side.x == 0.0f && side.z == 0.0f)
        side = {1.0f, 0.0f, 0.0f};
    side = UnitOrSame(side);
    const int32_t a = GameRandom::Below(6);
    float l = float(GameRandom::Range(-100, 100)) * (a == 0 ? 0.01f : 0.001f);
    const int32_t b = GameRandom::Below(4);
    float m = float(GameRandom::Range(-100, 100)) * (b == 0 ? 0.01f : 0.001f);
    const float keep = 0.3f * length;
    if (l != keep)
        l = -2.0f * l;
    if (m != keep)
        m = -2.0f * m;
    Vec3 next = geom::AddScaled(p, boltStep, s);
    next = geom::AddScaled(next, side, l);
    next.y += m;
    return next;
}

bool MetalElect::AddBolt(const Vec3& start, const Vec3& end, const uint8_t rgb[3], float halfWidth,
                         int32_t fadeFrames, float density)
{
    if ((flags & kReady) == 0)
        return false;
    flags = uint16_t((flags & ~kStateMask) | kStateBolts);
    colour[0] = rgb[0];
    colour[1] = rgb[1];
    colour[2] = rgb[2];
    int32_t i = 0;
    while (i < kBolts && pointCount[i] != 0)
        ++i;
    if (i == kBolts)
        return false;
    // The rates divide by it.
    if (fadeFrames < 1)
        fadeFrames = 1;

    width[i] = halfWidth;
    const Vec3 span = geom::Sub(end, start);
    const float length = SqrtF(geom::LengthSq(span)) * density;
    const int32_t h = PointsFor(length);
    pointCount[i] = h;
    quadCount[i] = h - 1;
    for (int32_t k = 0; k < h; ++k)
        mainStrand[i][k] = branchStrand[i][k] = {0, 0, 0};
    const Vec3 boltStep = geom::Scale(span, 1.0f / float(h - 1));
    const Vec3 unit = UnitOrSame(boltStep);

    Vec3* main = mainStrand[i];
    main[0] = start;
    float previous = 1.0f;
    for (int32_t w = 1; w <= h - 2; ++w) {
        const float s = NextFactor(w, previous);
        main[w] = JitterPoint(main[w - 1], s, boltStep, unit, length);
    }
    main[h - 1] = end;

    // The branch shares at least the first half of the strand, then wanders off without an end point.
    Vec3* branch = branchStrand[i];
    const int32_t split = h / 2 + GameRandom::Below(h / 4 + 1);
    for (int32_t k = 0; k < h; ++k) {
        if (k < split) {
            branch[k] = main[k];
        } else {
            const float s = NextFactor(k, previous);
            branch[k] = JitterPoint(branch[k - 1], s, boltStep, unit, length);
        }
    }

    // One random ribbon direction for the whole bolt.
    Vec3 v;
    v.x = float(GameRandom::Range(-100, 100));
    v.y = float(GameRandom::Range(-100, 100));
    v.z = float(GameRandom::Range(-100, 100));
    if (SqrtF(geom::LengthSq(v)) <= 0.0001f)
        v.y = 1.0f;
    const Vec3 across = geom::Scale(UnitOrSame(v), halfWidth);

    // Bright along the bolt, fading out over its last two quads.
    for (int32_t strand = 0; strand < 2; ++strand) {
        const Vec3* points = strand == 0 ? main : branch;
        RibbonQuad* quads = strand == 0 ? mainQuads[i] : branchQuads[i];
        for (int32_t j = 0; j <= h - 2; ++j) {
            RibbonQuad& q = quads[j];
            q.corners[0] = geom::Sub(points[j], across);
            q.corners[1] = geom::Add(points[j], across);
            q.corners[2] = geom::Add(points[j + 1], across);
            q.corners[3] = geom::Sub(points[j + 1], across);
            const bool last = j == h - 2;
            const bool beforeLast = j == h - 3;
            for (int c = 0; c < 4; ++c) {
                const int32_t alpha = last ? (c < 2 ? 128 : 0) : beforeLast ? (c < 2 ? 255 : 128) : 255;
                q.alphas[c] = alpha;
                q.rates[c] = -(alpha / fadeFrames);
            }
        }
    }
    return true;
}

void MetalElect::MoveBolt(int32_t i, const Vec3& d)
{
    for (int32_t k = 0; k < pointCount[i]; ++k) {
        mainStrand[i][k] = geom::Add(mainStrand[i][k], d);
        branchStrand[i][k] = geom::Add(branchStrand[i][k], d);
    }
    for (int32_t j = 0; j < quadCount[i]; ++j)
        for (int c = 0; c < 4; ++c) {
            mainQuads[i][j].corners[c] = geom::Add(mainQuads[i][j].corners[c], d);
            branchQuads[i][j].corners[c] = geom::Add(branchQuads[i][j].corners[c], d);
        }
}

void MetalElect::Update()
{
    if (EffectKillIfRequested(*this) || !EffectCanUpdate())
        return;
    if ((flags & kReady) == 0 || (flags & kUpdateOn) == 0)
        return;
    if ((flags & kFrozen) != 0 || (flags & kStateMask) == kStateNoBolt)
        return;
    step = 1.0f;
    ManagedPlayer* player = Actor::Player();
    if ((flags & kScaledTime) != 0 && player != nullptr && player->SpecialModeValue() <= 0)
        step = DaRidiziVude::gameTimeScale;
    total += step;
    // Under slow motion the arcs advance once per whole frame of game time.
    const int32_t whole = int32_t(total);
    if (whole == lastWhole)
        return;
    lastWhole = whole;

    for (int32_t i = 0; i < kBolts; ++i) {
        if (pointCount[i] <= 0)
            continue;
        // The bolt, start point included, moves by the target's offset from the start: the first step
        // brings the start onto the target, later steps add only the target's own movement.
        if (followTarget != nullptr) {
            const Vec3 d = geom::Sub(*followTarget, mainStrand[i][0]);
            if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f)
                MoveBolt(i, d);
        }
        if (branchQuads[i][0].alphas[0] == 0)
            pointCount[i] = quadCount[i] = 0;
    }

    const float delta = GameFrame.framesAsFloat;
    for (int32_t i = 0; i < kBolts; ++i) {
        for (int32_t j = 0; j < quadCount[i]; ++j) {
            RibbonQuad& mainQuad = mainQuads[i][j];
            RibbonQuad& branchQuad = branchQuads[i][j];
            for (int c = 0; c < 4; ++c) {
                mainQuad.alphas[c] = int32_t(float(mainQuad.alphas[c]) + float(mainQuad.rates[c]) * delta);
                branchQuad.alphas[c] = int32_t(float(branchQuad.alphas[c]) + float(branchQuad.rates[c]) * delta);
                if (mainQuad.alphas[c] <= 0)
                    mainQuad.alphas[c] = branchQuad.alphas[c] = 0;
            }
        }
    }
}

void MetalElect::Draw()
{
    if ((flags & (kReady | kUpdateOn | kDrawOn)) != (kReady | kUpdateOn | kDrawOn))
        return;
    int32_t vertices = 0;
    for (int32_t i = 0; i < kBolts; ++i)
        vertices += 8 * quadCount[i];
    if (vertices == 0)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, int32_t(blend), 1, 0, 1);
    GcSetTevColorScale(1);
    GcSetTextureDraw(0, texture, EffectPrimBatch::kQuads, uint16_t(vertices), true, false, nullptr, false);
    static constexpr float kUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const uint32_t rgb = uint32_t(colour[0]) << 24 | uint32_t(colour[1]) << 16 | uint32_t(colour[2]) << 8;
    for (int32_t i = 0; i < kBolts; ++i) {
        for (int32_t j = 0; j < quadCount[i]; ++j) {
            for (const RibbonQuad* q : {&mainQuads[i][j], &branchQuads[i][j]}) {
                for (int c = 0; c < 4; ++c) {
                    const int32_t alpha = q->alphas[c] < 0 ? 0 : q->alphas[c] > 255 ? 255 : q->alphas[c];
                    GxWrite3f32(q->corners[c].x, q->corners[c].y, q->corners[c].z);
                    GxWriteColor(rgb | uint32_t(alpha));
                    if (texture != nullptr)
                        GxWrite2f32(kUv[c][0], kUv[c][1]);
                }
            }
        }
    }
    GxEnd();
    GcSetTevColorScale(0);
    EffectDrawEnd();
}
