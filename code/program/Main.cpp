// Process entry of the game program.
#include "engine/app/Bootstrap.h"
#include "game2/system/main/GameMain.h"

int main(int argc, char** argv)
{
    ApplyProgramArguments(argc, argv);
    return RunProgram(GameMainHooks());
}
