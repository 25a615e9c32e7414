/*
 * Turns the brightness of the pixel under the sun into a fade that scales a full-screen glare and
 * a row of flare sprites. Setup chooses the sun and resets the state, DrawOcclusionProbe then
 * projects it and fills the probe slot that is not current, and UpdateVisibility reads the current
 * slot and swaps the two. A copy is therefore read by the second update after it. The glare and
 * flare work from the positions the last DrawOcclusionProbe left behind, so that call belongs
 * before them in a frame.
 */
#include "game2/stage/StageSun.h"

#include <cmath>

#include "engine/core/ServiceCensus.h"
#include "game2/stage/StageSunProbe.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// Shared by all suns, while probe_ in a sun records whose textures that sun has to give back.
StageSunProbe* g_probe = nullptr;
const CensusEntry g_probeCensus("StageSunProbe", [] { return g_probe != nullptr; });

struct SunStage {
    int32_t stageIndex;
    Vec3 position;
    const char* image;
};

constexpr SunStage kSunStages[] = {
    {19, {530.0f, 710.0f, -220.0f}, "sunSTG0302.BIN"},
    {20, {-1850.0f, 6000.0f, 5500.0f}, "sunSTG0303.BIN"},
    {25, {-3400.0f, 200.0f, 1700.0f}, "sunSTG0402.BIN"},
    {40, {-130.0f, 430.0f, 4050.0f}, "sun_halo_02.BIN"},
    {51, {-1412.33f, 332.211f, -2745.01f}, "sunSTG1403.BIN"},
    {57, {-650.0f, 500.0f, 90.0f}, "sunSTG1513.BIN"},
    {72, {-3555.6963f, 2704.9724f, 2460.9045f}, "sun_halo_gs01.BIN"},
};

struct FlareRow {
    float size;
    float factor;
    uint8_t colour[3];
};

// Element 0 has factor 0 and so sits on the sun itself; the order matters because Setup picks the
// image and the tinted sprites by index.
constexpr FlareRow kFlareRows[kFlareElements] = {
    {480.0f, 0.0f, {255, 255, 255}}, {24.0f, 0.2f, {150, 70, 150}},  {33.6f, 0.58f, {130, 60, 130}},
    {72.0f, 0.9f, {80, 255, 80}},    {81.6f, 0.3f, {50, 50, 50}},    {62.4f, 0.45f, {50, 50, 100}},
    {96.0f, 0.65f, {80, 80, 80}},    {144.0f, 0.8f, {80, 80, 80}},   {38.4f, 0.975f, {50, 50, 50}},
};
// Three stages tint two of the flare sprites otherwise.
constexpr uint8_t kOtherColour2[3] = {50, 90, 90};
constexpr uint8_t kOtherColour3[3] = {125, 125, 55};

bool HasOtherFlareColours(int32_t stageIndex) { return stageIndex == 25 || stageIndex == 40 || stageIndex == 51; }

constexpr float kScreenHeight2D = 480.0f;
constexpr float kProbeScreenWidth = 640.0f;
constexpr float kProbeScreenHeight = 480.0f;
constexpr uint8_t kVisibleGreen = 32;
constexpr float kGlareAngleRange = 0.43633232f; // 25 degrees
constexpr float kGlareNear = 0.7f;
constexpr float kGlareFar = 0.25f;
constexpr int32_t kAdditiveBlend = 0;

// Packs red into the top byte and alpha into the lowest, clamping the alpha to 0..255 and dropping
// its fraction: white with alpha 178.5 becomes 0xFFFFFFB2.
uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, float alpha)
{
    const float a = alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha);
    // A NaN alpha passes the clamp and draws clear.
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | uint32_t(TruncToInt32(a) & 0xFF);
}

} // namespace

FlareElement& FlareElement::operator=(FlareElement&& other) noexcept
{
    // Without this test a self-move would release the texture it is about to keep.
    if (&other != this) {
        GcTexture::Release(&texture);
        texture = other.texture;
        // The source is blanked, not released: the binding belongs to this element now, and the
        // source's destructor would otherwise release it a second time.
        other.texture = GcTexture();
        size = other.size;
        positionFactor = other.positionFactor;
        for (int32_t i = 0; i < 3; ++i)
            colour[i] = other.colour[i];
    }
    return *this;
}

