// The presenter's passes through the renderer's commands, run by a render loop against the recording
// device: what reaches the context for the final pass, the anti-aliasing passes and a blurred copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PresenterTestDoubles.h"
#include "engine/app/PresenterRenderTargets.h"
#include "engine/app/Settings.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ScreenQuadRenderer.h"
#include "engine/render/ScreenPrograms.h"
#include "engine/render/WindowTarget.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/engine/RenderLoopHarness.h"

namespace {

using namespace presentertest;

// Wraps a bare render target view for CopyToTexture. It keeps the raw pointer and takes no
// reference, so the view's owner has to live until the queued commands have run.
class ViewTexture final : public PresenterTexture {
public:
    explicit ViewTexture(ID3D11RenderTargetView* view) : view(view) {}
    ID3D11RenderTargetView* TargetView() override { return view; }
    ID3D11RenderTargetView* view;
};

// Reads recorded bytes back as floats. Leftover bytes short of a whole float are dropped: a
// 120-byte block gives 30 floats.
std::vector<float> Floats(const std::vector<uint8_t>& bytes)
{
    std::vector<float> out(bytes.size() / 4);
    memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// Each test lets the presenter write commands, calls Run so that the render thread carries them
// out, and only then reads what the context recorded. Before Run the lists may still lack the pass
// under test.
class PresenterPasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started.Started());
        ASSERT_TRUE(loop.Start());
        graphics = new GraphicsContext();
        ASSERT_TRUE(graphics->Create(&started.Fake(), &started.Context()));
        programs = new ScreenPrograms(graphics.Get(), &started.Fake(), &started.Context());
        // The quad renderer comes from a temporary RefPtr that ends with this statement, so it
        // lives on only through a reference taken during the call.
        renderer.StartScreenPasses(programs.Get(), RefPtr<QuadRenderer>(new ScreenQuadRenderer(graphics.Get(), programs.Get())).Get());
        // Both doubles start with a null log and write through it unchecked, so they are wired
        // before a test makes the presenter call them.
        gx.log = &log;
        host.log = &log;
    }
    // Runs the commands still queued while the presenter exists, then drops the presenter with the
    // render loop still running, and stops the loop last.
    void TearDown() override
    {
        Run();
        presenter.Reset();
        loop.Stop();
    }

    // Creates the targets under the given settings and empties the recorded lists, so a test sees
    // only its own pass. Run has to come before the clearing: creation commands carried out later
    // would land in the emptied lists and shift every index the tests use. boundColor is not reset
    // here.
    void Start(int32_t antiAliasing, bool force43)
    {
        settings.SetAntiAliasing(antiAliasing);
        settings.SetForce43(force43);
        presenter->CreateRenderTargets();
        Run();
        Context().calls.clear();
        Context().updates.clear();
        Context().colourClears.clear();
        Context().depthClears.clear();
        Context().pixelViews.clear();
    }
    // Runs everything written so far on the render thread.
    void Run() { loop.loop->FlushBatch(true); }
    RecordingContext& Context() { return started.Context(); }
    // The bytes written into the rings, by size: 80 vertex blocks, 112 and 144 pixel blocks, 120 one quad.
    std::vector<std::vector<float>> Writes(size_t size)
    {
        // Blocks keep the order they were written in, so index 0 belongs to the first pass. Size
        // is the only thing that tells them apart, which is why the tests assert the count before
        // they index.
        std::vector<std::vector<float>> out;
        for (const RecordingContext::Update& update : Context().updates)
            if (update.bytes.size() == size)
                out.push_back(Floats(update.bytes));
        return out;
    }
    static ColorTarget* Colour(PresenterTarget* target) { return PresenterColourTarget(target); }

    StartedFakeDevice started;
    RunningRenderLoop loop;
    RefPtr<GraphicsContext> graphics;
    RefPtr<ScreenPrograms> programs;
    PresenterRenderTargets renderer;
    std::vector<std::string> log;
    FakeGx gx;
    FakeHost host;
    Settings settings;
    // Declared last because it is built from references to the renderer, gx, host and settings:
    // members are constructed in order of declaration and destroyed in reverse.
    RefPtr<FramePresenter> presenter{new FramePresenter(renderer, gx, host, settings)};
};

