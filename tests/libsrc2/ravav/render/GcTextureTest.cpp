// Textures: "GCT0" images bound to handles through the texture cache, render targets and their release,
// and frame copies into them.
#include <string>
#include <vector>

#include "GcDrawFixture.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxTexObject.h"
#include "support/Gct0Writer.h"
#include "support/ravav/PaintedFrame.h"

namespace {

using GcTextureTest = GcDrawFixture;

// The sampler word keeps the s wrap in its lowest two bits and the t wrap in the two above them.
// The handle must have a texture object.
uint32_t WrapS(const GcTexture& t)
{
    return t.textureObject->samplerWord & 3;
}

// The filter is a three-bit code: the tests below see 0 for nearest, 1 for linear and 5 for
// mipmapped linear.
uint32_t MinFilter(const GcTexture& t)
{
    return (t.textureObject->samplerWord >> GxSamplerBits::kMinShift) & 7;
}

TEST_F(GcTextureTest, BindsTheHeaderSizeAndConvertsTheImageOnce)
{
    // Describes a 64 x 32 image in format 1, which takes one byte per texel; that is where the
    // data size of 2048 below comes from.
    Gct0Writer writer;
    writer.format = 1;
    writer.width = 64;
    writer.height = 32;
    std::vector<uint8_t> image = writer.Build();
    GcTexture first = Bind(image);
    ASSERT_NE(first.textureObject, nullptr);
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 32);
    EXPECT_EQ(first.kind, 0);
    EXPECT_EQ(first.dataSize, 2048u);
    // Points into the image buffer itself, so it shows the conversion that the bind made in place.
    const auto* header = reinterpret_cast<const GcTextureImage*>(image.data());
    EXPECT_EQ(header->magic, kGcTextureMagic) << "converted to host order";

    // The second bind finds the converted magic and swaps nothing back.
    GcTexture second;
    GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(image.data()), &second, 0, 1, 0, false);
    EXPECT_EQ(second.width, 64);
    EXPECT_EQ(second.height, 32);
    // Had the second bind swapped the header again, the offset 0x00000040 would read 0x40000000.
    EXPECT_EQ(header->dataOffset, 64u);
    EXPECT_EQ(second.textureObject, first.textureObject) << "the cache's object for the same data";

    // Double resolution: texel data of 128 x 64 that draws as 64 x 32.
    writer.magic = kGcTextureMagicDouble;
    // Only the magic differs from the first image, so the doubling of the object comes from it
    // alone. The handle keeps the 64 x 32 of the header, which is the size the game draws with.
    std::vector<uint8_t> doubled = writer.Build();
    GcTexture big = Bind(doubled);
    ASSERT_NE(big.textureObject, nullptr);
    EXPECT_EQ(big.width, 64);
    EXPECT_EQ(big.height, 32);
    EXPECT_EQ(big.textureObject->width, 128);
    EXPECT_EQ(big.textureObject->height, 64);
}

// Console wraps 0 clamp, 1 repeat, 2 mirror; modes 1 and 2 clamp sizes that are not powers of two.
TEST_F(GcTextureTest, WrapModesFollowThePowerOfTwoRule)
{
    struct Case {
        uint16_t width, height;
        uint32_t mode, wrap;
    };
    // Modes 1 and 3 both repeat and modes 2 and 4 both mirror. The difference shows at width 100,
    // where 1 and 2 fall back to clamp while 3 and 4 keep their wrap; at 64 x 64 modes 1 and 2
    // wrap as asked.
    const Case cases[] = {{100, 64, 1, 0}, {100, 64, 3, 1}, {100, 64, 2, 0}, {100, 64, 4, 2},
                          {64, 64, 1, 1},  {64, 64, 2, 2},  {64, 64, 0, 0},  {64, 0, 1, 0}};
    // Keeps every image alive to the end of the test. The cache finds objects by their data, so a
    // freed buffer whose address came back for a later case could be taken for the earlier
    // texture. Growing the outer vector moves the inner ones without moving their bytes.
    std::vector<std::vector<uint8_t>> images;
    for (const Case& c : cases) {
        Gct0Writer writer;
        writer.width = c.width;
        writer.height = c.height;
        // Tiles of 8 x 4 cover a width of 100 with 104 columns.
        writer.dataBytes = Gct0Writer::TexelBytes(1, c.width, c.height) + 1024;
        images.push_back(writer.Build());
        GcTexture t = Bind(images.back(), c.mode);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + " mode "
                                  + std::to_string(c.mode);
        // There is no texture object to inspect for an empty image, so the case ends here before
        // the sampler word is read.
        if (c.height == 0) {
            EXPECT_EQ(t.textureObject, nullptr) << where << ": nothing to make";
            continue;
        }
        ASSERT_NE(t.textureObject, nullptr) << where;
        EXPECT_EQ(WrapS(t), c.wrap) << where;
        EXPECT_EQ((t.textureObject->samplerWord >> 2) & 3, c.wrap) << where << " (t like s)";
    }
}

