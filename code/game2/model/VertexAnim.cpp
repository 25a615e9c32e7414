/*
 * Sways the vertices of marked model nodes along x with a shared table of sine waves.
 * Model::SetupVertexAnimation walks the node tree, gives each marked node an animation and has
 * Init choose the moving vertices, their waves and the amplitude. AdvanceWaves then moves the
 * table on and Apply turns its current values into x coordinates in the node's position array.
 * InitWaveTable has to run first, since a table still at zero has no speed and moves nothing.
 */
#include "game2/model/VertexAnim.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game2/model/Model.h"
#include "game2/model/ModelData.h"
#include "game2/model/ModelNode.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPairTolerance = 0.03f;
// A node parameter of this value is not given.
constexpr float kNotGiven = 3.4028235e38f;
constexpr int32_t kParamPairDistance = 0, kParamRandomWaves = 1;
constexpr uint32_t kStride = 12;

VertexAnim::Wave g_waves[VertexAnim::kWaves];

float Component(const uint8_t* positions, int32_t vertex, int axis)
{
    return ModelLoadBigFloat(positions + uint32_t(vertex) * kStride + uint32_t(axis) * 4);
}

int32_t RandomWave()
{
    // The fraction is scaled to 0 to 20 and cut to an integer; the clamp below keeps a result of
    // 20 inside the table.
    const int32_t w = int32_t(RandFraction() * float(VertexAnim::kWaves));
    return w < VertexAnim::kWaves - 1 ? w : VertexAnim::kWaves - 1;
}

// The two name characters after "VTXANM" read as a number: what a number can begin with, else 0.
float NamePercent(const char name[8])
{
    const char text[3] = {name[6], name[7], '\0'};
    return float(std::strtod(text, nullptr));
}

// Pairs records level along axis and size apart across it with one wave each; false when the first
// record finds no partner (nothing assigned then).
bool PairAlong(VertexAnim& a, int axis, float size)
{
    // Pairs level along z are measured apart in x, and pairs level along x are measured apart in
    // z.
    const int other = axis == 2 ? 0 : 2;
    for (int32_t i = 0; i + 1 < a.recordCount; ++i) {
        VertexWaveRecord& r = a.records[i];
        if (r.wave >= 0)
            continue;
        const int32_t w = RandomWave();
        const float along = Component(a.positions, r.vertex, axis), across = Component(a.positions, r.vertex, other);
        bool matched = false;
        for (int32_t j = i + 1; j < a.recordCount; ++j) {
            VertexWaveRecord& s = a.records[j];
            if (s.wave >= 0)
                continue;
            const float distance = std::fabs(Component(a.positions, s.vertex, other) - across);
            // With size 2, two vertices pair when they are level within 0.03 and between 1.97 and
            // 2.03 apart. Sharing one wave makes both shift by the same amount, so the distance
            // between them holds.
            if (std::fabs(Component(a.positions, s.vertex, axis) - along) <= kPairTolerance &&
                distance > size - kPairTolerance && distance < size + kPairTolerance) {
                r.wave = s.wave = w;
                matched = true;
                break;
            }
        }
        // Failure counts for the first record alone, while no wave has been given out, so the
        // caller can try the other axis from a clean start. A later record without a partner keeps
        // wave -1 and does not move.
        if (!matched && i == 0)
            return false;
    }
    return true;
}

} // namespace

void VertexAnim::InitWaveTable(float base)
{
    for (int32_t i = 0; i < kWaves; ++i) {
        Wave& w = g_waves[i];
        // The speed lies between 0.85 and 1.15 times base; for a base of 1.396 that is about 1.187
        // to 1.606.
        w.speed = (base - 0.15f * base) + RandFraction() * (0.3f * base);
        w.phase = float(i) / float(kWaves) * kTwoPi;
        w.value = std::sin(w.phase);
    }
}

void VertexAnim::AdvanceWaves(float step)
{
    for (Wave& w : g_waves) {
        w.phase += w.speed * step;
        w.value = float(std::sin(double(w.phase)));
    }
}

const VertexAnim::Wave* VertexAnim::Waves()
{
    return g_waves;
}

