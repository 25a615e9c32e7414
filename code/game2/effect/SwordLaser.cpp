/*
 * Draws a glowing sword blade or beam and keeps its recent history for after-images. Parameters
 * are converted once into working values; Update then records the blade's place for every game
 * frame and steps the flicker and the fade. Draw picks one of four looks: a blade mesh, sparkles
 * scattered over a mesh, an even beam, or rows of sprites for the blade and its after-images. The
 * beam's ends come from two model nodes when both are set, otherwise from two plain points. The
 * mesh and after-image looks share the history and the choice of samples from it.
 */
#include "game2/effect/SwordLaser.h"

#include <cstring>
#include <new>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "engine/core/MathWrappers.h"
#include "game2/effect/EffectClasses.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptWorldOfPlay.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "platform/crt/CrtRand.h"

// The drawing code reads the shell widths (from element 12) and the continuous beam's density
// (element 20) from this table and not from a laser's own values, so writing to it changes lasers
// already in play. The two presets below give 12 elements, which is as far as FromParams reads.
SwordLaserParams SwordLaserDefaultParams = {
    {60, 52, 1, 40, 255, 10, 500, 1000, 128, 255, 128, 0, 100, 94, 85, 77, 69, 61, 49, 19, 80}};
const SwordLaserParams SwordLaserStandardParams = {{60, 52, 1, 40, 255, 5, 500, 1000, 128, 255, 128, 0}};
const SwordLaserParams SwordLaserPurpleParams = {{60, 6, 2, 26, 55, 5, 8000, 4796, 211, 67, 222, 0}};

