#pragma once
// The engine's quad renderer over its graphics context: the renderer that the quad rings and the 2D
// batches draw through on the render thread. It owns a 1 x 1 white texture, whose view untextured 2D
// primitives are drawn with, and the shared index buffer of 0x80000 quads (six 32-bit indices a quad:
// v, v+2, v+1, v, v+3, v+2 for the quad's first vertex v), built once at construction. Draws go under
// whatever screen program the commands before them selected.
#include <vector>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/render/BatchDrawTarget.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/QuadRenderer.h"

class GraphicsContext;
class ScreenPrograms;

class ScreenQuadRenderer final : public QuadRenderer {
public:
    static constexpr uint32_t kQuadCapacity = 0x80000;
    static constexpr uint32_t kIndexCount = kQuadCapacity * 6;

    // Makes the white texture and the quad index buffer on the render device; before the device has
    // started both stay empty. programs may be null: the draws never select a program themselves.
    ScreenQuadRenderer(GraphicsContext* context, ScreenPrograms* programs);
    ~ScreenQuadRenderer() override;

    // Runs larger than one vertex-ring buffer are drawn in parts. The ring's counter drops by the whole
    // run once its vertices are copied, also when the context has no rings and nothing is drawn.
    void DrawQuads(const QuadDrawRecord& record) override;
    // Without rings to draw through, only lowers the run's counters.
    void DrawRun(const BatchRun& run) override;
    GpuTexture* WhiteTexture() override { return &whiteTexture; }

    GpuTexture& SecondTexture() { return secondTexture; }
    GraphicsContext* Context() const { return context.Get(); }
    ScreenPrograms* Programs() const { return programs.Get(); }
    ID3D11Buffer* QuadIndexBuffer() const { return quadIndexBuffer; }
    uint32_t QuadCapacity() const { return quadCapacity; }
    uint32_t IndexCount() const { return indexCount; }
    const String& Name() const { return name; }
    // The run draws' view of this renderer.
    BatchDrawTarget DrawTarget() const;

private:
    GpuTexture whiteTexture;
    GpuTexture secondTexture;
    RefPtr<GraphicsContext> context;
    uint32_t quadCapacity = kQuadCapacity;
    String name{"NONAME"};
    RefPtr<ScreenPrograms> programs;
    uint32_t indexCount = kIndexCount;
    ID3D11Buffer* quadIndexBuffer = nullptr;
    std::vector<QuadVertex> triangles; // render thread only
};