bool VertexAnim::Init(ModelNode& node)
{
    VertexAnim& a = *node.vertexAnim;
    ModelNodeRecord& record = *node.record;
    if (record.firstMesh == nullptr || record.positionFormat != kModelFloatPositions || record.positions == nullptr)
        return false;
    a.positions = record.positions;
    const int32_t n = record.firstMesh->positionCount;

    int32_t moving = 0;
    // This test must stay the same as the y test in both fill loops below, because the records are
    // sized by this count and filled without a bounds check.
    for (int32_t v = 0; v < n; ++v)
        moving += Component(a.positions, v, 1) > 0.0f ? 1 : 0;
    if (moving != a.recordCapacity) {
        // New records start with wave -1, which PairAlong takes to mean unassigned; the
        // larger-mesh branch below fills in the vertex and rest x but leaves the wave alone.
        VertexWaveRecord* records = new VertexWaveRecord[moving];
        for (int32_t i = 0; i < a.recordCount && i < moving; ++i)
            records[i] = a.records[i];
        delete[] a.records;
        a.records = records;
        a.recordCapacity = moving;
    }
    a.recordCount = moving;

    float size = 0.0f;
    if (n <= 4) {
        // A mesh of up to four vertices moves as one piece, so a single wave serves all its
        // records.
        const int32_t w = RandomWave();
        float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
        for (int32_t v = 0, next = 0; v < n; ++v) {
            const float x = Component(a.positions, v, 0), z = Component(a.positions, v, 2);
            if (Component(a.positions, v, 1) > 0.0f)
                a.records[next++] = {v, x, w};
            minX = std::fmin(minX, x);
            maxX = std::fmax(maxX, x);
            minZ = std::fmin(minZ, z);
            maxZ = std::fmax(maxZ, z);
        }
        // The size is the diagonal of the x and z extents: a flat card from x = -1 to 1 at z = 0
        // has size 2.
        size = std::sqrt((maxZ - minZ) * (maxZ - minZ) + (maxX - minX) * (maxX - minX));
    } else {
        const float pair = ModelBigEndianFloat(record.params[kParamPairDistance]);
        // Without a pair distance the size is 0, and so is the amplitude, which leaves the node
        // still.
        size = pair != kNotGiven ? pair : 0.0f;
        for (int32_t v = 0, next = 0; v < n; ++v)
            if (Component(a.positions, v, 1) > 0.0f) {
                a.records[next].vertex = v;
                a.records[next].restX = Component(a.positions, v, 0);
                ++next;
            }
        const float randomWaves = ModelBigEndianFloat(record.params[kParamRandomWaves]);
        if (randomWaves != kNotGiven && randomWaves > 0.5f) {
            for (int32_t i = 0; i < a.recordCount; ++i)
                a.records[i].wave = RandomWave();
        } else if (!PairAlong(a, 2, size)) {
            // No partner was found at equal z, so the pairs are sought at equal x's counterpart,
            // with the roles of the axes exchanged.
            PairAlong(a, 0, size);
        }
    }
    // A name ending in 25 with size 4 gives 25 * 0.01 * 4 = 1 unit to either side.
    a.amplitude = NamePercent(record.name) * 0.01f * size;
    // The record is the image's: every instance built from it comes here, but the box grows once.
    if ((record.runtimeMarks & ModelNodeRuntimeMark::kVertexAnimBox) == 0) {
        // Apply displaces x alone, so the other two extents still hold.
        record.boxHalfExtents[0] += a.amplitude;
        record.runtimeMarks |= ModelNodeRuntimeMark::kVertexAnimBox;
    }
    return true;
}

void VertexAnim::Apply() const
{
    for (int32_t i = 0; i < recordCount; ++i) {
        const VertexWaveRecord& r = records[i];
        // A vertex that found no partner keeps its rest x.
        if (r.wave < 0 || r.wave >= kWaves)
            continue;
        // The offset is added to the stored rest x and not to the array's present value, so
        // repeated calls do not drift. x is the first float of a position, hence no axis offset.
        ModelStoreBigFloat(positions + uint32_t(r.vertex) * kStride, r.restX + amplitude * g_waves[r.wave].value);
    }
}

void VertexAnim::Release(ModelNode& node)
{
    delete node.vertexAnim;
    node.vertexAnim = nullptr;
}

void ModelNode::SetupVertexAnimation(ModelNode* node)
{
    // The null check makes a second walk over the same tree leave existing animations as they are.
    if (node->vertexAnim == nullptr && memcmp(node->record->name, "VTXANM", 6) == 0) {
        node->vertexAnim = new VertexAnim();
        // When Init refuses the node, the new animation keeps a record count of 0 and Apply has
        // nothing to write.
        VertexAnim::Init(*node);
    }
    if (ModelNode* child = node->firstChild)
        for (ModelNode* n = child; n != nullptr; n = n->nextSibling)
            SetupVertexAnimation(n);
}

void Model::SetupVertexAnimation()
{
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::SetupVertexAnimation(root);
}
