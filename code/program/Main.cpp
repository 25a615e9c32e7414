// Process entry of the game program.
#include "engine/app/Bootstrap.h"
#include "engine/app/StandInGame.h"

int main()
{
    return RunProgram(StandInGameHooks());
}
