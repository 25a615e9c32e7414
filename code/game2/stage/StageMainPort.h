#pragma once
// Installs the stage manager as the MAIN task's stage port (MainPortSet.stage), and the progress record's
// object filter, at the game's init; the MAIN task's set-up then creates the manager and its update steps it
// every tick.

void InstallStageManager();
