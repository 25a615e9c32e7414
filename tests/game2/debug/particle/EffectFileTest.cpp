/*
 * Checks how particle effect data is read, written and turned into a live effect. TwoLayers
 * describes a valid effect, a test may alter it, and its Build gives the bytes that Decoded passes
 * to the file or the image decoder. The decoder tests compare the resulting EffectFile by field,
 * by its encoded bytes or by its memory. The later tests go one step further, where ParticleEffect
 * rescales the decoded values and binds textures and patterns from a resource list. The list test
 * needs the draw fixture and must keep the list's memory registered for as long as the effect uses
 * it.
 */
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "game2/debug/particle/EffectFile.h"
#include "game2/debug/particle/ParticleEffect.h"
#include "console/gx/GxTexCache.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "support/Gct0Writer.h"
#include "support/TempFolder.h"
#include "support/game2/EffectImageWriter.h"
#include "support/ravav/RslWriter.h"

namespace {

// Two layers of different key counts, so that a reader that misplaces a block boundary reads garbage.
EffectImageWriter TwoLayers()
{
    EffectImageWriter writer;
    EffectLayerFixture first;
    first.texture = "spark.tex";
    first.pattern = "(NONE)";
    first.flags = 0x0A81;
    first.duration = 7;
    EffectKeyFixture a;
    a.count = 3;
    a.interval = 2;
    a.direction[1] = 45.0f;
    a.range[0] = 1.5f;
    a.spreadX = 10.0f;
    a.speed = 4.0f;
    a.gravity = 1.0f;
    a.randomSize = 20;
    // The second key differs from the first only in frame and count, so those are the fields that
    // show whether two keys were mixed up.
    EffectKeyFixture b = a;
    b.frame = 30;
    b.count = 9;
    first.keys = {a, b};
    first.life = 40;
    first.colours = {{0, 5.0f, 5.0f, 0xFF0000FF}, {10, 1.0f, 2.0f, 0x00FF0080}, {20, 3.0f, 4.0f, 0x0000FFFF}};
    EffectLayerFixture second;
    second.flags = 0x2280;
    // 60000 doesn't fit a signed 16-bit number, and doubled it passes 0xFFFF, so this one value
    // tests both the reading and the later limit. As it sits in the last block, it also shows that
    // the reader found that block.
    second.life = 60000;
    writer.layers = {first, second};
    return writer;
}

// Returns the output even when decoding fails, so that a test can see what a refused input left in
// it. The image flag picks the decoder that takes either byte order.
std::unique_ptr<EffectFile> Decoded(const Bytes& bytes, int32_t* result, bool image = false)
{
    auto file = std::make_unique<EffectFile>();
    // Zeroing gives two things: a layerCount still at 0 shows that a refusal wrote none, and
    // padding bytes are equal when two results are compared with memcmp.
    std::memset(file.get(), 0, sizeof(EffectFile));
    *result = image ? DecodeEffectImage(bytes.data(), bytes.size(), file.get())
                    : DecodeEffectFile(bytes.data(), bytes.size(), file.get());
    return file;
}

} // namespace

