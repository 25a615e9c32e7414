#include "game2/sound/SoundStartUp.h"

#include "console/ax/AxSystem.h"
#include "mw/snd/SoundSystem.h"

void StartSoundSystem()
{
    if (!AxSystem::IsInitialized())
        AxSystem::Create();
    // Sound frame at priority 4, task thread at 3, both default stacks: the game's own work area.
    mw::snd::SoundSystem::InitSoundSystem(mw::snd::SoundSystemParam{4, 0, 3, 0});
}
