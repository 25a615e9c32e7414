// The built-in screen programs on the graphics layer (software rasterizer): the compiled program files
// that the build writes beside the test program are loaded through the resource loop, and draws through
// the state keys are read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/app/Event.h"
#include "engine/app/LoopThread.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/ProgramConstantsCommands.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderStateStack.h"
#include "engine/render/ScreenConstants.h"
#include "engine/render/ScreenPrograms.h"
#include "support/D3d11TestKit.h"
#include "support/WaitWatch.h"

namespace {

// Shader creation for the resource loop on the test's device.
class DeviceGraphics final : public ResourceGraphics {
public:
    // The device is borrowed and no reference is taken, so it must outlive the loader that uses
    // this object; the fixture resets the loader while its device still exists.
    explicit DeviceGraphics(ID3D11Device* device) : device(device) {}
    // Zero stands for no context: the shader calls below go to ID3D11Device, whose creation
    // methods may be called from the loop's thread without a device context.
    uintptr_t AcquireThreadContext() override { return 0; }
    void ReleaseThreadContext(uintptr_t) override {}
    ResourceTextureLoader* GetTextureLoader() override { return nullptr; }
    // Makes the shader from the compiled bytes and returns it with the one reference that creation
    // gives. A refused program comes back as null. Each stage other than vertex is taken to be a
    // pixel shader.
    ID3D11DeviceChild* CreateShader(ShaderStage stage, const void* bytes, size_t size) override
    {
        if (stage == kShaderStageVertex) {
            ID3D11VertexShader* shader = nullptr;
            return SUCCEEDED(device->CreateVertexShader(bytes, size, nullptr, &shader)) ? shader : nullptr;
        }
        ID3D11PixelShader* shader = nullptr;
        return SUCCEEDED(device->CreatePixelShader(bytes, size, nullptr, &shader)) ? shader : nullptr;
    }

private:
    ID3D11Device* device;
};

// Sources and targets share this size, so a full quad maps texel centres onto pixel centres and a
// copy can be compared pixel by pixel.
constexpr UINT kSize = 4;

// Channel 0 is the top byte: Channel(0x11223344, 1) shifts by 16 to 0x1122 and the cast keeps
// 0x22. The index must stay in 0 to 3, as 4 would give a negative shift.
uint8_t Channel(uint32_t rgba, int i)
{
    return uint8_t(rgba >> (24 - 8 * i));
}

// Inverse of Channel: Rgba(40, 120, 200, 255) is 0x2878C8FF. Nothing is masked, so a value above
// 255 would spill into the channel to its left.
uint32_t Rgba(int r, int g, int b, int a)
{
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | uint32_t(a);
}

// Weighted grey of red, green and blue, rounded to the nearest integer; alpha is ignored. The
// weights add up to 1, so a grey stays as it is, while (10, 20, 5) gives 2.99 + 11.74 + 0.57 =
// 15.3, hence 15.
int Luma(uint32_t rgba)
{
    return int(std::lround((0.299 * Channel(rgba, 0) + 0.587 * Channel(rgba, 1) + 0.114 * Channel(rgba, 2))));
}

// Compares channel by channel with a tolerance of one step, since the rasterizer's float results
// are rounded to 8 bits. The checks do not end the test, so one run reports all the wrong
// channels.
void ExpectNear(uint32_t got, uint32_t want, const char* what, UINT x, UINT y)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Channel(got, i), Channel(want, i), 1)
            << what << " at " << x << "," << y << std::hex << ": got 0x" << got << ", want 0x" << want;
}

