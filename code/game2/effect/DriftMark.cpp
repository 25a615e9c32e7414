/*
 * Turns a list of left and right points into a smoothed triangle strip and runs its life from the
 * first point to the fade. AddPoint appends to the point arrays and restarts the counter; Update
 * rebuilds the strip from those arrays, moves the counter and calls End or Reset when it runs out.
 * The one counter counts up while drawing and down while ending. Until there are more than two
 * points nothing is built, counted or drawn.
 */
#include "game2/effect/DriftMark.h"

#include <cstring>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint8_t kStepping = DriftMark::kAllocated | DriftMark::kActive;
constexpr uint8_t kShown = kStepping | DriftMark::kDrawable;
constexpr int32_t kSamples = 5;
// Vertices per point interval beyond the shared pair, and the largest capacity whose vertices one strip
// primitive can count.
constexpr int32_t kVerticesPerInterval = 12;
// 5462 points make 65534 vertices, while 5463 would make 65546.
constexpr int32_t kMostCapacity = (65535 + 10) / kVerticesPerInterval;

// Samples lie at t = 1/6 to 5/6. Interior intervals use Catmull-Rom weights over four points; the
// end intervals, with no neighbour on one side, use a parabola through three. Each row adds up to
// 1: at t = 0.5 the interior row is -0.0625, 0.5625, 0.5625, -0.0625.
void FillWeights(DriftMark& mark)
{
    for (int32_t k = 0; k < kSamples; ++k) {
        const double t = double(k + 1) / 6.0, t2 = t * t, t3 = t2 * t;
        const double interior[4] = {0.5 * (-t + 2 * t2 - t3), 0.5 * (2 - 5 * t2 + 3 * t3), 0.5 * (t + 4 * t2 - 3 * t3),
                                    0.5 * (-t2 + t3)};
        const double first[4] = {0.0, 1 - 1.5 * t + 0.5 * t2, 2 * t - t2, -0.5 * t + 0.5 * t2};
        const double last[4] = {-0.5 * t + 0.5 * t2, 1 - t2, 0.5 * t + 0.5 * t2, 0.0};
        for (int c = 0; c < 4; ++c) {
            mark.interiorWeights[k][c] = float(interior[c]);
            mark.firstWeights[k][c] = float(first[c]);
            mark.lastWeights[k][c] = float(last[c]);
        }
    }
}

// Both column bounds are included. The first interval passes base -1 with columns 1 to 3, which
// reads p[0] to p[2] and nothing before the array.
Vec3 Weighted(const Vec3* p, const float w[4], int32_t from, int32_t to, int32_t base)
{
    Vec3 s = {0, 0, 0};
    for (int32_t c = from; c <= to; ++c) {
        const Vec3& q = p[base + c];
        s = {s.x + q.x * w[c], s.y + q.y * w[c], s.z + q.z * w[c]};
    }
    return s;
}

} // namespace

DriftMark::DriftMark() : Task(kClassIndex) {}

DriftMark* DriftMark::Create(int32_t points)
{
    DriftMark* mark = new DriftMark();
    mark->pointCount = 0;
    mark->flags = 0x32;
    FillWeights(*mark);
    // Without kAllocated the mark stays inert: adding, ending, updating and drawing all turn away.
    if (points < 1 || points > kMostCapacity)
        return mark;
    mark->capacity = mark->pointArraySize = uint32_t(points);
    mark->vertexCount = uint32_t(kVerticesPerInterval * points - 10);
    mark->batch.Setup(EffectPrimBatch::kTriangleStrip, EffectClassTexture(kClassIndex, 0), true, false);
    mark->vertices = std::make_unique<EffectStripVertex[]>(mark->vertexCount);
    mark->leftPoints = std::make_unique<Vec3[]>(mark->capacity);
    mark->rightPoints = std::make_unique<Vec3[]>(mark->capacity);
    for (uint32_t i = 0; i < mark->vertexCount; ++i) {
        EffectStripVertex& v = mark->vertices[i];
        v.flags &= ~(EffectPrim::kEnabled | EffectPrim::kRotate);
        v.color = {5.0f, 5.0f, 5.0f, 255.0f};
        mark->batch.Add(&v);
    }
    mark->flags |= kAllocated;
    return mark;
}

Task* DriftMark::CreateDefault()
{
    return Create(60);
}