TEST_F(GcTextureTest, MipmapsNeedDistinctLevelsOfDetailTheFlagAndAPowerOfTwo)
{
    struct Case {
        uint16_t width;
        uint32_t flags;
        float minLod, maxLod;
        uint32_t filter;
        bool mipmapped;
        uint32_t minFilter;
    };
    // The first row meets all three conditions, and each of the next three breaks one: equal
    // levels of detail, the flag missing, a width of 48. The filter argument decides between
    // linear and nearest only without mipmaps: the first row passes 0 and still gets the mipmapped
    // linear filter.
    const Case cases[] = {
        {64, 1, 0, 3, 0, true, 5},  {64, 1, 2, 2, 1, false, 1}, {64, 0, 0, 3, 1, false, 1},
        {48, 1, 0, 3, 1, false, 1}, {64, 1, 2, 2, 0, false, 0},
    };
    // As in the wrap test, the buffers stay alive so that no two cases share an address.
    std::vector<std::vector<uint8_t>> images;
    for (const Case& c : cases) {
        Gct0Writer writer;
        writer.width = c.width;
        writer.height = 64;
        writer.flags = c.flags;
        writer.minLod = c.minLod;
        writer.maxLod = c.maxLod;
        // Room for every level below the base.
        writer.dataBytes = 2 * Gct0Writer::TexelBytes(1, c.width, 64);
        // Twice the base size is ample: at 64 x 64 and one byte per texel the base takes 4096
        // bytes and levels 1 to 3 add 1024, 256 and 64, making 5440 of 8192.
        images.push_back(writer.Build());
        GcTexture t = Bind(images.back(), 0, c.filter);
        const std::string where = "width " + std::to_string(c.width) + " lod " + std::to_string(c.minLod) + ".."
                                  + std::to_string(c.maxLod) + " flags " + std::to_string(c.flags);
        ASSERT_NE(t.textureObject, nullptr) << where;
        EXPECT_EQ(t.textureObject->mipmap != 0, c.mipmapped) << where;
        EXPECT_EQ(MinFilter(t), c.minFilter) << where << ": mipmapped linear, linear or nearest";
    }
}

TEST_F(GcTextureTest, AlphaComesFromTheFormatOrTheFlaggedAlphaField)
{
    struct Case {
        uint32_t format, flags, alphaSource;
        uint8_t hasAlpha;
    };
    // Formats 5 and 6 report alpha with no flag at all. Format 1 needs both flag value 2 and a
    // non-zero alpha source: rows four and five each drop one of the two and lose the alpha.
    const Case cases[] = {{5, 0, 0, 1}, {6, 0, 0, 1}, {1, 2, 7, 1}, {1, 0, 7, 0}, {1, 2, 0, 0}, {4, 0, 0, 0}};
    for (const Case& c : cases) {
        Gct0Writer writer;
        writer.format = c.format;
        writer.flags = c.flags;
        writer.alphaSource = c.alphaSource;
        std::vector<uint8_t> image = writer.Build();
        GcTexture t = Bind(image);
        EXPECT_EQ(t.hasAlpha, c.hasAlpha) << "format " << c.format << " flags " << c.flags;
    }
}

