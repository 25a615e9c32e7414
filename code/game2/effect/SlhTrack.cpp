/*
 * Turns a history of tip and base points into a curved triangle strip. AddPoints stores the pairs;
 * Update blends them with weights worked out once in Setup, then rewrites texture coordinates,
 * colours and alphas in the strip's vertices, and Draw submits the batch that links those
 * vertices. The methods share one layout: even vertices lie on the tip edge, odd ones on the base
 * edge, and the oldest point comes first. flags holds both the state and the switches; Update and
 * Draw do nothing until Setup has set kReady and at least three pairs are stored.
 */
#include "game2/effect/SlhTrack.h"

#include <new>

#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/FilmFilter.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// The strip must fit one primitive of the emulation: 34n - 32 vertices of at most 0xFFFF.
constexpr int32_t kMostPoints = 1928;
constexpr uint16_t kTailFade = 4;
constexpr float kNewSegmentAlpha = 128.0f;
constexpr float kDistortionWidth = 854.0f;
constexpr float kDistortionHeight = 480.0f;
constexpr float kJitterUnit = 0.0001f;
// Batch flags of a trail: drawn and active (6), set up and depth-tested, no depth writes.
constexpr uint32_t kBatchFlags = (6u & ~EffectPrimBatch::kDepthWrite) | EffectPrimBatch::kSetUp |
                                 EffectPrimBatch::kDepthTest;

// An alpha as a vertex byte keeps it: truncated into 0..255.
float ByteAlpha(float a)
{
    // Written as a negated test so that a NaN also gives 0 and does not reach the integer
    // conversion.
    if (!(a > 0.0f))
        return 0.0f;
    return a >= 255.0f ? 255.0f : float(int32_t(a));
}

void StopFade(EffectTrailVertex& v)
{
    v.flags &= ~EffectPrim::kFading;
}

// A fresh fade from the vertex's alpha to 0 over the tail's four updates.
void StartTailFade(EffectTrailVertex& v)
{
    v.FadeOut(kTailFade);
}

} // namespace

SlhTrack::SlhTrack() : Task(kClassIndex)
{
    batch.flags = 6;
}

SlhTrack* SlhTrack::Create(int32_t n)
{
    auto* track = new SlhTrack();
    track->Setup(n);
    return track;
}

bool SlhTrack::Setup(int32_t n)
{
    // Its arrays are sized once; a second set-up would reuse them for another length.
    if ((batch.flags & EffectPrimBatch::kSetUp) != 0 || n < 1 || n > kMostPoints)
        return false;
    flags = kInitialFlags;
    colour[0] = colour[1] = colour[2] = colour[3] = 255;
    count = 0;
    capacity = uint32_t(n);
    scroll = 0.0f;
    tailMode = 1;
    fadeRemaining = fadeStep = 0;
    drawCount = 1;
    blend = 3;
    // t is i / 17, so it runs from 1/17 to 16/17 and leaves out both ends, which WriteGeometry
    // copies straight from the history. The middle weights are a Catmull-Rom spline over four
    // neighbouring points; each row of the three tables sums to 1, which keeps the curve in place
    // wherever the trail is in the world.
    for (int32_t i = 1; i <= kInner; ++i) {
        const float t = float(i) * 0.05882353f;
        const float t2 = t * t, t3 = t2 * t;
        float* mid = coefMid[i - 1];
        mid[0] = (-t3 + 2.0f * t2 - t) / 2.0f;
        mid[1] = (3.0f * t3 - 5.0f * t2 + 2.0f) / 2.0f;
        mid[2] = (-3.0f * t3 + 4.0f * t2 + t) / 2.0f;
        mid[3] = (t3 - t2) / 2.0f;
        // The first segment has no earlier point, so it uses the parabola through points 0, 1 and
        // 2. The last segment mirrors this below with its final three points, leaving column 3 at
        // zero.
        float* start = coefStart[i - 1];
        start[0] = 0.0f;
        start[1] = (t2 - 3.0f * t + 2.0f) / 2.0f;
        start[2] = (4.0f * t - 2.0f * t2) / 2.0f;
        start[3] = (t2 - t) / 2.0f;
        float* end = coefEnd[i - 1];
        end[0] = (t2 - t) / 2.0f;
        end[1] = 1.0f - t2;
        end[2] = (t2 + t) / 2.0f;
        end[3] = 0.0f;
    }
    // Three points give 70 vertices: 36 for the first segment and 34 for the second.
    vertexCount = uint32_t(VertexCountFor(n));

    batch.projection = 0;
    batch.type = EffectPrimBatch::kTriangleStrip;
    batch.flags = kBatchFlags;
    trailTexture = EffectClassTexture(kClassIndex, 0);
    batch.texture = trailTexture;
    // If an allocation fails, kReady stays clear and the arrays already made are left for OnKill
    // to delete. The batch is marked as set up by now, so Setup cannot be tried again on the same
    // trail.
    vertices = new (std::nothrow) EffectTrailVertex[vertexCount];
    if (vertices == nullptr)
        return false;
    tipHistory = new (std::nothrow) Vec3[capacity]();
    baseHistory = new (std::nothrow) Vec3[capacity]();
    if (tipHistory == nullptr || baseHistory == nullptr)
        return false;
    for (uint32_t i = 0; i < vertexCount; ++i) {
        EffectTrailVertex& v = vertices[i];
        // Vertices start disabled; WriteGeometry enables them as it gives them a position.
        v.flags &= ~(EffectPrim::kEnabled | EffectPrim::kRotate);
        batch.Add(&v);
        v.secondSet = 0;
    }
    flags |= kReady;
    return true;
}

