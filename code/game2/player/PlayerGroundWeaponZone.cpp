// The ground decides the blade: battle ground ("B" in its material's name) draws it with the stage music
// back, quiet ground ("N", "W") puts it away with the music stopped. Checked every frame of Think.
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/SurfaceAttr.h"
#include "game2/ui/InterfaceServices.h"

namespace {

constexpr int32_t kLeftBladeSlot = 8;
constexpr int32_t kMusicFade = 6000;
// The stage whose battle ground never draws the blade.
constexpr int32_t kNoDrawStage = 72;
constexpr int32_t kBikeState = 5;
constexpr int32_t kSwitchingBlades = 12;

} // namespace

void Player::TakeSlotReelBonus()
{
    InterfaceServices& reel = GetInterfaceServices();
    for (const int32_t kind : {0, 1, 3, 4}) {
        if (reel.SlotBonusFlag(kind)) {
            reel.ClearSlotBonusFlag(kind);
            break;
        }
    }
    reel.ClearSlotBonusPending();
}

void Player::EndBladeBoundEffects()
{
    ReleaseAttachedObject();
    if (finishEffect != nullptr)
        finishEffect->Kill();
    finishEffect = nullptr;
}

bool Player::MayDrawOnBattleGround() const
{
    return PlayerFrame::Character() == 0 && bladeDrawn == 0 && igniteSequenceActive == 0 &&
           sheatheSequenceActive == 0 && mainState != kBikeState && !IsRidingBike() &&
           PlayerFrame::Stage() != kNoDrawStage;
}

bool Player::MaySheatheOnQuietGround() const
{
    return PlayerFrame::Character() == 0 && bladeDrawn != 0 && igniteSequenceActive == 0 &&
           sheatheSequenceActive == 0 && mainState != kBikeState && mainState != kSwitchingBlades &&
           !IsRidingBike() && !IsHitReactionMotion() && !IsKnockdownMotion() && !IsDownedMotion() &&
           !IsBoundMotion() && !IsThrowMotion() && !IsFinishAttackMotion() && holdingEnemy == 0 &&
           equipSlots[0].itemCode == lastBladeType;
}

void Player::UpdateGroundWeaponZone()
{
    onWallGround = 0;
    if (controlOn == 0 || (motionId >= 69 && motionId <= 74) || groundObject == nullptr ||
        groundContact.material == nullptr)
        return;
    // The material's name may fill all eight bytes without an end.
    char name[9] = {};
    for (int32_t i = 0; i < 8 && groundContact.material[i] != 0; ++i)
        name[i] = groundContact.material[i];
    SurfaceAttr surface;
    SurfaceAttr::ParseMaterialName(surface, name);
    if (surface.b != 0 && MayDrawOnBattleGround()) {
        if (savedBgmVolume == 0.0f && savedBgmId != -1) {
            PlayStageBgm(savedBgmId);
            savedBgmId = -1;
        } else {
            RequestBgmVolume(kMusicFade, savedBgmVolume);
        }
        bladeDrawn = 1;
        AttachEquipmentToHand(0);
        AttachEquipmentToHand(kLeftBladeSlot);
        if (GetBatteryCharge(-1) == 0)
            SetBatteryCharge(1, -1);
        static constexpr int32_t kDrawMotions[4] = {35, 37, 39, 41};
        const int32_t set = GetMotionSet();
        if (set >= 0 && set < 4)
            PlayMotion(kDrawMotions[set], false, 0, true, 1.0f);
        drawSoundPlayed = 0;
        bladeLit = 1;
        UpdateWeaponRackNodes();
        mainState = kSwitchingBlades;
        return;
    }
    if (surface.n != 0 && MaySheatheOnQuietGround()) {
        TakeSlotReelBonus();
        // The number, not the handle: battle ground starts the music again from its beginning.
        savedBgmId = LiveStageMusic() != -1 ? StageMusic().number : -1;
        savedBgmVolume = 0.0f;
        StopStageBgm(kMusicFade);
        RequestBgmVolume(kMusicFade, 0.0f);
        if (IsThrowMotion() || IsGrabMotion())
            SetWeaponVisible(true);
        lastBladeType = equipSlots[0].itemCode;
        EndBladeBoundEffects();
        EndDarkSideMode();
        StartSheatheSequence();
        return;
    }
    if (surface.w != 0)
        onWallGround = 1;
}
