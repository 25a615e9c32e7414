#pragma once
// The tutorial window: a framed panel drops in from the top of the screen and shows the pages of one
// message group of the window's tutorial list, with button pictures in the text; the player turns the pages
// with confirm, or they turn by themselves after 91 updates. One of three lessons, chosen by the kind,
// decides which group shows when: 0 the combat lesson on the practice target, 1 the gym lesson, 2 one
// lesson named by a label. The window loads its own list file (one step per update, retrying while it
// cannot be opened), keeps the player's message lock and hold while pages show, lowers the music towards
// half the display's value while pages show and raises it back while the lesson runs.
//
// Pictures are laid out on the window's own copy of each page's lines (button tags replaced by their icon
// letters, the "*" and its code blanked), so the loaded message block stays as it was. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

struct GameTexture;
class ResultListFile;

class BwTutorialMes final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 161;
    static constexpr int32_t kPictures = 4;
    static constexpr int32_t kMaxLines = 3;
    static constexpr int32_t kMaxLineUnits = 256;
    static constexpr int32_t kLabelBytes = 30;
    static constexpr float kPanelX = 181.0f;
    static constexpr float kPanelHidden = -120.0f;
    static constexpr float kPanelShown = 40.0f;
    static constexpr float kPanelStep = 20.0f;
    static constexpr float kMarkX = 627.0f;
    static constexpr float kMarkY = 104.0f;
    static constexpr int32_t kMarkDelay = 11;
    static constexpr int32_t kAutoTurn = 91;

    enum Mode : int32_t { kLoading = 0, kRunning = 1, kShowing = 2, kDone = 3 };
    enum PanelState : int32_t {
        kOpening = 0,
        kWaitConfirm = 1,
        kWaitTime = 2,
        kTurning = 3,
        kClosing = 4,
        kHiding = 5,
    };
    enum Sound : int32_t {
        kSoundConfirm = 400,
        kSoundLesson = 415,
        kSoundArrive = 416,
        kSoundLeave = 417,
    };

    struct Panel {
        float x = kPanelX;
        float y = kPanelHidden;
        float cellWidth = 16.0f;
        float cellHeight = 16.0f;
        int32_t visible = 0;
    };
    struct Picture {
        float x = 0.0f;
        float y = 0.0f;
        uint8_t visible = 0;
        int16_t type = 0;
    };
    // One page as the window draws it: its line count and its lines, pictures blanked.
    struct PageText {
        int32_t lineCount = 0;
        char16_t lines[kMaxLines][kMaxLineUnits] = {};
    };

    // A new window (the registry's create entry): both panels hidden, both picture sets empty, the
    // window-exists flag raised.
    static Task* Create();
    // The one window while it lives, else null.
    static BwTutorialMes* Instance();
    // The tutorial list of a kind; null outside 0..2.
    static const char* ListName(int32_t kind);

    // Everything back to the state before loading (run by every maker right after Create).
    void Reset();
    // Kind, list and lesson settings: kind 0 saves the player's charge-factor offset (0 under the actor
    // manager's override) and sets it to -0.5; kind 2 keeps the label (cut to 30 bytes) and the lock value.
    void Configure(int32_t kind, const char* label, uint8_t lock);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // --- the lessons (BwTutorialFlows.cpp) ---
    void RunCombatFlow();
    void RunGymFlow();
    void RunLabelFlow();
    // The player-free test; a failing test caps the step counter at 180.
    bool IsPlayerFree();
    // The same test without the cap.
    bool PlayerFreeNow();
    void WatchMotions();
    void ClearTargetTimer();
    void KeepHealth();

    // Shows group g: confirm needed as asked, its pages counted from the current one (withCurrent) or
    // from the first, the page laid out; mode 2.
    void ShowGroup(int32_t g, bool confirm, bool withCurrent);
    // Lays out the page's pictures into set (0 the page, 1 the next page) over the window's copy of its
    // lines.
    void LayOutPage(int32_t set, int32_t onPage);

    ResultListFile* file = nullptr;
    uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    int32_t messageSet = 0;
    const char* listName = nullptr;
    GameTexture* textures[3] = {};
    int32_t mode = kLoading;
    int32_t finished = -1;
    int32_t kind = 0;
    int32_t loadState = 0;
    int32_t panelState = kOpening;
    int32_t step = -1;
    Panel panels[2];
    int32_t group = -1;
    int32_t page = 0;
    int32_t savedPage = 0;
    int32_t lineCount = 0;
    int32_t nextLineCount = 0;
    float markX = kMarkX;
    float markY = kMarkY;
    uint8_t markShown = 0;
    Picture pictures[2][kPictures];
    PageText texts[2];
    uint8_t confirmNeeded = 1;
    int32_t stepCounter = 0;
    int32_t secondCounter = 0;
    int32_t remainingPages = 0;
    int32_t pageWait = 0;
    float savedTargetHealth = 0.0f;
    float savedChargeOffset = 0.0f;
    uint8_t motionSeen = 0;
    uint8_t rechargeShown = 0;
    uint8_t hitShown = 0;
    uint8_t finishDone = 0;
    uint8_t gymActionDone = 0;
    char label[kLabelBytes + 1] = {};
    uint8_t lockValue = 0;

private:
    BwTutorialMes();

    void LoadStep();
    void RunFlow();
    void CommonChecks();
    void UpdatePanels();
    void TurnPage();
    void RaiseMusic();
    void LowerMusic();
    void DrawPanel(int32_t n);
    void DrawFrame(const Panel& panel);
    void DrawPictures(int32_t set, float top);
};

// The window's globals as the rest of the game reads them: the window-exists, pages-showing, gym-done and
// target-hit-wanted flags live in TutorialWindowFlags; the window's finished value is -1 without a window.
int32_t TutorialWindowFinished();

// Creates, resets and configures a window of a kind; null when one exists already or the kind is not
// 0..2.
BwTutorialMes* StartTutorialWindow(int32_t kind, const char* label, uint8_t lock);

// Puts the window in the program: its registry create entry and the maker the script commands reach.
void InstallTutorialWindow();
