// The player's input predicates: each asks whether the pad may drive the player, then reads the pad
// layer's button table, the pad-input timers and the sticks. A stick value under 0.01 in magnitude is 0.
#include <cmath>

#include "engine/app/Settings.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/BossReports.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

constexpr int32_t kLoadingHoldsInput = 22;
// The lock-on's target switch: the left stick's click, free of every other player input.
constexpr int32_t kLockSwitchEntry = 34;
constexpr int32_t kTalkStage = 20;
constexpr int32_t kTalkHolderKind = 36;
constexpr int32_t kTalkAskerKind = 35;
constexpr int32_t kTalkEntry = 27;
constexpr int32_t kMiniDemoEnded = 10;
constexpr int32_t kCutscenePartFinished = 13;

const GcPadButton& Button(int32_t entry)
{
    return GcPad::State().buttons[entry];
}

bool Held(int32_t entry)
{
    return Button(entry).hold != 0;
}

bool Pressed(int32_t entry)
{
    return Button(entry).trigger != 0;
}

bool Released(int32_t entry)
{
    return Button(entry).release != 0;
}

// The tap flag: released before the hold timer reached its cap.
bool Tapped(int32_t entry)
{
    return gPadInput != nullptr && gPadInput->press[entry].flag != 0;
}

int32_t HoldTimer(int32_t entry)
{
    return gPadInput != nullptr ? gPadInput->press[entry].timer : 0;
}

// Held past 0 and not yet at the cap, and not a tap.
bool HeldShort(int32_t entry)
{
    return gPadInput != nullptr && gPadInput->holdTime[entry] > 0 && HoldTimer(entry) < PadInput::kTimeLimit &&
           !Tapped(entry);
}

float DeadZoned(float value)
{
    return std::fabs(value) < 0.01f ? 0.0f : value;
}

bool InvertX()
{
    const Settings* settings = Settings::Instance();
    return settings != nullptr && settings->InvertX();
}

bool InvertY()
{
    const Settings* settings = Settings::Instance();
    return settings != nullptr && settings->InvertY();
}

int32_t CharacterIndex()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->playerCharacter : 0;
}

int32_t StageId()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr ? stage->StageId() : -1;
}

const TalkPartnerReport* TalkPartnerOfKind(int32_t kind)
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor->kind == kind)
            return dynamic_cast<const TalkPartnerReport*>(actor);
    }
    return nullptr;
}

bool MiniDemoPlays()
{
    int32_t state = kMiniDemoEnded;
    uint8_t block = 0;
    return ActorPortSet.miniDemo != nullptr && ActorPortSet.miniDemo->Status(&state, &block) &&
           state != kMiniDemoEnded;
}

bool CutsceneIdle()
{
    int32_t state = kCutscenePartFinished;
    bool holds = false;
    DemoLink* demo = DaRidiziVude::demo;
    return demo == nullptr || !demo->CurrentPart(&state, &holds) || state == kCutscenePartFinished;
}

} // namespace

bool Player::InControl() const
{
    return controlOn == 1 && controlLocked == 0 && GetInterfaceServices().NowLoadingPhase() != kLoadingHoldsInput;
}

bool Player::PadDrives() const
{
    return controlOn == 1 && controlLocked == 0;
}

bool Player::IsCameraStickFree() const
{
    const int32_t s = mainState;
    return InControl() && finisherMotion == -1 && (s == 0 || (s >= 2 && s <= 5) || s == 7 || s == 8);
}

bool Player::IsBikeAccelPressed() const { return PadDrives() && Pressed(24); }
bool Player::IsBikeMountRequested() const
{
    return bike != nullptr && IsBikeAccelPressed() && bike->CanMount(*this);
}
bool Player::IsBikeAccelInput() const { return PadDrives() && Held(24); }
bool Player::IsBikeBrakeInput() const { return PadDrives() && Held(25); }
bool Player::IsBikeReversePressed() const { return PadDrives() && Pressed(25); }
bool Player::IsBikeReverseInput() const { return PadDrives() && Held(25); }
bool Player::IsBikeDismountInput() const { return false; }
bool Player::IsBikeSideInputA() const { return Held(13); }
bool Player::IsBikeSideInputB() const { return Held(12); }
bool Player::IsBikeBoostInput() const { return PadDrives() && Held(31); }

