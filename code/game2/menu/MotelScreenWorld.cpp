#include "game2/menu/MotelScreenWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/flow/GameMovie.h"
#include "game2/system/flow/MainMoviePort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// The shooting mini-game's task class; its create entry is set by the mini-game's own code.
constexpr int32_t kMotelShootingGameEntry = 158;
constexpr int32_t kMotelRoomActorKind = 44;

class NoMotelScreenWorld final : public MotelScreenWorld {
public:
    void FadeToBlack(float) override {}
    void SetBlack(float) override {}
    void SetClear() override {}
    bool ScreenBlack() override { return true; }
    bool FadeDone() override { return true; }
    bool OpenMovie(const char*) override { return false; }
    bool UpdateMovie() override { return false; }
    bool MoviePlaying() override { return false; }
    void StopMovie() override {}
    void SetMovieVolume(float) override {}
    bool MovieInterrupted() override { return false; }
    int32_t MusicOptionVolume() override { return 0; }
    bool StartShootingGame() override { return false; }
    bool ShootingGameRunning() override { return false; }
    void SetStageVisible(bool) override {}
    void SetRoomActorsVisible(bool) override {}
    void MuteBladeHum() override {}
};

Player* MotelPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

class PlayMotelScreenWorld final : public MotelScreenWorld {
public:
    void FadeToBlack(float rate) override
    {
        if (BlackPlane* plane = GameBlackPlane())
            plane->StartAtRate(1, rate);
    }
    void SetBlack(float fadeInRate) override
    {
        BlackPlane* plane = GameBlackPlane();
        if (plane == nullptr)
            return;
        plane->Start(1, 0);
        if (fadeInRate > 0.0f)
            plane->StartAtRate(0, fadeInRate);
    }
    void SetClear() override
    {
        if (BlackPlane* plane = GameBlackPlane())
            plane->Start(0, 0);
    }
    bool ScreenBlack() override
    {
        const BlackPlane* plane = GameBlackPlane();
        return plane == nullptr || (plane->IsDone() != 0 && plane->Level() >= 1.0f);
    }
    bool FadeDone() override
    {
        const BlackPlane* plane = GameBlackPlane();
        return plane == nullptr || plane->IsDone() != 0;
    }
    bool OpenMovie(const char* name) override { return GameMovie::Open(name); }
    bool UpdateMovie() override { return GameMovie::Update(); }
    bool MoviePlaying() override
    {
        MainMoviePort* movie = MainPortSet.movie;
        return movie != nullptr && movie->IsPlaying();
    }
    void StopMovie() override
    {
        if (MainMoviePort* movie = MainPortSet.movie)
            movie->Stop();
    }
    void SetMovieVolume(float volume) override
    {
        if (MainMoviePort* movie = MainPortSet.movie)
            movie->SetVolume(volume);
    }
    // Nothing in this system asks a playing movie to start again.
    bool MovieInterrupted() override { return false; }
    int32_t MusicOptionVolume() override { return MainTask::optionVolume2; }
    bool StartShootingGame() override
    {
        TaskCreate create = TaskRegistry[kMotelShootingGameEntry].create;
        Task* task = create != nullptr ? create() : nullptr;
        game = TaskHandle(task);
        return task != nullptr;
    }
    bool ShootingGameRunning() override { return game.IsValid(); }
    void SetStageVisible(bool visible) override
    {
        StageManager* stage = StageManager::Instance();
        if (stage == nullptr)
            return;
        if (visible)
            stage->flags |= StageManager::kFlagStageDrawn;
        else
            stage->flags &= ~StageManager::kFlagStageDrawn;
    }
    void SetRoomActorsVisible(bool visible) override
    {
        if (Player* player = MotelPlayer())
            player->SetVisible(visible);
        ActorManager* manager = ActorManager::Instance();
        if (manager == nullptr)
            return;
        for (ManagedActor* actor : manager->actorSlots) {
            if (actor != nullptr && actor->Kind() == kMotelRoomActorKind)
                actor->SetVisible(visible);
        }
    }
    void MuteBladeHum() override
    {
        if (ActorManager* manager = ActorManager::Instance())
            manager->StopPlayerBladeHum(1);
    }

private:
    TaskHandle game;
};

constinit ServiceSlot<MotelScreenWorld, NoMotelScreenWorld> g_motelScreenWorld;
const CensusEntry g_censusMotelScreenWorld{"MotelScreenWorld", [] { return g_motelScreenWorld.Installed(); }};
// The television starts the shooting mini-game through its task class's create entry.
const CensusEntry g_censusShootingGame{"ShootingGameTask",
                                       [] { return TaskRegistry[kMotelShootingGameEntry].create != nullptr; }};

} // namespace

MotelScreenWorld& GetMotelScreenWorld()
{
    return g_motelScreenWorld.Get();
}

void SetMotelScreenWorld(MotelScreenWorld* world)
{
    g_motelScreenWorld.Set(world);
}

MotelScreenWorld& MotelScreenWorldOfPlay()
{
    static PlayMotelScreenWorld world;
    return world;
}
