/*
 * Lights up the cut faces of a severed body with an edge sparkle, a fading fill and electric
 * bolts. Spawn collects the model's cut-face nodes into sections; each Draw then rebuilds a
 * section's mesh from its vertex cache, merges equal points, finds the outline and draws from
 * that. Update runs the timers and starts the spark fan and slash flash, but only after a Draw has
 * stored the first section's centre, so the two depend on each other. The newest flashes share one
 * list, and a new one ends the oldest when the list is full. OnKill gives back the caches, the
 * bolts and the list entry.
 */
#include "game2/effect/DanmenFlash.h"

#include <cstdio>

#include "console/gx/GxPrimitive.h"
#include "engine/core/MathWrappers.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/SlashHit.h"
#include "game2/effect/SlhSpl.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VertexCache.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr uint32_t kDanmenCacheKind = 3; // transformed positions and normals
constexpr int32_t kNodeNames = 10;
// One triangles primitive holds at most this many corners.
constexpr size_t kMaxFillCorners = 65535;

// Newest first and without gaps, so a filled last entry means that the list is full.
Task* g_recentFlashes[DanmenFlash::kRecent] = {};

void UnlistFlash(const Task* flash)
{
    for (int32_t i = 0; i < DanmenFlash::kRecent; ++i) {
        if (g_recentFlashes[i] != flash)
            continue;
        for (int32_t j = i; j + 1 < DanmenFlash::kRecent; ++j)
            g_recentFlashes[j] = g_recentFlashes[j + 1];
        g_recentFlashes[DanmenFlash::kRecent - 1] = nullptr;
        // The entry that moved into this place still has to be compared.
        --i;
    }
}

// Every channel of the colour word times f, truncated.
uint32_t ScaledColour(uint32_t colour, float f)
{
    uint32_t out = 0;
    for (int32_t shift = 24; shift >= 0; shift -= 8) {
        // Alpha is scaled along with the colour: 0xFF804020 at 0.5 becomes 0x7F402010, with 127.5
        // cut to 127. Results outside 0 to 255 are clamped so that no channel spills into its
        // neighbour.
        const float c = float(colour >> shift & 0xFFu) * f;
        out |= (c <= 0.0f ? 0u : c >= 255.0f ? 255u : uint32_t(c)) << shift;
    }
    return out;
}

bool SamePosition(const Vec3& a, const Vec3& b)
{
    // Exact equality is intended for corners that carry the same coordinates; points that are
    // merely close stay separate.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

DanmenFlash::DanmenFlash() : Task(kClassIndex) {}

Task* const* DanmenFlash::RecentList()
{
    return g_recentFlashes;
}

void DanmenFlash::ForgetRecent()
{
    for (Task*& entry : g_recentFlashes)
        entry = nullptr;
}

float DanmenFlash::StrengthAt(int32_t timer)
{
    // Full for 30 frames, then a straight fall to 0 at frame 70; frame 50 gives 1 - 20 / 40 = 0.5.
    if (timer < 30)
        return 1.0f;
    if (timer >= 70)
        return 0.0f;
    return 1.0f - float(timer - 30) / 40.0f;
}

float DanmenFlash::FillFadeAt(int32_t timer)
{
    if (timer < 90)
        return 1.0f;
    // -1 rather than 0 marks the end, because DrawFill skips negative values only. Frame 110 gives
    // 0.5.
    if (timer >= 130)
        return -1.0f;
    return 1.0f - float(timer - 90) / 40.0f;
}

DanmenFlash* DanmenFlash::Spawn(Model* model, const Vec3& direction, int32_t fanType, uint32_t colour, Actor* owner)
{
    DanmenFlash* flash = new DanmenFlash();
    // The kill runs OnKill, which takes the old flash off the list, so the shift below loses
    // nothing.
    if (g_recentFlashes[kRecent - 1] != nullptr)
        g_recentFlashes[kRecent - 1]->Kill();
    for (int32_t i = kRecent - 1; i > 0; --i)
        g_recentFlashes[i] = g_recentFlashes[i - 1];
    g_recentFlashes[0] = flash;

    flash->model = model;
    flash->colour = colour;
    flash->direction = direction;
    flash->fanType = fanType;
    flash->owner = owner;
    flash->bolts = MetalElect::Create();
    bool made = flash->bolts != nullptr;

    int32_t found = 0;
    // Tries "DAN00" to "DAN09" and packs the nodes found into the first sections, so gaps in the
    // numbering do no harm. Without a model or a matching node the flash still exists, but its
    // sections are skipped until its lifetime runs out.
    for (int32_t i = 0; i < kNodeNames && found < kSections && model != nullptr; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "DAN0%d", i);
        if (ModelNode* node = model->FindNodeByName(name))
            flash->sections[found++].node = node;
    }
    for (DanmenSection& section : flash->sections) {
        section.bolts = MetalElect::Create();
        // Create is called before the result is combined, so each section gets its attempt even
        // after an earlier failure.
        made = made && section.bolts != nullptr;
        section.texture = EffectClassTexture(kLoaderIndex, 0);
        section.colour = colour;
    }
    if (!made) {
        // OnKill copes with a half-built flash: it tests each bolt pointer and takes the new entry
        // off the list.
        flash->Kill();
        return nullptr;
    }
    return flash;
}