bool FlareElement::Load(RslTable* list, const char* name)
{
    GcTexture::Release(&texture);
    texture = GcTexture();
    const int32_t index = list != nullptr ? list->IndexOfItem(name) : -1;
    void* image = index >= 0 ? list->GetItemData(index) : nullptr;
    const uint32_t size = index >= 0 ? list->GetItemSize(index) : 0;
    // An entry too short to hold the image header is refused before InitFromImage gets it.
    if (image == nullptr || size < kGcTextureHeaderSize)
        return false;
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &texture, 0, 1, 0, false, size);
    return texture.image != nullptr;
}

void StageSun::SetProbe(StageSunProbe* probe) { g_probe = probe; }

StageSun::StageSun()
{
    // The probe is remembered only when its textures were made, so Release gives back nothing that
    // was never created.
    if (g_probe != nullptr && g_probe->CreateTextures())
        probe_ = g_probe;
}

void StageSun::Setup(int32_t stageIndex, RslTable* stageList)
{
    sunPosition = basePosition = screenPosition = Vec3{};
    enabled = 0;
    RslTable* images = stageList != nullptr ? stageList->FindTableDeep("lensFlare") : nullptr;
    const SunStage* sun = nullptr;
    for (const SunStage& s : kSunStages)
        if (s.stageIndex == stageIndex)
            sun = &s;
    // Needs both a row for the stage and its flare images. Otherwise flares of an earlier stage
    // stay allocated, but enabled is 0 and keeps them from being drawn.
    if (sun != nullptr && images != nullptr) {
        enabled = 1;
        basePosition = sunPosition = sun->position;
        flares.Free();
        if (flares.Resize(kFlareElements)) {
            for (int32_t i = 0; i < kFlareElements; ++i) {
                FlareElement& e = flares.storage[i];
                const FlareRow& row = kFlareRows[i];
                e.Load(images, i == 0 ? sun->image : "hexagon_gs01.BIN");
                e.size = row.size;
                e.positionFactor = row.factor;
                const uint8_t* colour = row.colour;
                // Only sprites 2 and 3 change: on stage 25 sprite 2 takes {50, 90, 90} in place of
                // {130, 60, 130}.
                if (HasOtherFlareColours(stageIndex) && (i == 2 || i == 3))
                    colour = i == 2 ? kOtherColour2 : kOtherColour3;
                for (int32_t c = 0; c < 3; ++c)
                    e.colour[c] = colour[c];
            }
        }
    }
    fade = 0.0f;
    fadeTime = 0.0f;
    currentProbe = 0;
    probePending[0] = probePending[1] = 0;
}