namespace {

constexpr int32_t kManagerPlays = 2;
constexpr int32_t kHeldState = 6;
constexpr int32_t kCutscenePaused = 11;
constexpr float kFlickerPeriod = 2.0f;
constexpr float kVisibleFade = 0.0001f;
constexpr int32_t kShellElement = 12;
constexpr int32_t kContinuousDensityElement = 20;
// A batch of sprites is one quads primitive: past this many the vertices no longer fit it, so a longer beam
// is drawn with this many sprites rather than an endless loop over a wild node distance.
constexpr int32_t kMostSprites = 16383;
constexpr uint32_t kMostVertices = 0xFFFF;

// The cut-scene's rate of laser time: 1 with none running, 0 while it is paused, else its play speed.
float CutsceneRate()
{
    DemoLink* demo = DaRidiziVude::demo;
    int32_t state = 0;
    bool holds = false;
    if (demo == nullptr || !demo->CurrentPart(&state, &holds))
        return 1.0f;
    if (state == kCutscenePaused)
        return 0.0f;
    return demo->TimeScale();
}

Vec3 Translation(const Mtx34& m)
{
    return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

// The low byte is the alpha: 0x80FF80FF with alpha 55 becomes 0x80FF8037.
uint32_t DrawnColour(uint32_t colour, int32_t alpha)
{
    return (colour & 0xFFFFFF00u) | (uint32_t(alpha) & 0xFFu);
}

// A count of sprites from a float: truncated, none for a negative or NaN value, at most kMostSprites.
int32_t SpriteCount(float f)
{
    // Written as a negation because NaN fails every comparison and must end up here, not in the
    // integer cast.
    if (!(f >= 0.0f))
        return 0;
    if (f >= float(kMostSprites))
        return kMostSprites;
    return int32_t(f);
}

void RecordName(ModelNode* node, char out[16])
{
    // Cleared first, so a null node leaves an empty name.
    std::memset(out, 0, 16);
    if (node != nullptr)
        node->GetName(out);
}

// Position goes before colour, and DrawSparkles adds texture coordinates after both; the order has
// to match the vertex format in use.
void WriteVertex(const Vec3& p, uint32_t colour)
{
    GxWrite3f32(p.x, p.y, p.z);
    GxWriteColor(colour);
}

} // namespace

// Sizes and flicker are given in hundredths and the sparkle density in tenths. The standard set
// becomes sprite size 0.52, flicker 0.01 to 0.40 and density 50.
SwordLaserValues SwordLaserValues::FromParams(const SwordLaserParams& params)
{
    const int32_t* e = params.values;
    SwordLaserValues v;
    v.spriteCount = e[0];
    v.spriteSize = float(e[1]) * 0.01f;
    v.flickerMax = float(e[3]) * 0.01f;
    v.flickerMin = float(e[2]) * 0.01f;
    v.alpha = e[4];
    // A fade time of 0 frames switches at once instead of stepping by an infinite amount.
    v.fadeStep = e[5] != 0 ? 0.5f / float(e[5]) : 1.0f;
    v.sparkleDensity = float(e[6]) * 0.1f;
    v.sparkleCapacity = e[7];
    v.baseColour = (uint32_t(e[8]) & 0xFF) << 24 | (uint32_t(e[9]) & 0xFF) << 16 | (uint32_t(e[10]) & 0xFF) << 8 | 0xFF;
    v.depthShift = float(e[11]) * -1.0f;
    return v;
}

SwordLaser::SwordLaser(const SwordLaserValues& kept) : Task(kClassIndex), values(kept)
{
    colour = kept.baseColour;
}

SwordLaser* SwordLaser::Spawn(const SwordLaserParams* params)
{
    return SpawnConverted(SwordLaserValues::FromParams(params != nullptr ? *params : SwordLaserStandardParams));
}

SwordLaser* SwordLaser::SpawnConverted(const SwordLaserValues& kept)
{
    auto* laser = new SwordLaser(kept);
    laser->flicker = kept.flickerMin + (kept.flickerMax - kept.flickerMin) * float(CrtRand()) / 32767.0f;
    // Puts a first entry in the history before any draw, unless the player is holding the laser
    // still. No nodes are attached yet, so that entry takes the plain points.
    laser->Update();
    return laser;
}

void SwordLaser::Attach(ModelNode* tip, ModelNode* base)
{
    tipNode = tip;
    baseNode = base;
    RecordName(tip, nodeNames[0]);
    RecordName(base, nodeNames[1]);
}

bool SwordLaser::Attach(Model* weapon, const char* tipName, const char* baseName, const char* laserName)
{
    if (weapon == nullptr)
        return false;
    ModelNode* tip = weapon->FindNodeByName(tipName);
    ModelNode* base = weapon->FindNodeByName(baseName);
    // Nodes that were not found are stored as null all the same; the laser then uses its plain
    // points and the call returns false. A missing blade node leaves the earlier blade model in
    // place and does not affect the result.
    Attach(tip, base);
    if (laserName != nullptr)
        if (ModelNode* blade = weapon->FindNodeByName(laserName))
            SetBladeModel(blade);
    return tip != nullptr && base != nullptr;
}

void SwordLaser::SetBladeModel(ModelNode* node)
{
    // The old node's cache is released before the new one is built, so setting the same node again
    // rebuilds it. Number 0 belongs to the blade and 1 to the sparkles; the drawing functions must
    // pass the same numbers.
    if (bladeNode != nullptr)
        ModelNode::ReleaseVertexCache(bladeNode, 0, true, false, false);
    bladeNode = node;
    if (node != nullptr)
        ModelNode::BuildVertexCache(node, 0, true, false);
    // Tip, blade and sparkle model share this first name, and the last one set is the one kept.
    RecordName(node, nodeNames[0]);
}

void SwordLaser::SetSparkleModel(ModelNode* node)
{
    if (sparkleNode != nullptr)
        ModelNode::ReleaseVertexCache(sparkleNode, 1, true, false, false);
    sparkleNode = node;
    if (node != nullptr)
        ModelNode::BuildVertexCache(node, 1, true, false);
    RecordName(node, nodeNames[0]);
}

void SwordLaser::SetOnImmediate(uint8_t flag)
{
    on = flag;
    // Jumps to the end of the fade; writing the on flag alone lets Update ramp there.
    fade = flag != 0 ? 1.0f : 0.0f;
}

void SwordLaser::SetWidths(float first, float second)
{
    values.spriteSize = first;
    // The current flicker stays until Update next picks a new one.
    values.flickerMax = second;
}

void SwordLaser::ClearAfterImages()
{
    // The places stay recorded, but DrawnSamples passes over older entries without this mark.
    for (HistoryEntry& entry : history)
        entry.afterImages = 0;
}

void SwordLaser::GetNodes(ModelNode** tip, ModelNode** base) const
{
    *tip = tipNode;
    *base = baseNode;
}

void SwordLaser::GetNodeNames(char first[16], char second[16]) const
{
    std::memcpy(first, nodeNames[0], 16);
    std::memcpy(second, nodeNames[1], 16);
}

GcTexture* SwordLaser::GetTexture()
{
    return EffectClassTexture(kClassIndex, 0);
}

bool SwordLaser::HeldByPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->setUpState != kManagerPlays || manager->player == nullptr)
        return false;
    ManagedPlayer* player = manager->player;
    if (!player->IsEquipmentReady())
        return false;
    if (player->Mode() == kHeldState)
        return true;
    // The blade keeps moving through the event holds, which the frozen test also counts.
    const auto* concrete = dynamic_cast<const Player*>(player);
    const bool eventHeld = concrete != nullptr && IsPlayerEventHeld(*concrete);
    // A frozen world stops the laser too, unless the player's effects are exempt or an event hold
    // is on. A player object of another class counts as not event-held.
    return player->IsWorldFrozen() && !player->EffectsExempt() && !eventHeld;
}

