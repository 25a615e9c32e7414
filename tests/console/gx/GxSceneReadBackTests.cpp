// A small scene drawn the way the game draws: through the graphics entry points on the main thread, with
// the real shader generators and templates, posted through a running render loop to the render device on
// the graphics layer (software rasterizer, offscreen window), and read back from an offscreen target.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxDisplayList.h"
#include "console/gx/GxPipelineBinding.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxRenderState.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxTexCache.h"
#include "console/gx/GxTexObject.h"
#include "console/gx/GxTextureDecode.h"
#include "console/gx/GxVertexState.h"
#include "engine/app/EngineTimer.h"
#include "engine/app/LoopThread.h"
#include "engine/app/RenderLoop.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/GraphicsContext.h"
#include "support/D3d11TestKit.h"
#include "platform/win32/WinUser.h"
#include "support/engine/GxDrawSetUp.h"

namespace {

// The console's 480 lines map one to one onto the target's rows, so that one-pixel points stay one pixel.
constexpr UINT kWidth = 16;
constexpr UINT kHeight = 480;

// Makes the target current and clears it to the colour, on the render thread.
class BindTargetCommand final : public RenderCommand {
public:
    BindTargetCommand(ID3D11RenderTargetView* view, const float* clear) : view(view), clear(clear) {}
    uint32_t Execute() override
    {
        ID3D11DeviceContext* context = D3D11RenderDevice::Instance()->Context();
        context->OMSetRenderTargets(1, &view, nullptr);
        context->ClearRenderTargetView(view, clear);
        return sizeof(*this);
    }

private:
    ID3D11RenderTargetView* view;
    const float* clear;
};

class ReadTargetCommand final : public RenderCommand {
public:
    ReadTargetCommand(ID3D11Texture2D* texture, std::vector<uint8_t>* pixels) : texture(texture), pixels(pixels) {}
    uint32_t Execute() override
    {
        D3D11RenderDevice* device = D3D11RenderDevice::Instance();
        *pixels = ReadBack(device->Device(), device->Context(), texture);
        return sizeof(*this);
    }

private:
    ID3D11Texture2D* texture;
    std::vector<uint8_t>* pixels;
};

class GxSceneReadBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("LP_NUM_THREADS", "2", 0);
        EngineTimer::Init();
        className = "GxSceneReadBack" + std::to_string(getpid());
        WNDCLASSA description{};
        description.lpfnWndProc = DefWindowProcA;
        description.lpszClassName = className.c_str();
        ASSERT_NE(RegisterClassA(&description), 0);
        window = CreateWindowExA(0, className.c_str(), "scene", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(window, nullptr);

        device = new D3D11RenderDevice(window);
        loop = new RenderLoop(device.Get(), 1 << 22, RenderLoop::kJobRingBytes);
        renderThread = new LoopThread(loop.Get());
        ThreadDescriptor render = {kThreadPriorityNormal, 0x40000, "ZQ RenderLoop", kNoPreferredProcessor, 0, 0};
        ASSERT_TRUE(renderThread->Start(&render));
        loop->FlushBatch(true);
        ASSERT_EQ(device->StartError(), nullptr) << device->StartError();

        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())));
        FileSystem::MountProgramFolder();
        graphics = new GraphicsContext();
        ASSERT_TRUE(graphics->Create(device->Device(), device->Context1()));
        GxSetGraphicsContext(graphics.Get());

        GxScreenMetrics screen;
        screen.windowWidth = kWidth;
        screen.windowHeight = kHeight;
        screen.virtualScreenWidth = kWidth;
        screen.viewAspectFactor = 1.0f;
        GxSetScreenMetrics(screen);
        GxStartEmulation();
        started = true;
        target = MakeTarget(device->Device(), kWidth, kHeight);
    }
    void TearDown() override
    {
        if (started) {
            GxFlush();
            loop->FlushBatch(true);
            texture.Reset();
            GxShutdownEmulation();
        }
        if (loop)
            loop->FlushBatch(true);
        target = Target{};
        GxSetGraphicsContext(nullptr);
        graphics.Reset();
        if (renderThread)
            renderThread->Stop();
        FileSystem::Shutdown();
        GxSetScreenMetrics(GxScreenMetrics{});
        if (window != nullptr)
            DestroyWindow(window);
        UnregisterClassA(className.c_str(), nullptr);
    }

    // Binds the target cleared to black as the whole viewport, with the flat draw state.
    void BeginFrame()
    {
        static const float kClear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        loop->WriteCommand<BindTargetCommand>(target.view.get(), kClear);
        GxSetClipSpaceView(kWidth, kHeight);
        GxSetFlatDrawState();
    }

    // Binds, to stage 0, a 4 x 4 console RGBA8 texture of one colour: the block's sixteen AR pairs, then its
    // sixteen GB pairs.
    void BindSolidTexture(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
    {
        std::vector<uint8_t> texels(64);
        for (int i = 0; i < 16; ++i) {
            texels[2 * i] = a, texels[2 * i + 1] = r;
            texels[32 + 2 * i] = g, texels[32 + 2 * i + 1] = b;
        }
        texture = new GxTexObject();
        ASSERT_TRUE(texture->CreateFromConsoleData(texels.data(), uint32_t(texels.size()), 4, 4, kGxTexRGBA8, 0, 0,
                                                   false, false, 0x51));
        GxBindTexture(texture.Get(), 0);
    }

    std::vector<uint8_t> Finish()
    {
        GxFlush();
        std::vector<uint8_t> pixels;
        loop->WriteCommand<ReadTargetCommand>(target.texture.get(), &pixels);
        loop->FlushBatch(true);
        return pixels;
    }

    std::string className;
    HWND window = nullptr;
    RefPtr<D3D11RenderDevice> device;
    RefPtr<RenderLoop> loop;
    RefPtr<LoopThread> renderThread;
    RefPtr<GraphicsContext> graphics;
    RefPtr<GxTexObject> texture;
    Target target;
    bool started = false;
};

