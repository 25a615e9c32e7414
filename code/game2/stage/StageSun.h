#pragma once
// The sun of the few stages that have one: it glares and throws a lens flare while the camera looks towards
// it and nothing covers it. Whether something covers it is learnt from the frame itself: the pixel under
// the sun is copied into one of two probes while the stage draws and read back two ticks later, so the
// read never waits for a frame still being drawn. The fade follows what the probes see over 0.25 s.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/util/NamedArray.h"
#include "libsrc2/ravav/render/GcTexture.h"

class RslTable;
class StageSunProbe;

// One flare sprite: its texture, its size in pixels, where it lies on the line from the sun through the
// screen centre (0 at the sun, 1 mirrored through the centre) and its colour. Owns its texture binding.
struct FlareElement {
    GcTexture texture;
    float size = 0.0f;
    float positionFactor = 0.0f;
    uint8_t colour[3] = {255, 255, 255};

    FlareElement() = default;
    ~FlareElement() { GcTexture::Release(&texture); }
    FlareElement(const FlareElement&) = delete;
    FlareElement& operator=(const FlareElement&) = delete;
    FlareElement(FlareElement&& other) noexcept { *this = static_cast<FlareElement&&>(other); }
    FlareElement& operator=(FlareElement&& other) noexcept;

    // Releases the texture, then binds it to the "GCT0" image of that name in the list; false (no texture)
    // when the list lacks it or the image is refused.
    bool Load(RslTable* list, const char* name);
};

constexpr int32_t kFlareElements = 9;

class StageSun {
public:
    static constexpr float kFadeDuration = 0.25f;

    // Makes the probe textures through the installed probe, when there is one.
    StageSun();
    ~StageSun() { Release(); }
    StageSun(const StageSun&) = delete;
    StageSun& operator=(const StageSun&) = delete;

    // The sun of the stage index when the stage list has the sub-table "lensFlare", else none; the fade and
    // the probes start over either way.
    void Setup(int32_t stageIndex, RslTable* stageList);
    // While the stage draws: projects the sun (moved by the far-bloom offset, when given) and copies the
    // pixel under it into the probe that is not the current one, when the sun lies on screen in front.
    void DrawOcclusionProbe(const Vec3* farBloomOffset);
    // Once per tick: reads the current probe when it was written, moves the fade by stepSeconds towards
    // visible or hidden, switches probes; the new current probe.
    int32_t UpdateVisibility(float stepSeconds);
    // A full-screen white glare, strongest looking straight at the sun.
    void DrawGlare();
    void DrawFlare();
    // Frees the flare elements and gives the probe textures back; a second call gives nothing back.
    void Release();

    // The glare's alpha (0..255): its strength for the angle between the camera's view and the sun, times
    // the fade.
    float GlareAlpha() const;
    // The glare's strength for a sun at the given angle (radians) from the view direction.
    static float GlareStrength(float angle);

    // The probe that suns made from now on use; a sun keeps the one it was made with.
    static void SetProbe(StageSunProbe* probe);

    uint8_t enabled = 0;
    Vec3 sunPosition{};
    Vec3 basePosition{};
    Vec3 screenPosition{}; // x, y in -1..1, depth
    float fadeDuration = kFadeDuration;
    float fade = 0.0f;
    float fadeTime = 0.0f;
    uint8_t probePending[2] = {};
    int32_t currentProbe = 0;
    NamedArray<FlareElement, ArrayStorage::Counted> flares;

private:
    StageSunProbe* probe_ = nullptr; // holds its textures while set
};
