#pragma once
// What the frame presenter needs of the subsystems it draws through and drives, each behind a narrow
// interface: the renderer's commands (targets, pipelines, resolves, state save and restore, quad draws),
// the graphics emulation's frame state, the movie player and the input states. The application wires the
// real objects; tests give recording fakes.
#include <cstdint>

#include "engine/app/FramePresenterLayout.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

class File;

// A render target made by the renderer (opaque to the presenter).
class PresenterTarget : public RefCounted {
public:
    virtual const String& Name() const = 0;
};

// A texture given by the game as the destination of a frame-buffer copy (opaque to the presenter).
class PresenterTexture;

struct PresenterRect {
    float left;
    float top;
    float right;
    float bottom;
};

// The render-state groups that a copy or movie frame saves and clears: pixel-shader resources and
// samplers (16 slots each), the geometry shader and the rasterizer state.
enum PresenterStateGroup : uint32_t {
    kStatePixelResources = 0x1,
    kStatePixelSamplers = 0x2,
    kStateGeometryShader = 0x4,
    kStateRasterizer = 0x8,
    kStateAll = 0xF,
};

// Each call writes render commands into the open render block (main thread); nothing runs here.
class PresenterRenderer {
public:
    virtual ~PresenterRenderer() = default;
    virtual RefPtr<PresenterTarget> CreateColorTarget(const char* name, int32_t width, int32_t height,
                                                      uint32_t format, uint32_t samples) = 0;
    virtual RefPtr<PresenterTarget> CreateDepthTarget(const char* name, int32_t width, int32_t height,
                                                      uint32_t samples) = 0;
    virtual void SubmitBlock() = 0;
    // The back buffer as target, with an orthographic projection for the output size.
    virtual void BindBackBuffer(int32_t outputWidth, int32_t outputHeight) = 0;
    virtual void ClearBackBuffer(const float colour[4]) = 0;
    // Resolves a multisampled colour target into destination (null: the back buffer).
    virtual void Resolve(PresenterTarget* source, PresenterTarget* destination, uint32_t format) = 0;
    virtual void BindTarget(PresenterTarget* colour, PresenterTarget* depth) = 0;
    // The copy destination as target with rect as viewport.
    virtual void BindTexture(PresenterTexture* texture, const PresenterRect& rect) = 0;
    virtual void SetOrthographic(float width, float height) = 0;
    // Selects a built-in pipeline with the current projection. Constants (may be none): the float4 that
    // completes the vertex block after the projection, then up to seven for the pixel shader.
    virtual void SetPipeline(uint32_t key, const float (*constants)[4], uint32_t constantCount) = 0;
    // A blur pass: pipeline key, then the tap table with its texel step.
    virtual void SetBlurPass(uint32_t key, const BlurParameters& parameters) = 0;
    // One quad through the quad ring: the source rectangle (source pixels) into the destination rectangle.
    virtual void DrawQuad(PresenterTarget* source, const PresenterRect& sourceRect, const PresenterRect& destination) = 0;
    // Flushes the quad ring and unbinds pixel-shader resources.
    virtual void FlushQuads() = 0;
    virtual void SaveState(uint32_t groups, bool clear) = 0;
    virtual void RestoreState() = 0;
    // The next frame's clear of the two multisampled targets: colour to colour4, depth to 1 - z.
    virtual void ClearFrame(PresenterTarget* colour, PresenterTarget* depth, const float colour4[4], float z) = 0;
    // The renderer's first sampler into pixel-shader sampler slots 1 and 2 (video planes).
    virtual void BindMovieSamplers() = 0;
};

// The graphics emulation's frame state that the presenter reads and resets.
class PresenterGx {
public:
    virtual ~PresenterGx() = default;
    virtual void CopyClear(float colour[4], float* depth) = 0;
    virtual int32_t PixelFormat() = 0;
    // Posts a pending draw batch, if any.
    virtual void FlushBatch() = 0;
    // Marks the emulation's state groups dirty and invalidates its cached render state, so that its next
    // draw binds everything again after the presenter's own passes.
    virtual void ResetFrameState() = 0;
    // Resizes every screen-sized target of base size baseWidth x baseHeight to width x height.
    virtual void ResizeScreenTargets(int32_t baseWidth, int32_t baseHeight, int32_t width, int32_t height) = 0;
    // The virtual width and horizontal scale that the game and the emulation read, for a viewport of
    // width x height.
    virtual void StoreVirtualScreen(int32_t width, int32_t height, int32_t virtualWidth, float horizontalScale) = 0;
};

// The movie player's commands and counters. States: 0 stopped, 1 opening, 3 playing.
class PresenterMoviePlayer : public RefCounted {
public:
    enum State : int32_t { kStopped = 0, kOpening = 1, kPlaying = 3 };

    virtual void PostOpen(File* file) = 0;
    virtual void PostPlay(float volume) = 0;
    virtual void PostStop(bool wait) = 0;
    // Shows the pictures that are due by the movie's clock; ends the movie at its last picture.
    virtual void PostUpdate() = 0;
    virtual void PostStateQuery() = 0;
    virtual void PostDraw(const PresenterRect& source, const PresenterRect& destination) = 0;
    // The whole video texture, in its own pixels.
    virtual PresenterRect VideoRect() = 0;
    // The game's own draw of the video texture into destination (screen pixels).
    virtual void DrawVideoTexture(const PresenterRect& destination) = 0;
    // 0 to 1; the movie's sound follows at once.
    virtual void SetVolume(float volume) = 0;

    int32_t requestCount = 0;
    int32_t requestedState = kStopped;
    int32_t reportedState = kStopped;
    int32_t processedCount = 0;
};

// The application around the presenter.
class PresenterHost {
public:
    virtual ~PresenterHost() = default;
    // The output size: windowed, or in full screen the borderless or exclusive size.
    virtual void OutputSize(int32_t* width, int32_t* height) = 0;
    virtual bool AppActive() = 0;
    // Submits the render block; with wait, until the render thread has run it.
    virtual void Flush(bool wait) = 0;
    virtual RefPtr<File> OpenForReading(const String& path) = 0;
    virtual void GameFrameClear() = 0;
    virtual void GameFrameBegin() = 0;
    virtual void GameInit() = 0;
};

// The input states that the frame feeds, as the game-facing queries read them.
struct PresenterMouse {
    float x = 0.0f;     // client pixels
    float y = 0.0f;
    float moveX = 0.0f;
    float moveY = 0.0f;
    float wheel = 0.0f;
    bool buttonHeld[2] = {false, false};
    bool buttonPressed[2] = {false, false};
};
