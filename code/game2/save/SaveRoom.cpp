/*
 * Takes the in-game save menu through its room modes by giving orders to the menu host and polling
 * the shared words SaveMenuStep and SaveOutcome, which the save system sets. The stage calls Open,
 * then Start, then Update each frame. Start fills in the menu's setup, model and save record
 * before it sets the unroll state. Without a host, Start and SetMode jump to the mode the stage
 * waits for, so its waits still end.
 */
#include "game2/save/SaveRoom.h"

#include "game2/model/Model.h"
#include "game2/save/QeSave.h"
#include "game2/system/flow/YbGameTask.h"

namespace {

SaveRoom programRoom;

constexpr int32_t kInGameSaveMenu = 2;
constexpr int32_t kPaperVariant = 0;

// The menu has let the player go: finished, going on without the file, or left by the player.
bool MenuLeft(int32_t outcome)
{
    return outcome == 2 || outcome == 4 || outcome == 5 || outcome == 6;
}

} // namespace

bool SaveRoom::Open()
{
    mode = kRoomMade;
    return host.Create();
}

void SaveRoom::Start(Model* roomModel, void* paperImage, uint32_t paperSize)
{
    if (!host.Exists()) {
        // Nothing to show the room in: the model is ours to release and the player has nothing to finish.
        if (roomModel != nullptr)
            Model::Release(roomModel);
        // Finished makes IsFinished true at once, so the stage does not wait for a menu that never
        // opened.
        mode = kRoomFinished;
        return;
    }
    QeSave& save = *host.Save();
    save.Setup(kInGameSaveMenu, kPaperVariant);
    host.Menu()->UseRoom(roomModel, paperImage, paperSize);
    if (YbGameTask* main = MainTask::current) {
        // The live state has to be in the progress record before that record is handed to the
        // host.
        main->StoreLiveState(main->progress);
        host.SetHeaderAndRecord(main->saveHeader, main->progress != nullptr ? main->progress->bytes : nullptr);
    }
    host.SetState(kSaveMenuUnroll);
    mode = kRoomStarted;
}

void SaveRoom::Update()
{
    // Between Open and Start the host can exist with no menu set up, so made mode draws nothing.
    if (!host.Exists() || mode == kRoomMade)
        return;
    host.UpdateMenu();
    host.QueueDraw();
    switch (mode) {
    case kRoomStarted:
        if (SaveMenuStep == kSaveMenuOpened) {
            host.SetState(kSaveMenuAskIn);
            mode = kRoomAsking;
        }
        break;
    case kRoomAsking:
        if (MenuLeft(SaveOutcome))
            mode = kRoomFinished;
        break;
    case kRoomRollingBack:
        if (SaveMenuStep == kSaveMenuRolledBack)
            mode = kRoomRolledBack;
        break;
    default:
        break;
    }
}

void SaveRoom::SetMode(int32_t next)
{
    // Written first because the branch below may replace it: a roll-back without a host goes
    // straight to rolled back.
    mode = next;
    if (next != kRoomRollingBack)
        return;
    if (host.Exists())
        host.SetState(kSaveMenuRollBack);
    else
        mode = kRoomRolledBack;
}

void SaveRoom::Close()
{
    host.Delete();
    mode = kRoomMade;
}

void InstallSaveRoom()
{
    SetStageSaveRoom(&programRoom);
}
