/*
 * Runs the game flow by offering the task's step number to a chain of handlers, and holds helpers
 * for those handlers. Many helpers reach the stage, player, script or sound through pointers in
 * MainPortSet that may be null, and then do nothing or return a fixed answer. A list file is read
 * across ticks: StartListRead begins it, PollListRead finishes it, OpenList uses the buffer and
 * FreeList gives it back. Requests from outside act on the flow by writing the current task's
 * step.
 */
#include "game2/system/flow/GameFlow.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "console/gx/GxTexCache.h"
#include "engine/app/GameHooks.h"
#include "game2/system/flow/GameMovie.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainMoviePort.h"
#include "game2/system/flow/MovieControls.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/MovieSubtitlesPort.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/SoundGroupPort.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/task/BlackPlane.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"

namespace {

GameFlow g_flow;

// Copies text into a field, cut to fit and always terminated.
void CopyCut(char* field, size_t fieldSize, const char* text)
{
    // strncpy writes no terminator when the text fills the count, hence the next line. fieldSize
    // must be at least 1, or the subtraction wraps.
    std::strncpy(field, text, fieldSize - 1);
    field[fieldSize - 1] = '\0';
}

} // namespace

namespace GameFlowSteps {

void S()
{
    if (MainStagePort* stage = MainPortSet.stage)
        stage->Update();
}

void A()
{
    if (MainActorsPort* actors = MainPortSet.actors)
        actors->Step();
}

MainPlayerPort* LivePlayer()
{
    MainPlayerPort* player = MainPortSet.player;
    return player != nullptr && player->Exists() ? player : nullptr;
}

void T()
{
    if (MainScriptPort* script = MainPortSet.script)
        script->RunTriggerPass(false);
}

void CloseHud()
{
    if (MainPlayerPort* player = LivePlayer())
        player->ClearHudEnable();
    if (MainHudPort* hud = MainPortSet.hud)
        hud->CloseAllElements();
}

void ShowPlayerForPlay()
{
    if (MainPlayerPort* player = LivePlayer())
        player->SetVisible(true);
}

void EnablePlayerDisplay()
{
    if (MainActorsPort* actors = MainPortSet.actors)
        actors->SetHudEnabled(1);
}

void PlaneAtOnce(bool black)
{
    if (BlackPlane* plane = GameBlackPlane())
        plane->Start(black ? 1 : 0, 0);
}

void PlaneFade(bool black, int32_t duration)
{
    if (BlackPlane* plane = GameBlackPlane())
        plane->Start(black ? 1 : 0, duration);
}

void SetPlaneValue(int32_t value)
{
    if (BlackPlane* plane = GameBlackPlane())
        plane->SetStoredValue(value);
}

bool PlaneDone()
{
    const BlackPlane* plane = GameBlackPlane();
    // Without a plane the fade counts as done, so a step that waits for it can go on.
    return plane == nullptr || plane->IsDone() != 0;
}

bool MoviePlaying()
{
    MainMoviePort* movie = MainPortSet.movie;
    return movie != nullptr && movie->IsPlaying();
}

void MovieUpdate()
{
    GameMovie::Update();
}

bool MovieOpen(const char* name)
{
    return GameMovie::Open(name);
}

void MovieVolumeFromOptions()
{
    SetMovieVolume(MainTask::optionVolume2);
}

bool SoundLoaderQuiet()
{
    SoundGroupPort* sound = MainPortSet.soundGroups;
    // Without a sound port the answer is false, so a step that waits for quiet goes on waiting.
    return sound != nullptr && sound->IsLoadIdle() && !sound->IsLoadBusy();
}

void SetDefaultVolumes()
{
    constexpr int32_t kDefaultVolume = 102;
    SetLiveOptionVolumes(kDefaultVolume, kDefaultVolume);
    if (MainHudPort* hud = MainPortSet.hud; hud != nullptr && hud->Exists())
        hud->SetVolumes(MainTask::optionVolume1, MainTask::optionVolume2);
}

// On true, main.file holds the file object and buffer the memory, both for the caller to release
// later. main.file is overwritten without a look at its old value, so no other read may be
// pending.
bool StartListRead(YbGameTask& main, const char* path, FlowListBuffer& buffer)
{
    auto* file = new GcFile;
    if (!file->Open(path)) {
        file->DeleteThis();
        return false;
    }
    const uint32_t length = file->GetAlignedLength();
    buffer.size = length >= 4 ? length : 4;
    // The allocation is rounded up to whole 32-byte blocks, 4 to 32 and 33 to 64, while
    // buffer.size keeps the length before rounding.
    buffer.data = static_cast<uint8_t*>(std::aligned_alloc(GcFile::kAlignment, (buffer.size + 31) & ~31u));
    if (buffer.data == nullptr) {
        buffer.size = 0;
        file->DeleteThis();
        return false;
    }
    std::memset(buffer.data, 0, buffer.size);
    GxRegisterTextureMemory(buffer.data, buffer.size);
    // The memory is already registered, so a failed start goes through FreeList, which unregisters
    // it before freeing it.
    if (file->ReadAsync(buffer.data, 0, -1, -1) == nullptr) {
        FreeList(buffer);
        file->DeleteThis();
        return false;
    }
    main.file = file;
    return true;
}

ListRead PollListRead(YbGameTask& main, FlowListBuffer& buffer)
{
    GcFile* file = main.file;
    // A missing file also answers kReading, so a poll without a started read never completes.
    if (file == nullptr || file->State() != kGcFileOpen)
        return ListRead::kReading;
    // The failure flag has to be taken before DeleteThis, after which the object may not be used.
    const bool failed = file->ReadFailed();
    file->Close();
    file->DeleteThis();
    main.file = nullptr;
    if (!failed)
        return ListRead::kDone;
    FreeList(buffer);
    return ListRead::kFailed;
}

void FreeList(FlowListBuffer& buffer)
{
    if (buffer.data == nullptr)
        return;
    GxUnregisterTextureMemory(buffer.data);
    std::free(buffer.data);
    // Clearing the fields makes a second call return at the null test.
    buffer = {};
}

RslTable* OpenList(FlowListBuffer& buffer)
{
    return buffer.data != nullptr ? RslTable::Open(buffer.data, buffer.size) : nullptr;
}

void FreeSubtitles(MessageSet*& subtitles)
{
    if (subtitles != nullptr && MainPortSet.subtitles != nullptr)
        MainPortSet.subtitles->Free(subtitles);
    subtitles = nullptr;
}

} // namespace GameFlowSteps

