#pragma once
// The motel room's magazine shelf: up to ten magazines. Choosing one makes the player walk to the shelf,
// take it and read it: a first message shows, and the first time a magazine is read a second one follows
// with a jingle and the magazine is marked read (a byte per magazine in the player's data). Leaving through
// the exit skips the walk to the shelf.
//
// Three timed machines run beside the framework's states (1 opening, 60 frames; 2 browsing; 16 closing, 36
// frames; 17 finished): the pose machine (7 walk-in, 8 browsing, 3 to the shelf, 4 taking it, 5 reading,
// 6 putting it back, 9 done; each state's step runs once its duration has elapsed), the message machine
// (10 first message, 11 second message, 12 waiting for the window, 13 done) and the outer machine that
// opens the menu and ends the reading. Made with new by the motel room (or the menu opener) when no other
// menu is open, deleted by it once IsRunning is false. Main thread only.
#include <cstdint>

#include "game2/menu/WmItemData.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/StatusWindow.h"

class Motion;

class WmMenuManagerMagazine final : public WmMenuManager {
public:
    static constexpr int32_t kMotions = 7;
    static constexpr uint32_t kRecordOffset = 17312;
    static constexpr int32_t kMagazines = 10;
    static constexpr uint32_t kTheme = 0x46B49EFFu;
    static constexpr int32_t kTextTitle = 392, kTextMagazine = 134, kTextExit = 135, kTextKeyHelp = 381;
    static constexpr float kPanelWidth = 427.0f;
    static constexpr int32_t kDrawPriority = 192;
    static constexpr int32_t kSoundDecide = 395, kSoundJingle = 74;
    static constexpr const char* kMessageItem = "DEBUNEKO";

    enum State : int32_t { kIdle = 0, kOpening = 1, kBrowsing = 2, kClosing = 16, kFinished = 17 };
    enum Pose : int32_t {
        kPoseToShelf = 3,
        kPoseTake = 4,
        kPoseRead = 5,
        kPosePutBack = 6,
        kPoseWalkIn = 7,
        kPoseBrowse = 8,
        kPoseDone = 9,
    };
    enum Message : int32_t { kMessageFirst = 10, kMessageSecond = 11, kMessageWait = 12, kMessageDone = 13 };

    // motions: seven entries of the room's "PC_MOTION" list (not owned; null entries play nothing).
    explicit WmMenuManagerMagazine(Motion* const* motions);
    ~WmMenuManagerMagazine() override;

    void Update() override;
    void QueueDraw() override;
    bool IsRunning() override { return timer.state != kFinished; }
    bool IsInteractive() override { return timer.state == kBrowsing; }
    void OnDecide(int32_t row, int32_t item) override;
    void OnSelectionChanged(int32_t, int32_t) override {}

    Motion* motions[kMotions] = {};
    PhaseTimer pose;
    uint8_t poseStepped = 0;
    PhaseTimer message;
    uint8_t messageStepped = 0;
    int32_t messageFollowUp = 0;
    PhaseTimer outer;
    int32_t chosenMagazine = 0;
    StatusWindow statusWindow;
    char names[kMagazines][WmItemRecord::kNameBytes + 1] = {};

private:
    void PoseTo(int32_t state, float duration);
    void MessageTo(int32_t state, float delay);
    // The player placed and turned to the shelf; the camera cut and the player's motion; the stage model's.
    void Stage(float x, float z, int32_t cut, bool loop, int32_t stageMotion);
    void StepPose();
    void StepMessage();
    void StepOuter();
};
