/*
 * Runs a three-reel slot machine on two clocks: phase times the reels from slide-in to slide-out,
 * and bonusCounter times the banner. The update half counts the stop timers down, plays a sound as
 * each reel stops and, when a bonus is pending, starts the banner by setting its counter to 0. The
 * draw half only reads that state and works out every position and colour from it. Images come
 * from the owner array, so Init has to supply it before anything is drawn.
 */
#include "game2/system/ui/SlotReel.h"

#include <algorithm>

#include "game2/actor/Actor.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// The strip each reel turns over, as slot images; a symbol's place on it is (symbol + 2) mod 4.
constexpr int32_t kStrip[4] = {2, 3, 0, 1};
constexpr float kReelX[3] = {331.0f, 394.0f, 457.0f};
constexpr int32_t kFrameImage = 8;
constexpr int32_t kLightImage = 9;
constexpr int32_t kLightSpacing = 25;
constexpr float kSymbolScale = 3.4f;

// The banner symbol of result codes 51 to 55; -1 for any other code.
int32_t BannerImage(int16_t resultCode)
{
    static constexpr int32_t kImages[5] = {6, 4, 0, 5, 7};
    return resultCode >= 51 && resultCode <= 55 ? kImages[resultCode - 51] : -1;
}

// Draws the whole texture at its own size with (x, y) as the upper left corner. A null texture
// draws nothing, so callers can pass Image() straight in.
void DrawAt(GameDraw2D& draw, GameTexture* texture, uint32_t colour, float x, float y)
{
    if (texture != nullptr)
        draw.DrawSprite2DUV(texture, colour, x, y, x + float(texture->width), y + float(texture->height), 0.0f, 0.0f,
                            1.0f, 1.0f);
}

int16_t FrameStep()
{
    return int16_t(GameFrame.frames);
}

} // namespace

int32_t SlotReel::Init(GameTexture** newOwner)
{
    *this = SlotReel();
    // The reset above also sets owner to null, so it is stored afterwards.
    owner = newOwner;
    return 0;
}

void SlotReel::Play(int32_t sound)
{
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        sounds->Play(sound, 0);
}

void SlotReel::Update()
{
    // The reels go first: a banner they start takes its first step in the same tick.
    UpdateReels();
    UpdateBanner();
}

void SlotReel::UpdateReels()
{
    const int16_t step = FrameStep();
    if (phase == 0)
        return;
    if (phase < 0) {
        // Stops at 0, which is idle: -2 with a step of 3 would otherwise give 1 and slide the
        // reels in again.
        phase = int16_t(phase + step > 0 ? 0 : phase + step);
        return;
    }
    for (int32_t reel = 0; reel < 3; ++reel) {
        if (stopTimers[reel] <= 0)
            continue;
        stopTimers[reel] = int16_t(stopTimers[reel] - step);
        if (stopTimers[reel] > 0)
            continue;
        // An overshoot such as 2 - 3 = -1 becomes 0, the resting position. The test at the top of
        // the loop then skips this reel, so its sound plays once.
        stopTimers[reel] = 0;
        if (reel == 0) {
            Play(kReelSounds[0]);
        } else if (reel == 1) {
            // win is tested before reach, so with both set the win sound plays and reach stays
            // set.
            if (win != 0) {
                Play(kWinSound);
            } else if (reach != 0 || bonusPending != 0) {
                reach = 0;
                Play(kReachSound);
            } else {
                Play(kReelSounds[1]);
            }
        } else {
            if (GameSoundSlots* sounds = GetGameSoundSlots())
                sounds->Stop(spinSound, 0);
            Play(kReelSounds[2]);
        }
    }
    // The clamp lets the slide end exactly in place whatever the step. The stop timers above
    // already run during it.
    if (phase < 6) {
        phase = int16_t(phase + step > 6 ? 6 : phase + step);
        return;
    }
    // The last reel still turning holds the rest.
    if (stopTimers[2] > 0)
        return;
    // phase stands at 6 while the last reel turns, so at one frame per tick the banner starts 12
    // ticks after that reel stops. Clearing bonusPending keeps it from starting twice.
    if (bonusPending != 0 && phase >= 18) {
        bonusPending = 0;
        bonusCounter = 0;
        bannerFlags[0] = 1;
        countdown = 40;
        Play(kBannerSound);
    }
    phase = int16_t(phase + step);
    // countdown falls by one per call while phase moves by elapsed frames, and both must be past
    // their limits before the reels leave. After a banner start at phase 18 with a step of 1, the
    // 41st decrement gives -1 at phase 59, and the slide-out begins.
    countdown -= 1;
    if (countdown < 0 && phase > 34)
        phase = -6;
}

void SlotReel::UpdateBanner()
{
    if (bonusCounter < 0)
        return;
    bonusCounter += FrameStep();
    if (bonusCounter <= kBannerFrames)
        return;
    bonusCounter = -1;
    bannerFlags[0] = bannerFlags[1] = 0;
    if (ManagedPlayer* player = Actor::Player())
        player->ClearBannerMark();
    // Stays set until ClearBannerEnded is called.
    bannerEnded = 1;
}

void SlotReel::ClearBonusFlag(int32_t kind)
{
    switch (kind) {
    case 1: bonusFlags &= ~0x02u; break;
    // Needs its own empty case, since the default would clear 0x04, the bit of kind 0.
    case 2: break;
    case 3: bonusFlags &= ~0x08u; break;
    case 4: bonusFlags &= ~0x01u; break;
    default: bonusFlags &= ~0x04u; break;
    }
}

