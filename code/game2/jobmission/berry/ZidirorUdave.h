#pragma once
// The task of the shooting mini-game played on the motel room's video machine: it reads "BJ/BJ.RSL"
// whole, waits for the sound layer, loads the game's assets and the ranking from the save header, runs the
// game's screens, and when the player leaves from the title writes the ranking back into the save header
// and ends itself. Its creator (the motel's video menu) polls its handle until it has ended. A list that is
// missing, unreadable, refused or short of an item the game uses ends the task with a logged error.
#include <cstdint>
#include <memory>

#include "game2/jobmission/berry/BerryGame.h"
#include "game2/system/task/Task.h"

class GcFile;
class RslTable;

class ZidirorUdave final : public Task {
public:
    static constexpr int32_t kClassIndex = 158;
    static constexpr int32_t kSoundGroup = 67;
    static constexpr const char* kListPath = "BJ/BJ.RSL";
    enum LoadState : int32_t { kMakeFile = 0, kOpen = 1, kRead = 2, kWaitRead = 3, kWaitSound = 4, kRunning = 5 };

    // The registry's create entry.
    static Task* Create();

    ZidirorUdave();

    void Update() override;
    void Draw() override;
    // Gives back the sound group, the game, the list buffer and the file, and restores the stage's scene.
    void OnKill() override;

    int32_t loadState = kMakeFile;
    int32_t openTries = 0; // failed opens of a list that is on the disc
    GcFile* file = nullptr;
    uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    RslTable* list = nullptr;
    std::unique_ptr<BerryGame> game;
    uint8_t soundGroupLoaded = 0;
    // The load ended the game: the task is ending without having played.
    uint8_t failed = 0;

private:
    void StepLoad();
    void Fail(const char* why);
    void Finish();
};

// Makes the task class's registry entry create the game.
void InstallShootingGame();
