/*
 * Takes a mesh apart into one shard per triangle and moves the shards through three linked lists
 * kept per vertex cache. Setup reads the cut, gives each shard its delay and hides the mesh.
 * Update advances the clock, refreshes the caches and has StepGroup pass shards from waiting to
 * pieces, directly or by way of the flashes, until they fade out. Draw announces a vertex count
 * for each primitive, so the counters have to change together with the lists. OnKill frees the
 * caches and shards together, because the groups point into both.
 */
#include "game2/effect/FinishSlash.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "engine/core/MathWrappers.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/HitSlash.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr float kSlashSpeed = 25.0f;
constexpr float kNear = 1000.0f;
// Applied once per update, so two updates multiply the speed by 0.6.
constexpr float kDecay = 0.7745967f; // sqrt(0.6)
// Alpha lost per fading update: from 255, 31 updates leave 7 and the 32nd removes the piece.
constexpr int32_t kFade = 8;
constexpr uint8_t kBoltColour[4] = {100, 100, 255, 255};
// One primitive holds at most this many vertices.
constexpr int32_t kMaxVertices = 65535;

bool NearZero(const Vec3& v)
{
    return std::fabs(v.x) < 0.0001f && std::fabs(v.y) < 0.0001f && std::fabs(v.z) < 0.0001f;
}

// Normalised; a near-zero vector keeps its x and z and takes y = 1 first.
Vec3 Direction(Vec3 v)
{
    // Without this a zero-length vector could reach Normalise, for example when two cut points
    // coincide or a piece lies on the drift centre.
    if (NearZero(v))
        v.y = 1.0f;
    return geom::Normalise(v);
}

// The stage linked into the game's globals (the stage manager links itself there while it lives).
bool StageRuns()
{
    return DaRidiziVude::stageManager != nullptr;
}

// Looks the vertex up through the index list: triangle 5, corner 2 is entry 17. The position is as
// fresh as the last RefreshCaches.
Vec3 Corner(const VertexCache& cache, uint32_t triangle, int32_t corner)
{
    return cache.OutputPosition(uint32_t(cache.triangles[triangle * 3 + uint32_t(corner)]));
}

void WriteQuad(const Vec3& at, const Vec3 offsets[4], uint32_t colour, float u0, float v0, float u1, float v1)
{
    // Same corner order as kUnit in Draw, so u grows with x and v with y; reordering one without
    // the other twists the picture.
    const float uv[4][2] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    for (int32_t c = 0; c < 4; ++c) {
        const Vec3 p = geom::Add(at, offsets[c]);
        GxWrite3f32(p.x, p.y, p.z);
        GxWriteColor(colour);
        GxWrite2f32(uv[c][0], uv[c][1]);
    }
}

uint32_t WhiteAt(int32_t alpha)
{
    // Alpha fills only the low byte. Unclamped, 300 would draw as 44 and -1 as fully opaque.
    return 0xFFFFFF00u | uint32_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}

} // namespace

FinishSlash::FinishSlash() : Task(kClassIndex) {}

FinishSlash* FinishSlash::CreateForNode(ModelNode* node, const FinishSlashCut& cut)
{
    if (node == nullptr)
        return nullptr;
    FinishSlash* slash = new FinishSlash();
    if (!slash->Setup(nullptr, node, cut)) {
        slash->Kill();
        return nullptr;
    }
    return slash;
}

FinishSlash* FinishSlash::CreateForModel(Model* model, const FinishSlashCut& cut)
{
    if (model == nullptr)
        return nullptr;
    FinishSlash* slash = new FinishSlash();
    if (!slash->Setup(model, nullptr, cut)) {
        slash->Kill();
        return nullptr;
    }
    return slash;
}

