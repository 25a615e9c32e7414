#pragma once
// The drawing and render-thread operations that a profiler display uses: translucent boxes in a quad ring,
// lines and shapes in a vertex batch, and labelled values in the font. Boxes are flushed before the batch,
// so they lie under lines and texts. The drawing operations and Flush run on the render thread.
#include <cstdint>

#include "engine/app/RenderLoop.h"
#include "engine/core/QuadRing.h"
#include "engine/core/RefCounted.h"

// The 2D vertex batch the overlay draws its lines through (the text system's generic batch).
class ProfilerBatch {
public:
    virtual ~ProfilerBatch() = default;
    // count vertices of primitive (a Direct3D topology) with texture (may be null); null when full.
    virtual QuadVertex* AllocVertices(GpuTexture* texture, uint32_t primitive, uint32_t count) = 0;
    // Submits the queued segments to the render block.
    virtual void SubmitQueued() = 0;
};

// The font the overlay writes with.
class ProfilerFont {
public:
    virtual ~ProfilerFont() = default;
    // Width of the text from the glyph metrics.
    virtual float MeasureWidth(const char* text) = 0;
    // The text with its top-left corner at (x, y).
    virtual void DrawText(const char* text, float x, float y, uint32_t colour) = 0;
};

// Maps (x, y) to (m[0][0] x + m[0][1] y + m[0][2], m[1][0] x + m[1][1] y + m[1][2]).
struct Transform2x3 {
    float m[2][3];
};

class ProfilerOverlay : public RefCounted {
public:
    // The ring grows by this many quads over its initial size when the overlay is made.
    static constexpr uint32_t kRingQuads = 1152;
    static constexpr uint32_t kBatchVertices = 7650;
    static constexpr uint32_t kGraphPoints = 418;
    static constexpr uint32_t kBoxColour = 0x80000000;
    static constexpr uint32_t kShapeColour = 0xFFFF0000;
    static constexpr uint32_t kGraphColour = 0xFF00FF00;
    static constexpr uint32_t kLabelColour = 0xFFFFFFFF;
    static constexpr uint32_t kLineStrip = 3;

    // Posts go to loop (null: posts fail).
    ProfilerOverlay(QuadRenderer* quadRenderer, ProfilerBatch* batch, ProfilerFont* font, RenderLoop* loop);
    ~ProfilerOverlay() override;

    using Call = void (*)(void* target, uint32_t a, uint32_t b);
    using Call0 = void (*)(void* target);

    // A 20-byte command calling function with target and two words on the render thread.
    bool PostCall(Call function, void* target, uint32_t a, uint32_t b);
    // A 12-byte command calling function with one context word.
    bool PostCall(Call0 function, void* context);
    // Starts a kind-1 command; the caller writes its extra bytes through the returned writer.
    RenderLoop* BeginCall(void* context, RenderLoop::CallFunction function, uint32_t extraBytes);
    // Another 20-byte command carrying four words: function, target and two words.
    bool PostWords(Call function, void* target, uint32_t a, uint32_t b);

    // A half-transparent black box of width x height under transform.
    void DrawBox(float width, float height, const Transform2x3& transform);
    // A red line through the points under transform.
    void DrawShape(const float (*points)[2], uint32_t count, const Transform2x3& transform);
    // A green line through the 418 points of a graph under transform.
    void DrawGraph(const float (*points)[2], const Transform2x3& transform);
    // The label at (x + 1, y + 14) and the value right-aligned to end 2 units before x + 210.
    void DrawLabel(const char* label, const char* value, float x, float y);
    // Draws the pending boxes at once, then submits the batch's queued segments.
    void Flush();

    QuadRing* Ring() const { return ring.Get(); }

private:
    void DrawLine(const float (*points)[2], uint32_t count, const Transform2x3& transform, uint32_t colour);

    RefPtr<QuadRing> ring;
    ProfilerBatch* batch;
    ProfilerFont* font;
    RenderLoop* loop;
};
