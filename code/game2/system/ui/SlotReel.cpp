#include "game2/system/ui/SlotReel.h"

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"

namespace {

int16_t FrameStep()
{
    return int16_t(GameFrame.frames);
}

} // namespace

int32_t SlotReel::Init(GameTexture** newOwner)
{
    *this = SlotReel();
    owner = newOwner;
    return 0;
}

void SlotReel::Play(int32_t sound)
{
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        sounds->Play(sound, 0);
}

void SlotReel::Update()
{
    UpdateReels();
    UpdateBanner();
}

void SlotReel::UpdateReels()
{
    const int16_t step = FrameStep();
    if (phase == 0)
        return;
    if (phase < 0) {
        phase = int16_t(phase + step > 0 ? 0 : phase + step);
        return;
    }
    for (int32_t reel = 0; reel < 3; ++reel) {
        if (stopTimers[reel] <= 0)
            continue;
        stopTimers[reel] = int16_t(stopTimers[reel] - step);
        if (stopTimers[reel] > 0)
            continue;
        stopTimers[reel] = 0;
        if (reel == 0) {
            Play(kReelSounds[0]);
        } else if (reel == 1) {
            if (win != 0) {
                Play(kWinSound);
            } else if (reach != 0 || bonusPending != 0) {
                reach = 0;
                Play(kReachSound);
            } else {
                Play(kReelSounds[1]);
            }
        } else {
            if (GameSoundSlots* sounds = GetGameSoundSlots())
                sounds->Stop(spinSound, 0);
            Play(kReelSounds[2]);
        }
    }
    if (phase < 6) {
        phase = int16_t(phase + step > 6 ? 6 : phase + step);
        return;
    }
    // The last reel still turning holds the rest.
    if (stopTimers[2] > 0)
        return;
    if (bonusPending != 0 && phase >= 18) {
        bonusPending = 0;
        bonusCounter = 0;
        bannerFlags[0] = 1;
        countdown = 40;
        Play(kBannerSound);
    }
    phase = int16_t(phase + step);
    countdown -= 1;
    if (countdown < 0 && phase > 34)
        phase = -6;
}

void SlotReel::UpdateBanner()
{
    if (bonusCounter < 0)
        return;
    bonusCounter += FrameStep();
    if (bonusCounter <= kBannerFrames)
        return;
    bonusCounter = -1;
    bannerFlags[0] = bannerFlags[1] = 0;
    bannerEnded = 1;
}

void SlotReel::ClearBonusFlag(int32_t kind)
{
    switch (kind) {
    case 1: bonusFlags &= ~0x02u; break;
    case 2: break;
    case 3: bonusFlags &= ~0x08u; break;
    case 4: bonusFlags &= ~0x01u; break;
    default: bonusFlags &= ~0x04u; break;
    }
}