bool DanmenFlash::BuildSection(DanmenSection& section)
{
    // The flag records that this flash built the cache, which OnKill later uses to decide on its
    // release. A failed build is tried again at the next draw.
    if (section.cacheBuilt == 0 && ModelNode::BuildVertexCache(section.node, kDanmenCacheKind, false, false))
        section.cacheBuilt = 1;
    // Brought up to date at each draw, so the section follows the body's movement.
    ModelNode::UpdateVertexCache(section.node, kDanmenCacheKind, false, false);
    VertexCacheList list;
    if (ModelNode::ListVertexCaches(section.node, kDanmenCacheKind, list, false, false, false) <= 0)
        return false;
    size_t triangles = 0;
    for (VertexCache** c = list.caches; *c != nullptr; ++c)
        triangles += (*c)->triangleCount;
    // Three corners per triangle is the upper bound for both arrays, so neither grows during the
    // loop.
    section.vertices.reserve(triangles * 3);
    section.triangles.reserve(triangles * 3);
    for (VertexCache** c = list.caches; *c != nullptr; ++c) {
        const VertexCache& cache = **c;
        for (uint32_t t = 0; t < cache.triangleCount; ++t) {
            for (int32_t corner = 0; corner < 3; ++corner) {
                const uint32_t v = uint32_t(cache.triangles[t * 3 + uint32_t(corner)]);
                const Vec3 position = cache.OutputPosition(v);
                int32_t index = 0;
                const int32_t count = int32_t(section.vertices.size());
                // Merges corners at the same position into one vertex, which keeps the normal of
                // its first appearance. A quad of two triangles has six corners but ends with four
                // vertices and six indices. FindOutline needs this, since it recognises shared
                // edges by equal indices. The search is linear, so the cost rises steeply with the
                // vertex count.
                while (index < count && !SamePosition(section.vertices[size_t(index)].position, position))
                    ++index;
                if (index == count)
                    section.vertices.push_back({position, cache.OutputNormal(v)});
                section.triangles.push_back(index);
            }
        }
    }
    VertexCacheList::Free(list);
    return true;
}

void DanmenFlash::FindOutline(DanmenSection& section)
{
    // Three edges per triangle with two indices each is twice the index count, so this reserve
    // covers the worst case.
    section.edges.reserve(section.triangles.size() * 2);
    static constexpr int32_t kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (size_t t = 0; t + 2 < section.triangles.size(); t += 3) {
        for (const auto& pair : kPairs) {
            const int32_t a = section.triangles[t + size_t(pair[0])];
            const int32_t b = section.triangles[t + size_t(pair[1])];
            bool shared = false;
            for (size_t e = 0; e + 1 < section.edges.size(); e += 2) {
                int32_t* edge = &section.edges[e];
                // An edge met a second time, in either direction, lies between two triangles and
                // is struck out. Triangles 0 1 2 and 0 2 3 share edge 0-2, which leaves 0-1, 1-2,
                // 0-3 and 2-3 as the outline.
                if ((edge[0] == a && edge[1] == b) || (edge[0] == b && edge[1] == a)) {
                    // Struck edges stay in the array as -1 pairs. Real indices are never negative,
                    // so these pairs match nothing later, and DrawSparkle has to skip them.
                    edge[0] = edge[1] = -1;
                    shared = true;
                    break;
                }
            }
            if (!shared) {
                section.edges.push_back(a);
                section.edges.push_back(b);
            }
        }
    }
}

