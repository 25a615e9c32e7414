#pragma once
// The heads-up display task: owns and drives the player's gauges, the button guide, the cut-scene input
// prompt, the slot reel, the checkpoint caption, the value rolls, the notices and the kill counter, and
// holds the pause menu and the mission result while they run. The actor manager makes one per stage
// set-up; game code reaches it through the actor manager and shows, removes and asks for elements by index:
// 0 life gauge, 1 tension meter, 2 battery gauge, 3 mini map, 4 money counter, 5 bike display, 6 button
// guide, 7 checkpoint caption, 9 value rolls, 11 slot reel (8 and 10 are never shown).
//
// Each element index moves between hidden (bit clear, counter 0) -> shown (bit set, counter 10 counting
// down) -> hiding (counter -10 counting up while its widget closes; element 4 four times slower) ->
// hidden, or is hidden at once. A negative counter counts as not shown, so a show during the hiding count
// reopens the element at once. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/task/Task.h"
#include "game2/ui/hud/HudNeighbours.h"
#include "libsrc2/ravav/tween/GcTween.h"

struct HudElements;
class MissionResult;

class ScreenStatus final : public Task, public StatusDisplayLink {
public:
    static constexpr int32_t kClassIndex = 39;
    static constexpr int32_t kElements = 12;
    static constexpr int32_t kNoneExcepted = 12;
    static constexpr int32_t kValueRolls = 10;
    static constexpr int32_t kStepTableSize = 32;
    static constexpr int32_t kShowCount = 10;
    static constexpr int32_t kAutoCloseTicks = 360;
    static constexpr int32_t kElementsDrawPriority = 240;
    static constexpr int32_t kIdle = 3;
    static constexpr int32_t kBusy = 5;
    static constexpr int32_t kCaptionText = 157;
    static constexpr int32_t kKillCountText = 373;
    static constexpr uint32_t kRed = 0xC4121EFFu;

    struct ValueRoll {
        int32_t value = -1;
        int32_t kind = -1;
        int32_t life = 0;       // above 0 active; negative counting its ending up to 0
        uint8_t steps[kStepTableSize];
        uint8_t initial[kStepTableSize];
        uint8_t step = 255;
        bool Free() const { return life == 0; }
    };

    // Makes the task over the program's elements (or the given ones), with the aspect mode's 2D scale
    // stored; null when it cannot be allocated.
    static ScreenStatus* Create(HudElements* elements = nullptr);

    void Update() override;
    void Draw() override;
    void OnKill() override;
    // The draw callback queued at priority 240 each update with the display's elements: the gauges, the
    // input prompt, the mini map and the bike display, while a display drives them.
    static void DrawElements(void* hudElements);

    // --- showing and hiding ---
    bool ShowElement(int32_t element, int32_t force);
    void SetElementShown(int32_t element, int32_t flag) override;
    void SetAllElementsShown(int32_t flag, int32_t except) override;
    bool IsElementShown(int32_t element) const override;
    bool IsBusy() const override;
    void ShowPlayerStatus() override;
    void SetHudMode(int32_t mode) { hudMode = mode; }
    void SetWatchCharge(bool on) { watchCharge = on ? 1 : 0; }

    // --- notices and value rolls ---
    void PushNotice(int32_t id, bool unique);
    // False below the idle status; true otherwise, also when all ten entries are taken (the value dropped).
    bool AddValueRoll(int32_t value, int32_t kind);
    int32_t NoticeCount() const;
    const HudNotice* Notices() const { return noticeHead; }
    // Frees every queued notice (the game-over screen clears the board it covers).
    void ClearNotices();

    // --- button guide and input prompt ---
    void SetButtonGuideShown(bool immediate) override;
    void SetButtonGuideLayout(int32_t layout);
    void CloseButtonGuide(int32_t layout);
    bool IsGuideLabelActive(int32_t label) const override;
    void SetInputPromptType(int32_t type);
    void CloseInputPrompt();

    // --- pause menu ---
    bool OpenInGameMenu();
    bool IsInGameMenuOpen() const { return pauseMenu != nullptr; }

