// Process entry of the game program. The game's entry points are filled in by the game's own start-up
// code as it arrives; until then the frame runs with empty hooks: the window opens, frames are paced and
// presented, and the program ends cleanly when the window is closed.
#include "engine/app/Bootstrap.h"

namespace {

bool GameInit() { return true; }
bool GameTick() { return true; }
bool GameFrameBegin() { return true; }
void GameFrameClear() {}

} // namespace

int main()
{
    return RunProgram(ProgramGameHooks(GameInit, GameTick, GameFrameBegin, GameFrameClear));
}