// The vertices of one quad as drawn: x, y, u, v of each of the six corners.
struct Corner {
    float x, y, u, v;
};
std::vector<Corner> Corners(const std::vector<float>& quad)
{
    std::vector<Corner> out;
    // A vertex is five floats and the third is skipped, so the second corner comes from quad[5],
    // quad[6], quad[8] and quad[9]. Thirty floats give six corners; an incomplete last vertex is
    // left out.
    for (size_t i = 0; i + 5 <= quad.size(); i += 5)
        out.push_back({quad[i], quad[i + 1], quad[i + 3], quad[i + 4]});
    return out;
}

// Compares the extremes over all six corners, so the order of the vertices does not matter. Of the
// texture coordinates only the largest u and v are compared. The ASSERT leaves this helper alone;
// the calling test carries on.
void ExpectCovers(const std::vector<float>& quad, float left, float top, float right, float bottom, float u1, float v1)
{
    const std::vector<Corner> corners = Corners(quad);
    ASSERT_EQ(corners.size(), 6u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, maxU = 0, maxV = 0;
    for (const Corner& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        maxU = std::max(maxU, c.u), maxV = std::max(maxV, c.v);
    }
    EXPECT_EQ(minX, left);
    EXPECT_EQ(maxX, right);
    EXPECT_EQ(minY, top);
    EXPECT_EQ(maxY, bottom);
    EXPECT_FLOAT_EQ(maxU, u1);
    EXPECT_FLOAT_EQ(maxV, v1);
}


TEST_F(PresenterPasses, PresentDrawsTheFrameIntoTheViewportOfTheBackBufferThenClearsForTheNext)
{
    Start(1, true); // 1440 x 1080 inside 1920 x 1080: bars
    presenter->Present();
    Run();
    RecordingContext& context = Context();
    WindowTarget* back = started.Device()->CurrentTarget();
    ASSERT_NE(back, nullptr);

    // Bars, the quad from color_msaa, the shader view given up, the next frame's clear.
    ASSERT_EQ(context.colourClears.size(), 2u);
    EXPECT_EQ(context.colourClears[0].view, back->ColorView());
    EXPECT_EQ(std::vector<float>(context.colourClears[0].colour, context.colourClears[0].colour + 4),
              (std::vector<float>{0, 0, 0, 1}));
    // This colour and the depth below come from FakeGx::CopyClear.
    EXPECT_EQ(context.colourClears[1].view, Colour(presenter->ColorMsaa())->ColorView());
    EXPECT_EQ(std::vector<float>(context.colourClears[1].colour, context.colourClears[1].colour + 4),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    ASSERT_EQ(context.depthClears.size(), 1u);
    EXPECT_EQ(context.depthClears[0].depth, 0.75f) << "1 - the copy-clear depth 0.25, flipped once";

    // Counting starts at the first colour clear, the one for the bars. If there were none the
    // range would be empty and the count of 1 would fail.
    const std::vector<std::string> draws(std::find(context.calls.begin(), context.calls.end(), "clear colour"),
                                         context.calls.end());
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "draw 6 0"), 1);
    ASSERT_EQ(context.pixelViews.size(), 2u);
    EXPECT_EQ(context.pixelViews[0], Colour(presenter->ColorMsaa())->View());
    // The null view takes color_msaa out of the shader slot. Direct3D 11 does not allow a texture
    // to be bound for reading and as a render target at once, and the next frame draws into it
    // again.
    EXPECT_EQ(context.pixelViews[1], nullptr);

    const auto quads = Writes(120);
    ASSERT_EQ(quads.size(), 1u);
    // The bars are (1920 - 1440) / 2 = 240 wide, so the picture runs from 240 to 240 + 1440 =
    // 1680.
    ExpectCovers(quads[0], 240, 0, 1680, 1080, 1, 1);
    const auto vertex = Writes(80);
    ASSERT_EQ(vertex.size(), 1u);
    // Scaling by 2 / 1920 spreads the output width over the two units of clip space; the negative
    // y scale turns pixel rows, which count downwards, the right way up. The output size is used
    // here, not the 1440 of the viewport.
    EXPECT_FLOAT_EQ(vertex[0][0], 2.0f / 1920.0f) << "projection for the output size";
    EXPECT_FLOAT_EQ(vertex[0][5], -2.0f / 1080.0f);
}