// A device, the file system over the test program's folder (where the build puts "shaders/"), a
// resource loop on its own thread, and the constant and vertex rings.
class ScreenProgramsDraw : public testing::Test {
protected:
    // The order matters: the loader gets its graphics before the loop thread starts, so the thread
    // does not run without them. A failed ASSERT leaves the function early, with the later members
    // still null.
    void SetUp() override
    {
        ASSERT_TRUE(device.Create());
        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())));
        FileSystem::MountProgramFolder();
        loader = new ResourceLoader();
        loader->SetGraphics(new DeviceGraphics(device.device.get()));
        thread = new LoopThread(loader.Get());
        ThreadDescriptor descriptor = {kThreadPriorityNormal, 0x40000, "ZQ ResourceLoop", kNoPreferredProcessor, 0, 0};
        ASSERT_TRUE(thread->Start(&descriptor));
        owner = new GraphicsContext();
        ASSERT_TRUE(owner->Create(device.device.get(), device.context.get()));
    }
    void TearDown() override
    {
        // The programs were built over the graphics context and go first. The thread is stopped
        // before the loader it runs is released, and the file system that loads read from is
        // closed last.
        programs.Reset();
        owner.Reset();
        // TearDown also runs after a failed SetUp, when there may be no thread yet.
        if (thread)
            thread->Stop();
        thread.Reset();
        loader.Reset();
        FileSystem::Shutdown();
    }

    // Blocks until the loop has run the program loads. It is kept out of SetUp so that a test can
    // hold the loop first and call this from another thread.
    void CreatePrograms() { programs = new ScreenPrograms(owner.Get(), device.device.get(), device.context.get()); }

    // A kSize x kSize RGBA texture that shaders read, from 0xRRGGBBAA texels.
    Owned<ID3D11ShaderResourceView> SourceTexture(const std::vector<uint32_t>& texels)
    {
        // The texels are split into bytes because R8G8B8A8 wants red first in memory, while a
        // little-endian copy of 0xRRGGBBAA would put alpha first.
        std::vector<uint8_t> bytes;
        for (uint32_t t : texels)
            for (int i = 0; i < 4; ++i)
                bytes.push_back(Channel(t, i));
        D3D11_TEXTURE2D_DESC desc{kSize, kSize, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                                  D3D11_BIND_SHADER_RESOURCE, 0, 0};
        // One row is kSize * 4 = 16 bytes. The caller must pass kSize * kSize texels, as creation
        // reads that many rows of that length from the vector.
        D3D11_SUBRESOURCE_DATA data{bytes.data(), kSize * 4, 0};
        Owned<ID3D11Texture2D> texture;
        // EXPECT is used since a function that returns a value cannot contain ASSERT.
        EXPECT_EQ(device.device->CreateTexture2D(&desc, &data, Into(texture)), S_OK);
        Owned<ID3D11ShaderResourceView> view;
        // The view keeps its own reference to the texture, so the local handle may end with this
        // function.
        EXPECT_EQ(device.device->CreateShaderResourceView(texture.get(), nullptr, Into(view)), S_OK);
        return view;
    }

    // The viewport matches the whole target with depth from 0 to 1, which together with the
    // constants of SelectKey makes quad coordinates equal to pixels. Without a depth view, the
    // stencil states have nothing to test against.
    void BindTarget(ID3D11RenderTargetView* view, ID3D11DepthStencilView* depth = nullptr)
    {
        device.context->OMSetRenderTargets(1, &view, depth);
        const D3D11_VIEWPORT viewport{0, 0, float(kSize), float(kSize), 0, 1};
        device.context->RSSetViewports(1, &viewport);
    }

    // A quad over target pixels [x0, x1) x [y0, y1) with the whole texture, in the vertex colour (R8G8B8A8
    // bytes in memory order), drawn as two triangles through the vertex ring.
    void DrawQuad(float x0, float y0, float x1, float y1, uint32_t rgba, ID3D11ShaderResourceView* texture)
    {
        // Red goes to the lowest byte so that it comes first in little-endian memory, as the
        // vertex layout expects: 0xFFFFFF80 becomes 0x80FFFFFF.
        const uint32_t colour = uint32_t(Channel(rgba, 0)) | uint32_t(Channel(rgba, 1)) << 8
                                | uint32_t(Channel(rgba, 2)) << 16 | uint32_t(Channel(rgba, 3)) << 24;
        // The texture's v grows downwards along with y, so texel row 0 lands on the topmost row of
        // the quad.
        const QuadVertex tl{x0, y0, colour, 0, 0}, tr{x1, y0, colour, 1, 0}, bl{x0, y1, colour, 0, 1},
            br{x1, y1, colour, 1, 1};
        // Both triangles run clockwise on the screen and share the edge from top right to bottom
        // left, so each covered pixel is drawn once. This matters with blending, where a second
        // hit would change the result.
        const QuadVertex vertices[6] = {tl, tr, bl, bl, tr, br};
        const BatchRun run{nullptr, vertices, sizeof(QuadVertex), 6, texture, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST,
                           nullptr, 0, nullptr};
        ImmediateDraw::Submit(*owner, run);
    }

    // Applies the state key and binds the vertex constants in one command; there are no pixel
    // constants. CreatePrograms must have run, and the selection stays in force for the draws that
    // follow.
    void SelectKey(uint64_t key)
    {
        const ScreenVertexConstants vertex = OrthographicScreenConstants(float(kSize), float(kSize));
        VertexProgramConstantsCommand(programs.Get(), key, &vertex, nullptr).Execute();
    }

    // Declared first and so destroyed last, after the objects below that were made on it.
    GpuTestDevice device;
    RefPtr<ResourceLoader> loader;
    RefPtr<LoopThread> thread;
    RefPtr<GraphicsContext> owner;
    // Null until CreatePrograms runs.
    RefPtr<ScreenPrograms> programs;
};


