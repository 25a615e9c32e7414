/*
 * Selects a screen program set-up by key, then copies each constant block into the owner's ring
 * and binds what the write returned to that block's stage.
 */
#include "engine/render/ProgramConstantsCommands.h"

#include "engine/render/GraphicsContext.h"
#include "engine/render/ScreenPrograms.h"

void ApplyProgramConstants(ScreenPrograms* programs, uint64_t key, const void* vertexBlock, uint32_t vertexBytes,
                           const void* pixelBlock, uint32_t pixelBytes)
{
    if (programs == nullptr)
        return;
    // Comes before the ring check, so the programs are selected even when no constants can be
    // bound.
    programs->Apply(key);
    GraphicsContext* owner = programs->Owner();
    // A ring that was never built has no context to bind through.
    if (owner == nullptr || owner->Constants().Context() == nullptr)
        return;
    if (vertexBytes != 0)
        owner->BindVertexConstants(owner->Constants().WriteConstants(vertexBlock, vertexBytes));
    if (pixelBytes != 0)
        owner->BindPixelConstants(owner->Constants().WriteConstants(pixelBlock, pixelBytes));
}
