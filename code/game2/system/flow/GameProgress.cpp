/*
 * Moves progress between the MAIN task's current record, its backup, a save slot's record and the
 * live values the running game uses, such as volumes, play times and the player. ResetProgress and
 * ApplyGameProgress carry record values to the live side, while StoreLiveState gathers live values
 * into a record. StoreProgressSnapshot fills the backup and RestoreBackup brings it back, which
 * BeginEntry uses for a retry. The accessors at the end work on the current record or the save
 * header and mostly leave the live copies alone.
 */
#include "game2/system/flow/GameProgress.h"

#include <cstdio>
#include <cstring>

#include "game2/sound/GameSoundControl.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"

namespace {

using Record = GameProgressRecord;

// The event bits a completed game clears when a new game keeps its progress, as inclusive ranges.
constexpr int32_t kKeptGameClearedBits[][2] = {
    {847, 848}, {852, 868}, {870, 872}, {874, 885}, {891, 893}, {922, 931}, {996, 1018}, {1020, 1023},
};

// Null both without a MAIN task and while the task has no record, so the accessors below need to
// test just this one pointer.
GameProgressRecord* Current()
{
    return MainTask::current != nullptr ? MainTask::current->progress : nullptr;
}

// An installed port whose player does not exist counts as no player, so callers need a single null
// test.
MainPlayerPort* LivePlayer()
{
    MainPlayerPort* player = MainPortSet.player;
    return player != nullptr && player->Exists() ? player : nullptr;
}

// The record keeps whole words but the live options are bytes, so only the low byte goes live: a
// stored 300 becomes 44.
void PushOptionBytes(const Record& record)
{
    MainTask::optionByteA = uint8_t(record.Word(Record::kOptionA));
    MainTask::optionByteB = uint8_t(record.Word(Record::kOptionB));
}

void PushSubtitles(const Record& record)
{
    if (MainScriptPort* script = MainPortSet.script)
        script->SetSubtitles(record.Word(Record::kSubtitles) != 0);
}

// The save header's word that keeps the selected main mission.
constexpr uint32_t kSaveMainMissionOffset = 308;

} // namespace

// The value goes to the save header alone. The record's mark becomes 1 and a live player counts
// the completion on every call, whatever the value is.
void YbGameTask::MarkCompleted(int32_t value)
{
    StoreSaveWord(saveHeader + kSaveCompletedFlagOffset, uint32_t(value));
    progress->bytes[Record::kMissionZeroMark] = 1;
    if (MainPlayerPort* player = LivePlayer())
        player->CountMissionZero();
}

// Starts a record over, either from nothing or keeping what a completed game earned, then brings
// the live copies in line with it. The current record must exist.
void YbGameTask::ResetProgress(bool keepProgress)
{
    Record& r = *progress;
    if (!keepProgress) {
        // Zero is the default for most fields; the lines below set the ones that start otherwise.
        std::memset(r.bytes, 0, sizeof r.bytes);
        for (int32_t i = 0; i < Record::kSideMissionCount; ++i) {
            // Entries are 12 bytes from 1808, so entry 2 starts at 1832 and its countdown lies at
            // 1840.
            const uint32_t entry = Record::SideEntry(i);
            r.bytes[entry + Record::kSideByte4] = 255;
            r.bytes[entry + Record::kSideByte5] = 255;
            r.SetWord(entry + Record::kSideCountdown, -1);
        }
        r.SetWord(Record::kOptionVolume1, 102);
        r.SetWord(Record::kOptionVolume2, 102);
        r.bytes[Record::kVibration] = 1;
        r.bytes[Record::kDisplayOption] = 1;
        r.SetWord(Record::kFurtherValues, -1);
        r.SetWord(Record::kFurtherValues + 4, -1);
        r.SetWord(Record::kSubtitles, 1);
    } else {
        // What is not cleared here or after the branch stays, such as the options, the side
        // missions and the best values.
        r.Put<int64_t>(Record::kClearedCounter, 0);
        r.SetWord(Record::kClearedWord, 0);
        r.SetWord(Record::kClearedWord2, 0);
        for (const auto& range : kKeptGameClearedBits)
            for (int32_t n = range[0]; n <= range[1]; ++n)
                r.SetEventBit(n, false);
    }
    // These fields start over in both cases. BeginEntry writes the chosen level after this call,
    // as a level set before it would be lost here.
    r.SetWord(Record::kGameLevel, 0);
    r.SetWord(Record::kField2484, 0);
    r.SetWord(Record::kStageNumber, 0);
    r.SetWord(Record::kMainMission, 15);
    r.Put<int64_t>(Record::kPlayTimer, 0);

    // The live copies are set last, so they receive the defaults or the kept values. When progress
    // is kept, the play time goes on from its stored value while the play timer restarts at 0.
    SetLiveOptionVolumes(r.Word(Record::kOptionVolume1), r.Word(Record::kOptionVolume2));
    PushSubtitles(r);
    MainTask::displayOption = r.bytes[Record::kDisplayOption];
    GameSystem.playTime[0] = r.Get<int64_t>(Record::kPlayTime);
    PushOptionBytes(r);
    GameSystem.playTime[1] = r.Get<int64_t>(Record::kPlayTimer);
}

