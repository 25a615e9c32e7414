/*
 * Runs the display as a few small state machines that share one set of fields. Update advances the
 * clock and then the health gauges, power gauges, intro, cut-in and blur; Draw turns the resulting
 * numbers into sprites. Draw is not purely a reader: it also advances the cut-in timers, and the
 * cut-in waits for those in its holding phase, so its length depends on frames drawn as well as
 * updates. The value slide is shared too: the closing raises it and the idle cut-in state lowers
 * it again. Textures bound in Load are released in OnKill, together with the blur.
 */
#include "game2/chrfx/RoboInter.h"

#include <cstdio>
#include <initializer_list>

#include "game2/demo/MiniDemo.h"
#include "game2/effect/Flash.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr uint32_t kVsWhite = 0xFFFFFFFFu;
constexpr uint32_t kVsPowerColour = 0xE60011FFu;
constexpr float kVsScreenWidth = 854.0f;
constexpr float kVsHalfWidth = 427.0f;
constexpr float kVsGaugeLength = 188.0f;
constexpr float kVsCutInTop = 220.0f;
constexpr float kVsIntroStep = 1.0f / 28.0f;
constexpr float kVsCloseStep = 1.0f / 14.0f;
constexpr float kVsDrainRate = 0.05f;
constexpr float kVsPowerStep = 0.05f;
constexpr float kVsMarkStep = 12.75f;
constexpr float kVsTimerFade = 12.75f;
constexpr int32_t kVsTimerFrames = 14;
constexpr int32_t kVsTimerHold = 30;
constexpr int32_t kVsBlinkFrames = 6;
constexpr int32_t kVsMiniDemoHidden = 2;
constexpr int32_t kVsCells = 16;

// Image name parts and their texture options (the second option of the bind: 0 for the three sharp ones).
void BindVs(GcTexture* texture, const char* name, uint32_t filter = 1)
{
    BindEffectTexture(texture, FindEffectImage(name), 0, filter);
}

void BindVsNamed(GcTexture* texture, const char* format, const char* part)
{
    char name[96];
    // snprintf cuts a name that would pass 95 characters and still terminates it. A null part is
    // replaced first because passing null for %s is undefined.
    std::snprintf(name, sizeof name, format, part != nullptr ? part : "");
    BindVs(texture, name);
}

void DrawVsSprite(GcTexture* texture, uint32_t colour, float x, float y)
{
    GcDrawSprite2DRect(texture, colour, x, y, x + float(texture->width), y + float(texture->height));
}

void FullScreenState()
{
    GcSetDrawState(1, 3, 1, 0, 1);
}

// Left, top, right, bottom with the right and bottom edges never before the left and top ones.
void VsScissor(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Negative edges become 0 before the cast, since a negative value turned unsigned would be a
    // huge coordinate.
    auto edge = [](int32_t v) { return uint32_t(v > 0 ? v : 0); };
    const uint32_t l = edge(left), t = edge(top);
    // A gauge at zero gives equal left and right edges, so the rectangle is empty instead of
    // inverted.
    const uint32_t r = edge(right) > l ? edge(right) : l, b = edge(bottom) > t ? edge(bottom) : t;
    GcSetScissor(l, t, r, b);
}

// Blends linearly between two colours packed with red in the top byte and alpha in the lowest.
// With f at 1 the channels are 255, 188, 91; at 0 they are 196, 18, 30; at 0.5 they lie near 225,
// 103, 60.
uint32_t DrainColour(float f)
{
    const float g = 1.0f - f;
    return uint32_t(EffectColourByte(255.0f * f + 196.0f * g)) << 24 |
           uint32_t(EffectColourByte(188.0f * f + 18.0f * g)) << 16 |
           uint32_t(EffectColourByte(91.0f * f + 30.0f * g)) << 8 | 0xFFu;
}

} // namespace

RoboInter* RoboInter::Create(const RoboInterFighters& fighters)
{
    RoboInter* display = new RoboInter();
    display->Load(fighters);
    return display;
}

