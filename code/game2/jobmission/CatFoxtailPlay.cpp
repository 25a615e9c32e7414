// The foxtail game: the player swings the toy left and right with the stick; each swing excites the cat,
// more so after a well-timed hold, and past 10 it pounces (the count). Between pounces a swing to the
// same side again does nothing.
#include <cmath>

#include "game2/jobmission/CatActivities.h"
#include "game2/jobmission/CatPlayWorld.h"
#include "game2/system/util/GameScalar.h"
#include "platform/crt/CrtRand.h"

namespace {

// The motion numbers for the player and the toy index the cat's own motion table too, since the
// world looks them all up there.
constexpr int32_t kCatLoopMotion = 2;
constexpr int32_t kCatPounceMotion = 3;
constexpr int32_t kPlayerSwingLeft = 20;
constexpr int32_t kPlayerSwingRight = 21;
constexpr int32_t kPlayerPounceAnswer = 22;
constexpr int32_t kToySwingLeft = 23;
constexpr int32_t kToySwingRight = 24;
constexpr int32_t kGuideLeft = 5;
constexpr int32_t kGuideRight = 4;
// In whole motion frames; Tick divides the cat's motion frame by 100 before comparing.
constexpr int32_t kPounceAnswerFrame = 16;
constexpr float kPounceExcitement = 10.0f;
constexpr int32_t kSoundPounce = 2808;
constexpr int32_t kSoundGoodTiming = 2809;
constexpr int32_t kSoundSwingBack = 2852;
constexpr float kStickMax = 127.0f;
constexpr float kStickZero = 0.01f;
constexpr float kMarkerSwingX = 160.0f;
constexpr float kMarkerSwingY = 350.0f;

} // namespace

// The toy must exist before Swing(0) can play its motion. That swing runs with holdTime 0, so the
// game opens with excitement at 0.4 plus the mood's share.
void CatFoxtailPlay::Enter()
{
    CommonEnter();
    timeLeft = kTimeLimit;
    excitement = 0.0f;
    Actor* cat = care.catActor;
    world.PlayCatMotion(cat, kCatLoopMotion, true);
    world.SetCatWatch(cat, &tip);
    world.PlacePlayerAtCat(cat);
    world.MakeToy(0);
    ShowGuide(-1);
    Swing(0);
    SetMarkerShown(false);
}

// The cat watches the address of this object's tip, so the watch has to be cleared before the care
// deletes the activity.
void CatFoxtailPlay::Leave()
{
    CommonLeave();
    world.ReleaseToy();
    world.SetCatWatch(care.catActor, nullptr);
    world.PlaySound(kSoundSwingBack);
}

void CatFoxtailPlay::Swing(int32_t toSide)
{
    Actor* cat = care.catActor;
    side = toSide;
    world.PlayPlayerCatMotion(cat, toSide == 0 ? kPlayerSwingLeft : kPlayerSwingRight);
    world.PlayToyMotion(cat, toSide == 0 ? kToySwingLeft : kToySwingRight);
    ShowGuide(toSide == 0 ? kGuideLeft : kGuideRight);
    const float held = float(holdTime) / 60.0f;
    // A hold earns more the closer it comes to one second, then drops back to the base. At mood
    // 25, a hold of 45 frames gives 0.4 + 1.35 = 1.75 plus 1.0 for mood, 2.75 in all; at 60 frames
    // it gives just 1.4.
    const float timing = held < 1.0f ? 0.4f + 1.8f * held : 0.4f;
    excitement += 2.0f * float(care.catMood) / 50.0f + timing;
    if (held >= 0.5f && held < 1.0f)
        world.PlaySound(kSoundGoodTiming);
    care.prompt.x = kMarkerSwingX;
    care.prompt.y = kMarkerSwingY;
}

void CatFoxtailPlay::Step()
{
    if (ResultShown())
        return;
    float x = world.StickX();
    if (std::fabs(x) < kStickZero)
        x = 0.0f;
    // Maps -127..127 to 0..1, so a swing needs the stick beyond about 76 to either side.
    const float s = (x / kStickMax + 1.0f) / 2.0f;
    // A swing back waits until the swing to the other side has played out.
    const bool swinging = world.PlayerEventMotionPlaying();
    if (s < 0.2f && side != 0 && !(side == 1 && swinging))
        Swing(0);
    else if (s > 0.8f && side != 1 && !(side == 0 && swinging))
        Swing(1);
}

void CatFoxtailPlay::Tick()
{
    StepTimer();
    HoldCamera();
    Actor* cat = care.catActor;
    world.PlacePlayerAtCat(cat);
    // 0 is the first tick, 1 takes swings, 2 plays the pounce out; the stick is read in 1 alone.
    if (subState == 0) {
        subState = 1;
    } else if (subState == 1) {
        Step();
        if (excitement > kPounceExcitement) {
            world.PlayCatMotion(cat, kCatPounceMotion, false);
            ++pounces;
            excitement = 0.0f;
            world.PlaySound(kSoundPounce);
            pounceLanding = 0;
            subState = 2;
        }
    } else if (subState == 2 && world.CatMotionState(cat) == kCatPounceMotion) {
        // Passed rather than met: a tick of several frames may step over the answer's frame.
        if (pounceLanding == 0 && TruncToInt32(world.CatMotionFrame(cat) / 100.0f) >= kPounceAnswerFrame) {
            world.PlayPlayerCatMotion(cat, kPlayerPounceAnswer);
            pounceLanding = 1;
        } else if (pounceLanding != 0 && !world.PlayerEventMotionPlaying()) {
            world.PlayCatMotion(cat, kCatLoopMotion, true);
            subState = 1;
            // A random side restarts the play, and this swing already adds to the excitement
            // cleared at the pounce.
            Swing(CrtRand() & 1);
            world.PlaySound(kSoundSwingBack);
        }
    }
    tip = world.StepToy(nullptr, 0.0f, 0.0f);
    // holdTime counts from the end of the player's last motion, which is the hold that Swing
    // rewards. active stays 0 until the opening swing has ended, keeping the marker hidden.
    if (!world.PlayerEventMotionPlaying()) {
        active = 1;
        SetMarkerShown(true);
        holdTime += world.FramesElapsed();
    } else {
        SetMarkerShown(false);
        holdTime = 0;
    }
    if (timeLeft == 0 || active == 0)
        SetMarkerShown(false);
}
