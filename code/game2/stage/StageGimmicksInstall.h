#pragma once
// The running game's stage gimmicks (the arenas, the sneak mission, the small gimmicks and the stage-model
// fix-ups), registered with the stage's gimmick factory by the program's start-up.
void InstallStageGimmicks();