void RoboInter::Load(const RoboInterFighters& fighters)
{
    Textures& t = textures;
    BindVs(&t.mark, "VS_ZL_x.BIN", 0);
    BindVs(&t.line, "VS_C_Line.BIN", 0);
    BindVsNamed(&t.plate[kLeft], "VS_HP_%s.BIN", fighters.left);
    BindVsNamed(&t.plate[kRight], "VS_HP_%s.BIN", fighters.right);
    BindVs(&t.window, "VS_HP_Window.BIN");
    BindVs(&t.damage[kLeft], "VS_HP_Window_KEL_D01.BIN");
    BindVsNamed(&t.damage[kRight], "VS_HP_Window_%s_D01.BIN", fighters.rightCode);
    BindVs(&t.cells, "VS_HP_Window_D02.BIN");
    BindVs(&t.healthBar, "VS_HP.BIN", 0);
    BindVs(&t.powerBar, "VS_TG.BIN");
    BindVs(&t.tiger, "VS_Tiger_L.BIN");
    BindVs(&t.tiger2, "VS_Tiger_L02.BIN");
    // One language switches both the name labels and the "max" labels to their _SP images; the
    // other images are the same for every language.
    const bool variant = GameSystem.gameLanguage == kVariantLanguage;
    BindVsNamed(&t.label[kLeft], variant ? "VS_TG_%s_SP.BIN" : "VS_TG_%s.BIN", fighters.left);
    BindVsNamed(&t.label[kRight], variant ? "VS_TG_%s_SP.BIN" : "VS_TG_%s.BIN", fighters.right);
    BindVs(&t.max[kLeft], variant ? "VS_TG_G_max_SP.BIN" : "VS_TG_G_max.BIN");
    BindVs(&t.max[kRight], variant ? "VS_TG_S_max_SP.BIN" : "VS_TG_S_max.BIN");

    introState = kIntroOff;
    cutInState = kCutInIdle;
    for (int32_t s = 0; s < 2; ++s) {
        health[s] = Health{};
        power[s] = Power{};
        timers[s] = CutInTimer{};
        maxBlink[s] = 0;
    }
    introProgress = markAlpha = cutInValue = 0.0f;
    slide = 0.0f;
    // The blur exists for the whole life of the display at strength 0. Cut-ins only change
    // blurStrength and blurOn, and Update copies the strength over.
    SpeedBlur* screenBlur = SpeedBlur::Create();
    screenBlur->Start(0.0f, 0.0f, 1);
    blur.Take(screenBlur);
    blurStrength = 0.0f;
    blurOn = 0;
}

bool RoboInter::Show(bool show)
{
    if (show) {
        // The opening restarts from zero whatever state the intro was in, and the side labels
        // return to their places at once.
        introState = kIntroOpening;
        introProgress = 0.0f;
        slide = 0.0f;
        return true;
    }
    if (introState == kIntroOff)
        return false;
    // The left timer is only armed here. It starts when the rise completes in StepCutIn, which is
    // also where this path switches the blur on.
    cutInState = kCutInRising;
    cutInValue = 0.0f;
    timers[kLeft].state = kTimerArmed;
    introState = kIntroClosing;
    introProgress = 1.0f;
    slide = 0.0f;
    return true;
}

void RoboInter::RunTimer(CutInTimer& timer)
{
    timer.state = kTimerRunning;
    timer.frame = 0;
    timer.hold = 0;
    timer.alpha = 255.0f;
}

void RoboInter::StartLeftCutIn()
{
    // The left cut-in skips the rise: its timer runs at once and cutInState stays as it was. The
    // right one below goes through the rise with an armed timer.
    RunTimer(timers[kLeft]);
    blurStrength = 0.1f;
    blurOn = 1;
}

void RoboInter::StartRightCutIn()
{
    cutInState = kCutInRising;
    cutInValue = 0.0f;
    timers[kRight].state = kTimerArmed;
    blurStrength = 0.1f;
    blurOn = 1;
}

void RoboInter::StepHealth(Health& side)
{
    if (side.target != side.lastTarget) {
        // A new hit restarts the drain from where the gauge stands, without a new delay.
        side.lastTarget = side.target;
        // The size is fixed per hit so that the drain is linear: from 1.0 to 0.6 it is 0.4, and
        // each draining update takes 5 percent of that, 0.02. A drain therefore lasts about 20
        // updates however large the hit was.
        side.drainSize = side.shown - side.target;
    }
    if (side.target < side.shown) {
        // The delay of 5.0 falls by 0.5 an update, so the bar stands still for 10 updates before
        // it begins to shrink.
        if (side.drainDelay > 0.0f) {
            side.drainDelay -= 0.5f;
            if (side.drainDelay < 0.0f)
                side.drainDelay = 0.0f;
        } else {
            side.shown -= kVsDrainRate * side.drainSize;
            if (side.shown <= side.target) {
                // Landing exactly on the target ends the drain. The delay is rearmed only here,
                // which is why a hit during a running drain gets no new wait.
                side.shown = side.target;
                side.drainDelay = kDrainDelay;
                side.drainSize = 0.0f;
            }
        }
    } else {
        // A target at or above the shown value leaves shown alone and just clears the size.
        // DrawGauges and DrawDamage use a nonzero size as the sign that a drain is running, and
        // the colour is divided by it.
        side.drainSize = 0.0f;
    }
}

