#pragma once
// The clothing shop's room (stage index 61): it greets the player when the room opens, starts the clerk's
// scene when the script asks (the talk start), runs the scene's steps through its talk stepper, opens the
// shop's menu when the arrival has ended, deletes it when it has finished, plays the leaving scene and then
// hands the camera back. The player's four counter motions come from the stage's "PC_MOTION" list. Made by
// the stage's gimmick factory; reached through CurrentStageGimmick on this stage only. Main thread only.
#include <cstdint>

#include "game2/menu/ShopTalkPoint.h"
#include "game2/menu/TalkStepper.h"
#include "game2/stage/StageObject.h"
#include "game2/ui/widgets/PhaseTimer.h"

class Motion;
class WmMenuManager;

class ShopRoomGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 61;
    static constexpr int32_t kCounterMotions = 4;
    static constexpr int32_t kGreetingSound = 2867;
    static constexpr float kGreetingDelay = 5.0f;
    // The actor manager's flag that makes a camera re-initialisation return to the previous mode.
    static constexpr uint32_t kRestorePreviousCamera = 1u << 6;

    // The visit's steps: 0 none, 1 arriving, 2 in the menu, 3 leaving.
    enum Visit : int32_t { kNoVisit = 0, kArrival = 1, kInMenu = 2, kLeaving = 3 };

    ShopRoomGimmick();
    ~ShopRoomGimmick() override;

    bool Init() override;
    bool Term() override;
    void Update() override;
    void DrawLate() override;

    // The talk start the script's "CallShop" 0 asks for; false, changing nothing, while a visit runs.
    bool StartTalk();
    // A visit runs (what the script's "IsOpenShop" answers here).
    bool VisitRunning() const { return stepper.handler != nullptr; }
    WmMenuManager* Menu() const { return menu; }

    PhaseTimer greeting;
    PhaseTimer visit;
    ShopTalkPoint talkPoint;
    TalkStepper stepper;
    WmMenuManager* menu = nullptr;
    Motion* counterMotions[kCounterMotions] = {};
    uint8_t cameraHandBack = 0;

private:
    void StepGreeting();
    void StepVisit();
    void DeleteMenu();
};

// The running game's talk, shop and counter worlds, the shop, lab and gym rooms in the stage's gimmick
// factory, and the menu opener's task in the task registry.
void InstallTownCounters();
