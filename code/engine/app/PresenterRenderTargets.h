#pragma once
// The frame presenter's renderer over the renderer's own targets and commands. The frame targets are
// real colour and depth targets; every operation is written as render commands into the render loop's
// open block: target binds, clears and resolves, the back buffer's bind and clear, the built-in screen
// programs selected by key with their constant blocks, full-screen quads through the quad ring "quads",
// and the save and restore of the bound state around copies and movie frames.
//
// The screen programs and the graphics context the quads draw through are started after the render
// device and the resource loop (StartScreenPasses); until then the passes bind targets and clear, but
// select no program and draw no quad.
#include "engine/app/FramePresenterSeams.h"
#include "engine/core/QuadRing.h"
#include "engine/render/FrameCommands.h"
#include "engine/render/RenderStateStack.h"
#include "engine/render/ScreenConstants.h"

class QuadRenderer;
class ScreenPrograms;

// A frame-buffer copy's destination as the renderer draws into it.
class PresenterTexture {
public:
    virtual ~PresenterTexture() = default;
    virtual ID3D11RenderTargetView* TargetView() = 0;
};

// The renderer's colour target behind a handle made by PresenterRenderTargets::CreateColorTarget.
ColorTarget* PresenterColourTarget(PresenterTarget* target);

class PresenterRenderTargets final : public PresenterRenderer {
public:
    PresenterRenderTargets() = default;
    ~PresenterRenderTargets() override;

    // Main thread: the passes draw with programs through a quad ring over quadRenderer from here on.
    void StartScreenPasses(ScreenPrograms* programs, QuadRenderer* quadRenderer);

    RefPtr<PresenterTarget> CreateColorTarget(const char* name, int32_t width, int32_t height, uint32_t format,
                                              uint32_t samples) override;
    RefPtr<PresenterTarget> CreateDepthTarget(const char* name, int32_t width, int32_t height,
                                              uint32_t samples) override;
    // Waits until the render thread has run every command so far: the targets are rebuilt next, and the
    // commands hold the ones they replace without a count.
    void SubmitBlock() override;
    void BindBackBuffer(int32_t outputWidth, int32_t outputHeight) override;
    void ClearBackBuffer(const float colour[4]) override;
    void Resolve(PresenterTarget* source, PresenterTarget* destination, uint32_t format) override;
    void BindTarget(PresenterTarget* colour, PresenterTarget* depth) override;
    void BindTexture(PresenterTexture* texture, const PresenterRect& rect) override;
    void SetOrthographic(float width, float height) override;
    void SetPipeline(uint32_t key, const float (*constants)[4], uint32_t constantCount) override;
    void SetBlurPass(uint32_t key, const BlurParameters& parameters) override;
    void DrawQuad(PresenterTarget* source, const PresenterRect& sourceRect, const PresenterRect& destination) override;
    void FlushQuads() override;
    void SaveState(uint32_t groups, bool clear) override;
    void RestoreState() override;
    void ClearFrame(PresenterTarget* colour, PresenterTarget* depth, const float colour4[4], float z) override;
    void BindMovieSamplers() override;

    QuadRing* Quads() const { return quads.Get(); }

private:
    RefPtr<ScreenPrograms> programs;
    RefPtr<QuadRing> quads;
    // The projection of the last bind or orthographic set, for the next program selected.
    ScreenVertexConstants projection = OrthographicScreenConstants(0.0f, 0.0f);
    // Read by the render thread's frame clears; changed only after SubmitBlock has waited.
    FrameTargets frameTargets;
    RenderStateStack stateStack;
};