bool Player::GetStickX(float* out) const
{
    if (!PadDrives())
        return false;
    if (out != nullptr)
        *out = DeadZoned(GcPad::State().leftX);
    return true;
}

bool Player::IsAnyButtonPressed() const
{
    for (int32_t entry : {19, 20, 21, 22, 18, 17, 33, 16, 8, 9, 11, 10, 12, 13, 15, 14, 0, 1, 3, 2})
        if (Pressed(entry))
            return true;
    return false;
}

bool Player::IsBikeJumpInput() const
{
    if (!InControl())
        return false;
    if (Pressed(16))
        return true;
    if (gPadInput == nullptr)
        return false;
    gPadInput->inputMarker = 1.0f;
    return Pressed(15) && gPadInput->mashCount <= 1;
}

float Player::GetMoveX() const
{
    if (!InControl() || mainState != 1)
        return 0.0f;
    const float x = DeadZoned(GcPad::State().leftX) / 127.0f;
    return InvertX() ? -x : x;
}

float Player::GetMoveY() const
{
    if (!InControl() || mainState != 1)
        return 0.0f;
    const float y = DeadZoned(GcPad::State().leftY) / 127.0f;
    return InvertY() ? -y : y;
}

float Player::GetCameraX() const
{
    if (!IsCameraStickFree())
        return 0.0f;
    const float x = DeadZoned(GcPad::State().rightX) / 127.0f;
    return InvertX() ? x : -x;
}

float Player::GetCameraY() const
{
    if (!IsCameraStickFree())
        return 0.0f;
    const float y = DeadZoned(GcPad::State().rightY) / 127.0f;
    return InvertY() ? -y : y;
}

bool Player::IsDirInput8() const { return InControl() && Held(8); }
bool Player::IsDirInput9() const { return InControl() && Held(9); }

bool Player::IsDrawInput() const
{
    return InControl() && bladeDrawn == 0 && (Pressed(33) || Pressed(20));
}

bool Player::IsChargeStartInput()
{
    if (!InControl() || grabFlag != 0 || specialTimer != 0 || holdFlag != 0)
        return false;
    if (HoldTimer(22) >= PadInput::kTimeLimit)
        attackLow = 0;
    else if (HoldTimer(21) >= PadInput::kTimeLimit)
        attackLow = 1;
    else
        return false;
    SelectComboRow();
    return true;
}

bool Player::IsSlashInput()
{
    if (!InControl() || holdFlag != 0)
        return false;
    if (Tapped(22))
        attackLow = 0;
    else if (Tapped(21))
        attackLow = 1;
    else
        return false;
    SelectComboRow();
    return true;
}

bool Player::IsMeleeInput()
{
    if (!InControl())
        return false;
    const int32_t stage = StageId();
    if ((stage == 41 || stage == 46 || stage == 72) && (bike == nullptr || battleRide != 0))
        return false;
    if (grabFlag != 0)
        return false;
    switch (CharacterIndex()) {
    case 0:
        if (Tapped(20) || Released(20)) {
            if (chainStep == 0 && motionId != 81) {
                attackLow = comboRow = 0;
                return true;
            }
            return comboRow != 1;
        }
        if (Tapped(19) || Released(19)) {
            if (chainStep == 0 && motionId != 77) {
                attackLow = comboRow = 1;
                return true;
            }
            return comboRow != 0;
        }
        return false;
    case 1:
        return Tapped(19) || Released(20) || Tapped(20) || Released(19);
    case 2:
        return Pressed(20) || Pressed(19);
    default:
        return false;
    }
}

bool Player::IsSlashInputAlt()
{
    if (!InControl() || grabFlag != 0)
        return false;
    if (Pressed(22))
        attackLow = 0;
    else if (Pressed(21))
        attackLow = 1;
    else
        return false;
    SelectComboRow();
    return true;
}

bool Player::IsChargeHeldInput() const
{
    return InControl() && (Held(22) || Held(21));
}

