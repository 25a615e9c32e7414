// The slot reel's bonus modes: a paid bonus starts its timed mode while the blade is drawn, each mode tints
// the screen, plays its own music over the ducked stage music, fills the gauge and the battery, and ends
// through EndDarkSideMode once its time has run out (the tiger form lives in PlayerTiger.cpp).
#include "game2/effect/EffectServices.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/ui/InterfaceServices.h"

namespace {

constexpr int32_t kModeTime = 120000;
constexpr int32_t kShockWaveTime = 30800;
constexpr int32_t kTigerTime = 180000;
constexpr int32_t kMusicFade = 6000;
constexpr int32_t kMusicCategory = 1;
constexpr int32_t kStartSound = 525;
constexpr int32_t kQuickComboSound = 439;
constexpr int32_t kEndSound = 548;
constexpr int32_t kShockWaveMotion = 114;
constexpr int32_t kModeCameraValue = 3;
constexpr int32_t kChargeGuideLayout = 6;
constexpr float kQuickComboZoom = -20.0f;
constexpr int32_t kZoomIn = 3000;
constexpr int32_t kZoomBack = 6000;

// The reel kinds the player takes itself, in the order they are tried; kind 2 waits for the quick-combo
// input of the drawn stance.
constexpr int32_t kReelKinds[4] = {0, 1, 3, 4};

// Alpha in the top byte.
constexpr uint32_t kInstantFinishTint = 0x50202020u;
constexpr uint32_t kQuickComboTint = 0x28FF0000u;
constexpr uint32_t kWaveTint = 0x2800FF00u;
constexpr uint32_t kTigerTint = 0x2800FFFFu;
constexpr uint32_t kShockWaveTint = 0x280000FFu;

void PlaySound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

void CloseChargeGuide()
{
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->CloseButtonGuideOf(kChargeGuideLayout);
}

} // namespace

void Player::StartSlotReelBonus()
{
    if (bladeDrawn == 0 || bonusModeTimer > 0 || IsThrowMotion() || IsBoundMotion() || IsFinishAttackMotion() ||
        IsClashWinMotion())
        return;
    InterfaceServices& reel = GetInterfaceServices();
    for (const int32_t kind : kReelKinds) {
        if (!reel.SlotBonusFlag(kind) || !reel.SlotBonusPending())
            continue;
        reel.ClearSlotBonusPending();
        // The current action is left first: a battery charge loses its guide, a combo its queue and targets.
        if (IsChargeMotion(-1))
            CloseChargeGuide();
        EndAction(false, false);
        switch (kind) {
        case 0: StartInstantFinishMode(); break;
        case 1: StartWaveMode(); break;
        case 3: StartTigerForm(); break;
        default: StartShockWaveMode(); break;
        }
        return;
    }
}

void Player::StartBonusCommon()
{
    chargePromptAllowed = 0;
    if (IsChargeMotion(-1))
        CloseChargeGuide();
    if (bonusTint == nullptr) {
        const uint32_t tint = instantFinishMode != 0 ? kInstantFinishTint
                              : quickComboMode != 0  ? kQuickComboTint
                              : waveMode != 0        ? kWaveTint
                              : tigerMode != 0       ? kTigerTint
                              : shockWaveMode != 0   ? kShockWaveTint
                                                     : 0xFFFFFFFFu;
        bonusTint = GetScreenEffectMaker().CreateScreenTint(tint);
    }
    bonusModeTimer = shockWaveMode != 0 ? kShockWaveTime : tigerMode != 0 ? kTigerTime : kModeTime;
    SetGauge(1.0f);
    ReleaseAttachedObject();
    SetBatteryCharge(GetBatteryMax(-1), -1);
    PlaySound(kStartSound);
}

void Player::StartInstantFinishMode()
{
    instantFinishMode = 1;
    StartBonusCommon();
    if (ActorManager* manager = ActorManager::Instance())
        manager->instantFinishTimer = bonusModeTimer;
    PlayBonusMusic(43);
}

void Player::StartWaveMode()
{
    waveMode = 1;
    PlayBonusMusic(44);
    StartBonusCommon();
}

