#pragma once
// The drawing and render-thread operations that a profiler display uses: translucent boxes in a quad ring,
// lines and shapes in a vertex batch, and labelled values in the font. Boxes are flushed before the batch,
// so they lie under lines and texts. The drawing operations and Flush run on the render thread.
#include <cstdint>

#include "engine/app/RenderLoop.h"
#include "engine/core/QuadRing.h"
#include "engine/core/RefCounted.h"
#include "engine/text/BatchVertex.h"
#include "engine/text/VertexBatch.h"

// The font the overlay writes with.
class ProfilerFont {
public:
    virtual ~ProfilerFont() = default;
    // Width of the text from the glyph metrics.
    virtual float MeasureWidth(const char* text) = 0;
    // The text with its top-left corner at (x, y).
    virtual void DrawText(const char* text, float x, float y, uint32_t colour) = 0;
};

class ProfilerOverlay : public RefCounted {
public:
    // The ring and the batch grow by this many quads and vertices over their initial sizes when the
    // overlay is made.
    static constexpr uint32_t kRingQuads = 1152;
    static constexpr uint32_t kBatchVertices = 7650;
    static constexpr uint32_t kGraphPoints = 418;
    static constexpr uint32_t kBoxColour = 0x80000000;
    static constexpr uint32_t kShapeColour = 0xFFFF0000;
    static constexpr uint32_t kGraphColour = 0xFF00FF00;
    static constexpr uint32_t kLabelColour = 0xFFFFFFFF;
    static constexpr uint32_t kLineStrip = 3;

    // Posts go to loop (null: posts fail).
    ProfilerOverlay(QuadRenderer* quadRenderer, ProfilerFont* font, RenderLoop* loop);
    // Releases the batch, then the ring.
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
    // Draws the pending boxes at once, then the batch's queued segments.
    void Flush();

    QuadRing* Ring() const { return ring.Get(); }
    VertexBatch* Batch() const { return batch.Get(); }

private:
    void DrawLine(const float (*points)[2], uint32_t count, const Transform2x3& transform, uint32_t colour);

    RefPtr<QuadRing> ring;
    RefPtr<VertexBatch> batch;
    ProfilerFont* font;
    RenderLoop* loop;
};
