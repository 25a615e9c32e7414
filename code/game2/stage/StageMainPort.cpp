// The stage manager as the MAIN task, the game flow and the transitions reach it.
#include "game2/stage/StageMainPort.h"

#include "game2/sound/StageMusic.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageObjectFilter.h"
#include "game2/stage/StageReady.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainStagePort.h"

namespace {

class StageMainPort final : public MainStagePort {
public:
    void CreateAndReset() override { StageManager::GetInstance().Reset(); }
    void Update() override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->Update();
    }
    int32_t StageNumber() override { return Manager() != nullptr ? Manager()->stageIndex : -1; }
    const char* StageName() override { return Manager() != nullptr ? Manager()->currentName : ""; }
    int32_t LoadProgress() override { return Manager() != nullptr ? Manager()->loadStep : kLoadNothing; }
    int32_t LoadState() override { return Manager() != nullptr ? Manager()->state : kStageIdle; }
    int32_t ScriptId() override { return Manager() != nullptr ? Manager()->eventScriptId : 0; }
    bool SetUpScriptRunning() override { return Manager() != nullptr && Manager()->SetUpScriptRunning(); }
    bool WaitAreasLoaded() override { return Manager() == nullptr || Manager()->stage.WaitAreasLoaded(); }
    // The flow's argument has no place in a request by number: only the index, the start point, the fade
    // kind and its time are taken.
    void RequestStage(int32_t number, int32_t /*argument*/, int32_t startPoint) override
    {
        if (StageManager* manager = Manager())
            manager->RequestStageByIndex(number, startPoint, -1, 0.0f);
    }
    void SetNextStage(const char* name, int32_t startPoint) override
    {
        if (StageManager* manager = Manager())
            manager->SetNextStage(name, startPoint, false);
    }
    bool RequestStageByName(const char* name, int32_t startPoint, int32_t argument, int32_t flag) override
    {
        StageManager* manager = Manager();
        return manager != nullptr && manager->RequestStage(name, startPoint, argument, flag, StageFadeRequest{});
    }
    void Leave() override
    {
        if (StageManager* manager = Manager())
            manager->ForceLeave();
    }
    bool IsIdle() override { return Manager() == nullptr || Manager()->state == kStageIdle; }
    bool IsStageReady() override { return IsCurrentStageReady(); }
    // The stage's own (wall) collision: the one the actors sweep against.
    bool HasCollisionModel() override { return Manager() != nullptr && Manager()->stage.wallCollision != nullptr; }
    void SetCutsceneHold(bool hold) override
    {
        if (StageManager* manager = Manager())
            manager->cutsceneStartFlag = hold ? 1 : 0;
    }
    // The movie has played: the manager leaves its after-the-movie state idle for the next request.
    void MovieEnded() override
    {
        if (StageManager* manager = Manager(); manager != nullptr && manager->state == kStageAfterMovie)
            manager->state = kStageIdle;
    }
    void ToggleEventSkip() override
    {
        if (StageManager* manager = Manager())
            manager->eventSkip = manager->eventSkip != 0 ? 0 : 1;
    }
    void StartStageMusic(int32_t music) override { PlayStageBgm(music); }
    bool TakeCutsceneHold() override
    {
        StageManager* manager = Manager();
        if (manager == nullptr || manager->cutsceneStartFlag == 0)
            return false;
        manager->cutsceneStartFlag = 0;
        return true;
    }
    // The reset the reveal asks for after putting the player back is the actor manager's pending one.
    void SetCameraReset() override
    {
        if (ActorManager* actors = ActorManager::Instance())
            actors->cameraResetPending = 1;
    }
    void ClearDisplayFlags() override
    {
        if (StageManager* manager = Manager()) {
            manager->stageColourOn = 0;
            manager->stageColourBlend = 0;
        }
    }
    // The stage's load menu of the save transition is the save room's menu.
    void SetLoadMenuState(int32_t state) override
    {
        StageManager* manager = Manager();
        StageSaveRoomServices* room = StageSaveRoom();
        if (manager != nullptr && manager->saveRoomOpen != 0 && room != nullptr)
            room->SetMode(state);
    }
    bool TakeFinishedLoadMenu() override
    {
        StageManager* manager = Manager();
        StageSaveRoomServices* room = StageSaveRoom();
        if (manager == nullptr || manager->saveRoomOpen == 0 || room == nullptr || !room->IsRolledBack())
            return false;
        manager->CloseSaveRoom();
        return true;
    }

private:
    static StageManager* Manager() { return StageManager::Instance(); }
};

StageMainPort g_port;

} // namespace

void InstallStageManager()
{
    MainPortSet.stage = &g_port;
    SetStageObjectFilter(ProgressObjectEnabled);
}
