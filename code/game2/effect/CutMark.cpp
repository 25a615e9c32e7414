/*
 * Cuts a model's mesh with the plane of a blade triangle and draws the resulting line while it
 * glows and fades. Spawn checks the input, enters the mark in its owner's slot table and in the
 * list shared by all marks, then runs the first update, which normally makes the cut. After that
 * Update advances time and derives glow and flash from it, while Draw finds the segment ends again
 * from the live vertex caches and draws from them. Draw also steers the slash flash and throws the
 * spark fan, since the line's bounds are worked out there. OnKill undoes both registrations and
 * ends the crackles and the slash flash.
 */
#include "game2/effect/CutMark.h"

#include <algorithm>
#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "engine/core/MathWrappers.h"
#include "game2/actor/Actor.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/SlashHit.h"
#include "game2/effect/SlhSpl.h"
#include "game2/model/Model.h"
#include "game2/model/VertexCache.h"
#include "game2/system/DaRidiziVude.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "platform/crt/CrtRand.h"

// Scale, glow start and glow length, indexed by kind. Kind 0 glows until 0.0667 + 0.2 = 0.267 s
// and ends at about 0.433 s; kind 2 glows until 0.483 s and ends at 0.65 s.
const CutMark::KindRow CutMark::kKinds[3] = {
    {1.0f, 0.0666667f, 0.2f},
    {2.1f, 0.1f, 0.2333333f},
    {3.6f, 0.2f, 0.2833334f},
};

namespace {

constexpr uint32_t kCacheKind = 1; // transformed positions
constexpr uint32_t kPlainColour = 0xFFC878FFu; // (255, 200, 120, 255)
// Hold and fade add up to kEndAfterGlow (0.05 + 0.1167 = 0.1667), so the outline reaches zero just
// as the mark ends. Change the three together.
constexpr float kOutlineHold = 0.05f;
constexpr float kOutlineFade = 0.1166667f;
constexpr float kEndAfterGlow = 0.1666667f;
// The two cosines bound the ramp in DrawLines, whose divisor 0.34203917 is their difference; a
// change to either needs a new divisor.
constexpr float kCos50 = 0.6427397f;
constexpr float kCos10 = 0.9847789f;
// Serves as the smallest usable difference of plane distances along an edge and as the smallest
// usable normal length of a mesh triangle.
constexpr float kParallel = 0.000999f;
// One quads primitive holds at most this many points.
constexpr int32_t kMaxPoints = 16383;
constexpr uint32_t kRestoredLineWidth = 2;

// Newest first with no gaps: the used entries come before the empty ones. ListAsRecent and Unlist
// both keep it so.
Task* g_recent[CutMark::kRecent] = {};

bool IsBossOwned(const Task* task)
{
    // The cast holds because nothing but CutMarks enters the list. The owner is read here, so it
    // has to outlive its listed marks.
    const auto* mark = static_cast<const CutMark*>(task);
    return mark->owner != nullptr && Actor::IsBossKind(mark->owner->kind);
}

int32_t OwnerClass(const Actor* owner)
{
    if (owner == nullptr)
        return 0;
    if (owner->kind == 1000)
        return 3;
    if (Actor::IsGruntKind(owner->kind))
        return 1;
    return Actor::IsBossKind(owner->kind) ? 2 : 0;
}

// The newest mark becomes entry 0. Without an empty entry the oldest mark of an owner that is not a boss
// ends (its on-kill empties its entry); with only bosses' marks listed the oldest simply leaves the list.
void ListAsRecent(CutMark* mark)
{
    // With A B C D E listed, E a boss's and D a grunt's, D is ended and its on-kill closes the gap
    // to A B C E; the shift then gives new A B C E. If all five belong to bosses, E is overwritten
    // and goes on running unlisted.
    int32_t free = 0;
    while (free < CutMark::kRecent && g_recent[free] != nullptr)
        ++free;
    if (free == CutMark::kRecent) {
        for (int32_t i = CutMark::kRecent - 1; i >= 0; --i) {
            if (!IsBossOwned(g_recent[i])) {
                g_recent[i]->Kill();
                break;
            }
        }
        free = CutMark::kRecent - 1;
    }
    for (int32_t i = free; i > 0; --i)
        g_recent[i] = g_recent[i - 1];
    g_recent[0] = mark;
}

void Unlist(const Task* mark)
{
    for (int32_t i = 0; i < CutMark::kRecent; ++i) {
        if (g_recent[i] != mark)
            continue;
        // Closes the gap so that the used entries stay together. The index then steps back,
        // because the entry moved into this place has not been compared yet. A mark that already
        // dropped off the list matches nothing, and the list stays as it is.
        for (int32_t j = i; j + 1 < CutMark::kRecent; ++j)
            g_recent[j] = g_recent[j + 1];
        g_recent[CutMark::kRecent - 1] = nullptr;
        --i;
    }
}

Vec3 Load(const float* p)
{
    return {p[0], p[1], p[2]};
}

// R + (Q - R) t: the end on the edge from its second point toward its first.
Vec3 EndPoint(const CutMark::End& end)
{
    // Both mesh points are read through the stored pointers at each call, so the result moves with
    // the animated vertices while t stays fixed.
    const Vec3 r = Load(end.second);
    return geom::AddScaled(r, geom::Sub(Load(end.first), r), end.t);
}

Vec3 ReferencePoint(Actor& owner)
{
    const Vec3* navel = owner.GetNavelPositionRef();
    return navel != nullptr ? *navel : owner.position;
}

// The camera's viewing direction, eye toward target.
Vec3 CameraForward()
{
    const Vec3 d = geom::Sub(GcRender.cameraTarget, GcRender.cameraEye);
    const float length = SqrtF(geom::LengthSq(d));
    // With eye and target at the same point there is no direction to normalise, so -Z stands in
    // and the division by zero is avoided.
    return length > 0.0f ? geom::Scale(d, 1.0f / length) : Vec3{0, 0, -1};
}

} // namespace

