#pragma once
// The skip prompt: a localised image in the lower right corner, shown when the player presses a button
// during a movie or cut-scene; a second press (button 27) turns it into a skip request, which the movie
// and cut-scene players read as state 2. It goes away after 3 seconds. Main thread only.
#include <cstdint>
#include <string>

struct GameTexture;

class SkipPrompt {
public:
    static constexpr int32_t kHidden = 0;
    static constexpr int32_t kShown = 1;
    static constexpr int32_t kSkipRequested = 2;

    static constexpr int32_t kFadeOff = 0;
    static constexpr int32_t kFadeIn = 1;
    static constexpr int32_t kFadeOut = 2;
    static constexpr int32_t kFadeHeld = 3;

    static constexpr int32_t kDrawPriority = 224;
    static constexpr int32_t kShownFrames = 180;
    static constexpr int32_t kSkipSound = 399;

    // Enabled, with the texture of the language's image from the global archive (a missing one is
    // reported there and leaves the prompt without a texture).
    SkipPrompt();
    ~SkipPrompt();
    SkipPrompt(const SkipPrompt&) = delete;
    SkipPrompt& operator=(const SkipPrompt&) = delete;

    // Once per frame: the presses, the 3-second hold, the fade; then queues the draw at priority 224.
    void Update();
    void Release();
    // The draw callback's body: the texture while fading, white with the alpha, its lower right corner at
    // (797, 448).
    void Draw() const;

    int32_t state = kHidden;
    int32_t framesShown = 0;
    int32_t fade = kFadeOff;
    int32_t alpha = 0;
    uint8_t blocked = 0;
    uint8_t enabled = 0;
    GameTexture* texture = nullptr;
};

// "2x_ci_skip%s01%s%s.BIN" with the language part ("_G", "_F", "_S", "_I", "_C", "_T" for languages 2 to
// 7, else none), "_EU" for language 3 and "_x".
std::string SkipPromptImageName(int32_t language);
