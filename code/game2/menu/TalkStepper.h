#pragma once
// How a counter's stage object runs its talk point and its menu: one step handler at a time answers the
// owner's next step (-1 stay), and the stepper turns the answers into requests the owner acts on: open the
// menu, close (delete) it, or the whole visit finished. The handlers:
//   AfterArrival: the arrival scene has ended (talk point state 8): 0 with skip, else the camera handed back,
//                 the player shown, and 2 (open the menu);
//   RunMenu:      updates the open menu; 3 (close it) once it no longer runs;
//   AfterLeaving: the leaving scene has ended (state 9): the player shown, the camera handed back, and 1.
// Main thread only.
#include <cstdint>

class NpcTalkPoint;
class WmMenuManager;

using TalkStepHandler = int32_t (*)(NpcTalkPoint* talkPoint, WmMenuManager* menu, bool skip);

namespace TalkSteps {
int32_t AfterArrival(NpcTalkPoint* talkPoint, WmMenuManager* menu, bool skip);
int32_t RunMenu(NpcTalkPoint* talkPoint, WmMenuManager* menu, bool skip);
int32_t AfterLeaving(NpcTalkPoint* talkPoint, WmMenuManager* menu, bool skip);
} // namespace TalkSteps

class TalkStepper {
public:
    // A different handler is stored with its talk point and clears stepDone; the same one changes nothing.
    void SetHandler(TalkStepHandler next, NpcTalkPoint* point);
    // No handler, no talk point, every request cleared.
    void Clear();
    // Runs the handler (when one is set) with the owner's menu (null while none is open), records its answer
    // in the requests, then updates the talk point.
    void Step(WmMenuManager* menu);

    TalkStepHandler handler = nullptr;
    NpcTalkPoint* talkPoint = nullptr;
    uint8_t stepDone = 0;
    uint8_t openMenu = 0;
    uint8_t closeMenu = 0;
    uint8_t finished = 0;
    // Passed to AfterArrival: the arrival's end opens no menu.
    uint8_t skip = 0;
};
