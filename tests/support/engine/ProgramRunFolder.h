#pragma once
// The folder a headless run of the program plays in, shared by the program tests and the program
// benchmarks: a game folder holding the two fixture data archives (the run's current folder), and the
// save and runtime folders the run is pointed at.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/app/Bootstrap.h"
#include "platform/d3d11/GraphicsDriver.h"
#include "support/GameStartData.h"
#include "support/TempFolder.h"
#include "support/VfsWriter.h"

// Writes the game folder's two data archives (the data the game's start needs) and the runtime folder.
inline void WriteProgramRunFolder(TempFolder& folder)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    VfsWriter world;
    world.AddFile("stage/s00.bin", "stage");
    folder.Write("game/world.vfs", world.Build());
    folder.Write("runtime/.keep", "");
}

// In a forked child about to start the program: the headless video and audio drivers, the graphics
// driver, the folder's save and runtime folders, the frame limit, and the game folder as the current
// folder (the child ends with 120 when it cannot enter it).
inline void EnterProgramRunFolder(const TempFolder& folder, const char* renderer, int frameLimit,
                                  const char* videoDriver = "offscreen")
{
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv(kGraphicsDriverVariable, renderer, 1);
    setenv("XDG_DATA_HOME", folder.Path("saved").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.Path("runtime").c_str(), 1);
    setenv(kFrameLimitVariable, std::to_string(frameLimit).c_str(), 1);
    if (chdir(folder.Path("game").c_str()) != 0)
        _exit(120);
}