void GameFlow::RunStep(YbGameTask& main)
{
    using namespace GameFlowSteps;
    // A step that runs on (17 into 18, 95 into 96) does so by leaving the new step for the same tick.
    const int32_t before = main.step;
    // The chain stops at the first handler that returns true, even if that handler has changed
    // main.step; the save-point handler gets what the others refused.
    if (!RunBootStep(main) && !RunTitleStep(main) && !RunRematchStep(main) && !RunStartStep(main) &&
        !RunPlayStep(main) && !RunEventStep(main) && !RunMovieStep(main) && !RunLastSaveStep(main))
        RunSavePointStep(main);
    // Comparing with the step at entry allows one extra run at most: 17 that becomes 18 runs
    // again, while a tick that begins at 18 does not.
    if (before == 17 && main.step == 18)
        RunBootStep(main);
    else if (before == 95 && main.step == 96)
        RunMovieStep(main);
}

void InstallGameFlow()
{
    MainPortSet.flow = &g_flow;
}

void ReleaseFlowResources(YbGameTask& main)
{
    using namespace GameFlowSteps;
    // An unfinished list read still targets one of the buffers below, so its file is closed before
    // they are freed.
    if (GcFile* file = main.file) {
        file->Close();
        file->DeleteThis();
        main.file = nullptr;
    }
    FreeList(main.saveListBuffer);
    FreeList(main.movieListBuffer);
    FreeList(main.subtitleListBuffer);
    FreeSubtitles(main.openingSubtitles);
    FreeSubtitles(main.movieSubtitles);
}

bool RequestMovie(const char* movie, const char* subtitles)
{
    RequestMovieStep();
    // A null name leaves the earlier text in its field. Without a current task no step is set, but
    // the names are still stored and the answer is still true.
    if (movie != nullptr)
        CopyCut(MainTask::movieRequest, sizeof MainTask::movieRequest, movie);
    if (subtitles != nullptr)
        CopyCut(MainTask::movieSubtitleRequest, sizeof MainTask::movieSubtitleRequest, subtitles);
    return true;
}

void RequestMovieStep()
{
    if (YbGameTask* main = MainTask::current)
        main->step = 92;
}

bool IsOpeningPhase()
{
    const YbGameTask* main = MainTask::current;
    return main != nullptr && main->step >= 42 && main->step <= 44;
}

bool IsGameOverStep()
{
    const YbGameTask* main = MainTask::current;
    return main != nullptr && main->step == 50;
}

bool IsPlayReady(bool onlyStep48)
{
    const YbGameTask* main = MainTask::current;
    if (main == nullptr || main->mode != YbGameTask::kModePlay)
        return false;
    // With onlyStep48 false each step from 48 up passes, 50 and 92 included.
    if (onlyStep48 ? main->step != 48 : main->step < 48)
        return false;
    MainStagePort* stage = MainPortSet.stage;
    // A missing stage counts as load state 0, which does not hold play back.
    const int32_t loadState = stage != nullptr ? stage->LoadState() : 0;
    if (loadState != 0 && loadState != 3 && loadState != 24)
        return false;
    return !IsScreenFadeOutBusy(-1) && !IsScreenFadeInBusy(-1, false);
}

void EngineMovieName(const char* name, char* out, size_t outSize)
{
    if (outSize == 0)
        return;
    static constexpr char kGameSuffix[] = ".thp";
    const char* extension = GameHooks.movieExtension != nullptr ? GameHooks.movieExtension : ".webm";
    std::string renamed(name);
    // By default op.thp becomes op.webm. The search resumes after the inserted text, so an
    // extension that itself contains .thp is not replaced again without end.
    for (size_t at = renamed.find(kGameSuffix); at != std::string::npos;
         at = renamed.find(kGameSuffix, at + std::strlen(extension)))
        renamed.replace(at, sizeof kGameSuffix - 1, extension);
    // A renamed name that does not fit is useless to the engine; the game's own name, cut, at least
    // shows in the failure.
    CopyCut(out, outSize, renamed.size() < outSize ? renamed.c_str() : name);
}