void SwordLaser::Update()
{
    if (HandleKillRequest() || HeldByPlayer())
        return;
    // One entry is made per game frame, not per call, so the history keeps its spacing in time
    // when a call covers several frames. Entries made in the same call read the same node
    // matrices.
    for (int32_t frame = 0; frame < GameFrame.frames; ++frame) {
        // At rate 1 a new flicker is picked every second frame. A paused cut-scene adds 0 and
        // holds the flicker, while history and fade go on.
        flickerClock += CutsceneRate();
        if (flickerClock >= kFlickerPeriod) {
            flickerClock = 0.0f;
            flicker = values.flickerMin + (values.flickerMax - values.flickerMin) * float(CrtRand()) / 32767.0f;
        }

        // When the history is full the oldest entry is given up, so the shift below ends at the
        // last slot and does not write past it.
        if (historyCount == kHistory)
            historyCount = kHistory - 1;
        for (int32_t i = historyCount; i > 0; --i)
            history[i] = history[i - 1];
        ++historyCount;
        HistoryEntry& entry = history[0];
        if (tipNode != nullptr && baseNode != nullptr) {
            entry.tip = Translation(tipNode->world);
            entry.base = Translation(baseNode->world);
        } else {
            entry.tip = tipPoint;
            entry.base = basePoint;
        }
        if (bladeNode != nullptr)
            entry.blade = bladeNode->world;
        // Each entry remembers the switch as it was in its frame, so turning after-images off lets
        // those already left behind live on until they age out.
        entry.afterImages = afterImages;

        if (on != 0)
            fade = fade + values.fadeStep >= 1.0f ? 1.0f : fade + values.fadeStep;
        else
            fade = fade - values.fadeStep <= 0.0f ? 0.0f : fade - values.fadeStep;
    }
}

