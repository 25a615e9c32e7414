// Conversion of GM2 images: both file forms, once, in place; hostile images are refused untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelLayout.h"

namespace {

// Index counts from 0 along the sibling chain and must be below the number of children, as the
// walk does not check for null. The links can be followed only after conversion has turned offsets
// into addresses.
const ModelNodeRecord* Child(const ModelNodeRecord* node, int index)
{
    const ModelNodeRecord* child = node->firstChild;
    for (int i = 0; i < index; ++i)
        child = child->next;
    return child;
}

TEST(ModelData, BothFileFormsConvertToTheSameImageAndASecondConvertChangesNothing)
{
    const Gm2Writer writer = RichModel();
    const Bytes little = writer.Build(false);
    const Bytes big = writer.Build(true);
    ASSERT_EQ(little.size(), big.size());
    // Guards the test itself: if the writer ignored the byte order, the comparison below would
    // prove nothing.
    ASSERT_NE(little, big);

    Gm2Image image(little);
    ASSERT_TRUE(ModelData::Convert(image.data(), image.size()));
    const Bytes fromLittle = image.Copy();
    // The big form is loaded into the same Gm2Image on purpose. Converted links are addresses, so
    // equal images in two different buffers would not compare equal.
    image.Load(big);
    ASSERT_TRUE(ModelData::Convert(image.data(), image.size()));
    EXPECT_EQ(image.Copy(), fromLittle) << "2FMG and GMF2 convert alike";
    EXPECT_EQ(memcmp(image.bytes(), "GMF3", 4), 0);
    // Converting again must report success, not refuse the changed marker, and must not resolve
    // the links a second time.
    EXPECT_TRUE(ModelData::Convert(image.data(), image.size()));
    EXPECT_EQ(image.Copy(), fromLittle) << "a converted image stays as it is";
}

TEST(ModelData, ConversionNumbersNodesMarksLightsAndConvertsColours)
{
    Gm2Image image(RichModel().Build(true));
    ASSERT_TRUE(ModelData::Convert(image.data(), image.size()));
    const ModelData& header = *image.data();
    EXPECT_EQ(header.version, 2u);
    // Masked so that other bits of the flag word do not matter.
    EXPECT_EQ(header.flags[0] & kModelImageConverted, kModelImageConverted);
    EXPECT_EQ(header.drawFlags[0], 1) << "byte 104 is bit-reversed in both forms";
    EXPECT_EQ(header.imageFloat, 2.5f);

    // Walk order: root by root, each node before its children, a subtree before its next sibling.
    const ModelNodeRecord* root = header.firstRoot;
    // A name such as POLY0000 fills all 8 bytes and leaves no terminator, so the length is given.
    // The number runs on across roots: the second root gets 0002 after two nodes under the first.
    EXPECT_EQ(std::string(Child(root, 0)->name, 8), "POLY0000");
    EXPECT_EQ(std::string(Child(Child(root, 2), 0)->name, 8), "POLY0001");
    EXPECT_EQ(std::string(root->next->name, 8), "POLY0002");
    EXPECT_EQ(header.polysurfCount, 3u);

    struct LightCase {
        int child;
        bool light;
    };
    // Lights and other nodes are mixed in the list, so marking every node or none would fail. The
    // two lights are also the two counted in lightNodes below.
    for (LightCase c : {LightCase{3, true}, LightCase{4, false}, LightCase{5, true}, LightCase{1, false}})
        EXPECT_EQ((Child(root, c.child)->flags & ModelNodeFlag::kLight) != 0, c.light)
            << std::string(Child(root, c.child)->name, 8);

    const ModelNodeRecord* body = Child(root, 0);
    EXPECT_NE(body->colours, nullptr);
    EXPECT_EQ(Child(root, 1)->colours, nullptr) << "the float 1.0 at 92 means no colour array";
    EXPECT_EQ(body->morphComponents, 6u);
    EXPECT_EQ(body->morphSet->outputBytes, 32u);
    EXPECT_EQ(body->morphSet->word4, 0u);
    EXPECT_EQ(body->morphSet->firstTarget->deltas[0], 0) << "the delta array is an address";
    float delta;
    // Copied out bytewise because the deltas are raw data, and reading them through a float
    // pointer would break the aliasing rules.
    memcpy(&delta, body->morphSet->firstTarget->deltas + 8, 4);
    EXPECT_EQ(delta, 3.0f);

    // Layer colours to bytes: 1.5 -> 255, -0.2 -> 0, 0.5 -> 127, 1.0 -> 255.
    const ModelMaterialRecord* mata = header.firstMaterial;
    // Values are clamped to 0..1 and then truncated, not rounded: 0.5 x 255 = 127.5 gives 127.
    const uint8_t expected[4] = {255, 0, 127, 255};
    EXPECT_EQ(memcmp(mata->firstLayer->colours[0].rgba, expected, 4), 0);
    EXPECT_EQ(mata->firstLayer->flags, 0x0109u) << "blend and texture-set bits keep their order";
    // The file's offset has become the address of the texture record itself.
    EXPECT_EQ(mata->firstLayer->texture, header.firstTexture);
    // Mode byte: one layer -> 0; flag bit 3 -> bit 2, flag bit 2 -> bit 3; first layer's blend -> bits 4-5;
    // bits 6-7 kept.
    EXPECT_EQ(mata->mode, 0xC0 | 0x04 | 0x08 | 0x10);
    const ModelMaterialRecord* matb = mata->next;
    // Blend 2 shifted up by 4 gives 0x20, and the low bit comes from the second layer, so the byte
    // is 0x21.
    EXPECT_EQ(matb->mode, 1 | 0x20) << "second layer is a colour layer, blend 2";
    EXPECT_EQ(matb->firstLayer->next->flags, 0x0442u);

    // Block heads are host order after conversion, in both forms.
    const ModelMeshRecord* mesh = body->firstMesh->next;
    EXPECT_EQ(mesh->blockCount, 2);
    const auto* head = reinterpret_cast<const ModelBlockHead*>(mesh->firstBlock);
    EXPECT_EQ(head->size, 32u);
    // The second head follows the first block's 32-byte head and 32 bytes of data, hence 64. Its
    // size word must keep the top bit beside the 0x40.
    EXPECT_EQ(reinterpret_cast<const ModelBlockHead*>(mesh->firstBlock + 64)->size, 0x80000040u);

    // Written out by hand instead of being read from the header, so the instance size at the end
    // is checked against independent numbers.
    ModelImageCounts counts{};
    counts.meshNodes = 2;
    counts.meshes = 3;
    counts.lightNodes = 2;
    counts.layers = 3;
    counts.bindingRecords = 1;
    counts.bindingGroups = 1;
    counts.bindingEntries = 2;
    // One morph state plus twice the 32 output bytes of the morph set checked above.
    counts.morphBytes = ModelMorphStateBytes() + 2 * 32;
    EXPECT_EQ(header.meshNodeCount, counts.meshNodes);
    EXPECT_EQ(header.meshCount, counts.meshes);
    EXPECT_EQ(header.lightNodeCount, counts.lightNodes);
    EXPECT_EQ(header.layerCount, counts.layers);
    EXPECT_EQ(header.bindingRecordCount, 1u);
    EXPECT_EQ(header.bindingGroupCount, 1u);
    EXPECT_EQ(header.bindingEntryCount, 2u);
    EXPECT_EQ(header.morphBytes, counts.morphBytes);
    // The expected size depends on both the header and the counts, so a wrong count would show up
    // here as well.
    EXPECT_EQ(header.instanceBytes, ModelInstanceBytes(header, counts));
}

TEST(ModelData, LightNames)
{
    struct Case {
        const char* name;
        ModelLightKind kind;
        int32_t index;
    };
    // A bare LG, or a known prefix without digits, is a default light with index -1. With two
    // decimal digits the prefix picks the kind and the digits the index, so SPC_LG03 gives Spc and
    // 3. An unknown prefix, a bad digit or trailing text gives None.
    const Case cases[] = {{"LG", ModelLightKind::Default, -1},       {"CHR_LG", ModelLightKind::Default, -1},
                          {"AMB_LG", ModelLightKind::Default, -1},   {"DIR_LG00", ModelLightKind::Dir, 0},
                          {"SPC_LG03", ModelLightKind::Spc, 3},      {"CHR_LG01", ModelLightKind::Chr, 1},
                          {"DIR_LG0A", ModelLightKind::None, -1},    {"PNT_LG", ModelLightKind::None, -1},
                          {"XYZ_LG00", ModelLightKind::None, -1},    {"LGX", ModelLightKind::None, -1}};
    for (const Case& c : cases) {
        // Short names are padded with zeros, while the longest cases use all 8 bytes, so the
        // parser gets no terminator and must stop at 8. A test name longer than 8 would overrun
        // this array.
        char name[8] = {};
        memcpy(name, c.name, strlen(c.name));
        const ModelLightName light = ParseModelLightName(name);
        EXPECT_EQ(light.kind, c.kind) << c.name;
        EXPECT_EQ(light.index, c.index) << c.name;
    }
}

// Each change makes the image one that no walk may follow; the conversion refuses it and keeps every byte.
TEST(ModelData, HostileImagesAreRefusedUntouched)
{
    using Patch = std::function<void(Bytes&, const Gm2Writer::Layout&)>;
    // Must stay a constant with a constant initializer: the lambdas below capture nothing and can
    // use it only as such.
    const bool big = true;
    struct Case {
        const char* what;
        Patch patch;
    };
    const Case cases[] = {
        {"child is itself", [](Bytes& b, const Gm2Writer::Layout& l) { Gm2Patch32(b, l.nodes.at("BONE") + 20, l.nodes.at("BONE"), big); }},
        {"sibling loops back", [](Bytes& b, const Gm2Writer::Layout& l) { Gm2Patch32(b, l.nodes.at("LG") + 28, l.nodes.at("ROOT") + 0, big); }},
        {"child past the end", [](Bytes& b, const Gm2Writer::Layout&) { Gm2Patch32(b, 32, uint32_t(b.size()) - 8, big); }},
        {"root offset far away", [](Bytes& b, const Gm2Writer::Layout&) { Gm2Patch32(b, 32, 0x7FFFFFF0, big); }},
        {"misaligned node", [](Bytes& b, const Gm2Writer::Layout& l) { Gm2Patch32(b, 32, l.nodes.at("ROOT") + 2, big); }},
        {"more nodes than counted", [](Bytes& b, const Gm2Writer::Layout&) { PutU16(b, 24, 3, big); }},
        {"41 morph targets", [](Bytes& b, const Gm2Writer::Layout& l) {
             // Follows the file's own offsets: ROOT's first child at 20 is BODY, whose morph set
             // is at 36 and starts with the 16-bit target count.
             const uint32_t body = GetU32(b, l.nodes.at("ROOT") + 20, big);
             PutU16(b, GetU32(b, body + 36, big), 41, big);
         }},
        {"material loops", [](Bytes& b, const Gm2Writer::Layout& l) { Gm2Patch32(b, l.materials[1] + 12, l.materials[0], big); }},
        {"mesh without material", [](Bytes& b, const Gm2Writer::Layout& l) { Gm2Patch32(b, l.meshes[0] + 12, 0, big); }},
        {"block runs past the end", [](Bytes& b, const Gm2Writer::Layout& l) {
             // The size word now claims 1,048,576 bytes, so the block starts inside the image but
             // cannot end there.
             const uint32_t block = GetU32(b, l.meshes[0] + 8, big);
             PutU32(b, block, 0x00100000, true);
         }},
        {"bone is no node", [](Bytes& b, const Gm2Writer::Layout& l) {
             // The chain runs from node to binding record, group and entry. The bone is then aimed
             // at a material, a real record inside the image, so a range check alone would accept
             // it; the target must be a node.
             const uint32_t record = GetU32(b, l.nodes.at("SKIN") + 40, big);
             const uint32_t group = GetU32(b, record + 8, big);
             const uint32_t entry = GetU32(b, group + 8, big);
             Gm2Patch32(b, entry + 8, l.materials[0], big);
         }},
        {"layer texture is no texture", [](Bytes& b, const Gm2Writer::Layout& l) { Gm2Patch32(b, l.layers[0] + 8, l.layers[1], big); }},
        {"texture data offset past the end", [](Bytes& b, const Gm2Writer::Layout& l) { PutU32(b, l.textureImages[0] + 16, 0x00FFFFFF, true); }},
        {"positions past the end", [](Bytes& b, const Gm2Writer::Layout& l) {
             // The array still starts inside the image, 4 bytes before its end, but a single
             // position of three floats no longer fits.
             const uint32_t body = GetU32(b, l.nodes.at("ROOT") + 20, big);
             Gm2Patch32(b, body + 12, uint32_t(b.size()) - 4, big);
         }},
        {"a NaN node translation", [](Bytes& b, const Gm2Writer::Layout& l) {
             // The bit pattern is a NaN written to the second component. Using offsetof on a file
             // offset works because conversion happens in place, so the record has the same layout
             // in the file.
             PutU32(b, l.nodes.at("BONE") + offsetof(ModelNodeRecord, translation) + 4, 0x7FC00000u, big);
         }},
        {"an infinite node rotation", [](Bytes& b, const Gm2Writer::Layout& l) {
             // These bits are negative infinity, which a test for NaN alone would miss.
             PutU32(b, l.nodes.at("ROOT") + offsetof(ModelNodeRecord, rotation), 0xFF800000u, big);
         }},
        {"a NaN node scale", [](Bytes& b, const Gm2Writer::Layout& l) {
             PutU32(b, l.nodes.at("SKIN") + offsetof(ModelNodeRecord, scale) + 8, 0xFFC00000u, big);
         }},
    };
    Gm2Writer::Layout layout;
    const Bytes good = RichModel().Build(big, &layout);
    {
        // The control case: without it, the refusals below could have a cause that has nothing to
        // do with the patches.
        Gm2Image image(good);
        ASSERT_TRUE(ModelData::Convert(image.data(), image.size())) << "the unpatched image converts";
    }
    for (const Case& c : cases) {
        // Each case patches a fresh copy, so changes do not add up and every refusal belongs to
        // one patch.
        Bytes bytes = good;
        c.patch(bytes, layout);
        Gm2Image image(bytes);
        EXPECT_FALSE(ModelData::Convert(image.data(), image.size())) << c.what;
        // Compared with the patched bytes, not the good ones: a refusal must come before the first
        // write, even when the fault lies deep in the image.
        EXPECT_EQ(image.Copy(), bytes) << c.what;
    }
    // The cuts cover an empty image, both sides of 112 bytes, half the file and a missing tail of
    // 40 bytes. The kept bytes are unchanged, so only the smaller size can cause the refusal.
    for (uint32_t cut : {0u, 111u, 112u, uint32_t(good.size() / 2), uint32_t(good.size() - 40)}) {
        Bytes bytes(good.begin(), good.begin() + cut);
        Gm2Image image(bytes);
        EXPECT_FALSE(ModelData::Convert(image.data(), image.size())) << "cut at " << cut;
    }
}

} // namespace
