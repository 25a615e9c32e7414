/*
 * Drives GPU textures and render targets against a fake Direct3D 11 device that records what is
 * created and issued, then compares those records with what each call should have caused. The
 * fixture mounts an archive in memory and runs the resource loader inline, so a texture loaded
 * from DDS can be checked as soon as LoadDds returns. Fake() shows the creations, while Context()
 * shows the updates, copies and bindings. Upload jobs and texture commands are run both by hand,
 * without a loop, and through a running render loop, where a flush must come before batched
 * commands are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "engine/render/D3D11ResourceGraphics.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/TextureCommands.h"
#include "support/engine/DdsWriter.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/engine/MemoryArchive.h"
#include "support/engine/RenderLoopHarness.h"

namespace {

// A started fake device with its texture loader, and an inline resource loop over an archive in memory.
class GpuTextureTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The loader is installed before the device starts, and the maker is cleared right after.
        // It is set through a static call, so one left in place would outlast this test.
        InstallD3D11TextureLoader();
        started = new StartedFakeDevice();
        D3D11RenderDevice::SetTextureLoaderMaker(nullptr);
        ASSERT_TRUE(started->Started());
        archive = MemoryArchive::MountNew();
        archive->Add("stage/sky.dds", DdsWriter::Rgba8File(8, 4));
        archive->Add("sky.dds", DdsWriter::Rgba8File(2, 2));
        // At 200 bytes this is longer than the 128 bytes of magic and header that open a DDS file,
        // so it is wrong in content and not merely too short.
        archive->Add("stage/broken.dds", std::string(200, 'x'));
        loader = new ResourceLoader();
        loader->SetInline(true);
        loader->SetGraphics(RefPtr<ResourceGraphics>(new D3D11ResourceGraphics()).Get());
    }
    // Takes things down in the reverse order of SetUp: the loader goes before the archive it reads
    // from, and the device goes last. Google Test also runs this after a fatal failure in SetUp,
    // so the archive and loader may not have been assigned yet.
    void TearDown() override
    {
        loader.Reset();
        archive.Reset();
        FileSystem::Shutdown();
        delete started;
    }
    FakeDevice& Fake() { return started->Fake(); }
    RecordingContext& Context() { return started->Context(); }

    // Owned by the fixture through a plain pointer, so that TearDown decides when the device goes,
    // after the loader and archive have been reset.
    StartedFakeDevice* started = nullptr;
    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loader;
};

// The expected path is the name in lower case, with ".dds" added unless the name already ends in
// it in either case. "Sky.DDS" becomes "sky.dds", but "Stage/Sky.ddsx" becomes
// "stage/sky.ddsx.dds", because ".ddsx" does not count as the extension.
TEST_F(GpuTextureTest, LoadDdsAsksTheCacheForTheLowerCaseDdsPath)
{
    struct Case {
        const char* name;
        const char* path;
        bool exists;
    } cases[] = {
        {"Stage/Sky", "stage/sky.dds", true},
        {"Sky.DDS", "sky.dds", true},
        {"Stage/Sky.dds", "stage/sky.dds", true},
        {"Stage/Sky.ddsx", "stage/sky.ddsx.dds", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<GpuTexture> texture(new GpuTexture());
        texture->LoadDds(c.name);
        ASSERT_NE(texture->ResourceHandle(), nullptr);
        EXPECT_STREQ(texture->ResourceHandle()->Source()->Name().CStr(), c.path);
        // The order of the rows matters here. The third row names the same file as the first, with
        // "sky.dds" opened in between, so it passes only if the file is opened again; the first
        // row's texture was released at the end of its pass. For the missing file only the name on
        // the handle is checked.
        if (c.exists) {
            ASSERT_FALSE(archive->Opened().empty());
            EXPECT_EQ(archive->Opened().back(), c.path) << "the path the file was opened with";
        }
    }
}

TEST_F(GpuTextureTest, ALoadedTextureGetsItsSizeAndViewOnTheResourceLoop)
{
    RefPtr<GpuTexture> texture(new GpuTexture());
    texture->LoadDds("Stage/Sky");
    // Looked at before WaitReady, which can make a missing view itself; calling it first would
    // hide a load that had left the texture without one.
    EXPECT_NE(texture->View(), nullptr) << "the inline loop ran the load and the view call";
    EXPECT_TRUE(texture->WaitReady());
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 4);
    EXPECT_FLOAT_EQ(texture->InverseWidth(), 0.125f);
    EXPECT_FLOAT_EQ(texture->InverseHeight(), 0.25f);

    // A second texture over the same cached resource shares the loaded Direct3D texture.
    RefPtr<GpuTexture> again(new GpuTexture());
    // This spelling leads to the same path as "Stage/Sky", and the first texture still holds the
    // resource, so the cache has it to share.
    again->LoadDds("stage/sky.dds");
    EXPECT_EQ(again->Texture(), texture->Texture());
}

// Goes through the ways to end up without a view: no file, a file that can't be parsed, a refused
// view and nothing to load. The answer must also come back promptly, as a WaitReady that kept
// waiting would hang the test instead of failing it.
TEST_F(GpuTextureTest, WaitReadyGivesUpWhenNoViewCanBeMade)
{
    RefPtr<GpuTexture> missing(new GpuTexture());
    missing->LoadDds("stage/missing");
    EXPECT_FALSE(missing->WaitReady()) << "the load failed";

    RefPtr<GpuTexture> broken(new GpuTexture());
    broken->LoadDds("stage/broken");
    EXPECT_FALSE(broken->WaitReady()) << "the file is no DDS file";

    // Has to be set before LoadDds, because the inline loop already tries to make the view during
    // that call.
    Fake().refuseViews = E_OUTOFMEMORY;
    RefPtr<GpuTexture> noView(new GpuTexture());
    noView->LoadDds("sky");
    EXPECT_FALSE(noView->WaitReady()) << "loaded, but the view was refused: no endless wait";
    // The second wait works on the same texture without another LoadDds, so a refused view must
    // not be remembered as a final failure.
    Fake().refuseViews = S_OK;
    EXPECT_TRUE(noView->WaitReady()) << "a later wait makes the view once the device allows it";

    RefPtr<GpuTexture> bare(new GpuTexture());
    EXPECT_FALSE(bare->WaitReady()) << "nothing to load and no texture";
}

// The fake appends to its lists, so back() means the latest creation. Each check on it must stay
// between its own creation and the next one.
TEST_F(GpuTextureTest, TexturePropertiesByKind)
{
    // Made from pixels: format 28 with the pixels as initial data.
    const std::vector<uint8_t> pixels(4 * 3 * 4, 0x5A);
    RefPtr<GpuTexture> made(new GpuTexture(pixels.data(), 4, 3));
    ASSERT_NE(made->View(), nullptr);
    EXPECT_EQ(Fake().textures.back().Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(Fake().textures.back().BindFlags, uint32_t(D3D11_BIND_SHADER_RESOURCE));
    ASSERT_EQ(Fake().creations.back().initialData.size(), 1u);
    // The device gets the caller's own pointer, with no copy in between, so the pixels must stay
    // valid until the constructor returns. The row pitch is 4 pixels of 4 bytes, or 16.
    EXPECT_EQ(Fake().creations.back().initialData[0].pSysMem, pixels.data());
    EXPECT_EQ(Fake().creations.back().initialData[0].SysMemPitch, 16u);
    // A texture made from pixels reports depth 0 and its staging copy below reports 1, so a depth
    // of 0 doesn't mean that there is no texture.
    EXPECT_EQ(made->Depth(), 0);

    // A staging copy gets a size but no view.
    RefPtr<GpuTexture> staging = made->CreateStagingCopy();
    ASSERT_TRUE(staging);
    EXPECT_EQ(Fake().textures.back().Usage, D3D11_USAGE_STAGING);
    // 0x30000 is CPU read (0x20000) and write (0x10000) access together. Direct3D allows no bind
    // flags on a staging texture, hence the 0 below and the missing view.
    EXPECT_EQ(Fake().textures.back().CPUAccessFlags, 0x30000u);
    EXPECT_EQ(Fake().textures.back().BindFlags, 0u);
    EXPECT_EQ(staging->Width(), 4);
    EXPECT_EQ(staging->Height(), 3);
    EXPECT_EQ(staging->Depth(), 1);
    EXPECT_EQ(staging->View(), nullptr);

    // A 1D texture reports height 1 and an inverse height of 1.
    ID3D11Texture1D* line = nullptr;
    // In field order: width 16, one mip level, one array slice. The 8 is
    // D3D11_BIND_SHADER_RESOURCE, without which no shader view could be made.
    const D3D11_TEXTURE1D_DESC lineDesc = {16, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT, 8, 0, 0};
    ASSERT_EQ(Fake().CreateTexture1D(&lineDesc, nullptr, &line), S_OK);
    RefPtr<GpuTexture> oneD(new GpuTexture(line));
    // Gives up the reference from the creation. The texture is read after this, so the wrapper
    // must hold a reference of its own; the volume below relies on the same rule.
    line->Release();
    EXPECT_EQ(oneD->Width(), 16);
    EXPECT_EQ(oneD->Height(), 1);
    EXPECT_FLOAT_EQ(oneD->InverseHeight(), 1.0f);
    ASSERT_NE(oneD->View(), nullptr);
    D3D11_SHADER_RESOURCE_VIEW_DESC view = {};
    oneD->View()->GetDesc(&view);
    EXPECT_EQ(view.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE1D);

    // A volume reports its depth.
    ID3D11Texture3D* volume = nullptr;
    const D3D11_TEXTURE3D_DESC volumeDesc = {4, 4, 8, 1, DXGI_FORMAT_R8_UNORM, D3D11_USAGE_DEFAULT, 8, 0, 0};
    ASSERT_EQ(Fake().CreateTexture3D(&volumeDesc, nullptr, &volume), S_OK);
    RefPtr<GpuTexture> threeD(new GpuTexture(volume));
    volume->Release();
    EXPECT_EQ(threeD->Depth(), 8);

    // Copies share the texture and the view, not the resource handle.
    RefPtr<GpuTexture> loaded(new GpuTexture());
    loaded->LoadDds("sky");
    RefPtr<GpuTexture> copy(new GpuTexture(*loaded));
    EXPECT_EQ(copy->Texture(), loaded->Texture());
    EXPECT_EQ(copy->View(), loaded->View());
    EXPECT_EQ(copy->ResourceHandle(), nullptr);
    loaded.Reset();
    EXPECT_NE(copy->View(), nullptr);
    D3D11_SHADER_RESOURCE_VIEW_DESC kept = {};
    copy->View()->GetDesc(&kept); // still alive through the copy's reference
    EXPECT_EQ(kept.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2D);
}

// Runs the job by hand, so no render loop is needed. Rectangles are half open: {1, 2, 5, 7} covers
// 4 columns and 5 rows. One with no width or no height drops the box, even {10, 10, 10, 20}, which
// lies outside the 8 by 8 texture.
TEST_F(GpuTextureTest, AnUploadWritesTheRectanglesBoxAndAnEmptyRectangleMeansTheWholeTexture)
{
    RefPtr<GpuTexture> texture(new GpuTexture(nullptr, 8, 8));
    const std::vector<uint8_t> texels(8 * 8 * 4);
    struct Case {
        TextureRect rect;
        bool box;
    } cases[] = {
        {{1, 2, 5, 7}, true},
        {{0, 0, 8, 1}, true},
        // Empty or inverted: the whole texture, as the whole-texture upload asks with an empty rectangle.
        {{0, 0, 0, 0}, false},
        {{10, 10, 10, 20}, false},
        {{0, 5, 8, 2}, false},
    };
    for (const Case& c : cases) {
        TextureUploadJob job(false);
        job.SetRect(texture.Get(), texels.data(), 32, c.rect);
        // The context keeps the updates of earlier rows, so the count is taken first to show that
        // each job issues exactly one.
        const size_t before = Context().subresourceUpdates.size();
        EXPECT_TRUE(job.ExecuteStep());
        ASSERT_EQ(Context().subresourceUpdates.size(), before + 1) << c.rect.right;
        const auto& update = Context().subresourceUpdates.back();
        EXPECT_EQ(update.resource, texture->Texture());
        EXPECT_EQ(update.subresource, 0u);
        // The pointer is the same with and without a box. Direct3D reads the source from the box's
        // first texel, so the caller's data starts at the rectangle's corner, not at the
        // texture's.
        EXPECT_EQ(update.data, texels.data());
        EXPECT_EQ(update.rowPitch, 32u);
        EXPECT_EQ(update.hasBox, c.box) << c.rect.left << ',' << c.rect.top << ',' << c.rect.right << ',' << c.rect.bottom;
        if (c.box) {
            EXPECT_EQ(update.box.left, UINT(c.rect.left));
            EXPECT_EQ(update.box.top, UINT(c.rect.top));
            EXPECT_EQ(update.box.front, 0u);
            EXPECT_EQ(update.box.right, UINT(c.rect.right));
            EXPECT_EQ(update.box.bottom, UINT(c.rect.bottom));
            // A 2D texture is one slice deep, so the box runs from 0 to 1. With back equal to
            // front the box would be empty and Direct3D would write nothing.
            EXPECT_EQ(update.box.back, 1u);
        }
    }
}

// Updates and texture commands travel through a running render loop: inline from the main thread, through
// the job ring from any other.
TEST_F(GpuTextureTest, UpdatesAndCommandsRunOnTheRenderThread)
{
    RunningRenderLoop running;
    ASSERT_TRUE(running.Start());
    RefPtr<GpuTexture> texture(new GpuTexture(nullptr, 4, 4));
    RefPtr<GpuTexture> other(new GpuTexture(nullptr, 4, 4));
    const std::vector<uint8_t> texels(64, 7);

    texture->Upload(texels.data(), 16);
    ASSERT_EQ(Context().subresourceUpdates.size(), 1u) << "the update has run when Update returns";
    EXPECT_FALSE(Context().subresourceUpdates[0].hasBox);
    EXPECT_EQ(Context().subresourceUpdates[0].data, texels.data());

    // This thread is blocked in join while the worker uploads, and no flush comes before the
    // check. UploadRect must therefore not return until its update has run, which also lets the
    // caller reuse its texels afterwards. The pitch stays 16 although each row of the rectangle
    // holds only 8 bytes.
    std::thread worker([&] { texture->UploadRect(texels.data(), 16, TextureRect{0, 0, 2, 2}); });
    worker.join();
    ASSERT_EQ(Context().subresourceUpdates.size(), 2u);
    EXPECT_TRUE(Context().subresourceUpdates[1].hasBox);
    EXPECT_EQ(Context().subresourceUpdates[1].box.right, 2u);
    texture->UploadRect(texels.data(), 16, TextureRect{3, 3, 3, 3});
    ASSERT_EQ(Context().subresourceUpdates.size(), 3u);
    EXPECT_FALSE(Context().subresourceUpdates[2].hasBox) << "an empty rectangle writes the whole texture";

    ASSERT_TRUE(texture->CopyTo(other.Get()));
    ASSERT_TRUE(other->BindPixelShader(2));
    // Unlike the uploads, the copy and the bind wait in the batch, so the checks below depend on
    // this flush.
    running.loop->FlushBatch(true);
    ASSERT_EQ(Context().copies.size(), 1u);
    EXPECT_EQ(Context().copies[0].first, other->Texture());
    EXPECT_EQ(Context().pixelViews.back(), other->View());
    // Stops the loop while both textures are alive. They are declared after it, so at the end of
    // the scope they would be released first.
    running.Stop();
}

TEST_F(GpuTextureTest, TextureCommandsCopyAndBind)
{
    RefPtr<GpuTexture> source(new GpuTexture(nullptr, 2, 2));
    RefPtr<GpuTexture> destination(new GpuTexture(nullptr, 2, 2));
    CopyTextureCommand copy(source.Get(), destination.Get());
    EXPECT_EQ(copy.Execute(), 12u);
    ASSERT_EQ(Context().copies.size(), 1u);
    // The pair is recorded in the order of CopyResource, destination first, which is the reverse
    // of the command's constructor.
    EXPECT_EQ(Context().copies[0].first, destination->Texture());
    EXPECT_EQ(Context().copies[0].second, source->Texture());

    BindTextureCommand bind(source.Get(), 3);
    EXPECT_EQ(bind.Execute(), 12u);
    EXPECT_EQ(Context().pixelViews.back(), source->View());
    EXPECT_EQ(Context().calls.back(), "ps view 3 1");
}

TEST_F(GpuTextureTest, TargetsGetViewsForTheirSampleCount)
{
    // One and four samples take the two sides of each choice below: the view dimensions, and
    // whether depth can be read by a shader.
    for (uint32_t samples : {1u, 4u}) {
        SCOPED_TRACE(samples);
        const bool multisampled = samples > 1;
        RefPtr<ColorTarget> colour(new ColorTarget());
        colour->Init(64, 32, String("color"), DXGI_FORMAT_R16G16B16A16_FLOAT, samples);
        const D3D11_TEXTURE2D_DESC colourDesc = Fake().textures.back();
        // 0x28 is shader resource (0x8) plus render target (0x20), so the target can be drawn to
        // and sampled later.
        EXPECT_EQ(colourDesc.BindFlags, 0x28u);
        EXPECT_EQ(colourDesc.SampleDesc.Count, samples);
        EXPECT_EQ(colourDesc.Format, DXGI_FORMAT_R16G16B16A16_FLOAT);
        ASSERT_NE(colour->View(), nullptr);
        ASSERT_NE(colour->ColorView(), nullptr);
        D3D11_SHADER_RESOURCE_VIEW_DESC shaderView = {};
        colour->View()->GetDesc(&shaderView);
        EXPECT_EQ(shaderView.ViewDimension,
                  multisampled ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D);
        D3D11_RENDER_TARGET_VIEW_DESC targetView = {};
        colour->ColorView()->GetDesc(&targetView);
        EXPECT_EQ(targetView.ViewDimension,
                  multisampled ? D3D11_RTV_DIMENSION_TEXTURE2DMS : D3D11_RTV_DIMENSION_TEXTURE2D);
        EXPECT_EQ(targetView.Format, DXGI_FORMAT_R16G16B16A16_FLOAT);
        EXPECT_STREQ(colour->Name().CStr(), "color");
        EXPECT_FLOAT_EQ(colour->InverseHeight(), 1.0f / 32.0f);

        RefPtr<DepthTarget> depthTarget(new DepthTarget());
        // Passing 0 where the colour target passes its format leaves the choice to DepthTarget,
        // which takes the typeless 24-bit format checked below.
        depthTarget->Init(64, 32, String("depth"), 0, samples);
        // Typeless, so that a single-sampled target's depth can be read through a shader view too.
        EXPECT_EQ(Fake().textures.back().Format, DXGI_FORMAT_R24G8_TYPELESS);
        // 0x40 is depth stencil, and 0x48 adds shader resource (0x8). The multisampled target
        // lacks that flag, which is why its View() is null.
        EXPECT_EQ(Fake().textures.back().BindFlags, multisampled ? 0x40u : 0x48u);
        if (multisampled) {
            EXPECT_EQ(depthTarget->View(), nullptr);
        } else {
            ASSERT_NE(depthTarget->View(), nullptr);
            D3D11_SHADER_RESOURCE_VIEW_DESC depthRead = {};
            depthTarget->View()->GetDesc(&depthRead);
            // Reads the 24 depth bits as a normalized value and leaves the 8 stencil bits out.
            EXPECT_EQ(depthRead.Format, DXGI_FORMAT_R24_UNORM_X8_TYPELESS);
            EXPECT_EQ(depthRead.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2D);
        }
        ASSERT_NE(depthTarget->DepthView(), nullptr);
        const D3D11_DEPTH_STENCIL_VIEW_DESC depthView = Fake().depthViews.back();
        EXPECT_EQ(depthView.ViewDimension,
                  multisampled ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D);
        // A depth view can't be typeless, so it names the typed format of the same layout.
        EXPECT_EQ(depthView.Format, DXGI_FORMAT_D24_UNORM_S8_UINT);

        // Both targets have the same size and sample count, as Direct3D requires of targets bound
        // together. The viewport is set last and covers the whole target.
        colour->BindWithDepth(depthTarget.Get());
        EXPECT_EQ(Context().boundColor, colour->ColorView());
        EXPECT_EQ(Context().boundDepth, depthTarget->DepthView());
        EXPECT_EQ(Context().calls.back(), "viewport 64x32");
    }
    // Typeless formats map to the depth format of the same layout; one that is already a depth
    // format passes through unchanged.
    EXPECT_EQ(DepthTarget::ViewFormat(DXGI_FORMAT_R24G8_TYPELESS), DXGI_FORMAT_D24_UNORM_S8_UINT);
    EXPECT_EQ(DepthTarget::ViewFormat(DXGI_FORMAT_R32_TYPELESS), DXGI_FORMAT_D32_FLOAT);
    EXPECT_EQ(DepthTarget::ViewFormat(DXGI_FORMAT_D24_UNORM_S8_UINT), DXGI_FORMAT_D24_UNORM_S8_UINT);
}

} // namespace
