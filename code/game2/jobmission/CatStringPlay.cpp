// The string game: holding the confirm button pulls the string toy up (the tension falls); letting it go
// below 0.7 makes the cat crouch and jump for it, the harder the lower the tension was; pulled all the way
// the cat jumps by itself and hangs on the string. The heights of the jumps add up to the count.
#include <cmath>
#include <cstdio>

#include "game2/jobmission/CatActivities.h"
#include "game2/jobmission/CatPlayWorld.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/messages/MessageSet.h"
#include "platform/crt/CrtRand.h"

namespace {

// These numbers are both the motions handed to PlayCatMotion and the states read back through
// CatMotionState, so starting a motion is what moves StepReleased and StepSelfJump on to their
// next case.
constexpr int32_t kCatIdle = 4, kCatReady = 5, kCatCrouch = 6, kCatJump = 7, kCatLand = 8, kCatRecover = 9,
                  kCatHang = 10;
constexpr float kPullStep = 0.0045f;
// Added on top of kPullStep: Tick and Step both pull while the button is held in state 1, so a
// tick normally takes 0.0135 and a full pull from 1.0 lasts about 75 ticks. Once the result shows,
// Step returns early and just kPullStep is left.
constexpr float kStepPull = 0.009f;
constexpr float kSwingStep = 0.05f;
constexpr float kSwingPush = 0.1f;
constexpr float kRiseStep = 0.07f;
constexpr float kHangRiseStep = 0.04f;
constexpr float kLowTension = 0.1f;
constexpr float kJumpPush = 7.867f;
constexpr float kSelfJumpStrength = 1.6f;
// The hang case divides the timer by a literal 60.0, so the two must change together if the push
// is to start near 5.
constexpr int32_t kJiggleFrames = 60;
constexpr float kPi = 3.14159265f;
constexpr float kNeckDrop = 3.0f;
constexpr int32_t kSoundLowTension = 2816, kStringSoundPounce = 2808, kSoundPullStart = 2854;
constexpr uint32_t kStringRed = 0xC4121EFFu;
constexpr uint32_t kStringFill = 0x000000C8u;
constexpr int32_t kTextTotalHeight = 344, kTextLastHeight = 345, kTextPull = 347, kTextLetGo = 348;

// Alignment 0 from x, 1 centred on x, 2 ending at x.
void StringText(const char* text, float x, float y, int32_t alignment)
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr || text == nullptr)
        return;
    if (alignment == 2) {
        DrawSysTextRightAligned(text, x, y, 1.0f);
        return;
    }
    if (alignment == 1)
        x -= MeasureSysText(text, 0, 1.0f, 1) / 2.0f;
    int32_t handle = -1;
    sysMes->SetText(handle, text, 0, x, y, 1.0f, 1, kStringRed, 0.0f, 0, 255);
}

} // namespace

void CatStringPlay::Enter()
{
    CommonEnter();
    timeLeft = kTimeLimit;
    Actor* cat = care.catActor;
    world.PlayCatMotion(cat, kCatIdle, true);
    tension = 1.0f;
    // The address of a member goes out here and Tick rewrites tip after each toy step, so Leave
    // has to withdraw it with null.
    world.SetCatWatch(cat, &tip);
    world.MakeToy(1);
    world.GiveCatString(cat, true);
    world.SetPlayerWeaponsShown(false);
    subState = 0;
}

void CatStringPlay::Leave()
{
    CommonLeave();
    Actor* cat = care.catActor;
    // Hanging keeps the cat's own place and turn aside, so leaving in mid-hang has to let go
    // first, while the toy still exists, or the cat would not get them back.
    if (hanging != 0) {
        world.SetCatHanging(cat, false);
        hanging = 0;
    }
    world.GiveCatString(cat, false);
    world.ReleaseToy();
    world.SetCatWatch(cat, nullptr);
    world.SetPlayerWeaponsShown(true);
}

void CatStringPlay::Pull(float amount)
{
    tension -= amount;
    swingAngle += kSwingStep;
    push = kSwingPush;
    // The clamp yields an exact 0.0, which Tick's equality test needs to notice a full pull.
    if (tension < 0.0f)
        tension = 0.0f;
    if (tension > 1.0f)
        tension = 1.0f;
}

