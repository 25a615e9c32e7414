/*
 * Draws a model node's triangles as a batch whose texture coordinates are the vertices' own screen
 * positions, shifted by small offsets. Setup walks the node tree and creates one task per node
 * whose draw options ask for it; the task builds vertex caches, gives each triangle corner an
 * entry in an offset table, and fills the batch. Each Update refreshes the caches, moves the
 * offsets on and rewrites the corners, and Draw submits the result. Corner numbers tie the caches,
 * the phase indices and the batch together, so all of them depend on the same walk order.
 */
#include "game2/model/Distortion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr float kScreenScaleX = 0.0011709601f; // 1/854
constexpr float kScreenScaleY = 0.0020833334f; // 1/480
constexpr float kDepthFade = 0.004f;           // the offset is gone at depth 250
constexpr float kTurn = 6.2831855f;
constexpr float kPhaseStep = 0.15f;

int32_t g_live = 0;

// The world holds still for effects while the player freezes it.
bool WorldFrozen()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->player != nullptr && manager->player->IsWorldFrozen();
}

void SetChildrenUpdateWhenHidden(ModelNode* node, uint8_t on)
{
    // The walk starts at the children, so the node's own setting is left alone.
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
        WalkModelTree(child, true, false, [&](ModelNode* n) { n->updateWhenHidden = on; });
}

float Channel(uint32_t byte)
{
    // Doubles a colour byte with 0x80 as full: 0x40 gives 128, 0x7F gives 254, and 0x80 or more
    // gives 255.
    return (byte & 0x80) != 0 ? 255.0f : float((byte & 0x7F) * 2);
}

} // namespace

Distortion::Distortion(ModelNode* node_, int32_t mode_) : Task(kClassIndex)
{
    ++g_live;
    Init(node_, mode_);
}

int32_t Distortion::ModeOf(const ModelNode& node)
{
    // The mode is the masked field moved down five bits, so a masked value of 0x40 is mode 2.
    return (node.record->drawOptions[0] & ModelDrawOption::kDistortionMask) >> 5;
}

int32_t Distortion::LiveCount()
{
    return g_live;
}

template <typename Place>
void Distortion::EachCorner(Place&& place)
{
    // The index runs on across the caches without restarting, three per triangle, so a corner gets
    // the same number on every call as long as the caches keep their triangles.
    int32_t index = 0;
    for (VertexCache** at = caches.caches; at != nullptr && *at != nullptr; ++at)
        for (uint32_t corner = 0; corner < 3 * (*at)->triangleCount; ++corner)
            place(index++, **at, uint32_t((*at)->triangles[corner]));
}

bool Distortion::Init(ModelNode* node_, int32_t mode_)
{
    if (node_ == nullptr)
        return false;
    mode = mode_;
    node = node_;
    strength = ModelBigEndianFloat(node->record->distortionStrength);
    notPlaced = 1;
    if (!ModelNode::BuildVertexCache(node, kCacheKind, false, false))
        return false;
    if (ModelNode::ListVertexCaches(node, kCacheKind, caches, false, false, false) == 0)
        return false;
    // Summed in 64 bits so that the limit check below sees the true total before it is narrowed.
    int64_t triangles = 0;
    for (VertexCache** at = caches.caches; *at != nullptr; ++at)
        triangles += (*at)->triangleCount;
    // One primitive count of the batch holds every corner.
    if (triangles == 0 || 3 * triangles > INT32_MAX)
        return false;
    triangleCount = int32_t(triangles);
    phaseIndex = static_cast<uint8_t*>(calloc(size_t(3 * triangleCount), 1));
    if (phaseIndex == nullptr)
        return false;
    batch = GetEffectMaker().CreateDistortionBatch(3 * triangleCount);
    if (batch == nullptr)
        return false;
    // The phase index comes first because SetVertex reads it. Coordinates written here are
    // provisional: the scale and offsets are set just below, and Draw waits for an Update, which
    // writes them again.
    EachCorner([&](int32_t i, const VertexCache& cache, uint32_t v) {
        const Vec3 position = cache.OutputPosition(v);
        SetPhaseIndex(i, position);
        SetVertex(i, position);
        SetVertexColor(i, cache.Colour(v));
    });
    screenScaleX = kScreenScaleX;
    DrawOffsets();
    flags |= DistortionFlag::kAlive;
    node->distortion = this;
    SetChildrenUpdateWhenHidden(node, 1);
    return true;
}

void Distortion::DrawOffsets()
{
    // Mode 1 stores random whole degrees as radians. Mode 2 stores hundredths around zero, so a
    // draw of 150 gives 0.5.
    if (mode == 1)
        for (float& phase : offsets)
            phase = float(RandBelow(361)) * 0.017453292f;
    else if (mode == 2)
        for (float& offset : offsets)
            offset = float(int32_t(RandBelow(201)) - 100) * 0.01f;
}

