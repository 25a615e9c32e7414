/*
 * Runs the shooting game as a task: it loads the resource list, plays, saves the ranking and
 * cleans up. StepLoad advances by at most one state per Update, so no step blocks the frame, and
 * once running each Update goes to the game. Leaving the game and a failed load both end in a kill
 * request, handled at the end of the same Update. OnKill then frees whatever was taken, however
 * far loading came.
 */
#include "game2/jobmission/berry/ZidirorUdave.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/gx/GxTexCache.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageDrawParams.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/SceneParamText.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"

namespace {

// An empty file still gets a small buffer: calloc of 0 bytes may return null, which would be taken
// for a lack of memory.
constexpr uint32_t kEmptyFileBytes = 4;
constexpr int32_t kReleaseFrames = 30;
// A second of retries rides out a busy drive; past it the player would wait on the loading screen for good.
constexpr int32_t kOpenTries = 60;
constexpr float kClearRed = 1.0f, kClearGreen = 119.0f / 255.0f, kClearBlue = 183.0f / 255.0f;

} // namespace

Task* ZidirorUdave::Create()
{
    return new ZidirorUdave();
}

// The game object exists before its resources do, so its Draw is already called while the list
// loads.
ZidirorUdave::ZidirorUdave() : Task(kClassIndex), game(std::make_unique<BerryGame>())
{
    GetBerryWorld().SetClearColour(kClearRed, kClearGreen, kClearBlue);
}

// Only raises flags: Update runs no further load step after a failure, and OnKill does the
// freeing.
void ZidirorUdave::Fail(const char* why)
{
    std::fprintf(stderr, "shooting game: the resource list \"%s\" %s; the game ends\n", kListPath, why);
    failed = 1;
    killRequest = 1;
}

void ZidirorUdave::StepLoad()
{
    GameSoundSlots* sound = GetGameSoundSlots();
    switch (loadState) {
    case kMakeFile:
        file = new GcFile();
        loadState = kOpen;
        break;
    case kOpen: {
        if (!file->Open(kListPath)) {
            // A list that is not on the disc never comes: waiting for it would leave the machine dark.
            if (!GcFile::Exists(kListPath))
                Fail("is not on the disc");
            else if (++openTries >= kOpenTries)
                Fail("is on the disc but will not open");
            break;
        }
        const uint32_t length = file->GetAlignedLength();
        bufferSize = length != 0 ? length : kEmptyFileBytes;
        buffer = static_cast<uint8_t*>(std::calloc(1, bufferSize));
        if (buffer == nullptr) {
            Fail("does not fit in memory");
            break;
        }
        GxRegisterTextureMemory(buffer, bufferSize);
        loadState = kRead;
        break;
    }
    case kRead:
        if (file->ReadAsync(buffer, 0, int32_t(file->GetAlignedLength()), -1) == nullptr) {
            Fail("cannot be read");
            break;
        }
        loadState = kWaitRead;
        break;
    case kWaitRead: {
        // This state is entered again from the top until both the read and the sound loader are
        // done. Nothing above the Close changes anything, so repeating it does no harm.
        if (file->State() != kGcFileOpen || file->IsChunked())
            break;
        if (file->ReadFailed()) {
            Fail("could not be read");
            break;
        }
        if (sound != nullptr && (sound->IsLoadBusy() || !sound->IsLoadIdle()))
            break;
        file->Close();
        list = RslTable::Open(buffer, bufferSize);
        if (list == nullptr) {
            Fail("is not a resource list");
            break;
        }
        std::string why;
        std::unique_ptr<BerryAssets> assets = OpenBerryAssets(list, &why);
        if (assets == nullptr) {
            Fail(("lacks what the game uses: " + why).c_str());
            break;
        }
        // From here the game owns the assets, which still point into the buffer.
        game->Load(std::move(assets));
        // The defaults serve when there is no save header; a header that fails its checks leads to
        // them as well.
        RankingTable ranking;
        ranking.InitDefaults();
        if (MainTask::current != nullptr && MainTask::current->saveHeader != nullptr)
            ranking.LoadFromHeader(MainTask::current->saveHeader);
        game->ranking = ranking;
        game->highScore = ranking.HighScore();
        // The flag records an accepted request, so OnKill releases only a group that was really
        // asked for. A refused request does not stop the game.
        if (sound != nullptr && sound->RequestLoadGroup(kSoundGroup, false))
            soundGroupLoaded = 1;
        loadState = kWaitSound;
        break;
    }
    case kWaitSound:
        if (sound == nullptr || !sound->IsLoadBusy())
            loadState = kRunning;
        break;
    default:
        break;
    }
}

void ZidirorUdave::Update()
{
    if (failed != 0 || game == nullptr) {
        HandleKillRequest();
        return;
    }
    if (loadState != kRunning) {
        StepLoad();
    } else {
        game->Update();
        if (game->mode == BerryGame::kLeave)
            Finish();
    }
    HandleKillRequest();
}

void ZidirorUdave::Finish()
{
    // The ranking must be copied out before the task is killed, because OnKill destroys the game.
    // This fills only the header in memory.
    if (MainTask::current != nullptr && MainTask::current->saveHeader != nullptr)
        game->ranking.StoreToHeader(MainTask::current->saveHeader);
    game->Release();
    killRequest = 1;
}

void ZidirorUdave::Draw()
{
    if (game != nullptr)
        game->Draw();
}

void ZidirorUdave::OnKill()
{
    if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && soundGroupLoaded != 0) {
        sound->ReleaseGroup(kSoundGroup);
        sound->CommitGroupRelease();
        soundGroupLoaded = 0;
    }
    // The game's models hold addresses inside the buffer: it goes after them.
    game.reset();
    // The list was opened over the buffer, so its pointer is dropped with it. The buffer itself is
    // handed over for release 30 frames later.
    list = nullptr;
    if (buffer != nullptr) {
        ReleaseAfterFrames(buffer, kReleaseFrames, TextureBlockFreeDeleter);
        buffer = nullptr;
    }
    if (file != nullptr) {
        // Loading has usually closed the file already; this covers a kill in the middle of it.
        file->Close();
        delete file;
        file = nullptr;
    }
    // Hands the scene to the current stage by applying its own PARAM text and draw type, after the
    // constructor changed the clear colour. A missing stage, table or item skips this.
    StageManager* stage = StageManager::Instance();
    RslTable* model = stage != nullptr && stage->stageList != nullptr ? stage->stageList->FindTable("MODEL") : nullptr;
    RslTable* param = model != nullptr ? model->FindTable("PARAM") : nullptr;
    if (param != nullptr && param->GetItemData(0) != nullptr) {
        const char* text = static_cast<const char*>(param->GetItemData(0));
        const uint32_t size = param->GetItemSize(0);
        // The size is unsigned but the readers take a signed length, so anything above INT32_MAX
        // is capped instead of turning negative.
        const int32_t length = size <= uint32_t(INT32_MAX) ? int32_t(size) : INT32_MAX;
        ApplySceneParamText(text, length);
        ReadStageDrawType(text, length);
    }
}

void InstallShootingGame()
{
    // Until this has run, the registry entry of this class does not lead to Create.
    TaskRegistry[ZidirorUdave::kClassIndex].create = &ZidirorUdave::Create;
}
