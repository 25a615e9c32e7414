/*
 * Runs one actor's battle icon: a prompt state machine, a lock-on counter, eased health and a
 * health gauge. Attach binds the actor and SetValues supplies its life; the request methods then
 * change only state and counters, and Update moves them on for Draw to read. When a prompt is
 * asked for while the icon is hidden or fading, marks.mode remembers it, and StepPrompt calls the
 * same request method again once the switch has run out. In the switching and fading states the
 * sign of marks.counter tells the two halves apart, so a counter must not be changed without
 * regard to its state.
 */
#include "game2/ui/hud/BattleIconTask.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game2/actor/Actor.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/ui/hud/BattleIconWorld.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kOpenFrames = 18.0f, kShownFrames = 180.0f, kCloseFrames = 36.0f;
constexpr float kHealthFlashFrames = 30.0f;
constexpr float kLightDecay = 0.05f;
constexpr int16_t kLockFrames = 18, kReadyFrames = 12;
constexpr int16_t kSwitchFrames = 12, kFadeFrames = 12, kHideFrames = 32, kArrowAppearFrames = 12;
constexpr int16_t kSlideFrames = 32;
constexpr int32_t kArrowCycle = 36;
constexpr int32_t kAutoOffFrames = 32;
constexpr int32_t kLockOnSound = 431, kLockOffSound = 432;
constexpr uint32_t kShowAtZeroFlag = 1u << 25;

// The clamp works on the wider integer before narrowing, so a large frame delta cannot wrap the
// counter.
int16_t ClampCounter(int32_t value, int32_t high)
{
    return int16_t(std::clamp(value, 0, high));
}

} // namespace

// Shared by all icons, like burstSpan: a new burst on one icon changes the dot factors of any
// other arrow on screen.
float BattleIconTask::dotFactors[kDotFactorCount] = {};
int32_t BattleIconTask::burstSpan = 36;

BattleIconTask::BattleIconTask() : Task(kClassIndex) {}

BattleIconTask* BattleIconTask::Create()
{
    return new BattleIconTask;
}

// Resets the prompt, the lock and the gauge's opening values, but leaves the health values and the
// gauge's phase as they were. position points into the actor, so the two must be dropped together,
// as OnKill does.
void BattleIconTask::Attach(Actor* target, int32_t value)
{
    actor = target;
    position = target != nullptr ? &target->position : nullptr;
    // Only the player's code and the cut-scene player attach with 1; an enemy's value (grunts pass their
    // kind, 4) keeps the enemy's layout of the side arrows.
    playerIcon = value == 1 ? 1 : 0;
    marks.state = kPromptHidden;
    marks.flags = 0;
    marks.counter = 0;
    marks.fade = 0;
    healthFlash = 0.0f;
    lockCounter = 0;
    lightCounter = 0;
    std::fill(std::begin(lights), std::end(lights), 0.0f);
    readyCounter = 0;
    gauge.openX = gauge.openY = gauge.openAlpha = 0.0f;
}

// The first value is ignored. The new life reaches the ring through StepHealth on later updates,
// while the gauge takes it directly in the next Update.
void BattleIconTask::SetValues(float, float lifeValue, float maxLifeValue, int32_t countValue)
{
    actorLife = lifeValue;
    actorMaxLife = maxLifeValue;
    count = countValue;
}

float BattleIconTask::ActorHealthFraction() const
{
    return actorMaxLife > 0.0f ? actorLife / actorMaxLife : 0.0f;
}

bool BattleIconTask::ShowsAtZero() const
{
    return actor != nullptr && (actor->flags & kShowAtZeroFlag) != 0;
}

void BattleIconTask::SetActive(bool on, int32_t mode)
{
    const bool was = (marks.flags & BattleIconMarks::kActive) != 0;
    marks.flags = on ? marks.flags | BattleIconMarks::kActive : marks.flags & ~BattleIconMarks::kActive;
    BattleIconWorld& world = CurrentBattleIconWorld();
    // Calls that repeat the current setting stay silent; only a real change in battle mode is
    // heard.
    if (was != on && world.PlayerExists() && world.PlayerBattleMode()) {
        if (GameSoundSlots* sounds = GetGameSoundSlots())
            sounds->Play(on ? kLockOnSound : kLockOffSound, 0);
    }
    // Switching off leaves the lock mode bits in place. DrawLockRing tests them, so the ring can
    // still shrink away while lockCounter runs down.
    if (!on)
        return;
    marks.flags = (marks.flags & ~BattleIconMarks::kLockModeMask) |
                  ((uint32_t(mode) << BattleIconMarks::kLockModeShift) & BattleIconMarks::kLockModeMask);
    if (mode != 0) {
        // A lock mode shows the ring instead of the gauge. The duration of 0 makes StepGauge set
        // the gauge's size and alpha to 0 without a closing animation.
        if (gauge.Phase() >= kGaugeOpening && gauge.Phase() <= kGaugeShown)
            gauge.timer.Request(kGaugeClosing, 0.0f, 0.0f);
        return;
    }
    if (ActorHealthFraction() <= 0.0f && !ShowsAtZero())
        return;
    if (gauge.Phase() == kGaugeIdle || gauge.Phase() == kGaugeClosed) {
        gauge.timer.Request(kGaugeOpening, 0.0f, kOpenFrames);
        gauge.openX = gauge.openY = gauge.openAlpha = 0.0f;
    } else if (gauge.Phase() == kGaugeShown) {
        // Restarts the shown phase with 18 frames, not 180, so repeated calls hold the gauge up
        // and it begins to close soon after they stop. A gauge that is already closing is left to
        // finish.
        gauge.timer.Request(kGaugeShown, 0.0f, kOpenFrames);
    }
}

