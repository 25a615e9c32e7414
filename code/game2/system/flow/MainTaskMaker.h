#pragma once
// The MAIN task as the base set-up and the game step reach it: the base set-up makes it, the step's cue
// pass reads its mode and flow step.
#include "game2/system/main/MainTaskPort.h"

class MainTaskMaker final : public MainTaskPort {
public:
    Task* CreateMainTask() override;
    bool Status(MainTaskStatus* status) override;
};
