// The stroking game: the cat asks for strokes in one of four ways (two circles, along x, along y), always
// a different way from the last; enough strokes of the asked way complete a round (the count). From the
// eleventh round on the rounds ask for half as many strokes; a happy cat asks for fewer.
#include "game2/jobmission/CatActivities.h"
#include "game2/jobmission/CatPlayWorld.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kStrokeStart = 14;
constexpr int32_t kStrokeMotions[4] = {15, 16, 18, 17};
constexpr int32_t kHardAfter = 10;
constexpr int32_t kSoundNewWay = 2853;
constexpr int32_t kSoundRound = 2808;
constexpr float kStickDriven = 0.001f;

} // namespace

void CatStrokePlay::Enter()
{
    CommonEnter();
    timeLeft = kTimeLimit;
    Actor* cat = care.catActor;
    world.PlayCatMotion(cat, kStrokeStart, true);
    world.PlayPlayerCatMotion(cat, kStrokeStart);
    world.SetMotionSpeeds(cat, kStickDriven);
}

void CatStrokePlay::Leave()
{
    CommonLeave();
    world.SetMotionSpeeds(care.catActor, 1.0f);
    ShowGuide(-1);
}

void CatStrokePlay::Step()
{
    float frame = 0.0f;
    if (stroke.Step(direction, world.StickX(), world.StickY(), ResultShown(), &frame))
        world.SetMotionFrames(care.catActor, frame);
}

void CatStrokePlay::Tick()
{
    StepTimer();
    HoldCamera();
    Actor* cat = care.catActor;
    world.PlacePlayerAtCat(cat);
    if (successes > kHardAfter)
        hard = 1;
    if (subState == -1)
        subState = 0;
    if (subState == 0) {
        previousDirection = direction;
        do {
            direction = CrtRand() % 4;
        } while (direction == previousDirection);
        world.PlaySound(kSoundNewWay);
        target = CatBoutStrokes(CrtRand(), hard != 0 ? kHardAfter + 1 : 0, care.catMood);
        ShowGuide(direction);
        world.PlayCatMotion(cat, kStrokeMotions[direction], true);
        world.PlayPlayerCatMotion(cat, kStrokeMotions[direction]);
        subState = 1;
    } else if (subState == 1) {
        Step();
        if (stroke.strokes > target) {
            ++successes;
            stroke.EndBout();
            subState = 0;
            world.PlaySound(kSoundRound);
        }
    }
}
