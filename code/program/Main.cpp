// Process entry of the game program.
#include "engine/app/Bootstrap.h"
#include "game2/system/StandInGame.h"

int main()
{
    return RunProgram(StandInGameHooks());
}