bool FinishSlash::Setup(Model* newModel, ModelNode* newNode, const FinishSlashCut& newCut)
{
    // The create functions pass either a model or a node and null for the other; the later steps
    // test model first and fall back to node.
    model = newModel;
    node = newNode;
    cut = newCut;
    slashDirection = Direction(geom::Sub(cut.p0, cut.p1));
    slashVelocity = geom::Scale(slashDirection, kSlashSpeed);
    const Vec3 n = geom::Cross(geom::Sub(cut.p2, cut.p0), geom::Sub(cut.p1, cut.p0));
    // With the three points on one line the normal stays zero. Every distance then comes out as 0,
    // so all triangles count as cut and leave at the first step. The sign of the normal is
    // irrelevant, since distances are taken absolute.
    planeNormal = n.x != 0.0f || n.y != 0.0f || n.z != 0.0f ? geom::Normalise(n) : n;
    planeOffset = geom::Dot(planeNormal, cut.p0);
    driftCentre = cut.p2;

    BindEffectArchiveImage("Effect\\FINISH04.BIN", &flashTexture);
    BindEffectArchiveImage("Effect\\enemy_end01.BIN", &pieceTexture);
    texturesBound = 1;

    if (model != nullptr) {
        if (!model->UseVertexCache(kCacheKind))
            return false;
        model->ListVertexCaches(kCacheKind, caches, false);
    } else {
        // The owning model's matrices are brought up to date first, because the cache built next
        // holds transformed positions.
        if (node->model != nullptr)
            node->model->UpdateMatrices(nullptr, true);
        if (!ModelNode::BuildVertexCache(node, kCacheKind, true, false))
            return false;
        ModelNode::ListVertexCaches(node, kCacheKind, caches, true, false, false);
    }
    // The cache array ends with a null entry, so a null first entry means there is nothing to
    // break up.
    if (caches.caches == nullptr || caches.caches[0] == nullptr)
        return false;

    float nearest = kNear;
    for (VertexCache** c = caches.caches; *c != nullptr; ++c) {
        Group& group = groups.emplace_back();
        group.cache = *c;
        group.texture = (*c)->textureEntry;
        // Sized once, before any link is made: the lists hold raw pointers into this vector, and a
        // later resize would leave them dangling. Growth of groups is harmless, since moving a
        // Group keeps the vector's storage.
        group.shards.resize((*c)->triangleCount);
        for (uint32_t j = 0; j < (*c)->triangleCount; ++j) {
            Shard& shard = group.shards[j];
            shard.next = group.waiting;
            group.waiting = &shard;
            group.waitingVertices += 3;
            shard.triangle = j;
            Vec3 sum = {0, 0, 0};
            for (int32_t k = 0; k < 3; ++k) {
                const uint32_t v = uint32_t((*c)->triangles[j * 3 + uint32_t(k)]);
                shard.corners[k] = (*c)->OutputPosition(v);
                (*c)->TexCoord(v, shard.uv[k][0], shard.uv[k][1]);
                sum = geom::Add(sum, shard.corners[k]);
            }
            shard.sizeIndex = GameRandom::Below(kSizes);
            const Vec3 centre = geom::Scale(sum, 0.333f);
            // Distance of the triangle's centre from the cut plane, stretched by 1.2. A centre 10
            // units away gives 12, which becomes a delay of 2400, or 24 frames.
            const float e = std::fabs(geom::Dot(planeNormal, centre) - planeOffset) * 1.2f;
            if (e < nearest) {
                nearest = e;
                nearestPoint = centre;
            }
            // Far pieces wait longest; the product stays far below overflow for any distance a mesh has.
            const float wait = std::trunc(e) * 200.0f;
            // At least 1, so that every shard goes through the waiting list. The upper bound keeps
            // the conversion to int32_t in range.
            shard.delay = wait >= 1.0f ? (wait < 2.0e9f ? int32_t(wait) : 2000000000) : 1;
            // True for centres less than about 0.83 units from the plane. The other shards get
            // their velocity only when their flash ends.
            if (e < 1.0f) {
                shard.offCut = 0;
                shard.velocity = slashVelocity;
            } else {
                shard.offCut = 1;
            }
            // A starting factor from 1.00 to 1.20, so that pieces thrown together spread out.
            shard.speed = float(100 + GameRandom::Below(21)) * 0.01f;
        }
    }
    // The hit mark appears only if the cut really passes near the mesh, with some triangle centre
    // less than about 1.67 units from the plane.
    if (nearest < 2.0f)
        HitSlash::Spawn(nearestPoint, cut.p1, cut.p2, cut.p0, cut.p2, kBoltColour);

    // Reached only after all the failure returns, so a failed set-up has not hidden the mesh. The
    // hidden mesh must go on updating, because waiting and flashing shards still read its
    // positions.
    if (model != nullptr) {
        model->SetVisible(false);
        model->SetUpdateWhenHidden();
    } else {
        node->visible = 0;
        ModelNode::SetUpdateWhenHidden(node);
    }
    clock.flags |= EffectClock::kRunning;
    return true;
}