bool SlhTrack::AddPoints(const Vec3& tip, const Vec3& base)
{
    if ((flags & kReady) == 0)
        return false;
    if (count < capacity) {
        tipHistory[count] = tip;
        baseHistory[count] = base;
        ++count;
    } else if ((flags & kRolling) == 0) {
        return false;
    } else {
        // Index 0 must stay the oldest point, so the history moves down: with capacity 3, A B C
        // plus D becomes B C D.
        for (uint32_t i = 0; i + 1 < capacity; ++i) {
            tipHistory[i] = tipHistory[i + 1];
            baseHistory[i] = baseHistory[i + 1];
        }
        tipHistory[capacity - 1] = tip;
        baseHistory[capacity - 1] = base;
        if ((flags & kTailErase) != 0)
            ShiftTailAlphas();
    }
    // Points added during a fade are stored, but the state is kept so that StepAlpha goes on
    // counting the fade down.
    if (State() != kStateFading)
        flags = uint16_t((flags & ~kStateMask) | kStatePoints);
    return true;
}

void SlhTrack::ShiftTailAlphas()
{
    // The points moved down one place: each segment takes the alphas of the one after it, so a faded stretch
    // stays on the points it belonged to, and the newest segment starts half bright.
    const int32_t segments = int32_t(count) - 1;
    if (segments < 1)
        return;
    const uint32_t newest = uint32_t(segments - 1);
    bool lastFading = false;
    // Goes upwards because segment j reads j + 1, which must still hold its old alphas.
    for (uint32_t j = 0; j < newest; ++j) {
        const uint32_t first = SegmentStart(j);
        if (tailMode == 1) {
            const float a = ByteAlpha(vertices[SegmentStart(j + 1)].color.a);
            for (uint32_t v = first; v < first + SegmentVertices(j); ++v) {
                vertices[v].color.a = a;
                StopFade(vertices[v]);
            }
            continue;
        }
        for (uint32_t v = first; v < first + SegmentVertices(j); ++v) {
            // Segment 0 has one pair more than the others: its first two pairs both read segment 1's first.
            const uint32_t from = j == 0 && v < 4 ? SegmentStart(1) + (v & 1) : v + 34;
            // Vertex 36, the first of segment 1, reads vertex 70, the first of segment 2. In
            // segment 0, vertices 0 and 2 both read 36, and vertex 4 reads 38.
            const EffectTrailVertex& source = vertices[from];
            lastFading = (source.flags & EffectPrim::kFading) != 0;
            vertices[v].color.a = source.color.a;
            if (lastFading)
                StartTailFade(vertices[v]);
            else
                StopFade(vertices[v]);
        }
    }
    const uint32_t first = SegmentStart(newest);
    for (uint32_t v = first; v < first + SegmentVertices(newest); ++v) {
        // The alpha is set before the fade starts, since a fade runs from the alpha the vertex
        // has. lastFading still holds what the last vertex copied above was doing, so the new
        // segment joins a fade that had reached the end of the strip.
        vertices[v].color.a = kNewSegmentAlpha;
        if (tailMode == 0 && lastFading)
            StartTailFade(vertices[v]);
        else
            StopFade(vertices[v]);
    }
}

