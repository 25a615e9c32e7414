#pragma once
// The save room: the in-game save menu opened inside a stage that is left under the save transition. The
// stage makes it (Open), hands it the room's model and paper (Start), gives it a frame each tick while it
// is open (Update) and leaves the stage once the player has finished with it (IsFinished); the reveal of
// the next stage rolls the menu back (SetMode 4) and the reveal's wait ends the room once it has rolled
// back (IsRolledBack, then Close).
//
// Room mode word: 0 made, 1 started (the menu unrolls over the room's model), 2 the save question and what
// follows it are up, 3 finished (the player has left the menu), 4 rolling back, 5 rolled back. The menu
// is the save system's installed menu while the room is open. Main thread only.
#include <cstdint>

#include "game2/save/SaveMenuHost.h"
#include "game2/stage/StageServicesOfPlay.h"

class SaveRoom final : public StageSaveRoomServices {
public:
    enum RoomMode : int32_t {
        kRoomMade = 0,
        kRoomStarted = 1,
        kRoomAsking = 2,
        kRoomFinished = 3,
        kRoomRollingBack = 4,
        kRoomRolledBack = 5,
    };

    bool Open() override;
    // The menu takes the room's model as its roll model and the paper as its strip texture, is set up as
    // the in-game save menu over the main task's header copy and progress record, and unrolls.
    void Start(Model* roomModel, void* paperImage, uint32_t paperSize) override;
    void Update() override;
    bool IsFinished() override { return mode >= kRoomFinished; }
    bool IsRolledBack() override { return mode == kRoomRolledBack; }
    // Mode 4 starts the roll-back; a room without a menu has nothing to roll back and is rolled back at
    // once. Other modes are written as they are.
    void SetMode(int32_t next) override;
    void Close() override;

    int32_t Mode() const { return mode; }
    SaveMenuHost& Host() { return host; }

private:
    SaveMenuHost host;
    int32_t mode = kRoomMade;
};

// The program's save room, installed as the stage's.
void InstallSaveRoom();
