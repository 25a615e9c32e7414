#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FramePresenter.h"
#include "engine/app/Settings.h"
#include "engine/files/MemoryStream.h"

namespace {

class FakeTarget : public PresenterTarget {
public:
    explicit FakeTarget(const char* name) : name(name) {}
    const String& Name() const override { return name; }
    String name;
};

std::string NameOf(PresenterTarget* t)
{
    return t ? t->Name().CStr() : "back";
}

// Records each command as one line of text.
class RecordingRenderer : public PresenterRenderer {
public:
    RefPtr<PresenterTarget> CreateColorTarget(const char* name, int32_t w, int32_t h, uint32_t format,
                                              uint32_t samples) override
    {
        Note("color " + std::string(name) + " " + Size(w, h) + " f" + std::to_string(format) + " s" +
             std::to_string(samples));
        return RefPtr<PresenterTarget>(new FakeTarget(name));
    }
    RefPtr<PresenterTarget> CreateDepthTarget(const char* name, int32_t w, int32_t h, uint32_t samples) override
    {
        Note("depth " + std::string(name) + " " + Size(w, h) + " s" + std::to_string(samples));
        return RefPtr<PresenterTarget>(new FakeTarget(name));
    }
    void SubmitBlock() override { Note("submit"); }
    void BindBackBuffer(int32_t w, int32_t h) override { Note("bind back " + Size(w, h)); }
    void ClearBackBuffer(const float c[4]) override { Note("clear back " + Rgba(c)); }
    void Resolve(PresenterTarget* s, PresenterTarget* d, uint32_t f) override
    {
        Note("resolve " + NameOf(s) + "->" + NameOf(d) + " f" + std::to_string(f));
    }
    void BindTarget(PresenterTarget* c, PresenterTarget* d) override
    {
        Note("bind " + NameOf(c) + (d ? "+" + NameOf(d) : std::string()));
    }
    void BindTexture(PresenterTexture*, const PresenterRect& r) override { Note("bind texture " + Rect(r)); }
    void SetOrthographic(float w, float h) override { Note("ortho " + Size(int32_t(w), int32_t(h))); }
    void SetPipeline(uint32_t key, const float (*constants)[4], uint32_t n) override
    {
        char text[32];
        snprintf(text, sizeof text, "pipeline %#x", key);
        Note(text + (n ? " c" + std::to_string(n) : std::string()));
        if (n)
            lastConstants.assign(&constants[0][0], &constants[0][0] + 4 * n);
    }
    void SetBlurPass(uint32_t key, const BlurParameters& p) override
    {
        char text[64];
        snprintf(text, sizeof text, "blur %#x step %g,%g taps %g", key, p.texelStep[0], p.texelStep[1], p.tapCount);
        Note(text);
    }
    void DrawQuad(PresenterTarget* s, const PresenterRect& from, const PresenterRect& to) override
    {
        Note("draw " + NameOf(s) + " " + Rect(from) + " -> " + Rect(to));
    }
    void FlushQuads() override { Note("flush"); }
    void SaveState(uint32_t groups, bool clear) override
    {
        Note("save " + std::to_string(groups) + (clear ? " clear" : ""));
    }
    void RestoreState() override { Note("restore"); }
    void ClearFrame(PresenterTarget* c, PresenterTarget* d, const float colour[4], float depth) override
    {
        char text[32];
        snprintf(text, sizeof text, " z%g", depth);
        Note("clear frame " + NameOf(c) + "+" + NameOf(d) + " " + Rgba(colour) + text);
    }
    void BindMovieSamplers() override { Note("movie samplers"); }