// Walks the history in steps of kSampleSpacing. Entry 0 is listed whatever its mark, older ones
// only when marked. The division keeps each index inside the recorded part, and even a very short
// history yields entry 0.
int32_t SwordLaser::DrawnSamples(int32_t out[kHistory / kSampleSpacing]) const
{
    int32_t samples = historyCount / kSampleSpacing;
    if (samples < 1)
        samples = 1;
    int32_t drawn = 0;
    bool laterSet = false;
    for (int32_t s = 0; s < samples; ++s) {
        const int32_t index = s * kSampleSpacing;
        if (s == 0 || history[index].afterImages != 0)
            out[drawn++] = index;
        if (s > 0 && history[index].afterImages != 0)
            laterSet = true;
    }
    // A blade faded out entirely shows only the after-images left behind once the blade stopped leaving
    // them.
    if (fade == 0.0f && !(history[0].afterImages == 0 && laterSet))
        return 0;
    return drawn;
}

void SwordLaser::Draw()
{
    // The standard size of 0.52 with a flicker of 0.20 and a scale of 1 gives 0.72.
    const float sprite = (values.spriteSize + flicker) * sizeScale;
    const uint32_t drawn = DrawnColour(colour, values.alpha);
    // The order decides: a blade mesh wins over sparkles, and both win over the continuous switch.
    if (bladeNode != nullptr)
        DrawBladeMesh(drawn, sprite);
    else if (sparkleNode != nullptr)
        DrawSparkles(drawn, sprite);
    else if (continuous != 0)
        DrawContinuous(drawn, sprite);
    else
        DrawAfterImages(drawn, sprite);
}

void SwordLaser::DrawBladeMesh(uint32_t drawn, float) const
{
    if (!(fade > kVisibleFade))
        return;
    int32_t samples[kHistory / kSampleSpacing];
    const int32_t sampleCount = DrawnSamples(samples);
    if (sampleCount == 0)
        return;
    GcSetDrawState(0, 0, 1, 1, 1);
    ModelNode::UpdateVertexCache(bladeNode, 0, true, false);
    VertexCacheList list;
    ModelNode::ListVertexCaches(bladeNode, 0, list, true, false, false);
    if (list.caches == nullptr)
        return;
    uint32_t triangles = 0;
    for (VertexCache** c = list.caches; *c != nullptr; ++c)
        triangles += (*c)->triangleCount;
    // The vertex count has to be known before the primitive begins and must equal what the loops
    // below write: three per triangle, for each shell and each sample. It is passed on as 16 bits,
    // so a larger total draws nothing.
    const uint64_t vertices = uint64_t(sampleCount) * triangles * kShells * 3;
    if (vertices == 0 || vertices > kMostVertices) {
        VertexCacheList::Free(list);
        return;
    }
    float widths[kShells];
    // The table's 100 with a flicker of 0.2 gives a first shell 1.2 times the size of the mesh.
    for (int32_t k = 0; k < kShells; ++k)
        widths[k] = float(SwordLaserDefaultParams.values[kShellElement + k]) * 0.01f + flicker;
    // Untextured triangles of position and colour, depth-tested (less or equal) without depth writes.
    GcSetTextureDraw(0, nullptr, 3, uint16_t(vertices), true, false, nullptr, false);
    for (int32_t s = 0; s < sampleCount; ++s) {
        Mtx34 m = history[samples[s]].blade;
        m.m[0][0] *= sizeScale;
        m.m[1][1] *= sizeScale;
        m.m[2][2] *= fade;
        for (VertexCache** c = list.caches; *c != nullptr; ++c) {
            const VertexCache& cache = **c;
            for (uint32_t t = 0; t < cache.triangleCount; ++t) {
                Vec3 corners[3];
                for (int corner = 0; corner < 3; ++corner)
                    corners[corner] = cache.BasePosition(uint32_t(cache.triangles[3 * t + corner]));
                for (float w : widths) {
                    for (const Vec3& corner : corners) {
                        // Scaling comes before the matrix, so each shell grows around the mesh's
                        // own origin and not the world's.
                        const Vec3 scaled = geom::Scale(corner, w);
                        Vec3 out;
                        Mtx34MultVec(&m, &scaled, &out);
                        WriteVertex(out, drawn);
                    }
                }
            }
        }
    }
    GxEnd();
    VertexCacheList::Free(list);
}

