/*
 * Carries the start-up to the creation of the main task as a chain of numbered states, advanced by
 * Update. The three tables share one GcFile, so they are read strictly one after another:
 * StartRead opens and starts, ReadDone polls and closes. The sound archive is then read on the
 * loader thread, with which this task trades values through SoundArchiveHandshake: it stores 0, 10
 * and 20 in turn and waits for 100, 200 and 300. The player and group states after that advance
 * only through the sound port, which must be set.
 */
#include "game2/system/main/BaseSetup.h"

#include <cstdlib>

#include "console/os/OsReport.h"
#include "engine/app/StartUpFailure.h"
#include "game2/effect/PaperMoney.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/SeTiming.h"
#include "game2/sound/SoundEffectTable.h"
#include "game2/sound/StageSound.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/main/MainTaskPort.h"
#include "game2/system/main/SoundArchiveLoad.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

BaseSetup* g_current = nullptr;

} // namespace

BaseSetup::BaseSetup() : Task(kTaskClassBaseSetup)
{
    // The -1 goes in before any state runs; the 0 of kReleaseArchive replaces it only once all
    // three tables are taken.
    SoundArchiveHandshake.store(-1, std::memory_order_release);
    g_current = this;
}

BaseSetup* BaseSetup::Current()
{
    return g_current;
}

Task* CreateBaseSetup()
{
    return new BaseSetup();
}

void BaseSetup::SetState(int32_t state)
{
    state_ = state;
    // Zeroed on each change, then raised at the end of Update: the tick that enters kWaitArchive
    // leaves 1, the next one spent there leaves 2.
    stateTicks_ = 0;
}

void BaseSetup::Update()
{
    // States that are ready run on within one tick: the first call passes from kCreateFile through
    // kBindImages and kIdle to kReadStageTable and, if the read starts, polls it too. The loop
    // ends at a state that has to wait, so a waiting state must leave state_ alone.
    for (;;) {
        const int32_t before = state_;
        RunState();
        // Here this->state is the life state inherited from Task, not state_; the test keeps a
        // killed task from running another state.
        if (state_ == before || this->state == kTaskDying)
            break;
    }
    ++stateTicks_;
}

bool BaseSetup::StartRead(Table& table)
{
    if (table.reading)
        return true;
    if (!file_->Open(table.path)) {
        // The start-up cannot end without the table, which the data archives, read whole at the start,
        // will never gain: say once what is missing and end the program.
        if (!table.reported) {
            OsLogFormat("BaseSetup: \"%s\" does not open; the start-up cannot go on", table.path);
            FailStartUp("the base table \"%s\" is not in the data archives", table.path);
        }
        table.reported = 1;
        return false;
    }
    // Allocated once per table: when the read does not start, the file is closed but the buffer is
    // kept, and the next tick's try opens the file again and uses it.
    if (table.buffer == nullptr) {
        const uint32_t length = file_->GetAlignedLength();
        table.size = length != 0 ? length : 4;
        table.buffer = static_cast<uint8_t*>(aligned_alloc(32, table.size));
    }
    if (table.buffer == nullptr || file_->ReadAsync(table.buffer, 0, -1, -1) == nullptr) {
        file_->Close();
        return false;
    }
    table.reading = 1;
    return true;
}

bool BaseSetup::ReadDone(Table& table)
{
    if (file_->State() == kGcFileReading)
        return false;
    // A negative result other than kDvdResultFailed is not the end: false holds the state, and the
    // next tick asks again.
    if (file_->Result() < 0) {
        // The data archives, read whole at the start, will not read better later: say once what failed and
        // end the program.
        if (file_->Result() == kDvdResultFailed && !table.reported) {
            OsLogFormat("BaseSetup: \"%s\" does not read; the start-up cannot go on", table.path);
            FailStartUp("the base table \"%s\" in the data archives cannot be read", table.path);
            table.reported = 1;
        }
        return false;
    }
    // The shared file object must be closed before the next table's StartRead opens another path
    // on it.
    file_->Close();
    table.reading = 0;
    return true;
}

