/*
 * Turns a fade request into stepped volume levels. A request restarts the timer with a length in
 * frames; each Step moves that timer and lets the chosen mode scale the saved volumes by its
 * fraction, and SetLevels passes the result to the sound layer. A fade in reuses the volumes and
 * the mode of the last fade out.
 */
#include "game2/jobmission/MenuSelector.h"

#include <algorithm>

#include "game2/sound/GameSoundControl.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GamePorts.h"

namespace {

constexpr float kDuckFloor = 0.25f;

} // namespace

void MenuSelector::Init()
{
    timer = GymTimer{};
    mode = kSilence;
    saved[0] = saved[1] = 0;
    written[0] = written[1] = -1;
}

void MenuSelector::FadeOut(float seconds, int32_t newMode)
{
    if (timer.state != kIdle)
        return;
    // The live option volumes are the sound layer's group volumes: 2 the music, 1 the effects.
    saved[0] = MainTask::optionVolume2;
    saved[1] = MainTask::optionVolume1;
    mode = newMode;
    // A fade's own end request must not cut the new one short.
    timer.change.pending = 0;
    timer.state = kFadingOut;
    timer.time = 0.0f;
    // The length is cut to whole frames: 0.99 seconds gives 59.4 and then 59.
    timer.duration = float(uint32_t(seconds * kFramesPerSecond));
}

void MenuSelector::FadeIn(float seconds)
{
    if (timer.state == kFadingIn)
        return;
    timer.change.pending = 0;
    timer.state = kFadingIn;
    timer.time = 0.0f;
    timer.duration = seconds * kFramesPerSecond;
}

void MenuSelector::Step()
{
    timer.Step(DaRidiziVude::gameTimeScale);
    if (mode == kDuck)
        StepDuck();
    else
        StepSilence();
}

void MenuSelector::SetLevels(float first, float second)
{
    GameSoundControl* sound = GamePortSet.sound;
    // With no sound layer nothing is noted in written, so the level is still sent once there is
    // one.
    if (sound == nullptr)
        return;
    const int32_t levels[2] = {int32_t(first), int32_t(second)};
    const SoundOption options[2] = {SoundOption::MusicDuck, SoundOption::EffectsDuck};
    for (int32_t i = 0; i < 2; ++i) {
        if (written[i] != levels[i])
            sound->SetOptionVolume(options[i], levels[i]);
        written[i] = levels[i];
    }
}

void MenuSelector::StepSilence()
{
    const float t = timer.Fraction();
    const bool done = t >= 1.0f;
    if (timer.state == kFadingOut) {
        // With 80 saved and a quarter of the fade gone the level is 60.
        SetLevels(done ? 0.0f : float(saved[0]) * (1.0f - t), done ? 0.0f : float(saved[1]) * (1.0f - t));
    } else if (timer.state == kFadingIn) {
        SetLevels(done ? float(saved[0]) : float(saved[0]) * t, done ? float(saved[1]) : float(saved[1]) * t);
    } else {
        return;
    }
    if (done)
        timer.Request(kIdle);
}

void MenuSelector::StepDuck()
{
    const float t = timer.Fraction();
    const bool done = t >= 1.0f;
    if (timer.state == kFadingOut) {
        // Both levels stop falling at a quarter: with 80 saved, 40 at half time and 20 from three
        // quarters on. The end then cuts the second level to zero.
        const float factor = std::max(kDuckFloor, 1.0f - t);
        if (done)
            SetLevels(float(saved[0]) / 4.0f, 0.0f);
        else
            SetLevels(float(saved[0]) * factor, float(saved[1]) * factor);
    } else if (timer.state == kFadingIn) {
        // The first level waits at its quarter until t passes 0.25, while the second rises from
        // zero.
        if (done)
            SetLevels(float(saved[0]), float(saved[1]));
        else
            SetLevels(float(saved[0]) * std::max(kDuckFloor, t), float(saved[1]) * t);
    } else {
        return;
    }
    if (done)
        timer.Request(kIdle);
}