void StageSun::DrawOcclusionProbe(const Vec3* farBloomOffset)
{
    if (!enabled)
        return;
    // Starting from the base position each time keeps the offsets of successive frames from adding
    // up.
    sunPosition = basePosition;
    if (farBloomOffset != nullptr) {
        sunPosition.x += farBloomOffset->x;
        sunPosition.y += farBloomOffset->y;
        sunPosition.z += farBloomOffset->z;
    }
    const Mtx44& m = GcRender.viewProjection;
    float clip[4];
    for (int32_t row = 0; row < 4; ++row)
        clip[row] = m.m[row][0] * sunPosition.x + m.m[row][1] * sunPosition.y + m.m[row][2] * sunPosition.z +
            m.m[row][3];
    // Stored even when the sun turns out to be off screen, so a flare that is still fading out
    // keeps following it.
    screenPosition = {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
    const Vec3& s = screenPosition;
    // Written as a negated range test so that a NaN from a division by a zero w is rejected too.
    if (!(s.x >= -1.0f && s.x <= 1.0f && s.y >= -1.0f && s.y <= 1.0f && s.z <= 0.0f))
        return;
    const int32_t other = currentProbe == 0 ? 1 : 0;
    if (g_probe == nullptr)
        return;
    // Maps -1..1 to the 640 x 480 picture with y turned over, as rows count downwards: (0.5, 0.5)
    // gives pixel (480, 120).
    g_probe->CopyPixel(other, (0.5f + s.x * 0.5f) * kProbeScreenWidth, (0.5f - s.y * 0.5f) * kProbeScreenHeight);
    probePending[other] = 1;
}

int32_t StageSun::UpdateVisibility(float stepSeconds)
{
    if (!enabled)
        return currentProbe;
    bool visible = false;
    // A slot not written since its last read counts as hidden, which is how a sun that leaves the
    // screen fades out.
    if (probePending[currentProbe] && g_probe != nullptr) {
        uint8_t rgba[4] = {};
        g_probe->ReadPixel(currentProbe, rgba);
        // Green alone decides: 33 is visible, 32 is not.
        visible = rgba[1] > kVisibleGreen;
    }
    // Cleared after the read so that an old pixel cannot count again when this slot next becomes
    // current.
    probePending[currentProbe] = 0;
    currentProbe = currentProbe == 0 ? 1 : 0;
    if (visible) {
        // With a duration of 0.25, two visible steps of 0.125 s give fades of 0.5 and 1. Holding
        // the time at the duration lets a hidden sun start fading at once.
        fadeTime += stepSeconds;
        if (fadeTime >= fadeDuration) {
            fade = 1.0f;
            fadeTime = fadeDuration;
        } else {
            fade = fadeTime / fadeDuration;
        }
    } else {
        fadeTime -= stepSeconds;
        if (fadeTime <= 0.0f) {
            fade = 0.0f;
            fadeTime = 0.0f;
        } else {
            fade = fadeTime / fadeDuration;
        }
    }
    return currentProbe;
}

// Falls in a straight line from 0.7 at 0 degrees to 0.25 at 25 degrees and stays there beyond:
// 12.5 degrees gives 0.475.
float StageSun::GlareStrength(float angle)
{
    const float v = angle / kGlareAngleRange;
    if (v <= 0.0f)
        return kGlareNear;
    if (v >= 1.0f)
        return kGlareFar;
    return kGlareNear - (kGlareNear - kGlareFar) * v;
}

float StageSun::GlareAlpha() const
{
    const Vec3& eye = GcRender.cameraEye;
    const Vec3& target = GcRender.cameraTarget;
    Vec3 view{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float viewLength = sqrtf(view.x * view.x + view.y * view.y + view.z * view.z);
    // A view of zero length stays zero; the dot product is then 0, the angle 90 degrees and the
    // strength 0.25.
    if (viewLength > 0.0f)
        view = {view.x / viewLength, view.y / viewLength, view.z / viewLength};
    Vec3 toSun{sunPosition.x - eye.x, sunPosition.y - eye.y, sunPosition.z - eye.z};
    const float squared = toSun.x * toSun.x + toSun.y * toSun.y + toSun.z * toSun.z;
    // A sun within about 0.001 units of the eye counts as straight ahead, which avoids dividing by
    // a length near zero.
    if (squared < 0.000001f) {
        toSun = view;
    } else {
        const float length = sqrtf(squared);
        toSun = {toSun.x / length, toSun.y / length, toSun.z / length};
    }
    const float dot = toSun.x * view.x + toSun.y * view.y + toSun.z * view.z;
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where acosf would
    // return NaN.
    const float angle = dot >= 1.0f ? 0.0f : (dot <= -1.0f ? 3.14159265f : acosf(dot));
    // At full fade, looking straight at the sun gives 0.7 * 255 = 178.5.
    return GlareStrength(angle) * fade * 255.0f;
}

void StageSun::DrawGlare()
{
    if (!enabled || !(fade > 0.0f))
        return;
    GcSetZState(false, false, 0);
    GcFillRect2D(Rgba(255, 255, 255, GlareAlpha()), 0.0f, 0.0f, float(GcCurrentAspect().screenWidth2D),
                 kScreenHeight2D);
}

void StageSun::DrawFlare()
{
    if (!enabled || !(fade > 0.0f))
        return;
    GcSetBlendPreset(kAdditiveBlend);
    const float width = float(GcCurrentAspect().screenWidth2D);
    const float sunX = (screenPosition.x * 0.5f + 0.5f) * width;
    const float mirroredX = (0.5f - screenPosition.x * 0.5f) * width;
    const float sunY = (0.5f - screenPosition.y * 0.5f) * kScreenHeight2D;
    const float mirroredY = (screenPosition.y * 0.5f + 0.5f) * kScreenHeight2D;
    for (int32_t i = 0; i < flares.count; ++i) {
        FlareElement& e = flares.storage[i];
        // Moves from the sun towards its mirror point: at width 640 and screen x 0.5 the sun is at
        // 480 and the mirror at 160, so factor 0.9 lands at 192.
        const float x = sunX + (mirroredX - sunX) * e.positionFactor;
        const float y = sunY + (mirroredY - sunY) * e.positionFactor;
        const float half = e.size * 0.5f;
        GcDrawSprite2DRect(&e.texture, Rgba(e.colour[0], e.colour[1], e.colour[2], fade * 255.0f), x - half,
                           y - half, x + half, y + half);
    }
}

void StageSun::Release()
{
    flares.Free();
    if (probe_ != nullptr)
        probe_->ReleaseTextures();
    // Cleared so that the destructor, which calls Release again, does not release the textures
    // twice.
    probe_ = nullptr;
}