void BaseSetup::RunState()
{
    GameSoundControl* sound = GamePortSet.sound;
    switch (state_) {
    case kCreateFile:
        file_ = new GcFile();
        // The shared paper-money effect lives from the start-up on.
        GetPaperMoney();
        SetState(kBindImages);
        break;
    case kBindImages:
        BindGlobalImage("Effect\\HF_Hart.BIN", &GameSystem.heartTexture);
        SetState(kIdle);
        break;
    case kIdle:
        SetState(kReadStageTable);
        break;
    case kReadStageTable:
        if (StartRead(stage_))
            SetState(kTakeStageTable);
        break;
    case kTakeStageTable:
        if (ReadDone(stage_)) {
            StageSound::Init(stage_.buffer, stage_.size);
            SetState(kReadTimingTable);
        }
        break;
    case kReadTimingTable:
        if (StartRead(timing_))
            SetState(kTakeTimingTable);
        break;
    case kTakeTimingTable:
        if (ReadDone(timing_)) {
            SeTiming::Init(timing_.buffer, timing_.size);
            SeTiming::State().category = 0;
            SeTiming::State().stopBit = 5;
            if (sound != nullptr) {
                sound->StartControl();
                sound->ApplyVolumeSettings();
            }
            SetState(kReadEffectTable);
        }
        break;
    case kReadEffectTable:
        if (StartRead(effects_))
            SetState(kTakeEffectTable);
        break;
    case kTakeEffectTable:
        if (ReadDone(effects_)) {
            SoundEffectTable::Init(effects_.buffer, effects_.size);
            SetState(kReleaseArchive);
        }
        break;
    case kReleaseArchive:
        SoundArchiveHandshake.store(0, std::memory_order_release);
        SetState(kWaitArchive);
        break;
    case kWaitArchive:
        if (SoundArchiveHandshake.load(std::memory_order_acquire) == 100)
            SetState(kAskPass1);
        break;
    case kAskPass1:
        SoundArchiveHandshake.store(10, std::memory_order_release);
        SetState(kWaitPass1);
        break;
    case kWaitPass1:
        // The 200 answers the 10 stored in kAskPass1; the 20 goes out in the same step, and
        // kWaitPass2 then waits for 300.
        if (SoundArchiveHandshake.load(std::memory_order_acquire) == 200) {
            SoundArchiveHandshake.store(20, std::memory_order_release);
            SetState(kWaitPass2);
        }
        break;
    case kWaitPass2:
        if (SoundArchiveHandshake.load(std::memory_order_acquire) == 300)
            SetState(kSetupPlayer);
        break;
    case kSetupPlayer:
        if (sound != nullptr && sound->SetupPlayer())
            SetState(kLoadGroup);
        break;
    case kLoadGroup:
        if (sound != nullptr) {
            sound->RequestLoadGroup(0, false);
            SetState(kWaitGroup);
        }
        break;
    case kWaitGroup:
        if (sound != nullptr && !sound->IsLoadBusy())
            SetState(kCreateMain);
        break;
    case kCreateMain:
        if (MainTaskPort* main = GamePortSet.mainTask) {
            // A null answer leaves the state as it is and the next tick tries again, so this task
            // ends only once a main task exists to take over.
            if (main->CreateMainTask() != nullptr)
                Kill();
        }
        break;
    default:
        break;
    }
}

void BaseSetup::Draw()
{
    GcSetDrawState(1, 3, 1, 0, 1);
    GcFillRect2D(0x000000FF, 0, 0, float(GcCurrentAspect().screenWidth2D), 480);
}

void BaseSetup::OnKill()
{
    // Cleared only while it still points here, so the kill of an older task would not hide a newer
    // one.
    if (g_current == this)
        g_current = nullptr;
    // Null when the task is killed before its first state has made the file object.
    if (file_ == nullptr)
        return;
    file_->Close();
    delete file_;
    file_ = nullptr;
}