bool Player::IsSpecialSlashInput() const
{
    return InControl() && bladeDrawn != 0 && lockTarget != nullptr && specialTimer == 0 && holdFlag == 0 &&
           CharacterIndex() == 0 && HeldShort(22) && HeldShort(20);
}

bool Player::IsQuickDrawInput() const
{
    return InControl() && grabFlag == 0 && specialTimer == 0 && CharacterIndex() == 0 && HeldShort(21) &&
           HeldShort(19);
}

bool Player::IsEntry28Input() const { return InControl() && Pressed(28); }

bool Player::HasOtherBlade() const
{
    const int32_t set = GetMotionSet();
    for (int32_t code : locker) {
        if (code < 0 || code > 3)
            continue;
        if (code == 3 ? set != 3 : code != set)
            return true;
    }
    return false;
}

bool Player::IsEntry18Input() const { return InControl() && blockFlag == 0 && Pressed(18); }

bool Player::IsSpecialInput() const
{
    return InControl() && blockFlag == 0 && Pressed(18) && CanChargeBattery();
}

bool Player::IsLockOnInput()
{
    return InControl() && specialTimer == 0 && Held(33) && CanLockOn();
}

bool Player::CanLockOn()
{
    return !(lockOnSwitchedOff != 0 && controlOn == 0) && lockDisabled == 0 && !IsGuardCounterMotion(false);
}
bool Player::IsLockHeldInput() const { return InControl() && Held(33); }
bool Player::IsLockSwitchPressed() const { return InControl() && Pressed(kLockSwitchEntry); }
bool Player::IsLockReleasedInput() const { return InControl() && !Held(33); }
bool Player::IsEntry16Input() const { return InControl() && Pressed(16); }
bool Player::IsEntry19Pressed() const { return Pressed(19); }
bool Player::IsEntry22Input() const { return InControl() && Pressed(22); }

bool Player::IsSheathedLockInput() const
{
    const int32_t stage = StageId();
    return InControl() && bladeDrawn == 0 && stage != 52 && stage != 61 && stage != 62 && stage != 64 &&
           stage != 65 && Pressed(33);
}

bool Player::DodgeInput(int32_t which) const
{
    static constexpr int32_t kEntries[4] = {15, 14, 12, 13};
    return which >= 0 && which <= 3 && InControl() && directionLock == 0 && Pressed(kEntries[which]);
}

bool Player::IsGaugeReady() const
{
    return InControl() && gauge >= 0.7f;
}

bool Player::CameraStickInput(bool xAxis, bool positive) const
{
    if (!IsCameraStickFree())
        return false;
    const float v = DeadZoned(xAxis ? GcPad::State().rightX : GcPad::State().rightY);
    return (positive != (xAxis ? InvertX() : InvertY())) ? v > 0.0f : v < 0.0f;
}

int32_t Player::GetDirectionInput(bool keepOld)
{
    if (!InControl())
        return 0;
    for (int32_t entry = 12; entry <= 15; ++entry) {
        if (!Pressed(entry))
            continue;
        const int32_t previous = lastDirection;
        if (!keepOld)
            lastDirection = entry;
        const bool reversal = (entry == 12 && previous == 13) || (entry == 13 && previous == 12) ||
                              (entry == 15 && previous == 14) || (entry == 14 && previous == 15);
        if (reversal)
            return 6;
        return 3;
    }
    return gPadInput != nullptr && gPadInput->mashCount > 2 ? 1 : 0;
}

bool Player::IsExtraInput() const
{
    return InControl() && mainState != 13 && Pressed(35);
}

bool Player::IsTalkInput() const
{
    if (InControl())
        return Pressed(kTalkEntry);
    if (StageId() != kTalkStage)
        return false;
    const TalkPartnerReport* holder = TalkPartnerOfKind(kTalkHolderKind);
    const TalkPartnerReport* asker = TalkPartnerOfKind(kTalkAskerKind);
    return holder != nullptr && asker != nullptr && !holder->HoldsTalk() && !MiniDemoPlays() && CutsceneIdle() &&
           asker->WantsTalk() && Pressed(kTalkEntry);
}