void BattleIconTask::StartArrowBurst()
{
    burstSpan = kArrowCycle;
    // Each factor falls between 1.0 and 1.6.
    for (float& factor : dotFactors)
        factor = 1.0f + 0.6f * (float(CrtRand()) / float(kCrtRandMax));
}

// A running arrow only turns. A switching or fading prompt stores the arrow in marks.mode and
// shows it later through StepPrompt; from any other state the burst starts at once.
void BattleIconTask::Appear(int32_t newDirection)
{
    switch (marks.state) {
    case kPromptArrowAppearing:
    case kPromptArrow:
        direction = newDirection;
        arrowSound = marks.state == kPromptArrowAppearing ? 1 : 0;
        return;
    case kPromptSwitching:
        marks.mode = kPromptArrowAppearing;
        break;
    case kPromptFadingOut:
        marks.state = kPromptSwitching;
        marks.mode = kPromptArrowAppearing;
        // Moves the counter 5 towards zero, or past it: 8 becomes 3, -7 becomes -2 and 3 becomes
        // -2. A result of 0 is fine, since StepPrompt turns it into -1.
        marks.counter = int16_t(marks.counter <= 0 ? marks.counter + 5 : marks.counter - 5);
        break;
    default:
        StartArrowBurst();
        marks.counter = kArrowAppearFrames;
        marks.state = kPromptArrowAppearing;
        marks.flags |= BattleIconMarks::kVisible;
        break;
    }
    marks.fade = 0;
    direction = newDirection;
    // Armed only when the burst really started. For a delayed arrow, the later call from
    // StepPrompt arms it.
    arrowSound = marks.state == kPromptArrowAppearing ? 1 : 0;
}

// A prompt on display gives way at once, with the counter at -1 so that the first step brings it
// to 0. Calling this while the button already shows returns early and leaves its counter running.
void BattleIconTask::ShowButtonPrompt()
{
    switch (marks.state) {
    case kPromptOff:
    case kPromptHidden:
        marks.state = kPromptSwitching;
        marks.mode = kPromptButton;
        marks.counter = -1;
        break;
    case kPromptOn:
    case kPromptArrowAppearing:
    case kPromptArrow:
    case kPromptInputPair:
        marks.state = kPromptButton;
        marks.counter = -1;
        break;
    case kPromptSwitching:
        marks.mode = kPromptButton;
        break;
    case kPromptFadingOut:
        marks.state = kPromptSwitching;
        marks.mode = kPromptButton;
        Reflect(marks.counter);
        break;
    default:
        return;
    }
    marks.fade = 0;
    marks.flags &= ~BattleIconMarks::kVisible;
}

// An input of -1 leaves that side empty, and a call with both empty changes nothing. Unless
// immediately is set, a hidden or fading icon goes through the switching state first.
void BattleIconTask::ShowInputPair(int32_t first, int32_t second, bool immediately)
{
    if (first == -1 && second == -1)
        return;
    const int32_t pair[2] = {first, second};
    if (immediately) {
        marks.state = kPromptInputPair;
        marks.counter = 0;
        for (int i = 0; i < 2; ++i)
            inputSlide[i] = pair[i] != -1 ? kSlideFrames : 0;
        marks.flags &= ~BattleIconMarks::kVisible;
        arrowSound = 1;
    } else {
        switch (marks.state) {
        case kPromptOff:
        case kPromptHidden:
            marks.state = kPromptSwitching;
            marks.mode = kPromptInputPair;
            marks.counter = kSwitchFrames;
            inputSlide[0] = inputSlide[1] = 0;
            break;
        case kPromptFadingOut:
            marks.state = kPromptSwitching;
            Reflect(marks.counter);
            // The reflected fade is now a switch, so it also needs the mode and the cleared slides
            // set below.
            [[fallthrough]];
        case kPromptSwitching:
            marks.mode = kPromptInputPair;
            inputSlide[0] = inputSlide[1] = 0;
            break;
        default:
            marks.state = kPromptInputPair;
            marks.counter = 0;
            for (int i = 0; i < 2; ++i)
                if (pair[i] != inputPair[i])
                    inputSlide[i] = pair[i] != -1 ? kSlideFrames : 0;
            break;
        }
    }
    // Stored last because the loop above compares the new pair with the old one.
    inputPair[0] = first;
    inputPair[1] = second;
}