void ExpectPixel(const std::vector<uint8_t>& image, UINT x, UINT y, uint32_t want, const char* what)
{
    const uint32_t got = PixelAt(image, kWidth, x, y);
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 3)
            << what << " at (" << x << ", " << y << ")" << std::hex << ": got 0x" << got << ", want 0x" << want;
}

// Clip-space x or y of the centre of pixel p (y grows downwards).
float CentreX(float p)
{
    return -1.0f + 2.0f * (p + 0.5f) / kWidth;
}
float CentreY(float p)
{
    return 1.0f - 2.0f * (p + 0.5f) / kHeight;
}

Mtx34 Translation(float x, float y)
{
    return Mtx34{{{1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, 0}}};
}


// Format 0 as a float position (count code 0: x and y, 1: x, y and z), colour 0 in RGBA8 and one float
// texture coordinate, each direct; one combiner stage of texture times rasterised colour.
void UseTexturedQuadState(uint32_t positionCount)
{
    GxClearVertexDescriptor();
    GxSetVertexDescriptor(9, 1);
    GxSetVertexDescriptor(11, 1);
    GxSetVertexDescriptor(13, 1);
    GxSetVertexAttrFormat(0, 9, positionCount, 4, 0);
    GxSetVertexAttrFormat(0, 11, 1, 5, 0);
    GxSetVertexAttrFormat(0, 13, 1, 4, 0);
    GxSetTexGenCount(1);
    GxSetTexCoordGen(0, 4);
    GxSetTevStageCount(1);
    GxSetTevStageOrder(0, 0, 0, 4);
    GxSetTevModulate();
}

