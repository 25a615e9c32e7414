/*
 * Gathers a profiler display's boxes in a quad ring and its lines in a vertex batch, and draws
 * both when Flush is called, so a box or line stays pending until then. Shapes and graphs share
 * one line routine and differ in colour and point count. Calls for the render thread are written
 * as commands into the render loop, and they report false or null when there is no loop.
 */
#include "engine/app/ProfilerOverlay.h"

#include "engine/render/RenderCommand.h"
#include "engine/text/GenericBatch.h"

ProfilerOverlay::ProfilerOverlay(QuadRenderer* quadRenderer, ProfilerFont* font, RenderLoop* loop)
    : ring(QuadRing::Create(quadRenderer, "profiler")), batch(new VertexBatch("profiler", quadRenderer)), font(font),
      loop(loop)
{
    ring->Grow(kRingQuads);
    batch->Grow(kBatchVertices);
}

ProfilerOverlay::~ProfilerOverlay()
{
    batch.Reset();
    ring.Reset();
}

bool ProfilerOverlay::PostCall(Call function, void* target, uint32_t a, uint32_t b)
{
    using Command = RenderCallCommand<void, uint32_t, uint32_t>;
    // The two words add 8 bytes to the 12 of a call without arguments, which holds only with
    // 4-byte pointers.
    static_assert(sizeof(Command) == 20);
    return loop && loop->WriteCommand<Command>(target, function, a, b);
}

bool ProfilerOverlay::PostCall(Call0 function, void* context)
{
    using Command = RenderCallCommand<void>;
    return loop && loop->WriteCommand<Command>(context, function);
}

RenderLoop* ProfilerOverlay::BeginCall(void* context, RenderLoop::CallFunction function, uint32_t extraBytes)
{
    return loop ? loop->BeginCallCommand(context, function, extraBytes) : nullptr;
}

bool ProfilerOverlay::PostWords(Call function, void* target, uint32_t a, uint32_t b)
{
    return PostCall(function, target, a, b);
}

void ProfilerOverlay::DrawBox(float width, float height, const Transform2x3& transform)
{
    Quad* quad = ring->AllocQuad(nullptr);
    // The box spans (0, 0) to (width, height) in its own space; the transform alone places it on
    // the screen.
    GenericBatch::WriteQuad(quad->corners, 0.0f, 0.0f, width, height, kBoxColour, transform, 0.0f, 0.0f, 1.0f, 1.0f);
}

void ProfilerOverlay::DrawLine(const float (*points)[2], uint32_t count, const Transform2x3& transform,
                               uint32_t colour)
{
    if (count == 0)
        return;
    // One strip joins the points in order, so 418 points give 417 segments.
    BatchVertex* vertices = batch->AllocVertices(ring->Renderer()->WhiteTexture(), kLineStrip, count);
    // Without vertices from the batch the line is dropped and the rest of the display still draws.
    if (vertices == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        TransformPoint(transform, points[i][0], points[i][1], &vertices[i].x, &vertices[i].y);
        vertices[i].colour = colour;
        vertices[i].u = 0.0f;
        vertices[i].v = 0.0f;
    }
}

void ProfilerOverlay::DrawShape(const float (*points)[2], uint32_t count, const Transform2x3& transform)
{
    DrawLine(points, count, transform, kShapeColour);
}

void ProfilerOverlay::DrawGraph(const float (*points)[2], const Transform2x3& transform)
{
    DrawLine(points, kGraphPoints, transform, kGraphColour);
}

void ProfilerOverlay::DrawLabel(const char* label, const char* value, float x, float y)
{
    if (font == nullptr)
        return;
    font->DrawText(label, x + 1.0f, y + 14.0f, kLabelColour);
    // With x = 100 and a value 30 wide, the text starts at 278 and ends at 308.
    font->DrawText(value, x + 210.0f - 2.0f - font->MeasureWidth(value), y + 14.0f, kLabelColour);
}

void ProfilerOverlay::Flush()
{
    // The overlay draws on the render thread, which may not queue commands to itself: its boxes are drawn
    // at once.
    if (ring->Pending() != 0)
        ring->Flush(true);
    batch->Flush();
}