void RoboInter::StepIntro(bool tick)
{
    switch (introState) {
    case kIntroOpening:
        introProgress += kVsIntroStep;
        if (introProgress > 1.0f) {
            introProgress = 1.0f;
            introState = kIntroShown;
            // The mark starts switched on but fully transparent, so it fades in before it starts
            // to blink.
            blink = 1;
            markAlpha = 0.0f;
            static constexpr uint8_t kVsFlashWhite[4] = {255, 255, 255, 255};
            Flash::Spawn(6, 1, kVsFlashWhite, 5);
        }
        break;
    case kIntroClosing:
        introProgress -= kVsCloseStep;
        // Progress falls while slide rises at the same rate, so the line halves leave as the
        // labels, tigers and power gauges move out. Both are clamped at the end, because repeated
        // additions of 1/14 need not meet 0 and 1 exactly.
        slide += kVsCloseStep;
        if (introProgress < 0.0f) {
            introProgress = 0.0f;
            introState = kIntroOff;
            slide = 1.0f;
        }
        break;
    case kIntroShown:
        // The fade takes 20 updates, as 20 times 12.75 is 255. Only after that do the blink ticks
        // toggle the mark.
        if (markAlpha < 255.0f) {
            markAlpha += kVsMarkStep;
            if (markAlpha > 255.0f)
                markAlpha = 255.0f;
        } else if (tick) {
            blink ^= 1;
        }
        break;
    default:
        break;
    }
}

void RoboInter::StepCutIn()
{
    switch (cutInState) {
    case kCutInRising:
        // The rise covers 220 in steps of about 15.7, so it takes roughly 14 updates, and the fall
        // below uses the same step.
        cutInValue += kVsCutInTop / 14.0f;
        if (cutInValue > kVsCutInTop) {
            cutInValue = kVsCutInTop;
            cutInState = kCutInHolding;
            for (CutInTimer& timer : timers) {
                // Only armed timers start here; one that is already running keeps its count.
                if (timer.state != kTimerArmed)
                    continue;
                RunTimer(timer);
                blurOn = 1;
                // The blur ramp starts over from 0.1 as the timer starts, even if StartRightCutIn
                // had already begun it.
                blurStrength = 0.1f;
            }
        }
        break;
    case kCutInFalling:
        cutInValue -= kVsCutInTop / 14.0f;
        if (cutInValue < 0.0f) {
            cutInValue = 0.0f;
            cutInState = kCutInIdle;
            // The blur is switched off only at this point, at the end of the fall, together with
            // the signal to the owner.
            finished = 1;
            blurOn = 0;
        }
        break;
    case kCutInHolding:
        // Both timers must be idle, so overlapping cut-ins are held until the longer one has
        // faded.
        if (timers[kLeft].state == kTimerIdle && timers[kRight].state == kTimerIdle)
            cutInState = kCutInFalling;
        break;
    default:
        // While no cut-in is active, whatever the closing pushed out glides back in about 14
        // updates. During a cut-in slide is not lowered, so the pieces stay out until it is over.
        slide -= kVsCloseStep;
        if (slide < 0.0f)
            slide = 0.0f;
        break;
    }
}

