// The vertex caches over a node's subtree and a model's cache root: build, update, release, lists, the
// white draw and the half-line test.
#include <cstdlib>
#include <cstring>
#include <new>

#include "game2/model/Model.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

Vec3 Minus(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The node's positions as floats: big-endian floats, or big-endian 16-bit values with the format's
// fraction bits. Null for none or when memory runs out.
Vec3* DecodePositions(const ModelNode& node, uint32_t count)
{
    if (count == 0 || node.record->positions == nullptr)
        return nullptr;
    // The caller frees this block; BuildNodeCaches does so once its meshes are built.
    auto* positions = static_cast<Vec3*>(malloc(sizeof(Vec3) * count));
    if (positions == nullptr)
        return nullptr;
    const uint8_t* in = node.record->positions;
    const bool floats = node.record->positionFormat == kModelFloatPositions;
    const float scale = floats ? 1.0f : node.GetPositionScale();
    for (uint32_t i = 0; i < count; ++i) {
        float xyz[3];
        for (int c = 0; c < 3; ++c) {
            if (floats) {
                xyz[c] = ModelLoadBigFloat(in);
                in += 4;
            } else {
                // The pair is joined unsigned and then read as signed: bytes FF 00 become -256,
                // which a scale of 1/256 turns into -1.0.
                xyz[c] = float(int16_t(uint16_t(in[0] << 8 | in[1]))) * scale;
                in += 2;
            }
        }
        positions[i] = {xyz[0], xyz[1], xyz[2]};
    }
    return positions;
}

// RGBA4 entries (red in the top four bits) as 0xRRGGBBAA, each component times 16.
uint32_t* DecodeColours(const ModelNode& node, uint32_t count)
{
    auto* table = static_cast<uint32_t*>(malloc(sizeof(uint32_t) * count));
    if (table == nullptr)
        return nullptr;
    const uint8_t* in = node.record->colours;
    for (uint32_t i = 0; i < count; ++i, in += 2) {
        const uint32_t entry = uint32_t(in[0]) << 8 | in[1];
        // Entry 0xF81A becomes 0xF08010A0. A full component therefore ends as 240, not 255.
        table[i] = (entry >> 12 & 15) << 28 | (entry >> 8 & 15) << 20 | (entry >> 4 & 15) << 12 | (entry & 15) << 4;
    }
    return table;
}

// Decodes the node's positions and colours once, lends them to the build of each mesh and frees
// them before returning. A node without meshes counts as built, so pure transform nodes do not
// stop a tree build.
bool BuildNodeCaches(ModelNode& node, uint32_t kind)
{
    if (node.meshCount == 0 || node.meshes == nullptr)
        return true;
    const bool nodeHasColours = node.record->colours != nullptr;
    // The first mesh's record sets the array sizes for the whole node, so its counts must cover
    // the indices of the other meshes too.
    const uint32_t positionCount = node.meshes[0].record->positionCount;
    // Null is not treated as a failure here: the meshes are then given a position count of 0 and
    // decide the outcome themselves.
    Vec3* positions = DecodePositions(node, positionCount);
    uint32_t* colours = nullptr;
    uint32_t colourCount = 0;
    if ((kind & VertexCacheKind::kColours) != 0 && nodeHasColours) {
        // The record holds the highest index, not a count: index 7 needs 8 entries.
        colourCount = uint32_t(node.meshes[0].record->highestColour) + 1;
        colours = DecodeColours(node, colourCount);
        if (colours == nullptr) {
            free(positions);
            return false;
        }
    }
    bool built = true;
    // The first failure ends the loop; meshes done before it are not undone here.
    for (uint32_t m = 0; m < node.meshCount && built; ++m)
        built = node.meshes[m].BuildVertexCache(positions, positions != nullptr ? positionCount : 0, colours,
                                                colourCount, nodeHasColours, kind);
    free(positions);
    free(colours);
    return built;
}

// Shared walk behind the listing and the callback versions. Meshes without a cache of the kind are
// passed over.
template <typename PerCache>
void EachCache(ModelNode* node, uint32_t kind, bool withChildren, bool withSiblings, bool visibleOnly,
               PerCache&& perCache)
{
    WalkModelTree(node, withChildren, withSiblings, [&](ModelNode* n) {
        // This leaves out the hidden node's own meshes. The walk gets no signal from it, so
        // children are judged by their own marks.
        if (visibleOnly && n->visible != 1)
            return;
        for (uint32_t m = 0; m < n->meshCount && n->meshes != nullptr; ++m)
            if (VertexCache* cache = n->meshes[m].FindVertexCache(kind))
                perCache(cache);
    });
}

} // namespace

