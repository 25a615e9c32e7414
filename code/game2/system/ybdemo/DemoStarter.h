#pragma once
// The cut-scene task as the script commands and the game flow start and poll cut-scenes. The game's
// backend stands over Demo::Current(); without one installed there is no cut-scene task: nothing starts
// and every cut-scene counts as ended.
#include <cstdint>

// A start's values in the order the cut-scene task takes them.
struct DemoStartArgs {
    const char* name = "";
    int32_t fadeKind = 0; // the stage fade's kind, out and in
    int32_t value = 0;    // kept with the cut-scene
    int32_t reserved = 0;
    int32_t chainMode = -1; // -1 none, 0 scenario chain, 2 staff roll, 3 next cut-scene
    int32_t chainValue = -1;
    int32_t bossInfo = 0;
    int32_t fadeValue = 255;
    int32_t loadingMark = 1; // the loading mark shows when the cut-scene ends
};

class DemoStarter {
public:
    virtual bool TaskExists() = 0;
    // True when the cut-scene was accepted (none running, the stage fade started, its files exist).
    virtual bool Start(const DemoStartArgs& args) = 0;
    // No cut-scene record, or the record idles.
    virtual bool IsIdle() = 0;

protected:
    ~DemoStarter() = default;
};

DemoStarter* GetDemoStarter();
void SetDemoStarter(DemoStarter* starter);
// Starts the cut-scene when there is a cut-scene task; false (nothing done) without one.
bool StartDemoIfPresent(const DemoStartArgs& args);
// The game's backend over the cut-scene task (the program's set-up).
void InstallDemoStarter();
