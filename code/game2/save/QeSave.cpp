/*
 * Runs the save file's storage sequences as a state machine advanced once per frame. Update calls
 * the installed storage routine, which issues at most one request through Issue and then waits;
 * the request's completion stores the next step or enters the error mode. The mode picks the
 * routine and the step picks the work inside it, so a sequence moves on by writing those shared
 * words. Setup must come first, as it builds the image and installs the first mode.
 */
#include "game2/save/QeSave.h"

#include <cstring>

#include "console/os/OsReport.h"
#include "engine/core/Format.h"
#include "engine/core/ServiceCensus.h"
#include "game2/model/Lighting.h"
#include "game2/save/SaveGamePort.h"
#include "game2/save/SaveMenuPort.h"
#include "game2/save/SaveSoundPort.h"
#include "game2/save/SaveStorage.h"
#include "game2/system/SystemFlags.h"
#include "libsrc2/ravav/render/GcRenderState.h"

std::atomic<int32_t> SaveMode{0};
std::atomic<int32_t> SaveStorageStep{0};
std::atomic<int32_t> SaveMenuStep{0};
std::atomic<int32_t> SaveRequestKind{0};
std::atomic<int32_t> SaveOutcome{0};
std::atomic<int32_t> SaveErrorCode{0};
std::atomic<int32_t> SaveBytesRead{0};

namespace {

// Storage steps. A sequence's request steps share their numbers, so each completion knows where its
// success leads whatever the mode.
constexpr int32_t kStepBegin = 0;
constexpr int32_t kStepMarks = 1;
constexpr int32_t kStepHeaderWriteBack = 2;
constexpr int32_t kStepCreate = 3;
constexpr int32_t kStepOpen = 4;
constexpr int32_t kStepOpened = 5;
constexpr int32_t kStepTransferred = 6; // read or written: the close comes next
constexpr int32_t kStepClosed = 7;
constexpr int32_t kStepVerify = 8;
constexpr int32_t kStepChecked = 9;
constexpr int32_t kStepDone = 10;
constexpr int32_t kStepRecreateDone = 11;

constexpr int32_t kModeIdle = 0;
constexpr int32_t kModeStart = 1;
constexpr int32_t kModeSpaceCheck = 2;
constexpr int32_t kModeCreateNew = 3;
constexpr int32_t kModeLoad = 4;
constexpr int32_t kModeSaveMenu = 5;
constexpr int32_t kModeSave = 6;
constexpr int32_t kModeRecreate = 7;
constexpr int32_t kModeError = 8;

constexpr int32_t kResultNoFile = -12;
constexpr int32_t kResultExists = -6;

// The installed routines, as the mode they belong to: the menu update and draw, and the storage step and
// draw. Completions install the error mode's storage routines from the loop's thread.
std::atomic<int32_t> menuRoutines{kModeIdle};
// Held apart from the menu routines because recreate and error replace the storage side only,
// while the menu that was open goes on underneath.
std::atomic<int32_t> storageRoutines{kModeIdle};

SavePorts ports;
SaveGamePort*& gamePort = ports.game;
SaveSoundPort*& soundPort = ports.sounds;
SaveMenuPort*& menuPort = ports.menu;
// The menu port is installed by each save menu while it is open, so only the other two are start-up seams.
const CensusEntry g_census[] = {
    {"SavePorts.game", [] { return gamePort != nullptr; }},
    {"SavePorts.sounds", [] { return soundPort != nullptr; }},
};

void BusyOn()
{
    StorageBusyFlag = 1;
    SystemMenuFlag = 0;
}

void BusyOff()
{
    StorageBusyFlag = 0;
    SystemMenuFlag = 1;
}

bool DecidePressed()
{
    return menuPort != nullptr && menuPort->DecidePressed();
}

int32_t AskYesNo()
{
    // -1 stands for no answer yet. ErrorStep reacts to 0 and 1 only, so without a menu port a
    // question simply stays open.
    return menuPort != nullptr ? menuPort->AskYesNo() : -1;
}

} // namespace

