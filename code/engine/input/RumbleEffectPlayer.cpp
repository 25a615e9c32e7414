/*
 * Turns one effect per motor into a level and sends the levels to the device's force feedback. The
 * Play methods fill a fresh RumbleEffect and hand it to Start, which replaces the motor's record;
 * Update then moves each motor on through Advance and sends the whole array. Effect records are
 * created while the player is enabled, and Playable turns away a motor without a record or level.
 */
#include "engine/input/RumbleEffectPlayer.h"

bool RumbleEffectPlayer::SetDevice(InputDevice* newDevice)
{
    if (newDevice == device.Get())
        return true;
    // The old device gets zeros while it is still held; otherwise its motors would be left at the
    // last levels sent.
    if (device && feedback) {
        Fill(levels, 0.0f);
        feedback->SetLevels(levels);
    }
    device = ComPtr<InputDevice>(newDevice);
    feedback.Reset();
    if (newDevice == nullptr)
        return true;
    if (FAILED(QueryInto(newDevice, IID_ForceFeedbackInterface, feedback))) {
        // Forgetting the device lets a later call with the same pointer try again instead of
        // returning early above.
        device.Reset();
        return false;
    }
    CopyArray(descriptors, *feedback->GetDescriptors());
    ResizeFilled(levels, descriptors.count, 0.0f);
    feedback->SetLevels(levels);
    // Existing records are not reset, so an effect that is still running goes on with the new
    // device.
    if (enabled)
        EnsureEffects();
    return true;
}

void RumbleEffectPlayer::SetEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    if (on) {
        EnsureEffects();
        return;
    }
    // Effects are ended, not paused: after enabling again, a motor stays Off until the next Play
    // call.
    for (RumbleEffect& effect : effects)
        effect.kind = RumbleEffect::Off;
    Fill(levels, 0.0f);
}

void RumbleEffectPlayer::PlayConstant(uint32_t motor, float level)
{
    RumbleEffect effect;
    // Has no end time: the level holds until another effect, StopMotor or SetEnabled(false)
    // replaces it.
    effect.kind = RumbleEffect::Constant;
    effect.level = level;
    Start(motor, effect);
}

void RumbleEffectPlayer::PlayEnvelope(uint32_t motor, float peak, float attackEnd, float decayEnd,
                                      float sustainLevel, float sustainEnd, float releaseEnd)
{
    RumbleEffect effect;
    effect.kind = RumbleEffect::Envelope;
    effect.peak = peak;
    effect.attackEnd = attackEnd;
    effect.decayEnd = decayEnd;
    effect.sustainLevel = sustainLevel;
    effect.sustainEnd = sustainEnd;
    effect.releaseEnd = releaseEnd;
    Start(motor, effect);
}

void RumbleEffectPlayer::PlayCurve(uint32_t motor, int32_t keyCount, const float* times, const float* values)
{
    RumbleEffect effect;
    effect.kind = RumbleEffect::Curve;
    // Without tables the curve has no keys and ends at its first step.
    effect.keyCount = (times != nullptr && values != nullptr) ? keyCount : 0;
    effect.keyTimes = times;
    effect.keyValues = values;
    Start(motor, effect);
}

void RumbleEffectPlayer::StopMotor(uint32_t motor)
{
    if (RumbleEffect* effect = Playable(motor)) {
        effect->kind = RumbleEffect::Off;
        // Changes just the array; the device gets the 0 with the next Update.
        levels[motor] = 0.0f;
    }
}

