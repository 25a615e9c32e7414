#pragma once
// The global data record: the services and values the whole game shares, each set by its owner. Main
// thread only.
#include <cstdint>

#include "game2/system/data/DxArchive.h"

class ActorManagerLink;
class CollectGameLink;
class DemoLink;
class GcStreamedReader;
class GSysMes;
class StageManagerLink;

// "Global/Global.bin", loaded once at start-up and kept for the whole run.
struct GlobalArchiveState {
    uint8_t loaded = 0;
    int32_t loadState = 0; // 0 idle, 1000 start, 2000 request the read, 2100 wait for it, 10000 finish
    DxArchive view;
    uint8_t* image = nullptr; // from the C heap; never freed
    uint32_t imageSize = 0;
};

struct DaRidiziVude {
    // The frame's game time scale: 1 normally, smaller during slow motion.
    static float gameTimeScale;
    // How many frames the current tick advances (1 normally, more when the game catches up).
    static int32_t tickFrames;
    static GlobalArchiveState globalArchive;
    // The game library's background file reader, which loads the global archive.
    static GcStreamedReader* fileReader;
    static GSysMes* sysMes;
    static ActorManagerLink* actorManager;
    static StageManagerLink* stageManager;
    static CollectGameLink* collectGame;
    // The running cut-scene; null while none runs.
    static DemoLink* demo;
    // Non-zero: tasks draw their debug shapes as well.
    static uint8_t debugDraw;
    // The side jobs' music numbers, one per side job, filled by their owners; a script plays one by index.
    static constexpr int32_t kSideJobMusicEntries = 56;
    static int32_t sideJobMusic[kSideJobMusicEntries];

    // The bytes of a file of the global archive by name or '\' path, or null with the warning
    // "[WARNING!] DaRidiziVude::GetImage: missing '<name>'" when it has none.
    static uint8_t* GetImage(const char* name);
};

// False when the archive is loaded or a load runs; otherwise starts one.
bool StartGlobalArchiveLoad();
// Advances the load as far as it can go this tick; true once the archive is loaded. A read that fails
// leaves the archive empty (every lookup misses) but still ends the load.
bool PollGlobalArchiveLoad();