void InstallSavePorts(SaveGamePort* game, SaveSoundPort* sounds, SaveMenuPort* menu)
{
    // All three ports are replaced together; a caller changing one must pass the other two back
    // in.
    ports = SavePorts{game, sounds, menu};
}

const SavePorts& InstalledSavePorts()
{
    return ports;
}

uint32_t PlaySaveSound(int32_t soundId)
{
    return soundPort != nullptr ? soundPort->Play(soundId) : 0;
}

void StopSaveSound(uint32_t handle)
{
    if (soundPort != nullptr)
        soundPort->Stop(handle);
}

void OnSaveOpenDone(int32_t result, void*)
{
    // A missing file is no error: whichever mode issued the open, it goes to the space check, from
    // which the file can be created.
    if (result == 0)
        SaveStorageStep = kStepOpened;
    else if (result == kResultNoFile)
        QeSave::SetMode(kModeSpaceCheck);
    else
        QeSave::EnterError(result);
}

void OnSaveCreateDone(int32_t result, void*)
{
    // A file that already exists is as good as a created one, because the open and write that
    // follow fill it either way.
    if (result == 0 || result == kResultExists)
        SaveStorageStep = kStepOpen;
    else
        QeSave::EnterError(result);
}

void OnSaveReadDone(int32_t result, void*)
{
    // Stored before the step moves on, so the byte count is in place by the time the main thread
    // reaches Verify.
    SaveBytesRead = result;
    if (result >= 0)
        SaveStorageStep = kStepTransferred;
    else
        QeSave::EnterError(result);
}

void OnSaveWriteDone(int32_t result, void*)
{
    if (result >= 0)
        SaveStorageStep = kStepTransferred;
    else
        QeSave::EnterError(result);
}

void OnSaveCloseDone(int32_t result, void*)
{
    if (result == 0)
        SaveStorageStep = kStepClosed;
    else
        QeSave::EnterError(result);
}

void OnSaveCheckDone(int32_t result, void*)
{
    if (result == 0)
        SaveStorageStep = kStepChecked;
    else
        QeSave::EnterError(result);
}

void QeSave::SetMode(int32_t mode)
{
    SaveMode = mode;
    // Both step words are cleared here, so a caller that wants to enter a mode at another step
    // must store that step after this call.
    SaveStorageStep = kStepBegin;
    SaveMenuStep = 0;
    if (mode != kModeRecreate && mode != kModeError)
        menuRoutines = mode;
    storageRoutines = mode;
}

void QeSave::EnterError(int32_t code)
{
    // The menu's message tells the player; the report keeps the code for whoever reads the log.
    OsLogFormat("QeSave: the save storage failed with code %d; the save menu shows its error", int(code));
    // The code first: the main thread reads it once it sees the error routines.
    SaveErrorCode = code;
    SaveStorageStep = kStepBegin;
    SaveMenuStep = 0;
    BusyOff();
    storageRoutines = kModeError;
    SaveMode = kModeError;
}

// The game camera builds its projection from the render layer's near clip each frame.
QeSave::QeSave() : savedNearClip(GcRender.nearZ)
{
    GcRender.nearZ = kMenuNearClip;
}

QeSave::~QeSave()
{
    GcRender.nearZ = savedNearClip;
}

void QeSave::Setup(int32_t kind, int32_t newVariant)
{
    SaveRequestKind = kind;
    variant = newVariant != 0 ? 1 : 0;
    SaveOutcome = 1;
    Lighting::ResetLightSet();
    if (variant == 1)
        GcRender.nearZ = savedNearClip;
    image = SaveImage();
    image.BuildFresh();
    cursor = SlotCursor();
    refusals = 0;
    loadStarted = false;
    recreateDone = false;
    if (kind == 4)
        BusyOn();
    // Kind 2 issues no request yet: Update has no storage step for the save menu mode, so storage
    // rests until the mode changes. The other kinds begin by loading the file.
    SetMode(kind == 2 ? kModeSaveMenu : kModeStart);
}

