#pragma once
// The frame presenter's renderer over the renderer's own targets and commands: the frame targets are
// real colour and depth targets, and their binds, clears and resolves, the back buffer's bind and clear
// and the block submits are render commands in the render loop's open block.
//
// The full-screen passes that draw with the built-in screen programs through the quad ring (the copy into
// a pillar- or letter-boxed back buffer, FXAA, frame-buffer copies and blurs, movie frames, the state
// stack around them) need those programs, which the renderer does not load yet: until it does, those
// calls write nothing, and the frame reaches the screen through the resolve of a multisampled target.
#include "engine/app/FramePresenterSeams.h"
#include "engine/render/RenderTargets.h"

class PresenterRenderTargets final : public PresenterRenderer {
public:
    RefPtr<PresenterTarget> CreateColorTarget(const char* name, int32_t width, int32_t height, uint32_t format,
                                              uint32_t samples) override;
    RefPtr<PresenterTarget> CreateDepthTarget(const char* name, int32_t width, int32_t height,
                                              uint32_t samples) override;
    void SubmitBlock() override;
    void BindBackBuffer(int32_t outputWidth, int32_t outputHeight) override;
    void ClearBackBuffer(const float colour[4]) override;
    void Resolve(PresenterTarget* source, PresenterTarget* destination, uint32_t format) override;
    void BindTarget(PresenterTarget* colour, PresenterTarget* depth) override;
    void ClearFrame(PresenterTarget* colour, PresenterTarget* depth, const float colour4[4], float depth1) override;

    // The screen-program passes (see above).
    void BindTexture(PresenterTexture*, const PresenterRect&) override {}
    void SetOrthographic(float, float) override {}
    void SetPipeline(uint32_t, const float (*)[4], uint32_t) override {}
    void SetBlurPass(uint32_t, const BlurParameters&) override {}
    void DrawQuad(PresenterTarget*, const PresenterRect&, const PresenterRect&) override {}
    void FlushQuads() override {}
    void SaveState(uint32_t, bool) override {}
    void RestoreState() override {}
    void BindMovieSamplers() override {}
};