// Chosen from the position, so corners that start at the same point share an offset and their
// triangles stay joined. For (1.25, -0.5, -2) the sum is 125 + 50 - 200 = -25, which becomes entry
// 75. Only Init calls this, so the entry stays fixed while the vertex moves.
void Distortion::SetPhaseIndex(int32_t index, const Vec3& p)
{
    // Whole hundredths, taken into 0..99 also for a negative z (and 0 for what is no number).
    const double hundredths = std::trunc(double(fabsf(p.x)) * 100.0 + double(fabsf(p.y)) * 100.0 + double(p.z) * 100.0);
    double entry = std::isfinite(hundredths) ? std::fmod(hundredths, 100.0) : 0.0;
    if (entry < 0.0)
        entry += 100.0;
    phaseIndex[index] = uint8_t(entry);
}

void Distortion::SetVertex(int32_t index, const Vec3& p)
{
    float sx, sy, unused;
    GcWorldToScreen(p, &sx, &sy, &unused);
    const Mtx34& view = GcRender.view;
    const float depth = fabsf(view.m[2][0] * p.x + view.m[2][1] * p.y + view.m[2][2] * p.z + view.m[2][3]);
    // The shift weakens with view depth: at depth 50 a strength of 0.1 leaves 0.08.
    const float amount = (1.0f - depth * kDepthFade) * strength;
    float ou = 0.0f, ov = 0.0f;
    if (mode == 1) {
        // Sine and cosine of one phase move the coordinate around a circle, while mode 2 shifts u
        // and v equally along a diagonal.
        const float phase = offsets[phaseIndex[index]];
        ou = GeometrySineTable().Sin(phase);
        ov = GeometrySineTable().Cos(phase);
    } else if (mode == 2) {
        ou = ov = offsets[phaseIndex[index]];
    }
    const float u = std::min(1.0f, ou * amount + sx * screenScaleX);
    const float v = std::min(1.0f, ov * amount + sy * kScreenScaleY);
    batch->SetVertex(index, p, u, v);
}

void Distortion::SetVertexColor(int32_t index, uint32_t rgba)
{
    // Red, green and blue are doubled by Channel, but alpha in the low byte is passed as it is.
    const float colour[4] = {Channel(rgba >> 24 & 0xFF), Channel(rgba >> 16 & 0xFF), Channel(rgba >> 8 & 0xFF),
                             float(rgba & 0xFF)};
    batch->SetVertexColour(index, colour);
}

void Distortion::Update()
{
    if (HandleKillRequest())
        return;
    // Returning here keeps the offsets and the last written vertices, so a frozen or paused effect
    // holds its look.
    if ((flags & DistortionFlag::kAlive) == 0 || WorldFrozen() || (flags & DistortionFlag::kPaused) != 0)
        return;
    notPlaced = 0;
    // Must come before the corners are rewritten, since they read their positions from this cache.
    ModelNode::UpdateVertexCache(node, kCacheKind, true, false);
    if (mode == 1) {
        for (int32_t i = 0; i < kOffsetCount; ++i) {
            // Even entries turn forward and odd ones backward, kept within one turn: 6.2 + 0.15 =
            // 6.35 wraps to about 0.067.
            float phase = offsets[i] + ((i & 1) == 0 ? kPhaseStep : -kPhaseStep);
            if (phase > kTurn)
                phase -= kTurn;
            else if (phase < 0.0f)
                phase += kTurn;
            offsets[i] = phase;
        }
    } else if (mode == 2) {
        DrawOffsets();
    }
    EachCorner([&](int32_t i, const VertexCache& cache, uint32_t v) { SetVertex(i, cache.OutputPosition(v)); });
    batch->StepPrimitives();
}

void Distortion::Draw()
{
    if (node == nullptr || batch == nullptr || (flags & DistortionFlag::kVisible) == 0 || node->enabled == 0 ||
        notPlaced != 0)
        return;
    // Fog is off for this batch only; the earlier setting is put back afterwards.
    const bool fog = GcEnableFog(false);
    batch->DrawBatch();
    GcEnableFog(fog);
}

void Distortion::OnKill()
{
    VertexCacheList::Free(caches);
    free(phaseIndex);
    phaseIndex = nullptr;
    // Init can stop before the batch or even the node is set, so both are tested here.
    if (batch != nullptr)
        batch->ReleaseBatch();
    batch = nullptr;
    --g_live;
    if (node != nullptr) {
        // Cleared only when the node still points at this task, so another task's link survives.
        if (node->distortion == this)
            node->distortion = nullptr;
        SetChildrenUpdateWhenHidden(node, 0);
    }
}

void ModelNode::SetupDistortion(ModelNode* node)
{
    for (; node != nullptr; node = node->nextSibling) {
        const int32_t mode = Distortion::ModeOf(*node);
        // A node that already has a distortion is passed over, so running the setup again does not
        // add a second one.
        if (mode != 0 && node->distortion == nullptr) {
            node->distortion = new Distortion(node, mode);
            // The node's own drawing is hidden because the batch draws its triangles instead.
            node->visible = 0;
        }
        SetupDistortion(node->firstChild);
    }
}