// The result speaks for the starting node alone: if that fails nothing further is tried, while
// failures among children and siblings are not reported.
bool ModelNode::BuildVertexCache(ModelNode* node, uint32_t kind, bool withChildren, bool withSiblings)
{
    if (!BuildNodeCaches(*node, kind))
        return false;
    if (withChildren && node->firstChild != nullptr)
        BuildVertexCache(node->firstChild, kind, true, true);
    // Siblings are walked from the head of the chain only, and each is called without its
    // siblings, so no node is built twice. Started in mid-chain, the call covers that node and, if
    // asked, its children.
    if (withSiblings && node->prevSibling == nullptr)
        for (ModelNode* sibling = node->nextSibling; sibling != nullptr; sibling = sibling->nextSibling)
            BuildVertexCache(sibling, kind, withChildren, false);
    return true;
}

void ModelNode::UpdateVertexCache(ModelNode* node, uint32_t kind, bool withChildren, bool withSiblings)
{
    WalkModelTree(node, withChildren, withSiblings, [&](ModelNode* n) {
        for (uint32_t m = 0; m < n->meshCount && n->meshes != nullptr; ++m)
            n->meshes[m].UpdateVertexCache(kind);
    });
}

void ModelNode::ReleaseVertexCache(ModelNode* node, uint32_t kind, bool withChildren, bool withSiblings, bool force)
{
    WalkModelTree(node, withChildren, withSiblings, [&](ModelNode* n) {
        for (uint32_t m = 0; m < n->meshCount && n->meshes != nullptr; ++m)
            n->meshes[m].ReleaseVertexCache(kind, force);
    });
}

// Walks twice with the same filters, first to count and then to fill, so the tree and its marks
// must not change in between. When memory runs out, out.caches is null and the result is 0.
int32_t ModelNode::ListVertexCaches(ModelNode* node, uint32_t kind, VertexCacheList& out, bool withChildren,
                                    bool withSiblings, bool visibleOnly)
{
    int32_t count = 0;
    EachCache(node, kind, withChildren, withSiblings, visibleOnly, [&](VertexCache*) { ++count; });
    // The extra slot holds the closing null: three caches take four slots, and an empty list is
    // still a valid array. It comes from new[].
    out.caches = new (std::nothrow) VertexCache*[size_t(count) + 1];
    if (out.caches == nullptr)
        return 0;
    int32_t filled = 0;
    EachCache(node, kind, withChildren, withSiblings, visibleOnly,
              [&](VertexCache* cache) { out.caches[filled++] = cache; });
    out.caches[filled] = nullptr;
    return count;
}

void ModelNode::ForEachVertexCache(ModelNode* node, uint32_t kind, void (*callback)(VertexCache*, void*),
                                   void* context, bool withChildren, bool withSiblings, bool visibleOnly)
{
    EachCache(node, kind, withChildren, withSiblings, visibleOnly,
              [&](VertexCache* cache) { callback(cache, context); });
}

// The visible mark is not looked at here, unlike in the listing functions; the node's children are
// included in the walk.
void ModelNode::DrawVertexCaches(ModelNode* node, uint32_t kind, bool withSiblings)
{
    WalkModelTree(node, true, withSiblings, [&](ModelNode* n) {
        for (uint32_t m = 0; m < n->meshCount && n->meshes != nullptr; ++m)
            n->meshes[m].DrawVertexCache(kind);
    });
}

void ModelNode::RayTestVertexCaches(ModelNode* node, VertexCacheHit& hit, const Vec3& from, const Vec3& toward)
{
    // The direction is not normalised; t below counts in lengths of this vector. If both points
    // coincide it is zero, and no triangle passes the test on den.
    const Vec3 d = Minus(toward, from);
    for (uint32_t m = 0; m < node->meshCount && node->meshes != nullptr; ++m) {
        const VertexCache* cache = node->meshes[m].FindVertexCache(VertexCacheKind::kTransformed);
        if (cache == nullptr)
            continue;
        for (uint32_t i = 0; i < cache->triangleCount; ++i) {
            Vec3 p[3];
            cache->GetTriangleCorners(i, p);
            const Vec3 a = Minus(p[0], p[2]), b = Minus(p[1], p[2]);
            const Vec3 n = Cross(a, b);
            // Only faces the ray runs against, with the start in front of them.
            const float den = -Dot(n, d);
            // Written as a negation so that NaN is dropped too, along with back faces, parallel
            // faces and triangles without area.
            if (!(den > 0.0f))
                continue;
            const Vec3 s = Minus(from, p[2]);
            const float num = Dot(n, s);
            if (num < 0.0f)
                continue;
            const Vec3 c = Cross({-d.x, -d.y, -d.z}, s);
            // w and u are the weights of corners 0 and 1 multiplied by den, and corner 2 has the
            // rest. With den 2, w 0.5 and u 1 the weights are 0.25, 0.5 and 0.25, a hit; u 1.6
            // makes the sum 2.1, a miss. Comparing with den puts off the division until a triangle
            // is accepted.
            const float w = Dot(b, c);
            const float u = -Dot(a, c);
            if (w < 0.0f || w > den || u < 0.0f || u + w > den)
                continue;
            // There is no upper bound: toward gives a direction, not an end. With toward 1 unit
            // away and a face 5 units away, t is 5 and the face is hit.
            const float t = num / den;
            const Vec3 at = {from.x + t * d.x, from.y + t * d.y, from.z + t * d.z};
            const Vec3 gap = Minus(from, at);
            const float q = Dot(gap, gap);
            // At equal distance the earlier triangle stays, since the comparison is strict.
            if (hit.hit == 0 || q < hit.distanceSquared) {
                hit.hit = 1;
                hit.point = at;
                // This is the raw cross product; its length is twice the triangle's area, so
                // normalise it before using it as a unit normal.
                hit.face = n;
                hit.distanceSquared = q;
                hit.node = node;
            }
        }
    }
}