TEST_F(ScreenProgramsDraw, CreationWaitsForTheLoopThenHasEveryProgramAndState)
{
    // The loop is held busy: the creation must not finish before the loads queued behind it have run.
    Event open;
    // The event lives on this stack frame while the loop waits on it. Joining the creator before
    // the test goes on ensures that the loop has passed the wait, since the loads come after it in
    // the queue.
    open.Create();
    loader->PostCall(&open, [](void* gate) { static_cast<Event*>(gate)->Wait(INFINITE); });
    WaitWatch watch;
    WatchedThread creator(watch, [&] { CreatePrograms(); });
    // A failure here must not leave the test, because the loop would stay blocked and the creator
    // unjoined; hence EXPECT and not ASSERT.
    EXPECT_TRUE(watch.UntilWaiting(creator)) << "created before the resource loop ran the loads";
    open.Set();
    creator.Join();
    // The creator thread writes this member, so it is read only after the join.
    ASSERT_TRUE(programs);

    for (uint32_t i = 0; i < ScreenPrograms::kVertexProgramCount; ++i) {
        // ASSERT, because the next lines dereference the program.
        ASSERT_NE(programs->VertexProgram(i), nullptr) << i;
        EXPECT_EQ(programs->VertexProgram(i)->State(), uint32_t(kResourceLoaded)) << programs->VertexProgramPath(i).CStr();
        // Checked apart from the state, because DeviceGraphics hands back null when the device
        // refuses the bytes.
        EXPECT_NE(programs->VertexProgram(i)->Shader(), nullptr) << programs->VertexProgramPath(i).CStr();
    }
    for (uint32_t i = 0; i < ScreenPrograms::kPixelProgramCount; ++i) {
        ASSERT_NE(programs->PixelProgram(i), nullptr) << i;
        EXPECT_EQ(programs->PixelProgram(i)->State(), uint32_t(kResourceLoaded)) << programs->PixelProgramPath(i).CStr();
        EXPECT_NE(programs->PixelProgram(i)->Shader(), nullptr) << programs->PixelProgramPath(i).CStr();
    }
    EXPECT_NE(programs->InputLayout(), nullptr);
    for (uint32_t i = 0; i < ScreenPrograms::kSamplerCount; ++i)
        EXPECT_NE(programs->Sampler(i), nullptr) << i;
    for (uint32_t i = 0; i < ScreenPrograms::kBlendCount; ++i)
        EXPECT_NE(programs->BlendState(i), nullptr) << i;
    for (uint32_t i = 0; i < ScreenPrograms::kRasterizerCount; ++i)
        EXPECT_NE(programs->RasterizerState(i), nullptr) << i;
    for (uint32_t i = 0; i < ScreenPrograms::kDepthStencilCount; ++i)
        EXPECT_NE(programs->DepthStencilState(i), nullptr) << i;
}

