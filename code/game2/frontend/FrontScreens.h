#pragma once
// The front-end screens as the game flow and the cut-scenes make them: one creator per screen kind, each
// answering a screen that is made and set up (or null). The program's screens port makes, polls and kills
// them through these creators, and the task registry's create entries of the screens made by the
// cut-scenes' event tracks call the same creators. A kind without a creator cannot be made: the flow then
// waits as before. Main thread only.
#include "game2/frontend/ScreenRecords.h"
#include "game2/system/flow/FrontScreensPort.h"

using FrontScreenCreate = FrontScreenTask* (*)();

// Null removes the kind's creator.
void SetFrontScreenCreator(FrontScreen screen, FrontScreenCreate create);
FrontScreenCreate FrontScreenCreator(FrontScreen screen);

// The port over the creators: at most one live screen of each kind, which Create replaces.
FrontScreensPort& ProgramFrontScreens();
// The live screen of a kind, null when none.
FrontScreenTask* LiveFrontScreen(FrontScreen screen);