    // --- mission result ---
    // Refused while a result task is held; otherwise makes one, places its points around the player and
    // starts it with the eight parameters. A task that is not ready is killed and false returned.
    bool StartMissionResult(int32_t a, int16_t b, int16_t c, int32_t d, uint8_t e, int32_t type, int16_t f,
                            int16_t g);
    bool EndMissionResult();
    bool IsMissionResultRunning() const;
    int32_t GetMissionResultState() const;
    int32_t GetMissionResultPhase() const;
    MissionResult* HeldMissionResult() const;

    // --- checkpoint caption ---
    void StartCaption();

    // --- StatusDisplayLink ---
    Task* AsTask() override { return this; }
    bool IsAnyMainElementShown() const override;
    uint8_t InStage() const override { return inStage; }
    bool IsLocked() const override { return displayEnabled == 0; }
    int32_t State() const override { return status; }
    void SetState(int32_t state) override { status = state; }
    uint8_t IconFlash() const override;
    void StartMiniMapIconFlash() override;
    int32_t MiniMapFade() const override { return counters[3]; }
    void SetMiniMapFade(int32_t value) override { counters[3] = int16_t(value); }
    void OpenElement1() override;
    float ChargeGauge() const override { return chargeValue; }
    void CloseButtonGuideOf(int32_t type) override { CloseButtonGuide(type); }
    void PushNotice(int32_t id) override { PushNotice(id, false); }
    // The key guide the cut-scenes and the blade's show ask for is the input prompt (no key-guide task is
    // ever made): guide n shows prompt type n.
    void ShowKeyGuide(int32_t guide) override { SetInputPromptType(guide); }
    void CloseKeyGuide() override { CloseInputPrompt(); }
    int32_t MissionResultState() const override { return GetMissionResultState(); }
    void SetAtmIconFlash(bool on) override;

    HudElements* elements = nullptr;

    // Checkpoint caption: vertical position, hold and alpha, its state (3 idle) and its text handle.
    GcTween captionY{0.0f, GcTween::kLinear};
    GcTween captionHold{0.0f, GcTween::kLinear};
    GcTween captionAlpha{0.0f, GcTween::kLinear};
    int32_t captionState = 3;
    int32_t captionHandle = -1;

    int32_t status = 0;
    int32_t miniMapArgument = 1;
    float bikeStartValue = 0;
    int32_t stageBalloonCount = 0;
    uint8_t stageBalloonsLoaded = 0;
    Task* pauseMenu = nullptr;
    TaskHandle pauseMenuHandle;
    MissionResult* missionResult = nullptr;
    TaskHandle missionResultHandle;
    float batteryValue = 0;
    float chargeValue = 0;
    int16_t counters[kElements] = {};
    int16_t autoClose[kElements] = {};
    int32_t frameCounter = 0;
    ValueRoll rolls[kValueRolls];
    HudNotice* noticeHead = nullptr;
    uint16_t shownBits = 0;
    int32_t hudMode = 0;
    int32_t previousHudMode = 0;
    uint8_t displayEnabled = 1;
    uint8_t watchCharge = 0;
    uint8_t chargeSamples[2] = {};
    int32_t killTarget = 0;
    uint8_t inStage = 0;
    uint8_t promptTexturesSet = 0;
    int32_t musicVolume = 102;
    int32_t effectVolume = 102;
    uint8_t miniMapOption = 1;
    float gaugeCap = 1.0f;
    int32_t killHandles[4] = {-1, -1, -1, -1};

private:
    explicit ScreenStatus(HudElements* elements);

    void StepFadeCounters();
    void StepValueRolls();
    void StepNotices();
    void StepCaption();
    void PlaceCaption();
    void StepBatteryPopup();
    void DrawKillCounter();
    // Element 0, 2 or 5 opened as a show does (counter 10, bit, widget opened, busy).
    void OpenGauge(int32_t element);
    // Neither shown nor still counting its show.
    bool NeitherShownNorShowing(int32_t element) const;
};

// The shown bit of each element index (0 for the indices answered otherwise).
uint16_t ScreenStatusShownBit(int32_t element);

// The stage's display: the actor manager's, while it has one; null otherwise.
ScreenStatus* StageScreenStatus();
