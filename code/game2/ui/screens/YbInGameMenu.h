#pragma once
// The pause menu: a column of six tabs on the left (MAP, STATUS, DATA, CONFIG, TITLE SCREEN, CLOSE) and the
// page of the highlighted tab on the right. The heads-up display makes it when the player opens it and
// holds it; play stays still because others test for the held menu, not by anything done here. While it
// is open the music plays at a quarter of its option volume and the effects are silent (the fader), a
// running mini-demo is held, and the money counter shows.
//
// The cursor is an item: tabs 0 MAP, 2 STATUS, 4 DATA, 17 CONFIG, 26 TITLE SCREEN, 27 CLOSE; data rows
// 5..10; configuration rows 18..25 (BGM, SE, SUBTITLES, VIBRATION, MINIMAP, INVERT X, INVERT Y, DEFAULT);
// 28 NO and 29 YES of the title-screen question. Items 1, 3 and 11..16 are never reached by the pad.
//
// Window: 1 opening (18 frames) -> 2 shown -> 3 closing (18 frames) -> 4 waiting for the music to come
// back (the fader's 30 frames) -> killed. Pages: 1 the map opening, 3 or 4 the map closed, 5/6 STATUS
// opening/closing, 7/8 DATA, 9/10 CONFIG, 11/12 TITLE SCREEN, 13/14 CLOSE; a new page opens only once the
// previous one has closed and the slide has settled. Input counts only in window state 2. Main thread only.
#include <cstdint>

#include "engine/input/PointerButton.h"
#include "game2/jobmission/MenuSelector.h"
#include "game2/system/task/Task.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/ScrollBar.h"
#include "game2/ui/widgets/StatusWindow.h"
#include "game2/ui/widgets/TextLabel.h"

// The menu's key-help line: a status window that slides up from 80 pixels below while its alpha rises
// from 0.5 to 1, and drops away fading as it closes.
class PauseHelpBar final : public StatusWindow {
protected:
    void UpdateOpening() override;
    void UpdateShown() override;
    void UpdateClosing() override;
};

class YbInGameMenu final : public Task {
public:
    static constexpr int32_t kClassIndex = 42;
    static constexpr int32_t kMaxLabels = 42;
    static constexpr int32_t kLabelChars = 96;
    static constexpr int32_t kTabs = 6;
    static constexpr int32_t kConfigRows = 8;
    static constexpr int32_t kJobs = 8;
    static constexpr int32_t kDataRows = 12;
    static constexpr float kWindowFrames = 18.0f;
    static constexpr float kPageFrames = 12.0f;
    static constexpr float kFaderSeconds = 0.5f; // 30 frames
    static constexpr float kLayoutScale = 1.3328125f;
    static constexpr int32_t kDefaultLevel = 8;
    static constexpr int32_t kMaxLevel = 10;
    static constexpr uint32_t kRed = 0xC4121EFFu;
    static constexpr uint32_t kGrey = 0x808080FFu;
    static constexpr uint32_t kDimRed = 0x72111851u;

    enum Item : int32_t {
        kMap = 0,
        kStatus = 2,
        kData = 4,
        kFirstDataRow = 5,
        kLastDataRow = 10,
        kConfig = 17,
        kMusicRow = 18,
        kEffectsRow = 19,
        kSubtitlesRow = 20,
        kVibrationRow = 21,
        kMiniMapRow = 22,
        kInvertXRow = 23,
        kInvertYRow = 24,
        kDefaultRow = 25,
        kTitle = 26,
        kClose = 27,
        kNo = 28,
        kYes = 29,
    };
    enum Window : int32_t { kWindowNone = 0, kWindowOpening = 1, kWindowShown = 2, kWindowClosing = 3, kWindowWaiting = 4 };
    // Ease states of the scroll and the slide.
    enum Ease : int32_t { kRising = 0, kFalling = 1, kArrived = 2, kSettled = 3 };
    // The snapshot's switches, in the order of configuration rows 2..6.
    enum Switch : int32_t { kSubtitles = 0, kVibration = 1, kMiniMap = 2, kInvertX = 3, kInvertY = 4, kSwitches = 5 };

    // Constructs the menu as the heads-up display or the registry's create entry asks.
    YbInGameMenu();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // Writes the snapshot into the game: the option volumes (when changed), subtitles, vibration, the
    // mini map, the inversions, then the progress backup's copy.
    void ApplySettings();
    // Levels 8, every switch on but the inversions.
    void ResetSettings();
    // Asks the main task to go back to the title, closes the menu and every heads-up element.
    void ReturnToTitle();
    // The page of the item closes (states 1, 2, 5, 7, 9, 11 and 13 move on to their closing state).
    void ClosePage();