// Prepares the record, the player and the scripts for a new game, a continue or a retry, as
// entryKind says. Only the retry asks for its stage here; another kind of entry gets just the
// player's reset and display.
void YbGameTask::BeginEntry()
{
    if (MainPlayerPort* player = LivePlayer())
        player->ResetForEntry();
    // Before the entry's stage is asked for (here, or by the caller after it).
    GameFlowSteps::EnablePlayerDisplay();
    MainScriptPort* script = MainPortSet.script;
    switch (entryKind) {
    case kEntryNew:
        // A second play keeps the earlier progress; a first one wipes the record.
        ResetProgress(MainTask::secondPlay != 0);
        // A new game starts from the town as a first game finds it, whatever bonus an earlier one held.
        if (MainPlayerPort* player = LivePlayer())
            player->ResetHomeTown();
        LoadMissionEvent(15, true);
        if (script != nullptr)
            script->EndMissionScript();
        progress->SetWord(Record::kGameLevel, newGameLevel);
        break;
    case kEntryContinue: {
        // A loaded record's mission outside the sixteen names selects no list (the index reads -1) rather
        // than a name past the table.
        const int32_t mission = progress->Word(Record::kMainMission);
        if (mission >= 0 && mission < kMainMissionCount)
            MainMissionEventListName(mission, MainTask::mainMissionEventList);
        else
            MainTask::mainMissionEventList[0] = 0;
        if (script != nullptr)
            script->EndMissionScript();
        // Cleared before the copy below, so the backup holds a zero timer too and a later retry
        // does not bring the old time back.
        ProgressOptions::ClearPlayTimer();
        *backupProgress = *progress;
        break;
    }
    case kEntryRetry: {
        // With an end request for the death match set, the current record and the player's state
        // stay as they are.
        if (deathMatchEndRequest == 0)
            RestoreBackup();
        // The stage comes from the backup even when nothing was restored, since that is where the
        // snapshot noted it.
        const int32_t stageNumber = backupProgress->Word(Record::kStageNumber);
        if (MainStagePort* stage = MainPortSet.stage) {
            // Stage 12 in an ordinary game is entered at point 5, while stage 40, or any stage in
            // the death match, is entered at point 1.
            int32_t startPoint = 5;
            if (deathMatchMode != 0 || stageNumber == 40 || stageNumber == 41)
                startPoint = 1;
            stage->RequestStage(stageNumber, 200, startPoint);
        }
        if (script != nullptr)
            script->EndMissionScript();
        break;
    }
    default:
        break;
    }
}

// Brings back the last snapshot: first the whole record, then the player from the state inside it.
void YbGameTask::RestoreBackup()
{
    // Both pointers may name the same record; the copy is then skipped, but the player still gets
    // its state.
    if (backupProgress != progress)
        *progress = *backupProgress;
    if (MainPlayerPort* player = LivePlayer())
        player->ApplyState(progress->bytes + Record::kPlayerState);
}