void QeSave::Update()
{
    const int32_t menu = menuRoutines;
    if (menuPort != nullptr && (menu == kModeLoad || menu == kModeSaveMenu || menu == kModeSave))
        menuPort->Update(menu);
    // Read after the menu's update, so a mode the menu has just set gets its first storage step in
    // the same frame.
    switch (storageRoutines.load()) {
    case kModeStart:
        StartStep();
        break;
    case kModeSpaceCheck:
        SpaceCheckStep();
        break;
    case kModeCreateNew:
        CreateNewStep();
        break;
    case kModeLoad:
        LoadStep();
        break;
    case kModeSave:
        SaveStep();
        break;
    case kModeRecreate:
        RecreateStep();
        break;
    case kModeError:
        ErrorStep();
        break;
    default:
        break;
    }
}

void QeSave::Draw()
{
    const int32_t menu = menuRoutines;
    if (menuPort == nullptr)
        return;
    // Wider than the range Update serves: start, space check and create-new are drawn as well,
    // though the menu port is not updated in them.
    if (menu >= kModeStart && menu <= kModeSave)
        menuPort->Draw(menu);
    switch (storageRoutines.load()) {
    case kModeSave:
        menuPort->DrawStorage(kModeSave, false);
        break;
    case kModeRecreate:
        menuPort->DrawStorage(kModeRecreate, recreateDone);
        break;
    case kModeError:
        DrawError();
        break;
    default:
        break;
    }
}

template <typename Request>
bool QeSave::Issue(Request request)
{
    const int32_t before = SaveStorageStep;
    // The wait goes in before the request because a completion may run inline. An open issued at
    // step 4 may already have stored 5 when request() returns; writing the wait afterwards would
    // wipe that out and stall the sequence.
    SaveStorageStep = kSaveStepWait;
    if (request()) {
        refusals = 0;
        return true;
    }
    // A refused request runs no completion, so the old step is put back and tried again next
    // frame. An accepted request clears the count; four refusals in a row end in the error mode.
    SaveStorageStep = before;
    if (++refusals >= kMaxRefusals)
        FailStorage();
    return false;
}

void QeSave::FailStorage()
{
    // Cleared so that a sequence started after the error gets its full number of tries again.
    refusals = 0;
    EnterError(SaveErrorCode);
}

void QeSave::StartStep()
{
    // The start mode issues nothing itself; the load that follows finds out whether the file
    // exists.
    SetMode(kModeLoad);
}

void QeSave::SpaceCheckStep()
{
    SaveStorage& storage = SaveStorage::Instance();
    switch (SaveStorageStep.load()) {
    case kStepBegin:
        // Only the result counts; the answer word is not consulted.
        Issue([&] { return storage.Check(kSpaceCheckBlocks, kSpaceCheckEntries); });
        break;
    case kStepChecked:
        // The start-up check ends here with the file still absent; the other kinds go on to create
        // it.
        if (SaveRequestKind == 1) {
            SaveOutcome = 2;
            SaveStorageStep = kSaveStepIdle;
        } else {
            SetMode(kModeCreateNew);
        }
        break;
    default:
        break;
    }
}

bool QeSave::WriteSequence()
{
    SaveStorage& storage = SaveStorage::Instance();
    // Successful completions carry the step from 3 (create) through 4 (open), 5 (write) and 6
    // (close) to 7, where true is returned. A caller may join at a later step, as the save mode
    // does after issuing its own open.
    switch (SaveStorageStep.load()) {
    case kStepCreate:
        Issue([&] { return storage.Create(kSaveFileName); });
        break;
    case kStepOpen:
        Issue([&] { return storage.Open(kSaveFileName, OnSaveOpenDone); });
        break;
    case kStepOpened:
        Issue([&] { return storage.Write(image.Bytes(), kSaveFileSize, OnSaveWriteDone); });
        break;
    case kStepTransferred:
        Issue([&] { return storage.Close(); });
        break;
    case kStepClosed:
        return true;
    default:
        break;
    }
    return false;
}

