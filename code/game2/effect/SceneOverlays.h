#pragma once
// The 2D overlays cut-scenes and mini-demos lay over the whole screen through the effect spawn list:
// - EfDemo2D: a scrolling image (entry 0 of the record's resource table) or a flat colour, with the alpha
//   and the scroll read every draw through pointers into the spawning record, which the scene animates;
// - EffectFade: the screen filled with one colour at the record's animated alpha;
// - Mono: the picture through a screen copy in copy format 3;
// - Subtitles: the localised title image, shown while the running cut-scene's title display is on.
// None ends by itself: the spawn list (or the cut-scene that owns the spawn) kills them. The pointers they
// keep must outlive them. Main thread only.
#include <cstdint>
#include <string>

#include "game2/effect/EffectClock.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class RslTable;

class EfDemo2D final : public Task {
public:
    static constexpr int32_t kClassIndex = 58;

    // The registry's create: no image, no record, colour 0, alpha blending.
    static Task* Create();
    // With a table, the image of its entry 0 (wrap mode 1; an empty table leaves the texture empty).
    // translation: x and y scroll the image; scale: the first value is the alpha, 0 to 1.
    static EfDemo2D* CreateWith(int32_t red, int32_t green, int32_t blue, const float* translation,
                                const float* scale, RslTable* table);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    RslTable* resources = nullptr;
    GcTexture* texture = nullptr; // owned
    const float* translation = nullptr;
    const float* scale = nullptr;
    int32_t red = 0, green = 0, blue = 0;
    int32_t blendPreset = 3;

private:
    EfDemo2D() : Task(kClassIndex) {}
};

class EffectFade final : public Task {
public:
    static constexpr int32_t kClassIndex = 57;

    // The registry's create: black, without a record.
    static Task* Create();
    // scale: the first value is the alpha, 0 to 1.
    static EffectFade* CreateWith(int32_t red, int32_t green, int32_t blue, const float* scale);

    void Update() override;
    void Draw() override;

    const float* scale = nullptr;
    int32_t red = 0, green = 0, blue = 0;

private:
    EffectFade() : Task(kClassIndex) {}
};

class Mono final : public Task {
public:
    static constexpr int32_t kClassIndex = 121;
    static constexpr uint32_t kCopyFormat = 3;

    static Mono* Create();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    GcTexture screenCopy;
    uint8_t copyFilled = 0;
    int32_t alpha = 255;

private:
    Mono() : Task(kClassIndex) {}
};

class Subtitles final : public Task {
public:
    static constexpr int32_t kClassIndex = 139;

    // The title image of kind (0 or 1) in the game language (0 to 7) found by name in table, at the
    // position's x and y; a missing image leaves the texture empty.
    static Subtitles* Create(const float position[3], int32_t kind, RslTable* table);
    // "2x_EA0100_<code>.BIN" for kind 0, "2x_EA7500_<code>.BIN" for kind 1, empty for any other kind.
    static std::string ImageName(int32_t kind, int32_t language);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    GcTexture title;
    float x = 0.0f, y = 0.0f, third = 0.0f;

private:
    Subtitles() : Task(kClassIndex) {}
};

// The colour word of an overlay: the channels' low bytes and trunc(alpha x 255) kept within 0 to 255; a
// null alpha pointer reads as 0.
uint32_t SceneOverlayColour(int32_t red, int32_t green, int32_t blue, const float* alpha);
