#pragma once
// The small yes/no box of the town menus: a question over two answers, or a thank-you line that closes by
// itself. Its owner opens it with a question type, updates it once per frame and reads status right after:
// an answer shows there for exactly the frame in which it was given. It reads the pad directly and has two
// pointer buttons of its own. Main thread only.
#include <cstdint>

#include "engine/input/PointerButton.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/TextLabel.h"

struct GameTexture;

class WmConfirmWindow {
public:
    enum State : int32_t { kClosed = 0, kOpening = 1, kAsking = 2, kMessage = 3, kClosing = 4 };
    enum Status : int32_t { kStatusClosed = 0, kStatusOpen = 1, kAccepted = 2, kDeclined = 3 };
    // 0 buy, 1 buy refused, 2 change, 3 ready, 4 the thank-you message.
    enum Type : int32_t { kBuy = 0, kBuyRefused = 1, kChange = 2, kReady = 3, kThankYou = 4 };
    static constexpr float kFadeFrames = 12.0f;
    static constexpr float kAskFrames = 18.0f;
    static constexpr float kMessageFrames = 60.0f;
    static constexpr int32_t kButtonCount = 2;

    WmConfirmWindow();
    WmConfirmWindow(const WmConfirmWindow&) = delete;
    WmConfirmWindow& operator=(const WmConfirmWindow&) = delete;

    // Keeps the texture unless one is set already, and lays the yes and no buttons out.
    void Setup(GameTexture* texture);
    // Opens with the question type at the next update; status open, "no" highlighted.
    void Open(int32_t type);
    void Update();
    void Draw();

    void OnButtonClick(int32_t index);
    void OnButtonHover(int32_t index);

    bool IsOpen() const { return timer.state != kClosed; }

    PhaseTimer timer; // state 0 closed, 1 opening, 2 asking, 3 message, 4 closing
    int32_t type = 0;
    int32_t status = kStatusClosed;
    int32_t choice = 0; // 1 yes, 0 no
    TextLabel labels[3];
    int32_t labelCount = 0;
    float openProgress = 0.0f;
    GameTexture* texture = nullptr; // lent by the owner
    uint8_t thankYouAfterPurchase = 1;
    PointerTracker pointerTracker;
    int32_t buttonCount = kButtonCount;
    PointerButton buttons[kButtonCount];

private:
    class ButtonHandler final : public PointerButtonHandler {
    public:
        void Run(PointerButton&) override;
        WmConfirmWindow* window = nullptr;
        int32_t index = 0;
        bool click = false;
    };

    // The answer of the confirm button or a click for that choice (1 yes, 0 no).
    void Answer(int32_t yes, bool declineSound);
    void Decline(bool withSound);
    // The highlight moves to the other answer; the asking timer restarts from the mirrored time.
    void SwitchChoice(int32_t to);
    void InputStep();
    void AddLabel(int32_t text, float x, float y, uint32_t colour);

    ButtonHandler clickHandlers[kButtonCount];
    ButtonHandler hoverHandlers[kButtonCount];
};