void QeSave::CreateNewStep()
{
    if (SaveStorageStep == kStepBegin) {
        image.BuildFresh();
        // The fresh image carries no checksum until this call, so it has to come before the write.
        image.StoreChecksum();
        BusyOn();
        SaveStorageStep = kStepCreate;
        return;
    }
    if (!WriteSequence())
        return;
    // Kind 0 only needs the file to exist. The others load it back, so the new file passes through
    // Verify like an old one.
    if (SaveRequestKind == 0) {
        SaveOutcome = 2;
        SaveStorageStep = kSaveStepIdle;
    } else {
        SetMode(kModeLoad);
    }
}

void QeSave::LoadStep()
{
    SaveStorage& storage = SaveStorage::Instance();
    switch (SaveStorageStep.load()) {
    case kStepBegin:
        // Tells RecreateStep that the image may hold what a read left in it and must be built
        // anew.
        loadStarted = true;
        if (menuPort != nullptr)
            menuPort->ResetSlotPositions();
        SaveStorageStep = kStepOpen;
        break;
    case kStepOpen:
        Issue([&] { return storage.Open(kSaveFileName, OnSaveOpenDone); });
        break;
    case kStepOpened:
        Issue([&] { return storage.Read(image.Bytes(), kSaveFileSize); });
        break;
    case kStepTransferred:
        Issue([&] { return storage.Close(); });
        break;
    case kStepClosed:
        SaveStorageStep = kStepVerify;
        break;
    case kStepVerify:
        Verify();
        break;
    default:
        break;
    }
}

void QeSave::Verify()
{
    const SaveVerdict verdict = image.Judge(SaveBytesRead);
    const bool currentLowBits = (image.Version() & kSaveVersionLowMask) == (kSaveVersion & kSaveVersionLowMask);
    // Both tests must pass: a file judged good still fails when the low bits of its version differ
    // from the current ones.
    bool success = verdict == SaveVerdict::None && currentLowBits;
    if (verdict == SaveVerdict::Older || verdict == SaveVerdict::Newer) {
        DebugLog("*[Warning]* File Size MissMatch: %s",
                 verdict == SaveVerdict::Older ? "File Too Small" : "File Too Big");
        // The version goes in before the checksum is stored, so the checksum is taken over the
        // image as it will be written.
        StoreSaveWord(image.Header() + kSaveVersionOffset, kSaveVersion);
        image.StoreChecksum();
        // Issued back to back without waiting: the storage runs them in order, and a write that fails
        // loses nothing, since the next load migrates again.
        SaveStorage& storage = SaveStorage::Instance();
        storage.Open(kSaveFileName);
        storage.Write(image.Bytes(), kSaveFileSize);
        storage.Close(SaveStorage::DefaultCompletion);
        success = true;
    } else if (!success) {
        // 10002 leads through ErrorStep to the offer to recreate the file. 9999 shows its message
        // and accepts no input there.
        EnterError(currentLowBits ? 10002 : 9999);
    }
    // Done on failure too, so the cursor reflects the image in memory whatever the verdict.
    cursor.MoveOnto(LastSavedSlot(&image));
    if (!success)
        return;
    switch (SaveRequestKind.load()) {
    case 0:
    case 1:
        BusyOff();
        SaveOutcome = 2;
        SaveStorageStep = kSaveStepIdle;
        break;
    case 2:
    case 3:
        BusyOff();
        SaveStorageStep = kSaveStepIdle;
        // Storage rests from here on and the menu takes over at its step 4.
        SaveMenuStep = 4;
        menuCounter = 0;
        break;
    case 4:
        SetMode(kModeSave);
        // Has to follow SetMode, which resets the step to 0; from 0 the save would run its slot
        // marking instead of the header write-back.
        SaveStorageStep = kStepHeaderWriteBack;
        break;
    default:
        SaveStorageStep = kSaveStepIdle;
        break;
    }
}