CutMark::CutMark() : Task(kClassIndex) {}

Task* const* CutMark::RecentList()
{
    return g_recent;
}

void CutMark::ForgetRecent()
{
    for (Task*& entry : g_recent)
        entry = nullptr;
}

CutMark* CutMark::Spawn(Model* model, Actor* owner, const Vec3 triangle[3], uint32_t colour, int32_t kind,
                        bool plain, float size)
{
    // The slot is looked for before anything is created, so a refused mark leaves nothing to undo.
    // Without an owner there is no limit of ten.
    int32_t slot = 0;
    if (owner != nullptr) {
        while (slot < kOwnerSlots && owner->attachedTasks[slot] != nullptr)
            ++slot;
        if (slot == kOwnerSlots)
            return nullptr;
    }
    // The cross product's length is twice the triangle's area: perpendicular edges of 0.02 and
    // 0.04 give 0.0008 and are refused. The negated comparison also turns away a NaN.
    Vec3 n = geom::Cross(geom::Sub(triangle[1], triangle[0]), geom::Sub(triangle[2], triangle[0]));
    const float length = SqrtF(geom::LengthSq(n));
    if (!(length > 0.001f))
        return nullptr;
    n = geom::Scale(n, 1.0f / length);

    CutMark* mark = new CutMark();
    mark->model = model;
    mark->owner = owner;
    mark->ownerClass = OwnerClass(owner);
    // A plain mark ignores the caller's colour.
    mark->colour = plain ? kPlainColour : colour;
    for (int32_t i = 0; i < 3; ++i)
        mark->triangle[i] = triangle[i];
    mark->planeNormal = n;
    // With this offset, dot(n, p) + planeOffset is the signed distance of p from the plane, zero
    // at all three blade points.
    mark->planeOffset = -geom::Dot(n, triangle[0]);
    // triangle[1] acts as the apex: the direction runs from it to the middle of the opposite side,
    // so the order of the blade points matters.
    const Vec3 middle = geom::Scale(geom::Add(triangle[0], triangle[2]), 0.5f);
    mark->cutDirection = geom::Normalise(geom::Sub(middle, triangle[1]));
    // kind indexes kKinds without further checks later on, so it has to be put in range here.
    mark->kind = kind >= 0 && kind <= 2 ? kind : 0;
    mark->plain = plain ? 1 : 0;
    mark->size = size;

    mark->crackles = MetalElect::Create();
    // Marks on owners of class 3 get no slash flash, so flashQuad stays null and later uses test
    // for that.
    if (mark->ownerClass != 3)
        mark->flashQuad = SlashHit::Spawn(mark->cutDirection, mark->planeNormal, size, owner);
    if (owner != nullptr)
        owner->attachedTasks[slot] = mark;
    ListAsRecent(mark);
    // The first update makes the cut; it may also end the mark at once (its grunt is already dying).
    const TaskHandle handle(mark);
    // The slot and the list entry are filled in before this call, so that a mark ended by its
    // first update is removed from both by OnKill. If EffectCanUpdate refuses, cutDone stays 0 and
    // a later update makes the cut.
    mark->Update();
    return handle.IsValid() ? mark : nullptr;
}

