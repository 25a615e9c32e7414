#pragma once
// The burst of a heavy blow on a character: a camera-facing flash, a splash and a fan of sparks thrown along
// the blow's direction, each growing or shrinking and fading over its own frames. It counts ticks (it keeps
// no clock and ignores frozen worlds and kill requests) and ends itself after 61. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

// One element of a variant: shown for duration frames (0: never), its size and alpha running linearly
// from the first to the second value over them.
struct BlowDamageElement {
    int32_t duration;
    float sizeFrom;
    float sizeTo;
    float alphaFrom;
    float alphaTo;
    float spare[2];
};

// Flash, splash and spark of a variant.
struct BlowDamageVariant {
    BlowDamageElement elements[3];
};

constexpr int32_t kBlowDamageVariantCount = 3;
// Variant 0 the player's hit feedback, 1 the bosses' blows, 2 a player attack (no splash).
extern const BlowDamageVariant BlowDamageVariants[kBlowDamageVariantCount];

class BlowDamage final : public Task {
public:
    static constexpr int32_t kClassIndex = 112;
    static constexpr int32_t kLifeTicks = 60;
    enum Element : int32_t { kFlash = 0, kSplash, kSpark };

    struct ElementState {
        int32_t duration;
        float sizeFrom, sizeTo, alphaFrom, alphaTo;
        float size, alpha;
    };

    // The burst at position along direction; null for a variant outside 0..2 (nothing is made). Its first
    // update has run.
    static BlowDamage* Spawn(const Vec3& position, const Vec3& direction, int32_t variant);

    // Binds the three images of the global archive (a missing one leaves an empty texture).
    void BindTextures();
    // Copies the variant's record (variant already checked).
    void ApplyVariant();
    // Position, direction and variant stored, the textures bound and the record copied; false, changing
    // nothing, for a variant outside 0..2.
    bool Set(const Vec3& at, const Vec3& towards, int32_t newVariant);

    void Update() override;
    void Draw() override;

    // The tilt of the sparks that variants 0 and 1 last drew with; variant 2 takes it.
    static float lastTilt;

    int32_t counter = 0;
    GcTexture flashTexture;
    GcTexture splashTexture;
    GcTexture sparkTexture;
    Vec3 position = {0, 0, 0};
    Vec3 direction = {0, 0, 0};
    ElementState elements[3] = {};
    int32_t variant = 0;

private:
    BlowDamage();
};
