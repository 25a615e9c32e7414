#pragma once
// The boss rematch: the one task that carries the whole mode. It shows a 5 x 3 portrait menu of the
// fifteen story bosses with the best time of the selected one, plays the decide animation and loads the
// battle images, then waits while the game flow loads the boss's stage; the stage's script starts the
// countdown, the battle clock runs while the fight lasts, and a won fight (StartGameOver with false) shows
// the banner, the stamp, the final time and "NEW RECORD!", and saves a new best time into the save header
// before the menu comes back. A lost fight goes through the game-over screen, whose choice comes back
// through OnGameOverChoice. The game flow polls GetFlowState (the screens port's result) every step:
//   -1 set up, 0 menu up, 1 a boss is chosen (the flow loads its stage), 2 the intro started, 3 the fight
//   runs, 4 the fight ended, 5 ready for what follows (the flow acts on it and calls Resume), 6 the player
//   left and the screen is black (the flow kills the task).
//
// Best times are 64-bit frame counts at 60 per second, kept in bytes 24 to 143 of the save header, boss i
// at 24 + 8 i, low word first; a low word of 108000 means not beaten. A failed save puts the header's and
// the table's old times back and reports nothing to the store, so the header never holds what the file
// does not. Main thread only.
#include <cstdint>

#include "engine/input/PointerButton.h"
#include "game2/frontend/FrontEndList.h"
#include "game2/frontend/ScreenRecords.h"
#include "game2/system/task/Task.h"

struct GameTexture;
class RslTable;
class StatusWindow;

class BwDeathMatch final : public FrontScreenTask {
public:
    static constexpr int32_t kClassIndex = 157;
    static constexpr int32_t kBosses = 15;
    static constexpr int32_t kCharacters = 3;
    static constexpr int32_t kImages = 9;
    static constexpr int32_t kButtons = 16;
    static constexpr int32_t kListNameSize = 50;
    static constexpr uint32_t kBestTimesOffset = 24;
    static constexpr uint32_t kNotBeaten = 108000;
    static constexpr uint32_t kNoSaveBest = 216000;
    static constexpr uint64_t kClockCap = 179999;
    static constexpr int32_t kTimeChars = 9;
    static constexpr uint32_t kFilmNoiseTint = 924720670u;
    static constexpr char kSaveListPath[] = "DeathMatch/DeathMatch_Save.RSL";
    static constexpr char kStatistic[] = "ST_DEATHMATCHES";

    enum State : int32_t {
        kLoadMenu = 0,
        kMenu = 1,
        kDecideFade = 2,
        kDecideZoom = 3,
        kLoadBattle = 4,
        kWait = 5,
        kCountdown = 7,
        kBattle = 8,
        kResultIntro = 9,
        kResult = 10,
        kEndFade = 11,
        kPrepareNext = 12,
        kLeave = 13,
        kSave = 14,
        kDone = 15,
    };
    enum Flow : int32_t {
        kFlowSetUp = -1,
        kFlowMenu = 0,
        kFlowChosen = 1,
        kFlowIntro = 2,
        kFlowFight = 3,
        kFlowEnded = 4,
        kFlowReady = 5,
        kFlowLeft = 6,
    };
    enum Choice : int32_t { kChoiceNone = 0, kChoiceRetry = 2, kChoiceMenu = 3, kChoiceQuit = 4, kChoiceWon = 10 };
    enum Slot : int32_t {
        kSlotCharacter = 0,
        kSlotCharacterName = 1,
        kSlotGrid = 2,
        kSlotBossPortrait = 3,
        kSlotBossName = 4,
        kSlotBanner = 5,
        kSlotCursor = 6,
        kSlotLogo = 7,
        kSlotSplash = 8,
        kSlotCountdown = 9,
        kSlotOverlay = 10,
        kSlotStamp = 11,
        kSlots = 12,
    };
    enum Text : int32_t { kTextBestTime = 0, kTextTime = 1, kTextNewRecord = 2, kTextSaving = 3, kTextPrompt = 4, kTexts = 5 };
    // The nine-image table: the menu's frame images, then the battle's.
    enum Image : int32_t { kImageCursor = 0, kImageSplash = 1, kImageLogo = 2, kImageCountdown = 3, kImageOverlay = 7, kImageStamp = 8 };
    enum SaveStep : int32_t { kSaveBegin = 0, kSaveLoadList = 1, kSaveRun = 2, kSaveDone = 3, kSaveEnd = 10 };
    enum ListKind : int32_t { kListNone = 0, kListMenu = 1, kListBattle = 2 };

    static BwDeathMatch* Create();
    BwDeathMatch();

    // Everything back to its start (state 0, flow state -1), the list names built for the language and
    // the sixteen pointer buttons set up.
    void Setup() override;
    int32_t GetResult() const override { return flowState; }
    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t GetFlowState() const { return flowState; }
    int32_t GetSelectedBoss() const { return selectedBoss; }
    // The game flow comes back after the stage work that follows a fight: by the choice, the same boss
    // again (2), the menu fading in (3 or 10), leaving (4); the choice is cleared.
    void Resume();
    // The time no longer shown (before the game-over screen).
    void ClearTimeDisplay();
    // The game-over screen's choice (2 retry, 3 menu, 4 quit): the screen fades to black.
    void OnGameOverChoice(int32_t newChoice);
    // A won fight (false): the result; true only fades to black.
    void StartGameOver(bool fadeOnly);
    // The countdown starts over the black screen: flow state 2.
    void StartBattleIntro();
    void SetClockRunning(bool running) { clockRunning = running; }

