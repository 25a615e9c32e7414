#pragma once
// The title screen that the game flow shows after start-up and after a game ends: it loads its own
// resource list, slides the logo, the title and subtitle lines, a tiled frame and the menu onto the
// screen, plays the title music and offers NEW GAME, LOAD GAME, DEATH MATCH (only once the save header's
// unlock word is set) and QUIT GAME by pad (up, down, decide) and by pointer (four buttons: a hover that
// moved selects, a click decides). LOAD GAME runs the save system's load menu over the title and installs
// the loaded slot. Apart from that it starts nothing: the game flow polls GetResult every step and kills
// the task when it acts on it.
//
// Results: -1 after Setup, 0 once the list is loaded, 1 NEW GAME, 2 a slot was loaded, 3 DEATH MATCH,
// 5 QUIT GAME. A pad choice waits for the decide sound to end; a click sets the result at once.
// Main thread only.
#include <cstdint>

#include "engine/input/PointerButton.h"
#include "game2/frontend/FrontEndList.h"
#include "game2/frontend/ScreenRecords.h"

class BwTitle final : public FrontScreenTask {
public:
    static constexpr int32_t kClassIndex = 154;
    static constexpr char kListPath[] = "QeTitle/QeTitle.RSL";
    static constexpr int32_t kTextures = 4;
    static constexpr int32_t kButtons = 4;
    static constexpr int32_t kTextHandles = 6;
    static constexpr int32_t kTitleMusic = 79;
    static constexpr uint32_t kHeaderMissionWord = 308;
    static constexpr uint32_t kHeaderUnlockWord = 16;

    enum State : int32_t { kLoading = 0, kSlideIn = 1, kMenu = 2, kLoadGameMenu = 3, kLeaving = 4 };
    enum Result : int32_t {
        kResultNone = -1,
        kResultLoaded = 0,
        kResultNewGame = 1,
        kResultContinue = 2,
        kResultDeathMatch = 3,
        kResultQuit = 5,
    };
    enum Row : int32_t { kRowNewGame = 0, kRowLoadGame = 1, kRowDeathMatch = 2, kRowQuitGame = 3 };
    enum Label : int32_t {
        kTitleLine = 0,
        kSubtitleLine = 1,
        kNewGame = 2,
        kLoadGame = 3,
        kDeathMatch = 4,
        kCursorArrow = 5,
        kQuitGame = 6,
        kLabelCount = 7,
    };
    enum SaveStep : int32_t { kSaveMake = 0, kSaveRun = 1, kSaveLoaded = 2 };

    // A new title task (not yet set up); the game flow calls Setup at once.
    static BwTitle* Create();
    BwTitle();

    // Everything back to its start, so that the same task could run again; the stage's screen filters off;
    // the buttons laid out for the selected language.
    void Setup() override;
    int32_t GetResult() const override { return result; }
    void Update() override;
    void Draw() override;
    void OnKill() override;

    void OnButtonDecide(int32_t index);
    void OnButtonHover(int32_t index);

    // The y of a cursor row (QUIT GAME's moves up while DEATH MATCH is locked).
    float RowY(int32_t row) const;
    // The frame's width in tiles, less one, for a language.
    static int32_t FrameTiles(int32_t language);
    static int32_t ButtonWidth(int32_t language);

    FrontEndList list;
    int32_t state = kLoading;
    int32_t saveStep = kSaveMake;
    uint8_t saveMenuShown = 0;
    uint8_t loadMenuOpen = 0;
    int32_t result = kResultNone;
    int32_t cursor = kRowLoadGame;
    uint8_t deathMatchUnlocked = 0;
    uint8_t alternateLogo = 0;
    ScreenSprite logo;
    ScreenSprite frame;
    ScreenSprite bottomImage;
    ScreenLabel labels[kLabelCount];
    int32_t textHandles[kTextHandles] = {-1, -1, -1, -1, -1, -1};
    int32_t musicHandle = -1;
    int32_t logoStep = 0;
    int32_t logoCounter = 0;
    int32_t alpha = 255;
    PointerTracker pointer;
    int32_t buttonCount = kButtons;
    PointerButton buttons[kButtons];

private:
    class ButtonHandler final : public PointerButtonHandler {
    public:
        void Run(PointerButton&) override;
        BwTitle* owner = nullptr;
        int32_t index = 0;
        bool decide = false;
    };

    void StepLoad();
    // The list given back, and the front end's resource list forgotten when it was this one.
    void ReleaseList();
    void StepSlideIn();
    void StepMenu();
    void StepLoadGame();
    void StepLeaving();
    void StepFade();
    void StepLogoAnim();
    void StartLoadGame();
    void StopMusic();
    void SetMenuVisible(bool visible);
    void PlaceAtStart();
    void DrawFrame() const;
    void DrawText(int32_t label, int32_t handle, int32_t text, int32_t font);

    ButtonHandler decideHandlers[kButtons];
    ButtonHandler hoverHandlers[kButtons];
};