    void Note(const std::string& line) { log.push_back(line); }
    static std::string Size(int32_t w, int32_t h) { return std::to_string(w) + "x" + std::to_string(h); }
    static std::string Rect(const PresenterRect& r)
    {
        char text[64];
        snprintf(text, sizeof text, "%g,%g,%g,%g", r.left, r.top, r.right, r.bottom);
        return text;
    }
    static std::string Rgba(const float c[4])
    {
        char text[64];
        snprintf(text, sizeof text, "%g,%g,%g,%g", c[0], c[1], c[2], c[3]);
        return text;
    }
    std::vector<std::string> log;
    std::vector<float> lastConstants;
};

class FakeGx : public PresenterGx {
public:
    void CopyClear(float c[4], float* depth) override
    {
        c[0] = 0.25f, c[1] = 0.5f, c[2] = 0.75f, c[3] = 1.0f;
        *depth = 0.25f;
    }
    int32_t PixelFormat() override { return pixelFormat; }
    void FlushBatch() override { log->push_back("gx flush"); }
    void InvalidateRenderState() override { log->push_back("gx invalidate"); }
    void ResetFrameState() override { log->push_back("gx reset"); }
    void ResizeScreenTargets(int32_t bw, int32_t bh, int32_t w, int32_t h) override
    {
        resizes.push_back({bw, bh, w, h});
    }
    void StoreVirtualScreen(int32_t width, float scale) override
    {
        virtualWidth = width;
        this->scale = scale;
    }
    std::vector<std::string>* log = nullptr;
    int32_t pixelFormat = 1;
    std::vector<std::vector<int32_t>> resizes;
    int32_t virtualWidth = 0;
    float scale = 0.0f;
};

class FakeHost : public PresenterHost {
public:
    void OutputSize(int32_t* w, int32_t* h) override
    {
        *w = width;
        *h = height;
    }
    bool AppActive() override { return active; }
    void Flush(bool wait) override { log->push_back(wait ? "flush wait" : "submit block"); }
    RefPtr<File> OpenForReading(const String& path) override
    {
        opened.push_back(path.CStr());
        return openFails ? RefPtr<File>() : RefPtr<File>(new MemoryStream(4));
    }
    void GameFrameClear() override { log->push_back("frame clear hook"); }
    void GameInit() override { log->push_back("init hook"); }
    std::vector<std::string>* log = nullptr;
    int32_t width = 1920;
    int32_t height = 1080;
    bool active = true;
    bool openFails = false;
    std::vector<std::string> opened;
};

class FakeMovie : public PresenterMoviePlayer {
public:
    void PostOpen(File*) override { log->push_back("movie open"); }
    void PostPlay(float volume) override { log->push_back("movie play " + std::to_string(volume)); }
    void PostStop(bool wait) override { log->push_back(wait ? "movie stop wait" : "movie stop"); }
    void PostStateQuery() override { log->push_back("movie query"); }
    void PostDraw(const PresenterRect& s, const PresenterRect& d) override
    {
        log->push_back("movie draw " + RecordingRenderer::Rect(s) + " -> " + RecordingRenderer::Rect(d));
    }
    PresenterRect VideoRect() override { return {0, 0, 1280, 704}; }
    std::vector<std::string>* log = nullptr;
};

class AllSamples : public SampleSupportQuery {
public:
    explicit AllSamples(UINT max) : max(max) {}
    HRESULT CheckFormatSupport(DXGI_FORMAT, UINT* support) override
    {
        *support = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
        return S_OK;
    }
    HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT, UINT count, UINT* levels) override
    {
        *levels = count <= max ? 1 : 0;
        return S_OK;
    }
    UINT max;
};

class FramePresenterTest : public ::testing::Test {
protected:
    FramePresenterTest()
    {
        gx.log = &renderer.log;
        host.log = &renderer.log;
        movie->log = &renderer.log;
    }
    void Start(int32_t antiAliasing, UINT deviceSamples, bool force43 = false)
    {
        settings.SetAntiAliasing(antiAliasing);
        settings.SetForce43(force43);
        AllSamples device(deviceSamples);
        presenter->Init(device, movie.Get());
        renderer.log.clear();
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(renderer.log);
        return out;
    }

    Settings settings;
    RecordingRenderer renderer;
    FakeGx gx;
    FakeHost host;
    RefPtr<FakeMovie> movie{new FakeMovie()};
    RefPtr<FramePresenter> presenter{new FramePresenter(renderer, gx, host, settings)};
};

using Log = std::vector<std::string>;

TEST_F(FramePresenterTest, InitBuildsTargetsForTheViewportAndSamplesThenCallsTheGame)
{
    settings.SetAntiAliasing(4);
    settings.SetForce43(true);
    AllSamples device(4);
    presenter->Init(device, movie.Get());
    EXPECT_EQ(presenter->MaxSampleCount(), 4u);
    EXPECT_EQ(presenter->SampleCount(), 4u);
    EXPECT_EQ(Take(), (Log{"submit", "depth depth_msaa 1440x1080 s4", "color color_msaa 1440x1080 f87 s4",
                           "color color 1440x1080 f87 s1", "color fxaa 1440x1080 f28 s1", "init hook"}));
    EXPECT_EQ(gx.virtualWidth, 854);
    EXPECT_EQ(gx.resizes, (std::vector<std::vector<int32_t>>{
                              {640, 480, 1440, 1080}, {480, 480, 1080, 1080}, {320, 240, 720, 540}, {160, 120, 360, 270}}));

    // FXAA: one sample, no resolve target; more than the device offers is lowered to its maximum.
    struct Case {
        int32_t aa;
        uint32_t inUse;
        bool color;
    };
    for (Case c : {Case{1, 1, false}, Case{0, 0, false}, Case{16, 4, true}, Case{2, 2, true}}) {
        settings.SetAntiAliasing(c.aa);
        presenter->CreateRenderTargets();
        EXPECT_EQ(presenter->SampleCount(), c.inUse) << c.aa;
        EXPECT_EQ(presenter->Color() != nullptr, c.color) << c.aa;
    }
    // The settings' presentation update rebuilds for a new output.
    host.width = 2560;
    settings.SetForce43(false);
    settings.SetForce169(false);
    static_cast<SettingsPresentation&>(*presenter).RequestPresentationUpdate();
    EXPECT_EQ(presenter->Viewport().Width(), 2560);
    EXPECT_EQ(gx.virtualWidth, 1138);
}