void RumbleEffectPlayer::Advance(uint32_t motor, float dt)
{
    RumbleEffect* effect = Playable(motor);
    if (effect == nullptr)
        return;
    float& level = levels[motor];
    switch (effect->kind) {
    case RumbleEffect::Constant:
        level = effect->level;
        return;

    case RumbleEffect::Envelope: {
        // With peak 1, sustain level 0.5 and ends at 0.1, 0.3, 1.0 and 1.5, the level is 0.5 at t
        // = 0.05, 0.75 at 0.2, 0.5 at 0.6, 0.25 at 1.25, and 0 from 1.5 on, where the effect turns
        // Off.
        float t = effect->elapsed += dt;
        // The phase only moves forward, falling through to the next one within this call.
        if (effect->phase == RumbleEffect::Attack) {
            // The comparison also guards the division: an attack of length 0 is skipped, since t =
            // 0 is not below 0. The decay and release tests do the same for their spans.
            if (t < effect->attackEnd) {
                level = t / effect->attackEnd * effect->peak;
                return;
            }
            effect->phase = RumbleEffect::Decay;
        }
        if (effect->phase == RumbleEffect::Decay) {
            if (t < effect->decayEnd) {
                level = effect->peak - (t - effect->attackEnd) / (effect->decayEnd - effect->attackEnd) *
                                           (effect->peak - effect->sustainLevel);
                return;
            }
            effect->phase = RumbleEffect::Sustain;
        }
        if (effect->phase == RumbleEffect::Sustain) {
            if (t < effect->sustainEnd) {
                level = effect->sustainLevel;
                return;
            }
            effect->phase = RumbleEffect::Release;
        }
        if (t < effect->releaseEnd) {
            level = effect->sustainLevel - (t - effect->sustainEnd) / (effect->releaseEnd - effect->sustainEnd) *
                                               effect->sustainLevel;
            return;
        }
        level = 0.0f;
        effect->kind = RumbleEffect::Off;
        return;
    }

    case RumbleEffect::Curve: {
        float t = effect->elapsed += dt;
        // One long step may pass several keys. A t equal to a key's time stays on that key and
        // yields its exact value.
        while (effect->keyIndex < effect->keyCount && t > effect->keyTimes[effect->keyIndex])
            ++effect->keyIndex;
        int32_t i = effect->keyIndex;
        if (i >= effect->keyCount) {
            // Past the last key the motor drops to 0; the last value is not held.
            level = 0.0f;
            effect->kind = RumbleEffect::Off;
        } else if (effect->keyCount == 1 || i == 0) {
            // Up to the first key's time the first value holds.
            level = effect->keyValues[0];
        } else {
            // t lies in (times[i-1], times[i]], so the span is never zero here.
            const float* times = effect->keyTimes;
            const float* values = effect->keyValues;
            // Times 0.2 and 0.6 with values 1 and 0 give 1 + 0.1 / 0.4 * (0 - 1) = 0.75 at t =
            // 0.3.
            level = values[i - 1] + (t - times[i - 1]) / (times[i] - times[i - 1]) * (values[i] - values[i - 1]);
        }
        return;
    }

    default:
        level = 0.0f;
        return;
    }
}

void RumbleEffectPlayer::Update(float dt)
{
    if (!feedback || !enabled)
        return;
    for (uint32_t motor = 0; motor < levels.count; ++motor)
        Advance(motor, dt);
    feedback->SetLevels(levels);
}

int32_t RumbleEffectPlayer::EffectKind(uint32_t motor) const
{
    return motor < effects.count ? effects[motor].kind : int32_t(RumbleEffect::Off);
}

void RumbleEffectPlayer::EnsureEffects()
{
    // The list grows but does not shrink, so after a change to a device with fewer motors it may
    // be longer than levels; Playable checks both counts for that reason.
    while (effects.count < levels.count)
        effects.Append(RumbleEffect{});
}

RumbleEffect* RumbleEffectPlayer::Playable(uint32_t motor)
{
    if (!enabled || motor >= effects.count || motor >= levels.count)
        return nullptr;
    return &effects[motor];
}

void RumbleEffectPlayer::Start(uint32_t motor, const RumbleEffect& effect)
{
    RumbleEffect* record = Playable(motor);
    if (record == nullptr)
        return;
    *record = effect;
    levels[motor] = 0.0f;
    // A step of 0 sets the level for time 0 at once: a constant gets its full level, an envelope
    // with an attack starts at 0, and a curve without keys is already Off.
    Advance(motor, 0.0f);
}
