#pragma once
// The weapon lab's room (stage index 64): it greets the player when the room opens, runs the lab counter's
// visits (started by the menu opener), makes the lab's menu when the counter asks for it and deletes it
// when asked, and shows the weapon-change notice when the game asks for it through the weapon-change state
// (1 asks: a wait, the notice, a wait, then 10; 50 puts it back to -1). Made by the stage's gimmick
// factory; reached through CurrentStageGimmick on this stage only. Main thread only.
#include <cstdint>

#include "game2/menu/LabCounter.h"
#include "game2/stage/StageObject.h"
#include "game2/ui/widgets/PhaseTimer.h"

class WmMenuManager;

class TalkRoomGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 64;
    static constexpr int32_t kGreetingSound = 2869;
    static constexpr float kGreetingDelay = 5.0f;
    static constexpr float kNoticeWait = 60.0f;
    static constexpr const char* kNoticeLabel = "WEAPONCHANGE_01";
    // Weapon-change states the room reads and writes.
    static constexpr int32_t kNoticeAsked = 1, kNoticeRunning = 2, kNoticeShown = 10, kNoticeReset = 50;

    ~TalkRoomGimmick() override;

    bool Init() override;
    bool Term() override;
    void Update() override;
    void DrawLate() override;

    // The counter's visit (what "CallShop" 1 asks for); false, changing nothing, while one runs.
    bool StartTalk() { return counter.StartArriving(); }
    bool VisitRunning() const { return counter.VisitRunning(); }
    WmMenuManager* Menu() const { return menu; }

    PhaseTimer greeting;
    // 0 idle, 1 the wait before the notice, 2 the notice shown, 3 the wait after it.
    PhaseTimer notice;
    LabCounter counter;
    WmMenuManager* menu = nullptr;

private:
    void StepGreeting();
    void StepNotice();
    void DeleteMenu();
};
