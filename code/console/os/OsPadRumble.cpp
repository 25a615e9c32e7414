/*
 * Turns an on/off rumble call into curves on the frame's rumble player. The keys go into the
 * shared RumbleCurveKeys first, and both motors are then started from them.
 */
#include "console/os/OsPadRumble.h"

#include "engine/app/Settings.h"
#include "engine/input/GameInputSource.h"
#include "engine/input/RumbleCurveKeys.h"
#include "engine/input/RumbleEffectPlayer.h"

namespace {

constexpr uint32_t kMotorCount = 2;

void PlayOnBothMotors(RumbleEffectPlayer& player, int32_t keyCount)
{
    for (uint32_t motor = 0; motor < kMotorCount; ++motor)
        player.PlayCurve(motor, keyCount, RumbleCurveKeys.times, RumbleCurveKeys.values);
}

} // namespace

void PadSetRumble(int32_t channel, bool on)
{
    GameInputSource* source = CurrentGameInputSource();
    if (source == nullptr || !source->IsAppActive() || channel != 0)
        return;
    RumbleEffectPlayer* player = source->Rumble();
    if (player == nullptr || !player->IsBound())
        return;
    const Settings* settings = source->AppSettings();
    const bool vibration = settings != nullptr && settings->Vibration();
    // Set before the early return, so a vibration setting that was switched off still reaches the
    // player.
    player->SetEnabled(vibration);
    if (!vibration)
        return;
    if (on) {
        RumbleCurveKeys.times[0] = 5.0f;
        RumbleCurveKeys.values[0] = 1.0f;
        PlayOnBothMotors(*player, 1);
        player->Update(1.0f / 60.0f);
    } else {
        // With a level of 0.8 the times are 0 and 0.4 and the values 0.8 and 0. An empty level
        // list counts as level 0.
        const float level = player->levels.count > 0 ? player->levels.items[0] : 0.0f;
        RumbleCurveKeys = {{0.0f, 0.5f * level}, {level, 0.0f}};
        PlayOnBothMotors(*player, 2);
    }
}
