#pragma once
// The stage's view of the MAIN task's event table: the sound group of the current event. Main thread only.
#include "game2/stage/StageServicesOfPlay.h"

class GameStageWorld final : public StageWorldServices {
public:
    // The current event's row of the published MAIN task's table; -1 without a MAIN task, without a
    // current event or for a row past the table's end.
    int32_t EventSoundGroup() override;
};

// Installs the MAIN task's event table for the stage manager (the program's set-up).
void InstallGameStageWorld();