void SwordLaser::DrawSparkles(uint32_t drawn, float sprite)
{
    GcSetDrawState(0, 0, 1, 1, 1);
    // The cap keeps four vertices per sparkle within 16 bits: 16383 x 4 is 65532.
    const int32_t capacity = values.sparkleCapacity < (kMostSprites) ? values.sparkleCapacity : kMostSprites;
    if (capacity <= 0)
        return;
    Vec3* sparkles = new (std::nothrow) Vec3[size_t(capacity)];
    if (sparkles == nullptr)
        return;
    ModelNode::UpdateVertexCache(sparkleNode, 1, true, false);
    VertexCacheList list;
    ModelNode::ListVertexCaches(sparkleNode, 1, list, true, false, false);
    if (list.caches == nullptr) {
        delete[] sparkles;
        return;
    }
    // Starts from nothing on each draw, then carries fractions from triangle to triangle within
    // it.
    sparkleCarry = 0.0f;
    int32_t made = 0;
    for (VertexCache** c = list.caches; *c != nullptr && made < capacity; ++c) {
        const VertexCache& cache = **c;
        for (uint32_t t = 0; t < cache.triangleCount && made < capacity; ++t) {
            Vec3 p0, e1, e2;
            cache.GetTriangleEdges(t, p0, e1, e2);
            const Vec3 cross = geom::Cross(e1, e2);
            if (!(cross.x > 0.01f || cross.y > 0.01f || cross.z > 0.01f))
                continue;
            // Half the length of the cross product is the triangle's area. At density 50 an area
            // of 0.03 adds 1.5: one sparkle is made and 0.5 passes to the next triangle, so small
            // triangles still count towards a sparkle.
            sparkleCarry += SqrtF(geom::LengthSq(cross)) * 0.5f * values.sparkleDensity;
            while (sparkleCarry >= 1.0f && made < capacity) {
                sparkleCarry -= 1.0f;
                const float u = float(CrtRand()) / 32767.0f;
                // Limiting v to what u leaves keeps the point inside the triangle: with u at 0.25,
                // v reaches at most 0.75.
                const float v = float(CrtRand()) * (1.0f - u) / 32767.0f;
                sparkles[made++] = geom::Add(geom::AddScaled(p0, e1, u), geom::Scale(e2, v));
            }
        }
    }
    VertexCacheList::Free(list);

    const Vec3 d = geom::Sub(GcRender.cameraTarget, GcRender.cameraEye);
    // Both vectors stand at right angles to the view direction, so the squares face the camera.
    // Each is one sprite size long, which makes a square two sprite sizes wide.
    const Vec3 right = geom::Scale(geom::Normalise(geom::Cross(d, GcRender.cameraUp)), sprite);
    const Vec3 up = geom::Scale(geom::Normalise(geom::Cross(geom::Cross(d, GcRender.cameraUp), d)), sprite);
    const float range = GcRender.farZ - GcRender.nearZ;
    // Turns a shift in world units into depth steps over the near to far range; a range of 0 gives
    // no shift. A depthShift of -10 over a range of 1000 gives 167772 after truncation.
    const float offset = range != 0.0f ? values.depthShift / range * -16777215.0f : 0.0f;
    // Truncated as an integer would be, without the overflow of a huge shift.
    GxSetDepthOffset(offset >= -2147483648.0f && offset < 2147483648.0f ? float(int32_t(offset)) : 0.0f);
    if (made > 0) {
        GcSetTextureDraw(0, GetTexture(), 6, uint16_t(made * 4), true, false, nullptr, false);
        for (int32_t i = 0; i < made; ++i) {
            const Vec3& p = sparkles[i];
            const Vec3 corners[4] = {geom::Sub(geom::Add(p, up), right), geom::Add(geom::Add(p, up), right),
                                     geom::Sub(geom::Add(p, right), up), geom::Sub(geom::Sub(p, right), up)};
            static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int corner = 0; corner < 4; ++corner) {
                WriteVertex(corners[corner], drawn);
                GxWrite2f32(kUv[corner][0], kUv[corner][1]);
            }
        }
        GxEnd();
    }
    // The offset is render state that outlasts this draw, so it is put back to 0 even when no
    // sparkle was made.
    GxSetDepthOffset(0.0f);
    delete[] sparkles;
}

