/*
 * Builds the old-film overlay as one task and runs it from fade-in to fade-out. Init lays out
 * fixed speck cells and idle scratches. Update moves the fade and the scroll, rerolls specks and
 * starts scratches on frame marks, then sways the active scratches; Draw only reads the result.
 * One fade alpha dims specks, scratches and veil together. The camera shake and both textures are
 * taken in Init and given back in OnKill.
 */
#include "game2/effect/FilmNoise.h"

#include "game2/camera/CameraMotionSet.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr float kNoiseRadiansPerDegree = 0.017453292f;
constexpr float kNoiseCell = 160.0f;
constexpr float kNoiseScratchWidth = 16.0f;
constexpr float kNoiseScreenWidth = 640.0f;
constexpr float kNoiseScreenHeight = 480.0f;
constexpr float kNoiseScroll = 0.025f;
constexpr float kNoiseSpeckScale = 0.3f;

// One of the 4 x 2 images of the dot sheet, from the top bits of two successive seeds.
void PickSpeckImage(FilmNoiseSpeck& speck)
{
    speck.uLeft = 0.25f * float(GameRandomStep() >> 30);
    speck.vTop = 0.5f * float(GameRandomStep() >> 31);
    speck.uRight = speck.uLeft + 0.25f;
    speck.vBottom = speck.vTop + 0.5f;
}

float SpeckAngle()
{
    return float(GameRandom::Below(361)) * kNoiseRadiansPerDegree;
}

} // namespace

FilmNoise* FilmNoise::Create(const uint8_t tint[4])
{
    FilmNoise* noise = new FilmNoise();
    noise->Init(tint);
    return noise;
}

FilmNoise* FilmNoise::CreateFromWord(uint32_t word)
{
    const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
    return Create(bytes);
}

void FilmNoise::Init(const uint8_t newTint[4])
{
    for (int32_t i = 0; i < 4; ++i)
        tint[i] = newTint[i];
    fadeState = kFadingIn;
    fadeAlpha = 0;
    scroll = 0.0f;
    BindEffectArchiveImage("Effect\\noise_dot1.BIN", &dotTexture);
    BindEffectArchiveImage("Effect\\noise_line1.BIN", &lineTexture);
    for (int32_t i = 0; i < kSpecks; ++i) {
        FilmNoiseSpeck& speck = specks[i];
        // Four columns and three rows of 160-pixel cells fill 640 by 480: speck 6 is in row 1,
        // column 2, from (320, 160) to (480, 320).
        const int32_t row = i / 4, column = i % 4;
        speck.x0 = kNoiseCell * float(column);
        speck.y0 = kNoiseCell * float(row);
        speck.x1 = speck.x0 + kNoiseCell;
        speck.y1 = speck.y0 + kNoiseCell;
        PickSpeckImage(speck);
        speck.angle = SpeckAngle();
        speck.shown = 0;
    }
    for (int32_t k = 0; k < kScratches; ++k) {
        FilmNoiseScratch& scratch = scratches[k];
        scratch = FilmNoiseScratch();
        // The height and the texture column are set only here; StartScratch changes just the place
        // and the motion, so they last through every reuse.
        scratch.y1 = kNoiseScreenHeight;
        scratch.x1 = kNoiseScratchWidth;
        // Eight columns on the sheet: the last two scratches reuse the first two.
        scratch.uLeft = float(k % 8) / 8.0f;
        scratch.uRight = scratch.uLeft + 1.0f / 8.0f;
        scratch.vBottom = 1.0f;
    }
    shakeSlot = CameraShake::Start(kShake, true, 1.0f);
}

// Starts the first idle scratch; when all ten are active, nothing happens.
void FilmNoise::StartScratch()
{
    for (FilmNoiseScratch& scratch : scratches) {
        if (scratch.active != 0)
            continue;
        scratch.x0 = float(GameRandom::Below(641));
        scratch.x1 = scratch.x0 + kNoiseScratchWidth;
        scratch.phase = 0.01f * float(GameRandom::Below(201));
        // Over the 25 updates of its life the phase grows by 0.25 or 0.125, so a scratch drifts
        // along a short stretch of the sine.
        scratch.phaseStep = (GameRandomStep() & 0x80000000u) != 0 ? 0.01f : 0.005f;
        scratch.amplitude = 30.0f + float(GameRandom::Below(171));
        scratch.age = 0;
        scratch.offset = 0.0f;
        scratch.active = 1;
        return;
    }
}

