#pragma once
// The motel room's television: up to three entries, the shooting mini-game, a video and a trailer. The
// player sits down in front of it; choosing the game fades to black, ducks the music and starts the
// mini-game's task, and after it a reward message shows the first time the game has set its reward bit
// (851); choosing a video plays a movie with the stage music paused, started again from its beginning
// when the game's step interrupts it. Leaving stands the player up.
//
// Framework states: 1 opening (36 frames), 2 browsing, 12 closing (60 frames), 3 to 7 the movie (3 start,
// 4 first frame, 5 playing, 7 restart after an interruption), 8 to 11 the mini-game (8 start, 9 playing,
// 10 back, 11 the reward message), 6 and 13 the return, 14 finished. The pose machine (1 sit down, 2 sit,
// 3 stand up, 4 leave) and the reward-message machine step beside them. Made with new by the motel room
// (or the menu opener) when no other menu is open, deleted by it once IsRunning is false. Main thread only.
#include <cstdint>

#include "game2/jobmission/MenuSelector.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/StatusWindow.h"

class Motion;

class WmMenuManagerMotelVideo final : public WmMenuManager {
public:
    static constexpr int32_t kMotions = 3;
    static constexpr int32_t kEntries = 3;
    static constexpr uint32_t kEntryCodes[kEntries] = {11443, 11444, 11445};
    static constexpr int32_t kFirstRecord = 179;
    static constexpr int32_t kRewardBit = 851;
    static constexpr uint32_t kTheme = 0x46B49EFFu;
    static constexpr int32_t kTextTitle = 128, kTextVideo = 129, kTextExit = 133, kTextKeyHelp = 382;
    static constexpr float kPanelWidth = 355.0f;
    static constexpr int32_t kDrawPriority = 192;
    static constexpr int32_t kSoundDecide = 395, kSoundReward = 74;

    enum State : int32_t {
        kOpening = 1,
        kBrowsing = 2,
        kMovieStart = 3,
        kMovieFirstFrame = 4,
        kMoviePlaying = 5,
        kReturn = 6,
        kMovieRestart = 7,
        kGameStart = 8,
        kGamePlaying = 9,
        kGameBack = 10,
        kReward = 11,
        kClosing = 12,
        kReturned = 13,
        kFinished = 14,
    };
    enum Chosen : int32_t { kChosenExit = 0, kChosenGame = 1, kChosenMovie = 2 };

    // motions: three entries of the room's "PC_MOTION" list (not owned; null entries play nothing).
    explicit WmMenuManagerMotelVideo(Motion* const* motions);
    ~WmMenuManagerMotelVideo() override;

    void Update() override;
    void QueueDraw() override;
    bool IsRunning() override { return timer.state != kFinished; }
    bool IsInteractive() override { return timer.state == kBrowsing; }
    void OnDecide(int32_t row, int32_t item) override;
    void OnSelectionChanged(int32_t, int32_t) override {}

    // The entry's text in the language: 0, 1, 6, 7 and any other read English.
    static const char* EntryText(int32_t entry, int32_t language);
    // The movie file of an entry code in the language ("movie/mvjp0003.thp"); false for a code without one.
    static bool MovieName(uint32_t code, int32_t language, char* out, int32_t size);

    Motion* motions[kMotions] = {};
    int32_t chosen = kChosenExit;
    uint32_t chosenCode = 0;
    PhaseTimer pose;
    PhaseTimer reward;
    MenuSelector fader;
    uint32_t stageMusic = 0;
    uint8_t rewardBitBefore = 0;
    StatusWindow statusWindow;

private:
    void LayOutButtons();
    void StepPose();
    void StepReward();
    void StepState();
    void ResumeStageMusic();
    // Leaving the playing state: the blade hum muted, the screen black and fading in.
    void EndMovie();
};
