/*
 * Checks the TextureImages container without a device: how levels are counted, where sub-images
 * and their pixels lie, which descriptions are refused, and what copying, changing the format and
 * moving do to a set. The expected offsets are worked out by hand from tight row sizes, so they
 * fix the memory layout that readers of the set depend on. Several tests fill a set before the
 * call under test, which lets them tell a set left alone from one that was emptied.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/TextureImages.h"

namespace {

// Fills in depth 1 and the 2D dimension. The format is a plain number, so a row can pass values
// that are meant to be refused; 0 for mips asks for the full chain.
TextureMetadata Meta2D(uint32_t format, uint32_t width, uint32_t height, uint32_t items, uint32_t mips,
                       uint32_t misc = 0)
{
    return {width, height, 1, items, mips, misc, 0, format, kTextureDimension2D};
}

TEST(CountMipLevels, CountsTheChainAndRefusesLongerRequests)
{
    struct Case {
        uint32_t width, height, depth; // depth 0: the 2D counter
        // Goes in through the same variable that brings the count back: 0 asks for the full chain,
        // and another value is checked against it.
        uint32_t request;
        bool accepted;
        // A refused request is left as it was, so asking for 10 levels of 256x256 still reads 10.
        // The full chain there is 9: eight halvings down to 1, plus the first level.
        uint32_t result;
    } cases[] = {
        {256, 256, 0, 0, true, 9},
        {256, 1, 0, 0, true, 9},
        {5, 3, 0, 0, true, 3}, // 5x3, 2x1, 1x1
        {1, 1, 0, 0, true, 1},
        {256, 256, 0, 1, true, 1},
        {256, 256, 0, 9, true, 9},
        {256, 256, 0, 10, false, 10},
        {4, 4, 16, 0, true, 5},
        {4, 4, 16, 5, true, 5},
        {4, 4, 16, 6, false, 6},
        {4, 4, 1, 0, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.depth << " asking " << c.request);
        uint32_t mips = c.request;
        // The largest dimension sets the length. For 4x4x16 that is the depth, 16, 8, 4, 2, 1,
        // giving 5 levels where 4x4x1 gives 3.
        const bool accepted = c.depth == 0 ? CountMipLevels(c.width, c.height, mips)
                                           : CountMipLevels3D(c.width, c.height, c.depth, mips);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(mips, c.result);
    }
}

TEST(TextureImages, LaysOutSubImagesInFileOrder)
{
    // A 2D array: items one after another, each item's levels from the largest down.
    TextureImages array;
    ASSERT_EQ(array.Initialize(Meta2D(DXGI_FORMAT_R8G8B8A8_UNORM, 4, 4, 2, 0)), S_OK);
    EXPECT_EQ(array.Metadata().mipLevels, 3u);
    EXPECT_EQ(array.ImageCount(), 6u);
    // One item takes 4x4, 2x2 and 1x1 pixels of 4 bytes, 84 bytes in all, with no padding between
    // levels or items.
    EXPECT_EQ(array.PixelBytes(), 2u * (64 + 16 + 4));
    EXPECT_EQ(uintptr_t(array.Pixels()) % 16, 0u);
    const TextureSubImage* image = array.GetImage(1, 1, 0);
    ASSERT_NE(image, nullptr);
    // The index is level + item x levels, here 1 + 1 x 3 = 4.
    EXPECT_EQ(image, &array.Images()[1 + 1 * 3]);
    EXPECT_EQ(image->width, 2u);
    EXPECT_EQ(image->height, 2u);
    EXPECT_EQ(image->rowPitch, 8u);
    EXPECT_EQ(image->slicePitch, 16u);
    // Item 1 starts after the 84 bytes of item 0, and its level 1 follows the 64 bytes of its
    // level 0.
    EXPECT_EQ(image->pixels, array.Pixels() + 84 + 64);
    // One past the end in each direction gives null. Without a range check, level 3 of item 0
    // would land on index 3, which is the first level of item 1.
    EXPECT_EQ(array.GetImage(3, 0, 0), nullptr);
    EXPECT_EQ(array.GetImage(0, 2, 0), nullptr);
    EXPECT_EQ(array.GetImage(0, 0, 1), nullptr);

    // A volume: each level's slices, the depth halving with the level.
    TextureImages volume;
    ASSERT_EQ(volume.Initialize3D(DXGI_FORMAT_R8_UNORM, 4, 4, 4, 3), S_OK);
    EXPECT_EQ(volume.ImageCount(), 4u + 2 + 1);
    EXPECT_EQ(volume.PixelBytes(), 4u * 16 + 2 * 4 + 1);
    // Level 0 has four slices at indices 0 to 3, so slice 1 of level 1 is index 5.
    EXPECT_EQ(volume.GetImage(1, 0, 1), &volume.Images()[5]);
    // 64 bytes for level 0, then 4 for the first 2x2 slice of level 1.
    EXPECT_EQ(volume.GetImage(1, 0, 1)->pixels, volume.Pixels() + 64 + 4);
    EXPECT_EQ(volume.GetImage(2, 0, 0), &volume.Images()[6]);
    // The depth has shrunk to 1 at level 2, so slice 1 no longer exists there although level 0 has
    // it.
    EXPECT_EQ(volume.GetImage(2, 0, 1), nullptr);
    EXPECT_EQ(volume.GetImage(0, 1, 0), nullptr);

    // Block-compressed levels take whole blocks.
    TextureImages blocks;
    ASSERT_EQ(blocks.InitializeCube(DXGI_FORMAT_BC1_UNORM, 8, 8, 2, 0), S_OK);
    // The count passed in is a number of cubes; each adds six faces, so two cubes make 12 items.
    EXPECT_EQ(blocks.Metadata().arraySize, 12u);
    EXPECT_EQ(blocks.Metadata().miscFlags, kTextureMiscCube);
    EXPECT_EQ(blocks.ImageCount(), 12u * 4);
    // A BC1 block covers 4x4 pixels in 8 bytes. 8x8 takes four blocks, 32 bytes, and the 4x4, 2x2
    // and 1x1 levels take one block each.
    EXPECT_EQ(blocks.PixelBytes(), 12u * (32 + 8 + 8 + 8));
}

TEST(TextureImages, RefusesBadDescriptionsAndStaysEmpty)
{
    struct Case {
        const char* name;
        TextureMetadata metadata;
        // Overflow covers sizes that do not fit in 32 bits: 32768 x 32768 x 16 bytes is 2^34, and
        // 65536 items of 65536 pixels reach 2^32 before bytes are counted. A format without a
        // pixel size gives the same result. For the 1D row, width 4 has three levels, so 4 is one
        // too many.
        HRESULT expected;
    } cases[] = {
        {"P8", Meta2D(113, 4, 4, 1, 1), kResultNotSupported},
        {"AI44", Meta2D(111, 4, 4, 1, 1), kResultNotSupported},
        {"dimension 5", {4, 4, 1, 1, 1, 0, 0, 28, 5}, kResultNotSupported},
        {"width 0", Meta2D(28, 0, 4, 1, 1), E_INVALIDARG},
        {"no items", Meta2D(28, 4, 4, 0, 1), E_INVALIDARG},
        {"2D with depth 2", {4, 4, 2, 1, 1, 0, 0, 28, kTextureDimension2D}, E_INVALIDARG},
        {"1D with height 2", {4, 2, 1, 1, 1, 0, 0, 28, kTextureDimension1D}, E_INVALIDARG},
        {"3D array", {4, 4, 4, 2, 1, 0, 0, 28, kTextureDimension3D}, E_INVALIDARG},
        {"cube of 7 faces", Meta2D(28, 4, 4, 7, 1, kTextureMiscCube), E_INVALIDARG},
        {"more levels than the chain", Meta2D(28, 256, 256, 1, 10), E_INVALIDARG},
        {"1D levels count the width only", {4, 1, 1, 1, 4, 0, 0, 28, kTextureDimension1D}, E_INVALIDARG},
        {"pixels past 32 bits", Meta2D(DXGI_FORMAT_R32G32B32A32_FLOAT, 32768, 32768, 1, 1),
         kResultArithmeticOverflow},
        {"items past 32 bits", Meta2D(28, 256, 256, 0x10000, 1), kResultArithmeticOverflow},
        {"format without a size", Meta2D(0, 4, 4, 1, 1), kResultArithmeticOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureImages images;
        // Gives the set known contents first, since the two kinds of refusal differ in whether
        // these survive.
        ASSERT_EQ(images.Initialize2D(DXGI_FORMAT_R8_UNORM, 2, 2, 1, 1), S_OK);
        EXPECT_EQ(images.Initialize(c.metadata), c.expected);
        // The checks refuse before anything changes; a layout that cannot be held leaves the set empty.
        if (c.expected == kResultArithmeticOverflow) {
            EXPECT_EQ(images.ImageCount(), 0u);
            EXPECT_EQ(images.Pixels(), nullptr);
            EXPECT_EQ(images.Metadata().dimension, 0u);
        } else {
            // The earlier 2x2 image is still there, so a caller can go on using the set after this
            // kind of refusal.
            EXPECT_EQ(images.ImageCount(), 1u);
            EXPECT_EQ(images.Metadata().format, uint32_t(DXGI_FORMAT_R8_UNORM));
        }
    }
}

TEST(TextureImages, CopiesGivenImagesRowByRowAtTheirOwnPitch)
{
    // Two 3x2 RGBA images stored with 4 bytes of padding per row.
    std::vector<uint8_t> first(2 * 16), second(2 * 16);
    for (size_t i = 0; i < first.size(); ++i) {
        first[i] = uint8_t(i);
        second[i] = uint8_t(100 + i);
    }
    const TextureSubImage sources[2] = {
        {3, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 16, 32, first.data()},
        {3, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 16, 32, second.data()},
    };
    TextureImages array;
    ASSERT_EQ(array.InitializeArrayFromImages(sources, 2), S_OK);
    EXPECT_EQ(array.Metadata().arraySize, 2u);
    const TextureSubImage* copy = array.GetImage(0, 1, 0);
    ASSERT_NE(copy, nullptr);
    // The set stores rows tight at 3 x 4 = 12 bytes, whatever pitch the source had.
    EXPECT_EQ(copy->rowPitch, 12u);
    EXPECT_EQ(std::vector<uint8_t>(copy->pixels, copy->pixels + 12),
              std::vector<uint8_t>(second.begin(), second.begin() + 12));
    // The second row comes from source offset 16, values 116 to 127; a single block copy would
    // bring in the padding at 112.
    EXPECT_EQ(std::vector<uint8_t>(copy->pixels + 12, copy->pixels + 24),
              std::vector<uint8_t>(second.begin() + 16, second.begin() + 28));

    TextureImages line;
    const TextureSubImage row = {3, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 16, 16, first.data()};
    // For an image one row high the flag alone decides between 1D and 2D. The second call reuses
    // the filled set and replaces its contents.
    ASSERT_EQ(line.InitializeFromImage(row, true), S_OK);
    EXPECT_EQ(line.Metadata().dimension, uint32_t(kTextureDimension1D));
    ASSERT_EQ(line.InitializeFromImage(row, false), S_OK);
    EXPECT_EQ(line.Metadata().dimension, uint32_t(kTextureDimension2D));

    TextureImages volume;
    ASSERT_EQ(volume.Initialize3DFromImages(sources, 2), S_OK);
    EXPECT_EQ(volume.Metadata().depth, 2u);
    // The second image becomes slice 1 of the volume, recognised by its first byte of 100.
    EXPECT_EQ(volume.GetImage(0, 0, 1)->pixels[0], 100);

    // Mismatched or missing images.
    TextureSubImage mixed[2] = {sources[0], sources[1]};
    mixed[1].width = 4;
    EXPECT_EQ(array.InitializeArrayFromImages(mixed, 2), E_FAIL);
    // Restored from the good image before the next change, so each check sees one fault alone.
    mixed[1] = sources[1];
    mixed[1].format = DXGI_FORMAT_B8G8R8A8_UNORM;
    EXPECT_EQ(array.InitializeArrayFromImages(mixed, 2), E_FAIL);
    mixed[1] = sources[1];
    mixed[1].pixels = nullptr;
    EXPECT_EQ(array.InitializeArrayFromImages(mixed, 2), E_POINTER);
    // Two images cannot form a cube, which needs its faces in sixes.
    EXPECT_EQ(array.InitializeCubeFromImages(sources, 2), E_INVALIDARG);
}

TEST(TextureImages, OverridesTheFormatOfAFilledSetOnly)
{
    TextureImages images;
    // An empty set has no format to replace, so the call reports false.
    EXPECT_FALSE(images.OverrideFormat(DXGI_FORMAT_B8G8R8A8_UNORM));
    ASSERT_EQ(images.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, 4, 4, 2, 2), S_OK);
    for (uint32_t refused : {103u, 106u, 110u, 113u, 114u})
        EXPECT_FALSE(images.OverrideFormat(DXGI_FORMAT(refused))) << refused;
    ASSERT_TRUE(images.OverrideFormat(DXGI_FORMAT_B8G8R8A8_UNORM));
    EXPECT_EQ(images.Metadata().format, uint32_t(DXGI_FORMAT_B8G8R8A8_UNORM));
    // The format is held in the metadata and again in each sub-image, so an override has to change
    // both or readers would disagree.
    for (uint32_t i = 0; i < images.ImageCount(); ++i)
        EXPECT_EQ(images.Images()[i].format, DXGI_FORMAT_B8G8R8A8_UNORM);
}

TEST(TextureImages, MoveLeavesTheSourceEmpty)
{
    TextureImages source;
    ASSERT_EQ(source.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, 4, 4, 1, 0), S_OK);
    // Remembered so the check after the move can show that the same memory changed hands and was
    // not copied.
    const uint8_t* pixels = source.Pixels();
    TextureImages target;
    // The target already holds an image, which the move has to replace: afterwards there are 3
    // sub-images for 4x4, 2x2 and 1x1, not 4.
    ASSERT_EQ(target.Initialize2D(DXGI_FORMAT_R8_UNORM, 2, 2, 1, 1), S_OK);
    target.MoveFrom(source);
    EXPECT_EQ(target.Pixels(), pixels);
    EXPECT_EQ(target.ImageCount(), 3u);
    EXPECT_EQ(target.Metadata().width, 4u);
    // The source must give up its pointers as well as its counts, or two sets would refer to the
    // same memory.
    EXPECT_EQ(source.Pixels(), nullptr);
    EXPECT_EQ(source.Images(), nullptr);
    EXPECT_EQ(source.ImageCount(), 0u);
    EXPECT_EQ(source.Metadata().format, 0u);
}

} // namespace
