#pragma once
// The gym's room (stage index 65): it runs the gym's visits (started by the menu opener), makes the gym's
// training menu when the gym asks for it and deletes it when asked, keeping the menu's choice for the gym.
// Made by the stage's gimmick factory; reached through CurrentStageGimmick on this stage only. Main
// thread only.
#include "game2/jobmission/Gym.h"
#include "game2/stage/StageObject.h"

class WmMenuManagerGym;

class GymGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 65;

    ~GymGimmick() override;

    bool Term() override;
    void Update() override;
    void DrawLate() override;

    // The gym's visit (what "CallShop" 2 asks for); false, changing nothing, while one runs.
    bool StartTalk() { return gym.Enter(); }
    bool VisitRunning() const { return gym.VisitRunning(); }
    WmMenuManagerGym* Menu() const { return menu; }

    Gym gym;
    WmMenuManagerGym* menu = nullptr;

private:
    void DeleteMenu();
};