// Appends to segments from segmentCount on, so the caller resets the count first. A missing model,
// or one without usable caches, yields 0.
int32_t CutMark::CutCaches()
{
    if (model == nullptr || !model->UseVertexCache(kCacheKind))
        return 0;
    VertexCacheList list;
    if (model->ListVertexCaches(kCacheKind, list, false) <= 0)
        return 0;
    static constexpr int32_t kEdges[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    // The cache list ends with a null pointer. Both loops test segmentCount, so a dense mesh stops
    // at 299 segments and the rest of the cut is left out.
    for (VertexCache** c = list.caches; *c != nullptr && segmentCount < kMaxSegments; ++c) {
        const VertexCache& cache = **c;
        for (uint32_t i = 0; i < cache.triangleCount && segmentCount < kMaxSegments; ++i) {
            float* corners[3];
            // These are addresses of the corner positions, not copies. The segments store them,
            // which is what lets Draw follow the animation.
            cache.GetTriangleCornerAddresses(i, corners);
            End crossed[3];
            int32_t count = 0;
            for (int32_t e = 0; e < 3; ++e) {
                const float* q = corners[kEdges[e][0]];
                const float* r = corners[kEdges[e][1]];
                const Vec3 qv = Load(q), rv = Load(r);
                // An edge whose two points coincide has no direction and cannot be crossed.
                if (qv.x == rv.x && qv.y == rv.y && qv.z == rv.z)
                    continue;
                // a and b are signed distances from the plane. A positive product means both
                // points lie on the same side; a product of zero passes, so a corner exactly on
                // the plane counts. The second test drops edges nearly parallel to the plane, for
                // which the division below would be unstable.
                const float a = geom::Dot(planeNormal, qv) + planeOffset;
                const float b = geom::Dot(planeNormal, rv) + planeOffset;
                if (a * b > 0.0f || !(std::fabs(a - b) > kParallel))
                    continue;
                // Solves b + (a - b) t = 0, measured from r toward q. With a = 3 and b = -1, t = 1
                // / 4, and the distance there is -1 + 4 * 0.25 = 0.
                const float t = -b / (a - b);
                if (t < 0.0f || t > 1.0f)
                    continue;
                crossed[count++] = {geom::AddScaled(rv, geom::Sub(qv, rv), t), q, r, t};
            }
            // A triangle whose first two edges both miss the plane cannot be cut by it.
            if (count != 2)
                continue;
            const Vec3 p0 = Load(corners[0]);
            Vec3 normal = geom::Cross(geom::Sub(Load(corners[1]), p0), geom::Sub(Load(corners[2]), p0));
            const float length = SqrtF(geom::LengthSq(normal));
            // The zero normal of a sliver is a signal as well: Draw gives such a segment no bolts.
            normal = length > kParallel ? geom::Scale(normal, 1.0f / length) : Vec3{0, 0, 0};
            segments[segmentCount++] = {crossed[0], crossed[1], normal};
        }
    }
    VertexCacheList::Free(list);
    return segmentCount;
}

void CutMark::ComputeCut()
{
    // CutCaches adds to this count, and a result of 0 from it means that the blade's own plane met
    // no triangle.
    segmentCount = 0;
    if (CutCaches() == 0 && owner != nullptr) {
        // The blade passed beside the body: the plane is laid through the owner's middle instead.
        const Vec3 centroid = geom::Scale(geom::Add(geom::Add(triangle[0], triangle[1]), triangle[2]), 1.0f / 3.0f);
        // Moves the triangle's centroid to one unit above the reference point. With the centroid
        // at (2, 5, 0) and the navel at (0, 4, 0) the shift is (-2, 0, 0), so the centroid lands
        // at (0, 5, 0).
        const Vec3 shift = geom::Add(geom::Sub(ReferencePoint(*owner), centroid), Vec3{0, 1, 0});
        for (Vec3& p : triangle)
            p = geom::Add(p, shift);
        // Moving the triangle leaves its normal unchanged, so only the offset needs computing
        // again.
        planeOffset = -geom::Dot(planeNormal, triangle[0]);
        CutCaches();
    }
    // Set even when nothing was hit, so the mesh is not searched again; Draw then stops at
    // segmentCount 0.
    cutDone = 1;
}

void CutMark::StepGlow()
{
    const KindRow& row = kKinds[kind];
    const float s = row.glowStart, l = row.glowLength, e = s + l;
    // Glow is 1 until the start and falls to 0 over the glow length, while the outline rises over
    // the same span. For kind 0 at 0.1667 s, (0.1667 - 0.0667) / 0.2 = 0.5, so glow and flash are
    // both 0.5 and glowAlpha is 30.
    glow = 1.0f - std::clamp((time - s) / l, 0.0f, 1.0f);
    // The alpha peaks at 60 of 255. Truncation makes it 0 once glow is below 1/60, so the glow
    // parts of Draw stop slightly before the glow's nominal end.
    glowAlpha = int32_t(glow * 60.0f);
    if (time < s)
        flash = 0.0f;
    else if (time < e)
        flash = (time - s) / l;
    else if (time < e + kOutlineHold)
        flash = 1.0f;
    else if (time < e + kEndAfterGlow)
        flash = 1.0f - (time - (e + kOutlineHold)) / kOutlineFade;
    else
        flash = 0.0f;
}

void CutMark::Update()
{
    if (!EffectCanUpdate())
        return;
    // Time follows the game's time scale: one update adds 1/60 s at scale 1 and half of that at
    // 0.5, so slow motion stretches the whole mark.
    time += DaRidiziVude::gameTimeScale * (1.0f / 60.0f);
    visible = model != nullptr && model->IsVisible() ? 1 : 0;
    if (cutDone == 0)
        ComputeCut();
    StepGlow();
    const KindRow& row = kKinds[kind];
    // ownerClass 1 is given only to a mark that has an owner, so owner is not null where its
    // lifeState is read.
    if (time >= row.glowStart + row.glowLength + kEndAfterGlow || (ownerClass == 1 && owner->lifeState == 2))
        Kill();
}

void CutMark::Draw()
{
    // Segments exist only if a model was cut, so model is not null past this test.
    if (cutDone == 0 || visible == 0 || segmentCount == 0)
        return;
    // Caches released under the mark (the body dropped them) leave its edges behind: nothing more is drawn.
    if ((model->builtCacheKinds & (1u << kCacheKind)) == 0 || !model->UseVertexCache(kCacheKind))
        return;
    const KindRow& row = kKinds[kind];
    // One buffer shared by all marks and overwritten by each Draw, so its contents are good only
    // within the current call. This relies on drawing from a single thread.
    static Vec3 ends[kMaxSegments][2];
    for (int32_t i = 0; i < segmentCount; ++i) {
        Segment& s = segments[i];
        s.a.point = EndPoint(s.a);
        s.b.point = EndPoint(s.b);
        ends[i][0] = s.a.point;
        ends[i][1] = s.b.point;
        if (plain != 0 || glowAlpha <= 0 || crackles == nullptr)
            continue;
        // The chance of a bolt grows with the time scale: about one segment in ten per draw at
        // scale 1, one in twenty at 0.5, none at 0.
        if (float(CrtRand()) / 32768.0f >= DaRidiziVude::gameTimeScale * 0.1f)
            continue;
        if (s.normal.x == 0.0f && s.normal.y == 0.0f && s.normal.z == 0.0f)
            continue;
        const float k = row.scale;
        const int32_t r1 = CrtRand() % 2;
        // At full glow kind 0 gets lengths of about 0.019 or 0.038. Width takes k twice: 0.1 to
        // 0.5 for kind 0, but 3.6 * 3.6 * 0.1 = 1.3 up to 6.5 for kind 2.
        const float length = (glow + 0.901f) * float(r1 + 1) * 0.01f * k;
        const float width = glow * k * float(CrtRand() % 5 + 1) * 0.1f * k;
        if (time < row.glowStart + row.glowLength) {
            // The colour word is 0xRRGGBBAA, so the shifts take red, green and blue and leave out
            // the alpha.
            const uint8_t rgb[3] = {uint8_t(colour >> 24), uint8_t(colour >> 16), uint8_t(colour >> 8)};
            crackles->AddBolt(s.a.point, geom::AddScaled(s.a.point, s.normal, length), rgb, width,
                              int32_t(k * 4.0f), k * 1.4f);
        }
    }

    DrawLines(ends);
    if (glowAlpha > 0)
        DrawSparkles(ends);

    if (glowAlpha > 0) {
        // The box around all segment ends supplies the centre for the flash and the fan. Half its
        // diagonal is the fan's radius: a box of 3 by 4 by 0 has a diagonal of 5 and gives 2.5.
        Vec3 low = ends[0][0], high = ends[0][0];
        for (int32_t i = 0; i < segmentCount; ++i)
            for (const Vec3& p : ends[i]) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            }
        const Vec3 centre = geom::Scale(geom::Add(low, high), 0.5f);
        if (flashQuad != nullptr) {
            // The slash flash is handed its place, level and colour anew in each draw with glow,
            // which keeps it on the moving cut.
            flashQuad->position = centre;
            flashQuad->level = kind;
            flashQuad->colour = colour;
        }
        if (fanSpawned == 0 && plain == 0) {
            const float radius = SqrtF(geom::LengthSq(geom::Sub(high, low))) * 0.5f;
            SlhSpl::Spawn(kind, centre, cutDirection, planeNormal, radius, colour, size);
            // Draw runs many times during the glow, so this flag keeps the fan to one per mark.
            fanSpawned = 1;
        }
    }
    // Puts back the line width and blend preset changed above, so that later drawing does not
    // inherit them.
    GxSetPrimitiveSize(kRestoredLineWidth, 0);
    EffectDrawEnd();
    GcSetBlendPreset(3);
}

