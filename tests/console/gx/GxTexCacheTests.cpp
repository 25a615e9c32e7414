/*
 * Exercises the texture cache from registered memory to finished texture object. A test registers
 * a block, looks up an address inside it and checks whether the object was decoded from console
 * data, loaded from a DDS image in the block or taken from a replacement file that matches size
 * and hash. Objects stay in the cache's table until their memory is invalidated, so a test that
 * wants a second creation at the same address invalidates first. Replacement files have to be
 * written before MakeCache, which hands the folder to the cache's constructor.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "console/gx/GxTexCache.h"
#include "console/gx/GxTextureDecode.h"
#include "engine/core/MurmurHash3.h"
#include "engine/files/HostFileSystem.h"
#include "engine/render/D3D11ResourceLoader.h"
#include "GxTextureFixture.h"
#include "support/engine/DdsWriter.h"
#include "support/TempFolder.h"

namespace {

std::vector<uint8_t> RgbaDds(uint32_t w, uint32_t h)
{
    return DdsWriter::Dx10(DXGI_FORMAT_R8G8B8A8_UNORM, kDdsDimension2D, w, h, 1).Build(w * h * 4);
}

// Layout: four marker bytes, a 32-bit size at offset 4 and the DDS from offset 8. The size is a
// separate argument so that a test can claim more bytes than really follow.
std::vector<uint8_t> Preconverted(const std::vector<uint8_t>& dds, uint32_t claimed)
{
    std::vector<uint8_t> block = {'Z', '5', 'T', 'X', 0, 0, 0, 0};
    std::memcpy(&block[4], &claimed, 4);
    block.insert(block.end(), dds.begin(), dds.end());
    return block;
}

// The cache asks through a plain function pointer, which cannot carry state, so the answer lives
// in a global. -1 means that no cut-scene runs.
int32_t g_cutscene = -1;
int32_t CurrentCutscene()
{
    return g_cutscene;
}

} // namespace

class GxTexCacheTest : public GxTextureFixture {
protected:
    void SetUp() override
    {
        // The base has to run first because the loader is built on its device. The global is set
        // again here since it outlives each test.
        GxTextureFixture::SetUp();
        loader = new D3D11ResourceLoader(device);
        g_cutscene = -1;
        GXCache::SetCutsceneQuery(CurrentCutscene);
    }
    void TearDown() override
    {
        // The cache goes before the loader it was given, and the base tears down last. The query
        // is cleared so that no later test is answered by this one's function.
        cache.reset();
        GxSetTextureCache(nullptr);
        GXCache::SetCutsceneQuery(nullptr);
        loader->Release();
        GxTextureFixture::TearDown();
    }
    void WriteReplacement(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a cache can read it.
        std::ofstream(folder.Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  std::streamsize(bytes.size()));
    }
    // Kept out of SetUp so that a test can fill the folder first.
    void MakeCache()
    {
        RefPtr<HostFileSystem> host(new HostFileSystem());
        cache = std::make_unique<GXCache>(loader, host.Get(), String(folder.Path().c_str()));
        GxSetTextureCache(cache.get());
    }

    D3D11ResourceLoader* loader = nullptr;
    TempFolder folder;
    std::unique_ptr<GXCache> cache;
};

TEST_F(GxTexCacheTest, RegistryFindsAddressesInsideBlocksOnly)
{
    MakeCache();
    // These addresses are made up, so registering and finding must work on the numbers alone and
    // never read the memory.
    const auto* base = reinterpret_cast<const void*>(uintptr_t(0x1000));
    GxRegisterTextureMemory(base, 0x100);
    GxRegisterTextureMemory(reinterpret_cast<const void*>(uintptr_t(0x3000)), 0x10);
    GxRegisterTextureMemory(nullptr, 0x100);
    EXPECT_EQ(cache->BlockCount(), 2u);
    struct Case {
        uintptr_t address;
        uintptr_t block;
    };
    // A block covers its start but not its end: 0x1000 + 0x100 makes 0x10FF the last address
    // inside and 0x1100 the first outside.
    const Case cases[] = {{0x1000, 0x1000}, {0x10FF, 0x1000}, {0x1100, 0}, {0xFFF, 0}, {0x300F, 0x3000}, {0x3010, 0}};
    for (const Case& c : cases) {
        const GxRegistryItem* item = cache->FindBlock(reinterpret_cast<const void*>(c.address));
        EXPECT_EQ(item ? item->start : 0, c.block) << std::hex << c.address;
    }

    // The same start twice: two items; unregistering removes the first, the second still serves.
    GxRegisterTextureMemory(base, 0x40);
    EXPECT_EQ(cache->BlockCount(), 3u);
    // The later item, 0x40 long, is found first and also removed first: 0x10FF lies only in the
    // older 0x100 block, so finding it below shows which one is left.
    EXPECT_EQ(cache->FindBlock(base)->size, 0x40u);
    GxUnregisterTextureMemory(base);
    EXPECT_EQ(cache->BlockCount(), 2u);
    ASSERT_NE(cache->FindBlock(reinterpret_cast<const void*>(uintptr_t(0x10FF))), nullptr);
    // 0x1001 lies inside the block but is not its start, so nothing is removed.
    GxUnregisterTextureMemory(reinterpret_cast<const void*>(uintptr_t(0x1001)));
    EXPECT_EQ(cache->BlockCount(), 2u);
}

TEST_F(GxTexCacheTest, LookupMakesOneObjectPerAddressAndUpdatesOnlyTheWrapBits)
{
    MakeCache();
    std::vector<uint8_t> block(256, 0x80);
    GxRegisterTextureMemory(block.data(), uint32_t(block.size()));
    GxTexObject* first = GxTextureCache::Lookup(block.data(), 8, 8, kGxTexRGB5A3, 0, 0, false, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RefCount(), 1) << "the table holds the only reference";
    // The hash covers the image, not the block: 8 * 8 pixels of 2 bytes are 128 of the 256
    // registered bytes.
    EXPECT_EQ(first->hash, GxSampledHash(block.data(), 128));
    GxTexObject* again = GxTextureCache::Lookup(block.data(), 16, 16, kGxTexI8, 2, 1, true, false);
    // The address alone is the key here. Size and format of the second call are ignored, and only
    // its wrap modes, 2 and 1, reach the low four bits of the sampler word.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->width, 8);
    EXPECT_EQ(again->format, uint32_t(kGxTexRGB5A3));
    EXPECT_EQ(again->samplerWord & 15, 2u | 1u << 2);
    EXPECT_EQ(device->textures.size(), 1u);

    GxTexObject* other = GxTextureCache::Lookup(block.data() + 128, 8, 8, kGxTexRGB5A3, 0, 0, false, false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->identity, first->identity + 1);

    EXPECT_EQ(GxTextureCache::Lookup(nullptr, 8, 8, kGxTexRGB5A3, 0, 0, false, false), nullptr);
    std::vector<uint8_t> unregistered(128, 0);
    EXPECT_EQ(GxTextureCache::Lookup(unregistered.data(), 8, 8, kGxTexRGB5A3, 0, 0, false, false), nullptr);

    // Invalidation drops the objects; the next lookup makes a new one.
    GxInvalidateTextureMemory(block.data());
    // The table held the only reference to first, so that pointer must not be used from here on.
    // The count of 3 is the two earlier textures plus this one.
    GxTexObject* remade = GxTextureCache::Lookup(block.data(), 8, 8, kGxTexRGB5A3, 0, 0, false, false);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(device->textures.size(), 3u);
}

TEST_F(GxTexCacheTest, DataRunningPastItsBlockGivesNoTexture)
{
    MakeCache();
    std::vector<uint8_t> block(200, 0);
    GxRegisterTextureMemory(block.data(), uint32_t(block.size()));
    // 8x8 RGBA8 needs 256 bytes; from offset 100 of the block even 128 bytes do not fit.
    EXPECT_EQ(GxTextureCache::Lookup(block.data(), 8, 8, kGxTexRGBA8, 0, 0, false, false), nullptr);
    EXPECT_EQ(GxTextureCache::Lookup(block.data() + 100, 8, 8, kGxTexRGB5A3, 0, 0, false, false), nullptr);
    // 72 + 128 = 200 ends exactly at the end of the block, which still fits.
    EXPECT_NE(GxTextureCache::Lookup(block.data() + 72, 8, 8, kGxTexRGB5A3, 0, 0, false, false), nullptr);
    EXPECT_TRUE(device->textures.size() == 1);
}

// The render layer can be started over an emulation without a device (tools, headless checks): a lookup,
// a render target and a CPU lock then make nothing instead of calling through a missing device.
TEST_F(GxTexCacheTest, AContextWithoutADeviceMakesNoTextures)
{
    MakeCache();
    std::vector<uint8_t> block(256, 0x80);
    GxRegisterTextureMemory(block.data(), uint32_t(block.size()));
    RefPtr<GxTexObject> made(new GxTexObject());
    ASSERT_TRUE(made->CreateFromConsoleData(block.data() + 128, 128, 8, 8, kGxTexRGB5A3, 0, 0, false, false, 0));
    // Without a call to Init this context has no device. The object above had to be made before
    // the switch, so that the lock below is tried on one that does have a texture.
    GxContext headless;
    GxSetInstances(&headless, nullptr);
    EXPECT_EQ(GxTextureCache::Lookup(block.data(), 8, 8, kGxTexRGB5A3, 0, 0, false, false), nullptr);
    RefPtr<GxTexObject> target(new GxTexObject());
    EXPECT_FALSE(target->CreateFromConsoleData(nullptr, 0, 64, 64, kGxTexRGBA8, 0, 0, false, true, 0));
    target->ResizeRenderTarget(32, 32);
    EXPECT_EQ(target->texture, nullptr);
    EXPECT_EQ(made->LockForCpu(nullptr), nullptr);
    // The local context dies at the end of the test, so the fixture's own has to be installed
    // again before that.
    GxSetInstances(gx.get(), nullptr);
    EXPECT_EQ(device->textures.size(), 1u) << "only the object made while the device was there";
}

TEST_F(GxTexCacheTest, PreconvertedImagesLoadAsDdsWithinTheirBlock)
{
    MakeCache();
    const std::vector<uint8_t> dds = RgbaDds(4, 2);
    std::vector<uint8_t> good = Preconverted(dds, uint32_t(dds.size()));
    GxRegisterTextureMemory(good.data(), uint32_t(good.size()));
    // The marker overrides the caller's format: 64 x 64 CMPR would need 2048 bytes, yet the lookup
    // works. The object keeps the caller's width of 64, the device texture has the DDS size, and
    // the hash skips the eight header bytes.
    GxTexObject* object = GxTextureCache::Lookup(good.data(), 64, 64, kGxTexCMPR, 0, 0, false, false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->DeviceWidth(), 4u);
    EXPECT_EQ(object->DeviceHeight(), 2u);
    EXPECT_EQ(object->width, 64);
    EXPECT_EQ(object->hash, GxSampledHash(dds.data(), uint32_t(dds.size())));

    // A size past the block, and DDS bytes that do not load: no object, and no read past the block.
    std::vector<uint8_t> overlong = Preconverted(dds, uint32_t(dds.size() + 1));
    GxRegisterTextureMemory(overlong.data(), uint32_t(overlong.size()));
    EXPECT_EQ(GxTextureCache::Lookup(overlong.data(), 64, 64, kGxTexCMPR, 0, 0, false, false), nullptr);
    std::vector<uint8_t> broken = Preconverted(std::vector<uint8_t>(40, 0x33), 40);
    GxRegisterTextureMemory(broken.data(), uint32_t(broken.size()));
    EXPECT_EQ(GxTextureCache::Lookup(broken.data(), 64, 64, kGxTexCMPR, 0, 0, false, false), nullptr);
    EXPECT_EQ(GxTextureCache::Lookup(broken.data(), 64, 64, kGxTexCMPR, 0, 0, false, false), nullptr)
        << "a failed creation stays null";
}

TEST_F(GxTexCacheTest, HashSamplesLargeDataAndMatchesTheStandardHashUpTo64Blocks)
{
    std::vector<uint8_t> data(256);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 31 + 7);
    // 256 bytes are 64 blocks of four, the most that is hashed in full. 255 adds the case of a
    // three-byte tail.
    EXPECT_EQ(GxSampledHash(data.data(), 256), MurmurHash3(data.data(), 256, kGxTextureHashSeed));
    EXPECT_EQ(GxSampledHash(data.data(), 255), MurmurHash3(data.data(), 255, kGxTextureHashSeed));

    std::vector<uint8_t> large(1 << 20, 0x5A);
    const uint32_t h = GxSampledHash(large.data(), uint32_t(large.size()));
    struct Case {
        uint32_t block;
        bool mixed;
    };
    // 1 << 20 bytes are 262144 blocks, so 64 samples take every 4096th, the last at 63 * 4096 =
    // 258048. A change anywhere else leaves the hash as it was, so two large images can share one.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{4095, false}, Case{4096, true}, Case{8192, true},
                          Case{262143, false}, Case{258048, true}}) {
        std::vector<uint8_t> changed = large;
        changed[size_t(c.block) * 4 + 2] ^= 0xFF;
        EXPECT_EQ(GxSampledHash(changed.data(), uint32_t(changed.size())) != h, c.mixed) << c.block;
    }
}

TEST_F(GxTexCacheTest, ReplacementNamesFollowTheLayout)
{
    struct Case {
        const char* name;
        bool ok;
        uint32_t w, h, hash;
    };
    // Widths are fixed: four digits, a separator, four digits, a separator and eight hex digits.
    // An x or a dash may stand between the sizes, and upper case is accepted in both hash and
    // extension.
    const Case cases[] = {
        {"0128x0064_1f2e3d4c.dds", true, 128, 64, 0x1F2E3D4C},
        {"2048-0016-ABCDEF01.DDS", true, 2048, 16, 0xABCDEF01},
        {"128x64_1f2e3d4c.dds", false, 0, 0, 0},
        {"1x1.dds", false, 0, 0, 0},
        {"01280064_1f2e3d4c.dds", false, 0, 0, 0},
        {"0128x0064_1f2e3d4z.dds", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t w = 0, h = 0, hash = 0;
        EXPECT_EQ(GxParseReplacementName(c.name, w, h, hash), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.name;
            EXPECT_EQ(h, c.h) << c.name;
            EXPECT_EQ(hash, c.hash) << c.name;
        }
    }
}

TEST_F(GxTexCacheTest, ReplacementServesMatchingSizeAndHash)
{
    ASSERT_TRUE(folder.Ok());
    std::vector<uint8_t> block(128, 0x42);
    const uint32_t hash = GxSampledHash(block.data(), 128); // 8x8 RGB5A3
    char name[32];
    snprintf(name, sizeof name, "0008x0008_%08x.dds", hash);
    WriteReplacement(name, RgbaDds(32, 16));
    // This and the next two must not count: the name does not parse, the content does not load,
    // and the extension is wrong.
    WriteReplacement("1x1.dds", RgbaDds(1, 1));
    WriteReplacement("0008x0008_00000000.dds", std::vector<uint8_t>(20, 1)); // does not load
    WriteReplacement("0008x0008_00000001.txt", RgbaDds(2, 2));
    MakeCache();
    EXPECT_EQ(cache->ReplacementCount(), 1u);

    GxRegisterTextureMemory(block.data(), 128);
    GxTexObject* replaced = GxTextureCache::Lookup(block.data(), 8, 8, kGxTexRGB5A3, 0, 0, false, false);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->DeviceWidth(), 32u);
    EXPECT_EQ(replaced->hash, hash);
    // Another size with the same hash decodes.
    GxInvalidateTextureMemory(block.data());
    // 16 * 4 pixels take the same 128 bytes as 8 * 8, so the hash is equal and only the size in
    // the file name rules the replacement out.
    GxTexObject* decoded = GxTextureCache::Lookup(block.data(), 16, 4, kGxTexRGB5A3, 0, 0, false, false);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->DeviceWidth(), 16u);
}

TEST_F(GxTexCacheTest, HeldCutsceneDecodesAndRenderTargetsNeverHash)
{
    ASSERT_TRUE(folder.Ok());
    std::vector<uint8_t> block(32, 0x10); // 4x4 RGB5A3
    // Changes the block until its hash is the one that the cache treats specially during a
    // cut-scene; the assertion confirms it before anything depends on it.
    gxforge::Forge(block, kGxTextureHashSeed, kGxCutsceneHeldHash);
    ASSERT_EQ(GxSampledHash(block.data(), 32), kGxCutsceneHeldHash);
    WriteReplacement("0004x0004_5ccbacc3.dds", RgbaDds(8, 8));
    MakeCache();
    GxRegisterTextureMemory(block.data(), 32);

    g_cutscene = 1402;
    GxTexObject* held = GxTextureCache::Lookup(block.data(), 4, 4, kGxTexRGB5A3, 0, 0, false, false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->DeviceWidth(), 4u) << "decoded";
    g_cutscene = -1;
    // Without this the lookup would return the decoded object still in the table.
    GxInvalidateTextureMemory(block.data());
    GxTexObject* replaced = GxTextureCache::Lookup(block.data(), 4, 4, kGxTexRGB5A3, 0, 0, false, false);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->DeviceWidth(), 8u) << "replaced once the cut-scene has ended";

    // A render target in a block far too small for its data: never hashed, never replaced.
    GxInvalidateTextureMemory(block.data());
    GxTexObject* target = GxTextureCache::Lookup(block.data(), 4, 4, kGxTexRGB5A3, 0, 0, false, true);
    ASSERT_NE(target, nullptr);
    // The same bytes were replaced a moment ago, so a hash of 0 and a width of 4 rather than 8
    // show that the render target path skips both steps.
    EXPECT_EQ(target->hash, 0u);
    EXPECT_EQ(target->DeviceWidth(), 4u);
    EXPECT_NE(target->renderTargetView, nullptr);
}

TEST_F(GxTexCacheTest, StatisticsTextsCountTheTablesAndTheirChange)
{
    MakeCache();
    std::vector<uint8_t> block(256, 0);
    const GxCacheStats before = cache->Snapshot("load.cpp", 10);
    GxRegisterTextureMemory(block.data(), 256);
    GxTextureCache::Lookup(block.data(), 8, 8, kGxTexRGB5A3, 0, 0, false, false);
    GxTextureCache::Lookup(block.data() + 128, 8, 8, kGxTexRGB5A3, 0, 0, false, false);
    const GxCacheStats after = cache->Snapshot("load.cpp", 20);
    EXPECT_STREQ(GxFormatCacheStats(after).CStr(), "load.cpp(20): size 256, numImages 2, numDisplayLists 0");
    EXPECT_STREQ(GxFormatCacheStatsDelta(&before, &after).CStr(),
                 "load.cpp(20): size 256, numImages 2, numDisplayLists 0");
    // A missing snapshot counts as zeros, so the change is 0 - 256 = -256, and the label comes
    // from the one that is there. With neither there is no label, and the text is empty.
    EXPECT_STREQ(GxFormatCacheStatsDelta(&after, nullptr).CStr(),
                 "load.cpp(20): size -256, numImages -2, numDisplayLists 0");
    EXPECT_STREQ(GxFormatCacheStatsDelta(nullptr, &before).CStr(),
                 "load.cpp(10): size 0, numImages 0, numDisplayLists 0");
    EXPECT_EQ(GxFormatCacheStatsDelta(nullptr, nullptr).Length(), 0u);
}
