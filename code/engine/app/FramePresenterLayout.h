#pragma once
// The frame presenter's pure computations: where the picture sits in the window, the width of the virtual
// screen the game draws for, the Gaussian taps of the copy blur, the pipeline keys of the frame-buffer
// copies, the keyboard's console pad bits, the pointer in virtual-screen units, the movie rectangle, the
// FXAA constants and the multisample probe.
#include <cstdint>

#include "platform/d3d11/D3D11.h"

struct KeyStates;

// Output pixels; right and bottom are the far edges.
struct PresenterViewport {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// The viewport inside an output of width x height: a 4:3 picture when forced or when the output is nearer
// 4:3 than 16:9, else 16:9 when forced, else the whole output; pillar-boxed when the output is wider than
// the picture, letter-boxed otherwise, and centred. An output without area is taken whole.
PresenterViewport ComputePresenterViewport(int32_t width, int32_t height, bool force43, bool force169);

// The game draws for a screen 480 units high; its width follows the viewport's shape but is never below
// 854. The scale corrects 16:9 layouts for that width.
constexpr int32_t kVirtualScreenHeight = 480;
constexpr int32_t kMinimumVirtualWidth = 854;
int32_t ComputeVirtualWidth(int32_t viewportWidth, int32_t viewportHeight);
float VirtualHorizontalScale(int32_t virtualWidth);

// Built-in pipelines of the renderer that the presenter selects (upper word 0).
enum PresenterPipeline : uint32_t {
    kPipelineMovie = 0x4001,
    kPipelineCopy = 0x441,
    kPipelineDepthCopy = 0x8441,
    kPipelineFxaa = 0x18441,
    kPipelineCopyBack = 0x1C009,
    kPipelineBlurHorizontal = 0x20441,
    kPipelineBlurVertical = 0x24441,
};

// The console's pixel formats as the frame-buffer copy reads them.
constexpr int32_t kGxPixelFormatColour = 1;
constexpr int32_t kGxPixelFormatDepth = 3;

// The conversion pipeline of a colour copy kind (1, 3, 4, 6); 0 for any other kind, which draws nothing.
uint32_t CopyKindPipelineKey(int32_t kind);

// The blur pass parameters, copied whole into each pass command.
struct BlurTap {
    float offset;
    float weight;
};
struct BlurParameters {
    float texelStep[2];
    float tapCount;
    BlurTap taps[16];
};

// The taps of a copy blur and the level they were built for (100, which no level maps to, before the
// first build).
struct BlurState {
    BlurParameters parameters = {};
    int32_t cachedLevel = 100;
};

// Whether a copy at this blur level blurs: levels up to 5 count as 5, and from 40 the radius is too small.
// Rebuilds the taps only when the level differs from the cached one. The texel step is left to the pass.
bool PrepareBlurTaps(int32_t level, BlurState& state);

// The console pad bit of the first of down, R, up, L, Y, B, X, A whose key went down in this update; 0
// when none did.
uint32_t KeyboardPadBits(const KeyStates& keys);

// The mouse position (client pixels) clamped into the viewport and scaled to virtual-screen units
// (virtual width x 480). False for a viewport without area.
bool MapPointerToVirtual(float mouseX, float mouseY, const PresenterViewport& viewport, int32_t virtualWidth,
                         float* x, float* y);

// Whether the mouse, clamped into the viewport, lies in [min, max) of a virtual-screen rectangle given by
// centre and half sizes. Alignment (low 7 bits) 1 moves the rectangle right by half of the width beyond
// 854, 2 by all of it.
bool PointerInVirtualRect(float mouseX, float mouseY, const PresenterViewport& viewport, int32_t virtualWidth,
                          float centreX, float centreY, float halfWidth, float halfHeight, uint32_t alignment);

// The movie's destination in viewport pixels: full width, the movie's own shape, a quarter of the spare
// height above it.
struct MovieRect {
    float left;
    float top;
    float right;
    float bottom;
};
MovieRect ComputeMovieRect(int32_t viewportWidth, int32_t viewportHeight);

// The FXAA pass's pixel constants for a w x h frame: one zero float4, then the seven of the shader.
void ComputeFxaaConstants(float width, float height, float constants[8][4]);

// The largest sample count (8 at most) that both the depth format 40 and the colour format 87 support as
// multisampled targets (and 87 as resolve source); 1 when either lacks them. A failing support query
// leaves the count where it is.
uint32_t ProbeMaxSampleCount(ID3D11Device& device);
