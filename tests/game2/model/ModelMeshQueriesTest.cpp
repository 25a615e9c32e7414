// The primitive scan over a mesh's blocks and a model's texture queries.
#include <gtest/gtest.h>

#include "ModelDrawFixture.h"

namespace {

using ModelMeshQueries = ModelDrawFixture;

TEST_F(ModelMeshQueries, TheScanCountsPrimitivesPerBlockAndFindsOneAcrossBlocks)
{
    Gm2Writer::Node node = Gm2Node("BODY");
    Gm2Writer::Mesh mesh;
    // Blocks 0 and 2 hold two and three primitives and block 1 is empty. The size of block 0 is
    // four bytes more than its payload, so its scan meets zero padding before the block ends.
    mesh.payloads = {Primitives({{0x98, 5}, {0x91, 3}}), Bytes{}, Primitives({{0x80, 4}, {0xA0, 6}, {0x90, 3}})};
    mesh.blocks = {uint32_t(mesh.payloads[0].size()) + 4, 0, uint32_t(mesh.payloads[2].size())};
    node.meshes = {mesh};
    Model* model = Nodes({node});
    const ModelMesh& m = *Mesh(model);
    EXPECT_EQ(m.GetVertexSize(), 9u);
    EXPECT_EQ(m.GetPrimitiveBlockCount(), 3u);
    uint32_t count, command;
    bool single;
    // An index of -1 asks for no particular primitive: the scan runs to the end, returns the count
    // and leaves the last command in the outputs. The stored 0x91 is reported as 0x90.
    EXPECT_EQ(m.ScanPrimitiveBlock(0, -1, &count, &command, &single), 2) << "the zero padding ends the scan";
    EXPECT_EQ(command, 0x90u);
    EXPECT_TRUE(single);
    EXPECT_EQ(m.ScanPrimitiveBlock(1, -1, &count, &command, &single), -1) << "an empty block";
    EXPECT_EQ(m.ScanPrimitiveBlock(3, -1, &count, &command, &single), -1) << "past the last block";
    // 2 + 0 + 3: the -1 that the empty block returns must not be added to the sum.
    EXPECT_EQ(m.CountPrimitives(), 5);

    struct Case {
        int32_t p;
        uint32_t count, command;
    };
    // The index runs on across blocks. Primitive 2 passes the two of block 0 and the empty block,
    // and is the first of block 2.
    for (const Case c : {Case{0, 5, 0x98}, Case{1, 3, 0x90}, Case{2, 4, 0x80}, Case{3, 6, 0xA0}, Case{4, 3, 0x90}}) {
        ASSERT_TRUE(m.GetPrimitive(c.p, &count, &command, &single)) << c.p;
        EXPECT_EQ(count, c.count) << c.p;
        EXPECT_EQ(command, c.command) << c.p;
    }
    EXPECT_FALSE(m.GetPrimitive(5, &count, &command, &single));
    EXPECT_FALSE(m.GetPrimitive(-1, &count, &command, &single));
    // The sum also takes in ROOT's own meshes, which are expected to hold one primitive each.
    EXPECT_EQ(model->CountPrimitives(), 5 + int32_t(model->FindNodeByName("ROOT")->meshCount));
}

TEST_F(ModelMeshQueries, TextureQueriesTakeTheLastForLargerIndicesAndCountTexelBytesByFormat)
{
    Gm2Writer writer = MeshModel({MaterialOf({TexturedLayer(0)})});
    writer.textures = {{"FIRST"}, {"SECOND"}, {"THIRD"}};
    writer.textures[0].format = 14; // 8 x 8 / 2
    writer.textures[1].format = 3;  // 8 x 8 x 2
    writer.textures[2].format = 9;  // 8 x 8
    Model* model = Build(writer);
    char name[12];
    model->GetTextureName(7, name);
    EXPECT_STREQ(name, "THIRD");
    EXPECT_EQ(model->GetTextureEntry(1), &model->textures[1].entry);
    EXPECT_EQ(model->GetTextureEntry(9), &model->textures[2].entry);
    EXPECT_EQ(model->GetLastTextureIndex(), 2);
    EXPECT_EQ(model->GetTextureBytes(), 32u + 128u + 64u);
    // Only the entry in memory changes, so SECOND's 128 bytes drop out and the total falls from
    // 224 to 96.
    model->textures[1].entry.kind = 1;
    EXPECT_EQ(model->GetTextureBytes(), 32u + 64u) << "an entry with its first byte set counts nothing";
}

} // namespace
