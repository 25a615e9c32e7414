/*
 * Checks the build id made from a compile date, then starts the graphics services over a fake
 * device and reads back what they created there. The fake keeps the description and starting bytes
 * of the buffers and textures made on it. The test therefore notes the list sizes before Init and
 * looks for the new entries from those positions on. The rings, quad renderer, program set and
 * font engine are read after Init, while the global instance is already set by the constructor.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/GraphicsContext.h"
#include "engine/render/ScreenPrograms.h"
#include "engine/render/ScreenQuadRenderer.h"
#include "engine/text/FontEngine.h"
#include "engine/text/GraphicsServices.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

TEST(MakeBuildId, ReadsTheCompileDateAsYearMonthDay)
{
    // In the last row the id splits into 2020, 4294967295 and 02: the month index of -1 lands
    // between the year and the padded day.
    struct Case {
        const char* date;
        const char* id;
    } cases[] = {
        {"May 26 2021", "20210526"}, // this build's
        {"mAY  1 2021", "20210501"}, // month found without regard to case, day padded
        {"Dec 31 999", "9991231"},   // the year is not padded
        {"Foo 2 2020", "20204294967295" "02"}, // an unknown month stays -1, printed unsigned
    };
    for (const Case& c : cases)
        EXPECT_STREQ(MakeBuildId(c.date).CStr(), c.id) << c.date;
    // Without an argument a fixed date is used, not the day on which the test is compiled, so this
    // value holds on every build.
    EXPECT_STREQ(MakeBuildId().CStr(), "20210526");
}

// Every buffer the services made on the device, by bind flags and size.
uint32_t CountBuffers(const FakeDevice& device, UINT bindFlags, UINT bytes)
{
    uint32_t count = 0;
    // Flags are compared for equality, so a buffer bound as both vertex and index is not counted
    // as a plain index buffer. The whole list is scanned, including whatever the device start
    // created.
    for (const D3D11_BUFFER_DESC& desc : device.bufferDescs)
        count += desc.BindFlags == bindFlags && desc.ByteWidth == bytes ? 1 : 0;
    return count;
}

TEST(GraphicsServices, InitBuildsTheRingsTheQuadRendererAndTheFontEngineOverTheDevice)
{
    StartedFakeDevice started;
    ASSERT_TRUE(started.Started());
    FakeDevice& fake = started.Fake();
    const size_t buffersBefore = fake.bufferDescs.size();
    const size_t texturesBefore = fake.creations.size();

    RefPtr<GraphicsServices> services(new GraphicsServices());
    EXPECT_EQ(GraphicsServices::Instance(), services.Get());
    EXPECT_STREQ(services->BuildId().CStr(), "20210526");
    services->Init();

    EXPECT_GT(services->ProcessorCount(), 0u);
    // Sixteen 2 MB vertex-and-index buffers, sixteen constant buffers, one 12 MB quad index buffer.
    EXPECT_EQ(CountBuffers(fake, D3D11_BIND_VERTEX_BUFFER | D3D11_BIND_INDEX_BUFFER, 0x200000), 16u);
    EXPECT_EQ(CountBuffers(fake, D3D11_BIND_CONSTANT_BUFFER, 0x200000), 16u);
    ASSERT_EQ(CountBuffers(fake, D3D11_BIND_INDEX_BUFFER, 0xC00000), 1u);
    for (size_t i = buffersBefore; i < fake.bufferDescs.size(); ++i)
        if (fake.bufferDescs[i].BindFlags != D3D11_BIND_INDEX_BUFFER) {
            // Descriptions and starting bytes share one index, so entry i of both lists is the
            // same buffer.
            EXPECT_EQ(fake.bufferBytes[i].size(), 0u) << "ring buffers start without data";
        }

    ScreenQuadRenderer* quads = services->QuadRenderer();
    ASSERT_NE(quads, nullptr);
    EXPECT_EQ(quads->Context(), services->BufferRings());
    EXPECT_EQ(quads->Programs(), nullptr) << "made before the program set";
    ASSERT_NE(services->Programs(), nullptr);
    // 0x80000 quads of 6 indices are 0x300000 indices, and at 4 bytes each they fill the 0xC00000
    // bytes counted above.
    EXPECT_EQ(quads->QuadCapacity(), 0x80000u);
    EXPECT_EQ(quads->IndexCount(), 0x300000u);
    EXPECT_STREQ(quads->Name().CStr(), "NONAME");

    // The walk stops at the first new buffer bound as index only; the count asserted above says
    // there is one.
    size_t indexBuffer = buffersBefore;
    while (fake.bufferDescs[indexBuffer].BindFlags != D3D11_BIND_INDEX_BUFFER)
        ++indexBuffer;
    const std::vector<uint8_t>& bytes = fake.bufferBytes[indexBuffer];
    ASSERT_EQ(bytes.size(), 0xC00000u);
    uint32_t first[12];
    std::memcpy(first, bytes.data(), sizeof first);
    // Each quad has four vertices and two triangles, 0 2 1 and 0 3 2; the next quad repeats the
    // pattern with 4 added.
    const uint32_t expected[12] = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    EXPECT_TRUE(std::equal(first, first + 12, expected));
    uint32_t last[6];
    std::memcpy(last, bytes.data() + bytes.size() - sizeof last, sizeof last);
    // The last quad starts at vertex 4 * (0x80000 - 1) = 0x1FFFFC, which needs 32-bit indices.
    const uint32_t v = 0x1FFFFC;
    const uint32_t lastExpected[6] = {v, v + 2, v + 1, v, v + 3, v + 2};
    EXPECT_TRUE(std::equal(last, last + 6, lastExpected));

    // The white texture: one R8G8B8A8 texel of all ones.
    ASSERT_GT(fake.creations.size(), texturesBefore);
    // The white texture has to be the first texture Init creates, because it is looked up by
    // position.
    const FakeDevice::Creation& white = fake.creations[texturesBefore];
    EXPECT_EQ(white.width, 1u);
    EXPECT_EQ(white.height, 1u);
    ASSERT_EQ(white.initialData.size(), 1u);
    EXPECT_EQ(white.initialData[0].SysMemPitch, 4u);
    EXPECT_EQ(*static_cast<const uint32_t*>(white.initialData[0].pSysMem), 0xFFFFFFFFu);
    EXPECT_NE(quads->WhiteTexture()->View(), nullptr);

    FontEngine* fonts = services->Fonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetCffHintingEngine(), 1u) << "the Adobe hinting engine";
    EXPECT_TRUE(fonts->GetStemDarkening());

    // The global instance does not keep the services alive: giving up this reference is enough to
    // make it null again.
    services.Reset();
    EXPECT_EQ(GraphicsServices::Instance(), nullptr);
}

} // namespace