    // The navigation tables of the pad.
    static int32_t DownOf(int32_t item);
    static int32_t UpOf(int32_t item);
    static int32_t BackOf(int32_t item);
    // The tab row (0..5) an item marks.
    static int32_t TabRowOf(int32_t item);
    static bool IsTab(int32_t item);
    static bool IsDataRow(int32_t item) { return item >= kFirstDataRow && item <= kLastDataRow; }
    // The rank the STATUS page shows for a main mission (-1: two hyphens).
    static int32_t RankOfMission(int32_t mission);

    float OpenFraction() const { return openFraction; }
    int32_t LabelCount() const { return labelCount; }
    const TextLabel& Label(int32_t n) const { return labels[n]; }

    TextLabel labels[kMaxLabels];
    char labelTexts[kMaxLabels][kLabelChars] = {};
    int32_t labelCount = 0;
    int32_t item = kMap;
    int32_t previousItem = kMap;
    float scroll = 0.0f;
    float scrollTarget = 0.0f;
    int32_t scrollState = kSettled;
    float slide = 0.0f;
    float slideTarget = 0.0f;
    int32_t slideState = kSettled;
    uint8_t tabsOnTop = 0;
    int32_t musicLevel = kDefaultLevel;
    int32_t effectLevel = kDefaultLevel;
    uint8_t switches[kSwitches] = {1, 1, 1, 0, 0};
    uint8_t mapAvailable = 0;
    uint8_t mapHiddenByMenu = 0;
    int32_t mapZoom = 3;
    ScrollBar dataScrollBar;
    PhaseTimer window;
    PhaseTimer page;
    float openFraction = 0.0f;
    PointerTracker pointer;
    PointerButton tabButtons[kTabs];
    PointerButton confirmButtons[2]; // 0 YES, 1 NO
    PointerButton configButtons[kConfigRows];
    PauseHelpBar helpBar;
    MenuSelector fader;
    int32_t appliedMusic = 0;
    int32_t appliedEffects = 0;
    int32_t appliedMenuMusic = -1;
    uint8_t dataAvailable = 1;
    char jobNames[kJobs][48] = {};

private:
    class ButtonHandler final : public PointerButtonHandler {
    public:
        void Run(PointerButton&) override;
        YbInGameMenu* menu = nullptr;
        int32_t group = 0; // 0 tabs, 1 confirmation, 2 configuration
        int32_t index = 0;
        bool press = false;
    };

    void SetUpButtons();
    // --- input ---
    void RunTabButtons();
    void RunButtonGroup(PointerButton* buttons, int32_t count);
    void ReadPad();
    void OnHover(int32_t group, int32_t index);
    void OnPress(int32_t group, int32_t index);
    void HoverTab(int32_t tab);
    void HoverConfigRow(int32_t row);
    void MoveDown();
    void MoveUp();
    void Decide();
    void Back();
    void StepLeft();
    void StepRight();
    // After a row move: a tab item clears the scroll and closes the page, a data row scrolls to itself.
    void Land();
    void StartClosing();
    // Sets switch s on or off with its sound; the vibration's test rumble when it comes on.
    void SetSwitch(int32_t s, bool on);
    void ToggleSwitch(int32_t s);
    void StartTestRumble();
    void SetLevel(int32_t* level, int32_t delta);
    bool PointerMoved() const { return pointer.movedSquared > 1.0f; }

    // --- the frame ---
    void StepOpenFraction();
    void StepEases();
    void StepSlide();
    void OpenPageForItem();
    void OpenPage(int32_t state, int32_t tab);
    void HandOverMiniMap();
    void RestoreHudMap();
    bool MapInMenuMode() const;

    // --- labels ---
    TextLabel* AddLabel(const char* text, float x, float y, uint32_t colour, int32_t font, float scale, int32_t align);
    TextLabel* AddContent(const char* text, float x, float y, int32_t align);
    void BuildTabLabels();
    void BuildStatusPage();
    void BuildDataPage();
    void BuildConfigPage();
    void BuildTitlePage();
    float TabLabelWidth(int32_t tab) const;

    // --- drawing ---
    void DrawUnderline();

    ButtonHandler hoverHandlers[kTabs + 2 + kConfigRows];
    ButtonHandler pressHandlers[kTabs + 2 + kConfigRows];
    int32_t tabLabelFirst = 0;
};

// The pause menu's maker for the heads-up display, its registry create entry and the running game's world.
void InstallPauseMenu();