bool DriftMark::AddPoint(float angle, float width, float x, float y, float z)
{
    // A point taken while ending would zero the counter that times the fade.
    if ((flags & kAllocated) == 0 || State() == kEnding)
        return false;
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', angle);
    const Vec3 across = {1.0f, 0.0f, 0.0f};
    Vec3 o;
    Mtx34MultVecSR(&turn, &across, &o);
    const float half = width * 0.5f;
    o = {o.x * half, o.y * half, o.z * half};
    const Vec3 centre = {x, y + 0.5f, z};
    const Vec3 left = {centre.x + o.x, centre.y + o.y, centre.z + o.z};
    const Vec3 right = {centre.x - o.x, centre.y - o.y, centre.z - o.z};
    if (pointCount < capacity) {
        leftPoints[pointCount] = left;
        rightPoints[pointCount] = right;
        ++pointCount;
    } else {
        std::memmove(&leftPoints[0], &leftPoints[1], sizeof(Vec3) * (capacity - 1));
        std::memmove(&rightPoints[0], &rightPoints[1], sizeof(Vec3) * (capacity - 1));
        leftPoints[capacity - 1] = left;
        rightPoints[capacity - 1] = right;
    }
    counter = 0;
    SetState(kDrawing);
    return true;
}

bool DriftMark::End()
{
    if ((flags & kAllocated) == 0 || State() != kDrawing || pointCount <= 2)
        return false;
    SetState(kEnding);
    // Hidden vertices fade as well, which is why Reset restores the alpha and clears the fade bit
    // over the whole array.
    for (uint32_t i = 0; i < vertexCount; ++i)
        vertices[i].FadeOut240();
    counter = kFadeUpdates;
    return true;
}

void DriftMark::Reset()
{
    if ((flags & kAllocated) == 0)
        return;
    pointCount = 0;
    SetState(kEmpty);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        EffectStripVertex& v = vertices[i];
        v.flags &= ~(EffectPrim::kEnabled | EffectPrim::kFading);
        v.color.a = 255.0f;
    }
    for (uint32_t i = 0; i < pointArraySize; ++i)
        leftPoints[i] = rightPoints[i] = {0, 0, 0};
}

// Interval i fills vertices 12i to 12i + 13, left edge on even indices and right on odd, and its
// last pair is written again as the first pair of the next interval. Three points give 2
// intervals, 13 pairs and 26 vertices. Needs at least 3 points, since each end parabola reads
// three.
void DriftMark::BuildRibbon()
{
    const int32_t n = int32_t(pointCount);
    for (int32_t side = 0; side < 2; ++side) {
        const Vec3* p = side == 0 ? leftPoints.get() : rightPoints.get();
        for (int32_t i = 0; i + 1 < n; ++i) {
            Vec3 pair[7];
            pair[0] = p[i];
            pair[6] = p[i + 1];
            for (int32_t k = 0; k < kSamples; ++k) {
                if (i == 0)
                    pair[k + 1] = Weighted(p, firstWeights[k], 1, 3, -1);
                else if (i == n - 2)
                    pair[k + 1] = Weighted(p, lastWeights[k], 0, 2, i - 1);
                else
                    pair[k + 1] = Weighted(p, interiorWeights[k], 0, 3, i - 1);
            }
            for (int32_t j = 0; j < 7; ++j) {
                EffectStripVertex& v = vertices[uint32_t(kVerticesPerInterval * i + 2 * j + side)];
                v.position = pair[j];
                v.flags |= EffectPrim::kEnabled;
            }
        }
    }
    const int32_t pairs = 6 * n - 5;
    // The image runs once along the whole ribbon, v falling from 1 to 1/pairs, so it stretches as
    // points arrive.
    const float step = 1.0f / float(pairs);
    float v = 1.0f;
    for (int32_t pair = 0; pair < pairs; ++pair) {
        vertices[uint32_t(2 * pair)].uv = {0.0f, v};
        vertices[uint32_t(2 * pair + 1)].uv = {1.0f, v};
        v -= step;
    }
}

void DriftMark::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    // A mark with one or two points waits here with its counter still and does not fade by itself.
    if ((flags & kStepping) != kStepping || (flags & kStopping) != 0 || pointCount <= 2)
        return;
    BuildRibbon();
    // Counting from 240 to below 0 takes 241 updates, one more than the fade lasts.
    if (State() == kEnding) {
        if (--counter < 0)
            Reset();
    } else if (++counter > kHoldUpdates) {
        End();
    }
    batch.Update();
}

void DriftMark::Draw()
{
    if ((flags & kShown) != kShown || pointCount <= 2)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 3, 1, 0, 1);
    batch.Draw();
    GcEnableFog(true);
}

void DriftMark::OnKill()
{
    // The batch refers to the vertices, so it lets go before they are freed.
    batch.Reset();
    vertices.reset();
    leftPoints.reset();
    rightPoints.reset();
}