void BattleIconTask::EndPrompt()
{
    if (CurrentBattleIconWorld().PromptHeld())
        return;
    const int32_t state = marks.state;
    // With the counter at 0 only the off, hidden and arrow states react. A hidden icon whose
    // counter is still running skips the switch and goes straight to the plain prompt below.
    if (marks.counter == 0) {
        if (state == kPromptOff || state == kPromptHidden) {
            marks.state = kPromptSwitching;
            marks.mode = kPromptOn;
            marks.counter = kSwitchFrames;
        } else if (state == kPromptArrowAppearing || state == kPromptArrow) {
            marks.state = kPromptOn;
        }
        return;
    }
    if (state == kPromptSwitching) {
        marks.mode = kPromptOn;
    } else if (state == kPromptFadingOut) {
        marks.state = kPromptSwitching;
        marks.mode = kPromptOn;
        Reflect(marks.counter);
    } else if (state != kPromptOn) {
        marks.state = kPromptOn;
        marks.counter = 0;
    }
}

// force overrides a held prompt, which matters only in the switching and button states. Icons
// already hidden or fading ignore the call, so repeating it does not restart the fade.
void BattleIconTask::FadeOut(bool force)
{
    const bool held = CurrentBattleIconWorld().PromptHeld() && !force;
    switch (marks.state) {
    case kPromptOff:
        marks.state = kPromptHidden;
        marks.counter = kHideFrames;
        marks.fade = 0;
        break;
    case kPromptSwitching:
        if (!held) {
            marks.state = kPromptFadingOut;
            Reflect(marks.counter);
        }
        break;
    case kPromptOn:
    case kPromptArrowAppearing:
    case kPromptArrow:
    case kPromptInputPair:
        marks.state = kPromptFadingOut;
        // The fade counts 12 down to 0, jumps to -12 and counts up again, 24 updates in all. The
        // button prompt starts at 1 and needs only 13.
        marks.counter = kFadeFrames;
        break;
    case kPromptButton:
        if (!held) {
            marks.state = kPromptFadingOut;
            marks.counter = 1;
            marks.flags &= ~BattleIconMarks::kVisible;
        }
        break;
    default:
        break;
    }
}

void BattleIconTask::SetAutoOff()
{
    // A countdown already running is kept, so repeated calls cannot put off the end. Appear and
    // ShowButtonPrompt cancel it.
    if (marks.state != kPromptOff && marks.fade == 0)
        marks.fade = kAutoOffFrames;
}

void BattleIconTask::StepHealth(int32_t frames)
{
    const float gap = health - shownHealth;
    // Closes 4% of the gap per update, but at least 0.5: a gap of 100 moves by 4, a gap of 10 by
    // 0.5. The last step lands exactly on the target, so the value cannot swing around it.
    const float step = std::max(std::abs(gap) * 0.04f, 0.5f);
    shownHealth = std::abs(gap) <= step ? health : shownHealth + (gap > 0.0f ? step : -step);
    if (actorLife != health) {
        // Leaving a health of 0 gives no flash, so the first life value an icon receives does not
        // look like a hit.
        if (health != 0.0f)
            healthFlash = kHealthFlashFrames;
        health = actorLife;
    }
    healthFlash = std::max(healthFlash - float(frames), 0.0f);
}