void SetLiveOptionVolumes(int32_t volume1, int32_t volume2)
{
    // Each entry refers to the live variable itself, so the loop below writes through to the MAIN
    // task.
    const struct {
        int32_t& live;
        int32_t volume;
        SoundOption option;
    } volumes[2] = {{MainTask::optionVolume1, volume1, SoundOption::Effects},
                    {MainTask::optionVolume2, volume2, SoundOption::Music}};
    for (const auto& v : volumes) {
        // An unchanged volume is skipped, which spares the sound layer from applying it again.
        if (v.live == v.volume)
            continue;
        v.live = v.volume;
        if (GameSoundControl* sound = GamePortSet.sound)
            sound->SetOptionVolume(v.option, v.volume);
    }
}

void RestoreBackup()
{
    if (MainTask::current != nullptr && MainTask::current->progress != nullptr)
        MainTask::current->RestoreBackup();
}

// Fills the backup that a retry starts from. Without a live player it answers false and leaves the
// backup untouched; the notice has no bearing on the answer.
bool YbGameTask::StoreProgressSnapshot(bool showNotice)
{
    MainPlayerPort* player = LivePlayer();
    if (player == nullptr || progress == nullptr)
        return false;
    *backupProgress = *progress;
    // Follows the copy of the whole record, whose player state may be older than the live player;
    // the stage and the mission below are refreshed for the same reason.
    player->CaptureState(backupProgress->bytes + Record::kPlayerState);
    MainStagePort* stage = MainPortSet.stage;
    // Without a stage port the snapshot notes -1 as its stage.
    backupProgress->SetWord(Record::kStageNumber, stage != nullptr ? stage->StageNumber() : -1);
    backupProgress->SetWord(Record::kMainMission, GetMainMissionIndex());

    MainHudPort* hud = MainPortSet.hud;
    if (showNotice && hud != nullptr && hud->Exists() && deathMatchMode == 0 && hud->CheckPointNoticeEnabled() &&
        hud->State() >= 3) {
        // A positive counter starts nothing, a negative one starts the notice, and at zero it
        // starts only while element 7 is not shown.
        const int32_t counter = hud->CheckPointNoticeCounter();
        if (counter < 0 || (counter == 0 && !hud->ElementShown(7)))
            hud->StartCheckPointNotice();
    }
    return true;
}

// Fills a record for saving: the current record is the base and the live values are laid over it.
// When another record is given, the current one stays unchanged.
void YbGameTask::StoreLiveState(GameProgressRecord* record)
{
    // The caller may pass the current record itself, which then needs no copy.
    if (record != progress)
        *record = *progress;
    record->Put<int64_t>(Record::kPlayTime, GameSystem.playTime[0]);
    record->Put<int64_t>(Record::kPlayTimer, GameSystem.playTime[1]);
    record->SetWord(Record::kOptionVolume1, MainTask::optionVolume1);
    record->SetWord(Record::kOptionVolume2, MainTask::optionVolume2);
    record->bytes[Record::kDisplayOption] = MainTask::displayOption;
    MainScriptPort* script = MainPortSet.script;
    // Without a script port the subtitles are stored as off.
    record->SetWord(Record::kSubtitles, script != nullptr && script->Subtitles() ? 1 : 0);
    record->SetWord(Record::kOptionA, MainTask::optionByteA);
    record->SetWord(Record::kOptionB, MainTask::optionByteB);
    // The selected mission goes into the save header, while the record's own mission word stays as
    // it was in the current record.
    StoreSaveWord(saveHeader + kSaveMainMissionOffset, uint32_t(GetMainMissionIndex()));
    // Without a live player the record keeps the player state that came with the copy.
    if (MainPlayerPort* player = LivePlayer())
        player->CaptureState(record->bytes + Record::kPlayerState);
    // The further object lives apart from the player: its pair is kept whether a player exists or not.
    int32_t first = 0;
    int32_t second = 0;
    // When no pair is given, the stored one stays, which is -1 and -1 in a fresh record.
    if (MainPortSet.player != nullptr && MainPortSet.player->FurtherValues(&first, &second)) {
        record->SetWord(Record::kFurtherValues, first);
        record->SetWord(Record::kFurtherValues + 4, second);
    }
}