void QeSave::SaveStep()
{
    SaveStorage& storage = SaveStorage::Instance();
    const bool headerWriteBack = SaveRequestKind == 4;
    switch (SaveStorageStep.load()) {
    case kStepBegin:
        displayCounter = 0;
        lingerCounter = 0;
        BusyOn();
        SaveStorageStep = kStepMarks;
        break;
    case kStepMarks:
        // Keeps at most one slot marked as last saved. With slot 0 marked and slot 2 selected, 0
        // drops to used and 2 takes the mark. Repeating this after a refused open gives the same
        // result.
        for (int32_t i = 0; i < kSaveSlotCount; ++i) {
            if (image.SlotState(i) == kSlotSavedLast)
                image.SetSlotState(i, kSlotUsed);
        }
        image.SetSlotState(cursor.selected, kSlotSavedLast);
        image.StoreChecksum();
        // The sound starts only once the open is accepted, so retries after a refusal don't play
        // it again.
        if (Issue([&] { return storage.Open(kSaveFileName, OnSaveOpenDone); }) && !headerWriteBack)
            savingSound = PlaySaveSound(kSavingSound[variant]);
        break;
    case kStepHeaderWriteBack:
        BusyOn();
        if (gameHeader != nullptr)
            memcpy(image.Header(), gameHeader, kSaveHeaderSize);
        // Starts the counter at its limit, so the wait after the close is skipped: no notice is
        // shown for a header write-back.
        displayCounter = kSavedDisplayFrames;
        image.StoreChecksum();
        Issue([&] { return storage.Open(kSaveFileName, OnSaveOpenDone); });
        break;
    case kStepClosed:
        // Holds the notice after the file is closed: the counter goes from 0 to 120 over 120
        // frames, and the next frame changes the sound and moves on.
        if (displayCounter < kSavedDisplayFrames) {
            ++displayCounter;
            break;
        }
        if (!headerWriteBack && soundPort != nullptr) {
            soundPort->Stop(savingSound);
            soundPort->Play(kSavedSound[variant]);
        }
        SaveStorageStep = kStepDone;
        break;
    case kStepDone:
        if (headerWriteBack) {
            SaveOutcome = 2;
            BusyOff();
            SaveStorageStep = kSaveStepIdle;
            break;
        }
        if (lingerCounter < kSavedLingerFrames) {
            ++lingerCounter;
            break;
        }
        SetMode(kModeLoad);
        // SetMode has just set the step to 0, which would read the file again. Idle prevents that,
        // since the image already matches what was written, and menu step 5 hands control back to
        // the menu.
        SaveStorageStep = kSaveStepIdle;
        SaveMenuStep = 5;
        BusyOff();
        break;
    default:
        // The closed step has its own case above, so the return value isn't needed.
        WriteSequence();
        break;
    }
}

void QeSave::RecreateStep()
{
    switch (SaveStorageStep.load()) {
    case kStepBegin:
        BusyOn();
        recreateDone = false;
        if (loadStarted) {
            image.BuildFresh();
            image.StoreChecksum();
            SaveStorageStep = kStepCreate;
        } else {
            // No load has begun, so the image still holds what this session put there; it is kept
            // and written into the file without a create.
            SaveStorageStep = kStepOpen;
        }
        break;
    case kStepRecreateDone:
        if (DecidePressed())
            SetMode(kModeLoad);
        break;
    default:
        // Covers the steps from create or open up to the close; busy stays on until the file is
        // closed.
        if (WriteSequence()) {
            recreateDone = true;
            BusyOff();
            SaveStorageStep = kStepRecreateDone;
        }
        break;
    }
}

