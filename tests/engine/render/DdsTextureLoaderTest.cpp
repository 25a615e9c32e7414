/*
 * Tests a DDS reader that turns a file in memory into a D3D11 texture, a shader resource view and
 * an alpha mode. Many tests build a file with DdsWriter, load it through Loaded, and then compare
 * the result code with what the fake device recorded: descriptions, creation calls and initial
 * data. Other tests call the helpers directly, for pixel format mapping, surface sizes and the
 * layout of sub-images over the file's bytes. Initial data points into the file itself, so the
 * file vector must stay alive while those pointers are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DdsTextureLoader.h"
#include "support/engine/DdsWriter.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

// One byte per pixel makes the data size equal to the pixel count, which keeps the size-limit
// cases easy to compute.
DdsWriter Luminance8(uint32_t width, uint32_t height)
{
    return DdsWriter::Masks(kDdsPixelLuminance, 8, 0xFF, 0, 0, 0, width, height);
}

// A device that is released with the test, and what the loader handed out.
struct Loaded {
    // The struct holds the device's first reference and gives it back in the destructor.
    FakeDevice* device = new FakeDevice();
    ID3D11Resource* texture = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    // 99 is not a value the tests expect back, so a result of 0 proves that the loader wrote it.
    uint32_t alphaMode = 99;

    // Runs even when an ASSERT ends the test early. A failed load leaves the pointers null, hence
    // the checks, and the device goes last, after the objects made from it.
    ~Loaded()
    {
        if (view)
            view->Release();
        if (texture)
            texture->Release();
        device->Release();
    }
    // Meant for one call per object: a second load would overwrite the pointers without releasing
    // what they held. Without a context, the mip generation path is not used.
    HRESULT Load(const std::vector<uint8_t>& file, bool srgb = false, ID3D11DeviceContext* context = nullptr)
    {
        return CreateDdsTextureFromMemory(device, context, file.data(), file.size(), 0, srgb, &texture, &view,
                                          &alphaMode);
    }
    // Needs a successful load first, since it uses the view without a null check.
    D3D11_SHADER_RESOURCE_VIEW_DESC ViewDesc() const
    {
        D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
        view->GetDesc(&desc);
        return desc;
    }
};

TEST(CreateDdsTextureFromMemory, RefusesBadFilesAndHandsOutNothing)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        HRESULT expected;
    };
    std::vector<Case> cases;
    {
        // Build(0) gives the bare 128 bytes of magic and header, and dropping one leaves the file
        // just too short.
        std::vector<uint8_t> file = DdsWriter::Rgba8(1, 1).Build(0);
        file.pop_back();
        cases.push_back({"127 bytes", file, E_FAIL});
    }
    {
        DdsWriter w = DdsWriter::Rgba8(1, 1);
        w.magic = DdsFourCc('D', 'D', 'S', 'X');
        cases.push_back({"wrong magic", w.Build(4), E_FAIL});
        w = DdsWriter::Rgba8(1, 1);
        w.headerSize = 123;
        cases.push_back({"header size 123", w.Build(4), E_FAIL});
        w = DdsWriter::Rgba8(1, 1);
        w.pixelFormat.size = 31;
        cases.push_back({"pixel format size 31", w.Build(4), E_FAIL});
    }
    {
        // 140 bytes hold the 128-byte legacy part but only 12 of the extension's 20 bytes.
        std::vector<uint8_t> file = DdsWriter::Dx10(28, kDdsDimension2D, 1, 1, 1).Build(0);
        file.resize(140);
        cases.push_back({"DX10 file of 140 bytes", file, E_FAIL});
    }
    {
        DdsWriter w = DdsWriter::Rgba8(4, 4);
        // 0x800 is the -X face bit. Data for six faces of 64 bytes is supplied, so the refusal
        // comes from the flags and not from a shortage.
        w.caps2 = kDdsCaps2AllFaces & ~0x800u;
        cases.push_back({"legacy cube missing -X", w.Build(6 * 64), kResultNotSupported});
    }
    {
        DdsWriter w = DdsWriter::Rgba8(1, 1);
        // The data covers 16 levels of 4 bytes, so the level count is what gets refused. A
        // 16384-wide texture has at most 15 levels.
        w.mipCount = 16;
        cases.push_back({"16 mips", w.Build(16 * 4), kResultNotSupported});
    }
    {
        DdsWriter w = DdsWriter::Rgba8(32, 32);
        // Six levels need 4096 + 1024 + 256 + 64 + 16 + 4 bytes, and the final 4 are left out.
        w.mipCount = 6;
        cases.push_back({"6 mips ending at level 5", w.Build(4096 + 1024 + 256 + 64 + 16), kResultEndOfFile});
    }
    cases.push_back({"DX10 array size 0", DdsWriter::Dx10(28, kDdsDimension2D, 1, 1, 0).Build(4), kResultInvalidData});
    for (uint32_t format = 111; format <= 114; ++format)
        cases.push_back({"DX10 palette or AI44 format", DdsWriter::Dx10(format, kDdsDimension2D, 1, 1, 1).Build(4),
                         kResultNotSupported});
    // Format 0 has no bits per pixel, so no data size can be computed from it.
    cases.push_back({"DX10 format of unknown size", DdsWriter::Dx10(0, kDdsDimension2D, 1, 1, 1).Build(4),
                     kResultNotSupported});
    cases.push_back({"3D without the volume flag", DdsWriter::Dx10(28, kDdsDimension3D, 1, 1, 1).Build(4),
                     kResultInvalidData});
    {
        // The volume flag and depth are set correctly here, which leaves the array size of 2 as
        // the reason for refusal.
        DdsWriter w = DdsWriter::Dx10(28, kDdsDimension3D, 1, 1, 2);
        w.volume = true;
        w.depth = 1;
        cases.push_back({"3D array of 2", w.Build(8), kResultNotSupported});
    }
    cases.push_back({"DX10 dimension 5", DdsWriter::Dx10(28, 5, 1, 1, 1).Build(4), kResultNotSupported});
    cases.push_back({"DX10 buffer dimension", DdsWriter::Dx10(28, 1, 1, 1, 1).Build(4), kResultNotSupported});
    cases.push_back({"DX10 1D of height 2 with the height flag", DdsWriter::Dx10(28, kDdsDimension1D, 1, 2, 1).Build(8),
                     kResultInvalidData});
    // No DXGI format stores three 8-bit channels in 24 bits, so these masks map to nothing.
    cases.push_back({"legacy 24-bit RGB", DdsWriter::Masks(kDdsPixelRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0, 1, 1).Build(3),
                     kResultNotSupported});
    // One past the limit, with the pixel data complete, so the limit decides the result and not a
    // short file.
    cases.push_back({"2D wider than 16384", Luminance8(16385, 1).Build(16385), kResultNotSupported});
    cases.push_back({"1D wider than 16384", DdsWriter::Dx10(61, kDdsDimension1D, 16385, 1, 1).Build(16385),
                     kResultNotSupported});
    cases.push_back({"array of 2049", DdsWriter::Dx10(61, kDdsDimension2D, 1, 1, 2049).Build(2049),
                     kResultNotSupported});
    // 342 is below the limit of 2048 items, but as cubes it becomes 342 * 6 = 2052. The file has
    // no pixel data, so the limit must be checked before the data size.
    cases.push_back({"342 cubes make 2052 faces", DdsWriter::Dx10(61, kDdsDimension2D, 1, 1, 342).Build(0),
                     kResultNotSupported});
    // Patches the built file: the extension starts at the legacy data offset, and its misc flag is
    // the third 32-bit word, 8 bytes in. The flag fits in the low byte, which comes first in the
    // file.
    cases.back().file[kDdsLegacyDataOffset + 8] = kDdsMiscTextureCube;
    {
        DdsWriter w = Luminance8(2049, 1);
        w.volume = true;
        w.depth = 1;
        cases.push_back({"3D wider than 2048", w.Build(2049), kResultNotSupported});
    }

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded;
        EXPECT_EQ(loaded.Load(c.file), c.expected);
        EXPECT_EQ(loaded.texture, nullptr);
        EXPECT_EQ(loaded.view, nullptr);
        EXPECT_EQ(loaded.alphaMode, 0u) << "cleared, never set on failure";
    }
}

TEST(CreateDdsTextureFromMemory, RefusesMissingArguments)
{
    std::vector<uint8_t> file = DdsWriter::Rgba8(1, 1).Build(4);
    FakeDevice* device = new FakeDevice();
    // A made-up non-null address that is not dereferenced. It lets the null check after the first
    // call show that the output is cleared even when the device is missing.
    ID3D11Resource* texture = reinterpret_cast<ID3D11Resource*>(1);
    EXPECT_EQ(CreateDdsTextureFromMemory(nullptr, file.data(), file.size(), false, &texture), E_INVALIDARG);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(CreateDdsTextureFromMemory(device, nullptr, file.size(), false, &texture), E_INVALIDARG);
    // With neither a texture nor a view requested there is nothing to hand back, so the call is
    // refused.
    EXPECT_EQ(CreateDdsTextureFromMemory(device, nullptr, file.data(), file.size(), 0, false, nullptr, nullptr,
                                         nullptr),
              E_INVALIDARG);
    EXPECT_TRUE(device->creations.empty());
    device->Release();
}

TEST(CreateDdsTextureFromMemory, CreatesTheTextureAndViewTheFileDescribes)
{
    struct Case {
        const char* name;
        DdsWriter writer;
        uint32_t dataBytes;
        bool srgb;
        D3D11_RESOURCE_DIMENSION dimension;
        uint32_t width, height, depth, mips, arraySize, format, misc;
        D3D11_SRV_DIMENSION view;
        uint32_t viewCount; // items, cubes or the mip count of a single texture's view
    };
    DdsWriter cube = DdsWriter::Rgba8(4, 4);
    cube.caps2 = kDdsCaps2AllFaces;
    // In the extension the array size counts cubes, so 2 with the cube bit becomes 12 items in the
    // texture description.
    DdsWriter cubeArray = DdsWriter::Dx10(28, kDdsDimension2D, 4, 4, 2);
    cubeArray.extension.miscFlag = kDdsMiscTextureCube;
    DdsWriter oneCube = DdsWriter::Dx10(28, kDdsDimension2D, 4, 4, 1);
    oneCube.extension.miscFlag = kDdsMiscTextureCube;
    DdsWriter volume = DdsWriter::Rgba8(4, 4);
    // Depth halves along with width and height: 4 slices of 64 bytes, then 2 slices of 16, which
    // is 288 bytes in total.
    volume.volume = true;
    volume.depth = 4;
    volume.mipCount = 2;
    // BC3 stores 4x4 blocks of 16 bytes. The 8x8 level takes 4 blocks, and the 4x4, 2x2 and 1x1
    // levels take one whole block each, giving 64 + 16 + 16 + 16.
    DdsWriter mipped = DdsWriter::FourCc(DdsFourCc('D', 'X', 'T', '5'), 8, 8);
    mipped.mipCount = 4;
    DdsWriter oneD = DdsWriter::Dx10(28, kDdsDimension1D, 8, 1, 1);
    DdsWriter oneDArray = DdsWriter::Dx10(28, kDdsDimension1D, 8, 1, 4);

    Case cases[] = {
        {"DXT1 forced to sRGB", DdsWriter::FourCc(DdsFourCc('D', 'X', 'T', '1'), 8, 8), 32, true,
         D3D11_RESOURCE_DIMENSION_TEXTURE2D, 8, 8, 1, 1, 1, DXGI_FORMAT_BC1_UNORM_SRGB, 0,
         D3D11_SRV_DIMENSION_TEXTURE2D, 1},
        {"DXT5 with its mips", mipped, 64 + 16 + 16 + 16, false, D3D11_RESOURCE_DIMENSION_TEXTURE2D, 8, 8, 1, 4, 1,
         DXGI_FORMAT_BC3_UNORM, 0, D3D11_SRV_DIMENSION_TEXTURE2D, 4},
        {"DX10 cube bit with array size 2", cubeArray, 12 * 64, false, D3D11_RESOURCE_DIMENSION_TEXTURE2D, 4, 4, 1,
         1, 12, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_RESOURCE_MISC_TEXTURECUBE, D3D11_SRV_DIMENSION_TEXTURECUBEARRAY, 2},
        {"DX10 single cube", oneCube, 6 * 64, false, D3D11_RESOURCE_DIMENSION_TEXTURE2D, 4, 4, 1, 1, 6,
         DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_RESOURCE_MISC_TEXTURECUBE, D3D11_SRV_DIMENSION_TEXTURECUBE, 1},
        {"legacy cube with six faces", cube, 6 * 64, false, D3D11_RESOURCE_DIMENSION_TEXTURE2D, 4, 4, 1, 1, 6,
         DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_RESOURCE_MISC_TEXTURECUBE, D3D11_SRV_DIMENSION_TEXTURECUBE, 1},
        {"DX10 2D array", DdsWriter::Dx10(61, kDdsDimension2D, 4, 4, 3), 48, false,
         D3D11_RESOURCE_DIMENSION_TEXTURE2D, 4, 4, 1, 1, 3, DXGI_FORMAT_R8_UNORM, 0,
         D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 3},
        {"legacy volume", volume, 4 * 64 + 2 * 16, false, D3D11_RESOURCE_DIMENSION_TEXTURE3D, 4, 4, 4, 2, 1,
         DXGI_FORMAT_R8G8B8A8_UNORM, 0, D3D11_SRV_DIMENSION_TEXTURE3D, 2},
        {"DX10 1D", oneD, 32, false, D3D11_RESOURCE_DIMENSION_TEXTURE1D, 8, 1, 1, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 0,
         D3D11_SRV_DIMENSION_TEXTURE1D, 1},
        {"DX10 1D array", oneDArray, 4 * 32, false, D3D11_RESOURCE_DIMENSION_TEXTURE1D, 8, 1, 1, 1, 4,
         DXGI_FORMAT_R8G8B8A8_UNORM, 0, D3D11_SRV_DIMENSION_TEXTURE1DARRAY, 4},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded;
        // These have to be ASSERTs, because the checks that follow use the texture and the view
        // directly.
        ASSERT_EQ(loaded.Load(c.writer.Build(c.dataBytes), c.srgb), S_OK);
        ASSERT_NE(loaded.texture, nullptr);
        ASSERT_NE(loaded.view, nullptr);
        D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
        // The fake device keeps a separate list of descriptions per dimension. Choosing the list
        // by the texture's real type avoids calling back() on an empty one when the expectation is
        // wrong.
        loaded.texture->GetType(&dimension);
        EXPECT_EQ(dimension, c.dimension);
        uint32_t format = 0;
        uint32_t misc = 0;
        if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D) {
            const D3D11_TEXTURE2D_DESC& d = loaded.device->textures.back();
            EXPECT_EQ(d.Width, c.width);
            EXPECT_EQ(d.Height, c.height);
            EXPECT_EQ(d.MipLevels, c.mips);
            EXPECT_EQ(d.ArraySize, c.arraySize);
            EXPECT_EQ(d.SampleDesc.Count, 1u);
            EXPECT_EQ(d.BindFlags, uint32_t(D3D11_BIND_SHADER_RESOURCE));
            EXPECT_EQ(d.Usage, D3D11_USAGE_DEFAULT);
            format = d.Format;
            misc = d.MiscFlags;
        } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
            const D3D11_TEXTURE3D_DESC& d = loaded.device->textures3D.back();
            EXPECT_EQ(d.Width, c.width);
            EXPECT_EQ(d.Height, c.height);
            EXPECT_EQ(d.Depth, c.depth);
            EXPECT_EQ(d.MipLevels, c.mips);
            format = d.Format;
            misc = d.MiscFlags;
        } else {
            const D3D11_TEXTURE1D_DESC& d = loaded.device->textures1D.back();
            EXPECT_EQ(d.Width, c.width);
            EXPECT_EQ(d.MipLevels, c.mips);
            EXPECT_EQ(d.ArraySize, c.arraySize);
            format = d.Format;
            misc = d.MiscFlags;
        }
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(misc, c.misc);
        const D3D11_SHADER_RESOURCE_VIEW_DESC view = loaded.ViewDesc();
        EXPECT_EQ(view.ViewDimension, c.view);
        EXPECT_EQ(uint32_t(view.Format), c.format);
        // Each view type keeps its count in a different union member. For a cube array it is the
        // number of cubes, 2, and not the 12 faces. Plain cube and 1D views reach the default, so
        // their viewCount is not compared.
        switch (view.ViewDimension) {
        case D3D11_SRV_DIMENSION_TEXTURECUBEARRAY:
            EXPECT_EQ(view.TextureCubeArray.NumCubes, c.viewCount);
            break;
        case D3D11_SRV_DIMENSION_TEXTURE2DARRAY:
            EXPECT_EQ(view.Texture2DArray.ArraySize, c.viewCount);
            break;
        case D3D11_SRV_DIMENSION_TEXTURE1DARRAY:
            EXPECT_EQ(view.Texture1DArray.ArraySize, c.viewCount);
            break;
        case D3D11_SRV_DIMENSION_TEXTURE2D:
            EXPECT_EQ(view.Texture2D.MipLevels, c.viewCount);
            break;
        case D3D11_SRV_DIMENSION_TEXTURE3D:
            EXPECT_EQ(view.Texture3D.MipLevels, c.viewCount);
            break;
        default:
            break;
        }
    }
}

TEST(DdsFillInitData, LaysOutEveryLevelOfEveryItemOverTheData)
{
    Loaded loaded;
    // Two items of 4x4 RGBA with three levels take 64 + 16 + 4 = 84 bytes each.
    DdsWriter w = DdsWriter::Dx10(28, kDdsDimension2D, 4, 4, 2);
    w.mipCount = 3;
    const std::vector<uint8_t> file = w.Build(2 * (64 + 16 + 4));
    ASSERT_EQ(loaded.Load(file), S_OK);
    ASSERT_EQ(loaded.device->creations.size(), 1u);
    // Entries run through one item's levels before the next item, so the index is item * 3 +
    // level.
    const auto& init = loaded.device->creations[0].initialData;
    ASSERT_EQ(init.size(), 6u);
    const uint8_t* base = file.data() + kDdsDx10DataOffset;
    // The second item starts at 84, its second level at 84 + 64 = 148 and its third at 148 + 16 =
    // 164.
    const uint32_t offsets[] = {0, 64, 80, 84, 148, 164};
    const uint32_t rows[] = {16, 8, 4, 16, 8, 4};
    const uint32_t slices[] = {64, 16, 4, 64, 16, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(init[i].pSysMem, base + offsets[i]) << i;
        EXPECT_EQ(init[i].SysMemPitch, rows[i]) << i;
        EXPECT_EQ(init[i].SysMemSlicePitch, slices[i]) << i;
    }

    // A volume's levels step over all their slices.
    Loaded volume;
    DdsWriter v = DdsWriter::Rgba8(4, 4);
    v.volume = true;
    v.depth = 4;
    v.mipCount = 3;
    const std::vector<uint8_t> volumeFile = v.Build(4 * 64 + 2 * 16 + 4);
    ASSERT_EQ(volume.Load(volumeFile), S_OK);
    const auto& levels = volume.device->creations[0].initialData;
    ASSERT_EQ(levels.size(), 3u);
    // Level 0 has 4 slices of 64 bytes, so level 1 starts 256 bytes in. Level 1 has 2 slices of 16
    // bytes, which adds another 32 for level 2.
    EXPECT_EQ(levels[1].pSysMem, volumeFile.data() + kDdsLegacyDataOffset + 256);
    EXPECT_EQ(levels[2].pSysMem, volumeFile.data() + kDdsLegacyDataOffset + 256 + 32);
    EXPECT_EQ(levels[2].SysMemSlicePitch, 4u);
}

TEST(DdsFillInitData, DropsLevelsAboveTheLargestSize)
{
    // Two items with levels of 8x8, 4x4 and 2x2 RGBA: 256 + 64 + 16 = 336 bytes each.
    const std::vector<uint8_t> data(2 * (256 + 64 + 16));
    D3D11_SUBRESOURCE_DATA init[6] = {};
    uint32_t width = 0, height = 0, depth = 0, skipped = 0;
    // The argument 4 after the format is the largest size allowed, so both 8x8 levels are dropped
    // and four entries remain. The sizes returned are those of the first kept level.
    ASSERT_EQ(DdsFillInitData(8, 8, 1, 3, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 4, data.size(), data.data(), &width, &height,
                              &depth, &skipped, init),
              S_OK);
    EXPECT_EQ(width, 4u);
    EXPECT_EQ(height, 4u);
    EXPECT_EQ(depth, 1u);
    EXPECT_EQ(skipped, 1u) << "only the first item's dropped levels count";
    EXPECT_EQ(init[0].pSysMem, data.data() + 256);
    // Two levels are kept per item, so entry 2 opens the second item. Dropped levels still take up
    // space: skip 336 bytes for the first item, then 256 for the second item's 8x8 level.
    EXPECT_EQ(init[2].pSysMem, data.data() + 336 + 256) << "the second item's kept levels follow";
    // One byte less and the second item's last level no longer fits.
    EXPECT_EQ(DdsFillInitData(8, 8, 1, 3, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 4, data.size() - 1, data.data(), &width,
                              &height, &depth, &skipped, init),
              kResultEndOfFile);
    // The two levels are 8x8 and 4x4, both above the limit of 2.
    EXPECT_EQ(DdsFillInitData(8, 8, 1, 2, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 2, data.size(), data.data(), &width, &height,
                              &depth, &skipped, init),
              E_FAIL)
        << "no level small enough";
    EXPECT_EQ(DdsFillInitData(8, 8, 1, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 2, data.size(), data.data(), &width, &height,
                              &depth, &skipped, init),
              S_OK)
        << "a single level is always kept";
}

TEST(CreateDdsTextureFromMemory, RetriesAtTheFeatureLevelsLargestSizeWhenCreationFails)
{
    struct Case {
        const char* name;
        D3D_FEATURE_LEVEL level;
        // The size above which the fake device refuses to create a texture. It makes the first
        // attempt fail, while the feature level decides the size of the second.
        uint32_t deviceLimit;
        DdsWriter writer;
        uint32_t dataBytes;
        uint32_t keptWidth;
    };
    // Six faces, each with a 1024 and a 512 level. At level 9.1 a cube may be 512 wide, so the
    // retry keeps just the second level.
    DdsWriter cube = Luminance8(1024, 1024);
    cube.caps2 = kDdsCaps2AllFaces;
    cube.mipCount = 2;
    DdsWriter volume = Luminance8(512, 512);
    volume.volume = true;
    volume.depth = 2;
    volume.mipCount = 2;
    // Both dimensions halve at the second level: 4096x4 is followed by 2048x2, hence 4096 * 4 +
    // 2048 * 2 bytes.
    auto wide = [](uint32_t width) {
        DdsWriter w = Luminance8(width, 4);
        w.mipCount = 2;
        return w;
    };
    Case cases[] = {
        {"9.1 cube", D3D_FEATURE_LEVEL_9_1, 512, cube, 6 * (1024 * 1024 + 512 * 512), 512},
        {"9.2 volume", D3D_FEATURE_LEVEL_9_2, 256, volume, 512 * 512 * 2 + 256 * 256, 256},
        {"9.1 2D", D3D_FEATURE_LEVEL_9_1, 2048, wide(4096), 4096 * 4 + 2048 * 2, 2048},
        {"9.3 2D", D3D_FEATURE_LEVEL_9_3, 4096, wide(8192), 8192 * 4 + 4096 * 2, 4096},
        {"9.3 volume", D3D_FEATURE_LEVEL_9_3, 256, volume, 512 * 512 * 2 + 256 * 256, 256},
        {"11.0 2D", D3D_FEATURE_LEVEL_11_0, 8192, wide(16384), 16384 * 4 + 8192 * 2, 8192},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded;
        // Both values must be in place before Load, which runs the failed attempt and the retry in
        // one call.
        loaded.device->level = c.level;
        loaded.device->maxTextureSize = c.deviceLimit;
        ASSERT_EQ(loaded.Load(c.writer.Build(c.dataBytes)), S_OK);
        // The first entry is the refused full-size attempt, which the fake device also records.
        // The second is the retry, with one of the two levels left.
        ASSERT_EQ(loaded.device->creations.size(), 2u);
        EXPECT_EQ(loaded.device->creations[1].width, c.keptWidth);
        EXPECT_EQ(loaded.device->creations[1].mipLevels, 1u);
    }

    Loaded single;
    // The 4x4 texture is over this limit, and there is no smaller level to fall back to.
    single.device->maxTextureSize = 2;
    EXPECT_EQ(single.Load(Luminance8(4, 4).Build(16)), E_INVALIDARG) << "one level: no second try";
    EXPECT_EQ(single.device->creations.size(), 1u);
}

TEST(CreateDdsTextureFromMemory, AOneLevelTextureWithAContextGetsGeneratedMips)
{
    // Counted before the inner block. The Loaded objects die at the end of that block, so an equal
    // count afterwards means nothing leaked, including on the failing load.
    const int alive = fakeObjectsAlive.load();
    {
        Loaded loaded;
        // Generation needs this format support as well as a context. The last load in this test
        // passes a context without setting it.
        loaded.device->formatSupport = D3D11_FORMAT_SUPPORT_MIP_AUTOGEN;
        ASSERT_EQ(loaded.Load(DdsWriter::Dx10(28, kDdsDimension2D, 4, 4, 2).Build(128), false, loaded.device->context),
                  S_OK);
        const D3D11_TEXTURE2D_DESC& desc = loaded.device->textures.back();
        EXPECT_EQ(desc.MipLevels, 0u) << "a full chain";
        // 0x8 is shader resource and 0x20 is render target. D3D11 requires both bind flags on a
        // texture whose mips it generates.
        EXPECT_EQ(desc.BindFlags, 0x28u);
        EXPECT_EQ(desc.MiscFlags, uint32_t(D3D11_RESOURCE_MISC_GENERATE_MIPS));
        // The file has data for the top levels only, so the texture is created empty and those
        // levels are uploaded through the context.
        EXPECT_TRUE(loaded.device->creations.back().initialData.empty());
        const auto& updates = loaded.device->context->subresourceUpdates;
        ASSERT_EQ(updates.size(), 2u);
        EXPECT_EQ(updates[0].subresource, 0u);
        // A subresource index is level + item * levels. A 4x4 chain has the levels 4, 2 and 1, so
        // item 1 starts at 0 + 1 * 3 = 3.
        EXPECT_EQ(updates[1].subresource, 3u) << "the second item's top level in a chain of 3";
        EXPECT_EQ(updates[1].rowPitch, 16u);
        // Generation has to come after the uploads, because it builds the smaller levels from the
        // top ones.
        EXPECT_EQ(loaded.device->context->calls.back(), "generate mips");

        Loaded shortData;
        shortData.device->formatSupport = D3D11_FORMAT_SUPPORT_MIP_AUTOGEN;
        // Two items need 128 bytes, so the second is one byte short. Nothing may be handed out,
        // and the count at the end catches an object left behind.
        EXPECT_EQ(shortData.Load(DdsWriter::Dx10(28, kDdsDimension2D, 4, 4, 2).Build(127), false,
                                 shortData.device->context),
                  kResultEndOfFile);
        EXPECT_EQ(shortData.texture, nullptr);
        EXPECT_EQ(shortData.view, nullptr);

        Loaded withoutSupport;
        ASSERT_EQ(withoutSupport.Load(DdsWriter::Rgba8(4, 4).Build(64), false, withoutSupport.device->context), S_OK);
        EXPECT_TRUE(withoutSupport.device->context->subresourceUpdates.empty()) << "initial data instead";
        EXPECT_EQ(withoutSupport.device->textures.back().MipLevels, 1u);
    }
    EXPECT_EQ(fakeObjectsAlive.load(), alive) << "every texture and view was released";
}

TEST(DdsGetDxgiFormat, MapsEveryLegacyPixelFormat)
{
    struct Row {
        // Code is either four packed characters or a plain number such as 113. Masks have to match
        // as a set: the RGBA row with 0xFF as its alpha mask gives 0. The 8-bit alpha format is
        // the exception, where even the mask 0x12 gives 65.
        uint32_t flags, code, bits, r, g, b, a;
        // The DXGI format number, with 0 for no match. DX10 gives 0 too, since its format is
        // stored in the extension. DXT2 and DXT3 share 74, so the premultiplied meaning has to
        // come from the alpha mode.
        uint32_t format;
    } rows[] = {
        {kDdsPixelRgb, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 28},
        {kDdsPixelRgb, 0, 32, 0xFFFF, 0xFFFF0000, 0, 0, 35},
        {kDdsPixelRgb, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 87},
        {kDdsPixelRgb, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0, 88},
        {kDdsPixelRgb, 0, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000, 24},
        {kDdsPixelRgb, 0, 32, 0xFFFFFFFF, 0, 0, 0, 41},
        {kDdsPixelRgb, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, 86},
        {kDdsPixelRgb, 0, 16, 0xF800, 0x7E0, 0x1F, 0, 85},
        {kDdsPixelRgb, 0, 16, 0xF00, 0xF0, 0xF, 0xF000, 115},
        {kDdsPixelRgb, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0, 0},
        {kDdsPixelRgb, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF, 0},
        {kDdsPixelLuminance, 0, 8, 0xFF, 0, 0, 0, 61},
        {kDdsPixelLuminance, 0, 8, 0xFF, 0, 0, 0xFF00, 49},
        {kDdsPixelLuminance, 0, 16, 0xFF, 0, 0, 0xFF00, 49},
        {kDdsPixelLuminance, 0, 16, 0xFFFF, 0, 0, 0, 56},
        {kDdsPixelLuminance, 0, 16, 0xFF, 0, 0, 0, 0},
        {kDdsPixelAlpha, 0, 8, 0, 0, 0, 0x12, 65},
        {kDdsPixelAlpha, 0, 16, 0, 0, 0, 0xFF, 0},
        {kDdsPixelBumpDuDv, 0, 16, 0xFF, 0xFF00, 0, 0, 51},
        {kDdsPixelBumpDuDv, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 31},
        {kDdsPixelBumpDuDv, 0, 32, 0xFFFF, 0xFFFF0000, 0, 0, 37},
        {kDdsPixelBumpDuDv, 0, 16, 0xFFFF, 0, 0, 0, 0},
        // RGB wins over the flags tested after it.
        {kDdsPixelRgb | kDdsPixelFourCc, DdsFourCc('D', 'X', 'T', '1'), 16, 0xF800, 0x7E0, 0x1F, 0, 85},
        {kDdsPixelFourCc, DdsFourCc('D', 'X', 'T', '1'), 0, 0, 0, 0, 0, 71},
        {kDdsPixelFourCc, DdsFourCc('D', 'X', 'T', '2'), 0, 0, 0, 0, 0, 74},
        {kDdsPixelFourCc, DdsFourCc('D', 'X', 'T', '3'), 0, 0, 0, 0, 0, 74},
        {kDdsPixelFourCc, DdsFourCc('D', 'X', 'T', '4'), 0, 0, 0, 0, 0, 77},
        {kDdsPixelFourCc, DdsFourCc('D', 'X', 'T', '5'), 0, 0, 0, 0, 0, 77},
        {kDdsPixelFourCc, DdsFourCc('A', 'T', 'I', '1'), 0, 0, 0, 0, 0, 80},
        {kDdsPixelFourCc, DdsFourCc('B', 'C', '4', 'U'), 0, 0, 0, 0, 0, 80},
        {kDdsPixelFourCc, DdsFourCc('B', 'C', '4', 'S'), 0, 0, 0, 0, 0, 81},
        {kDdsPixelFourCc, DdsFourCc('A', 'T', 'I', '2'), 0, 0, 0, 0, 0, 83},
        {kDdsPixelFourCc, DdsFourCc('B', 'C', '5', 'U'), 0, 0, 0, 0, 0, 83},
        {kDdsPixelFourCc, DdsFourCc('B', 'C', '5', 'S'), 0, 0, 0, 0, 0, 84},
        {kDdsPixelFourCc, DdsFourCc('R', 'G', 'B', 'G'), 0, 0, 0, 0, 0, 68},
        {kDdsPixelFourCc, DdsFourCc('G', 'R', 'G', 'B'), 0, 0, 0, 0, 0, 69},
        {kDdsPixelFourCc, DdsFourCc('Y', 'U', 'Y', '2'), 0, 0, 0, 0, 0, 107},
        {kDdsPixelFourCc, 36, 0, 0, 0, 0, 0, 11},
        {kDdsPixelFourCc, 110, 0, 0, 0, 0, 0, 13},
        {kDdsPixelFourCc, 111, 0, 0, 0, 0, 0, 54},
        {kDdsPixelFourCc, 112, 0, 0, 0, 0, 0, 34},
        {kDdsPixelFourCc, 113, 0, 0, 0, 0, 0, 10},
        {kDdsPixelFourCc, 114, 0, 0, 0, 0, 0, 41},
        {kDdsPixelFourCc, 115, 0, 0, 0, 0, 0, 16},
        {kDdsPixelFourCc, 116, 0, 0, 0, 0, 0, 2},
        {kDdsPixelFourCc, 117, 0, 0, 0, 0, 0, 0},
        {kDdsPixelFourCc, DdsFourCc('D', 'X', '1', '0'), 0, 0, 0, 0, 0, 0},
        {kDdsPixelAlphaPixels, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 0},
    };
    for (const Row& row : rows) {
        // The leading 32 is the structure's own size in bytes, followed by flags, code, bit count
        // and the four masks.
        const DdsPixelFormat pf = {32, row.flags, row.code, row.bits, row.r, row.g, row.b, row.a};
        EXPECT_EQ(uint32_t(DdsGetDxgiFormat(pf)), row.format)
            << "flags 0x" << std::hex << row.flags << " code 0x" << row.code << " bits " << std::dec << row.bits;
    }
}

TEST(DdsGetSurfaceInfo, SizesImagesByFormatKind)
{
    struct Case {
        uint32_t format, width, height;
        // Sizes round up to whole units. BC1 at 5x9 is 2 by 3 blocks of 8 bytes: 16 per row, 48 in
        // total. Format 68 packs pixel pairs into 4 bytes, so width 3 takes 8. Format 103 adds a
        // half-size chroma plane: 12 + 6. Format 66 uses one bit per pixel, so 9 pixels take 2
        // bytes.
        size_t bytes, rowBytes;
    } cases[] = {
        {71, 1, 1, 8, 8},       {71, 0, 0, 0, 0},        {71, 5, 9, 48, 16},     {77, 4, 4, 16, 16},
        {95, 8, 4, 32, 32},     {68, 3, 2, 16, 8},       {108, 3, 2, 32, 16},    {110, 5, 3, 48, 8},
        {103, 4, 3, 12 + 6, 4}, {104, 4, 3, 24 + 12, 8}, {28, 3, 5, 60, 12},     {66, 9, 2, 4, 2},
    };
    for (const Case& c : cases) {
        // Starting at 1 shows that the 0x0 case really writes zeros.
        size_t bytes = 1, rows = 1;
        ASSERT_EQ(DdsGetSurfaceInfo(c.width, c.height, DXGI_FORMAT(c.format), &bytes, &rows), S_OK) << c.format;
        EXPECT_EQ(bytes, c.bytes) << c.format;
        EXPECT_EQ(rows, c.rowBytes) << c.format;
    }
    size_t bytes = 0, rows = 0;
    EXPECT_EQ(DdsGetSurfaceInfo(4, 4, DXGI_FORMAT_UNKNOWN, &bytes, &rows), E_INVALIDARG);
    // 65536 * 65536 * 4 bytes is 2^34, too large for 32 bits, and must be reported instead of
    // wrapping round.
    EXPECT_EQ(DdsGetSurfaceInfo(0x10000, 0x10000, DXGI_FORMAT_R8G8B8A8_UNORM, &bytes, &rows),
              kResultArithmeticOverflow);
}

TEST(DdsGetAlphaMode, ComesFromTheExtensionOrThePremultipliedCodes)
{
    struct Case {
        const char* name;
        DdsWriter writer;
        uint32_t mode;
    };
    // Puts the given value in the extension's second flags word, whose low three bits hold the
    // alpha mode. 4 | 0x10 therefore reads as 4, and 5 is past the last defined mode, so it
    // becomes 0.
    auto dx10 = [](uint32_t miscFlags2) {
        DdsWriter w = DdsWriter::Dx10(28, kDdsDimension2D, 1, 1, 1);
        w.extension.miscFlags2 = miscFlags2;
        return w;
    };
    Case cases[] = {
        {"DX10 premultiplied", dx10(2), 2},
        {"DX10 custom", dx10(4 | 0x10), 4},
        {"DX10 value 5 is unknown", dx10(5), 0},
        {"DXT2", DdsWriter::FourCc(DdsFourCc('D', 'X', 'T', '2'), 4, 4), 2},
        {"DXT4", DdsWriter::FourCc(DdsFourCc('D', 'X', 'T', '4'), 4, 4), 2},
        {"DXT5", DdsWriter::FourCc(DdsFourCc('D', 'X', 'T', '5'), 4, 4), 0},
        {"RGBA masks", DdsWriter::Rgba8(1, 1), 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded;
        // 16 bytes are enough for each case: one BC2 or BC3 block, or a 1x1 RGBA pixel of 4 bytes.
        // Extra bytes at the end are accepted.
        ASSERT_EQ(loaded.Load(c.writer.Build(16)), S_OK);
        EXPECT_EQ(loaded.alphaMode, c.mode);
    }
}

} // namespace