TEST_F(FramePresenterTest, PresentResolvesOrDrawsIntoTheViewportAndClearsForTheNextFrame)
{
    Start(4, 4, true); // 1440 x 1080 inside 1920 x 1080: bars
    presenter->Present();
    EXPECT_EQ(Take(), (Log{"bind back 1920x1080", "clear back 0,0,0,1", "resolve color_msaa->color f87",
                           "pipeline 0x441", "draw color 0,0,1440,1080 -> 240,0,1680,1080", "flush",
                           "clear frame color_msaa+depth_msaa 0.25,0.5,0.75,1 z0.75"}));

    settings.SetForce43(false); // whole output: the resolve goes straight to the back buffer
    presenter->CreateRenderTargets();
    Take();
    presenter->Present();
    EXPECT_EQ(Take(), (Log{"bind back 1920x1080", "resolve color_msaa->back f87",
                           "clear frame color_msaa+depth_msaa 0.25,0.5,0.75,1 z0.75"}));

    settings.SetAntiAliasing(1); // single-sample: drawn from color_msaa
    presenter->CreateRenderTargets();
    Take();
    presenter->Present();
    EXPECT_EQ(Take(), (Log{"bind back 1920x1080", "pipeline 0x441", "draw color_msaa 0,0,1920,1080 -> 0,0,1920,1080",
                           "flush", "clear frame color_msaa+depth_msaa 0.25,0.5,0.75,1 z0.75"}));
}

TEST_F(FramePresenterTest, FxaaRunsOnlyWithOneSample)
{
    Start(4, 4);
    presenter->ApplyFxaa();
    EXPECT_TRUE(Take().empty());

    settings.SetAntiAliasing(1);
    presenter->CreateRenderTargets();
    Take();
    presenter->ApplyFxaa();
    EXPECT_EQ(Take(), (Log{"gx invalidate", "bind fxaa", "ortho 1920x1080", "pipeline 0x18441 c8",
                           "draw color_msaa 0,0,1920,1080 -> 0,0,1920,1080", "flush", "bind color_msaa",
                           "pipeline 0x1c009", "draw fxaa 0,0,1920,1080 -> 0,0,1920,1080", "flush"}));
    ASSERT_EQ(renderer.lastConstants.size(), 32u);
    EXPECT_FLOAT_EQ(renderer.lastConstants[4], 1.0f / 1920.0f);
    EXPECT_FLOAT_EQ(renderer.lastConstants[25], 0.125f);
}