TEST_F(PresenterPasses, BothAntiAliasingPassesCarryTheFilterConstants)
{
    Start(1, false);
    presenter->ApplyFxaa();
    Run();
    const int32_t w = presenter->Viewport().Width();
    const int32_t h = presenter->Viewport().Height();
    float rows[8][4];
    ComputeFxaaConstants(float(w), float(h), rows);
    // Row 0 is left out: rows 1 to 7 are 28 floats, the 112 bytes of the pixel block.
    const std::vector<float> expected(&rows[1][0], &rows[1][0] + 28);

    const auto pixel = Writes(112);
    ASSERT_EQ(pixel.size(), 2u) << "preparation, then the filter";
    EXPECT_EQ(pixel[0], expected);
    EXPECT_EQ(pixel[1], expected);
    const auto vertex = Writes(80);
    ASSERT_EQ(vertex.size(), 2u);
    for (const auto& block : vertex) {
        EXPECT_FLOAT_EQ(block[0], 2.0f / float(w));
        // The block's 80 bytes are twenty floats. The last four, behind the sixteen of the matrix,
        // stay zero in both passes.
        EXPECT_EQ(std::vector<float>(block.begin() + 16, block.end()), (std::vector<float>{0, 0, 0, 0}));
    }
    // color_msaa into fxaa, then fxaa back into color_msaa.
    ASSERT_EQ(Context().pixelViews.size(), 4u);
    // The sources stand at entries 0 and 2; the entries after them are not compared.
    EXPECT_EQ(Context().pixelViews[0], Colour(presenter->ColorMsaa())->View());
    EXPECT_EQ(Context().pixelViews[2], Colour(presenter->Fxaa())->View());
    // The filtered picture has to end up in color_msaa, since that is where Present reads the
    // frame from.
    EXPECT_EQ(Context().boundColor, Colour(presenter->ColorMsaa())->ColorView());
}

TEST_F(PresenterPasses, BlurredCopyDrawsBothPassesWithTheTapTableIntoTheDestination)
{
    Start(1, false);
    RefPtr<ColorTarget> destination(new ColorTarget());
    destination->Init(320, 240, String("copy"), DXGI_FORMAT_B8G8R8A8_UNORM, 1);
    // destination keeps the view alive past Run, when the render thread uses it.
    ViewTexture texture(destination->ColorView());
    presenter->CopyToTexture({10, 20, 330, 260}, &texture, 6, 5);
    Run();
    const int32_t w = presenter->Viewport().Width();
    const int32_t h = presenter->Viewport().Height();

    const auto blur = Writes(144);
    ASSERT_EQ(blur.size(), 2u);
    // The first pass steps one texel sideways and the second one texel down, so the two together
    // blur in both directions.
    EXPECT_FLOAT_EQ(blur[0][0], 1.0f / float(w));
    EXPECT_EQ(blur[0][1], 0.0f);
    EXPECT_EQ(blur[1][0], 0.0f);
    EXPECT_FLOAT_EQ(blur[1][1], 1.0f / float(h));
    // The expected taps are the presenter's own table, so this checks that the table reaches the
    // shader block whole, not how its values are computed.
    const BlurParameters& taps = presenter->Blur().parameters;
    for (const auto& block : blur) {
        EXPECT_EQ(block[2], taps.tapCount);
        // Floats 0 and 1 are the step and float 2 the tap count; the table fills floats 3 to 34.
        EXPECT_EQ(std::vector<float>(block.begin() + 3, block.begin() + 35),
                  std::vector<float>(&taps.taps[0].offset, &taps.taps[0].offset + 32));
    }
    // The second pass lands in the destination at its own size; the frame targets come back after.
    const auto quads = Writes(120);
    ASSERT_EQ(quads.size(), 2u);
    // The first pass cuts out the source rectangle, whose right and bottom edges, 330 and 260, are
    // divided by the viewport size. The second reads its source up to the full extent, hence 1 and
    // 1.
    ExpectCovers(quads[0], 0, 0, 320, 240, 330.0f / float(w), 260.0f / float(h));
    ExpectCovers(quads[1], 0, 0, 320, 240, 1, 1);
    const std::vector<std::string>& calls = Context().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "viewport 320x240"), calls.end());
    EXPECT_EQ(Context().boundColor, Colour(presenter->ColorMsaa())->ColorView());
}

} // namespace