    // --- the menu (BwDeathMatchMenu.cpp) ---
    // The list name of base for a language: "_EEN" for 1 and any value above 7, none for 0.
    static void BuildListName(char (&out)[kListNameSize], const char* base, int32_t language);
    bool LoadMenu();
    bool ReloadMenuImages();
    void LayOutMenu();
    void UpdateMenu();
    void OnBossHover(int32_t button);
    void OnBossPress(int32_t button);
    void Decide();
    bool LoadBattleImages();
    void FreeMenuImages();
    // The playable character who fights a boss.
    static int32_t CharacterFor(int32_t boss);

    // --- the fight and its records (BwDeathMatchBattle.cpp) ---
    void LayOutBattle();
    void FreeBattleImages();
    void UpdateCountdown();
    void UpdateBattleClock();
    void UpdateResultIntro();
    void UpdateResult();
    void UpdateSave();
    int32_t CountBeatenBosses() const;
    void ReportBeatenBosses();
    // MM:SS:cc into at least kTimeChars bytes; counts past 99:59:99 show as 99:59:99.
    static void FormatTime(char* buffer, uint64_t frames);
    // The time label's x on the result and during the fight, by language.
    static float TimeLabelX(int32_t language);

    // Images, owned.
    GameTexture* playerPortraits[kCharacters] = {};
    GameTexture* playerNames[kCharacters] = {};
    GameTexture* bossPortraits[kBosses] = {};
    GameTexture* bossThumbnails[kBosses] = {};
    GameTexture* bossNames[kBosses] = {};
    GameTexture* images[kImages] = {};
    GameTexture* background = nullptr;
    GameTexture* banner = nullptr;

    FrontEndList list;
    int32_t listKind = kListNone;
    FrontEndList saveList;
    uint8_t* saveHeader = nullptr;
    uint8_t saveOpen = 0;
    // The header's best-time bytes as they were before the save, put back when it fails.
    uint8_t savedTimes[kBosses * 8] = {};
    uint64_t savedBest = 0;
    uint8_t saveFailed = 0;
    int32_t loadStep = 0;
    bool groupAsked = false;
    int32_t saveStep = kSaveBegin;
    int32_t prepareStep = 0;

    TaskHandle filmNoise;
    StatusWindow* statusWindow = nullptr;
    int32_t musicHandle = -1;

    int32_t state = kLoadMenu;
    int32_t flowState = kFlowSetUp;
    int32_t choice = kChoiceNone;
    bool clockRunning = false;
    bool screenFadeActive = true;
    bool menuInputEnabled = true;
    bool backgroundShown = false;
    bool battleLabelMode = false;
    bool statusWindowShown = false;

    ScreenSprite slots[kSlots];
    ScreenLabel texts[kTexts];
    // Label and value of the best time and of the time, then NEW RECORD! and SAVING.
    int32_t textHandles[6] = {-1, -1, -1, -1, -1, -1};

    uint64_t bestTimes[kBosses] = {};
    int32_t character = 0;
    int32_t selectedBoss = 0;
    int32_t countdownImage = kImageCountdown;
    int32_t blinkAlpha = 255;
    int32_t screenFadeAlpha = 255;
    int32_t menuFade = 0;
    uint64_t clock = 0;
    int32_t frameCounter = 0;
    float stampAngle = 0.0f;
    PointerTracker pointer;
    int32_t buttonCount = kButtons;
    PointerButton buttons[kButtons];
    char menuListName[kListNameSize] = {};
    char battleListName[kListNameSize] = {};

private:
    class BossButtonHandler final : public PointerButtonHandler {
    public:
        void Run(PointerButton&) override;
        BwDeathMatch* owner = nullptr;
        int32_t index = 0;
        bool press = false;
    };

    bool LoadList(const char* name, int32_t kind);
    void BuildMenuImages(bool copyBestTimes);
    void BuildBattleImages();
    void ReleaseImages(GameTexture** first, int32_t count);
    void StepDecideFade();
    void StepDecideZoom();
    void StepLoadBattle();
    void StepEndFade();
    void StepPrepareNext();
    void StepLeave();
    void AfterState();
    void OpenStatusWindow();
    void StopMusic(int32_t fade);
    void FitSlot(int32_t slot, const GameTexture* texture);
    void RestoreBestTimes();
    bool DecidePressed() const;
    // The draws (BwDeathMatchDraw.cpp).
    void DrawSlot(int32_t slot, GameTexture* texture) const;
    void DrawGrid() const;
    void DrawBanner() const;
    void DrawStamp() const;
    void DrawTexts();
    static void DrawBackground(void* task);
    static void DrawOverlay(void* task);
    static void DrawFade(void* task);
    // The task whose queued draws may still run: a killed task's callbacks queued before its kill draw
    // nothing.
    static BwDeathMatch* drawOwner;

    BossButtonHandler pressHandlers[kButtons];
    BossButtonHandler hoverHandlers[kButtons];
};