bool DanmenFlash::ComputeCentre(DanmenSection& section)
{
    // An empty section has no average; the division below would be by zero, and there would be no
    // first normal to read.
    if (section.vertices.empty())
        return false;
    Vec3 sum = {0, 0, 0};
    for (const DanmenVertex& v : section.vertices)
        sum = geom::Add(sum, v.position);
    section.centre = geom::Scale(sum, 1.0f / float(section.vertices.size()));
    section.firstNormal = section.vertices[0].normal;
    return true;
}

void DanmenFlash::Update()
{
    if (!EffectCanUpdate())
        return;
    time += GameFrame.frames;
    // Ends before the sections are touched, so an expired flash starts no new fan or slash flash.
    if (time > kLifetime) {
        Kill();
        return;
    }
    for (DanmenSection& section : sections) {
        if (section.node == nullptr)
            continue;
        section.timer += GameFrame.frames;
        section.strength = StrengthAt(section.timer);
    }
    const DanmenSection& first = sections[0];
    // The centre comes from Draw, so the extras start at the first update after section 0 was
    // drawn with geometry. If that never happens, they do not start at all.
    if (extrasStarted == 0 && first.centreKnown != 0) {
        SlhSpl::Spawn(fanType, first.centre, direction, first.firstNormal, 0.0f, colour, 1.0f);
        slashFlash = SlashHit::Spawn(direction, first.firstNormal, 1.0f, nullptr);
        slashFlash->position = first.centre;
        slashFlash->level = fanType;
        slashFlash->colour = colour;
        // The handle lets OnKill find out whether the slash flash still exists before using the
        // pointer.
        slashFlashHandle = TaskHandle(slashFlash);
        extrasStarted = 1;
    }
}

void DanmenFlash::Draw()
{
    for (DanmenSection& section : sections) {
        if (section.node == nullptr)
            continue;
        // The arrays are refilled from nothing at each draw, since BuildSection and FindOutline
        // only append. Clearing keeps their memory for reuse.
        section.vertices.clear();
        section.edges.clear();
        section.triangles.clear();
        if (!BuildSection(section))
            continue;
        FindOutline(section);
        // Taken once, from the first draw that yields vertices; later movement does not change the
        // stored centre.
        if (section.centreKnown == 0 && ComputeCentre(section))
            section.centreKnown = 1;
        // Sparkles and bolts stop at frame 70 of the section's timer, while the fill goes on
        // fading until frame 130.
        if (section.strength > 0.0f)
            DrawSparkle(section);
        DrawFill(section);
        if (section.strength > 0.0f)
            EmitBolts(section);
    }
}

void DanmenFlash::DrawSparkle(const DanmenSection& section)
{
    int32_t total = 0;
    for (size_t e = 0; e + 1 < section.edges.size(); e += 2) {
        const int32_t a = section.edges[e], b = section.edges[e + 1];
        if (a < 0)
            continue;
        const Vec3 span = geom::Sub(section.vertices[size_t(b)].position, section.vertices[size_t(a)].position);
        // Twenty points per unit of edge length, truncated: length 1 gives 20, and an edge shorter
        // than 0.05 gives none. The batch is opened with this total, so the second loop has to use
        // the same formula.
        total += int32_t(SqrtF(geom::LengthSq(span)) * 20.0f);
    }
    if (total <= 0)
        return;
    GcSetBlendPreset(0);
    GcSetZState(true, false, 3);
    GcEnableFog(false);
    const uint32_t shade = ScaledColour(section.colour, section.strength);
    GcBeginSpriteBatch(total, section.texture, true);
    for (size_t e = 0; e + 1 < section.edges.size(); e += 2) {
        const int32_t a = section.edges[e], b = section.edges[e + 1];
        if (a < 0)
            continue;
        const Vec3 from = section.vertices[size_t(a)].position;
        const Vec3 span = geom::Sub(section.vertices[size_t(b)].position, from);
        const int32_t n = int32_t(SqrtF(geom::LengthSq(span)) * 20.0f);
        for (int32_t k = n - 1; k >= 0; --k) {
            // k / n runs from (n - 1) / n down to 0, so the far end is left to a neighbouring
            // edge. With n = 0 the loop does not run and nothing is divided by zero.
            const Vec3 at = geom::AddScaled(from, span, float(k) / float(n));
            // Sizes vary at random from 0.045 to 4.5, anew for each point and draw, which makes
            // the edge flicker.
            const float size = (float(CrtRand()) * 0.99f / 32767.0f + 0.01f) * 4.5f;
            GcDrawBillboard3D(section.texture, shade, at.x, at.y, at.z, size);
        }
    }
    GcEndSpriteBatch();
    EffectDrawEnd();
    GcSetBlendPreset(3);
}