void Player::StartQuickComboMode()
{
    quickComboMode = 1;
    StartBonusCommon();
    PlayBonusMusic(45);
    PlaySound(kQuickComboSound);
    ChargeBladeAuras(true);
    counterCharge = 6000;
    cameraZoom.SetTarget(kQuickComboZoom, kZoomIn);
}

void Player::StartShockWaveMode()
{
    shockWaveMode = 1;
    ResetSwing();
    PlayMotion(kShockWaveMotion, false, 0, true, 0.1f);
    PlayMotionCamera(kShockWaveMotion, -1, false, kModeCameraValue, false);
    PlayBonusMusic(42);
    StartBonusCommon();
}

void Player::EndInstantFinishMode()
{
    instantFinishMode = 0;
    if (ActorManager* manager = ActorManager::Instance())
        manager->instantFinishTimer = 0;
}

void Player::EndWaveMode()
{
    waveMode = 0;
}

void Player::EndQuickComboMode()
{
    quickComboMode = 0;
    RestartBladeAuras();
    counterCharge = 0;
    cameraZoom.SetTarget(0.0f, kZoomBack);
    SetGauge(0.0f);
}

void Player::EndShockWaveMode()
{
    if (breathEffect != nullptr) {
        breathEffect->Disperse();
        breathEffect = nullptr;
    }
    if (motionId == kShockWaveMotion)
        PlayStanceIdle(bonusModeTimer <= 0 && IsLockOnInput(), 0.1f);
    shockWaveMode = 0;
}

void Player::EndDarkSideMode()
{
    // Only the first running mode ends, in this order; the others keep their flags. Every mode but the
    // quick combo came from the reel, whose flag of that kind goes with it.
    struct Mode {
        uint8_t Player::*flag;
        void (Player::*end)();
        int32_t reelKind;
    };
    static constexpr Mode kModes[5] = {
        {&Player::quickComboMode, &Player::EndQuickComboMode, -1},
        {&Player::instantFinishMode, &Player::EndInstantFinishMode, 0},
        {&Player::waveMode, &Player::EndWaveMode, 1},
        {&Player::tigerMode, &Player::EndTigerForm, 3},
        {&Player::shockWaveMode, &Player::EndShockWaveMode, 4},
    };
    for (const Mode& mode : kModes) {
        if (this->*mode.flag == 0)
            continue;
        (this->*mode.end)();
        StopBonusMusic();
        PlaySound(kEndSound);
        if (mode.reelKind >= 0)
            GetInterfaceServices().ClearSlotBonusFlag(mode.reelKind);
        SetGauge(0.0f);
        chargePromptAllowed = 1;
        break;
    }
    bonusModeTimer = 0;
    if (bonusTint != nullptr) {
        bonusTint->End();
        bonusTint = nullptr;
    }
}

int32_t Player::LiveStageMusic()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    const StageMusicState& music = StageMusic();
    return slots != nullptr && music.handle != 0 && slots->IsValid(music.handle) ? int32_t(music.handle) : -1;
}

void Player::PlayBonusMusic(int32_t sound)
{
    if (bonusBgmHandle != -1)
        return;
    GameSoundSlots* slots = GetGameSoundSlots();
    pitchedSound = LiveStageMusic();
    savedBgmVolume = pitchedSound != -1 ? slots->SlotVolume(uint32_t(pitchedSound)) : -1.0f;
    RequestBgmVolume(kMusicFade, 0.0f);
    const uint32_t handle = slots != nullptr ? slots->Play(sound, kMusicCategory) : 0;
    bonusBgmHandle = handle != 0 ? int32_t(handle) : -1;
}

void Player::StopBonusMusic()
{
    if (bonusBgmHandle != -1) {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Stop(uint32_t(bonusBgmHandle), kMusicFade);
        bonusBgmHandle = -1;
    }
    // The stage music comes back in 60 steps, one a frame.
    if (savedBgmVolume != -1.0f)
        RequestBgmVolume(kMusicFade, savedBgmVolume);
}
