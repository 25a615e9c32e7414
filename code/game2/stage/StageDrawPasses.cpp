/*
 * Forwards each world pass to the draw functions of the actor list, the shadow pass and the model
 * draw list, and keeps the pointer to the current job mini-game, which is borrowed and never
 * deleted here.
 */
#include "game2/stage/StageDrawPasses.h"

#include "game2/actor/ActorList.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class GamePasses final : public StageDrawPasses {
public:
    void DrawActors() override { ActorList::DrawAll(); }
    void ShadowPass() override { ModelShadowPass::Draw(); }
    void FlushModelLists() override
    {
        // Both list bits go in one call, so neither list waits for a separate flush.
        ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
    }
};

constinit ServiceSlot<StageDrawPasses, GamePasses> g_passes;
StageJobGame* g_job = nullptr;

} // namespace

StageDrawPasses& StagePasses()
{
    return g_passes.Get();
}

void SetStagePasses(StageDrawPasses* passes)
{
    g_passes.Set(passes);
}

StageJobGame* StageJob()
{
    return g_job;
}

void SetStageJob(StageJobGame* game)
{
    g_job = game;
}
