#pragma once
// The conversation window: every message of one labelled group of a message item, one after another, each
// line of a message on its own tilted strip that slides in from the left (the strips of one message 10
// frames apart), holds until the player confirms, and slides out to the right. After the last message the
// strips leave and the window ends. One conversation lives at a time, reached through Talk::Instance(); the
// scripts count it ended when there is none or its state is 0.
//
// The strip images come from the global list "OskaGlobal\TALK.RSL" (table "TAPE", entries 0 to 2), bound
// once by the registry's loader and kept for the run. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

struct GameTexture;
class RslTable;

class Talk;

// One strip showing one line of a message.
class TalkLine {
public:
    static constexpr int16_t kSlideFrames = 6;
    static constexpr int16_t kRevealFrames = 16;
    static constexpr int16_t kLeaveReveal = -2;
    static constexpr int16_t kSlotDelay = 10;

    enum State : int32_t { kIdle = 1, kShown = 2, kLeaving = 3 };
    enum Flag : uint8_t {
        kQueued = 1 << 0,
        kWide = 1 << 1,
        kFullyShown = 1 << 2,
        kLastLine = 1 << 4,
    };

    // Puts the strip on the message's line: an idle strip starts sliding in after slot x 10 frames; a shown
    // one leaves first and queues the message; a leaving one does nothing. A new layout variant is drawn
    // for slot 0. 1 for the wide layout, else 0.
    int32_t Start(int32_t message, int32_t slot, int32_t line, bool last);
    // Once per update for a shown or leaving strip.
    void Step();
    // A shown strip starts leaving: true; otherwise false.
    bool Close();
    void Draw();
    // The line's whole text turned with the strip, in glyph quads from the text image.
    void DrawText(int32_t line, float x, float y, bool centred);
    // UTF-16 units of line n of the strip's message (0 for a missing line).
    int16_t TextLength(int32_t n) const;

    bool IsIdle() const { return state == kIdle; }
    bool IsFullyShown() const { return (flags & kFullyShown) != 0; }

    const float (*corners)[3] = nullptr;
    int32_t messageSet = 0;
    int32_t group = 0;
    int16_t textLength = 0;
    int32_t message = -1;
    int32_t queuedMessage = -1;
    int32_t line = 0;
    int16_t slide = 0;
    int16_t reveal = 0;
    int32_t state = kIdle;
    int32_t originY = 0;
    float angle = 0.0f; // degrees
    float runX = 0.0f, runY = 0.0f;
    float reachX = 0.0f, reachY = 0.0f;
    int16_t delay = 0;
    uint8_t flags = 0;
    uint8_t markFadeOn = 0;
    int32_t markFade = 0;
    // The talk's choice and wait, read by the wide layout's answer frame.
    const Talk* owner = nullptr;
};

class Talk final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 53;
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kConfirmSound = 400;
    static constexpr int32_t kSlideInSound = 527;
    static constexpr int32_t kSlideOutSound = 528;

    enum State : int32_t { kFinished = 0, kCreated = 1, kTalking = 2, kClosing = 4 };
    enum LayoutStep : int16_t { kWaitInput = 0, kWaitLeave = 1, kLayOut = 2 };

    // A new conversation in state 1, made the one Instance() gives (the registry's create entry).
    static Task* Create();
    static Talk* Instance();
    // Binds the item (entry 0 the message block, entry 1 its text image) and starts the labelled group;
    // false, the window left in state 1, when it is not in state 1, the item, its block or its image is
    // missing or the label names no group.
    bool Start(const char* label, RslTable* item);
    void Update() override;
    void Draw() override;
    void OnKill() override;
    // State 0, the choice kept as the last one, the task killed and the end request cleared.
    void Finish();

    // The registry's loader pair: the request starts a load when none has run (true), the poll binds the
    // three strip images of "TAPE" on its first call and reports done on the next. A missing list or table
    // leaves them unbound rather than holding the start-up.
    static bool LoadRequest();
    static bool LoadPoll();
    // Releases the strip images and forgets the load, so that the next start-up loads again.
    static void ReleaseTapes();
    // Strip image 0 to 2, null when unbound.
    static GameTexture* Tape(int32_t i);

    // The singleton's state (0 without one), wait, choice and previous choice; the last choice.
    static int32_t CurrentState();
    static int32_t CurrentWait();
    static int32_t CurrentChoice();
    static int32_t CurrentPreviousChoice();
    static int16_t LastChoice();
    // A conversation counts as ended when none exists or its state is 0.
    static bool IsEnded();

    int32_t state = kCreated;
    TalkLine lines[kSlots];
    int16_t currentSlot = 0;
    int16_t wait = 0;
    int32_t messageSet = 0;
    int32_t group = 0;
    int32_t message = 0;
    int16_t choice = 0;
    int16_t previousChoice = 0;
    float corners[4][3] = {{-512, -25, 0}, {512, -25, 0}, {512, 25, 0}, {-512, 25, 0}};
    int16_t layoutStep = kLayOut;
    uint8_t modeFlags = 0;

private:
    Talk();
    // The strip of the current message's last line (the last slot used), null before a layout.
    TalkLine* LastStrip();
    bool AllIdle() const;
};

// The end request: while set the conversation advances without input and closes after its current message.
void RequestTalkEnd();
uint8_t TalkEndRequested();
// The layout variant (0 to 2) the last slot-0 start drew.
int32_t TalkLayoutVariant();
