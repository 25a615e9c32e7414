#pragma once
// Installs the MAIN task's play draw (MainPortSet.draw) at the game's init: the stage manager's draw, the
// model shadow pass and the deferred model lists in the stage's draw order.

void InstallPlayDraw();