TEST(EffectFile, ReadsEveryFieldOfEveryBlockAndWritesTheSameBytesBack)
{
    const Bytes bytes = TwoLayers().Build();
    // A file is a 12-byte header followed by one block for each layer, whose size depends on the
    // number of keys, the number of colour keys and whether there is a pattern slot.
    ASSERT_EQ(bytes.size(), 12 + EffectImageWriter::BlockSize(2, 3, true) + EffectImageWriter::BlockSize(1, 1, true));
    int32_t result;
    auto file = Decoded(bytes, &result);
    ASSERT_EQ(result, kEffectFileOk);
    EXPECT_EQ(file->magic, kEffectFileMagic);
    EXPECT_EQ(file->version, 0x00010003u);
    ASSERT_EQ(file->layerCount, 2);
    const EffectFileLayer& first = file->layers[0];
    EXPECT_STREQ(first.textureName, "spark.tex");
    EXPECT_STREQ(first.patternName, "(NONE)");
    EXPECT_EQ(first.flags, 0x0A81u);
    EXPECT_EQ(first.duration, 7);
    ASSERT_EQ(first.keyCount, 2);
    EXPECT_EQ(first.keys[1].frame, 30);
    EXPECT_EQ(first.keys[1].count, 9);
    EXPECT_EQ(first.keys[0].interval, 2);
    EXPECT_EQ(first.keys[0].direction.y, 45.0f);
    EXPECT_EQ(first.keys[0].range.x, 1.5f);
    EXPECT_EQ(first.keys[0].spreadX, 10.0f);
    EXPECT_EQ(first.keys[0].thirdAngle, 10.0f);
    EXPECT_EQ(first.keys[0].speed, 4.0f);
    EXPECT_EQ(first.keys[0].gravity, 1.0f);
    EXPECT_EQ(first.keys[0].randomSize, 20);
    EXPECT_EQ(first.life, 40);
    ASSERT_EQ(first.colorKeyCount, 3);
    EXPECT_EQ(first.colorKeys[1].frame, 10);
    EXPECT_EQ(first.colorKeys[1].height, 2.0f);
    EXPECT_EQ(first.colorKeys[1].colour, 0x00FF0080u);
    EXPECT_EQ(file->layers[1].flags, 0x2280u);
    EXPECT_EQ(file->layers[1].life, 60000);

    // The writer is tested here as well: encoding must give back every byte, including those of
    // fields that have no check of their own above.
    EXPECT_EQ(EncodeEffectFile(*file), bytes);
    // The first key's byte 68 holds the random size, little-endian; the colour's bytes run A, B, G, R.
    EXPECT_EQ(bytes[12 + 72 + 68], 20);
    // This comes to 232. The keys begin at 12 + 72 = 84 and take 72 bytes each, ending at 228, and
    // four more bytes come before the first colour key.
    const size_t firstColour = 12 + 76 + 2 * 72;
    EXPECT_EQ(bytes[firstColour + 36], 0xFF);
    EXPECT_EQ(bytes[firstColour + 39], 0xFF);
    EXPECT_EQ(bytes[firstColour + 37], 0x00);
}

// In the two older versions, flag bit 5 alone decides the blend mode: with it the stored mode 2
// (0x4000) becomes mode 1 (0x2000), and without it the stored 0x6000 is cleared to 0. Version
// 0x00010003 keeps both as stored.
TEST(EffectFile, OlderVersionsLackThePatternSlotOrKeepBlendingInTheOldAdditiveFlag)
{
    struct Case {
        uint32_t version;
        bool patternSlot;
        uint32_t flagsStored, flagsRead;
    };
    const Case cases[] = {
        // Bit 5 becomes blend mode 1, whatever bits 13-16 held.
        {0x00010001, false, 0x281 | 0x20 | 0x4000, 0x281 | 0x20 | 0x2000},
        {0x00010002, true, 0x281 | 0x20 | 0x4000, 0x281 | 0x20 | 0x2000},
        {0x00010002, true, 0x281 | 0x6000, 0x281},
        {0x00010003, true, 0x281 | 0x20 | 0x4000, 0x281 | 0x20 | 0x4000},
    };
    for (const Case& c : cases) {
        EffectImageWriter writer = TwoLayers();
        writer.version = c.version;
        writer.patternSlot = c.patternSlot;
        // Both layers get the same flags so that the conversion is checked beyond the first block.
        writer.layers[0].flags = c.flagsStored;
        writer.layers[1].flags = c.flagsStored;
        const Bytes bytes = writer.Build();
        EXPECT_EQ(bytes.size(), 12 + EffectImageWriter::BlockSize(2, 3, c.patternSlot) +
                                    EffectImageWriter::BlockSize(1, 1, c.patternSlot));
        int32_t result;
        auto file = Decoded(bytes, &result);
        ASSERT_EQ(result, kEffectFileOk) << std::hex << c.version;
        EXPECT_EQ(file->layers[0].flags, c.flagsRead) << std::hex << c.version;
        EXPECT_EQ(file->layers[1].flags, c.flagsRead) << std::hex << c.version;
        // The second layer's life comes out right only if the reader allowed for the pattern slot
        // when it stepped over the first block.
        EXPECT_EQ(file->layers[1].life, 60000) << std::hex << c.version;
        EXPECT_STREQ(file->layers[0].textureName, "spark.tex");
        EXPECT_STREQ(file->layers[0].patternName, c.patternSlot ? "(NONE)" : "");
    }
}

