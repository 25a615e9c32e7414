#pragma once
// The task that finishes the game's start-up once the task system runs: it reads the three sound tables,
// lets the background loader read the sound archive, starts the sound player and its first group, then
// creates the main game task and kills itself. The screen stays black while it works. Made once, by the
// start-up sequence of the game step.
#include <cstdint>

#include "game2/system/task/Task.h"

class GcFile;

class BaseSetup : public Task {
public:
    enum State : int32_t {
        kCreateFile = 0,
        kBindImages = 1000,
        kIdle = 1100,
        kReadStageTable = 2300,
        kTakeStageTable = 2400,
        kReadTimingTable = 2500,
        kTakeTimingTable = 2600,
        kReadEffectTable = 2700,
        kTakeEffectTable = 2800,
        kReleaseArchive = 3000,
        kWaitArchive = 4000,
        kAskPass1 = 4100,
        kWaitPass1 = 4120,
        kWaitPass2 = 4130,
        kSetupPlayer = 4150,
        kLoadGroup = 4200,
        kWaitGroup = 4300,
        kCreateMain = 100000,
    };

    // Sets the sound-archive hand-shake to -1.
    BaseSetup();

    // Runs its state, and again at once while the state changes.
    void Update() override;
    // Opaque black over the whole screen.
    void Draw() override;
    // Closes and frees the file object.
    void OnKill() override;

    // The base set-up while it lives (from construction to its kill), else null.
    static BaseSetup* Current();

    int32_t StateValue() const { return state_; }
    int32_t StateTicks() const { return stateTicks_; }

private:
    struct Table {
        const char* path;
        uint8_t* buffer;
        uint32_t size;
        uint8_t reading;
        uint8_t reported; // the open or read failure was reported
    };

    void RunState();
    void SetState(int32_t state);
    // First state of a read pair: open, allocate once, start the read; true once the read is under way.
    bool StartRead(Table& table);
    // Second state: true once the read has ended well (the file is then closed); a failed read ends the
    // start-up.
    bool ReadDone(Table& table);

    int32_t state_ = kCreateFile;
    int32_t stateTicks_ = 0;
    GcFile* file_ = nullptr;
    Table timing_ = {"SOUND/SETiming.BIN", nullptr, 0, 0, 0};
    Table effects_ = {"SOUND/SoundEffectTable.BIN", nullptr, 0, 0, 0};
    Table stage_ = {"SOUND/StageSE.BIN", nullptr, 0, 0, 0};
};

// The registry's create function of class 6.
Task* CreateBaseSetup();
