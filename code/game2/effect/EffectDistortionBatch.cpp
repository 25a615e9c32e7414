/*
 * Builds a fixed set of single-vertex primitives once and hands their addresses to the batch, so
 * the setters only rewrite vertex data in place for the next draw.
 */
#include "game2/effect/EffectDistortionBatch.h"

#include "game2/effect/FilmFilter.h"

EffectDistortionBatch* EffectDistortionBatch::Create(int32_t vertexCount)
{
    if (vertexCount < 1)
        return nullptr;
    return new EffectDistortionBatch(vertexCount);
}

EffectDistortionBatch::EffectDistortionBatch(int32_t vertexCount)
    : count(vertexCount), vertices(new EffectVertex[size_t(vertexCount)])
{
    batch.Setup(EffectPrimBatch::kTriangles, FilmFilter::ScreenCopy(), true, true);
    // Array order is what groups corners into triangles: vertices 0 to 2 form the first, 3 to 5
    // the second.
    for (int32_t i = 0; i < count; ++i)
        batch.Add(&vertices[i]);
}

void EffectDistortionBatch::SetVertex(int32_t index, const Vec3& position, float u, float v)
{
    if (!Holds(index))
        return;
    vertices[index].position = position;
    vertices[index].uv = {u, v};
}

void EffectDistortionBatch::SetVertexColour(int32_t index, const float rgba[4])
{
    if (!Holds(index))
        return;
    vertices[index].color = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void EffectDistortionBatch::StepPrimitives()
{
    batch.Update();
}

void EffectDistortionBatch::DrawBatch()
{
    batch.Draw();
}

void EffectDistortionBatch::ReleaseBatch()
{
    // The object no longer exists after this call, so the caller must drop its pointer.
    batch.Reset();
    delete this;
}
