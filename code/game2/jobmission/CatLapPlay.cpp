// The lap game: each confirm press tickles the cat on the player's lap; the tickle fills faster for a
// lighter, happier cat and drains every frame. Only a tickle that stands at exactly full counts; then the
// cat cools down until it has drained to nothing.
#include <algorithm>

#include "game2/jobmission/CatActivities.h"
#include "game2/jobmission/CatPlayWorld.h"

namespace {

constexpr Vec3 kLapPlace = {15.3f, 0.0f, 31.6f};
constexpr Vec3 kLapTurn = {0.0f, 2.05f, 0.0f};
constexpr float kLapDrain = 0.01f;
constexpr int32_t kGuideTickle = 6;
constexpr int32_t kSoundPress1 = 2827, kSoundPress2 = 2828, kSoundHalfWay = 2842, kSoundCooled = 598;
constexpr int32_t kSoundFull1 = 2808, kSoundFull2 = 629, kSoundFull3 = 2843;

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

float CatLapPlay::PressGain(int32_t weight, int32_t mood)
{
    return float(11000 - weight) / 6000.0f * 0.1f + float(mood) / 50.0f * 0.13f + 0.09f;
}

void CatLapPlay::Enter()
{
    CommonEnter();
    timeLeft = kTimeLimit;
    progress = 0.0f;
}

void CatLapPlay::Leave()
{
    CommonLeave();
}

void CatLapPlay::Step()
{
    if (ResultShown() || !world.ButtonPressed(kConfirmButton))
        return;
    progress += PressGain(care.catWeight, care.catMood);
    world.PlaySound(kSoundPress1);
    world.PlaySound(kSoundPress2);
}

void CatLapPlay::Tick()
{
    StepTimer();
    Actor* cat = care.catActor;
    world.PlacePlayer(kLapPlace, kLapTurn);
    world.PlaceCatAtPlayer(cat);
    if (subState == -1)
        subState = 0;
    if (subState == 0) {
        Step();
        if (progress == 1.0f) {
            ++tickles;
            subState = 1;
            world.PlaySound(kSoundFull1);
            world.PlaySound(kSoundFull2);
            world.PlaySound(kSoundFull3);
        } else if (progress > 0.5f && halfWay == 0) {
            halfWay = 1;
            world.PlaySound(kSoundHalfWay);
        }
        if (subState == 0)
            ShowGuide(kGuideTickle);
    } else if (subState == 1) {
        ShowGuide(-1);
        if (progress <= 0.0f) {
            subState = 0;
            world.PlaySound(kSoundCooled);
            halfWay = 0;
        }
    }
    progress = Clamp01(progress - kLapDrain);
    HoldCamera();
    const float p = progress;
    if (p < 0.5f)
        world.BlendLapMotions(cat, Clamp01(1.0f - 2.0f * p), Clamp01(2.0f * p), 0.0f);
    else
        world.BlendLapMotions(cat, 0.0f, Clamp01(2.0f - 2.0f * p), Clamp01(2.0f * p - 1.0f));
}