void RoboInter::Update()
{
    clock.Advance();
    // Taken once after the clock advances and used for both the "max" labels and the mark, so they
    // toggle on the same updates.
    const bool blinkTick = EffectClock::IsEveryNthFrame(clock, kVsBlinkFrames);
    for (Health& side : health)
        StepHealth(side);
    cellCounter = (cellCounter + 1) % kVsCells;
    for (int32_t s = 0; s < 2; ++s) {
        Power& p = power[s];
        // Moves at most 0.05 an update and stops on the target instead of stepping past it: 0.98
        // toward 1.0 gives exactly 1.0. That exact landing matters for the full gauge test below.
        if (p.shown < p.target)
            p.shown = p.shown + kVsPowerStep < p.target ? p.shown + kVsPowerStep : p.target;
        else if (p.shown > p.target)
            p.shown = p.shown - kVsPowerStep > p.target ? p.shown - kVsPowerStep : p.target;
        if (p.shown >= 1.0f) {
            if (blinkTick)
                maxBlink[s] ^= 1;
        } else {
            // Dropping below full hides the label at once, without waiting for a blink tick.
            maxBlink[s] = 0;
        }
    }
    StepIntro(blinkTick);
    StepCutIn();
    if (blurOn != 0) {
        // The strength climbs by 0.1 an update up to 1 and falls to 0 in one step when the blur is
        // switched off.
        blurStrength += 0.1f;
        if (blurStrength > 1.0f)
            blurStrength = 1.0f;
    } else {
        blurStrength = 0.0f;
    }
    if (SpeedBlur* screenBlur = blur.Get())
        screenBlur->strength = blurStrength;
}

void RoboInter::DrawGauges(float l)
{
    Textures& t = textures;
    const float h = float(t.healthBar.height), w = float(t.healthBar.width);
    const Health& hl = health[kLeft];
    const Health& hr = health[kRight];
    // The colour fraction is the share of the drain still to go, 1 at its start and 0 at its end.
    // The bar reaches to the shown value; the gauge drawn over it reaches only to the target.
    if (hl.drainSize != 0.0f)
        GcFillRect2D(DrainColour((hl.shown - hl.target) / hl.drainSize), 119.0f, 35.0f,
                     119.0f + kVsGaugeLength * hl.shown, 35.0f + h);
    if (hr.drainSize != 0.0f)
        GcFillRect2D(DrainColour((hr.shown - hr.target) / hr.drainSize), 471.0f + w, 35.0f,
                     471.0f + w - kVsGaugeLength * hr.shown, 35.0f + h);
    // The gauges follow the target at once; only the drain bars under them lag.
    VsScissor(126, 35, 126 + int32_t(kVsGaugeLength * hl.target), 35 + int32_t(h));
    GcDrawSprite2DUV(&t.healthBar, kVsWhite, 126.0f, 35.0f, 126.0f + kVsGaugeLength, 35.0f + h, 0.0f, 0.0f,
                     kHealthBarUv, 1.0f);
    FullScreenState();
    // The right gauge is a mirror image: its sprite runs from the right edge leftward, and here
    // the scissor moves the left edge, so it empties toward the right.
    VsScissor(471 + int32_t(w) - int32_t(kVsGaugeLength * hr.target), 35, 860, 35 + int32_t(h));
    GcDrawSprite2DUV(&t.healthBar, kVsWhite, 471.0f + w, 35.0f, 471.0f + w - kVsGaugeLength, 35.0f + h, 0.0f, 0.0f,
                     kHealthBarUv, 1.0f);
    FullScreenState();
    DrawVsSprite(&t.plate[kLeft], kVsWhite, 37.0f, 25.0f);
    DrawVsSprite(&t.plate[kRight], kVsWhite, 496.0f, 25.0f);
    DrawVsSprite(&t.tiger, kVsWhite, -l, 288.0f);
    DrawVsSprite(&t.tiger2, kVsWhite, -l, 288.0f);
}

void RoboInter::DrawDamage(int32_t cell)
{
    Textures& t = textures;
    // The sheet holds four columns and two rows. Cell 5 is column 1 of row 1, so u is 0.25 and v
    // is 0.5.
    const float u = float(cell % 4) / 4.0f, v = float(cell / 4) / 2.0f;
    const float ww = float(t.window.width), wh = float(t.window.height);
    if (health[kLeft].drainSize != 0.0f) {
        GcDrawSprite2DRect(&t.damage[kLeft], kVsWhite, 37.0f, 25.0f, 37.0f + ww, 25.0f + wh);
        GcDrawSprite2DUV(&t.cells, kVsWhite, 37.0f, 25.0f, 37.0f + ww, 25.0f + wh, u, v, u + 0.25f, v + 0.5f);
    }
    if (health[kRight].drainSize != 0.0f) {
        // Swapping the left and right x coordinates mirrors the images, so they are placed from
        // the plate's right edge.
        const float p = float(t.plate[kRight].width);
        GcDrawSprite2DRect(&t.damage[kRight], kVsWhite, 496.0f + p, 25.0f, 496.0f + p - float(t.damage[kRight].width),
                           25.0f + float(t.damage[kRight].height));
        GcDrawSprite2DUV(&t.cells, kVsWhite, 496.0f + p, 25.0f, 496.0f + p - ww,
                         25.0f + float(t.plate[kRight].height), u, v, u + 0.25f, v + 0.5f);
    }
}

