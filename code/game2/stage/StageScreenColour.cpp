/*
 * Keeps one colour word that callers change through a reference, and queues a callback that reads
 * the word when it runs, so a write made after queueing still counts.
 */
#include "game2/stage/StageScreenColour.h"

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// Over the stage and its effects, under the result word.
constexpr int32_t kScreenColourPriority = 200;
constexpr float kColourScreenHeight = 480.0f;

void DrawScreenColour(void*)
{
    const uint32_t colour = StageScreenColour();
    GameDraw2D* draw = GameDraw();
    // Tested again here because the alpha may have dropped to 0 since queueing; 0xFF000000 is red
    // with alpha 0 and fills nothing.
    if ((colour & 0xFFu) == 0 || draw == nullptr)
        return;
    draw->FillRect2D(colour, 0.0f, 0.0f, float(GcCurrentAspect().screenWidth2D), kColourScreenHeight);
}

} // namespace

uint32_t& StageScreenColour()
{
    static uint32_t colour = 0;
    return colour;
}

void QueueStageScreenColour()
{
    if ((StageScreenColour() & 0xFFu) != 0)
        TaskManager::QueueDrawCallback(kScreenColourPriority, DrawScreenColour, nullptr);
}