// Each case changes one thing in a valid file and expects the code for just that fault.
TEST(EffectFile, RefusesBadHeadersCountsBeyondTheRoomAndShortFilesWithoutTouchingTheOutput)
{
    struct Case {
        const char* what;
        int32_t expected;
        void (*edit)(EffectImageWriter&);
    };
    // The key and colour key cases edit the second layer, so the fault is met after a good first
    // layer, and the output must still be untouched. A stored count of 0xFFFFFFFF is refused as
    // too large, which a signed check against the upper limit alone would let through as -1. With
    // a stored count of 3, the reader runs out of bytes after the two real blocks.
    const Case cases[] = {
        {"magic", kEffectFileBadMagic, [](EffectImageWriter& w) { w.magic = 0x46454549; }},
        {"newer version", kEffectFileBadVersion, [](EffectImageWriter& w) { w.version = 0x00010004; }},
        {"older version", kEffectFileBadVersion, [](EffectImageWriter& w) { w.version = 0x00010000; }},
        {"nine layers", kEffectFileTooLarge, [](EffectImageWriter& w) { w.layers.resize(9); }},
        {"negative layers", kEffectFileTooLarge, [](EffectImageWriter& w) { w.layerCountOverride = 0xFFFFFFFF; }},
        {"21 keys", kEffectFileTooLarge, [](EffectImageWriter& w) { w.layers[1].keys.resize(21); }},
        {"21 colour keys", kEffectFileTooLarge, [](EffectImageWriter& w) { w.layers[1].colours.resize(21); }},
        {"a layer short", kEffectFileTruncated, [](EffectImageWriter& w) { w.layerCountOverride = 3; }},
    };
    for (const Case& c : cases) {
        EffectImageWriter writer = TwoLayers();
        c.edit(writer);
        int32_t result;
        auto file = Decoded(writer.Build(), &result);
        EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_EQ(file->layerCount, 0) << c.what;
    }
    // Twenty of each is the room and reads.
    EffectImageWriter full = TwoLayers();
    full.layers[1].keys.resize(20);
    full.layers[1].colours.resize(20);
    int32_t result;
    // The file returned is a temporary that lives until the end of this statement, which is why
    // its count is read here, while result is kept for the next line.
    EXPECT_EQ(Decoded(full.Build(), &result)->layers[1].keyCount, 20);
    EXPECT_EQ(result, kEffectFileOk);

    const Bytes bytes = TwoLayers().Build();
    // Every shorter length is tried, from no bytes at all to one byte missing. That includes the
    // lengths that end exactly between two blocks, and those below four bytes, which must report a
    // short file and not a bad magic.
    for (size_t size = 0; size < bytes.size(); ++size) {
        const Bytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        auto file = Decoded(cut, &result);
        EXPECT_EQ(result, kEffectFileTruncated) << size;
        EXPECT_EQ(file->layerCount, 0) << size;
    }
}

TEST(EffectFile, ImagesOfEitherByteOrderReadTheSame)
{
    EffectImageWriter little = TwoLayers();
    // The flags of both layers use every field: shape 5, the single bits, blend mode 6 and high bits.
    little.layers[0].flags = 0x5 | 0x1FF0 | 0x6 << 13 | 0x80020000u;
    // Copied after the flags are set, so the two images differ in nothing but byte order.
    EffectImageWriter big = little;
    big.bigEndian = true;
    int32_t littleResult, bigResult;
    auto fromLittle = Decoded(little.Build(), &littleResult, true);
    auto fromBig = Decoded(big.Build(), &bigResult, true);
    ASSERT_EQ(littleResult, kEffectFileOk);
    ASSERT_EQ(bigResult, kEffectFileOk);
    EXPECT_EQ(fromBig->layers[0].flags, little.layers[0].flags);
    // Comparing the whole memory covers every field at once; it relies on Decoded having zeroed
    // both files, padding included.
    EXPECT_EQ(std::memcmp(fromLittle.get(), fromBig.get(), sizeof(EffectFile)), 0);
}

