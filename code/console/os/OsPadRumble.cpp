#include "console/os/OsPadRumble.h"

namespace {

PadRumbleLink* rumbleLink = nullptr;

constexpr uint32_t kMotorCount = 2;
constexpr uint32_t kEffectModeOn = 1;
constexpr uint32_t kEffectModeOff = 2;

} // namespace

void SetPadRumbleLink(PadRumbleLink* link)
{
    rumbleLink = link;
}

void PadSetRumble(int32_t channel, bool on)
{
    if (rumbleLink == nullptr || !rumbleLink->IsAppActive() || channel != 0)
        return;
    PadRumblePlayer* player = rumbleLink->Player();
    if (player == nullptr || !player->HasDevice())
        return;
    bool vibration = rumbleLink->IsVibrationEnabled();
    player->SetEnabled(vibration);
    if (!vibration)
        return;
    PadRumbleParameters* shared = rumbleLink->SharedParameters();
    if (on) {
        shared->a = 5.0f;
        shared->b = 1.0f;
        for (uint32_t motor = 0; motor < kMotorCount; ++motor)
            player->SetMotorEffect(motor, kEffectModeOn);
        player->Update(1.0f / 60.0f);
    } else {
        float strength = player->CurrentStrength();
        shared->b = strength;
        shared->a = strength * 0.5f;
        shared->c = 0.0f;
        for (uint32_t motor = 0; motor < kMotorCount; ++motor)
            player->SetMotorEffect(motor, kEffectModeOff);
    }
}
