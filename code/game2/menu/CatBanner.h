#pragma once
// The banner that slides in with the outcome of a cat-care action: a strip slides in from the left, then
// its text; it waits, opaque, for the confirm button, then both slide out to the right and fade. The cat
// care updates it every frame unless its invisible flag is set; kind -1 shows nothing while the slide
// still runs. Main thread only.
#include <cstdint>

struct GameTexture;

class CatBanner {
public:
    enum Kind : int32_t { kNone = -1, kWeightLoss = 0, kSuccess = 1, kMoodUp = 2 };
    static constexpr float kOffScreen = -800.0f;
    static constexpr float kOutRight = 800.0f;
    static constexpr float kSlideStep = 35.0f;
    static constexpr int32_t kFadeStep = 40;
    static constexpr int32_t kSoundIn = 413;
    static constexpr int32_t kSoundOut = 414;
    static constexpr int32_t kSoundConfirm = 400;
    static constexpr int32_t kSoundConfirm2 = 419;
    // The state after the text has slid out: the banner is finished.
    static constexpr int32_t kFinished = 7;

    void Start() { state = 1; }
    void Reset()
    {
        x1 = x2 = kOffScreen;
        alpha = 0;
    }
    // One step of the slide; confirmPressed is the confirm button pressed this frame.
    void Update(bool confirmPressed);
    // Something to draw: shown and of a kind.
    bool Shows() const { return invisible == 0 && kind != kNone; }
    // The texts from the room's "DEBUNEKO" messages and the strip image; shown, slid to 0.
    void Load();
    void Release();
    // The strip, the confirm icon and the kind's text (the loss in grams, or pounds in that language).
    void Draw(int32_t language);

    uint32_t invisible = 0;
    int32_t kind = kNone;
    int32_t loss = 0; // grams
    float y = 0.0f;
    int32_t state = 0; // 0..7
    float x1 = 0.0f;   // the strip
    float x2 = 0.0f;   // the text
    int32_t alpha = 0;
    int32_t messageSet = 0; // 0 none
    GameTexture* strip = nullptr;
};