// The big-endian word lays out its fields from the top bit down, so a single flag at word bit b
// becomes flag 31 - b: word bit 27 gives flag 4 and word bit 0 gives flag 31. The shape and the
// blend mode are moved as numbers, with their bits in the same order.
TEST(EffectFile, BigEndianFlagWordsKeepTheLowThreeBitsOfEachFourBitField)
{
    struct Case {
        uint32_t word, flags;
    };
    // The blend mode sits in word bits 18 to 15. In 0x00030000 bits 17 and 16 are set, worth 4 and
    // 2, which makes mode 6; bit 18 would be worth 8 and is dropped.
    const Case cases[] = {
        {0x80000000, 0x0},       // the shape's top value bit is dropped
        {0x10000000, 0x1},       // the shape's lowest value bit
        {0x70000000, 0x7},       //
        {0x08000000, 1u << 4},   // flag bit 4
        {0x00080000, 1u << 12},  // flag bit 12
        {0x00040000, 0x0},       // the blend mode's top value bit is dropped
        {0x00008000, 1u << 13},  // blend mode 1
        {0x00030000, 6u << 13},  // blend mode 6
        {0x00004000, 1u << 17},  // flag bit 17
        {0x00000001, 1u << 31},  // flag bit 31
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertBigEndianLayerFlags(c.word), c.flags) << std::hex << c.word;
}

TEST(EffectFile, SavesThroughATemporaryFileAndReportsFailures)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    int32_t result;
    auto file = Decoded(TwoLayers().Build(), &result);
    ASSERT_EQ(result, kEffectFileOk);
    const std::string path = folder.Path("TEST.HEF");
    ASSERT_EQ(SaveEffectFile(path.c_str(), *file), kEffectFileOk);
    // A finished save leaves only the file under its real name.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto loaded = std::make_unique<EffectFile>();
    ASSERT_EQ(LoadEffectFile(path.c_str(), loaded.get()), kEffectFileOk);
    EXPECT_EQ(EncodeEffectFile(*loaded), TwoLayers().Build());

    // The folder "nowhere" is not there, so neither a save nor a load can open its file. Saving is
    // only required to fail, while loading must give the exact code.
    const std::string missing = folder.Path("nowhere/TEST.HEF");
    EXPECT_NE(SaveEffectFile(missing.c_str(), *file), kEffectFileOk);
    EXPECT_EQ(LoadEffectFile(missing.c_str(), loaded.get()), kEffectFileOpenFailed);
    folder.Write("SHORT.HEF", "HEEF");
    EXPECT_EQ(LoadEffectFile(folder.Path("SHORT.HEF").c_str(), loaded.get()), kEffectFileTruncated);
}

