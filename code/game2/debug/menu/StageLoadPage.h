#pragma once
// The developer menu's stage list: every stage the stage table marks as listed, in table order. Confirm asks
// the stage manager for the stage at the cursor, as the scripts' plain stage change by name asks for it
// with entry 0, and asks again every frame until the request is taken; then the status display closes and
// the page is done. Main thread only.
#include <cstdint>

#include "game2/debug/menu/DebugMenuPage.h"

// What the stage list asks of the game.
class DebugStageRequests {
public:
    // Asks for the stage by name at start point 0; false when the change cannot begin now.
    virtual bool RequestStage(const char* name) = 0;
    // Closes every element of the status display.
    virtual void CloseStatusDisplay() = 0;

protected:
    ~DebugStageRequests() = default;
};

// The running game's stage manager and status display.
DebugStageRequests& GameDebugStageRequests();

class StageLoadPage final : public DebugMenuPage {
public:
    enum State : int32_t {
        kArming = 0,     // the first frame after showing only arms the page
        kChoosing = 1,   // pad step; confirm asks for the stage
        kRequesting = 2, // asks every frame until the request is taken
    };

    StageLoadPage(GcNode* head, DebugStageRequests& requests = GameDebugStageRequests());
    void Update() override;

    int32_t state = kArming;

private:
    DebugStageRequests& requests_;
};
