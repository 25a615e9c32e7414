#pragma once
// The cut-scene's model, costume and event-track classes as the running game installs them for the
// cut-scene task: model objects and the costume over the game's models and file objects, and the event
// tracks over the game's animations, bound in cut-scene mode to the task's objects, its speed, the stage
// manager's blooms, the film-noise filter, the front screens and the player's key-event prompts.
// One instance lives for the program (ProgramDemoCast). Main thread only.
#include "game2/system/ybdemo/DemoCast.h"

class DemoScene;

class GameDemoCast final : public DemoCast {
public:
    DemoObject* CreateModel(const DemoModelSource& source) override;
    DemoObject* CreateCostume(Motion* motion, const int32_t (&costume)[7]) override;
    void SetModelFog(DemoObject* model, int32_t type, float start, float end, uint32_t colour) override;
    void LinkTextureShadows() override;
    DemoTracks* CreateTracks() override;
};

// The program's cast, and the scene its objects reach.
GameDemoCast& ProgramDemoCast();
DemoScene& ProgramDemoScene();

// Installs the program's cast in the cut-scene task.
void InstallDemoCast();