bool FinishSlash::IsEmpty() const
{
    for (const Group& group : groups)
        if (group.waiting != nullptr || group.flashes != nullptr || group.pieces != nullptr)
            return false;
    return true;
}

// Has to run before StepGroup in each update; otherwise the shards still on the mesh would stay in
// an old pose.
void FinishSlash::RefreshCaches()
{
    if (model != nullptr)
        model->UseVertexCache(kCacheKind);
    else if (node != nullptr)
        ModelNode::UpdateVertexCache(node, kCacheKind, true, false);
}

// The lists are stepped in the order waiting, flashes, pieces, so a shard that changes list is
// stepped again in the same call. With a step of 1, a new flash set to 800 is already at 700 when
// the call returns.
void FinishSlash::StepGroup(Group& group, int32_t step100, float step)
{
    // The waiting triangles follow the mesh; each leaves it when its delay runs out: a cut triangle flies at
    // once, any other flashes first.
    for (Shard** link = &group.waiting; *link != nullptr;) {
        // link addresses the pointer that leads to this shard, so unlinking needs no previous
        // node. After a removal link stays put, as it already leads to the next shard. The
        // unlinking must come before shard.next is reused for the new list.
        Shard& shard = **link;
        for (int32_t k = 0; k < 3; ++k)
            shard.corners[k] = Corner(*group.cache, shard.triangle, k);
        shard.delay -= step100;
        if (shard.delay >= 1) {
            link = &shard.next;
            continue;
        }
        *link = shard.next;
        group.waitingVertices -= 3;
        shard.alpha = 255;
        shard.point = shard.corners[0];
        if (shard.offCut == 0) {
            // A delay of 0 marks a piece in fast flight. Its velocity already contains
            // kSlashSpeed, so it must not pass through the drift branch, which would multiply it
            // in again.
            shard.delay = 0;
            shard.next = group.pieces;
            group.pieces = &shard;
            group.pieceVertices += 4;
        } else {
            shard.delay = kFlashDelay;
            shard.next = group.flashes;
            group.flashes = &shard;
            group.flashVertices += 4;
        }
    }
    for (Shard** link = &group.flashes; *link != nullptr;) {
        Shard& shard = **link;
        // A flash still sits on the mesh, at the first corner of its triangle; it comes loose only
        // when it becomes a piece.
        shard.point = Corner(*group.cache, shard.triangle, 0);
        shard.delay -= step100;
        if (shard.delay >= 1) {
            link = &shard.next;
            continue;
        }
        shard.delay = kDriftDelay;
        const Vec3 away = Direction(geom::Sub(shard.point, driftCentre));
        // The mean of two unit directions, so its length is at most 1: half along the slash, half
        // away from the third cut point.
        shard.velocity = geom::Add(geom::Scale(slashDirection, 0.5f), geom::Scale(away, 0.5f));
        *link = shard.next;
        group.flashVertices -= 4;
        shard.next = group.pieces;
        group.pieces = &shard;
        group.pieceVertices += 4;
    }
    for (Shard** link = &group.pieces; *link != nullptr;) {
        Shard& shard = **link;
        // The slow drift: 5000 hundredths last 50 updates at step 1, each moving the piece by at
        // most 0.05 units until the delay runs out. Alpha stays at 255 meanwhile.
        if (shard.delay > 0) {
            shard.delay -= step100;
            if (shard.delay <= 0) {
                shard.delay = 0;
                // Happens once per piece, since the delay is then 0 and later updates take the
                // other branch.
                shard.velocity = geom::Scale(shard.velocity, kSlashSpeed);
            }
            shard.point = geom::AddScaled(shard.point, shard.velocity, step * 0.05f);
        } else {
            // Decay and fade go by updates, while the distance also scales with step. For a
            // velocity of length 25, speed 1 and step 1, the first move is about 9.7 units and the
            // next 7.5.
            shard.speed *= kDecay;
            shard.point = geom::AddScaled(shard.point, shard.velocity, step * shard.speed * 0.5f);
            shard.alpha -= kFade;
        }
        if (shard.alpha <= 0) {
            *link = shard.next;
            group.pieceVertices -= 4;
            continue;
        }
        link = &shard.next;
    }
}