TEST_F(FramePresenterTest, CopyToTextureByPixelFormatKindAndBlur)
{
    Start(1, 8);
    const PresenterViewport rect = {10, 20, 330, 260};
    const Log tail = {"bind color_msaa+depth_msaa", "restore", "gx reset", "frame clear hook"};
    auto with = [&](Log head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Log head = {"gx flush", "save 15 clear", "bind texture 0,0,320,240", "ortho 320x240"};

    struct KindCase {
        int32_t kind;
        const char* pipeline;
    };
    for (KindCase c : {KindCase{1, "pipeline 0x10441"}, KindCase{3, "pipeline 0x14441"},
                       KindCase{4, "pipeline 0xc441"}, KindCase{6, "pipeline 0x441"}}) {
        presenter->CopyToTexture(rect, nullptr, c.kind, 100);
        Log expected = head;
        expected.insert(expected.end(), {c.pipeline, "draw color_msaa 10,20,330,260 -> 0,0,320,240", "flush"});
        EXPECT_EQ(Take(), with(expected)) << c.kind;
    }
    presenter->CopyToTexture(rect, nullptr, 2, 100); // unknown kind: nothing drawn, the pass still ends
    EXPECT_EQ(Take(), with(head));

    gx.pixelFormat = 3;
    presenter->CopyToTexture(rect, nullptr, 1, 100);
    Log depth = head;
    depth.insert(depth.end(), {"pipeline 0x8441", "draw depth_msaa 10,20,330,260 -> 0,0,320,240", "flush"});
    EXPECT_EQ(Take(), with(depth));
    gx.pixelFormat = 0;
    presenter->CopyToTexture(rect, nullptr, 1, 100);
    EXPECT_EQ(Take(), with(head));

    gx.pixelFormat = 1;
    presenter->CopyToTexture(rect, nullptr, 1, 5);
    EXPECT_EQ(Take(), with({"gx flush", "save 15 clear", "ortho 320x240", "bind fxaa",
                            "blur 0x20441 step 0.000520833,0 taps 13", "draw color_msaa 10,20,330,260 -> 0,0,320,240",
                            "flush", "bind texture 0,0,320,240", "blur 0x24441 step 0,0.000925926 taps 13",
                            "draw fxaa 0,0,320,240 -> 0,0,320,240", "flush"}));
}

TEST_F(FramePresenterTest, MoviesOpenPlayDrawAndReportTheirState)
{
    Start(1, 8, true);
    settings.SetCutsceneVolume(0.5f);
    EXPECT_EQ(OpenConsoleMovie(*presenter, "movie/op.thp", ".webm"), movie.Get());
    EXPECT_EQ(host.opened, std::vector<std::string>{"movie/op.webm"});
    EXPECT_EQ(Take(), (Log{"movie open", "submit block", "movie play 0.500000", "submit block"}));
    EXPECT_EQ(movie->requestCount, 2);

    // Requests still pending: the requested state answers.
    EXPECT_TRUE(presenter->MoviePlaying());
    movie->processedCount = 2;
    movie->reportedState = PresenterMoviePlayer::kStopped;
    EXPECT_FALSE(presenter->MoviePlaying());
    EXPECT_EQ(Take(), (Log{"movie query", "flush wait", "movie query", "flush wait"}));

    presenter->DrawMovieFrame();
    EXPECT_EQ(Take(), (Log{"save 15 clear", "ortho 1440x1080", "pipeline 0x4001", "movie samplers",
                           "movie draw 0,0,1280,704 -> 0,72,1440,864", "restore", "gx reset", "frame clear hook"}));

    presenter->RequestMovieStop();
    presenter->StopMovie();
    EXPECT_EQ(movie->requestCount, 3);
    EXPECT_EQ(Take(), (Log{"movie stop", "submit block", "movie stop wait", "flush wait"}));

    host.openFails = true;
    EXPECT_EQ(presenter->OpenMovie("missing.webm"), nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(FramePresenterTest, PointerAndKeyQueriesFollowModeAndActivity)
{
    Start(1, 8, true); // viewport 240..1680 x 0..1080, virtual width 854
    uint8_t current[128] = {};
    uint8_t previous[128] = {};
    current[57] = 1;
    current[17] = 1;
    PresenterMouse mouse;
    mouse.x = 960;
    mouse.y = 540;
    presenter->SetInput(KeyStates{128, current, previous}, mouse);

    float x = 0, y = 0;
    ASSERT_TRUE(presenter->PointerPosition(false, &x, &y));
    EXPECT_FLOAT_EQ(x, 427.0f);
    EXPECT_FLOAT_EQ(y, 240.0f);
    EXPECT_TRUE(presenter->PointerInRect(427, 240, 10, 10, 0));
    EXPECT_TRUE(presenter->PageUpHeld());
    EXPECT_FALSE(presenter->PageDownHeld());
    EXPECT_EQ(presenter->KeyboardPadBitsIfActive(), 0x20u);

    presenter->SetKeyboardNavigation(true);
    EXPECT_FALSE(presenter->PointerPosition(false, &x, &y));
    EXPECT_TRUE(presenter->PointerPosition(true, &x, &y));
    EXPECT_FALSE(presenter->PointerInRect(427, 240, 10, 10, 0));
    presenter->SetKeyboardNavigation(false);

    settings.SetPadInUse(true);
    EXPECT_FALSE(presenter->PointerPosition(true, &x, &y));
    settings.SetPadInUse(false);
    host.active = false;
    EXPECT_FALSE(presenter->PointerPosition(true, &x, &y));
    EXPECT_FALSE(presenter->PageUpHeld());
    EXPECT_EQ(presenter->KeyboardPadBitsIfActive(), 0u);
}

} // namespace