void BattleIconTask::StepPrompt()
{
    int16_t& timer = marks.counter;
    switch (marks.state) {
    case kPromptOff:
        marks.flags &= ~BattleIconMarks::kVisible;
        break;
    case kPromptHidden:
        if (timer > 0)
            --timer;
        break;
    case kPromptSwitching:
        // A positive counter is cut to -1 at once, so a switch begun at 12 goes 12, -1, 0 and ends
        // on the second update.
        if (timer > 0) {
            timer = -1;
        } else if (timer < 0) {
            if (++timer == 0) {
                marks.flags |= BattleIconMarks::kVisible;
                // The state must leave switching before the stored request is repeated; otherwise
                // that call would only store its mode again.
                marks.state = kPromptOn;
                if (marks.mode == kPromptArrowAppearing)
                    Appear(direction);
                else if (marks.mode == kPromptInputPair)
                    ShowInputPair(inputPair[0], inputPair[1], false);
                else if (marks.mode == kPromptButton)
                    ShowButtonPrompt();
            }
        } else if (marks.mode == kPromptArrowAppearing || marks.mode == kPromptInputPair ||
                   marks.mode == kPromptButton) {
            timer = -1;
        }
        break;
    case kPromptFadingOut:
        marks.flags &= ~BattleIconMarks::kVisible;
        if (timer > 0) {
            if (--timer == 0)
                timer = -kFadeFrames;
        } else if (timer < 0) {
            if (++timer == 0)
                marks.state = kPromptHidden;
        } else {
            // A fade reflected onto its very end has no time left.
            marks.state = kPromptHidden;
        }
        break;
    case kPromptOn:
        marks.flags |= BattleIconMarks::kVisible;
        break;
    case kPromptArrowAppearing:
        if (timer > 0)
            --timer;
        // Tested after the decrement, so the arrow settles in the same update that reaches 0 and
        // its cycle starts from there.
        if (timer <= 0)
            marks.state = kPromptArrow;
        break;
    case kPromptInputPair:
        for (int16_t& slide : inputSlide)
            slide = int16_t(std::max(slide - 1, 0));
        [[fallthrough]];
    case kPromptArrow:
        // Runs 0 to 35 and wraps, for the input pair as well; a frozen cycle is held at 0.
        timer = CurrentBattleIconWorld().PromptCycleFrozen() ? 0 : int16_t((timer + 1) % kArrowCycle);
        break;
    case kPromptButton:
        // Stops at the largest value instead of wrapping to a negative one.
        if (timer < INT16_MAX)
            ++timer;
        break;
    default:
        break;
    }
}

void BattleIconTask::StepGauge(int32_t frames)
{
    PhaseTimer& timer = gauge.timer;
    timer.Advance(float(frames));
    // Read before the switch, because a Request made there starts another phase.
    const bool ended = timer.Finished();
    switch (timer.state) {
    case kGaugeOpening:
        if (ended)
            timer.Request(kGaugeShown, 0.0f, kShownFrames);
        gauge.openX = gauge.openY = gauge.openAlpha = timer.duration != 0.0f ? timer.time / timer.duration : 0.0f;
        break;
    case kGaugeShown:
        if (ended)
            timer.Request(kGaugeClosing, 0.0f, kCloseFrames);
        break;
    case kGaugeClosing:
        if (ended)
            timer.Request(kGaugeClosed, 0.0f, 0.0f);
        // Runs from 1 to 0 over the closing frames. A duration of 0 gives 0 instead of a division
        // by zero.
        gauge.openX = gauge.openY = gauge.openAlpha =
            timer.duration != 0.0f ? 1.0f - timer.time / timer.duration : 0.0f;
        break;
    default:
        break;
    }
}

// Does nothing without an actor. The automatic switch-off comes before StepPrompt, so the visible
// flag is cleared in the same update.
void BattleIconTask::Update()
{
    if (actor == nullptr)
        return;
    BattleIconWorld& world = CurrentBattleIconWorld();
    const int32_t frames = world.FrameDelta();
    StepHealth(frames);

    if (world.LightsRun())
        lightCounter += frames;
    ringAngle = (ringAngle + 8) % 360;
    // Moves to the next light after every two counts. The light just lit already loses 0.05 in the
    // loop below, and takes about 20 updates to go dark.
    lights[(lightCounter / 2) % kLightCount] = 1.0f;
    for (float& light : lights)
        light = std::max(light - kLightDecay, 0.0f);

    const bool active = (marks.flags & BattleIconMarks::kActive) != 0;
    // Climbs to 18 while the icon is active and runs back down afterwards, which opens and closes
    // the lock ring.
    lockCounter = ClampCounter(lockCounter + (active ? frames : -frames), kLockFrames);
    readyCounter = ClampCounter(readyCounter + (world.PromptsHidden() ? -frames : frames), kReadyFrames);

    if (marks.fade > 0) {
        marks.fade = std::max(marks.fade - frames, 0);
        if (marks.fade == 0) {
            marks.state = kPromptOff;
            marks.counter = 0;
        }
    }
    StepPrompt();

    gauge.healthFraction = ActorHealthFraction();
    // Actors flagged to show at zero keep a 1% sliver in the gauge.
    if (gauge.healthFraction <= 0.0f && ShowsAtZero())
        gauge.healthFraction = 0.01f;
    StepGauge(frames);
}

// With both pointers null, Update returns at once and the gauge and the lock ring are not drawn.
void BattleIconTask::OnKill()
{
    actor = nullptr;
    position = nullptr;
}
