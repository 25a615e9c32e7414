#pragma once
// The quad ring's renderer over the engine's graphics context: on the render thread each run of quads is
// copied into the context's vertex ring as two triangles a quad and drawn with the run's texture at pixel
// slot 0, under whatever screen program the commands before it selected.
#include <vector>

#include "engine/core/RefCounted.h"
#include "engine/render/QuadRenderer.h"

class GraphicsContext;

class ScreenQuadRenderer final : public QuadRenderer {
public:
    explicit ScreenQuadRenderer(GraphicsContext* context);

    // Runs larger than one vertex-ring buffer are drawn in parts. The ring's counter drops by the whole
    // run once its vertices are copied, also when the context has no rings and nothing is drawn.
    void DrawQuads(const QuadDrawRecord& record) override;

private:
    RefPtr<GraphicsContext> context;
    std::vector<QuadVertex> triangles; // render thread only
};