void CatStringPlay::Release()
{
    pulling = 0;
    // A release at or above the threshold starts no crouch: the cat stays idle and StepReleased
    // just lets the string return. Below it, the fourth power keeps all but deep pulls weak: at
    // half of kCrouchTension jumpPower is 0.0625, and near 0 it approaches 1.
    if (tension < kCrouchTension) {
        world.PlayCatMotion(care.catActor, kCatCrouch, false);
        jumpPower = std::pow(1.0f - tension / kCrouchTension, 4.0f);
    }
    subState = 2;
}

void CatStringPlay::JumpOnRelease()
{
    Actor* cat = care.catActor;
    // With jumpPower 0.0625, a mood of 0 gives 1.125 and the first pair of sounds, while a mood of
    // 50 gives 2.125 and the second.
    const float e = 2.0f * jumpPower + 1.0f + float(care.catMood) / 50.0f;
    if (e < 1.5f) {
        world.PlaySound(2815);
        world.PlaySound(2849);
    } else if (e < 2.5f) {
        world.PlaySound(2814);
        world.PlaySound(2850);
    } else {
        world.PlaySound(2813);
        world.PlaySound(2851);
    }
    world.CatJump(cat, e, kJumpPush);
    world.PlayCatMotion(cat, kCatJump, false);
}

// Has to be called at the top of the jump, because the neck's height at that moment is the score.
// A height of 89.9 picks sound 2856, 90 picks 2857 and 140 picks 2858.
void CatStringPlay::TakeHeight()
{
    lastHeight = world.CatNeckY(care.catActor) - kNeckDrop;
    totalHeight += lastHeight;
    world.PlaySound(kStringSoundPounce);
    world.PlaySound(lastHeight < 90.0f ? 2856 : lastHeight < 140.0f ? 2857 : 2858);
}

void CatStringPlay::StepReleased()
{
    Actor* cat = care.catActor;
    // fmin ends on exactly 1.0, so the equality test in the idle case can succeed. From near 0 the
    // string needs about 15 ticks at 0.07.
    tension = std::fmin(tension + kRiseStep, 1.0f);
    switch (world.CatMotionState(cat)) {
    case kCatIdle:
        if (tension == 1.0f)
            subState = 0;
        break;
    case kCatCrouch:
        if (world.CatMotionEnded(cat))
            JumpOnRelease();
        break;
    case kCatJump:
        if (world.CatAtJumpTop(cat)) {
            TakeHeight();
            world.PlayCatMotion(cat, kCatLand, false);
        }
        break;
    case kCatLand:
        if (!world.CatJumping(cat))
            world.PlayCatMotion(cat, kCatRecover, false);
        break;
    case kCatRecover:
        if (world.CatMotionEnded(cat))
            world.PlayCatMotion(cat, kCatIdle, true);
        break;
    default:
        break;
    }
}

void CatStringPlay::StepSelfJump()
{
    Actor* cat = care.catActor;
    switch (world.CatMotionState(cat)) {
    case kCatCrouch:
        if (world.CatMotionEnded(cat)) {
            world.PlaySound(2815);
            world.PlaySound(2849);
            world.CatJump(cat, kSelfJumpStrength, kJumpPush);
            // Looped, unlike the jump in JumpOnRelease: a looping motion never reports its end, so
            // the check at the bottom of this function can't close the jump while the cat is still
            // in the air. The landing after the hang is looped for the same reason.
            world.PlayCatMotion(cat, kCatJump, true);
        }
        break;
    case kCatJump:
        if (world.CatAtJumpTop(cat)) {
            lastHeight = world.CatNeckY(cat) - kNeckDrop;
            totalHeight += lastHeight;
            world.PlaySound(lastHeight < 90.0f ? 2856 : lastHeight < 140.0f ? 2857 : 2858);
            world.PlayCatMotion(cat, kCatHang, false);
            world.SetCatHanging(cat, true);
            hanging = 1;
            world.PlaySound(kStringSoundPounce);
        }
        break;
    case kCatLand:
        if (!world.CatJumping(cat))
            world.PlayCatMotion(cat, kCatRecover, false);
        break;
    case kCatRecover:
        // The tension stayed at 0 through the jump and the hang and rises only now, by 0.04 a
        // tick, so it needs about 25 ticks. The next pull waits for both this and the end of the
        // motion.
        tension = std::fmin(tension + kHangRiseStep, 1.0f);
        if (world.CatMotionEnded(cat) && tension == 1.0f)
            subState = 0;
        break;
    case kCatHang: {
        jiggleTimer -= world.FramesElapsed();
        // A random share of pi/16 .. pi/8 each frame.
        swingAngle += kPi / 16.0f + float(CrtRand()) / float(kCrtRandMax) * (kPi / 16.0f);
        push = float(jiggleTimer) / 60.0f * 5.0f;
        if (world.CatMotionEnded(cat)) {
            world.PlayCatMotion(cat, kCatLand, true);
            world.SetCatHanging(cat, false);
            hanging = 0;
        }
        break;
    }
    default:
        break;
    }
    // The recovery waits for the string to come all the way back; any other ended motion ends the jump.
    if (subState == 3 && world.CatMotionState(cat) != kCatRecover && world.CatMotionEnded(cat))
        subState = 0;
}

