#pragma once
// The render layer: the game library's immediate-mode drawing front over the graphics emulation. It keeps
// one global render state, all zero before GcRenderInit: the video mode and its two frame buffers, the
// projection mode, camera and perspective, the scissor, fog, the depth mode, the selected blend,
// colour-combiner and vertex presets, the textures bound through it and the 2D aspect handling. Game code
// reads its fields directly and writes a few (aspect correction, the sprite-batch counters, the z state).
// Everything here runs on the main thread; nothing is torn down before the process ends.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GcTexture;

// The console's video-mode record, owned by whoever passes it to GcRenderInit.
struct GcVideoMode {
    uint32_t tvMode;
    uint16_t fbWidth;
    uint16_t efbHeight;
    uint16_t xfbHeight;
    uint16_t viXOrigin;
    uint16_t viYOrigin;
    uint16_t viWidth;
    uint16_t viHeight;
    uint32_t xfbMode;
    uint8_t fieldRendering;
    uint8_t antiAliasing;
    uint8_t samplePattern[12][2];
    uint8_t vFilter[7];
};

// Every video mode the layer holds is this wide: a 16:9 frame 480 lines high.
constexpr uint16_t kGcFrameWidth = 854;
constexpr uint32_t kGcTextureSlots = 8;

// "None applied" values of the preset and mode fields: the next valid request is always a change.
constexpr int32_t kGcNoProjection = 2;
constexpr int32_t kGcNoBlendPreset = 5;
constexpr int32_t kGcNoTevPreset = 23;
constexpr int32_t kGcNoVertexPreset = 8;
constexpr int32_t kGcAlphaFlagUnset = 255;

struct GcRenderState {
    GcVideoMode* videoMode;
    // Zero-filled external frame buffers of frameBufferSize bytes; the next frame goes to the current one.
    uint8_t* frameBuffers[2];
    uint32_t frameBufferSize;
    uint8_t* currentFrameBuffer;
    // 0 until the first frame end.
    uint8_t frameSwapped;
    int32_t vertexPreset;
    // 0 3D perspective, 1 2D orthographic.
    int32_t projectionMode;
    int32_t blendPreset;
    int32_t tevPreset;
    // 0 to 3: stage scales x1, x2, x4, x1/2; any other value acts as 0.
    int32_t tevColorScale;
    // 0 or 1, read as false or true.
    int32_t alphaFlag;
    int32_t colorFlag;
    // The texture this layer last bound to each slot; GcUnrecordedTexture() when none is recorded.
    GcTexture* boundTextures[kGcTextureSlots];
    Vec3 cameraEye;
    Vec3 cameraTarget;
    Vec3 cameraUp;
    // World to camera.
    Mtx34 view;
    // The view rotation transposed, translation zero: camera-space offsets into world space.
    Mtx34 billboard;
    Mtx44 projection;
    // projection x view, the view extended by the row (0, 0, 0, 1).
    Mtx44 viewProjection;
    // Left, top, right, bottom in console pixels.
    uint32_t scissor[4];
    // Sprites announced by the open sprite batch (0 = none open) and sprites added to it.
    int32_t spriteBatchSize;
    int32_t spriteBatchCount;
    // Vertical, in degrees.
    float fieldOfView;
    float aspect;
    float nearZ;
    float farZ;
    // Depth test on, depth write on, as the draw-state operations last set them.
    uint8_t zState[2];
    // z offset of the 2D position matrix.
    float depth2D;
    uint8_t fogOn;
    // The console fog type, 0 none.
    uint32_t fogType;
    float fogStart;
    float fogEnd;
    uint8_t fogColor[4];
    // The view matrix again, as loaded into position matrix 0.
    Mtx34 viewCopy;
    // Rotation about y that turns an object to face the camera horizontally.
    Mtx34 facing;
    // Eye minus target.
    Vec3 viewVector;
    // When 1, 2D x coordinates and widths are scaled by the aspect entry's x scale.
    uint8_t aspectCorrection;
    int32_t aspectIndex;
    // Stored inverted: see GcSetSceneFlag.
    uint8_t sceneFlag;
};

extern GcRenderState GcRender;

// While nonzero, GcSetZMode does nothing: game code holds the depth mode it chose across model draws.
extern uint8_t GcZModeLock;
// The model drawing code's cull lock: while nonzero, GcSetDrawState leaves the culling mode alone.
extern uint8_t GcModelCullLock;

// The bound-texture value that records no texture (distinct from null, which the frame clear stores).
inline GcTexture* GcUnrecordedTexture() { return reinterpret_cast<GcTexture*>(~uintptr_t(0)); }

// Once, from the game's init: the render state, the graphics emulation (its context, state block, shader
// templates, the pipeline cache file when it opens, and the texture cache), the video mode (the built-in
// one for null), camera, perspective and the vertex formats.
void GcRenderInit(GcVideoMode* mode);
// Forces the record's widths to 854, keeps it, and sets the viewport, scissor, pixel format, copy clear
// and a new pair of zero-filled frame buffers.
void GcSetVideoMode(GcVideoMode* mode);
// Viewport (0, 0, frame-buffer width, embedded height, 0, 1); nothing without a video mode.
void GcApplyViewport();
// The end of a game tick's frame: the emulation's frame-end (draw-done) hook, a submit of the render
// command block, then the other frame buffer becomes current.
void GcEndFrame();

// A flag that the game flow and the cut-scene player set and read; the layer never reads it.
void GcSetSceneFlag(bool on);
bool GcSceneFlag();
