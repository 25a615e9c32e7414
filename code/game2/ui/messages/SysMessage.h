#pragma once
// The system message window: notices, instructions, rewards and questions in a band across the top of the
// screen. The band slides in over 8 updates; each message of a labelled group slides in over 4, waits for
// confirm (or, for a question, an answer chosen sideways and confirmed) and slides out over 4; after the last
// one the band slides out over 8 and the window ends, keeping the chosen answer for its callers. While a
// message waits the music option is lowered towards half the display's value; the stage music is ramped to
// half while the window lives when the actor manager allows it. A "*" and the code character after it in a
// line place a button picture there (at most four per message); the pictures are laid out on the window's
// own copy of the lines, so the loaded message block stays as it was for the next showing.
//
// One window lives at a time, reached through SysMessage::Instance(); callers count it ended when there is
// none or its state is 0. The kind (0 to 7) chooses the band (1 to 3 the warning band), the sounds (0 opens
// with sound 413; 0, 6 and 7 play 418 with each further message) and side effects (1 puts the mini map back
// up; 3 turns the music duck down to 30 % while it lives). Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"
#include "libsrc2/ravav/tween/GcTween.h"

struct GameTexture;
class RslTable;

class SysMessage final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 51;
    static constexpr int16_t kOpenFrames = 8;
    static constexpr int16_t kTextFrames = 4;
    static constexpr int32_t kPictures = 4;
    static constexpr int32_t kMaxLines = 8;
    static constexpr int32_t kMaxLineUnits = 256;
    static constexpr int32_t kMaxAnswers = 3;
    static constexpr uint32_t kAnswerTiming = 6000;
    static constexpr uint32_t kHighlightFade = 1200;
    static constexpr int32_t kMusicRampTime = 1400;
    static constexpr int32_t kMusicStep = 12;

    enum State : int32_t { kFinished = 0, kCreated = 1, kShown = 2 };
    enum Sound : int32_t {
        kSoundConfirm = 400,
        kSoundOpen = 413,
        kSoundClose = 414,
        kSoundNext = 418,
        kSoundLeave = 419,
    };

    struct Picture {
        float x = 0.0f;
        float y = 0.0f;
        uint8_t visible = 0;
        int16_t type = 0;
    };

    // A new window in state 1, made the one Instance() gives (the registry's create entry); lowers the stage
    // music to half when it plays and the actor manager allows it.
    static Task* Create();
    static SysMessage* Instance();
    // Binds the item (entry 0 the message block, entry 1 its text image) and shows the labelled group;
    // false, the window left in state 1, when it is not in state 1, the item, its block or its image is
    // missing or the label names no group. With lock set the player is held while the window lives.
    bool Start(const char* label, RslTable* item, int32_t kind, bool lock);
    // Create, then Start with the current language's item of the named list under the stage list's
    // "SYS_MESSAGE" table, kind 0, the player held. The window, or null when none could be made; a window
    // whose start failed is ended at once.
    static SysMessage* StartFromStage(const char* label, const char* listName);

    void Update() override;
    void Draw() override;
    void OnKill() override;
    // Ends a window that never started: the stage music goes back to what it was, the window is killed.
    void Abandon();

    // The registry's loader pair: the request starts a load when none has run (true); the poll binds the
    // band and highlight images over three calls and reports done on the third. Missing lists or entries
    // leave their images unbound rather than holding the start-up.
    static bool LoadRequest();
    static bool LoadPoll();
    // Releases the six images and forgets the load, so that the next start-up loads again.
    static void ReleaseTextures();
    // Image 0 to 5, null when unbound.
    static GameTexture* Texture(int32_t i);

    // The singleton's state, 0 without one; the answer kept when the last window finished.
    static int32_t CurrentState();
    static int16_t LastAnswer();
    static bool IsEnded();

    // The window's copy of line n of the current message, pictures blanked; null past its lines.
    const char16_t* LineCopy(int32_t n) const;
    bool IsQuestion() const { return answerCount > 0; }
    bool TwoLineLayout() const { return (layoutFlags & 1) != 0; }

    int32_t state = kCreated;
    int32_t kind = 0;
    int16_t openCounter = 0;
    int16_t textCounter = 0;
    int16_t blinkCounter = 0;
    uint8_t markFadeOn = 0;
    int16_t markFade = 0;
    GcTween highlight[2] = {GcTween(1.0f, GcTween::kLinear), GcTween(0.0f, GcTween::kLinear)};
    int32_t messageSet = 0;
    int32_t group = 0;
    int32_t message = 0;
    int16_t answer = 0;
    int16_t previousAnswer = 0;
    int16_t answerCount = 0;
    uint32_t messageSound = 0; // 0 none
    uint8_t textColour[4] = {0, 0, 0, 255};
    float savedMusicVolume = -1.0f;
    uint8_t layoutFlags = 0;
    uint8_t savedPlayerLock = 0;
    int32_t savedVolumeValue = -1; // the music duck a kind-3 window found, -1 when it changed none
    Picture pictures[kPictures];
    int32_t lineCount = 0;
    char16_t lines[kMaxLines][kMaxLineUnits] = {};

private:
    SysMessage();
    // Answer count or two-line layout of the current message, its lines copied and its pictures laid out.
    void TakeMessage();
    void LayOutPictures();
    void StepAtRest();
    void LowerMusic();
    void MessageLeft();
    void Finish();
    void DrawBand(float offset, bool warning);
    void DrawText(float slide);
    void DrawWindowLine(int32_t n, float x, float y, bool centred);
    void DrawPictures(float slide);
};

// The end request: while set the window advances without input and closes after its current message.
void RequestSysMessageEnd();
uint8_t SysMessageEndRequested();

// Create and Talk::Start with the current language's item of the list "TALK" under the stage list's
// "SYS_MESSAGE" table; the conversation, or null when none could be made (one whose start failed is ended).
class Talk;
Talk* StartTalkFromStage(const char* label);

// The gym's improvement message: a system message from the stage's "TALK" list, on the gym stage (17) only;
// a start that fails leaves no window behind. Running while the started window's task lives.
class GymMessages;
GymMessages& StageGymMessages();

// Puts both windows in the program: their registry create entries and loaders, and the gym's improvement
// message.
void InstallMessageWindows();

// The current language's item of the named list under the stage list's "SYS_MESSAGE" table (found at any
// depth), null when any step is missing.
RslTable* StageMessageItem(const char* listName);