void FilmNoise::Update()
{
    // No frozen-world test: the noise runs through hit-stop.
    if (HandleKillRequest())
        return;
    clock.Advance();
    scroll -= kNoiseScroll;
    // Wraps the scroll, so a full turn takes 40 updates; with one texture height over 480 pixels,
    // each step moves the scratch image 12 pixels.
    if (scroll < 0.0f)
        scroll += 1.0f;
    if (fadeState == kFadingIn) {
        fadeAlpha += kFadeStep;
        // From 0 the alpha reaches 200 after 20 updates; the 21st overshoots to 210 and is held at
        // 204.
        if (fadeAlpha > kFullAlpha) {
            fadeAlpha = kFullAlpha;
            fadeState = kHolding;
        }
    } else if (fadeState == kFadingOut) {
        fadeAlpha -= kFadeStep;
        // From 204 the alpha is 4 after 20 updates; the 21st goes below 0 and asks for the kill.
        if (fadeAlpha < 0) {
            fadeAlpha = 0;
            killRequest = 1;
            return;
        }
    }
    if ((clock.flags & EffectClock::kFrameMark) != 0) {
        // The counter runs 100 to a frame: 600 is frame 6, which both rerolls the specks and
        // starts a scratch, while frame 8 only rerolls.
        const uint32_t frames = uint32_t(float(clock.counter) / 100.0f);
        if (frames % 2 == 0) {
            for (FilmNoiseSpeck& speck : specks) {
                PickSpeckImage(speck);
                speck.angle = SpeckAngle();
                speck.shown = GameRandom::Below(3) == 0 ? 1 : 0;
            }
        }
        if (frames % 6 == 0)
            StartScratch();
    }
    for (FilmNoiseScratch& scratch : scratches) {
        if (scratch.active == 0)
            continue;
        ++scratch.age;
        scratch.phase += scratch.phaseStep;
        scratch.offset = scratch.amplitude * SinTableSin(scratch.phase);
        if (scratch.age > kScratchLife)
            scratch.active = 0;
    }
}

void FilmNoise::Draw()
{
    // The overlay covers the 640-wide copy space exactly; the caller's aspect correction is given back.
    const uint8_t correction = GcRender.aspectCorrection;
    GcRender.aspectCorrection = 0;
    GcSetDrawState(1, 3, 1, 0, 1);
    const uint32_t colour = 0xFFFFFF00u | uint32_t(fadeAlpha & 0xFF);
    for (const FilmNoiseSpeck& speck : specks) {
        if (speck.shown == 0)
            continue;
        GcDrawSprite2DUVRotated(&dotTexture, colour, (speck.x0 + speck.x1) * 0.5f, (speck.y0 + speck.y1) * 0.5f, 0.5f,
                                0.5f, speck.uLeft, speck.vTop, speck.uRight, speck.vBottom, speck.angle,
                                kNoiseSpeckScale, kNoiseSpeckScale);
    }
    for (const FilmNoiseScratch& scratch : scratches) {
        if (scratch.active == 0)
            continue;
        // The sway is added only here, so x0 and x1 stay the fixed middle it moves around.
        GcDrawSprite2DUV(&lineTexture, colour, scratch.x0 + scratch.offset, scratch.y0, scratch.x1 + scratch.offset,
                         scratch.y1, scratch.uLeft, scratch.vTop + scroll, scratch.uRight, scratch.vBottom + scroll);
    }
    // A tint alpha of 128 at the full fade of 204 gives 102, so the veil peaks at four fifths of
    // its tint's strength.
    const uint32_t veilAlpha = uint32_t(tint[3]) * uint32_t(fadeAlpha) / 255u;
    const uint32_t veil = uint32_t(tint[0]) << 24 | uint32_t(tint[1]) << 16 | uint32_t(tint[2]) << 8 | (veilAlpha & 0xFF);
    GcFillRect2D(veil, 0.0f, 0.0f, kNoiseScreenWidth, kNoiseScreenHeight);
    GcRender.aspectCorrection = correction;
}

void FilmNoise::OnKill()
{
    // Only a number within the slots is stopped. The slot is then forgotten, so a second call
    // cannot stop another shake that has since taken it.
    if (shakeSlot >= 0 && shakeSlot < CameraMotionSet::kSlots)
        CameraShake::Stop(shakeSlot);
    shakeSlot = -1;
    GcTexture::Release(&dotTexture);
    GcTexture::Release(&lineTexture);
}