bool SlotReel::Draw()
{
    GameDraw2D* draw = GameDraw();
    // Image() indexes owner without a test, so a null owner has to stop here.
    if (draw == nullptr || owner == nullptr)
        return false;
    const int32_t width = int32_t(GcCurrentAspect().screenWidth2D);
    bool drew = false;
    if (phase != 0) {
        DrawReels(*draw, width);
        drew = true;
    }
    if (bonusCounter >= 0) {
        DrawBanner(*draw, width);
        drew = true;
    }
    return drew;
}

void SlotReel::DrawReels(GameDraw2D& draw, int32_t width)
{
    // Sliding in over phases 0 to 6 and out over -6 to 0: e runs from 1 (hidden below) to 0 (in place).
    const float e = phase < 0 ? 1.0f + float(phase) / 6.0f : (phase < 6 ? 1.0f - float(phase) / 6.0f : 0.0f);
    // The low byte is the alpha. At phase 3 or -3, e is 0.5, giving alpha 128 and top 387; in
    // place, alpha is 192 and top 362.
    const uint32_t colour = 0xFFFFFF00u | uint32_t((1.0f - e) * 128.0f + 64.0f);
    const int32_t top = int32_t(e * e * 100.0f + 362.0f);
    const GameTexture* window = Image(kStrip[0]);
    // The clip is one symbol high, so of the two images drawn per reel only the parts inside the
    // window show.
    draw.SetClip(0, top + 3, width, window != nullptr ? window->height : 0);
    for (int32_t reel = 0; reel < 3; ++reel) {
        const int32_t timer = std::max<int32_t>(stopTimers[reel], 0);
        // Every 8 timer units are one image. With symbol 0 and timer 20, place is (2 + 2) % 4 = 0,
        // so image 2 is drawn half its height up with image 3 below it. As the timer falls the
        // strip moves down, and at 0 place 2 holds image 0, the symbol itself.
        const int32_t place = (timer / 8 + (symbols[reel] + 2)) % 4;
        GameTexture* shown = Image(kStrip[place]);
        if (shown == nullptr)
            continue;
        const float height = float(shown->height);
        const float y = float(top + 3) - float(timer % 8) * 0.125f * height;
        DrawAt(draw, shown, colour, kReelX[reel], y);
        DrawAt(draw, Image(kStrip[(place + 1) % 4]), colour, kReelX[reel], y + height);
    }
    // The frame starts 3 pixels above the symbol window, so the full-screen clip must be back
    // before it is drawn.
    draw.SetClip(0, 0, width, 480);
    DrawAt(draw, Image(kFrameImage), colour, 330.0f, float(top));
}

void SlotReel::DrawBanner(GameDraw2D& draw, int32_t width)
{
    const int32_t c = bonusCounter;
    const int32_t half = width / 2;
    // The band opens from the centre over 16 frames: half the width at 8, all of it from 16 on.
    const int32_t band = int32_t(float(std::min(c, 16)) * 0.0625f * float(width));
    GameTexture* light = Image(kLightImage);
    const int32_t lightWidth = light != nullptr ? light->width : 0;
    const int32_t lightHeight = light != nullptr ? light->height : 0;

    // The screen brightens and drops back every 14 frames.
    const uint32_t grey = uint32_t((c % 14) * 200 / 14);
    draw.SetBlendPreset(0);
    draw.FillRect2D(grey << 24 | grey << 16 | grey << 8 | 152u, 0.0f, 0.0f, float(width), 480.0f);
    draw.SetBlendPreset(3);
    draw.FillRect2D(0x000000FFu, float(half - band / 2), 157.0f, float(half + band / 2), float(307 + lightHeight));

    // Lights on each side of the middle one. A band of 320 and a light 20 wide give (160 - 10) /
    // 25 = 6, so 13 per row and 26 in the batch. While the band is too narrow, k goes negative and
    // n falls below 1.
    const int32_t k = (band / 2 - lightWidth / 2) / kLightSpacing;
    const int32_t n = 2 * k + 1;
    if (light != nullptr && n >= 1) {
        draw.BeginSpriteBatch(2 * n, light);
        for (const float y : {157.0f, 307.0f}) {
            for (int32_t j = -k; j <= k; ++j)
                DrawAt(draw, light, 0xFFFFFFFFu, float(half - lightWidth / 2 + kLightSpacing * j), y);
        }
        draw.EndSpriteBatch();
    }

    const int32_t image = BannerImage(resultCode);
    GameTexture* symbol = image >= 0 ? Image(image) : nullptr;
    // Result codes outside 51 to 55 end here, with the band and lights but no symbols.
    if (symbol == nullptr)
        return;
    // The symbols flash for 2 frames of every 14.
    const uint32_t alpha = c % 14 >= 12 ? 255u : 0u;
    // The middle of the black band, which runs from 157 to 307 + lightHeight.
    const float y = float((lightHeight + 464) / 2);
    draw.BeginSpriteBatch(3, symbol);
    for (const int32_t x : {half - 280, half, half + 280})
        draw.DrawSprite2DUVRotated(symbol, 0xC4121E00u | alpha, float(x), y, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f,
                                   kSymbolScale, kSymbolScale);
    draw.EndSpriteBatch();
}