// A magic outside the accepted values, a null image, or texel data past the image's known size leave an
// all-zero handle and the image as it was.
TEST_F(GcTextureTest, RefusedImagesLeaveAZeroHandleAndTheirBytes)
{
    struct Case {
        const char* what;
        uint32_t magic;
        uint32_t dataOffset;
        int64_t dataBytes;
    };
    // The first case fails on the magic alone. The other two carry the accepted "GCT0" magic and
    // fail on ranges: 16 bytes of texel data are too few for the image, and the last offset lies
    // far outside the buffer.
    const Case cases[] = {
        {"unknown magic", 0x12345678, 64, -1},
        {"data past the end", 0x47435430, 64, 16},
        {"offset past the end", 0x47435430, 0x7FFFFFF0, 0},
    };
    for (const Case& c : cases) {
        Gct0Writer writer;
        writer.magic = c.magic;
        // The writer gets the ordinary offset of 64 in place of the huge one, which is patched
        // into the finished bytes below.
        writer.dataOffset = c.dataOffset > 0xFFFF ? 64 : c.dataOffset;
        writer.dataBytes = c.dataBytes;
        std::vector<uint8_t> image = writer.Build();
        // Bytes 16 to 19 are the header's data offset. They are written high byte first because
        // the image has not yet been converted to host order.
        if (c.dataOffset > 0xFFFF)
            image[16] = 0x7F, image[17] = 0xFF, image[18] = 0xFF, image[19] = 0xF0;
        // Taken after the patch, so the comparison at the end covers the bytes exactly as the call
        // received them.
        const std::vector<uint8_t> before = image;
        GcTexture t;
        // Non-zero values beforehand let the zero checks show that the call cleared the handle.
        t.wrapMode = 3;
        t.width = 9;
        // The image size as last argument is what makes the range checks possible; the calls that
        // leave it out give no bound to test against.
        GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(image.data()), &t, 1, 1, 1, false,
                                 uint32_t(image.size()));
        EXPECT_EQ(t.image, nullptr) << c.what;
        EXPECT_EQ(t.width, 0) << c.what;
        EXPECT_EQ(t.wrapMode, 0u) << c.what;
        EXPECT_EQ(t.textureObject, nullptr) << c.what;
        // Equality also means the header was not swapped: a refusal has to come before the
        // in-place conversion, or a later bind would meet a half-converted image.
        EXPECT_EQ(image, before) << c.what;
    }
    // A null image still clears the handle, so a caller does not keep the settings of an earlier
    // texture.
    GcTexture none;
    none.filter = 1;
    GcTexture::InitFromImage(nullptr, &none, 1, 1, 1, false);
    EXPECT_EQ(none.filter, 0u);
}

TEST_F(GcTextureTest, DataSizeByFormat)
{
    struct Case {
        uint32_t format;
        uint16_t width, height;
        uint32_t bytes;
    };
    // Sizes are width x height x bits per texel / 8: 4 bits for formats 0 and 14, 8 for 1 and 9,
    // 16 for 3 and 5, 32 for 6. They are not rounded up to whole tiles: 3 x 3 in format 0 is 4.5
    // bytes and gives 4.
    const Case cases[] = {{0, 64, 64, 2048},  {6, 64, 64, 16384}, {1, 64, 64, 4096}, {3, 64, 64, 8192},
                          {14, 64, 64, 2048}, {0, 3, 3, 4},       {9, 16, 8, 128},   {5, 8, 8, 128}};
    for (const Case& c : cases) {
        // The handle is filled in by hand without a bind, so the header needs nothing but its
        // format.
        GcTextureImage header = {};
        header.format = c.format;
        GcTexture t;
        t.image = &header;
        t.width = c.width;
        t.height = c.height;
        EXPECT_EQ(GcTexture::GetDataSize(&t), c.bytes) << "format " << c.format;
        t.kind = 1;
        EXPECT_EQ(GcTexture::GetDataSize(&t), 0u) << "an own copy has no size here";
    }
}