void SlhTrack::Reset()
{
    if ((flags & kReady) == 0)
        return;
    count = 0;
    scroll = 0.0f;
    // Only the state bits change; the switches, a pending recolour and the vertices' red, green
    // and blue are kept.
    flags = uint16_t((flags & ~kStateMask) | kStateEmpty);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        EffectTrailVertex& v = vertices[i];
        v.flags &= ~EffectPrim::kEnabled;
        v.color.a = float(colour[3]);
        StopFade(v);
    }
    for (uint32_t i = 0; i < capacity; ++i)
        tipHistory[i] = baseHistory[i] = {0, 0, 0};
}

bool SlhTrack::FadeOut(int32_t frames)
{
    if ((flags & kReady) == 0 || State() != kStatePoints || count < 3)
        return false;
    // The steps divide by it.
    if (frames < 1)
        frames = 1;
    if (frames > 0xFFFF)
        frames = 0xFFFF;
    fadeRemaining = colour[3];
    // Whole-number division: alpha 255 over 10 frames gives a step of 25, which leaves 5 after ten
    // updates, so StepAlpha calls Reset on the eleventh.
    fadeStep = colour[3] / frames;
    flags = uint16_t((flags & ~kStateMask) | kStateFading);
    for (uint32_t i = 0; i < vertexCount; ++i)
        vertices[i].FadeOut(uint16_t(frames));
    return true;
}

bool SlhTrack::SetColor(uint8_t r, uint8_t g, uint8_t b)
{
    if ((flags & kReady) == 0 || (flags & kRecolouring) != 0 || count < 3 || State() == kStateFading)
        return false;
    // Blocks another request until StepRecolour has finished the sweep towards target.
    flags |= kRecolouring;
    target[0] = r;
    target[1] = g;
    target[2] = b;
    // Segments past the current points take the colour at once; the update sweeps the rest.
    for (int32_t j = int32_t(capacity) - 2; j >= int32_t(count) + 1; --j) {
        const uint32_t first = SegmentStart(uint32_t(j));
        for (uint32_t v = first; v < first + SegmentVertices(uint32_t(j)); ++v)
            vertices[v].color = {float(r), float(g), float(b), 255.0f};
    }
    return true;
}

bool SlhTrack::SetColorAlpha(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if ((flags & kReady) == 0 || State() == kStateFading)
        return false;
    // Compares with the stored colour, not the vertices, so repeating the same call does not
    // overwrite alphas that a tail erase or gradient has changed.
    if (r == colour[0] && g == colour[1] && b == colour[2] && a == colour[3])
        return false;
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const bool clearBase = (flags & kBaseClear) != 0 && (i & 1) != 0;
        vertices[i].color = {float(r), float(g), float(b), clearBase ? 0.0f : float(a)};
    }
    return true;
}

void SlhTrack::SetMode(int32_t mode)
{
    if (mode != 0) {
        flags |= kDistortion;
        // With distortion on, the first coordinate set addresses the screen copy and is filled by
        // WriteDistortionUvs; WriteUvs then writes the second set for the trail's own texture.
        batch.texture = FilmFilter::ScreenCopy();
        batch.texture2 = trailTexture;
    } else {
        flags &= ~kDistortion;
        batch.texture = trailTexture;
        batch.texture2 = nullptr;
    }
    // The second coordinate set is written only beside a second texture: without one the strip's vertices
    // would not match the primitive's format.
    const uint8_t second = mode != 0 && batch.texture2 != nullptr ? 1 : 0;
    for (uint32_t i = 0; i < vertexCount; ++i)
        vertices[i].secondSet = second;
}

void SlhTrack::SetTrailTexture(GcTexture* texture)
{
    trailTexture = texture;
    batch.texture = texture;
}

void SlhTrack::SetColourAlpha(uint32_t rgba, uint8_t alpha)
{
    SetColorAlpha(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), alpha);
}

void SlhTrack::SetOn(bool on)
{
    if (on)
        flags |= kDrawOn;
    else
        flags &= ~kDrawOn;
}

void SlhTrack::SetTexture(GcTexture* texture)
{
    SetTrailTexture(texture);
}

void SlhTrack::SetFlags(uint16_t set, uint16_t clear)
{
    // Clearing comes last, so a bit in both masks ends up clear. Setting kDistortion here does not
    // change the textures; SetMode does both.
    flags = uint16_t((flags | set) & ~clear);
}

