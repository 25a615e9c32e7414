/*
 * Tests a DDS writer at two levels: the encoder that turns texture metadata into a 128- or
 * 148-byte header, and the file writer that sends this header and then the pixel rows to a stream.
 * The header tests compare 32-bit words at fixed byte offsets, so they pin the layout of the file
 * and not just the values of a struct. The writer tests fill images with recognisable bytes, write
 * them to a memory stream and compare what follows the header. Failure tests check the result
 * codes and, in some cases, how many bytes had already reached the stream.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/render/DdsFileWriter.h"
#include "support/engine/ShortWriteStream.h"

namespace {

// The offset counts bytes from the magic. memcpy avoids an unaligned read, and the value comes out
// in the host's byte order.
uint32_t Word(const uint8_t* bytes, uint32_t offset)
{
    uint32_t value;
    memcpy(&value, bytes + offset, 4);
    return value;
}

std::vector<uint8_t> Contents(const MemoryStream& stream)
{
    return std::vector<uint8_t>(stream.buffer, stream.buffer + stream.length);
}

// Every sub-image filled with its own number plus one.
void FillByImage(TextureImages& images)
{
    // The numbers follow the order of Images(), which the expected byte lists below rely on.
    // Starting at 1 keeps the first image distinct from zeroed memory.
    for (uint32_t i = 0; i < images.ImageCount(); ++i)
        memset(images.Images()[i].pixels, int(i + 1), images.Images()[i].slicePitch);
}

// Masks are listed as red, green, blue, alpha. Here red sits in the lowest byte, while in kBgra
// blue does.
constexpr uint32_t kRgba[4] = {0xFF, 0xFF00, 0xFF0000, 0xFF000000};
constexpr uint32_t kBgra[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
constexpr uint32_t kNone[4] = {0, 0, 0, 0};
constexpr uint32_t kLuminance8[4] = {0xFF, 0, 0, 0};

TEST(EncodeDdsHeader, ChoosesLegacyOrExtendedHeadersAsTheTextureNeeds)
{
    struct Case {
        const char* name;
        // Given as width, height, depth, array items, levels, misc flags, alpha mode, format
        // number and dimension. Cube faces count as items, so one cube has 6.
        TextureMetadata metadata;
        uint32_t required;
        // Uncompressed cases carry 0x8 (pitch) and block-compressed ones 0x80000 (linear size),
        // hence 0x2100F against 0xA1007. A volume adds 0x800000 for its depth.
        uint32_t flags;
        // For plain formats this is the bytes in a row, 256 * 4 = 1024. For block formats it is
        // the whole top level: 256x256 BC1 has 64 * 64 blocks of 8 bytes, 32768.
        uint32_t pitch;
        uint32_t depth;
        uint32_t mips;
        uint32_t pixelFlags;
        uint32_t code;
        uint32_t bits;
        const uint32_t* masks;
        // 0x1000 marks a texture. Cubes add 0x8 (complex), and a mip chain adds 0x400008, giving
        // 0x401008.
        uint32_t caps;
        // A cube sets 0x200 plus the six face bits 0xFC00, together 0xFE00.
        uint32_t caps2;
        // For cubes the array size counts whole cubes, so 12 faces are stored as 2.
        DdsHeaderDx10 extension; // checked when required is 148
    } cases[] = {
        {"256x256 BGRA, one level", {256, 256, 1, 1, 1, 0, 0, 87, kTextureDimension2D}, 128, 0x2100F, 1024, 1, 1,
         0x41, 0, 32, kBgra, 0x1000, 0, {}},
        {"256x256 BC1, nine levels", {256, 256, 1, 1, 9, 0, 0, 71, kTextureDimension2D}, 128, 0xA1007, 32768, 1, 9,
         0x4, DdsFourCc('D', 'X', 'T', '1'), 0, kNone, 0x401008, 0, {}},
        {"one cube", {64, 64, 1, 6, 1, kTextureMiscCube, 0, 28, kTextureDimension2D}, 128, 0x2100F, 256, 1, 1, 0x41,
         0, 32, kRgba, 0x1008, 0xFE00, {}},
        {"two cubes", {64, 64, 1, 12, 1, kTextureMiscCube, 0, 28, kTextureDimension2D}, 148, 0x2100F, 256, 1, 1, 0x4,
         kDdsFourCcDx10, 0, kNone, 0x1008, 0xFE00, {28, 3, 4, 2, 0}},
        {"2D array of two", {16, 8, 1, 2, 1, 0, 0, 28, kTextureDimension2D}, 148, 0x2100F, 64, 1, 1, 0x4,
         kDdsFourCcDx10, 0, kNone, 0x1000, 0, {28, 3, 0, 2, 0}},
        {"premultiplied BC2", {8, 8, 1, 1, 1, 0, 2, 74, kTextureDimension2D}, 128, 0xA1007, 64, 1, 1, 0x4,
         DdsFourCc('D', 'X', 'T', '2'), 0, kNone, 0x1000, 0, {}},
        {"straight BC2", {8, 8, 1, 1, 1, 0, 1, 74, kTextureDimension2D}, 128, 0xA1007, 64, 1, 1, 0x4,
         DdsFourCc('D', 'X', 'T', '3'), 0, kNone, 0x1000, 0, {}},
        {"premultiplied BC3", {8, 8, 1, 1, 1, 0, 2, 77, kTextureDimension2D}, 128, 0xA1007, 64, 1, 1, 0x4,
         DdsFourCc('D', 'X', 'T', '4'), 0, kNone, 0x1000, 0, {}},
        {"BC3", {8, 8, 1, 1, 1, 0, 0, 77, kTextureDimension2D}, 128, 0xA1007, 64, 1, 1, 0x4,
         DdsFourCc('D', 'X', 'T', '5'), 0, kNone, 0x1000, 0, {}},
        {"the alpha mode is not kept in the extension", {8, 8, 1, 2, 1, 0, 2, 77, kTextureDimension2D}, 148, 0xA1007,
         64, 1, 1, 0x4, kDdsFourCcDx10, 0, kNone, 0x1000, 0, {77, 3, 0, 2, 0}},
        {"R10G10B10A2 has no legacy form", {8, 8, 1, 1, 1, 0, 0, 24, kTextureDimension2D}, 148, 0x2100F, 32, 1, 1,
         0x4, kDdsFourCcDx10, 0, kNone, 0x1000, 0, {24, 3, 0, 1, 0}},
        {"volume without a level count", {8, 4, 2, 1, 0, 0, 0, 61, kTextureDimension3D}, 128, 0x80100F, 8, 2, 0,
         0x20000, 0, 8, kLuminance8, 0x1000, 0x200000, {}},
        {"1D half-float by number", {16, 1, 1, 1, 1, 0, 0, 10, kTextureDimension1D}, 128, 0x2100F, 128, 1, 1, 0x4,
         113, 0, kNone, 0x1000, 0, {}},
        {"1D array", {16, 1, 1, 3, 1, 0, 0, 10, kTextureDimension1D}, 148, 0x2100F, 128, 1, 1, 0x4, kDdsFourCcDx10,
         0, kNone, 0x1000, 0, {10, 2, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t header[kDdsMaxHeaderBytes];
        // The filler makes an unwritten word show up as 0xEEEEEEEE, so the zero checks below prove
        // that zeros were really stored.
        memset(header, 0xEE, sizeof header);
        uint32_t required = 0;
        ASSERT_EQ(EncodeDdsHeader(c.metadata, header, &required), S_OK);
        EXPECT_EQ(required, c.required);
        EXPECT_EQ(Word(header, 0), kDdsMagic);
        // The header size leaves out the 4-byte magic: 4 + 124 = 128, where pixels or the
        // extension begin.
        EXPECT_EQ(Word(header, 4), 124u);
        EXPECT_EQ(Word(header, 8), c.flags);
        EXPECT_EQ(Word(header, 12), c.metadata.dimension == kTextureDimension1D ? 1u : c.metadata.height);
        EXPECT_EQ(Word(header, 16), c.metadata.width);
        EXPECT_EQ(Word(header, 20), c.pitch);
        EXPECT_EQ(Word(header, 24), c.depth);
        EXPECT_EQ(Word(header, 28), c.mips);
        for (uint32_t reserved = 32; reserved < 76; reserved += 4)
            EXPECT_EQ(Word(header, reserved), 0u);
        EXPECT_EQ(Word(header, 76), 32u);
        EXPECT_EQ(Word(header, 80), c.pixelFlags);
        EXPECT_EQ(Word(header, 84), c.code);
        EXPECT_EQ(Word(header, 88), c.bits);
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(Word(header, 92 + 4 * i), c.masks[i]) << "mask " << i;
        EXPECT_EQ(Word(header, 108), c.caps);
        EXPECT_EQ(Word(header, 112), c.caps2);
        EXPECT_EQ(Word(header, 116) | Word(header, 120) | Word(header, 124), 0u);
        if (c.required == kDdsDx10DataOffset) {
            EXPECT_EQ(Word(header, 128), c.extension.dxgiFormat);
            EXPECT_EQ(Word(header, 132), c.extension.resourceDimension);
            EXPECT_EQ(Word(header, 136), c.extension.miscFlag);
            EXPECT_EQ(Word(header, 140), c.extension.arraySize);
            EXPECT_EQ(Word(header, 144), c.extension.miscFlags2);
        }
    }
}

// The result code depends on the cause: palette formats are unsupported, counts past 0xFFFF and
// broken cubes are invalid arguments, and an unknown dimension is a plain failure.
TEST(EncodeDdsHeader, RefusesWhatTheFileCannotHold)
{
    struct Case {
        const char* name;
        TextureMetadata metadata;
        HRESULT expected;
    } cases[] = {
        {"P8", {4, 4, 1, 1, 1, 0, 0, 113, kTextureDimension2D}, kResultNotSupported},
        {"A8P8", {4, 4, 1, 1, 1, 0, 0, 114, kTextureDimension2D}, kResultNotSupported},
        {"0x10000 levels", {4, 4, 1, 1, 0x10000, 0, 0, 28, kTextureDimension2D}, E_INVALIDARG},
        {"0x10000 items", {4, 4, 1, 0x10000, 1, 0, 0, 28, kTextureDimension2D}, E_INVALIDARG},
        {"dimension 5", {4, 4, 1, 1, 1, 0, 0, 28, 5}, E_FAIL},
        // A cube set must hold whole cubes, or the stored cube count would not describe the data.
        {"cube of 8 faces", {4, 4, 1, 8, 1, kTextureMiscCube, 0, 28, kTextureDimension2D}, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t header[kDdsMaxHeaderBytes];
        uint32_t required = 0;
        EXPECT_EQ(EncodeDdsHeader(c.metadata, header, &required), c.expected);
    }
}

TEST(WriteDdsFile, WritesTheHeaderThenEverySubImageInOrder)
{
    TextureImages flat;
    ASSERT_EQ(flat.Initialize2D(DXGI_FORMAT_B8G8R8A8_UNORM, 256, 256, 1, 1), S_OK);
    MemoryStream flatFile;
    ASSERT_EQ(WriteDdsFile(flat, &flatFile), S_OK);
    EXPECT_EQ(flatFile.length, 128u + 262144u);

    // Items, then each item's levels.
    TextureImages array;
    // Each item has a 4x2 level of 8 bytes and a 2x1 level of 2 bytes, so two items make 20 bytes.
    // Two items also force the 148-byte header.
    ASSERT_EQ(array.Initialize2D(DXGI_FORMAT_R8_UNORM, 4, 2, 2, 2), S_OK);
    FillByImage(array);
    MemoryStream arrayFile;
    ASSERT_EQ(WriteDdsFile(array, &arrayFile), S_OK);
    std::vector<uint8_t> expected = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4};
    std::vector<uint8_t> file = Contents(arrayFile);
    ASSERT_EQ(file.size(), 148u + expected.size());
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 148, file.end()), expected);

    // Levels, then each level's slices.
    TextureImages volume;
    // A level count of 0 asks for the full chain: 4 slices of 2 bytes, then 2 slices and 1 slice
    // of one byte. That makes 7 images and 11 bytes.
    ASSERT_EQ(volume.Initialize3D(DXGI_FORMAT_R8_UNORM, 2, 1, 4, 0), S_OK);
    FillByImage(volume);
    MemoryStream volumeFile;
    ASSERT_EQ(WriteDdsFile(volume, &volumeFile), S_OK);
    expected = {1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7};
    file = Contents(volumeFile);
    ASSERT_EQ(file.size(), 128u + expected.size());
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 128, file.end()), expected);
}

TEST(WriteDdsFile, WritesPaddedRowsAtTheTightPitch)
{
    // 4x2 RGBA relabelled as one byte per pixel: rows of 16 bytes in memory, 4 in the file.
    TextureImages images;
    ASSERT_EQ(images.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, 4, 2, 1, 1), S_OK);
    for (uint32_t i = 0; i < 32; ++i)
        images.Pixels()[i] = uint8_t(i);
    // The override changes the format but leaves the 16-byte row pitch, so the second row still
    // starts at byte 16. The writer must skip the 12 extra bytes after each 4-byte row.
    ASSERT_TRUE(images.OverrideFormat(DXGI_FORMAT_R8_UNORM));
    MemoryStream stream;
    ASSERT_EQ(WriteDdsFile(images, &stream), S_OK);
    std::vector<uint8_t> file = Contents(stream);
    ASSERT_EQ(file.size(), 128u + 8);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 128, file.end()), (std::vector<uint8_t>{0, 1, 2, 3, 16, 17, 18, 19}));
    EXPECT_EQ(Word(file.data(), 20), 4u);

    // Rows narrower than the format needs cannot be written; the header already written stays.
    TextureImages narrow;
    // The rows hold 4 bytes, but four RGBA pixels need 16. The mismatch surfaces after the header
    // has gone out.
    ASSERT_EQ(narrow.Initialize2D(DXGI_FORMAT_R8_UNORM, 4, 2, 1, 1), S_OK);
    ASSERT_TRUE(narrow.OverrideFormat(DXGI_FORMAT_R8G8B8A8_UNORM));
    MemoryStream partial;
    EXPECT_EQ(WriteDdsFile(narrow, &partial), E_FAIL);
    EXPECT_EQ(partial.length, 128u);
}

TEST(WriteDdsFile, ReportsRefusedAndShortWrites)
{
    TextureImages images;
    ASSERT_EQ(images.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, 4, 4, 1, 1), S_OK);
    EXPECT_EQ(WriteDdsFile(images, nullptr), E_INVALIDARG);

    // The full file takes 128 + 64 = 192 bytes. Room for 0 or 100 runs out in the header, 128 at
    // the first pixel, and 150 partway through the pixels.
    for (uint32_t room : {0u, 100u, 128u, 150u}) {
        ShortWriteStream stream(room);
        EXPECT_EQ(WriteDdsFile(images, &stream), E_FAIL) << room;
    }

    // A header that cannot be made writes nothing at all.
    images.Release();
    MemoryStream stream;
    EXPECT_EQ(WriteDdsFile(images, &stream), E_FAIL);
    EXPECT_EQ(stream.length, 0u);
}

} // namespace