void FinishSlash::Update()
{
    if (EffectKillIfRequested(*this) || (clock.flags & EffectClock::kPaused) != 0)
        return;
    clock.Advance();
    if (!groups.empty()) {
        RefreshCaches();
        // Delays are whole hundredths of a frame, so a step of 0.5 takes 50 off them.
        const int32_t step100 = int32_t(clock.step * 100.0f);
        for (Group& group : groups)
            StepGroup(group, step100, clock.step);
    }
    // Only a request: the task is killed at the start of a later update.
    if (StageRuns() && IsEmpty())
        killRequest = 1;
}

void FinishSlash::Draw()
{
    if ((clock.flags & (EffectClock::kRunning | EffectClock::kVisible)) !=
            (EffectClock::kRunning | EffectClock::kVisible) ||
        !EffectCanUpdate())
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 3, 1, 0, 1);
    for (const Group& group : groups) {
        // The count is passed as 16 bits, so a larger group is left out instead of being announced
        // with a wrapped count.
        if (group.waitingVertices <= 0 || group.waitingVertices > kMaxVertices)
            continue;
        const bool textured = group.texture != nullptr;
        GcSetTextureDraw(0, group.texture, 3, uint16_t(group.waitingVertices), true, true, nullptr, false);
        for (const Shard* s = group.waiting; s != nullptr; s = s->next)
            for (int32_t k = 0; k < 3; ++k) {
                GxWrite3f32(s->corners[k].x, s->corners[k].y, s->corners[k].z);
                GxWriteColor(0xFFFFFFFFu);
                // Coordinates are written only for a textured group; each vertex must carry
                // exactly the data the primitive was set up for.
                if (textured)
                    GxWrite2f32(s->uv[k][0], s->uv[k][1]);
            }
        GxEnd();
    }

    static constexpr Vec3 kUnit[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    Vec3 pieceCorners[kSizes][4], flashCorners[kSizes][4];
    // The corners are turned to the camera once per size rather than once per shard. Sizes run
    // from 0.70 to 0.97, with flashes 1.3 times as large.
    for (int32_t i = 0; i < kSizes; ++i)
        for (int32_t c = 0; c < 4; ++c) {
            Vec3 world;
            Mtx34MultVec(&GcRender.billboard, &kUnit[c], &world);
            const float size = 0.7f + float(i) * 0.03f;
            pieceCorners[i][c] = geom::Scale(world, size);
            flashCorners[i][c] = geom::Scale(world, size * 1.3f);
        }

    GcSetBlendPreset(0);
    for (const Group& group : groups) {
        if (group.flashVertices <= 0 || group.flashVertices > kMaxVertices)
            continue;
        GcSetTextureDraw(0, &flashTexture, 6, uint16_t(group.flashVertices), true, false, nullptr, false);
        for (const Shard* s = group.flashes; s != nullptr; s = s->next)
            WriteQuad(s->point, flashCorners[s->sizeIndex], WhiteAt(s->alpha), 0, 0, 1, 1);
        GxEnd();
    }
    GcSetBlendPreset(3);
    for (const Group& group : groups) {
        if (group.pieceVertices <= 0 || group.pieceVertices > kMaxVertices)
            continue;
        GcSetTextureDraw(0, &pieceTexture, 6, uint16_t(group.pieceVertices), true, false, nullptr, false);
        for (const Shard* s = group.pieces; s != nullptr; s = s->next) {
            // The atlas has four columns and two rows. Triangle 13 takes cell 5: u from 0.25, v
            // from 0.5.
            const uint32_t cell = s->triangle % 8;
            const float u0 = float(cell % 4) / 4.0f, v0 = cell < 4 ? 0.0f : 0.5f;
            WriteQuad(s->point, pieceCorners[s->sizeIndex], WhiteAt(s->alpha), u0, v0, u0 + 0.25f, v0 + 0.5f);
        }
        GxEnd();
    }
    GcSetBlendPreset(3);
    EffectDrawEnd();
}

void FinishSlash::OnKill()
{
    VertexCacheList::Free(caches);
    // On a stage the broken mesh stays hidden after the effect.
    if (!StageRuns()) {
        if (model != nullptr)
            model->SetVisible(true);
        else if (node != nullptr)
            node->visible = 1;
    }
    // Swapping with an empty vector releases the memory as well, which clear() would not promise.
    std::vector<Group>().swap(groups);
    if (texturesBound != 0) {
        GcTexture::Release(&flashTexture);
        GcTexture::Release(&pieceTexture);
    }
    // Cleared so that a second call does not release the textures again.
    texturesBound = 0;
}
