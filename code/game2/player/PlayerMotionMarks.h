#pragma once
// Installs the player's quiet mark where the motion sound timing reads it.
void InstallPlayerMotionMarks();