TEST_F(GcTextureTest, TargetsAreRegisteredBlankImagesThatReleaseFrees)
{
    GcTexture target;
    ASSERT_TRUE(GcTexture::CreateTarget(&target, 640, 480, 6));
    ASSERT_NE(target.image, nullptr);
    // The cache knows the block by its image address, and the block spans header and texels
    // together: 640 x 480 x 4 = 1228800 bytes plus 64.
    const GxRegistryItem* block = cache->FindBlock(target.image);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->size, 1228864u) << "640 x 480 x 4 and the header";
    EXPECT_EQ(target.image->magic, kGcTextureMagic);
    EXPECT_EQ(target.image->format, 6u);
    EXPECT_EQ(target.image->dataOffset, 64u);
    // Texels start right after the 64-byte header. The first and last byte stand in for the whole
    // area.
    const uint8_t* texels = reinterpret_cast<const uint8_t*>(target.image) + 64;
    EXPECT_EQ(texels[0], 0);
    EXPECT_EQ(texels[1228800 - 1], 0);
    EXPECT_EQ(target.ownsImageMemory, 1);
    EXPECT_EQ(target.copyFormat, 6u);
    EXPECT_EQ(target.noAspect, 1u);
    ASSERT_NE(target.textureObject, nullptr);
    EXPECT_EQ(target.textureObject->width, 640);

    // Release has to clear the image pointer as well as drop the block, since the handle itself
    // lives on and would otherwise point at freed memory.
    GcTexture::Release(&target);
    EXPECT_EQ(target.image, nullptr);
    EXPECT_EQ(cache->BlockCount(), 0u);

    // Copy formats name the header's texture format.
    struct Case {
        uint32_t copyFormat, textureFormat, bytes;
    };
    // Each block is the 64-byte header plus 8 x 8 texels of the resulting format. Copy format 32
    // becomes format 0 at half a byte per texel, so 32 bytes are added; 35 and 60 both become
    // format 3 with 128 bytes; 22 keeps its number and takes four bytes per texel.
    const Case formats[] = {{32, 0, 64 + 32}, {34, 2, 128}, {35, 3, 192}, {39, 1, 128},
                            {60, 3, 192},     {4, 4, 192},  {22, 22, 320}};
    for (const Case& c : formats) {
        GcTexture t;
        ASSERT_TRUE(GcTexture::CreateTarget(&t, 8, 8, c.copyFormat)) << c.copyFormat;
        EXPECT_EQ(t.image->format, c.textureFormat) << c.copyFormat;
        EXPECT_EQ(cache->FindBlock(t.image)->size, c.bytes) << c.copyFormat;
        GcTexture::Release(&t);
    }
}

TEST_F(GcTextureTest, TheRenderTargetReleaseCallbackUnregistersAndFreesItsBlockAndIgnoresNull)
{
    // Two targets are needed: with just one, a callback that dropped every block would look
    // correct.
    GcTexture kept, released;
    ASSERT_TRUE(GcTexture::CreateTarget(&kept, 8, 8, 6));
    ASSERT_TRUE(GcTexture::CreateTarget(&released, 8, 8, 6));
    ASSERT_EQ(cache->BlockCount(), 2u);
    RenderTargetRelease(nullptr);
    EXPECT_EQ(cache->BlockCount(), 2u);
    // Keeps the address as a key for the lookup after the block is freed; it is not dereferenced
    // again.
    const void* block = released.image;
    RenderTargetRelease(released.image);
    // The callback receives only the image pointer and cannot reach the handle, so the stale
    // pointer is cleared by hand.
    released.image = nullptr;
    EXPECT_EQ(cache->BlockCount(), 1u);
    EXPECT_EQ(cache->FindBlock(block), nullptr);
    EXPECT_NE(cache->FindBlock(kept.image), nullptr) << "only the given block leaves";
    GcTexture::Release(&kept);
    EXPECT_EQ(cache->BlockCount(), 0u);
}