// The reverse of StoreLiveState. The record must not be null, and nothing happens while the MAIN
// task or its record does not exist.
void ApplyGameProgress(const GameProgressRecord* record, bool keepPlayer)
{
    YbGameTask* main = MainTask::current;
    if (main == nullptr || main->progress == nullptr)
        return;
    GameSystem.playTime[0] = record->Get<int64_t>(Record::kPlayTime);
    GameSystem.playTime[1] = record->Get<int64_t>(Record::kPlayTimer);
    // A record that already is the current one is applied in place.
    if (record != main->progress)
        *main->progress = *record;
    const Record& r = *main->progress;
    PushSubtitles(r);
    PushOptionBytes(r);
    SetLiveOptionVolumes(r.Word(Record::kOptionVolume1), r.Word(Record::kOptionVolume2));
    MainTask::displayOption = r.bytes[Record::kDisplayOption];
    // The HUD is given the record's gauge cap plus one, so a stored 99.0 arrives as 100.0. The cap
    // is read from the record because the player has not been given its state yet.
    if (MainHudPort* hud = MainPortSet.hud; hud != nullptr && hud->Exists())
        hud->ApplyOptions(MainTask::optionVolume1, MainTask::optionVolume2, MainTask::displayOption,
                          r.Get<float>(Record::kGaugeCap) + 1.0f);
    // By now the current record already holds the loaded player state; only the live player and
    // the further object are left alone.
    if (keepPlayer)
        return;
    if (MainPlayerPort* player = LivePlayer())
        player->ApplyState(r.bytes + Record::kPlayerState);
    // Asks for the port alone, not for a live player, just as StoreLiveState does when it gathers
    // the pair.
    if (MainPortSet.player != nullptr)
        MainPortSet.player->RestoreFurtherValues(r.Word(Record::kFurtherValues), r.Word(Record::kFurtherValues + 4));
}

namespace EventBits {

bool Check(int32_t n)
{
    const Record* r = Current();
    return r != nullptr && r->EventBit(n);
}

// Without a current record the request is dropped, not kept for later.
void Set(int32_t n)
{
    if (Record* r = Current())
        r->SetEventBit(n, true);
}

void Clear(int32_t n)
{
    if (Record* r = Current())
        r->SetEventBit(n, false);
}

} // namespace EventBits

bool ProgressObjectEnabled(int32_t objectNumber)
{
    constexpr int32_t kFirstObject = 201, kFirstBit = 944, kLastBit = 968;
    if (objectNumber < kFirstObject)
        return true;
    // Object 210 needs bit 953 and object 225 needs bit 968, the last one. The upper limit is
    // tested first, so a higher number does not read a bit of some other use.
    return objectNumber <= kFirstObject + (kLastBit - kFirstBit) &&
           EventBits::Check(kFirstBit + (objectNumber - kFirstObject));
}

