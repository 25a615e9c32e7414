// The MAIN task's play draw over the stage manager and the model passes. The stage manager's own draw
// decides in which of its states the stage is drawn; the MAIN task only orders the passes around it.
#include "game2/system/main/PlayDraw.h"

#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/stage/StageDrawParams.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/PlayDrawPort.h"
#include "game2/system/script/ScriptOwnedObjects.h"

namespace {

class PlayDraw final : public PlayDrawPort {
public:
    bool CutsceneRunning() override
    {
        CutscenePort* cutscene = MainPortSet.cutscene;
        return cutscene != nullptr && cutscene->IsRunning();
    }
    // The stage's areas are drawn by the stage manager's own pass, behind its area-drawing byte, so that
    // no area is drawn twice in a frame.
    void DrawStageAreas() override {}
    void DrawStage() override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->Draw();
    }
    // The script model objects; the event-area circles queue their own draws.
    void DrawScriptObjects() override
    {
        if (ScriptOwnedObjects* objects = GetScriptOwnedObjects())
            objects->DrawObjects();
    }
    // No script instance, game utility or late stage pass of this program has a draw of its own in the
    // play pass (the script's displays are its task's draw): these passes draw nothing.
    void DrawScript() override {}
    void ShadowPass() override { ModelShadowPass::Draw(); }
    void DrawModelList(int32_t list) override
    {
        ModelDrawList::Flush(list == 2 ? ModelDrawList::kList2 : ModelDrawList::kList1, false, false);
    }
    int32_t DrawOrder() override { return StageDraw().drawOrder; }
    void DrawGameUtilities() override {}
    void DrawStageLate() override {}
};

PlayDraw g_draw;

} // namespace

void InstallPlayDraw()
{
    MainPortSet.draw = &g_draw;
}