void RoboInter::DrawIntro()
{
    if (introState == kIntroOff)
        return;
    Textures& t = textures;
    const float p = introProgress;
    const float lw = float(t.line.width);
    // At progress 0 the left half lies wholly off screen, and at 1 its right edge reaches 427, the
    // middle. The other half mirrors the motion, its texture coordinates reversed on both axes to
    // turn it half round.
    DrawVsSprite(&t.line, kVsWhite, kVsHalfWidth * p - lw, 192.0f);
    GcDrawSprite2DUV(&t.line, kVsWhite, kVsScreenWidth - kVsHalfWidth * p, 192.0f,
                     kVsScreenWidth - kVsHalfWidth * p + lw, 288.0f, 1.0f, 1.0f, 0.0f, 0.0f);
    if (introState == kIntroShown && blink != 0)
        DrawVsSprite(&t.mark, 0xFFFFFF00u | uint32_t(int32_t(markAlpha) & 0xFF), 395.0f, 224.0f);
}

// A timer runs for 64 draws: 14 for the frame count, 29 of plain hold, then 21 fading ones. The
// fade needs the extra one because alpha is exactly 0 after 20 steps and the timer ends only below
// 0.
void RoboInter::StepTimers()
{
    for (CutInTimer& timer : timers) {
        if (timer.state != kTimerRunning)
            continue;
        if (timer.frame < kVsTimerFrames) {
            ++timer.frame;
            continue;
        }
        ++timer.hold;
        if (timer.hold < kVsTimerHold)
            continue;
        timer.alpha -= kVsTimerFade;
        if (timer.alpha < 0.0f) {
            timer.alpha = 0.0f;
            timer.state = kTimerIdle;
        }
    }
}

void RoboInter::Draw()
{
    // Both early returns also skip StepTimers, so a cut-in in its holding phase waits while the
    // display is not drawn.
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    if (const MiniDemo* demo = MiniDemo::Current(); demo != nullptr && demo->state == kVsMiniDemoHidden)
        return;
    Textures& t = textures;
    const float l = slide * kVsHalfWidth;
    FullScreenState();
    DrawGauges(l);
    // The counter runs through 16 values and is halved, so each of the 8 damage cells stays for
    // two updates.
    DrawDamage(cellCounter / 2);
    DrawVsSprite(&t.label[kLeft], kVsWhite, 25.0f - l, 274.0f);
    DrawVsSprite(&t.label[kRight], kVsWhite, 731.0f + l, 274.0f);
    const float ph = float(t.powerBar.height), pw = float(t.powerBar.width);
    // The scissor lowers the top edge to make the gauge fill from the bottom: at a quarter full,
    // the upper three quarters of the height are cut away.
    VsScissor(0, 297 + int32_t((1.0f - power[kLeft].shown) * ph), 854, 480);
    DrawVsSprite(&t.powerBar, kVsPowerColour, 56.0f - l, 297.0f);
    FullScreenState();
    VsScissor(0, 297 + int32_t((1.0f - power[kRight].shown) * ph), 854, 480);
    GcDrawSprite2DRect(&t.powerBar, kVsPowerColour, 772.0f + pw + l, 297.0f, 772.0f + l, 297.0f + ph);
    FullScreenState();
    if (maxBlink[kLeft] != 0)
        DrawVsSprite(&t.max[kLeft], kVsPowerColour, 80.0f - l, 292.0f);
    if (maxBlink[kRight] != 0)
        DrawVsSprite(&t.max[kRight], kVsPowerColour, 736.0f + l, 292.0f);
    DrawIntro();
    StepTimers();
}

void RoboInter::OnKill()
{
    Textures& t = textures;
    // The list is kept by hand and names every member of Textures; a texture added there must be
    // added here too.
    for (GcTexture* texture : {&t.mark, &t.line, &t.plate[0], &t.plate[1], &t.window, &t.damage[0], &t.damage[1],
                               &t.cells, &t.healthBar, &t.powerBar, &t.tiger, &t.tiger2, &t.label[0], &t.label[1],
                               &t.max[0], &t.max[1]})
        GcTexture::Release(texture);
    blur.Kill();
}
