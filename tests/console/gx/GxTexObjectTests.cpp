/*
 * Checks texture objects from creation to destruction against a fake Direct3D 11 device, so that
 * texture descriptions and stored texels can be read back from memory. All but the save test build
 * their objects through Make, which turns console data, or no data for a render target, into a
 * counted object; they then read the object's fields, the device's list of textures or the
 * context's slots. The fixture installs one context per test as the process-wide one and resets
 * the screen-target size around it. The save test starts its own device, context and file system
 * and takes them down again itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/gx/GxTextureDecode.h"
#include "console/os/OsReport.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "GxTextureFixture.h"
#include "support/TempFolder.h"

namespace {

// A counted holder for objects made outside the cache.
RefPtr<GxTexObject> Make(const std::vector<uint8_t>& data, uint32_t w, uint32_t h, uint32_t format, bool mipmap,
                         bool renderTarget = false)
{
    // A failed creation is recorded as a test failure but does not stop the test, so the caller
    // still gets an object. Wrap modes 1 and 2 differ, so swapped fields would show in the sampler
    // word.
    RefPtr<GxTexObject> object(new GxTexObject());
    // Empty data goes in as a null pointer with size 0, the form the render-target cases use.
    EXPECT_TRUE(object->CreateFromConsoleData(data.empty() ? nullptr : data.data(), uint32_t(data.size()), w, h,
                                              format, 1, 2, mipmap, renderTarget, 0x1234));
    return object;
}

} // namespace

using GxTexObjectTest = GxTextureFixture;

TEST_F(GxTexObjectTest, CreationFromConsoleDataFillsTheObjectAndTheTexture)
{
    // Two bytes per texel make 16 * 8 * 2 = 256 bytes.
    std::vector<uint8_t> data(GxTextureBaseSize(16, 8, kGxTexRGB5A3), 0xFF);
    RefPtr<GxTexObject> object = Make(data, 16, 8, kGxTexRGB5A3, false);
    // 0x260 is anisotropy code 2 in bits 4-5, magnification filter 1 in bits 6-8 and minification
    // filter 1 in bits 9-11; the wrap modes take the low four bits.
    EXPECT_EQ(object->samplerWord, 0x260u | 1 | 2 << 2);
    EXPECT_EQ(object->mipmap, 1) << "the generated chain sets the flag";
    EXPECT_EQ(object->hash, 0x1234u);
    EXPECT_EQ(object->deviceWidth, 16);
    ASSERT_EQ(device->textures.size(), 1u);
    const D3D11_TEXTURE2D_DESC& desc = device->textures[0];
    // The levels are 16x8, 8x4, 4x2 and 2x1: the generated chain stops once the shorter side is 1.
    EXPECT_EQ(desc.MipLevels, 4u);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(desc.BindFlags, UINT(D3D11_BIND_SHADER_RESOURCE));
    EXPECT_NE(object->view, nullptr);
    EXPECT_EQ(object->renderTargetView, nullptr);
    EXPECT_FALSE(object->IsLinked());

    // With 255 of the 256 bytes the base level is incomplete, so creation is refused.
    RefPtr<GxTexObject> tooShort(new GxTexObject());
    EXPECT_FALSE(tooShort->CreateFromConsoleData(data.data(), uint32_t(data.size() - 1), 16, 8, kGxTexRGB5A3, 0, 0,
                                                 false, false, 0));
}

TEST_F(GxTexObjectTest, IdentitiesRiseByOneAndSurviveResize)
{
    std::vector<uint8_t> data(32, 0);
    RefPtr<GxTexObject> first = Make(data, 8, 4, kGxTexI8, false);
    RefPtr<GxTexObject> second = Make(data, 8, 4, kGxTexI8, false);
    RefPtr<GxTexObject> target = Make({}, 256, 256, kGxTexRGBA8, false, true);
    // Textures and render targets draw from the same running number, so no other object may be
    // created between the three above.
    EXPECT_EQ(second->identity, first->identity + 1);
    EXPECT_EQ(target->identity, second->identity + 1);
    // Binding copies the identity into a context slot, so a resize that changed it would leave the
    // slot out of step with the object.
    const uint32_t identity = target->identity;
    target->ResizeRenderTarget(100, 50);
    EXPECT_EQ(target->identity, identity);
    EXPECT_EQ(target->DeviceWidth(), 100u);
    EXPECT_EQ(target->DeviceHeight(), 50u);
    EXPECT_NE(target->renderTargetView, nullptr);
}

TEST_F(GxTexObjectTest, ScreenSizedRenderTargetsFollowTheCurrentTarget)
{
    // The scale is 1280 / 640 = 2 across and 960 / 480 = 2 down. The first four sizes below take
    // it, so 160x120 becomes 320x240, while 256x256 keeps its own size.
    GxSetScreenTargetSize(1280, 960);
    struct Case {
        uint32_t w, h, deviceW, deviceH;
    };
    const Case cases[] = {{640, 480, 1280, 960}, {480, 480, 960, 960}, {320, 240, 640, 480},
                          {160, 120, 320, 240},  {256, 256, 256, 256}};
    // These references keep the targets alive, and so counted, until the vector is cleared.
    std::vector<RefPtr<GxTexObject>> targets;
    // The count is compared with its starting value, so targets that already exist do not disturb
    // the test.
    const uint32_t before = GxRenderTargetCount();
    for (const Case& c : cases) {
        targets.push_back(Make({}, c.w, c.h, kGxTexRGBA8, false, true));
        EXPECT_EQ(targets.back()->DeviceWidth(), c.deviceW) << c.w << 'x' << c.h;
        EXPECT_EQ(targets.back()->DeviceHeight(), c.deviceH) << c.w << 'x' << c.h;
        EXPECT_EQ(device->textures.back().BindFlags, UINT(D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET));
    }
    EXPECT_EQ(GxRenderTargetCount(), before + 5);

    // A new window size resizes the screen-sized ones only.
    GxResizeScreenTargets(640, 480, 800, 600);
    // Targets are matched by the size they were created with, not by their device size: targets[0]
    // is 1280x960 by now, yet 640x480 selects it. The 480x480 target matches neither call and
    // stays at 960.
    GxResizeScreenTargets(256, 256, 999, 999);
    EXPECT_EQ(targets[0]->DeviceWidth(), 800u);
    EXPECT_EQ(targets[1]->DeviceWidth(), 960u);
    EXPECT_EQ(targets[4]->DeviceWidth(), 999u) << "the presenter names the base sizes it resizes";

    targets.clear();
    EXPECT_EQ(GxRenderTargetCount(), before) << "destruction unlinks";
}

TEST_F(GxTexObjectTest, FilterRaisesAnisotropyOnMipmappedTextures)
{
    struct Case {
        const char* name;
        uint32_t w, h, format;
        uint32_t minFilter, magFilter, anisotropy;
        uint32_t expectedCode;
    };
    // The last column is the code left in bits 4-5. A mipmapped texture is raised to 2 even when 0
    // is asked for, but keeps the request when both filters are 0. I8 gets no generated chain and
    // keeps the request too. The 4x128 and 4x256 rows keep theirs with filters 1,1 and 1,0, while
    // 5,1 at 4x128 is raised as usual.
    const Case cases[] = {
        {"mipmapped trilinear", 16, 16, kGxTexRGBA8, 5, 1, 0, 2},
        {"no mipmaps", 16, 16, kGxTexI8, 5, 1, 0, 0},
        {"both filters near", 16, 16, kGxTexRGBA8, 0, 0, 1, 1},
        {"4x128 exemption", 4, 128, kGxTexRGBA8, 1, 1, 0, 0},
        {"4x256 exemption", 4, 256, kGxTexRGBA8, 1, 0, 0, 0},
        {"4x128 other filters", 4, 128, kGxTexRGBA8, 5, 1, 0, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data(GxTextureBaseSize(c.w, c.h, c.format), 0);
        // No mipmaps are asked for, so the mipmapped rows rely on the chain generated for RGBA8.
        RefPtr<GxTexObject> object = Make(data, c.w, c.h, c.format, false);
        GxTexObjRecord record = {object.Get(), {}};
        GxInitTexObjFilter(&record, c.minFilter, c.magFilter, 0, 10, 0, 1, c.anisotropy);
        EXPECT_EQ((object->samplerWord >> 4) & 3, c.expectedCode) << c.name;
        EXPECT_EQ((object->samplerWord >> 9) & 7, c.minFilter) << c.name;
        EXPECT_EQ((object->samplerWord >> 6) & 7, c.magFilter) << c.name;
        // The wrap modes from creation, 1 | 2 << 2 = 9, must survive the filter call, which
        // rewrites only the bits above them.
        EXPECT_EQ(object->samplerWord & 15, 1u | 2u << 2) << c.name;
    }
    GxTexObjRecord empty = {};
    GxInitTexObjFilter(&empty, 5, 1, 0, 0, 0, 0, 0); // ignored, nothing to touch
}

TEST_F(GxTexObjectTest, BindingCopiesIntoTheSlotAndANullRecordKeepsIt)
{
    std::vector<uint8_t> data(32, 0);
    RefPtr<GxTexObject> object = Make(data, 8, 4, kGxTexI8, false);
    // The wrap modes are set before the bind because the slot receives the sampler word as it
    // stands then; 2 and 1 give low bits 2 | 4 = 6.
    GxInitTexObjWrapMode(object.Get(), 2, 1);
    GxTexObjRecord record = {object.Get(), {}};
    GxBindTexture(&record, 3);
    EXPECT_EQ(gx->textureViews[3], object->view);
    EXPECT_EQ(gx->textureIds[3], object->identity);
    EXPECT_EQ(gx->samplerWords[3], object->samplerWord);
    EXPECT_EQ(object->samplerWord & 15, 2u | 1u << 2);

    // A record without an object leaves the previous texture in the slot instead of clearing it.
    GxTexObjRecord nullRecord = {};
    GxBindTexture(&nullRecord, 3);
    EXPECT_EQ(gx->textureViews[3], object->view);
    EXPECT_EQ(gx->textureIds[3], object->identity);
}

TEST_F(GxTexObjectTest, InitWithATextureObjectStoresItInTheRecord)
{
    RefPtr<GxTexObject> target = Make({}, 64, 64, kGxTexRGBA8, false, true);
    GxTexObjRecord record = {};
    // The pointer passed as image data is itself a texture object, and the record must end up with
    // that same object, not a new one built from its memory.
    GxInitTexObj(&record, target.Get(), 64, 64, kGxTexRGBA8, 0, 0, false, false);
    EXPECT_EQ(record.object, target.Get());
    EXPECT_TRUE(GxRecordHasObject(&record));
}

TEST_F(GxTexObjectTest, LockForCpuAndUnlockRoundTrip)
{
    std::vector<uint8_t> data(64, 0);
    // The first 32 bytes of an RGBA8 tile are alpha and red pairs, so byte 1 is the first texel's
    // red.
    data[1] = 0x40; // texel (0, 0) red
    RefPtr<GxTexObject> object = Make(data, 4, 4, kGxTexRGBA8, false);
    uint32_t pitch = 0;
    auto* texels = static_cast<uint8_t*>(object->LockForCpu(&pitch));
    ASSERT_NE(texels, nullptr);
    // Rows are padded beyond 4 texels * 4 bytes = 16, so a texel has to be reached through the
    // returned pitch.
    EXPECT_EQ(pitch, 16u + kMemoryRowPadding);
    EXPECT_EQ(texels[0], 0x40);
    texels[pitch + 4] = 0x99; // texel (1, 1) red
    object->Unlock(true);
    // Unlocking lets go of the staging copy, so the old pointer must not be used again and each
    // later access takes a new lock.
    EXPECT_EQ(object->staging, nullptr);

    texels = static_cast<uint8_t*>(object->LockForCpu(&pitch));
    ASSERT_NE(texels, nullptr);
    EXPECT_EQ(texels[pitch + 4], 0x99) << "written back";
    texels[0] = 0x11;
    // Passing false drops the 0x11 just written, so the next lock reads 0x40 again.
    object->Unlock(false);
    texels = static_cast<uint8_t*>(object->LockForCpu(&pitch));
    EXPECT_EQ(texels[0], 0x40) << "not written back";
    object->Unlock(false);
}

TEST_F(GxTexObjectTest, UpdateFromConsoleDataReplacesLevelZeroWithinBounds)
{
    std::vector<uint8_t> data(32, 0);
    RefPtr<GxTexObject> object = Make(data, 8, 4, kGxTexI8, false);
    // An 8x4 I8 level is exactly 32 bytes; one byte less is refused.
    EXPECT_TRUE(object->UpdateFromConsoleData(data.data(), 32));
    EXPECT_FALSE(object->UpdateFromConsoleData(data.data(), 31));
}

// The save opens its file for writing, created or emptied: a new path gets the texture's DDS file, and a
// longer file saved over keeps nothing of its tail. Each save reports the path first.
TEST(GxTexObjectSave, CreatesOrEmptiesItsFileAndReportsThePath)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    // Saving goes through the process-wide file system, so one over the host's files has to exist
    // before the first save.
    ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem)));
    StartedFakeDevice started(D3D_FEATURE_LEVEL_11_1, 64, 32);
    ASSERT_TRUE(started.Started());
    FakeDevice& device = started.Fake();
    device.formatSupport = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
    GxContext gx;
    gx.Init(&device, device.context);
    GxSetInstances(&gx, nullptr);
    // Only a lambda without captures converts to a plain function pointer, so the list it fills is
    // static. It outlives one run of the test and is therefore cleared first.
    static std::vector<std::string> reports;
    reports.clear();
    OsSetLogObserver([](const char* message) { reports.push_back(message); });
    {
        // The inner scope ends the object's life while the context and the file system are still
        // installed. Two 64-byte tiles make 128 bytes, and i * 7 + 1 gives each a different value.
        std::vector<uint8_t> data(GxTextureBaseSize(8, 4, kGxTexRGBA8));
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 7 + 1);
        RefPtr<GxTexObject> object(new GxTexObject());
        ASSERT_TRUE(object->CreateFromConsoleData(data.data(), uint32_t(data.size()), 8, 4, kGxTexRGBA8, 0, 0,
                                                  false, false, 0));
        const std::string fresh = folder.WinPath("fresh.dds");
        object->SaveToFile(String(fresh.c_str()));
        const std::string saved = folder.Read("fresh.dds");
        // The 128 bytes are the four-byte magic and the 124-byte header, so the file has at least
        // 128 + 128 = 256 bytes.
        ASSERT_GE(saved.size(), 128u + 8 * 4 * 4) << "the DDS header and at least the base level's texels";
        EXPECT_EQ(saved.substr(0, 4), "DDS ");

        // The old file is 3000 bytes longer, so any tail left behind would make the comparison
        // with the first save fail.
        folder.Write("longer.dds", std::string(saved.size() + 3000, 'x'));
        const std::string longer = folder.WinPath("longer.dds");
        object->SaveToFile(String(longer.c_str()));
        EXPECT_EQ(folder.Read("longer.dds"), saved);
        EXPECT_EQ(reports, (std::vector<std::string>{"Saving texture to " + fresh + "\n",
                                                      "Saving texture to " + longer + "\n"}));
    }
    // The observer and the instances are process-wide, so they are detached before the local
    // context goes out of scope.
    OsSetLogObserver(nullptr);
    GxSetInstances(nullptr, nullptr);
    FileSystem::Shutdown();
}
