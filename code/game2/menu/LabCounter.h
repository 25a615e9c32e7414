#pragma once
// The weapon lab's counter: one visit runs as the owner's greeting, the lab's menu and the owner's
// farewell through a talk stepper. The lab's stage object starts a visit, calls Update every frame with its
// open menu (null while none), makes the lab menu when the stepper raises openMenu and deletes it on
// closeMenu. States: 0 idle, 1 arrival, 2 in the menu, 3 leaving; a visit starts only from state 0 with no
// handler set. Main thread only.
#include <cstdint>

#include "game2/menu/LabTalkPoint.h"
#include "game2/menu/TalkStepper.h"
#include "game2/ui/widgets/PhaseTimer.h"

class WmMenuManager;

class LabCounter {
public:
    enum State : int32_t { kIdle = 0, kArrival = 1, kInMenu = 2, kLeaving = 3 };

    // The step handlers: the greeting's end asks for the menu (2, or 0 when one is open already), the menu
    // runs until it stops (3), the farewell's end releases the camera and finishes the visit (1).
    static int32_t AfterGreeting(NpcTalkPoint* talkPoint, WmMenuManager* menu, bool skip);
    static int32_t AfterFarewell(NpcTalkPoint* talkPoint, WmMenuManager* menu, bool skip);

    // Starts a visit: the display closed, the player held and hidden, the owner's greeting; false,
    // changing nothing, while a visit runs.
    bool StartArriving();
    void Update(WmMenuManager* menu);
    bool VisitRunning() const { return stepper.handler != nullptr; }

    TalkStepper stepper;
    PhaseTimer timer;
    LabTalkPoint talkPoint;

private:
    // The coin flip between the pairs 3, 5, 4 and 1, 2, 8.
    void ChoosePairs();
};