TEST_F(ScreenProgramsDraw, CopyKeysDrawTheirConversionOfTheSource)
{
    CreatePrograms();
    // Red follows x and green follows y, so no two texels are equal and a flipped or shifted copy
    // shows up. The largest values are 190, 200, 155 and 0xD0, all within a byte.
    std::vector<uint32_t> texels;
    for (UINT y = 0; y < kSize; ++y)
        for (UINT x = 0; x < kSize; ++x)
            texels.push_back(Rgba(10 + 60 * x, 20 + 60 * y, 5 + 25 * (x + y), 0x40 + 0x30 * x));
    Owned<ID3D11ShaderResourceView> source = SourceTexture(texels);

    // The keys differ only in the pixel program field from bit 14 up: 0xC441 selects 3, 0x10441
    // selects 4, 0x14441 selects 5, 0x8441 selects 2 and 0x18441 selects 6. The shared 0x441 sets
    // both sampler fields to 1.
    struct Case {
        uint64_t key;
        const char* what;
        uint32_t (*expected)(uint32_t texel);
    } cases[] = {
        {0x441, "plain copy", [](uint32_t t) { return t; }},
        {0xC441, "colour with alpha one", [](uint32_t t) { return (t & 0xFFFFFF00u) | 0xFF; }},
        {0x10441, "one channel", [](uint32_t t) { return Rgba(Luma(t), Luma(t), Luma(t), Luma(t)); }},
        {0x14441, "one channel with alpha", [](uint32_t t) { return Rgba(Luma(t), Luma(t), Luma(t), Channel(t, 3)); }},
        // Depth is stored reversed: the copy gives back 1 minus the first channel.
        {0x8441, "depth",
         [](uint32_t t) {
             // The result fills all four channels: a first channel of 10 gives 245 everywhere,
             // alpha included.
             const uint32_t z = 255 - Channel(t, 0);
             return Rgba(z, z, z, z);
         }},
        {0x18441, "anti-aliasing preparation", [](uint32_t t) { return (t & 0xFFFFFF00u) | uint32_t(Luma(t)); }},
    };
    for (const Case& c : cases) {
        // A new target for each case, so that no case can pass on pixels drawn by the one before.
        Target target = MakeTarget(device.device.get(), kSize, kSize);
        BindTarget(target.view.get());
        SelectKey(c.key);
        // White leaves the sampled colour unscaled. The blend field of these keys is 0, so the
        // source alpha is written and not used for blending.
        DrawQuad(0, 0, kSize, kSize, 0xFFFFFFFF, source.get());
        const std::vector<uint8_t> image = ReadBack(device.device.get(), device.context.get(), target.texture.get());
        // Checked before PixelAt indexes into the bytes.
        ASSERT_EQ(image.size(), size_t(kSize * kSize * 4));
        for (UINT y = 0; y < kSize; ++y)
            for (UINT x = 0; x < kSize; ++x)
                ExpectNear(PixelAt(image, kSize, x, y), c.expected(texels[y * kSize + x]), c.what, x, y);
    }
}