void CatStringPlay::Tick()
{
    StepTimer();
    const Vec3 stand = {21.0f, 14.8f + 3.2f * tension, 24.0f};
    tip = world.StepToy(&stand, swingAngle, push);
    // Each push drives one toy step: a value set by Pull or the hang later in this tick is used by
    // the next tick's StepToy and then cleared.
    push = 0.0f;
    HoldCamera();
    Actor* cat = care.catActor;
    const bool held = world.ButtonHeld(kConfirmButton);
    switch (subState) {
    case 0:
        lowTensionSound = 0;
        // A new pull has to begin with the button up, so holding it through a jump doesn't start
        // the next one.
        if (!held) {
            world.PlayCatMotion(cat, kCatIdle, true);
            subState = 1;
        }
        break;
    case 1:
        if (held) {
            pulling = 1;
            Pull(kPullStep);
            if (tension < kCrouchTension && world.CatMotionState(cat) != kCatReady)
                world.PlayCatMotion(cat, kCatReady, true);
            if (tension < kLowTension && lowTensionSound == 0) {
                world.PlaySound(kSoundLowTension);
                lowTensionSound = 1;
            }
            if (tension == 0.0f) {
                // Pulled all the way: the cat jumps by itself.
                pulling = 0;
                jiggleTimer = kJiggleFrames;
                world.PlayCatMotion(cat, kCatCrouch, false);
                subState = 3;
            }
        } else if (pulling != 0) {
            Release();
        }
        break;
    case 2:
        StepReleased();
        break;
    case 3:
        StepSelfJump();
        break;
    default:
        break;
    }
    // Runs after the switch, so a jump that has just returned to state 0 with the button up goes
    // on to state 1 in the same tick, with kSoundPullStart.
    Step();
}

void CatStringPlay::Step()
{
    if (ResultShown())
        return;
    const bool held = world.ButtonHeld(kConfirmButton);
    if (subState == 1) {
        if (held) {
            pulling = 1;
            Pull(kStepPull);
        } else if (pulling != 0 && tension < kCrouchTension) {
            Release();
        }
    } else if (subState == 0 && !held) {
        world.PlayCatMotion(care.catActor, kCatIdle, true);
        subState = 1;
        world.PlaySound(kSoundPullStart);
    }
    prompt = tension > kLowTension ? 1 : 2;
}

void CatStringPlay::DrawActivity()
{
    CatTimedActivity::DrawActivity();
    world.DrawToy();
    if (ResultShown() || subState == 2 || (subState == 3 && world.CatMotionState(care.catActor) == kCatRecover))
        return;
    StringText(GetLocalizedText(prompt == 1 ? kTextPull : kTextLetGo), 300.0f, 200.0f, 1);
    StringText("~202", 300.0f, 170.0f, 1);
}

void CatStringPlay::DrawScore()
{
    if (GameDraw2D* draw = GameDraw()) {
        draw->SetDrawState(1, 3, 1, 0, 1);
        draw->FillRect2D(kStringFill, 532.0f, 369.0f, 794.0f, 437.0f);
    }
    char value[24];
    StringText(GetLocalizedText(kTextLastHeight), 536.0f, 369.0f, 0);
    // Shown in tenths and cut, not rounded: 93.47 prints 934.
    std::snprintf(value, sizeof value, "%d", int32_t(lastHeight * 10.0f));
    StringText(value, 732.0f, 369.0f, 2);
    StringText("~502", 746.0f, 369.0f, 0);
    StringText(GetLocalizedText(kTextTotalHeight), 536.0f, 401.0f, 0);
    std::snprintf(value, sizeof value, "%d", int32_t(totalHeight * 10.0f));
    StringText(value, 732.0f, 401.0f, 2);
    StringText("~502", 746.0f, 401.0f, 0);
}
