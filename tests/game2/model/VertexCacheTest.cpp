// Vertex caches: the strip decoding with its winding and the decoded colours, normals and texture
// coordinates, the once-per-matrix-update rule, the two kind places with their uses, the half-line test,
// lists, the white draw and hostile display lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ModelDrawFixture.h"
#include "game2/model/VertexCache.h"
#include "support/Gm2MeshGroups.h"
#include "support/engine/GxPrimitiveRecorder.h"

namespace {

// A node of positions 0..count-1 along x: position i is (i, 10 i, 100 i).
Gm2Writer::Node LineNode(const char* name, int count)
{
    // Each component is scaled differently, so one value names its position: a y of 40 can only
    // come from position 4.
    Gm2Writer::Node node = Gm2Node(name);
    for (int i = 0; i < count; ++i)
        node.positions.insert(node.positions.end(), {float(i), 10.0f * float(i), 100.0f * float(i)});
    return node;
}

// One triangle facing +z in the node's xy plane: (0,0), (2,0), (0,2).
Gm2Writer::Node TriangleNode(const char* name)
{
    // With legs of 2 the triangle has an area of 2, which the area checks rely on. Its
    // counter-clockwise order seen from +z makes that side the front for the ray test.
    Gm2Writer::Node node = Gm2Node(name);
    node.positions = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    Bytes payload;
    AddGroup(payload, {{0}, {1}, {2}}, false, false);
    node.meshes = {CacheMesh(payload, 3, 1, 3)};
    return node;
}

std::vector<int32_t> Triangles(const VertexCache& cache)
{
    return std::vector<int32_t>(cache.triangles, cache.triangles + 3 * cache.triangleCount);
}

// Adds direct building on a single node to the model fixture, for tests that need particular kinds
// in a mesh's places without going through the whole model.
class VertexCacheTest : public ModelDrawFixture {
protected:
    // The node's first mesh's cache of kind after building it on its own.
    VertexCache* BuildOn(Model* model, const char* node, uint32_t kind)
    {
        // The name must exist in the model, since the node is used without a check. Each call also
        // counts as one more use of that kind.
        ModelNode* n = model->FindNodeByName(node);
        // EXPECT is used because ASSERT can only stand in a function returning void. Success does
        // not prove that a cache exists, so the lookup below may return null and callers check it.
        EXPECT_TRUE(ModelNode::BuildVertexCache(n, kind, false, false));
        return n->meshes[0].FindVertexCache(kind);
    }
};

TEST_F(VertexCacheTest, AStripGroupDecodesWithItsWindingAndEveryDataKind)
{
    Gm2Writer::Node node = LineNode("STRIP", 5);
    node.colourEntries = 2;
    // Four bits per component: 0x1234 becomes 0x10203040 and 0xF08C becomes 0xF00080C0.
    node.colours = {0x1234, 0xF08C};
    Bytes payload;
    // Each entry gives position, normal, colour index, s and t, with omitted fields zero.
    // Coordinates count in 1024ths, so 1024 reads as 1 and 512 as 0.5.
    AddGroup(payload,
             {{0, {63, -63, 0}, 1, 1024, 0xFFFF}, {1, {0, 0, 63}, 0}, {2}, {3}, {4, {-63, 0, 0}, 1, 512, 2048}}, false,
             true);
    node.meshes = {CacheMesh(payload, 5, 3, 5)};
    node.meshes[0].highestColour = 1;
    Model* model = Nodes({node});
    VertexCache* cache = BuildOn(model, "STRIP", VertexCacheKind::kNormals | VertexCacheKind::kColours |
                                                     VertexCacheKind::kTexCoords);
    ASSERT_NE(cache, nullptr);
    // Five strip vertices make three triangles. The odd one is turned round, (3, 2, 1) instead of
    // (1, 2, 3), to keep the facing; (4, 2, 3) is (2, 3, 4) started from its last corner.
    EXPECT_EQ(Triangles(*cache), (std::vector<int32_t>{0, 1, 2, 3, 2, 1, 4, 2, 3}));
    // The kinds asked for add 12 bytes for the normal's three floats, 4 for the colour and 8 for s
    // and t to a 16-byte start, 40 in all. Any change to this layout must agree with the accessors
    // checked below.
    EXPECT_EQ(cache->vertexStride, 16u + 12u + 4u + 8u);
    EXPECT_EQ(cache->Colour(0), 0xF00080C0u) << "RGBA4 components times 16";
    EXPECT_EQ(cache->Colour(1), 0x10203040u);
    const Vec3 n0 = cache->BaseNormal(0);
    // Components are divided by 63, so 63 and -63 give exactly 1 and -1. The vector is not brought
    // to unit length: this one is about 1.41 long.
    EXPECT_FLOAT_EQ(n0.x, 1.0f);
    EXPECT_FLOAT_EQ(n0.y, -1.0f);
    float s, t;
    cache->TexCoord(0, s, t);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(t, 65535.0f / 1024.0f) << "a stored negative coordinate reads as 32 or more";
    const Vec3 p4 = cache->OutputPosition(4);
    EXPECT_EQ(p4.y, 40.0f) << "an untransformed cache outputs model space";
    EXPECT_FLOAT_EQ(cache->OutputNormal(4).x, -1.0f);

    // Colours and coordinates without normals lie where the triangle queries read them.
    VertexCache* plain = BuildOn(model, "STRIP", VertexCacheKind::kColours | VertexCacheKind::kTexCoords);
    // This different set of kinds gets a cache of its own beside the first, with no normals, so
    // colours and coordinates sit at other offsets.
    ASSERT_NE(plain, nullptr);
    uint32_t colours[3];
    float coords[3][2];
    // Triangle 2 has the corners 4, 2, 3, so entry 0 below belongs to vertex 4 and entry 1 to
    // vertex 2.
    plain->GetTriangleColors(2, colours);
    plain->GetTriangleTexCoords(2, coords);
    EXPECT_EQ(colours[0], 0xF00080C0u);
    EXPECT_EQ(colours[1], 0x10203040u) << "vertex 2 had colour index 0";
    EXPECT_FLOAT_EQ(coords[0][0], 0.5f);
    EXPECT_FLOAT_EQ(coords[0][1], 2.0f);
}

TEST_F(VertexCacheTest, ANodeWithoutAColourArrayGivesGreyAndSkipsNoIndex)
{
    Gm2Writer::Node node = LineNode("GREY", 3);
    Bytes payload;
    // The last argument leaves colour indices out of the records, matching a node with no colour
    // array. A decoder that read one anyway would be out of step for the rest of the group.
    AddGroup(payload, {{0, {}, 0, 2048}, {1}, {2}}, false, false);
    node.meshes = {CacheMesh(payload, 3, 1, 3)};
    Model* model = Nodes({node});
    VertexCache* cache = BuildOn(model, "GREY", VertexCacheKind::kColours | VertexCacheKind::kTexCoords);
    ASSERT_NE(cache, nullptr);
    // Colours were asked for, so the cache still holds one for each vertex, here an opaque mid
    // grey.
    EXPECT_EQ(cache->Colour(2), 0x808080FFu);
    float s, t;
    cache->TexCoord(0, s, t);
    EXPECT_FLOAT_EQ(s, 2.0f) << "no colour index sits between normal and coordinates";
}

TEST_F(VertexCacheTest, UseUpdatesOncePerMatrixUpdate)
{
    // The test tells updates apart by the x of vertex 1, which is the node's world x plus 2.
    Model* model = Nodes({TriangleNode("TRI")});
    ModelNode* node = model->FindNodeByName("TRI");
    ASSERT_TRUE(model->UseVertexCache(VertexCacheKind::kTransformed));
    const VertexCache* cache = node->meshes[0].FindVertexCache(VertexCacheKind::kTransformed);
    ASSERT_NE(cache, nullptr);
    const float builtX = cache->OutputPosition(1).x;
    EXPECT_FLOAT_EQ(builtX, node->world.m[0][3] + 2.0f) << "the build transforms at once";

    model->SetPosition(5.0f, 0.0f, 0.0f);
    // Moving the model alone does not reach the node's world matrix; this call does, and it also
    // allows the next use to transform the vertices again.
    model->UpdateMatrices(nullptr, false);
    ASSERT_TRUE(model->UseVertexCache(VertexCacheKind::kTransformed));
    EXPECT_FLOAT_EQ(cache->OutputPosition(1).x, builtX + 5.0f);
    EXPECT_EQ(cache->matrices[0].m[0][3], node->world.m[0][3]) << "the matrix copies follow";

    // Writing the matrix directly changes the source without a matrix update, so a cache that
    // followed it would show an extra transformation.
    node->world.m[0][3] += 100.0f;
    ASSERT_TRUE(model->UseVertexCache(VertexCacheKind::kTransformed));
    EXPECT_FLOAT_EQ(cache->OutputPosition(1).x, builtX + 5.0f) << "a second use before the next matrix update";

    // Allows one more update. The first call below takes 50 + 2 = 52; the second finds the update
    // already done, otherwise x would be 72.
    model->UpdateMatrices(nullptr, false);
    node->world.m[0][3] = 50.0f;
    model->UpdateVertexCacheOnce(VertexCacheKind::kTransformed);
    node->world.m[0][3] = 70.0f;
    model->UpdateVertexCacheOnce(VertexCacheKind::kTransformed);
    EXPECT_FLOAT_EQ(cache->OutputPosition(1).x, 52.0f) << "updated once after the matrix update";
}

TEST_F(VertexCacheTest, AMeshKeepsTwoKindsCountsUsesAndFreesWithTheLastOrByForce)
{
    Model* model = Nodes({TriangleNode("TRI")});
    ModelNode* node = model->FindNodeByName("TRI");
    ModelMesh& mesh = node->meshes[0];
    // Kinds 1 and 9 fill the mesh's two places, so the third kind, 5, has nowhere to go. Building
    // reports success all the same, which is why a caller must look the cache up before using it.
    ASSERT_NE(BuildOn(model, "TRI", 1), nullptr);
    ASSERT_NE(BuildOn(model, "TRI", 9), nullptr);
    EXPECT_TRUE(ModelNode::BuildVertexCache(node, 5, false, false)) << "no place left still reports success";
    EXPECT_EQ(mesh.FindVertexCache(5), nullptr);
    // 1 | 16 masked to four bits is 1, so this adds a use to the first place instead of asking for
    // a new kind.
    EXPECT_TRUE(ModelNode::BuildVertexCache(node, 1 | 16, false, false)) << "only the low four bits count";
    EXPECT_EQ(mesh.cacheSlots[0].uses, 2);

    // Two uses are held, one from each build of kind 1: the first release leaves the cache
    // standing and the second frees it and clears the place's kind.
    mesh.ReleaseVertexCache(1, false);
    EXPECT_NE(mesh.FindVertexCache(1), nullptr);
    mesh.ReleaseVertexCache(1, false);
    EXPECT_EQ(mesh.FindVertexCache(1), nullptr);
    EXPECT_EQ(mesh.cacheSlots[0].kind, 0);
    mesh.ReleaseVertexCache(1, false);
    EXPECT_EQ(mesh.cacheSlots[0].uses, 0) << "a free place is not counted below zero";

    // Kind 5 now fits, in the place that kind 1 gave up, while kind 9 stays in the second.
    ASSERT_NE(BuildOn(model, "TRI", 5), nullptr);
    ModelNode::BuildVertexCache(node, 9, false, false);
    ModelNode::BuildVertexCache(node, 9, false, false);
    EXPECT_EQ(mesh.cacheSlots[1].uses, 3);
    // Forcing with kind 0 frees both places whatever their counts, even the three uses held by
    // kind 9.
    mesh.ReleaseVertexCache(0, true);
    EXPECT_EQ(mesh.FindVertexCache(5), nullptr);
    EXPECT_EQ(mesh.FindVertexCache(9), nullptr);
    EXPECT_EQ(mesh.cacheSlots[1].uses, 0);

    model->UseVertexCache(1);
    model->ReleaseVertexCaches();
    EXPECT_EQ(mesh.FindVertexCache(1), nullptr);
    // The model's own record of built kinds has to be cleared with the caches; if it stayed set,
    // the next use could take them as already built.
    EXPECT_EQ(model->builtCacheKinds, 0);
    EXPECT_TRUE(model->UseVertexCache(1)) << "built again after the release";
}

TEST_F(VertexCacheTest, TheRayTestIsAHalfLineAgainstFrontFacesThatKeepsTheNearestHit)
{
    Gm2Writer::Node far = TriangleNode("FAR");
    Gm2Writer::Node near = TriangleNode("NEAR");
    // NEAR stands one unit closer to the ray's start but comes second in the model, so its hit has
    // to replace the one found on FAR.
    near.translation[2] = 1.0f;
    Model* model = Nodes({far, near});
    const Vec3 origin = {model->FindNodeByName("FAR")->world.m[0][3], model->FindNodeByName("FAR")->world.m[1][3],
                         model->FindNodeByName("FAR")->world.m[2][3]};
    // Starts 5 above FAR and 4 above NEAR, over a point well inside both triangles. The squared
    // distances are 25 and 16.
    const Vec3 from = {origin.x + 0.5f, origin.y + 0.5f, origin.z + 5.0f};
    // Stops 3 short of NEAR, so it serves as a direction and not as an end.
    const Vec3 short_ = {from.x, from.y, from.z - 1.0f};

    VertexCacheHit hit{};
    EXPECT_TRUE(model->RayTestVertexCache(hit, from, short_)) << "the hit lies beyond the end point";
    EXPECT_EQ(hit.node, model->FindNodeByName("NEAR"));
    EXPECT_NEAR(hit.point.z, origin.z + 1.0f, 1e-5f);
    EXPECT_NEAR(hit.distanceSquared, 16.0f, 1e-4f);
    EXPECT_GT(hit.face.z, 0.0f);

    // The hit is both input and output: a distance already held is the one to beat. Here 1 is less
    // than 16, so nothing is written, yet the call still returns true for the held hit.
    VertexCacheHit kept{};
    kept.hit = 1;
    kept.distanceSquared = 1.0f;
    EXPECT_TRUE(model->RayTestVertexCache(kept, from, short_));
    EXPECT_EQ(kept.node, nullptr) << "a nearer hit already held stays";

    struct Miss {
        const char* why;
        Vec3 from, toward;
    };
    // The third ray falls at (1.9, 1.9) in the triangle's plane, past the long edge where x + y is
    // 2.
    const Miss misses[] = {
        {"pointing away", from, {from.x, from.y, from.z + 1.0f}},
        {"from behind both", {from.x, from.y, origin.z - 1.0f}, {from.x, from.y, origin.z - 2.0f}},
        {"outside the triangle", {origin.x + 1.9f, origin.y + 1.9f, from.z}, {origin.x + 1.9f, origin.y + 1.9f, 0.0f}},
    };
    for (const Miss& m : misses) {
        // A fresh hit is needed for each case, since one already held would make the call return
        // true.
        VertexCacheHit none{};
        EXPECT_FALSE(model->RayTestVertexCache(none, m.from, m.toward)) << m.why;
    }
}

TEST_F(VertexCacheTest, ListsForEachAndAreaFollowTheCacheRoot)
{
    Gm2Writer::Node hidden = TriangleNode("HIDDEN");
    // With its flags cleared the node is hidden, but it still gets a cache; only the list's last
    // argument leaves it out.
    hidden.flags = 0;
    Model* model = Nodes({TriangleNode("SHOWN"), hidden});
    ASSERT_TRUE(model->UseVertexCache(1));
    VertexCacheList list;
    EXPECT_EQ(model->ListVertexCaches(1, list, false), 2);
    ASSERT_NE(list.caches, nullptr);
    // The array ends in a null pointer after the counted entries, so it can be walked without the
    // count.
    EXPECT_EQ(list.caches[2], nullptr);
    // Two triangles of area 2 each. The total consumes the list, so a caller that still needs the
    // caches must list them again.
    EXPECT_FLOAT_EQ(VertexCacheList::TotalArea(list), 4.0f);
    EXPECT_EQ(list.caches, nullptr) << "the area frees the list";

    EXPECT_EQ(model->ListVertexCaches(1, list, true), 1);
    EXPECT_EQ(list.caches[0]->node, model->FindNodeByName("SHOWN"));
    // No area was taken from this list, so it has to be freed by hand.
    VertexCacheList::Free(list);
    int seen = 0;
    // The lambda captures nothing and so converts to a plain function pointer; the counter travels
    // through the void pointer instead.
    model->ForEachVertexCache(1, [](VertexCache*, void* count) { ++*static_cast<int*>(count); }, &seen, false);
    EXPECT_EQ(seen, 2);
    EXPECT_FLOAT_EQ(model->FindNodeByName("SHOWN")->meshes[0].FindVertexCache(1)->GetTriangleArea(0), 2.0f);
}

TEST_F(VertexCacheTest, TheDrawSendsEveryCornerWhiteWithItsTexCoords)
{
    Gm2Writer::Node node = LineNode("STRIP", 4);
    Bytes payload;
    AddGroup(payload, {{0, {}, 0, 1024, 0}, {1}, {2}, {3, {}, 0, 0, 512}}, false, false);
    node.meshes = {CacheMesh(payload, 4, 2, 4)};
    Model* model = Nodes({node});
    ASSERT_TRUE(model->UseVertexCache(VertexCacheKind::kTexCoords));
    // Has to exist before the draw so that the vertices sent are there to be read afterwards.
    GxPrimitiveRecorder recorder;
    model->DrawVertexCaches(VertexCacheKind::kTexCoords);
    ASSERT_EQ(recorder.begun.size(), 1u);
    // 0x90 is GX's separate triangles: the strip of 4 vertices goes out as 2 triangles with 3
    // corners each, which makes the count 6.
    EXPECT_EQ(recorder.begun[0].primitive, 0x90u);
    EXPECT_EQ(recorder.begun[0].count, 6);
    EXPECT_EQ(GcRender.projectionMode, 0) << "drawn in 3D";
    EXPECT_EQ(GcRender.boundTextures[0], &model->textures[0].entry);
    // Corner records: position, colour, s, t.
    const uint8_t* at = recorder.begun[0].vertices;
    float first[3], s;
    uint32_t colour;
    memcpy(first, at, 12);
    memcpy(&colour, at + 12, 4);
    memcpy(&s, at + 16, 4);
    EXPECT_EQ(first[1], 0.0f);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(s, 1.0f);
    float lastT;
    // Corner 5 is the last one sent. Had the strip order been kept, it would be vertex 3 with a t
    // of 0.5.
    memcpy(&lastT, at + 5 * 24 + 20, 4);
    EXPECT_FLOAT_EQ(lastT, 0.0f) << "the second triangle (3, 2, 1) ends on vertex 1";
    float fourthY;
    // Corner 3 opens the second triangle with vertex 3, whose y is 30.
    memcpy(&fourthY, at + 3 * 24 + 4, 4);
    EXPECT_FLOAT_EQ(fourthY, 30.0f);
}

TEST_F(VertexCacheTest, IndicesAndCountsFromTheDataStayInsideTheCache)
{
    // A skinned mesh of one bone whose display list names position 99, colour 99, matrix 5, and whose
    // groups hold more vertices and make more triangles than the block's head claims.
    Gm2Writer::Node node = LineNode("SKIN", 2);
    // Only colour 0 exists, so index 99 in the first vertex points far past the table.
    node.colourEntries = 1;
    node.colours = {0xFFFF};
    node.bindings = {{{{"SKIN", 1.0f}}}};
    Bytes payload;
    // The first group alone lists 6 vertices and would make 4 triangles, against the 5 and 2 that
    // the head below allows. Its 15 stands for matrix 5, while the skin has just one.
    AddGroup(payload, {{99, {}, 99, 0, 0, 15}, {1}, {0}, {1}, {0}, {1}}, true, true);
    AddGroup(payload, {{0}, {1}, {0}}, true, true, 300);
    Gm2Writer::Mesh mesh = CacheMesh(payload, 5, 2, 2);
    mesh.skinGroup = 0;
    node.meshes = {mesh};
    Model* model = Nodes({node});
    VertexCache* cache = BuildOn(model, "SKIN", VertexCacheKind::kTransformed | VertexCacheKind::kColours);
    ASSERT_NE(cache, nullptr);
    // The head's counts set the cache's size, so decoding has to stop there however much the
    // groups still hold.
    EXPECT_EQ(cache->vertexCount, 5u);
    EXPECT_EQ(cache->triangleCount, 2u);
    EXPECT_EQ(cache->MatrixNumber(0), 0) << "a matrix past the skin's uses the first";
    EXPECT_EQ(cache->BasePosition(0).y, 0.0f) << "a position past the array stays zero";
    EXPECT_EQ(cache->Colour(0), 0u) << "a colour past the table stays zero";
    EXPECT_EQ(cache->Colour(1), 0xF0F0F0F0u);
    // Kept triangles may only name vertices inside the cache, because later transforms, ray tests
    // and draws index by them unchecked by this test.
    for (int32_t v : Triangles(*cache))
        EXPECT_LT(uint32_t(v), cache->vertexCount);

    // A head claiming triangles the strips never make keeps only those made.
    Gm2Writer::Node empty = Gm2Node("EMPTY");
    // The head claims 4 triangles over a payload of 8 zero bytes, which holds no group to make
    // them from.
    empty.meshes = {CacheMesh(Bytes(8, 0), 0, 4, 0)};
    Model* other = Nodes({empty});
    VertexCache* none = BuildOn(other, "EMPTY", VertexCacheKind::kTransformed);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->triangleCount, 0u);
    VertexCacheHit hit{};
    // The ray would have to read vertices if the claimed count were kept; with 0 triangles it
    // simply misses.
    EXPECT_FALSE(other->RayTestVertexCache(hit, {0, 0, 1}, {0, 0, -1}));
}

} // namespace