TEST_F(GcTextureTest, ATextureReleasedAndFreedTakesItsTargetBlockAlongAndNullIsNothing)
{
    ReleaseTextureAndFree(nullptr);
    // Allocated with new because the function called below frees the record too. After that call
    // the pointer must not be used, which is why only the cache's block count is checked.
    auto* target = new GcTexture;
    ASSERT_TRUE(GcTexture::CreateTarget(target, 8, 8, 6));
    ASSERT_EQ(cache->BlockCount(), 1u);
    ReleaseTextureAndFree(target);
    EXPECT_EQ(cache->BlockCount(), 0u) << "released before the record went";
}

TEST_F(GcTextureTest, BadTargetArgumentsChangeNothing)
{
    struct Case {
        int32_t width, height;
        uint32_t format;
    };
    // Zero and negative sizes are refused on either axis, as are copy formats 61 and 7. The height
    // 0x10000 is the first that does not fit in 16 bits, where it would turn into 0.
    const Case cases[] = {{640, 0, 6}, {640, -1, 6}, {640, 480, 61}, {640, 480, 7}, {-5, 8, 6}, {8, 0x10000, 6}};
    for (const Case& c : cases) {
        GcTexture t;
        // Marker values: they survive only if the arguments are checked before the first write to
        // the handle.
        t.width = 77;
        t.copyFormat = 9;
        EXPECT_FALSE(GcTexture::CreateTarget(&t, c.width, c.height, c.format))
            << c.width << "x" << c.height << " format " << c.format;
        EXPECT_EQ(t.width, 77);
        EXPECT_EQ(t.copyFormat, 9u);
        EXPECT_EQ(t.image, nullptr);
    }
    // No refused call may leave a registered block behind, since nobody would hold a handle to
    // release it.
    EXPECT_EQ(cache->BlockCount(), 0u);
}

using GcTextureCopyTest = GcTextureTest;

