#pragma once
// The old-film overlay: flickering dust specks on a 4 x 3 grid of screen cells, thin vertical scratches
// that wander sideways, and a tinted veil, all fading in at the start and out at the end, with a looping
// camera shake for as long as it lives. It keeps running through hit-stop. Stop lets it fade out and end
// itself; the kill request ends it at once. It is not the film filter of the game step. Main thread only.
#include <cstdint>

#include "game2/effect/EffectClock.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

struct FilmNoiseSpeck {
    uint8_t shown = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    float angle = 0; // radians
};

struct FilmNoiseScratch {
    uint8_t active = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    int32_t age = 0; // updates since it started
    float offset = 0; // pixels to the side
    float phase = 0;
    float phaseStep = 0;
    float amplitude = 0;
};

class FilmNoise final : public Task {
public:
    static constexpr int32_t kClassIndex = 125;
    static constexpr int32_t kSpecks = 12;
    static constexpr int32_t kScratches = 10;
    static constexpr int32_t kFullAlpha = 204;
    static constexpr int32_t kFadeStep = 10;
    static constexpr int32_t kScratchLife = 24; // updates after which a scratch ends
    static constexpr int32_t kShake = 9;
    static constexpr int32_t kFadingIn = 0;
    static constexpr int32_t kHolding = 1;
    static constexpr int32_t kFadingOut = 2;

    // tint: bytes red, green, blue, alpha (the veil's colour and strength).
    static FilmNoise* Create(const uint8_t tint[4]);
    // The tint as a little-endian word: red in the low byte, alpha in the top one.
    static FilmNoise* CreateFromWord(uint32_t tint);

    // Lets it fade out; it ends itself afterwards.
    void Stop() { fadeState = kFadingOut; }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    GcTexture dotTexture;
    GcTexture lineTexture;
    uint8_t tint[4] = {};
    FilmNoiseSpeck specks[kSpecks];
    FilmNoiseScratch scratches[kScratches];
    int32_t fadeAlpha = 0;
    float scroll = 0.0f;
    int32_t fadeState = kFadingIn;
    int32_t shakeSlot = -1;

private:
    FilmNoise() : Task(kClassIndex) {}
    void Init(const uint8_t newTint[4]);
    void StartScratch();
};