// Covers the node, its later siblings and everything below them, all sharing one hit record.
void ModelNode::RayTestVertexCacheTree(ModelNode* node, VertexCacheHit& hit, const Vec3& from, const Vec3& toward)
{
    for (ModelNode* n = node; n != nullptr; n = n->nextSibling) {
        RayTestVertexCaches(n, hit, from, toward);
        if (n->firstChild != nullptr)
            RayTestVertexCacheTree(n->firstChild, hit, from, toward);
    }
}

// Makes a kind ready for use. The first successful call builds it; a later call updates it once
// and then does nothing more until its bit in updatedCacheKinds is cleared.
bool Model::UseVertexCache(uint32_t kind)
{
    kind &= VertexCacheKind::kMask;
    // The kind value is used as a bit position, so each combination of kind flags has its own bit:
    // kind 5 is 0x20. Sixteen bits leave room for kinds 0 to 15.
    const uint16_t mask = uint16_t(1u << kind);
    ModelNode* root = GetCacheRoot();
    if (root == nullptr)
        return false;
    if ((builtCacheKinds & mask) != 0) {
        if ((updatedCacheKinds & mask) == 0) {
            ModelNode::UpdateVertexCache(root, kind, true, true);
            updatedCacheKinds |= mask;
        }
        return true;
    }
    if (ModelNode::BuildVertexCache(root, kind, true, true))
        builtCacheKinds |= mask;
    return (builtCacheKinds & mask) != 0;
}

// Shares the updated bit with UseVertexCache, so whichever runs first does the work and the other
// skips it.
void Model::UpdateVertexCacheOnce(uint32_t kind)
{
    kind &= VertexCacheKind::kMask;
    const uint16_t mask = uint16_t(1u << kind);
    ModelNode* root = GetCacheRoot();
    if (root == nullptr || (updatedCacheKinds & mask) != 0)
        return;
    ModelNode::UpdateVertexCache(root, kind, true, true);
    updatedCacheKinds |= mask;
}

int32_t Model::ListVertexCaches(uint32_t kind, VertexCacheList& out, bool visibleOnly)
{
    ModelNode* root = GetCacheRoot();
    // Here out is left untouched, so a caller must not read the list on a 0 result unless it set
    // it up beforehand.
    if (root == nullptr)
        return 0;
    return ModelNode::ListVertexCaches(root, kind, out, true, true, visibleOnly);
}

void Model::ForEachVertexCache(uint32_t kind, void (*callback)(VertexCache*, void*), void* context, bool visibleOnly)
{
    if (ModelNode* root = GetCacheRoot())
        ModelNode::ForEachVertexCache(root, kind, callback, context, true, true, visibleOnly);
}

void Model::DrawVertexCaches(uint32_t kind)
{
    // Set once ahead of the walk, so the meshes are drawn under the same state.
    GcSetDrawState(1, 3, 1, 0, 1);
    if (ModelNode* root = GetCacheRoot())
        ModelNode::DrawVertexCaches(root, kind, true);
}

// Prepares the transformed caches first, because the test passes over meshes that have none. A hit
// already in the record also gives true, so one record can go through several models to find the
// nearest.
bool Model::RayTestVertexCache(VertexCacheHit& hit, const Vec3& from, const Vec3& toward)
{
    UseVertexCache(VertexCacheKind::kTransformed);
    if (ModelNode* root = GetCacheRoot())
        ModelNode::RayTestVertexCacheTree(root, hit, from, toward);
    return hit.hit != 0;
}

void Model::ReleaseVertexCaches()
{
    builtCacheKinds = 0;
    // Starts at the first root rather than the cache root, so the walk also reaches destruction
    // levels that are not current.
    if (firstRoot != nullptr)
        ModelNode::ReleaseVertexCache(firstRoot, 0, true, true, true);
}