void SlhTrack::WriteGeometry()
{
    for (uint32_t j = 0; j + 1 < count; ++j) {
        const float(*weights)[4];
        int32_t first; // the point the weights' first column belongs to
        // With first = -1, column 1 falls on point 0. The start table also needs point 2, so this
        // relies on Update's test for at least three points; with two, the weights used would not
        // sum to 1.
        if (j == 0) {
            weights = coefStart;
            first = -1;
        } else if (j == count - 2) {
            weights = coefEnd;
            first = int32_t(j) - 1;
        } else {
            weights = coefMid;
            first = int32_t(j) - 1;
        }
        Vec3 tips[kInner], bases[kInner];
        for (int32_t i = 0; i < kInner; ++i) {
            Vec3 tip = {0, 0, 0}, base = {0, 0, 0};
            for (int32_t c = 0; c < 4; ++c) {
                const int32_t p = first + c;
                // The first and last weight tables give the missing neighbour no weight.
                if (p < 0 || p >= int32_t(count))
                    continue;
                const float w = weights[i][c];
                tip = {tip.x + tipHistory[p].x * w, tip.y + tipHistory[p].y * w, tip.z + tipHistory[p].z * w};
                base = {base.x + baseHistory[p].x * w, base.y + baseHistory[p].y * w, base.z + baseHistory[p].z * w};
            }
            tips[i] = tip;
            bases[i] = base;
        }
        // Must agree with SegmentStart: for j = 1 the pair is 18, which is vertex 36.
        uint32_t pair = j == 0 ? 0 : 17 * j + 1;
        auto put = [this, &pair](const Vec3& tip, const Vec3& base) {
            EffectTrailVertex& t = vertices[2 * pair];
            EffectTrailVertex& b = vertices[2 * pair + 1];
            t.position = tip;
            b.position = base;
            t.flags |= EffectPrim::kEnabled;
            b.flags |= EffectPrim::kEnabled;
            ++pair;
        };
        // Later segments begin at the point the previous one ended with, so only the first writes
        // its opening pair. Three points make 18 + 17 = 35 pairs, as PairsInUse says.
        if (j == 0)
            put(tipHistory[0], baseHistory[0]);
        for (int32_t i = 0; i < kInner; ++i)
            put(tips[i], bases[i]);
        put(tipHistory[j + 1], baseHistory[j + 1]);
    }
}

void SlhTrack::WriteUvs()
{
    if ((flags & kScroll) != 0) {
        scroll += 0.05f;
        if (scroll > 1.0f)
            scroll -= 1.0f;
    } else {
        scroll = 0.0f;
    }
    const uint32_t pairs = PairsInUse();
    const bool second = (flags & kDistortion) != 0;
    for (uint32_t k = 0; k < pairs; ++k) {
        // u falls from the oldest pair to the newest: with 35 pairs and no scroll it goes from 1
        // to 1/35. v is 0 along the tip and 1 along the base.
        const float u = scroll + 1.0f - float(k) / float(pairs);
        for (uint32_t side = 0; side < 2; ++side) {
            EffectUv& uv = second ? vertices[2 * k + side].uv2 : vertices[2 * k + side].uv;
            uv = {u, float(side)};
        }
    }
}

void SlhTrack::StepRecolour()
{
    for (int32_t j = int32_t(count) - 2; j >= 0; --j) {
        const uint32_t first = SegmentStart(uint32_t(j));
        const EffectColor& c = vertices[first].color;
        // Segments are recoloured whole, so the first vertex stands for the rest. One segment
        // changes per call, newest first: ten points with no segment in the target colour yet take
        // nine updates.
        if (c.r == float(target[0]) && c.g == float(target[1]) && c.b == float(target[2]))
            continue;
        for (uint32_t v = first; v < first + SegmentVertices(uint32_t(j)); ++v) {
            EffectColor& to = vertices[v].color;
            to = {float(target[0]), float(target[1]), float(target[2]), ByteAlpha(to.a)};
        }
        if (j == 0)
            flags &= ~kRecolouring;
        return;
    }
    flags &= ~kRecolouring;
}

