// A mesh's vertex caches: the build that decodes the first primitive block, the matrix update, the release
// and the white draw, and the triangle queries of one cache.
#include "game2/model/VertexCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/model/Model.h"
#include "game2/model/ModelPrimitives.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcTevPreset.h"

namespace {

// A vertex record begins with a 4-byte matrix number, then three position floats up to byte 16;
// the optional fields follow from there.
constexpr uint32_t kPositionAt = 4;
constexpr uint32_t kNoColour = 0x808080FFu;
constexpr uint32_t kTriangles = 0x90, kFormat3D = 2;

// Copying the bytes avoids reading a float through a byte pointer. The cache holds floats in the
// machine's own order, unlike the big-endian source payload.
float LoadFloat(const uint8_t* at)
{
    float value;
    memcpy(&value, at, 4);
    return value;
}

void StoreFloat(uint8_t* at, float value)
{
    memcpy(at, &value, 4);
}

uint32_t LoadBig16(const uint8_t* at)
{
    return uint32_t(at[0]) << 8 | at[1];
}

Vec3 Minus(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const Vec3& v)
{
    return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Where the kept fields lie in a vertex record.
struct VertexLayout {
    uint32_t normalAt, colourAt, texCoordAt;
};

// Optional fields close up when one is absent. With normals and colours the offsets are 16, 28 and
// 32; without normals the colour moves to 16 and the texture coordinate to 20. The stride worked
// out in BuildVertexCache must follow the same sizes.
VertexLayout LayoutOf(const VertexCache& cache)
{
    const uint32_t normalAt = 16;
    const uint32_t colourAt = normalAt + (cache.hasNormals != 0 ? 12u : 0u);
    const uint32_t texCoordAt = colourAt + (cache.hasColours != 0 ? 4u : 0u);
    return {normalAt, colourAt, texCoordAt};
}

// The skin's bones from the mesh's first to the end of its binding (at most eight), or the node's world
// matrix for a rigid mesh; their number.
uint32_t CurrentMatrices(const ModelMesh& mesh, Mtx34 out[kVertexCacheMatrices])
{
    // A rigid mesh has one matrix, and its records carry matrix number 0, so both kinds of mesh go
    // through the same lookup.
    if (mesh.skin == nullptr) {
        out[0] = mesh.node->world;
        return 1;
    }
    const ModelBinding& binding = *mesh.skin->binding;
    uint32_t count = 0;
    for (const ModelBindingGroup* bone = mesh.skin;
         bone < binding.groups + binding.groupCount && count < kVertexCacheMatrices; ++bone)
        out[count++] = bone->skinMatrix;
    return count;
}

// Reads the first primitive block's groups into the vertex records and strip triangles. Every group is
// taken as a strip. Indices from the data are checked: a position or colour index past its table leaves
// the field zero, a matrix number past the skin's matrices uses the first; reading stops at the cache's
// vertex and triangle counts and at the end of the payload.
void DecodeBlock(VertexCache& cache, const ModelMesh& mesh, const Vec3* positions, uint32_t positionCount,
                 const uint32_t* colourTable, uint32_t colourCount, bool nodeHasColours, uint32_t matrixCount)
{
    if (mesh.record->blockCount == 0)
        return;
    const auto* head = reinterpret_cast<const ModelBlockHead*>(mesh.record->firstBlock);
    const uint8_t* payload = mesh.record->firstBlock + sizeof(ModelBlockHead);
    const uint32_t size = head->size & kModelBlockSizeMask;
    const bool skinned = mesh.skin != nullptr;
    const uint32_t sets = mesh.record->texCoordSets;
    const uint32_t vertexBytes = ModelMeshVertexBytes(mesh);
    const VertexLayout layout = LayoutOf(cache);

    uint32_t v = 0, t = 0;
    // size - at is unsigned and must not wrap. It cannot, because at advances by 4 or by
    // vertexBytes only after a check that this much is left.
    for (uint32_t at = 0; v < cache.vertexCount && size - at >= 4;) {
        const uint32_t groupCount = LoadBig16(payload + at + 2);
        at += 4;
        for (uint32_t g = 0; g < groupCount && v < cache.vertexCount && size - at >= vertexBytes; ++g, ++v) {
            const uint8_t* in = payload + at;
            at += vertexBytes;
            uint8_t* record = cache.vertices + v * cache.vertexStride;
            uint32_t matrix = 0;
            if (skinned) {
                // The index byte counts in steps of three, so a byte of 6 names matrix 2. A
                // skinned vertex has two bytes ahead of its position index, and both are skipped.
                matrix = in[0] / 3u;
                if (matrix >= matrixCount)
                    matrix = 0;
                in += 2;
            }
            const int32_t number = int32_t(matrix);
            memcpy(record, &number, 4);
            const uint32_t positionIndex = LoadBig16(in);
            in += 2;
            // The records come zeroed from calloc, so skipping the store leaves the position at
            // the origin.
            if (positionIndex < positionCount) {
                StoreFloat(record + kPositionAt, positions[positionIndex].x);
                StoreFloat(record + kPositionAt + 4, positions[positionIndex].y);
                StoreFloat(record + kPositionAt + 8, positions[positionIndex].z);
            }
            // The three normal bytes are in the payload whether or not the cache keeps them, so
            // the step past them lies outside this test. A byte of 63 becomes 1.0 and -63 becomes
            // -1.0.
            if (cache.hasNormals != 0)
                for (uint32_t c = 0; c < 3; ++c)
                    StoreFloat(record + layout.normalAt + 4 * c, float(int8_t(in[c])) / 63.0f);
            in += 3;
            uint32_t colour = kNoColour;
            // The colour index must be consumed whenever the node has colours, even for a cache
            // that drops them, or the texture coordinates would be read two bytes early.
            if (nodeHasColours) {
                const uint32_t colourIndex = LoadBig16(in);
                in += 2;
                colour = colourTable != nullptr && colourIndex < colourCount ? colourTable[colourIndex] : 0;
            }
            if (cache.hasColours != 0)
                memcpy(record + layout.colourAt, &colour, 4);
            // The first texture coordinate set is kept; further sets are passed over because at
            // has already moved by the whole vertex. The values are unsigned with ten fraction
            // bits, so 512 becomes 0.5.
            if (cache.hasTexCoords != 0 && sets > 0) {
                StoreFloat(record + layout.texCoordAt, float(LoadBig16(in)) / 1024.0f);
                StoreFloat(record + layout.texCoordAt + 4, float(LoadBig16(in + 2)) / 1024.0f);
            }
            // A strip: each vertex after the first three closes a triangle, alternating the order of
            // the two before it so that the winding holds.
            if (g < 2 || t >= cache.triangleCount)
                continue;
            // The test above keeps t below the triangle count the array was allocated for.
            int32_t* triangle = cache.triangles + 3 * t++;
            const int32_t n = int32_t(v);
            if (g == 2) {
                // A strip of vertices 0 to 4 gives (0, 1, 2), (3, 2, 1) and (4, 2, 3). The numbers
                // are positions in the cache, not in the group, so v is used here and g only
                // chooses the order.
                triangle[0] = n - 2, triangle[1] = n - 1, triangle[2] = n;
            } else if ((g & 1) != 0) {
                triangle[0] = n, triangle[1] = n - 1, triangle[2] = n - 2;
            } else {
                triangle[0] = n, triangle[1] = n - 2, triangle[2] = n - 1;
            }
        }
        // Too little is left for a vertex, so the remaining bytes, perhaps the tail of a group cut
        // short, must not be taken for another group header.
        if (size - at < vertexBytes && v < cache.vertexCount)
            break;
    }
    // Triangles the data did not make would name vertex 0, which a cache without vertices lacks.
    cache.triangleCount = t;
}

// A use count of 0 with no cache marks the slot as open to a new build of whatever kind.
void ClearSlot(VertexCacheSlot& slot)
{
    slot.cache = nullptr;
    slot.kind = 0;
    slot.uses = 0;
}

void FreeCache(VertexCache* cache)
{
    // The triangles and the output lie in the same allocation as the vertices, so this one call
    // frees all three.
    free(cache->vertices);
    free(cache);
}

// w scales the translation column: 1 moves a position with the matrix, 0 leaves a direction turned
// but not shifted.
void Transform(const Mtx34& m, const float in[3], float w, float out[3])
{
    for (int row = 0; row < 3; ++row)
        out[row] = m.m[row][0] * in[0] + m.m[row][1] * in[1] + m.m[row][2] * in[2] + m.m[row][3] * w;
}

} // namespace

int32_t VertexCache::MatrixNumber(uint32_t v) const
{
    int32_t number;
    memcpy(&number, vertices + v * vertexStride, 4);
    return number;
}

Vec3 VertexCache::BasePosition(uint32_t v) const
{
    const uint8_t* at = vertices + v * vertexStride + kPositionAt;
    return {LoadFloat(at), LoadFloat(at + 4), LoadFloat(at + 8)};
}

Vec3 VertexCache::BaseNormal(uint32_t v) const
{
    if (hasNormals == 0)
        return {0.0f, 0.0f, 0.0f};
    const uint8_t* at = vertices + v * vertexStride + LayoutOf(*this).normalAt;
    return {LoadFloat(at), LoadFloat(at + 4), LoadFloat(at + 8)};
}

uint32_t VertexCache::Colour(uint32_t v) const
{
    uint32_t colour = 0;
    if (hasColours != 0)
        memcpy(&colour, vertices + v * vertexStride + LayoutOf(*this).colourAt, 4);
    return colour;
}

void VertexCache::TexCoord(uint32_t v, float& s, float& t) const
{
    s = t = 0.0f;
    if (hasTexCoords == 0)
        return;
    const uint8_t* at = vertices + v * vertexStride + LayoutOf(*this).texCoordAt;
    s = LoadFloat(at);
    t = LoadFloat(at + 4);
}

Vec3 VertexCache::OutputPosition(uint32_t v) const
{
    // outputStride is in bytes while output points to floats, so a stride of 24 is a step of 6
    // floats.
    const float* at = output + v * (outputStride / 4);
    return {at[0], at[1], at[2]};
}

Vec3 VertexCache::OutputNormal(uint32_t v) const
{
    if (hasNormals == 0)
        return {0.0f, 0.0f, 0.0f};
    // The normal follows the three position floats of the same output vertex.
    const float* at = output + v * (outputStride / 4) + 3;
    return {at[0], at[1], at[2]};
}

void VertexCache::GetTriangleCorners(uint32_t i, Vec3 out[3]) const
{
    for (int c = 0; c < 3; ++c)
        out[c] = OutputPosition(uint32_t(triangles[3 * i + c]));
}

void VertexCache::GetTriangleCornerAddresses(uint32_t i, float* out[3]) const
{
    // These point into the cache's own block: they show later matrix updates and become invalid
    // when the cache is released.
    for (int c = 0; c < 3; ++c)
        out[c] = output + uint32_t(triangles[3 * i + c]) * (outputStride / 4);
}

// The corners come from the output, so for a transformed cache the edges follow the pose of the
// last UpdateVertexCache.
void VertexCache::GetTriangleEdges(uint32_t i, Vec3& corner, Vec3& edge1, Vec3& edge2) const
{
    Vec3 p[3];
    GetTriangleCorners(i, p);
    corner = p[0];
    edge1 = Minus(p[1], p[0]);
    edge2 = Minus(p[2], p[0]);
}

// The corners come from the decoded positions, before the matrices, so the result does not change
// as the model moves.
void VertexCache::GetTriangleBaseEdges(uint32_t i, Vec3& corner, Vec3& edge1, Vec3& edge2) const
{
    const int32_t* tri = triangles + 3 * i;
    corner = BasePosition(uint32_t(tri[0]));
    edge1 = Minus(BasePosition(uint32_t(tri[1])), corner);
    edge2 = Minus(BasePosition(uint32_t(tri[2])), corner);
}

float VertexCache::GetTriangleArea(uint32_t i) const
{
    Vec3 corner, a, b;
    GetTriangleEdges(i, corner, a, b);
    // The cross product's length is the area of the parallelogram: edges of 3 and 4 at a right
    // angle give 12, and half of it is 6.
    return 0.5f * Length(Cross(a, b));
}

void VertexCache::GetTriangleColors(uint32_t i, uint32_t out[3]) const
{
    // Byte 16 is where the colour lies in a cache with colours and no normals, which is the layout
    // this query expects.
    for (int c = 0; c < 3; ++c)
        memcpy(&out[c], vertices + uint32_t(triangles[3 * i + c]) * vertexStride + 16, 4);
}

void VertexCache::GetTriangleTexCoords(uint32_t i, float out[3][2]) const
{
    for (int c = 0; c < 3; ++c) {
        const uint8_t* at = vertices + uint32_t(triangles[3 * i + c]) * vertexStride;
        // Bytes 20 and 24 hold the coordinates in a cache with colours and texture coordinates but
        // no normals.
        out[c][0] = LoadFloat(at + 20);
        out[c][1] = LoadFloat(at + 24);
    }
}

void VertexCacheList::Free(VertexCacheList& holder)
{
    // Only the array of pointers is deleted; the caches it names stay with their meshes. Clearing
    // the pointer makes a second call harmless.
    delete[] holder.caches;
    holder.caches = nullptr;
}

float VertexCacheList::TotalArea(VertexCacheList& holder)
{
    float total = 0.0f;
    // A null entry ends the list, and a holder without a list totals 0.
    for (VertexCache** at = holder.caches; at != nullptr && *at != nullptr; ++at) {
        const VertexCache& cache = **at;
        for (uint32_t i = 0; i < cache.triangleCount; ++i) {
            Vec3 corner, a, b;
            cache.GetTriangleBaseEdges(i, corner, a, b);
            total += 0.5f * Length(Cross(a, b));
        }
    }
    // The list is used up by the sum, so the holder has to be filled again before another call.
    Free(holder);
    return total;
}

GcTexture* ModelMesh::GetTextureEntry() const
{
    if (material == nullptr || material->layerCount == 0 || material->layers[0].texture == nullptr)
        return nullptr;
    ModelTexture& texture = *material->layers[0].texture;
    // An override, when set, takes the place of the texture's own entry.
    return texture.overrideEntry != nullptr ? texture.overrideEntry : &texture.entry;
}

VertexCache* ModelMesh::FindVertexCache(uint32_t kind) const
{
    for (const VertexCacheSlot& slot : cacheSlots)
        if (slot.cache != nullptr && slot.kind == (kind & VertexCacheKind::kMask))
            return slot.cache;
    return nullptr;
}

// Builds are counted per kind: the first one decodes the mesh, later ones of the same kind only
// raise the use count, and each needs its own ReleaseVertexCache. The return value is false only
// when memory runs out.
bool ModelMesh::BuildVertexCache(const Vec3* positions, uint32_t positionCount, const uint32_t* colourTable,
                                 uint32_t colourCount, bool nodeHasColours, uint32_t kind)
{
    kind &= VertexCacheKind::kMask;
    VertexCacheSlot* slot = nullptr;
    for (VertexCacheSlot& candidate : cacheSlots)
        if (slot == nullptr && (candidate.cache == nullptr || candidate.kind == kind))
            slot = &candidate;
    // All slots are held by other kinds. This still returns true with nothing built, so a caller
    // must be ready for FindVertexCache to return null.
    if (slot == nullptr)
        return true;
    slot->kind = uint16_t(kind);
    if (slot->uses > 0) {
        // The count stops at INT16_MAX instead of wrapping to a negative number, which would read
        // as an unused slot.
        if (slot->uses < INT16_MAX)
            ++slot->uses;
        return true;
    }
    slot->uses = 1;

    auto* cache = static_cast<VertexCache*>(calloc(1, sizeof(VertexCache)));
    if (cache == nullptr) {
        // Clearing the slot takes back the use counted above, so a later call can try the build
        // again.
        ClearSlot(*slot);
        return false;
    }
    cache->node = node;
    cache->textureEntry = GetTextureEntry();
    cache->transformed = (kind & VertexCacheKind::kTransformed) != 0 ? 1 : 0;
    cache->hasNormals = (kind & VertexCacheKind::kNormals) != 0 ? 1 : 0;
    cache->hasColours = (kind & VertexCacheKind::kColours) != 0 ? 1 : 0;
    cache->hasTexCoords = (kind & VertexCacheKind::kTexCoords) != 0 ? 1 : 0;
    // With every optional field the stride is 16 + 12 + 4 + 8 = 40 bytes.
    cache->vertexStride = 16 + (cache->hasNormals != 0 ? 12 : 0) + (cache->hasColours != 0 ? 4 : 0) +
                          (cache->hasTexCoords != 0 ? 8 : 0);
    cache->outputStride = cache->hasNormals != 0 ? 24 : 12;
    // A mesh without primitive blocks keeps the zero counts from calloc and ends up with an empty
    // cache.
    if (record->blockCount != 0) {
        const auto* head = reinterpret_cast<const ModelBlockHead*>(record->firstBlock);
        cache->vertexCount = head->vertexCount;
        cache->triangleCount = head->triangleCount;
    }
    const size_t vertexBytes = size_t(cache->vertexCount) * cache->vertexStride;
    const size_t triangleBytes = size_t(cache->triangleCount) * 12;
    const size_t outputBytes = size_t(cache->vertexCount) * cache->outputStride;
    // One block holds vertices, triangles and output in that order. Four vertices with all fields
    // and two triangles take 160 + 24 + 96 bytes, plus the spare 4. The spare bytes keep the
    // request above zero for an empty mesh, where calloc may return null and look like a failure.
    // Zeroed memory is needed, since DecodeBlock skips fields whose indices are out of range.
    auto* block = static_cast<uint8_t*>(calloc(1, vertexBytes + triangleBytes + outputBytes + 4));
    if (block == nullptr) {
        free(cache);
        ClearSlot(*slot);
        return false;
    }
    cache->vertices = block;
    // Every stride is a multiple of four, so the integers and floats placed after the vertices
    // stay aligned.
    cache->triangles = reinterpret_cast<int32_t*>(block + vertexBytes);
    cache->output = reinterpret_cast<float*>(block + vertexBytes + triangleBytes);
    Mtx34 matrices[kVertexCacheMatrices];
    // Decoding needs just the number of matrices, to check the indices; UpdateVertexCache fetches
    // the matrices again for itself.
    const uint32_t matrixCount = CurrentMatrices(*this, matrices);
    DecodeBlock(*cache, *this, positions, positionCount, colourTable, colourCount, nodeHasColours, matrixCount);
    // The slot must hold the cache before the update below, which finds it by searching the slots.
    slot->cache = cache;

    if (cache->transformed != 0) {
        UpdateVertexCache(kind);
        return true;
    }
    // An untransformed cache gets its output here once, as a copy of the decoded data, and
    // UpdateVertexCache leaves it alone afterwards.
    for (uint32_t v = 0; v < cache->vertexCount; ++v) {
        float* out = cache->output + v * (cache->outputStride / 4);
        const Vec3 p = cache->BasePosition(v);
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
        if (cache->hasNormals != 0) {
            const Vec3 n = cache->BaseNormal(v);
            out[3] = n.x, out[4] = n.y, out[5] = n.z;
        }
    }
    return true;
}

void ModelMesh::UpdateVertexCache(uint32_t kind)
{
    VertexCache* cache = nullptr;
    // kind is compared as given, without the mask that the other methods apply, so it must hold no
    // bits outside kMask.
    for (VertexCacheSlot& slot : cacheSlots)
        if (cache == nullptr && slot.cache != nullptr && slot.kind == kind)
            cache = slot.cache;
    if (cache == nullptr)
        return;
    // The matrices are refreshed for an untransformed cache too; only its output is left as it
    // was.
    const uint32_t matrixCount = CurrentMatrices(*this, cache->matrices);
    if (cache->transformed == 0)
        return;
    for (uint32_t v = 0; v < cache->vertexCount; ++v) {
        const uint32_t number = uint32_t(cache->MatrixNumber(v));
        // The numbers were checked when the cache was built, but matrixCount is taken anew on each
        // update, so they are checked again.
        const Mtx34& m = cache->matrices[number < matrixCount ? number : 0];
        const Vec3 p = cache->BasePosition(v);
        const float position[3] = {p.x, p.y, p.z};
        float* out = cache->output + v * (cache->outputStride / 4);
        Transform(m, position, 1.0f, out);
        if (cache->hasNormals != 0) {
            const Vec3 n = cache->BaseNormal(v);
            const float normal[3] = {n.x, n.y, n.z};
            // The result is not normalised, so a scale in the matrix shows in the length of the
            // normal.
            Transform(m, normal, 0.0f, out + 3);
        }
    }
}

void ModelMesh::ReleaseVertexCache(uint32_t kind, bool force)
{
    if (force) {
        for (VertexCacheSlot& slot : cacheSlots)
            if (slot.uses != 0) {
                // Setting the count to 1 makes the ordinary release below drop the last use and
                // free the cache, however many builds were counted.
                slot.uses = 1;
                ReleaseVertexCache(slot.kind, false);
            }
        return;
    }
    for (VertexCacheSlot& slot : cacheSlots) {
        if (slot.kind != (kind & VertexCacheKind::kMask))
            continue;
        // A release without a matching build stops here, which keeps the count from going
        // negative.
        if (slot.uses <= 0)
            return;
        if (--slot.uses == 0) {
            if (slot.cache != nullptr)
                FreeCache(slot.cache);
            ClearSlot(slot);
        }
        return;
    }
}

void ModelMesh::DrawVertexCache(uint32_t kind)
{
    // Drawing uses whatever the output holds, so a transformed cache must have been updated for
    // the current pose beforehand.
    const VertexCache* cache = FindVertexCache(kind);
    if (cache == nullptr)
        return;
    if (GcRender.projectionMode != 0)
        GcSetProjectionMode(0);
    GcTexture* texture = nullptr;
    if (material != nullptr && material->layerCount != 0 && material->layers[0].texture != nullptr)
        texture = &material->layers[0].texture->entry;
    // The same number selects the texture stage preset and the vertex preset, and it must agree
    // with the loop below, which writes texture coordinates only when there is a texture.
    const int32_t preset = texture != nullptr ? 1 : 0;
    if (texture != nullptr)
        GcBindTextureSlot(0, texture);
    // The preset is stored first because GcApplyTevPreset takes no argument; the comparison saves
    // applying the one already in force.
    if (GcRender.tevPreset != preset) {
        GcRender.tevPreset = preset;
        GcApplyTevPreset();
    }
    if (GcRender.vertexPreset != preset)
        GcSetVertexPreset(preset);
    GcSetZMode(1u | 3u << 8 | 1u << 16);
    // One primitive counts at most 0xFFFF vertices.
    const uint32_t corners = 3 * std::min<uint32_t>(cache->triangleCount, 0xFFFF / 3);
    // The count announced here must equal the vertices written by the loop. The limit is 65535 / 3
    // = 21845 whole triangles, and those beyond it are not drawn.
    GxBeginPrimitive(kTriangles, kFormat3D, uint16_t(corners));
    for (uint32_t i = 0; i < corners; ++i) {
        const uint32_t v = uint32_t(cache->triangles[i]);
        const Vec3 p = cache->OutputPosition(v);
        GxWrite3f32(p.x, p.y, p.z);
        GxWriteColor(0xFFFFFFFFu);
        if (texture != nullptr) {
            float s, t;
            // A cache without texture coordinates yields 0, 0, so the vertex still has every field
            // the preset expects.
            cache->TexCoord(v, s, t);
            GxWrite2f32(s, t);
        }
    }
    GxEnd();
}