void SwordLaser::DrawContinuous(uint32_t drawn, float sprite) const
{
    const Vec3 a = tipNode != nullptr && baseNode != nullptr ? Translation(tipNode->world) : tipPoint;
    const Vec3 b = tipNode != nullptr && baseNode != nullptr ? Translation(baseNode->world) : basePoint;
    GcSetDrawState(0, 0, 0, 1, 0);
    GcSetZState(true, false, 3);
    const Vec3 span = geom::Sub(b, a);
    const float density = float(SwordLaserDefaultParams.values[kContinuousDensityElement]);
    // With the table's 80 this is 8 sprites per unit of length: a span of 2.5 gets 20, and one
    // shorter than an eighth gets none. Neither fade nor history plays a part in this look.
    const int32_t m = SpriteCount(SqrtF(geom::LengthSq(span)) * density / 10.0f);
    if (m == 0)
        return;
    GcTexture* texture = GetTexture();
    GcBeginSpriteBatch(m, texture, true);
    for (int32_t i = 0; i < m; ++i) {
        // The sprites begin at the tip and stop one step short of the base; four of them sit at 0,
        // 0.25, 0.5 and 0.75 of the span.
        const Vec3 at = geom::AddScaled(a, span, float(i) / float(m));
        GcDrawBillboard3D(texture, drawn, at.x, at.y, at.z, sprite);
    }
    GcEndSpriteBatch();
}

void SwordLaser::DrawAfterImages(uint32_t drawn, float sprite)
{
    if (tipNode != nullptr && baseNode != nullptr) {
        Model* model = tipNode->model;
        if (model != nullptr && model->boneEffects == nullptr)
            model->UpdateMatrices(nullptr, false);
        // Entry 0 is rewritten at draw time, so the newest image sits where the nodes are now and
        // not where Update last saw them. Older entries keep their recorded places.
        history[0].tip = Translation(tipNode->world);
        history[0].base = Translation(baseNode->world);
    } else {
        history[0].tip = tipPoint;
        history[0].base = basePoint;
    }
    int32_t samples[kHistory / kSampleSpacing];
    const int32_t sampleCount = DrawnSamples(samples);
    if (sampleCount == 0)
        return;
    GcSetDrawState(0, 0, 0, 1, 0);
    GcSetZState(true, false, 3);
    // The spacing divides by the count: a block without sprites draws its one sprite at the base.
    const float count = values.spriteCount > 0 ? float(values.spriteCount) : 1.0f;
    // The fade changes the number of sprites, not their spacing. With 60 sprites and a fade of
    // 0.5, 30 steps of a sixtieth reach halfway from base to tip.
    const int32_t m = SpriteCount(fade * float(values.spriteCount));
    // The loop below includes both ends, so a sample takes m + 1 sprites: 61 for a full blade of
    // 60, the last one on the tip. The batch is begun with this same total, and one over the limit
    // is not drawn at all.
    if ((m + 1) * sampleCount > kMostSprites)
        return;
    GcTexture* texture = GetTexture();
    GcBeginSpriteBatch((m + 1) * sampleCount, texture, true);
    for (int32_t s = 0; s < sampleCount; ++s) {
        const HistoryEntry& entry = history[samples[s]];
        const Vec3 step = geom::Scale(geom::Sub(entry.tip, entry.base), 1.0f / count);
        for (int32_t j = 0; j <= m; ++j) {
            const Vec3 at = geom::AddScaled(entry.base, step, float(j));
            GcDrawBillboard3D(texture, drawn, at.x, at.y, at.z, sprite);
        }
    }
    GcEndSpriteBatch();
}