void CutMark::DrawLines(const Vec3 (*ends)[2])
{
    const float scale = kKinds[kind].scale * size;
    const Vec3 forward = CameraForward();
    GcEnableFog(false);
    GcSetDrawState(0, 0, 0, 0, 1);
    // size is already part of scale, so it counts squared here: kind 0 gives 24 at size 1 and 96
    // at size 2. The clamp keeps the value within 0 to 255.
    const float width = 24.0f * scale * size;
    GxSetPrimitiveSize(width <= 0.0f ? 0u : width >= 255.0f ? 255u : uint32_t(width), 0);
    // Two vertices per segment, at most 598. The loops below must write exactly this many between
    // the draw set-up and GxEnd.
    const uint16_t vertices = uint16_t(segmentCount * 2);
    // Lifted toward the camera so the line is not lost in the surface it lies on.
    const Vec3 lift = geom::Scale(forward, -0.25f);

    if (flash > 0.0f) {
        // Darkest where the cut is seen across, gone where it runs toward the eye.
        GcSetBlendPreset(1);
        GcSetTextureDraw(0, nullptr, 1, vertices, true, false, nullptr, false);
        for (int32_t i = 0; i < segmentCount; ++i) {
            const Vec3 a = geom::Add(ends[i][0], lift), b = geom::Add(ends[i][1], lift);
            const Vec3 d = geom::Normalise(geom::Sub(b, a));
            // c is near 1 where the segment runs along the view, and there across becomes 1 and
            // the grey 0. For c = 0.8, across is 0.157 / 0.342 = 0.46, and at full flash the grey
            // is 0.54 * 40, truncated to 21.
            const float c = std::fabs(geom::Dot(d, forward));
            const float across = c <= kCos50 ? 0.0f : c >= kCos10 ? 1.0f : (c - kCos50) / 0.34203917f;
            const uint32_t g = uint32_t(int32_t((1.0f - across) * flash * 40.0f)) & 0xFFu;
            const uint32_t grey = g << 24 | g << 16 | g << 8 | 0xFFu;
            GxWrite3f32(a.x, a.y, a.z);
            GxWriteColor(grey);
            GxWrite3f32(b.x, b.y, b.z);
            GxWriteColor(grey);
        }
        GxEnd();
    }
    if (glowAlpha > 0) {
        GcSetBlendPreset(0);
        // The glow's alpha replaces the alpha byte of the mark's colour.
        const uint32_t core = (colour & 0xFFFFFF00u) | uint32_t(glowAlpha);
        GcSetTextureDraw(0, nullptr, 1, vertices, true, false, nullptr, false);
        for (int32_t i = 0; i < segmentCount; ++i) {
            const Vec3 a = geom::Add(ends[i][0], lift), b = geom::Add(ends[i][1], lift);
            GxWrite3f32(a.x, a.y, a.z);
            GxWriteColor(core);
            GxWrite3f32(b.x, b.y, b.z);
            GxWriteColor(core);
        }
        GxEnd();
    }
}