// The scaling stops at the limits of the fields: an interval of 0x7FFFFFF0 becomes INT32_MAX
// instead of overflowing, and a life of 60000 becomes 0xFFFF instead of 120000. Ordinary values
// scale exactly: interval 2 to 4, life 40 to 80, speed 4 to 2.
TEST(EffectImage, ReadingAnImageDoublesIntervalsAndLivesAndHalvesSpeedAndGravity)
{
    EffectImageWriter writer = TwoLayers();
    writer.layers[0].keys[1].interval = 0x7FFFFFF0;
    writer.bigEndian = true;
    ParticleEffect effect;
    const Bytes bytes = writer.Build();
    ASSERT_EQ(effect.ReadImage(bytes.data(), bytes.size()), kEffectFileOk);
    ASSERT_EQ(effect.layerCount, 2);
    const ParticleLayer& layer = effect.layers[0];
    EXPECT_EQ(layer.keys[0].interval, 4);
    EXPECT_EQ(layer.keys[1].interval, INT32_MAX);
    EXPECT_EQ(layer.keys[0].speed, 2.0f);
    EXPECT_EQ(layer.keys[0].gravity, 0.5f);
    EXPECT_EQ(layer.life, 80);
    EXPECT_EQ(effect.layers[1].life, 0xFFFF);
    // Sizes and colours are not rescaled, and the layer stays idle with no texture until something
    // binds and starts it.
    EXPECT_EQ(layer.keys[0].range.x, 1.5f);
    EXPECT_EQ(layer.colorKeys[2].colour, 0x0000FFFFu);
    EXPECT_EQ(layer.state, kLayerIdle);
    EXPECT_EQ(layer.textureIndex, -1);

    // A refused image leaves the effect as it was.
    const Bytes cut(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(effect.ReadImage(cut.data(), cut.size()), kEffectFileTruncated);
    EXPECT_EQ(effect.layerCount, 2);
    EXPECT_EQ(effect.layers[0].life, 80);
}

class EffectImageList : public GcDrawFixture {};

// Textures are handed out by counting only the layers that ask for one. Layer 0 takes texture 0,
// layer 1 asks for none and keeps -1, and layer 2 takes texture 1. Patterns have a count of their
// own, so layer 2 takes pattern 0.
TEST_F(EffectImageList, AnEffectFromAResourceListBindsItsTexturesAndPatternsInLayerOrderAndStarts)
{
    EffectImageWriter writer;
    writer.bigEndian = true;
    writer.layers.resize(3);
    writer.layers[0].flags = 0x281 | kLayerHasTexture;
    writer.layers[1].flags = 0x281;
    writer.layers[2].flags = 0x281 | kLayerHasTexture | kLayerHasPattern;
    Gct0Writer texel;
    texel.width = 4;
    texel.height = 4;
    RslWriter images, textures, patterns;
    images.Item("effect", writer.Build());
    textures.Item("a", texel.Build()).Item("b", texel.Build());
    patterns.Item("p", PatternImage(2, 0.5f, 0.5f, {{0, 0}, {1, 0}}));
    RslWriter list;
    list.Table("EFFECT", images).Table("TEXTURE", textures).Table("PATTERN", patterns);
    AlignedImage table(list.Build(true));
    // As the resource loader does for every list it loads.
    GxRegisterTextureMemory(table.data(), table.size);
    RslTable* rsl = RslTable::Open(table.data(), table.size);
    ASSERT_NE(rsl, nullptr);

    std::unique_ptr<ParticleEffect> effect = ParticleEffect::CreateFromImage(rsl);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->layerCount, 3);
    EXPECT_EQ(effect->layers[0].textureIndex, 0);
    EXPECT_EQ(effect->layers[1].textureIndex, -1);
    EXPECT_EQ(effect->layers[1].texture, nullptr);
    EXPECT_EQ(effect->layers[2].textureIndex, 1);
    EXPECT_NE(effect->layers[2].texture, nullptr);
    EXPECT_EQ(effect->layers[2].patternIndex, 0);
    ASSERT_NE(effect->layers[2].pattern, nullptr);
    EXPECT_EQ(effect->layers[2].pattern->holdTicks, 4);
    EXPECT_EQ(effect->layers[2].pattern->cellCount, 2);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(effect->layers[i].state, kLayerEmitting) << i;
    // The effect's layers point at textures built from this list, so the effect goes before the
    // memory is unregistered, and the memory itself is freed last, at the end of the test.
    effect.reset();
    GxUnregisterTextureMemory(table.data());

    RslWriter empty;
    empty.Item("not a table", Bytes(16, 0));
    AlignedImage bare(empty.Build(true));
    // A list that has items but no effect table gives no effect, and neither does having no list
    // at all.
    EXPECT_EQ(ParticleEffect::CreateFromImage(RslTable::Open(bare.data(), bare.size)), nullptr);
    EXPECT_EQ(ParticleEffect::CreateFromImage(nullptr), nullptr);
}