void QeSave::ErrorStep()
{
    // The error code doubles as the dialogue's state. Code -15 becomes 10004 on decide; yes there
    // recreates the file, no leads to 10005. Yes at 10005 gives 10006 with outcome 4, going on
    // without the file, and no returns to 10004.
    switch (SaveErrorCode.load()) {
    case -4:
        // EnterError has cleared this flag, so it is raised again here; SystemMenuFlag keeps its
        // value.
        StorageBusyFlag = 1;
        break;
    case -15:
    case -12:
    case -5:
    case 10002:
        if (DecidePressed())
            SaveErrorCode = 10004;
        break;
    case 1:
    case 2:
    case 4:
    case 8:
        if (DecidePressed())
            SaveErrorCode = 10000;
        break;
    case 10000: {
        const int32_t answer = AskYesNo();
        if (answer == 1) {
            if (soundPort != nullptr) {
                soundPort->StopAll();
                soundPort->Update();
            }
            if (gamePort != nullptr)
                gamePort->ClearAudioResetWord();
        } else if (answer == 0) {
            SaveErrorCode = 10006;
            SaveOutcome = 4;
        }
        break;
    }
    case 10004: {
        const int32_t answer = AskYesNo();
        if (answer == 1)
            SetMode(kModeRecreate);
        else if (answer == 0)
            SaveErrorCode = 10005;
        break;
    }
    case 10005: {
        const int32_t answer = AskYesNo();
        if (answer == 1) {
            SaveErrorCode = 10006;
            SaveOutcome = 4;
        } else if (answer == 0) {
            SaveErrorCode = 10004;
        }
        break;
    }
    case 10006:
        // Counts the frames given through SetFadeCounter down and stops at 0.
        if (fadeCounter > 0)
            --fadeCounter;
        break;
    default:
        break;
    }
}

void QeSave::DrawError()
{
    // Stays in force for codes without a case below: -1, for instance, shows message 13 without a
    // mark.
    int32_t message = 13;
    SaveMessageMark mark = SaveMessageMark::None;
    switch (SaveErrorCode.load()) {
    case -64:
        message = 21;
        break;
    case -15:
    case -12:
    case -5:
    case 10002:
        message = 18;
        mark = SaveMessageMark::Continue;
        break;
    case -11:
        message = 15;
        break;
    case -9:
        message = 14;
        break;
    case -4:
        message = 16;
        break;
    case -3:
    case -2:
        message = 17;
        break;
    case 1:
    case 4:
        message = 19;
        mark = SaveMessageMark::Continue;
        break;
    case 2:
    case 8:
        message = 20;
        mark = SaveMessageMark::Continue;
        break;
    case 9999:
        message = 12;
        break;
    case 10000:
        message = 22;
        mark = SaveMessageMark::YesNo;
        break;
    case 10004:
        message = 23;
        mark = SaveMessageMark::YesNo;
        break;
    case 10005:
        message = 2;
        mark = SaveMessageMark::YesNo;
        break;
    case 10006:
        // The player has chosen to go on without the file, so no message is left to draw.
        return;
    default:
        break;
    }
    // Used without a null check because Draw, the sole caller, returns early when there is no menu
    // port.
    menuPort->DrawMessage(message, mark);
}

bool QeSave::WriteClosed() const
{
    const int32_t step = SaveStorageStep;
    // The mode is tested as well because other sequences use the same step numbers. Both the
    // notice and the linger that follows it count as closed.
    return storageRoutines == kModeSave && (step == kStepClosed || step == kStepDone);
}

void QeSave::StoreSelectedSlot()
{
    // The capture comes before the copy, so the slot gets the current progress. Without a game
    // port the record is copied as it stands.
    if (gamePort != nullptr && gameRecord != nullptr)
        gamePort->CaptureProgress(gameRecord);
    if (gameHeader != nullptr)
        memcpy(image.Header(), gameHeader, kSaveHeaderSize);
    if (gameRecord != nullptr)
        memcpy(image.Slot(cursor.selected), gameRecord, kSaveSlotSize);
    image.SetSlotState(cursor.selected, kSlotUsed);
    OptionsToSettings();
}

bool QeSave::TakeSelectedSlot()
{
    // Checked before anything changes, so refusing an empty slot leaves the options and
    // SaveOutcome alone and the menu can carry on.
    if (image.SlotState(cursor.selected) == kSlotEmpty) {
        PlaySaveSound(kEmptySlotSound);
        return false;
    }
    OptionsFromSettings();
    SaveOutcome = 2;
    return true;
}