void SlhTrack::StepAlpha()
{
    const uint32_t pairs = PairsInUse();
    const bool keepBase = (flags & kBaseClear) == 0;
    if (State() == kStateFading) {
        fadeRemaining -= fadeStep;
        if (fadeRemaining <= 0) {
            fadeRemaining = fadeStep = 0;
            // Reset sets count to 0, so the base clearing later in the same Update has no pairs to
            // visit and Draw skips the trail.
            Reset();
        }
    } else if ((flags & kGradient) != 0) {
        // Colour alpha 255 over 35 pairs steps by about 7.29, from 0 at the oldest pair to 247 at
        // the newest.
        const float step = float(colour[3]) / float(pairs);
        float sum = 0.0f;
        for (uint32_t k = 0; k < pairs; ++k) {
            const float a = ByteAlpha(sum);
            vertices[2 * k].color.a = a;
            if (keepBase)
                vertices[2 * k + 1].color.a = a;
            sum += step;
        }
    } else if ((flags & kTailErase) != 0 && tailMode == 0) {
        // Starts one pair fading per update, from the old end, passing over pairs that are already
        // gone or on their way. Tail mode 1 below does the same a segment at a time.
        for (uint32_t k = 0; k < pairs; ++k) {
            EffectTrailVertex& tip = vertices[2 * k];
            if (tip.color.a == 0.0f || (tip.flags & EffectPrim::kFading) != 0)
                continue;
            StartTailFade(tip);
            if (keepBase)
                StartTailFade(vertices[2 * k + 1]);
            break;
        }
    } else if ((flags & kTailErase) != 0 && tailMode == 1) {
        for (uint32_t j = 0; j + 1 < count; ++j) {
            const uint32_t first = SegmentStart(j);
            // A segment starts on an even vertex, so the lead lies on the tip edge and still shows
            // the segment's progress when the base edge is held at 0.
            const EffectTrailVertex& lead = vertices[first];
            if (lead.color.a == 0.0f || (lead.flags & EffectPrim::kFading) != 0)
                continue;
            for (uint32_t v = first; v < first + SegmentVertices(j); ++v)
                if (keepBase || (v & 1) == 0)
                    StartTailFade(vertices[v]);
            break;
        }
    }
}

void SlhTrack::WriteDistortionUvs()
{
    for (uint32_t i = 0; i < vertexCount; ++i) {
        float x = 0.0f, y = 0.0f, depth = 0.0f;
        GcWorldToScreen(vertices[i].position, &x, &y, &depth);
        const float r1 = float(GameRandom::Range(-100, 100));
        const float r2 = float(GameRandom::Range(-100, 100));
        // Screen position (427, 240) maps to (0.5, 0.5). The random part shifts each coordinate by
        // up to 0.01, drawn afresh per vertex and update, which makes the image shimmer.
        vertices[i].uv = {x / kDistortionWidth + r1 * kJitterUnit, y / kDistortionHeight + r2 * kJitterUnit};
    }
}

void SlhTrack::Update()
{
    // The kill request is tested first, so it is handled even while effects are not allowed to
    // update.
    if (EffectKillIfRequested(*this) || !EffectCanUpdate())
        return;
    if ((flags & (kReady | kUpdateOn)) != (kReady | kUpdateOn))
        return;
    // A frozen trail keeps its last shape and is still drawn, since Draw does not test kFrozen.
    if ((flags & kFrozen) != 0 || count < 3)
        return;
    // Positions come first because WriteDistortionUvs projects them to the screen.
    WriteGeometry();
    if ((flags & kRewriteUv) != 0)
        WriteUvs();
    if ((flags & kRecolouring) != 0)
        StepRecolour();
    StepAlpha();
    // Runs after StepAlpha and on each update, because ShiftTailAlphas also writes alpha to the
    // base vertices.
    if ((flags & kBaseClear) != 0) {
        const uint32_t pairs = PairsInUse();
        for (uint32_t k = 0; k < pairs; ++k)
            vertices[2 * k + 1].color.a = 0.0f;
    }
    if ((flags & kDistortion) != 0)
        WriteDistortionUvs();
    batch.Update();
}

void SlhTrack::Draw()
{
    if ((flags & (kReady | kUpdateOn | kDrawOn)) != (kReady | kUpdateOn | kDrawOn) || count < 3)
        return;
    GcEnableFog(false);
    blend = (flags & kDistortion) != 0 ? 3 : 0;
    GcSetDrawState(0, int32_t(blend), 1, 0, 1);
    for (int32_t i = 0; i < drawCount; ++i)
        batch.Draw();
    EffectDrawEnd();
}

void SlhTrack::OnKill()
{
    // Deleting null is harmless, so this also works after a set-up that stopped halfway.
    delete[] vertices;
    vertices = nullptr;
    delete[] tipHistory;
    tipHistory = nullptr;
    delete[] baseHistory;
    baseHistory = nullptr;
    // The batch links the vertices just deleted, so its list is emptied by hand before it is
    // reset.
    batch.head = batch.tail = nullptr;
    batch.count = 0;
    batch.Reset();
}
