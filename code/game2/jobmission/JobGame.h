#pragma once
// The base of every 2D job mini-game. It loads the job's resource list, its sound groups and the job font,
// holds the job's pay record, and runs the frame every job shares: the title, a three-second stage card,
// the job's own play with a pause menu, the GAME OVER, TIME OVER and STAGE CLEAR menus with retry, the pay
// screen and the end. The jobs override the virtual steps of their own screens. The job mission task
// creates the job, loads it, prepares it for its level, then updates and draws it while it runs.
//
// Positions are job coordinates (the 256 x 224 field at (32, 8) of the 320 x 240 job screen) unless a
// fill says screen units. Main thread only.
#include <cstdint>

#include "game2/jobmission/JobResult.h"

class GcFile;
class RslTable;
struct GameTexture;

class JobGame {
public:
    // Phases: 0 to 6 the loading steps.
    static constexpr int32_t kPhaseRunning = 7;
    static constexpr int32_t kPhaseFinished = 8;
    enum SubPhase : int32_t {
        kTitle = 1,
        kCard = 2,
        kPlay = 3,
        kGameOver = 4,
        kTimeOver = 5,
        kStageClear = 6,
        kResult = 7,
    };
    // Sound group every job loads besides its own.
    static constexpr int32_t kCommonSoundGroup = 70;
    // Sound ids (effects).
    static constexpr int32_t kSoundCursor = 2498;
    static constexpr int32_t kSoundConfirm = 2500;
    static constexpr int32_t kSoundEnd = 2501;
    static constexpr int32_t kSoundPauseOpen = 2508;
    static constexpr int32_t kSoundPauseClose = 2509;
    // Stage card: time units, 100 a frame.
    static constexpr int32_t kCardTime = 18000;
    static constexpr int32_t kTitleStart = 224;
    // The event bit that holds whether the last job or side mission succeeded.
    static constexpr int32_t kSuccessBit = 873;

    JobGame();
    virtual ~JobGame();
    JobGame(const JobGame&) = delete;
    JobGame& operator=(const JobGame&) = delete;

    // The job's own sound group, -1 for none.
    virtual int32_t GetSoundGroup() { return -1; }
    // After loading and before every retry: the job binds its textures and resets its state.
    virtual bool Prepare() { return true; }
    // Before every retry and at teardown: the job stops its sounds and frees its level.
    virtual bool ReleaseLevel() { return true; }
    virtual bool SetLevel(int32_t value);
    virtual void UpdateTitle();
    virtual void DrawTitle();
    virtual void UpdateCard();
    virtual void DrawCard();
    virtual void UpdateGame() {}
    virtual void DrawGame() {}
    // Fills the pay record, then records the clear.
    virtual void SetupResult();
    // One frame while running, by sub-phase.
    virtual void Update();
    // Enters a sub-phase with its entry actions.
    virtual void ChangeSubPhase(int32_t n);
    virtual void Pause() {}
    virtual void Resume() {}

    // One loading step per call (the steps that can go on fall through); true once loaded. The list is
    // "SubMission/SMT%02d/SMT%02d.rsl" for a training set, else "SubMission/SM%02d/SM%02d.rsl". A list
    // that does not exist, cannot be read or is not a resource list ends the job (phase 8, failed set)
    // with a report instead of leaving the screen black for good.
    bool Load(int32_t number, bool training);
    // One frame while running, by sub-phase.
    void Draw();
    // The sound groups, the font texture, the file reader and the list block.
    void ReleaseResources();

    bool IsLoaded() const { return (loadedBits & 1) != 0; }
    RslTable* Resources() const { return resources; }
    // The list's "TEXTURE" image of that name, or null.
    void* FindTexture(const char* name) const;

    int32_t phase = 0;
    int32_t subPhase = 0;
    GcFile* reader = nullptr;
    uint8_t* listBlock = nullptr;
    uint32_t listSize = 0;
    RslTable* resources = nullptr;
    int32_t jobNumber = 0;
    int32_t level = 0;
    int32_t levelCount = 1;
    uint8_t paused = 0;
    GameTexture* fontTexture = nullptr;
    JobResult result;
    int32_t menuCursor = 0; // shared by every menu; never reset when one opens
    int32_t titleOffset = kTitleStart;
    int32_t cardTimer = 0;
    int32_t loadedBits = 0;
    // The load ended the job: the list was missing, unreadable or refused.
    uint8_t loadFailed = 0;
    // The sound groups requested so far, which teardown releases.
    static constexpr uint8_t kCommonGroupLoaded = 1, kOwnGroupLoaded = 2;
    uint8_t soundGroups = 0;

protected:
    // The two-line cursor of the menus.
    void StepCursor();
    // The pause menu's choice: the first line resumes play, the second ends the job, each with its sound.
    void DecidePauseMenu();

private:
    bool LoadStep(int32_t number, bool training);
    void Fail(const char* why);
    void BindFont();
    void DrawMenu(int32_t menu) const;
};

// The bare job of type 90: the base alone, whose play shows "TEST" and ends only through RETIRE.
class BareJob final : public JobGame {
public:
    void DrawGame() override;
};