void DanmenFlash::DrawFill(const DanmenSection& section)
{
    const float fade = FillFadeAt(section.timer);
    const size_t corners = section.triangles.size();
    // The corner count is passed on as 16 bits, so a section beyond 65535 corners is left unfilled
    // rather than drawn with a wrapped count.
    if (fade < 0.0f || corners == 0 || corners > kMaxFillCorners)
        return;
    const uint32_t shade = ScaledColour(section.colour, fade);
    GcSetBlendPreset(3);
    GcEnableFog(false);
    GcSetTextureDraw(0, nullptr, 3, uint16_t(corners), true, true, nullptr, false);
    for (const int32_t index : section.triangles) {
        const DanmenVertex& v = section.vertices[size_t(index)];
        // Moved out by 0.1 along the normal so that the fill does not coincide with the face it
        // covers.
        const Vec3 p = geom::AddScaled(v.position, v.normal, 0.1f);
        GxWrite3f32(p.x, p.y, p.z);
        GxWriteColor(shade);
    }
    GxEnd();
    EffectDrawEnd();
}

void DanmenFlash::EmitBolts(const DanmenSection& section)
{
    if (section.bolts == nullptr)
        return;
    const uint8_t rgb[3] = {uint8_t(section.colour >> 24), uint8_t(section.colour >> 16), uint8_t(section.colour >> 8)};
    for (const DanmenVertex& v : section.vertices) {
        // About one vertex in three throws a bolt in a given draw.
        if (CrtRand() % 3 != 0)
            continue;
        const Vec3 out = geom::Sub(v.position, section.centre);
        const float length = SqrtF(geom::LengthSq(out));
        // A vertex at the centre has no outward direction and would divide by zero.
        if (!(length > 0.0f))
            continue;
        const Vec3 direction = geom::Scale(out, 1.0f / length);
        // Between 0.5 and 4 units at full strength, shrinking as the strength falls; the width
        // below runs from 0.2 to 2 in the same way.
        const float reach = section.strength * (float(CrtRand()) * 3.5f / 32767.0f + 0.5f);
        const Vec3 end = geom::AddScaled(v.position, direction, reach);
        // A very small reach can vanish in float rounding, which would leave a bolt without
        // length.
        if (SamePosition(end, v.position))
            continue;
        const float width = section.strength * (float(CrtRand()) * 1.8f / 32767.0f + 0.2f);
        section.bolts->AddBolt(v.position, end, rgb, width, 4, 1.4f);
    }
}

void DanmenFlash::OnKill()
{
    if (bolts != nullptr)
        bolts->Kill();
    bolts = nullptr;
    if (slashFlashHandle.IsValid())
        slashFlash->Kill();
    slashFlash = nullptr;
    for (DanmenSection& section : sections) {
        // Swapping with an empty temporary frees the memory, which clear() would keep.
        std::vector<DanmenVertex>().swap(section.vertices);
        std::vector<int32_t>().swap(section.edges);
        std::vector<int32_t>().swap(section.triangles);
        if (section.bolts != nullptr)
            section.bolts->Kill();
        section.bolts = nullptr;
        // Releases just the caches this flash built. The node is used here, so the model's nodes
        // must still exist when the flash is killed.
        if (section.cacheBuilt != 0)
            ModelNode::ReleaseVertexCache(section.node, kDanmenCacheKind, false, false, false);
        section.cacheBuilt = 0;
    }
    UnlistFlash(this);
}
