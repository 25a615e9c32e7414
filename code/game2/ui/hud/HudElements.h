#pragma once
// The heads-up display's elements for the whole run: the five gauges, the button guide, the cut-scene
// input prompt and the slot reel. Game code reaches the guide through the actor manager's button-guide port
// from start-up on (InstallHudElements). The heads-up display task steps and draws them and gives each its
// texture array; while it drives them (SetDriver) player code reaches the reel through the interface
// services. A reel nobody steps would stay on screen for ever and hold its bonus kinds, so it is reachable
// only while driven. Main thread only.
#include <cstdint>

#include "game2/system/ui/SlotReel.h"
#include "game2/ui/hud/BatteryGauge.h"
#include "game2/ui/hud/BikeDisplay.h"
#include "game2/ui/hud/ButtonGuide.h"
#include "game2/ui/hud/InputPrompt.h"
#include "game2/ui/hud/LifeGauge.h"
#include "game2/ui/hud/MoneyCounter.h"
#include "game2/ui/hud/TensionMeter.h"

class Task;

struct HudElements {
    // The task that steps and draws the elements from now on (null: none); the reel is player code's
    // exactly while one does.
    void SetDriver(Task* task);
    // The element steps of the display's update, in its order: the slot reel, the input prompt, the button
    // guide, then the tension meter, life gauge, battery gauge, money counter and bike display with their
    // per-tick data (the tension meter and bike display follow the money counter's slide, and the money
    // counter holds the player's money while closed).
    void Update();
    // The display's task draw of these elements: the slot reel's reels and bonus banner, then the button
    // guide. True when the reel drew.
    bool DrawOverlays();

    LifeGauge life;
    TensionMeter tension;
    BatteryGauge battery;
    MoneyCounter money;
    BikeDisplay bike;
    ButtonGuide guide;
    InputPrompt prompt;
    SlotReel reel;
    // The heads-up display task that steps and draws the elements; null while none does.
    Task* driver = nullptr;
    // The program has installed the display that each stage's set-up makes to drive its elements.
    static inline bool driverInstalled = false;
};

// The program's elements, made on first use and kept for the run.
HudElements& ProgramHudElements();
// The actor manager's button-guide port onto the program's elements.
void InstallHudElements();
