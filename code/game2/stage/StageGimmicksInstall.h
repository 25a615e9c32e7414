#pragma once
// The running game's stage gimmicks of the arenas and the sneak mission, registered with the stage's
// gimmick factory by the program's start-up.
void InstallStageGimmicks();