TEST_F(ScreenProgramsDraw, BlurReadsItsStepCountAndTapsFromThe144ByteBlock)
{
    CreatePrograms();
    // Columns alternate between two colours; a horizontal pass with the centre at 0.5 and one tap pair of
    // 0.25 one texel away averages each pixel with both neighbours (clamped at the edges).
    std::vector<uint32_t> texels;
    // Even columns are (0, 100, 200) and odd ones (200, 100, 0). Green is equal everywhere, so it
    // stays at 100 only if the weights used add up to 1.
    for (UINT y = 0; y < kSize; ++y)
        for (UINT x = 0; x < kSize; ++x)
            texels.push_back(x % 2 ? Rgba(200, 100, 0, 255) : Rgba(0, 100, 200, 255));
    Owned<ID3D11ShaderResourceView> source = SourceTexture(texels);
    ScreenBlurConstants blur = {};
    // The block is filled as one flat array: tap i has its offset at 3 + 2i and its weight at 4 +
    // 2i, so tap 2 starts at index 7. The rest stays zero.
    float* values = &blur.values[0][0];
    values[0] = 1.0f / kSize; // texel step x
    values[1] = 0.0f;
    values[2] = 2.0f;         // taps
    values[3] = 0.0f;         // tap 0 offset, weight
    values[4] = 0.5f;
    values[5] = 1.0f;         // tap 1 offset, weight
    values[6] = 0.25f;
    values[7] = 9.0f;         // tap 2: past the count, never read
    values[8] = 9.0f;
    const ScreenVertexConstants vertex = OrthographicScreenConstants(float(kSize), float(kSize));

    Target target = MakeTarget(device.device.get(), kSize, kSize);
    BindTarget(target.view.get());
    // The key selects pixel program 8 and sampler 1 in both fields. That sampler clamps and does
    // not filter, which gives whole texel values and repeats the edge column.
    BlurProgramConstantsCommand(programs.Get(), 0x20441, &vertex, &blur).Execute();
    DrawQuad(0, 0, kSize, kSize, 0xFFFFFFFF, source.get());
    std::vector<uint8_t> image = ReadBack(device.device.get(), device.context.get(), target.texture.get());
    // Column 1 is 0.5 x 200 + 0.25 x 0 + 0.25 x 0 = 100 in red. Column 2 reaches the same value
    // the other way round, as 0.5 x 0 + 0.25 x 200 twice.
    ExpectNear(PixelAt(image, kSize, 1, 0), Rgba(100, 100, 100, 255), "blur between two columns", 1, 0);
    ExpectNear(PixelAt(image, kSize, 2, 2), Rgba(100, 100, 100, 255), "blur between two columns", 2, 2);
    // The right neighbour of column 3 is clamped to column 3 itself: red is 0.5 x 200 + 0.25 x 0 +
    // 0.25 x 200 = 150, and blue is 0.25 x 200 = 50 from the left neighbour alone.
    ExpectNear(PixelAt(image, kSize, 3, 1), Rgba(150, 100, 50, 255), "blur at the clamped edge", 3, 1);

    // The one-channel form writes the luminance of the same result.
    Target mono = MakeTarget(device.device.get(), kSize, kSize);
    BindTarget(mono.view.get());
    // This command carries no vertex block, so the quad is still placed by the constants that the
    // previous command bound. Run on its own, it would need them bound first.
    BlurPixelConstantsCommand(programs.Get(), 0x24441, nullptr, &blur).Execute();
    DrawQuad(0, 0, kSize, kSize, 0xFFFFFFFF, source.get());
    image = ReadBack(device.device.get(), device.context.get(), mono.texture.get());
    const int y = Luma(Rgba(100, 100, 100, 255));
    ExpectNear(PixelAt(image, kSize, 1, 0), Rgba(y, y, y, y), "one-channel blur", 1, 0);
}

TEST_F(ScreenProgramsDraw, AntiAliasingLeavesAFlatFrameAlone)
{
    CreatePrograms();
    const std::vector<uint32_t> flat(kSize * kSize, Rgba(40, 120, 200, 255));
    Owned<ID3D11ShaderResourceView> source = SourceTexture(flat);
    // The first pass keeps the colour and puts the luminance into alpha, here 105 for (40, 120,
    // 200), as input for the second pass.
    Target prepared = MakeTarget(device.device.get(), kSize, kSize);
    BindTarget(prepared.view.get());
    SelectKey(0x18441);
    DrawQuad(0, 0, kSize, kSize, 0xFFFFFFFF, source.get());

    Owned<ID3D11ShaderResourceView> preparedView;
    ASSERT_EQ(device.device->CreateShaderResourceView(prepared.texture.get(), nullptr, Into(preparedView)), S_OK);
    Target result = MakeTarget(device.device.get(), kSize, kSize);
    // Binding the new target also unbinds the prepared texture as output. Direct3D does not let a
    // texture be read by a shader while it is still a render target.
    BindTarget(result.view.get());
    const ScreenVertexConstants vertex = OrthographicScreenConstants(float(kSize), float(kSize));
    const float w = float(kSize), h = float(kSize);
    // Seven rows of four floats make the 112-byte pixel block. The entries divided by w or h are
    // distances in texture coordinates, where 1 / w = 0.25 is one pixel.
    const float fxaa[7][4] = {{1 / w, 1 / h, 0, 0},         {-0.5f / w, -0.5f / h, 0.5f / w, 0.5f / h},
                              {-2 / w, -2 / h, 2 / w, 2 / h}, {8 / w, 8 / h, -4 / w, -4 / h},
                              {1, -1, 0.25f, -0.25f},         {0.75f, 0.125f, 0.0625f, 0},
                              {0.5f, 0.125f, 0.05f, 0}};
    // 0x1C009 selects vertex program 2 and pixel program 7, with sampler 0, which filters linearly
    // and clamps.
    ScreenProgramConstantsCommand(programs.Get(), 0x1C009, &vertex, fxaa).Execute();
    // The vertex colour does not reach the anti-aliased frame.
    DrawQuad(0, 0, kSize, kSize, 0x00000000, preparedView.get());
    const std::vector<uint8_t> image = ReadBack(device.device.get(), device.context.get(), result.texture.get());
    // The expected alpha is 255 and not the 105 that was read, so the pass must write alpha one
    // and not hand on the luminance.
    for (UINT y = 0; y < kSize; ++y)
        for (UINT x = 0; x < kSize; ++x)
            ExpectNear(PixelAt(image, kSize, x, y), Rgba(40, 120, 200, 255), "flat frame", x, y);
}