// The rectangle is in units of the 640 x 480 screen, which spans the frame whatever its size: the copy
// takes the frame's pixels under it, and the target is made that size, so all of them reach it.
TEST_F(GcTextureCopyTest, ACopyTakesItsScreenAreaOfTheFrameAtAnySizeAndFillsTheTarget)
{
    // The expected rect is left, top, right and bottom in frame pixels, with right and bottom
    // exclusive. The position and size before it are in screen units.
    struct Case {
        uint32_t frameWidth, frameHeight;
        int32_t targetWidth, targetHeight;
        int32_t left, top, width, height;
        uint32_t rect[4];
    };
    // Positions scale by frame size over 640 x 480. In the 1280 x 960 frame the unit at 30,7
    // covers pixels 60 to 62 and 14 to 16. In the 64 x 48 frame ten units share a pixel: 639 maps
    // to 63.9 and starts at pixel 63, and a single unit still copies one whole pixel.
    const Case cases[] = {
        {640, 480, 320, 240, 0, 0, -1, -1, {0, 0, 320, 240}},    // the console's own frame; -1: the target's size
        {1280, 960, 640, 480, 0, 0, -1, -1, {0, 0, 1280, 960}},  // the whole screen of a larger frame
        {320, 240, 640, 480, 0, 0, 640, 480, {0, 0, 320, 240}},  // and of a smaller one
        {854, 480, 640, 480, 0, 0, 640, 480, {0, 0, 854, 480}},  // and of a wide one
        {1280, 960, 320, 240, 0, 0, -1, -1, {0, 0, 640, 480}},   // a quarter of the screen
        {1280, 960, 16, 16, 30, 7, 1, 1, {60, 14, 62, 16}},      // a unit away from the origin
        {64, 48, 16, 16, -4, 9, 1, 1, {0, 0, 1, 1}},             // a corner before the screen starts at its edge
        {64, 48, 16, 16, 639, 479, 1, 1, {63, 47, 64, 48}},      // the last unit: the last pixel
        {64, 48, 16, 16, 700, 500, 1, 1, {63, 47, 64, 48}},      // past the screen: still on the frame
        {1280, 960, 16, 16, 0, 0, 900, 700, {0, 0, 1280, 960}},  // more than the screen: the frame
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight) + " frame, " +
            std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.left) + "," +
            std::to_string(c.top);
        PaintedFrame frame(c.frameWidth, c.frameHeight, memory->context);
        frame.PaintPlaces();
        GcTexture target;
        ASSERT_TRUE(GcTexture::CreateTarget(&target, c.targetWidth, c.targetHeight, 6)) << where;
        EXPECT_TRUE(GcTexture::CopyFromScreen(&target, c.left, c.top, false, c.width, c.height, 100));
        ASSERT_EQ(frame.Copies().size(), 1u) << where;
        const PaintedFrameCopy& copy = frame.Copies()[0];
        EXPECT_EQ(std::vector<uint32_t>(copy.rect, copy.rect + 4), std::vector<uint32_t>(c.rect, c.rect + 4)) << where;
        EXPECT_EQ(copy.texture, target.textureObject);
        EXPECT_EQ(copy.filter, 100u) << "the filter value reaches the presenter";
        // The right and bottom edges are exclusive, so the size is a plain difference: 62 - 60 = 2
        // pixels.
        const uint32_t w = c.rect[2] - c.rect[0], h = c.rect[3] - c.rect[1];
        // The device size follows the copied pixels, not the size the target was created with: a
        // 640 x 480 target holds 1280 x 960 after a full copy of the larger frame.
        EXPECT_EQ(target.textureObject->DeviceWidth(), w) << where;
        EXPECT_EQ(target.textureObject->DeviceHeight(), h) << where;
        // Compared inside EXPECT_TRUE so that a failure prints the case and not two whole pixel
        // arrays.
        EXPECT_TRUE(PaintedFrame::Texels(target.textureObject) == frame.Pixels(c.rect[0], c.rect[1], w, h))
            << where << ": the target holds the frame's pixels of the rectangle, all of them";
        EXPECT_EQ(target.width, c.targetWidth) << "the game's size of the target stays";
        // The copy also records its destination in the context, with the target's own width,
        // height and copy format and not the device size.
        const uint32_t* destination = GxCtx().textureCopyDest;
        EXPECT_EQ(destination[0], uint32_t(c.targetWidth));
        EXPECT_EQ(destination[1], uint32_t(c.targetHeight));
        EXPECT_EQ(destination[2], 6u);
        GcTexture::Release(&target);
    }
}

TEST_F(GcTextureCopyTest, AnEmptyAreaOrNoObjectCopiesNothingAndStillSucceeds)
{
    PaintedFrame frame(128, 96, memory->context);
    GcTexture target;
    ASSERT_TRUE(GcTexture::CreateTarget(&target, 640, 480, 6));
    // A full copy first gives the target a device size of 128, which the empty copy must then
    // leave alone. Without it the later check would have nothing to preserve.
    GcTexture::CopyFromScreen(&target, 0, 0, false, -1, -1, 100);
    const uint32_t deviceWidth = target.textureObject->DeviceWidth();
    EXPECT_EQ(deviceWidth, 128u);
    // A size of 0 means an empty area, unlike -1, which asks for the target's size. The copy is
    // still submitted, so the frame counts two copies.
    EXPECT_TRUE(GcTexture::CopyFromScreen(&target, 100, 50, false, 0, 0, 100));
    ASSERT_EQ(frame.Copies().size(), 2u);
    const PaintedFrameCopy& empty = frame.Copies()[1];
    EXPECT_EQ(empty.rect[2], empty.rect[0]) << "no width";
    EXPECT_EQ(empty.rect[3], empty.rect[1]) << "no height";
    EXPECT_EQ(target.textureObject->DeviceWidth(), deviceWidth) << "an empty copy leaves the target as it is";

    // This handle has no texture object, so the call returns before anything reaches the frame and
    // the count stays at two.
    GcTexture unbound;
    EXPECT_TRUE(GcTexture::CopyFromScreen(&unbound, 0, 0, true, 16, 16, 100)) << "true with nothing to copy into";
    EXPECT_EQ(frame.Copies().size(), 2u);
    GcTexture::Release(&target);
}

} // namespace
