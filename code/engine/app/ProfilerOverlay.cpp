#include "engine/app/ProfilerOverlay.h"

#include "engine/render/RenderCommand.h"

namespace {

void Apply(const Transform2x3& t, float x, float y, float* outX, float* outY)
{
    *outX = t.m[0][0] * x + t.m[0][1] * y + t.m[0][2];
    *outY = t.m[1][0] * x + t.m[1][1] * y + t.m[1][2];
}

} // namespace

ProfilerOverlay::ProfilerOverlay(QuadRenderer* quadRenderer, ProfilerBatch* batch, ProfilerFont* font, RenderLoop* loop)
    : ring(QuadRing::Create(quadRenderer, "profiler")), batch(batch), font(font), loop(loop)
{
    ring->Grow(kRingQuads);
}

ProfilerOverlay::~ProfilerOverlay() = default;

bool ProfilerOverlay::PostCall(Call function, void* target, uint32_t a, uint32_t b)
{
    using Command = RenderCallCommand<void, uint32_t, uint32_t>;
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
    // Quad corners run top-left, bottom-left, bottom-right, top-right.
    const float corners[4][4] = {{0, 0, 0, 0}, {0, height, 0, 1}, {width, height, 1, 1}, {width, 0, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        QuadVertex& v = quad->corners[i];
        Apply(transform, corners[i][0], corners[i][1], &v.x, &v.y);
        v.colour = kBoxColour;
        v.u = corners[i][2];
        v.v = corners[i][3];
    }
}

void ProfilerOverlay::DrawLine(const float (*points)[2], uint32_t count, const Transform2x3& transform,
                               uint32_t colour)
{
    if (batch == nullptr || count == 0)
        return;
    QuadVertex* vertices = batch->AllocVertices(nullptr, kLineStrip, count);
    if (vertices == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        Apply(transform, points[i][0], points[i][1], &vertices[i].x, &vertices[i].y);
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
    font->DrawText(value, x + 210.0f - 2.0f - font->MeasureWidth(value), y + 14.0f, kLabelColour);
}

void ProfilerOverlay::Flush()
{
    // The overlay draws on the render thread, which may not queue commands to itself: its boxes are drawn
    // at once.
    if (ring->Pending() != 0)
        ring->Flush(true);
    if (batch)
        batch->SubmitQueued();
}