namespace ProgressOptions {

namespace {

// Zero stands for a missing record as well as for a stored zero, so callers cannot tell the two
// apart.
int32_t ReadWord(uint32_t offset)
{
    const Record* r = Current();
    return r != nullptr ? r->Word(offset) : 0;
}

void WriteWord(uint32_t offset, int32_t value)
{
    if (Record* r = Current())
        r->SetWord(offset, value);
}

uint8_t ReadByte(uint32_t offset)
{
    const Record* r = Current();
    return r != nullptr ? r->bytes[offset] : 0;
}

void WriteByte(uint32_t offset, uint8_t value)
{
    if (Record* r = Current())
        r->bytes[offset] = value;
}

int32_t ReadDigitField(uint32_t offset)
{
    const Record* r = Current();
    return r != nullptr ? r->Get<int16_t>(offset) : 0;
}

// A refused value leaves the old one in place. The write is two bytes wide, so setting the field
// at 2524 does not touch the one at 2526.
void WriteDigitField(uint32_t offset, int32_t value)
{
    Record* r = Current();
    if (r != nullptr && value >= 0 && value <= 9)
        r->Put<int16_t>(offset, int16_t(value));
}

} // namespace

int32_t Volume1()
{
    return ReadWord(Record::kOptionVolume1);
}

int32_t Volume2()
{
    return ReadWord(Record::kOptionVolume2);
}

// SetVolumes(30, 90) stores 90 as volume 1 and 30 as volume 2. Only the record changes: the sound
// is not told, and StoreLiveState later writes the live volumes over these.
void SetVolumes(int32_t a, int32_t b)
{
    WriteWord(Record::kOptionVolume1, b);
    WriteWord(Record::kOptionVolume2, a);
}

uint8_t Vibration()
{
    return ReadByte(Record::kVibration);
}

void SetVibration(uint8_t on)
{
    WriteByte(Record::kVibration, on);
}

uint8_t Display()
{
    return ReadByte(Record::kDisplayOption);
}

// Changes the record alone; the live display option follows when a record is applied or reset.
void SetDisplay(uint8_t on)
{
    WriteByte(Record::kDisplayOption, on);
}

bool Subtitles()
{
    return ReadWord(Record::kSubtitles) != 0;
}

void SetSubtitles(bool on)
{
    WriteWord(Record::kSubtitles, on ? 1 : 0);
}

// Masked to the byte that the live copies can hold, so -1 is stored as 255.
void SetOptionBytes(int32_t a, int32_t b)
{
    WriteWord(Record::kOptionA, a & 0xFF);
    WriteWord(Record::kOptionB, b & 0xFF);
}

int32_t Field2524()
{
    return ReadDigitField(Record::kShort2524);
}

void SetField2524(int32_t value)
{
    WriteDigitField(Record::kShort2524, value);
}

int32_t Field2528()
{
    return ReadDigitField(Record::kShort2528);
}

void SetField2528(int32_t value)
{
    WriteDigitField(Record::kShort2528, value);
}

// Eight words from 2540: value 7 lies at 2568, right before the best side-mission total at 2572,
// which the range check keeps out of reach.
int32_t BestValue(int32_t n)
{
    if (n < 0 || n >= Record::kBestValueCount)
        return 0;
    return ReadWord(Record::kBestValues + 4 * uint32_t(n));
}

// A fresh record holds 0, so an offer of 0 or less is not stored there.
void OfferBestValue(int32_t n, int32_t value)
{
    if (n < 0 || n >= Record::kBestValueCount)
        return;
    const uint32_t offset = Record::kBestValues + 4 * uint32_t(n);
    if (value > ReadWord(offset))
        WriteWord(offset, value);
}

int32_t BestSideMissionTotal()
{
    return ReadWord(Record::kBestSideMissionTotal);
}

void OfferBestSideMissionTotal(int32_t total)
{
    if (total > ReadWord(Record::kBestSideMissionTotal))
        WriteWord(Record::kBestSideMissionTotal, total);
}

int32_t GameLevel()
{
    return ReadWord(Record::kGameLevel);
}

// The task keeps its own copy because ResetProgress zeroes the record's level; BeginEntry then
// writes this copy into the new game's record.
void SetGameLevel(int32_t level)
{
    WriteWord(Record::kGameLevel, level);
    if (MainTask::current != nullptr)
        MainTask::current->newGameLevel = level;
}

// Both copies must go together: with only the record cleared, the next StoreLiveState would write
// the old live time back.
void ClearPlayTimer()
{
    if (Record* r = Current()) {
        GameSystem.playTime[1] = 0;
        r->Put<int64_t>(Record::kPlayTimer, 0);
    }
}

int32_t CompletedFlag()
{
    YbGameTask* main = MainTask::current;
    if (main == nullptr || main->saveHeader == nullptr)
        return 0;
    return int32_t(LoadSaveWord(main->saveHeader + kSaveCompletedFlagOffset));
}

// Goes through MarkCompleted so that the header, the record's mark and the player's count are
// updated together.
void SetCompletedFlag(int32_t value)
{
    YbGameTask* main = MainTask::current;
    if (main != nullptr && main->progress != nullptr)
        main->MarkCompleted(value);
}

// The buffer must hold 164 bytes. It is left untouched while there is no save header, so the
// caller should fill it beforehand if it reads it anyway.
void ReadHeaderBlock(uint8_t* out)
{
    YbGameTask* main = MainTask::current;
    if (main != nullptr && main->saveHeader != nullptr)
        std::memcpy(out, main->saveHeader + kHeaderBlockOffset, kHeaderBlockSize);
}

// The block ends at 144 + 164 = 308, exactly where the header's main mission word begins, so a
// larger size would overwrite that word.
void WriteHeaderBlock(const uint8_t* in)
{
    YbGameTask* main = MainTask::current;
    if (main != nullptr && main->saveHeader != nullptr)
        std::memcpy(main->saveHeader + kHeaderBlockOffset, in, kHeaderBlockSize);
}

} // namespace ProgressOptions