TEST_F(GxSceneReadBack, TexturedQuadStripAndPointsReachTheTarget)
{
    BeginFrame();
    BindSolidTexture(0xFF, 0xFF, 0x80, 0x40);

    // The textured quad, texture times vertex colour, over the top-left quarter.
    UseTexturedQuadState(1);
    const uint32_t grey = 0x808080FF;
    GxBeginPrimitive(0x80, 0, 4);
    GxWrite3f32(-1, 1, 0), GxWriteColor(grey), GxWrite2f32(0, 0);
    GxWrite3f32(0, 1, 0), GxWriteColor(grey), GxWrite2f32(1, 0);
    GxWrite3f32(0, 0, 0), GxWriteColor(grey), GxWrite2f32(1, 1);
    GxWrite3f32(-1, 0, 0), GxWriteColor(grey), GxWrite2f32(0, 1);
    GxEnd();

    // The rasterised colour alone from here on.
    GxSetVertexColourOnly();

    // A strip modelled over the top-left quarter, moved by the position matrix to the top-right one.
    GxLoadPosMatrix(Translation(1, 0), 0);
    const uint32_t green = 0x20C040FF;
    GxBeginPrimitive(0x98, 0, 4);
    GxWrite3f32(-1, 1, 0), GxWriteColor(green);
    GxWrite3f32(-1, 0, 0), GxWriteColor(green);
    GxWrite3f32(0, 1, 0), GxWriteColor(green);
    GxWrite3f32(0, 0, 0), GxWriteColor(green);
    GxEnd();

    // Two one-pixel points in the bottom half, the first under the identity matrix.
    GxLoadPosMatrix(Translation(0, 0), 0);
    const uint32_t blue = 0x3050F0FF;
    GxBeginPrimitive(0xB8, 0, 2);
    GxWrite3f32(CentreX(3), CentreY(300), 0), GxWriteColor(blue);
    GxWrite3f32(CentreX(12), CentreY(400), 0), GxWriteColor(blue);
    GxEnd();

    const std::vector<uint8_t> image = Finish();
    ASSERT_EQ(image.size(), size_t(kWidth * kHeight * 4));
    // Texel (FF, 80, 40, FF) times 128/255.
    for (UINT x : {1u, 6u})
        for (UINT y : {1u, 238u})
            ExpectPixel(image, x, y, 0x804020FF, "textured quad");
    for (UINT x : {9u, 14u})
        for (UINT y : {1u, 238u})
            ExpectPixel(image, x, y, green, "strip");
    ExpectPixel(image, 3, 300, blue, "first point");
    ExpectPixel(image, 12, 400, blue, "second point");
    for (auto [x, y] : {std::pair<UINT, UINT>{4, 300}, {3, 299}, {11, 400}, {12, 401}, {8, 240}})
        ExpectPixel(image, x, y, 0x000000FF, "untouched");
}


// Binds another renderer's programs on the render thread, as the presenter's own passes do between two of the
// game's frames.
class BindForeignProgramsCommand final : public RenderCommand {
public:
    BindForeignProgramsCommand(ID3D11VertexShader* vertex, ID3D11PixelShader* pixel) : vertex(vertex), pixel(pixel) {}
    uint32_t Execute() override
    {
        ID3D11DeviceContext* context = D3D11RenderDevice::Instance()->Context();
        context->VSSetShader(vertex, nullptr, 0);
        context->PSSetShader(pixel, nullptr, 0);
        return sizeof(*this);
    }

private:
    ID3D11VertexShader* vertex;
    ID3D11PixelShader* pixel;
};

// One 2D rectangle over the left half, its texture times a grey vertex colour: the sprite draw's state.
void DrawTexturedRectangle()
{
    UseTexturedQuadState(0);
    const uint32_t grey = 0x808080FF;
    GxBeginPrimitive(0x80, 0, 4);
    GxWrite2f32(-1, 1), GxWriteColor(grey), GxWrite2f32(0, 0);
    GxWrite2f32(0, 1), GxWriteColor(grey), GxWrite2f32(1, 0);
    GxWrite2f32(0, -1), GxWriteColor(grey), GxWrite2f32(1, 1);
    GxWrite2f32(-1, -1), GxWriteColor(grey), GxWrite2f32(0, 1);
    GxEnd();
}

// A frame whose draws all share one pipeline gives the emulation no reason to bind it again; between two
// frames the presenter draws with programs of its own, so the next frame's first draw binds its pipeline anew.
TEST_F(GxSceneReadBack, ATexturedRectangleDrawnAgainInTheNextFrameAfterAnotherPassBoundItsProgramsKeepsItsTexture)
{
    Owned<ID3D11VertexShader> vertex;
    Owned<ID3D11PixelShader> pixel;
    const std::vector<uint8_t> vertexCode = PassVertexCode();
    const std::vector<uint8_t> pixelCode = Code(ShaderCodeStage::Pixel, kColorPixelGlsl);
    ASSERT_EQ(device->Device()->CreateVertexShader(vertexCode.data(), vertexCode.size(), nullptr, Into(vertex)), S_OK);
    ASSERT_EQ(device->Device()->CreatePixelShader(pixelCode.data(), pixelCode.size(), nullptr, Into(pixel)), S_OK);

    BeginFrame();
    BindSolidTexture(0xFF, 0xFF, 0x80, 0x40);
    DrawTexturedRectangle();
    const std::vector<uint8_t> first = Finish();
    ASSERT_EQ(first.size(), size_t(kWidth * kHeight * 4));
    ExpectPixel(first, 2, 100, 0x804020FF, "first frame");

    loop->WriteCommand<BindForeignProgramsCommand>(vertex.get(), pixel.get());
    GxResetFrameState();
    BeginFrame();
    DrawTexturedRectangle();
    const std::vector<uint8_t> second = Finish();
    ASSERT_EQ(second.size(), size_t(kWidth * kHeight * 4));
    // Texel (FF, 80, 40, FF) times 128/255, where the rectangle lies; the right half stays clear.
    for (UINT x : {1u, 6u})
        for (UINT y : {1u, 240u, 478u})
            ExpectPixel(second, x, y, 0x804020FF, "second frame");
    ExpectPixel(second, 12, 240, 0x000000FF, "beside the rectangle");
}

