/*
 * Captures textures from a fake D3D11 device and compares the result with the bytes they were
 * created from. Texels makes the bytes and the initial-data records, MakeTexture hands them to the
 * device, CaptureTexture reads them back into a TextureImages set, and SetBytes or FileOf flattens
 * that set for comparison. The fake also logs what was made, copied, resolved and mapped, and the
 * tests use these logs to check which route a capture took. Log positions matter: the source
 * texture is made first, so whatever the capture makes comes after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/render/DdsFileWriter.h"
#include "engine/render/DdsTextureLoader.h"
#include "engine/render/TextureCapture.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

// One shape serves 1D, 2D and volume textures. Dimensions that a kind does not use are 1, since
// the captured metadata is compared with them directly; a cube counts its six faces as items.
struct TextureShape {
    D3D11_RESOURCE_DIMENSION dimension;
    DXGI_FORMAT format;
    UINT width, height, depth, items, mips;
    UINT misc;
};

// Tight texels of every subresource (level + item x levels), each with its own pattern, and the
// initial-data records over them.
struct Texels {
    std::vector<std::vector<uint8_t>> subresources;
    // These records point into the vectors above, so a copied Texels would still refer to the
    // original's bytes. Keep the object alive until the texture has been made.
    std::vector<D3D11_SUBRESOURCE_DATA> initial;

    // Items form the outer loop and levels the inner one, which gives the D3D11 subresource order:
    // with 3 levels, level 1 of item 1 is entry 4.
    explicit Texels(const TextureShape& shape)
    {
        for (UINT item = 0; item < shape.items; ++item) {
            UINT w = shape.width, h = shape.height, d = shape.depth;
            for (UINT level = 0; level < shape.mips; ++level) {
                UINT row = 0, slice = 0;
                EXPECT_EQ(DxgiComputePitch(shape.format, w, h, &row, &slice, 0), S_OK);
                // The slice pitch covers one depth slice, so a volume level needs d of them. Block
                // formats round up to whole blocks: BC1 at 2x2 still takes 8 bytes.
                std::vector<uint8_t> bytes(size_t(slice) * d);
                const size_t seed = subresources.size();
                // The seed moves the starting value, so swapped subresources show up: the first
                // begins with 1, the second with 38. Values wrap at 256.
                for (size_t i = 0; i < bytes.size(); ++i)
                    bytes[i] = uint8_t(seed * 37 + i * 7 + 1);
                subresources.push_back(std::move(bytes));
                // The address stays null for now because the local vector has just been moved
                // away; the last loop fills it in from the stored one.
                initial.push_back({nullptr, row, slice});
                // Halves rounding down but never below 1, so 8x4 goes to 4x2 and then 2x1.
                w = w > 1 ? w / 2 : 1;
                h = h > 1 ? h / 2 : 1;
                d = d > 1 ? d / 2 : 1;
            }
        }
        for (size_t i = 0; i < initial.size(); ++i)
            initial[i].pSysMem = subresources[i].data();
    }
};

// The caller owns the returned reference and releases it. The initial data must hold a record for
// every subresource of the shape, and the sample count takes effect for 2D textures alone.
ID3D11Resource* MakeTexture(FakeDevice& device, const TextureShape& shape, const Texels& texels,
                            D3D11_USAGE usage = D3D11_USAGE_DEFAULT, UINT cpuAccess = 0, UINT samples = 1)
{
    // D3D11 does not allow bind flags on a staging texture, so they are left out for that usage.
    const UINT bind = usage == D3D11_USAGE_STAGING ? 0u : UINT(D3D11_BIND_SHADER_RESOURCE);
    switch (shape.dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: {
        D3D11_TEXTURE1D_DESC desc = {shape.width, shape.mips, shape.items, shape.format, usage, bind, cpuAccess,
                                     shape.misc};
        ID3D11Texture1D* texture = nullptr;
        EXPECT_EQ(device.CreateTexture1D(&desc, texels.initial.data(), &texture), S_OK);
        return texture;
    }
    case D3D11_RESOURCE_DIMENSION_TEXTURE2D: {
        D3D11_TEXTURE2D_DESC desc = {shape.width, shape.height, shape.mips, shape.items, shape.format, {samples, 0},
                                     usage, bind, cpuAccess, shape.misc};
        ID3D11Texture2D* texture = nullptr;
        EXPECT_EQ(device.CreateTexture2D(&desc, texels.initial.data(), &texture), S_OK);
        return texture;
    }
    // Anything that is neither 1D nor 2D is made as a volume. Its description has no array size,
    // so items is not passed on.
    default: {
        D3D11_TEXTURE3D_DESC desc = {shape.width, shape.height, shape.depth, shape.mips, shape.format, usage, bind,
                                     cpuAccess, shape.misc};
        ID3D11Texture3D* texture = nullptr;
        EXPECT_EQ(device.CreateTexture3D(&desc, texels.initial.data(), &texture), S_OK);
        return texture;
    }
    }
}

// The set's pixels of a subresource: one sub-image, or a level's slices one after another.
std::vector<uint8_t> SetBytes(const TextureImages& images, UINT level, UINT item)
{
    std::vector<uint8_t> out;
    // A volume is one item whose slices are separate sub-images, whereas an array has one
    // sub-image per item and level.
    const bool volume = images.Metadata().dimension == kTextureDimension3D;
    // Ends at the first missing slice. An array image stops after one pass, while level 1 of a
    // volume 4 deep gives slices 0 and 1. A level that does not exist yields an empty vector,
    // which then fails the comparison.
    for (UINT slice = 0;; ++slice) {
        const TextureSubImage* image = volume ? images.GetImage(level, 0, slice) : images.GetImage(level, item, slice);
        if (image == nullptr)
            break;
        out.insert(out.end(), image->pixels, image->pixels + image->slicePitch);
    }
    return out;
}

// Returns a copy of the written bytes, so the result can be used after the stream is gone.
std::vector<uint8_t> FileOf(const TextureImages& images)
{
    MemoryStream stream;
    EXPECT_EQ(WriteDdsFile(images, &stream), S_OK);
    return std::vector<uint8_t>(stream.buffer, stream.buffer + stream.length);
}

TEST(CaptureTexture, CopiesEveryDimensionThroughOneStagingCopy)
{
    struct Case {
        const char* name;
        TextureShape shape;
        // The misc flags expected on the staging copy and in the metadata. The cube flag survives,
        // but the flag for generating mips must be dropped, because D3D11 ties it to bind flags
        // that a staging texture cannot have.
        UINT stagingMisc;
    } cases[] = {
        {"2D array", {D3D11_RESOURCE_DIMENSION_TEXTURE2D, DXGI_FORMAT_R8G8B8A8_UNORM, 8, 4, 1, 2, 3, 0}, 0},
        {"cube that makes its own mips",
         {D3D11_RESOURCE_DIMENSION_TEXTURE2D, DXGI_FORMAT_B8G8R8A8_UNORM, 4, 4, 1, 6, 3,
          D3D11_RESOURCE_MISC_TEXTURECUBE | D3D11_RESOURCE_MISC_GENERATE_MIPS},
         D3D11_RESOURCE_MISC_TEXTURECUBE},
        {"block-compressed", {D3D11_RESOURCE_DIMENSION_TEXTURE2D, DXGI_FORMAT_BC1_UNORM, 8, 8, 1, 1, 4, 0}, 0},
        {"1D array", {D3D11_RESOURCE_DIMENSION_TEXTURE1D, DXGI_FORMAT_R16_FLOAT, 16, 1, 1, 3, 5, 0}, 0},
        {"volume", {D3D11_RESOURCE_DIMENSION_TEXTURE3D, DXGI_FORMAT_R8_UNORM, 8, 4, 4, 1, 4, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice* device = new FakeDevice();
        const Texels texels(c.shape);
        ID3D11Resource* texture = MakeTexture(*device, c.shape, texels);
        ASSERT_NE(texture, nullptr);
        // MakeTexture has already added the source to this list, so the capture is measured by the
        // growth from here.
        const size_t madeBefore = device->made.size();

        TextureImages images;
        ASSERT_EQ(CaptureTexture(device, device->context, images, texture), S_OK);
        EXPECT_EQ(device->context->flushes, 1u);
        ASSERT_EQ(device->made.size(), madeBefore + 1);
        // The staging copy is gone once the capture is done: only its address and description are left.
        ASSERT_EQ(device->context->copies.size(), 1u);
        EXPECT_EQ(device->context->copies[0].first, device->made.back());
        EXPECT_EQ(device->context->copies[0].second, texture);
        // The starting values all differ from what is checked below, so a description that was
        // never noted cannot pass.
        D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
        UINT bind = 1, cpuAccess = 0, misc = 1;
        // Generic because the three description structs share these field names but no common
        // base.
        auto note = [&](const auto& desc) {
            usage = desc.Usage;
            bind = desc.BindFlags;
            cpuAccess = desc.CPUAccessFlags;
            misc = desc.MiscFlags;
        };
        if (c.shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D)
            note(device->textures1D.back());
        else if (c.shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D)
            note(device->textures.back());
        else
            note(device->textures3D.back());
        EXPECT_EQ(usage, D3D11_USAGE_STAGING);
        EXPECT_EQ(cpuAccess, UINT(D3D11_CPU_ACCESS_READ));
        EXPECT_EQ(bind, 0u);
        EXPECT_EQ(misc, c.stagingMisc);
        // A volume level is one subresource with all its slices, so the volume gives 4 maps, while
        // the 2D array of 2 items with 3 levels gives 6.
        const UINT subresources = c.shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D ? c.shape.mips
                                                                                         : c.shape.mips * c.shape.items;
        EXPECT_EQ(device->context->maps.size(), subresources);
        // As many unmaps as maps: no subresource stays mapped after the capture.
        EXPECT_EQ(device->context->unmaps, subresources);

        const TextureMetadata& metadata = images.Metadata();
        EXPECT_EQ(metadata.width, c.shape.width);
        EXPECT_EQ(metadata.height, c.shape.height);
        EXPECT_EQ(metadata.depth, c.shape.depth);
        EXPECT_EQ(metadata.arraySize, c.shape.items);
        EXPECT_EQ(metadata.mipLevels, c.shape.mips);
        EXPECT_EQ(metadata.miscFlags, c.stagingMisc);
        EXPECT_EQ(metadata.format, uint32_t(c.shape.format));
        EXPECT_EQ(metadata.dimension, uint32_t(c.shape.dimension));
        // The device hands rows out padded; the set holds them tight.
        for (UINT item = 0; item < (c.shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D ? 1 : c.shape.items); ++item)
            for (UINT level = 0; level < c.shape.mips; ++level)
                EXPECT_EQ(SetBytes(images, level, item), texels.subresources[level + item * c.shape.mips])
                    << "level " << level << " item " << item;

        texture->Release();
        device->Release();
    }
}

TEST(CaptureTexture, ReadsACpuReadableStagingTextureWithoutACopy)
{
    const TextureShape shape = {D3D11_RESOURCE_DIMENSION_TEXTURE2D, DXGI_FORMAT_R8G8B8A8_UNORM, 4, 4, 1, 1, 2, 0};
    const Texels texels(shape);
    // Read access decides the route. A staging texture that can be read is mapped directly, with
    // or without write access; one that can only be written needs a copy.
    struct Case {
        UINT cpuAccess;
        bool copied;
    } cases[] = {{D3D11_CPU_ACCESS_READ, false}, {D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE, false},
                 {D3D11_CPU_ACCESS_WRITE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cpuAccess);
        FakeDevice* device = new FakeDevice();
        ID3D11Resource* texture = MakeTexture(*device, shape, texels, D3D11_USAGE_STAGING, c.cpuAccess);
        TextureImages images;
        ASSERT_EQ(CaptureTexture(device, device->context, images, texture), S_OK);
        // The source itself is in this list, so 1 means that nothing more was made and 2 means one
        // staging copy.
        EXPECT_EQ(device->made.size(), c.copied ? 2u : 1u);
        EXPECT_EQ(device->context->copies.size(), c.copied ? 1u : 0u);
        ASSERT_EQ(device->context->maps.size(), 2u);
        // The mapped resource must be the source exactly when no copy was made; both sides are
        // booleans, so one line covers both routes.
        EXPECT_EQ(device->context->maps[0].first == texture, !c.copied);
        // The smaller level is compared because it sits at subresource 1, which a capture of the
        // first level alone would miss.
        EXPECT_EQ(SetBytes(images, 1, 0), texels.subresources[1]);
        texture->Release();
        device->Release();
    }
}

TEST(CaptureTexture, ResolvesMultisampledTexturesAndKeepsTheirFormat)
{
    struct Case {
        DXGI_FORMAT format;
        // The format that the resolve call must be given. A resolve needs a typed format, so four
        // of the typeless rows name a typed partner; R24G8_TYPELESS and the already typed format
        // are passed unchanged.
        DXGI_FORMAT resolvedAs;
    } cases[] = {
        {DXGI_FORMAT_R8G8B8A8_TYPELESS, DXGI_FORMAT_R8G8B8A8_UNORM},
        {DXGI_FORMAT_R16G16B16A16_TYPELESS, DXGI_FORMAT_R16G16B16A16_UNORM},
        {DXGI_FORMAT_R32_TYPELESS, DXGI_FORMAT_R32_FLOAT},
        {DXGI_FORMAT_R32G32B32A32_TYPELESS, DXGI_FORMAT_R32G32B32A32_FLOAT},
        {DXGI_FORMAT_R24G8_TYPELESS, DXGI_FORMAT_R24G8_TYPELESS},
        {DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_B8G8R8A8_UNORM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        FakeDevice* device = new FakeDevice();
        // The capture asks the device whether the format can be resolved, so the fake has to
        // report that ability before a multisampled texture is tried.
        device->formatSupport = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
        const TextureShape shape = {D3D11_RESOURCE_DIMENSION_TEXTURE2D, c.format, 4, 4, 1, 1, 1, 0};
        const Texels texels(shape);
        // Four samples make the capture take the resolve route, since a multisampled texture
        // cannot be mapped for reading.
        ID3D11Resource* texture = MakeTexture(*device, shape, texels, D3D11_USAGE_DEFAULT, 0, 4);
        TextureImages images;
        ASSERT_EQ(CaptureTexture(device, device->context, images, texture), S_OK);

        // Source, single-sample twin, staging copy of the twin.
        ASSERT_EQ(device->textures.size(), 3u);
        EXPECT_EQ(device->textures[1].SampleDesc.Count, 1u);
        // The twin keeps the source's own format; the typed one appears in the resolve call alone.
        EXPECT_EQ(device->textures[1].Format, c.format);
        ASSERT_EQ(device->context->resolves.size(), 1u);
        EXPECT_EQ(device->context->resolves[0].format, c.resolvedAs);
        EXPECT_EQ(device->context->resolves[0].source, texture);
        // Entries of the made list follow the order of creation: 0 is the source, 1 the twin and 2
        // the staging copy.
        EXPECT_EQ(device->context->resolves[0].destination, device->made[1]);
        ASSERT_EQ(device->context->copies.size(), 1u);
        EXPECT_EQ(device->context->copies[0].first, device->made[2]);
        // The staging copy is taken from the resolved twin, not from the multisampled source.
        EXPECT_EQ(device->context->copies[0].second, device->made[1]);
        EXPECT_EQ(device->textures[2].Usage, D3D11_USAGE_STAGING);

        EXPECT_EQ(images.Metadata().format, uint32_t(c.format));
        EXPECT_EQ(SetBytes(images, 0, 0), texels.subresources[0]);
        if (c.format == DXGI_FORMAT_R8G8B8A8_TYPELESS) {
            const std::vector<uint8_t> file = FileOf(images);
            // A DDS file with the extended header has 4 bytes of magic, 124 of header and 20 of
            // extension, 148 in all. The pixels add 4 x 4 x 4 = 64.
            ASSERT_EQ(file.size(), 148u + 64);
            uint32_t stored = 0;
            // The format is the first field of the extension, which starts right after the magic
            // and header at 4 + 124 = 128.
            memcpy(&stored, &file[128], 4);
            EXPECT_EQ(stored, uint32_t(DXGI_FORMAT_R8G8B8A8_TYPELESS));
        }
        texture->Release();
        device->Release();
    }
}

TEST(CaptureTexture, FailsWithAnEmptySet)
{
    const TextureShape shape = {D3D11_RESOURCE_DIMENSION_TEXTURE2D, DXGI_FORMAT_R8G8B8A8_TYPELESS, 4, 4, 1, 1, 1, 0};
    const Texels texels(shape);
    // The first two rows lack the resolve ability that a typeless, multisampled source needs. The
    // buffer row does report it, so that failure comes from the kind of resource.
    struct Case {
        const char* name;
        UINT formatSupport;
        bool buffer;
        HRESULT expected;
    } cases[] = {
        {"no format support", 0, false, E_FAIL},
        {"no resolve support", D3D11_FORMAT_SUPPORT_TEXTURE2D, false, E_FAIL},
        {"a buffer", D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE, true, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice* device = new FakeDevice();
        device->formatSupport = c.formatSupport;
        ID3D11Resource* texture = nullptr;
        if (c.buffer) {
            D3D11_BUFFER_DESC desc = {64, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
            ID3D11Buffer* buffer = nullptr;
            device->CreateBuffer(&desc, nullptr, &buffer);
            // A buffer is also an ID3D11Resource, so it can be handed to the capture like a
            // texture.
            texture = buffer;
        } else {
            texture = MakeTexture(*device, shape, texels, D3D11_USAGE_DEFAULT, 0, 4);
        }
        TextureImages images;
        // The set is filled beforehand, so the checks below prove that a failed capture emptied it
        // and not merely that it began empty.
        ASSERT_EQ(images.Initialize2D(DXGI_FORMAT_R8_UNORM, 2, 2, 1, 1), S_OK);
        EXPECT_EQ(CaptureTexture(device, device->context, images, texture), c.expected);
        EXPECT_EQ(images.ImageCount(), 0u);
        EXPECT_EQ(images.Pixels(), nullptr);
        EXPECT_EQ(images.Metadata().format, 0u);
        texture->Release();
        device->Release();
    }
    // Without a started render device there is nothing to capture with.
    TextureImages images;
    // This overload takes no device or context from the caller, and it must report the failure
    // without touching a texture.
    EXPECT_EQ(CaptureTexture(images, nullptr), E_POINTER);
}

// A file written from a set, loaded as a texture and captured again is written back byte for byte.
TEST(CaptureTexture, KeepsTheBytesOfAWrittenAndLoadedFile)
{
    struct Case {
        const char* name;
        // In field order: width, height, depth, items, levels and misc flags. A level count of 0
        // asks for the whole chain, so 16x8 gets five levels: 16x8, 8x4, 4x2, 2x1 and 1x1.
        TextureMetadata metadata;
    } cases[] = {
        {"2D with every level", {16, 8, 1, 1, 0, 0, 0, DXGI_FORMAT_R8G8B8A8_UNORM, kTextureDimension2D}},
        {"cube", {4, 4, 1, 6, 2, kTextureMiscCube, 0, DXGI_FORMAT_B8G8R8A8_UNORM, kTextureDimension2D}},
        {"volume", {8, 8, 4, 1, 3, 0, 0, DXGI_FORMAT_R8_UNORM, kTextureDimension3D}},
        {"block-compressed array", {8, 8, 1, 2, 2, 0, 0, DXGI_FORMAT_BC1_UNORM, kTextureDimension2D}},
        {"1D", {32, 1, 1, 1, 1, 0, 0, DXGI_FORMAT_R16G16B16A16_FLOAT, kTextureDimension1D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureImages written;
        ASSERT_EQ(written.Initialize(c.metadata), S_OK);
        // i * 13 alone repeats every 256 bytes. Adding i / 256 shifts each run, so byte 0 is 0 but
        // byte 256 is 1, and data displaced by 256 bytes is noticed.
        for (uint32_t i = 0; i < written.PixelBytes(); ++i)
            written.Pixels()[i] = uint8_t(i * 13 + i / 256);
        const std::vector<uint8_t> file = FileOf(written);

        FakeDevice* device = new FakeDevice();
        ID3D11Resource* texture = nullptr;
        ASSERT_EQ(CreateDdsTextureFromMemory(device, file.data(), file.size(), false, &texture), S_OK);
        TextureImages captured;
        ASSERT_EQ(CaptureTexture(device, device->context, captured, texture), S_OK);
        // Comparing whole files covers the header as well, so a changed size, level count, format
        // or cube flag fails here along with changed pixels.
        EXPECT_EQ(FileOf(captured), file);
        texture->Release();
        device->Release();
    }
}

} // namespace