TEST_F(ScreenProgramsDraw, StencilStatesWriteAndTestTheirMaskedBits)
{
    CreatePrograms();
    Owned<ID3D11ShaderResourceView> red = SourceTexture(std::vector<uint32_t>(kSize * kSize, Rgba(255, 0, 0, 255)));
    Owned<ID3D11ShaderResourceView> green = SourceTexture(std::vector<uint32_t>(kSize * kSize, Rgba(0, 255, 0, 255)));
    Target target = MakeTarget(device.device.get(), kSize, kSize);
    // The format must carry stencil bits, since the whole test rests on them.
    D3D11_TEXTURE2D_DESC depthDesc{kSize, kSize, 1, 1, DXGI_FORMAT_D24_UNORM_S8_UINT, {1, 0}, D3D11_USAGE_DEFAULT,
                                   D3D11_BIND_DEPTH_STENCIL, 0, 0};
    Owned<ID3D11Texture2D> depth;
    ASSERT_EQ(device.device->CreateTexture2D(&depthDesc, nullptr, Into(depth)), S_OK);
    Owned<ID3D11DepthStencilView> depthView;
    ASSERT_EQ(device.device->CreateDepthStencilView(depth.get(), nullptr, Into(depthView)), S_OK);
    BindTarget(target.view.get(), depthView.get());
    const float blue[4] = {0, 0, 1, 1};
    device.context->ClearRenderTargetView(target.view.get(), blue);
    // Only the stencil is cleared, to 0. Depth stays unset, which does no harm because the
    // depth-stencil entries used here have the depth test off.
    device.context->ClearDepthStencilView(depthView.get(), D3D11_CLEAR_STENCIL, 1.0f, 0);

    // Each value is widened before its shift: a reference of 0xFF from bit 27 reaches bit 34 and
    // would lose its top bits in 32-bit arithmetic.
    const auto key = [](uint32_t blend, uint32_t depthStencil, uint32_t reference) {
        return 0x441ull | uint64_t(blend) << 18 | uint64_t(depthStencil) << 22 | uint64_t(reference) << 27;
    };
    // Blend 1 writes no colour; depth-stencil 4 replaces the stencil of the left half under mask 0x03.
    SelectKey(key(1, 4, 0xFF));
    // Reference 0xFF under write mask 0x03 leaves 0x03 in columns 0 and 1, and 0 in the others.
    // The colour stays blue, otherwise the blend below would start from red.
    DrawQuad(0, 0, kSize / 2, kSize, 0xFFFFFFFF, red.get());
    // Blend 5 with depth-stencil 12: half-transparent red only where stencil bit 0x02 equals the reference.
    SelectKey(key(5, 12, 0x02));
    // On the left 0x03 & 0x02 equals the reference and passes; on the right 0 does not. The test
    // states keep the stencil, so the later draws still find 0x03.
    DrawQuad(0, 0, kSize, kSize, 0xFFFFFF80, red.get());
    std::vector<uint8_t> image = ReadBack(device.device.get(), device.context.get(), target.texture.get());
    // Alpha blends with the same factors: 0.5 x 0.5 + 1 x 0.5.
    const uint32_t blended = Rgba(128, 0, 127, 191);
    ExpectNear(PixelAt(image, kSize, 0, 1), blended, "blended where bit 0x02 is set", 0, 1);
    ExpectNear(PixelAt(image, kSize, 3, 1), Rgba(0, 0, 255, 255), "left alone elsewhere", 3, 1);

    // Bit 0x01 was written by the same draw (mask 0x03): depth-stencil 11 passes on the left only, and
    // depth-stencil 20 (not equal under 0x01) on the right only.
    SelectKey(key(0, 11, 0x01));
    // The top two rows only. On the left 0x03 & 0x01 is 1 and equals the reference, so green is
    // written; on the right the pixels stay blue.
    DrawQuad(0, 0, kSize, kSize / 2, 0xFFFFFFFF, green.get());
    SelectKey(key(0, 20, 0x01));
    // The bottom two rows with the opposite test: the left is refused and keeps the blended
    // colour, the right turns green. The two draws do not overlap, so one read back serves both.
    DrawQuad(0, kSize / 2, kSize, kSize, 0xFFFFFFFF, green.get());
    image = ReadBack(device.device.get(), device.context.get(), target.texture.get());
    ExpectNear(PixelAt(image, kSize, 1, 0), Rgba(0, 255, 0, 255), "equal under 0x01, left top", 1, 0);
    ExpectNear(PixelAt(image, kSize, 3, 0), Rgba(0, 0, 255, 255), "equal under 0x01, right top", 3, 0);
    ExpectNear(PixelAt(image, kSize, 1, 3), blended, "not equal under 0x01, left bottom", 1, 3);
    ExpectNear(PixelAt(image, kSize, 3, 3), Rgba(0, 255, 0, 255), "not equal under 0x01, right bottom", 3, 3);
}