void CutMark::DrawSparkles(const Vec3 (*ends)[2])
{
    // The spacing below is a multiple of size and is divided by, so a size of zero cannot go
    // further.
    if (!(size > 0.0f))
        return;
    const float scale = kKinds[kind].scale * size;
    const Vec3 lift = geom::Scale(CameraForward(), -0.25f);
    static float spacing[kMaxSegments];
    static int32_t counts[kMaxSegments];
    static float sizes[kMaxSegments];
    int32_t total = 0;
    for (int32_t i = 0; i < segmentCount; ++i) {
        const float length = SqrtF(geom::LengthSq(geom::Sub(ends[i][1], ends[i][0])));
        // At size 1 the points are 0.05 apart, so a segment of length 1 gets 20. Length 5 would
        // need 100, above the limit of 64: the spacing grows by 100 / 64 + 1 = 2.5625 to 0.128,
        // which leaves 39.
        float d = size * 0.05f;
        int32_t e = int32_t(length / d);
        while (e > kMaxPointsPerSegment) {
            d *= float(e) / float(kMaxPointsPerSegment) + 1.0f;
            e = int32_t(length / d);
        }
        // The random factor runs from 0.2 to 1.3, for kind 1 from 0.2 to 1.0, and for a plain mark
        // from 0.9 to 1.1. The plain case is tested last and so wins over kind 1.
        float p = float(CrtRand()) * 1.0999999f / 32767.0f + 0.2f;
        if (kind == 1)
            p = float(CrtRand()) * 0.8f / 32767.0f + 0.2f;
        if (plain != 0)
            p = 1.1f - float(CrtRand()) * 0.20000005f / 32767.0f;
        spacing[i] = d;
        // 299 segments of 64 points would be 19136, so the total is capped at 16383. Four vertices
        // each make 65532, which still fits the 16-bit vertex count; segments past the cap get no
        // points.
        counts[i] = std::min(e, kMaxPoints - total);
        // Multiplying by glow shrinks the sparkles as the glow dies.
        sizes[i] = p * 0.675f * glow * scale;
        total += counts[i];
    }
    if (total == 0)
        return;
    GcSetBlendPreset(0);
    GcSetTextureDraw(0, EffectClassTexture(kClassIndex, 0), 6, uint16_t(total * 4), true, false, nullptr, false);
    const uint32_t core = (colour & 0xFFFFFF00u) | uint32_t(glowAlpha);
    static constexpr float kCorners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int32_t i = 0; i < segmentCount; ++i) {
        const Vec3 a = geom::Add(ends[i][0], lift);
        const Vec3 d = geom::Normalise(geom::Sub(ends[i][1], ends[i][0]));
        Vec3 offsets[4];
        // All points of a segment share one size, so the four corners are turned toward the camera
        // once and then only added to each point.
        for (int32_t c = 0; c < 4; ++c) {
            const Vec3 local = {kCorners[c][0] * sizes[i], kCorners[c][1] * sizes[i], 0.0f};
            Mtx34MultVec(&GcRender.billboard, &local, &offsets[c]);
        }
        for (int32_t k = 0; k < counts[i]; ++k) {
            const Vec3 at = geom::AddScaled(a, d, spacing[i] * float(k));
            for (int32_t c = 0; c < 4; ++c) {
                const Vec3 v = geom::Add(at, offsets[c]);
                GxWrite3f32(v.x, v.y, v.z);
                GxWriteColor(core);
                GxWrite2f32(kUv[c][0], kUv[c][1]);
            }
        }
    }
    GxEnd();
}

void CutMark::OnKill()
{
    // Pointers are cleared after the kill so that nothing here can reach the ended tasks. The
    // spark fan is not held by the mark and runs on by itself.
    if (crackles != nullptr)
        crackles->Kill();
    if (flashQuad != nullptr)
        flashQuad->Kill();
    crackles = nullptr;
    flashQuad = nullptr;
    Unlist(this);
    if (owner != nullptr) {
        // A slot left filled would keep pointing at the ended mark and count against the owner's
        // ten.
        for (Task*& slot : owner->attachedTasks)
            if (slot == this)
                slot = nullptr;
    }
}
