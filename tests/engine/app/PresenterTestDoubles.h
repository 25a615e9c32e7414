/*
 * Lets a test drive a FramePresenter without a window or a movie player and compare the order of
 * its calls as text. RecordingRenderer owns its log, while FakeGx, FakeHost and FakeMovie write
 * through a log pointer that the test has to set before any call that logs. Pointed at the
 * renderer's log, they put their lines into the same sequence as the drawing commands. What the
 * presenter asks for, such as the output size, is answered from plain fields that a test changes
 * beforehand. A few calls leave values in fields instead of a line, so their place in the sequence
 * is not kept.
 */
#pragma once
// Recording stand-ins for what the frame presenter draws through and drives: each call becomes one line of
// text in a shared log.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/FramePresenter.h"
#include "engine/files/MemoryStream.h"
#include "support/engine/FakeD3D11Device.h"

namespace presentertest {


// Carries a name and nothing else. The log identifies targets by that name, so two targets created
// under one name cannot be told apart in it.
class FakeTarget : public PresenterTarget {
public:
    explicit FakeTarget(const char* name) : name(name) {}
    const String& Name() const override { return name; }
    String name;
};

// A null target is written as "back". BindTarget with a null colour target therefore logs "bind
// back", while BindBackBuffer logs the size as well, as in "bind back 1920x1080".
inline std::string NameOf(PresenterTarget* t)
{
    return t ? t->Name().CStr() : "back";
}

// Records each command as one line of text.
class RecordingRenderer : public PresenterRenderer {
public:
    RefPtr<PresenterTarget> CreateColorTarget(const char* name, int32_t w, int32_t h, uint32_t format,
                                              uint32_t samples) override
    {
        // Size, format and sample count survive only in this line, for instance "color fxaa
        // 1920x1080 f87 s1"; the returned target does not hold them. Creation always succeeds.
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
        // The plus sign appears only with a depth target: "bind a+b" against "bind a".
        Note("bind " + NameOf(c) + (d ? "+" + NameOf(d) : std::string()));
    }
    // The texture itself is ignored, so the line shows the rectangle but not which texture was
    // bound.
    void BindTexture(PresenterTexture*, const PresenterRect& r) override { Note("bind texture " + Rect(r)); }
    // The casts cut off fractions: 1919.9 is logged as 1919.
    void SetOrthographic(float w, float h) override { Note("ortho " + Size(int32_t(w), int32_t(h))); }
    // The line gives the key and the number of four-float rows; the values go to lastConstants.
    // Seven rows log " c7" and store 28 floats. With n at 0 the constants pointer is not read and
    // lastConstants keeps the values of an earlier call.
    void SetPipeline(uint32_t key, const float (*constants)[4], uint32_t n) override
    {
        char text[32];
        snprintf(text, sizeof text, "pipeline %#x", key);
        Note(text + (n ? " c" + std::to_string(n) : std::string()));
        if (n)
            lastConstants.assign(&constants[0][0], &constants[0][0] + 4 * n);
    }
    // Logs the step and the tap count but not the taps. %g keeps six significant digits, so a step
    // of 1 / 1920 reads 0.000520833, and expected lines have to be written that way.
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
    // Nothing is saved or restored; only the order of the calls is noted, and an unmatched pair
    // shows up just in the log.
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
    // %g drops needless zeros, so 240.0f reads "240". FakeMovie uses this too, which keeps
    // rectangles alike across the whole log.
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

// Supplies the clear values and pixel format, and records what the presenter passes on.
class FakeGx : public PresenterGx {
public:
    void CopyClear(float c[4], float* depth) override
    {
        // The four channels all differ, so a swapped pair changes the result.
        c[0] = 0.25f, c[1] = 0.5f, c[2] = 0.75f, c[3] = 1.0f;
        *depth = clearDepth;
    }
    int32_t PixelFormat() override { return pixelFormat; }
    void FlushBatch() override { log->push_back("gx flush"); }
    void ResetFrameState() override { log->push_back("gx reset"); }
    void ResizeScreenTargets(int32_t bw, int32_t bh, int32_t w, int32_t h) override
    {
        // Kept as numbers in the order back size, then size, one entry per call.
        resizes.push_back({bw, bh, w, h});
    }
    // The first two arguments are dropped, and a later call overwrites the values of an earlier
    // one.
    void StoreVirtualScreen(int32_t, int32_t, int32_t width, float scale) override
    {
        virtualWidth = width;
        this->scale = scale;
    }
    // Borrowed from the test, which keeps the vector alive for as long as calls arrive.
    std::vector<std::string>* log = nullptr;
    float clearDepth = 0.25f;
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
    // Nothing is flushed or waited for; the text alone tells the two variants apart.
    void Flush(bool wait) override { log->push_back(wait ? "flush wait" : "submit block"); }
    RefPtr<File> OpenForReading(const String& path) override
    {
        // The path is noted before the outcome is chosen, so a failed attempt is listed in opened
        // too. With openFails set the caller gets an empty RefPtr.
        opened.push_back(path.CStr());
        return openFails ? RefPtr<File>() : RefPtr<File>(new MemoryStream(4));
    }
    void GameFrameClear() override { log->push_back("frame clear hook"); }
    void GameFrameBegin() override { log->push_back("frame begin hook"); }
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
    // std::to_string writes six decimals, so a volume of 0.5 reads "movie play 0.500000", unlike
    // the shorter %g form of the rectangles.
    void PostPlay(float volume) override { log->push_back("movie play " + std::to_string(volume)); }
    void PostStop(bool wait) override { log->push_back(wait ? "movie stop wait" : "movie stop"); }
    void PostUpdate() override { log->push_back("movie update"); }
    void PostStateQuery() override { log->push_back("movie query"); }
    void PostDraw(const PresenterRect& s, const PresenterRect& d) override
    {
        log->push_back("movie draw " + RecordingRenderer::Rect(s) + " -> " + RecordingRenderer::Rect(d));
    }
    // Slightly wider than 16:9. Fitted undistorted into 1920 x 1080 it is 1920 * 704 / 1280 = 1056
    // high, which leaves 12 rows above and below.
    PresenterRect VideoRect() override { return {0, 0, 1280, 704}; }
    void DrawVideoTexture(const PresenterRect& d) override
    {
        log->push_back("movie texture -> " + RecordingRenderer::Rect(d));
    }
    void SetVolume(float volume) override { log->push_back("movie volume " + std::to_string(volume)); }
    std::vector<std::string>* log = nullptr;
};

// A device whose colour and depth formats take up to max samples.
struct SampleDevice {
    // Multisampled rendering and resolving are both reported as supported, so max is what differs
    // between two such devices. Depth and colour get the same limit.
    explicit SampleDevice(UINT max)
    {
        device.formatSupport = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
        device.maxSamplesFor[DXGI_FORMAT_D32_FLOAT] = max;
        device.maxSamplesFor[DXGI_FORMAT_B8G8R8A8_UNORM] = max;
    }
    FakeDevice device;
};

} // namespace presentertest