TEST_F(ScreenProgramsDraw, StateStackSavesClearsAndRestoresTheFlaggedGroups)
{
    CreatePrograms();
    // The texel values do not matter here; the test only compares which view is bound.
    Owned<ID3D11ShaderResourceView> view = SourceTexture(std::vector<uint32_t>(kSize * kSize, 0));
    ID3D11DeviceContext* context = device.context.get();
    ID3D11ShaderResourceView* bound = view.get();
    // Slots other than 0 are used, so that a save or restore that shifts the slots would be
    // noticed.
    context->PSSetShaderResources(3, 1, &bound);
    ID3D11SamplerState* sampler = programs->Sampler(6);
    context->PSSetSamplers(5, 1, &sampler);
    context->RSSetState(programs->RasterizerState(2));

    RenderStateStack stack;
    // This push saves and leaves the bindings alone; the next one saves its groups and then clears
    // them. The views are in both, the samplers only in the second, the rasterizer only in the
    // first.
    stack.Push(context, RenderStateStack::kPixelViews | RenderStateStack::kRasterizer, false);
    stack.Push(context, RenderStateStack::kPixelViews | RenderStateStack::kPixelSamplers, true);
    ID3D11ShaderResourceView* views[16];
    ID3D11SamplerState* samplers[16];
    // The Get calls add a reference to each object they return. Cleared slots give null, so
    // nothing has to be released after this pair.
    context->PSGetShaderResources(0, 16, views);
    context->PSGetSamplers(0, 16, samplers);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(views[i], nullptr) << "cleared view " << i;
        EXPECT_EQ(samplers[i], nullptr) << "cleared sampler " << i;
    }
    ID3D11RasterizerState* rasterizer = nullptr;
    context->RSGetState(&rasterizer);
    EXPECT_EQ(rasterizer, programs->RasterizerState(2)) << "a group not flagged for clearing stays";
    if (rasterizer)
        rasterizer->Release();

    // Changed on purpose, so that a pop which wrongly touched the rasterizer would be visible.
    context->RSSetState(nullptr);
    // Undoes the second push: the view returns to slot 3 and the sampler to slot 5.
    stack.Pop(context);
    context->PSGetShaderResources(3, 1, views);
    context->PSGetSamplers(5, 1, samplers);
    EXPECT_EQ(views[0], view.get());
    EXPECT_EQ(samplers[0], sampler);
    context->RSGetState(&rasterizer);
    EXPECT_EQ(rasterizer, nullptr) << "the last push did not save the rasterizer";
    // Undoes the first push, which did save the rasterizer, so the null set above gives way to
    // state 2.
    stack.Pop(context);
    context->RSGetState(&rasterizer);
    EXPECT_EQ(rasterizer, programs->RasterizerState(2));
    // Drops the references that the last Get calls added. The null checks keep this step valid
    // when an expectation above has failed.
    for (IUnknown* object : {static_cast<IUnknown*>(views[0]), static_cast<IUnknown*>(samplers[0]),
                             static_cast<IUnknown*>(rasterizer)})
        if (object)
            object->Release();
    EXPECT_EQ(stack.Depth(), 0u);
    stack.Pop(context); // an empty stack changes nothing
}

} // namespace