void PutBig16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutBigFloat(std::vector<uint8_t>& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(bits >> shift));
}

// A model's display list: one strip of format 1, each vertex a big-endian 16-bit position index, a normal of
// three signed bytes and two big-endian 16-bit texture coordinates with 10 fraction bits; padded with
// no-operations to 32-byte steps, as the model files keep them.
std::vector<uint8_t> ModelStripList(const std::vector<uint16_t>& corners)
{
    constexpr uint16_t kOne = 1024;
    std::vector<uint8_t> list = {uint8_t(kGxTriangleStrip | 1)};
    PutBig16(list, uint16_t(corners.size()));
    for (size_t i = 0; i < corners.size(); ++i) {
        PutBig16(list, corners[i]);
        list.insert(list.end(), {0, 0, 64});
        PutBig16(list, (i & 1) != 0 ? kOne : 0);
        PutBig16(list, i >= 2 ? kOne : 0);
    }
    list.resize((list.size() + 31) / 32 * 32, 0);
    return list;
}


// The models' path: a display list whose positions come from an indexed array of big-endian floats, drawn
// once from the cache (the list lies in a registered block) and once converted at the call.
TEST_F(GxSceneReadBack, ModelDisplayListsReachTheTargetCachedAndUncached)
{
    BeginFrame();
    BindSolidTexture(0xFF, 0xC0, 0x30, 0x60);

    // The vertex format the model draw sets up.
    GxSetVertexAttrFormat(1, 9, 1, 4, 0);
    GxSetVertexAttrFormat(1, 10, 0, 1, 6);
    GxSetVertexAttrFormat(1, 13, 1, 3, 10);
    GxClearVertexDescriptor();
    GxSetVertexDescriptor(9, 3);
    GxSetVertexDescriptor(10, 1);
    GxSetVertexDescriptor(13, 1);
    GxSetTexGenCount(1);
    GxSetTexCoordGen(0, 4);
    GxSetTevStageCount(1);
    GxSetTevStageOrder(0, 0, 0, 255);
    GxSetTevColorCombine(0, 0, 0, 0, true, 0);
    GxSetTevAlphaCombine(0, 0, 0, 0, true, 0);
    GxSetTevColorInputs(0, 15, 15, 15, 8);
    GxSetTevAlphaInputs(0, 7, 7, 7, 4);

    // The top half's two quarters: corners 0-3 the left one, 4-7 the right one.
    std::vector<uint8_t> positions;
    for (float left : {-1.0f, 0.0f})
        for (auto [x, y] : {std::pair<float, float>{0, 1}, {1, 1}, {0, 0}, {1, 0}}) {
            PutBigFloat(positions, left + x);
            PutBigFloat(positions, y);
            PutBigFloat(positions, 0);
        }
    GxSetArray(9, positions.data(), 12);

    std::vector<uint8_t> cached = ModelStripList({0, 1, 2, 3});
    GxRegisterTextureMemory(cached.data(), uint32_t(cached.size()));
    GxCallDisplayList(cached.data(), uint32_t(cached.size()), false);
    // The first list was converted once into the cache's buffer, not into the ring.
    const GxDisplayList* entry = GxDisplayListCache::Lookup(cached.data(), uint32_t(cached.size()));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->indexCount, 6u);
    const std::vector<uint8_t> uncached = ModelStripList({4, 5, 6, 7});
    GxCallDisplayList(uncached.data(), uint32_t(uncached.size()), true);

    const std::vector<uint8_t> image = Finish();
    GxUnregisterTextureMemory(cached.data());
    ASSERT_EQ(image.size(), size_t(kWidth * kHeight * 4));
    for (UINT y : {1u, 238u}) {
        for (UINT x : {1u, 6u})
            ExpectPixel(image, x, y, 0xC03060FF, "cached list");
        for (UINT x : {9u, 14u})
            ExpectPixel(image, x, y, 0xC03060FF, "uncached list");
    }
    ExpectPixel(image, 8, 300, 0x000000FF, "below the lists");
}

} // namespace
