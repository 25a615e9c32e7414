// The player commands that switch its control, visibility and special modes, forbid single moves, and
// let scripts poll the state of a fight (guards, dodges, blade locks, throws, finishing blows). Without a
// player the switches do nothing and the polls answer 0, except the rows that fail the call.
#include "game2/enemy/QELsTask.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptPlayerAccess.h"

namespace {

using namespace script_args;

// The actor manager's battle-event bit a charged attack sets when it damages an enemy.
constexpr uint32_t kChargedHitBit = 1u << 3;
// The bike's take-off pulls the wire with this factor once its motion has come far enough.
constexpr float kWirePull = 0.75f;
constexpr int32_t kDyingState = 13;
// The blade-lock attack of each motion set (the hero's three blades, then the two other characters).
constexpr int32_t kBladeLockAttacks[] = {222, 343, 466, 589, 733, 888};

int32_t Truth(bool value)
{
    return value ? 1 : 0;
}

// --- control, visibility and special modes ---

bool SetPcOperate(ScriptCallContext& call)
{
    if (Player* player = ScriptPlayer())
        player->controlOn = uint8_t(Truth(call.ArgInt32(0) != 0));
    return true;
}

bool SetPcOperatesm(ScriptCallContext& call)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->cameraResetPending = 1;
    return SetPcOperate(call);
}

bool SetPCVisible(ScriptCallContext& call)
{
    if (Player* player = ScriptPlayer())
        player->SetVisible(call.ArgInt32(0) != 0);
    return true;
}

// A byte of the player set to the argument's truth; the result says whether there was a player.
template <uint8_t Player::*Field>
bool SetReportedFlag(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player != nullptr)
        player->*Field = uint8_t(Truth(call.ArgInt32(0) != 0));
    call.SetResultInt32(Truth(player != nullptr));
    return true;
}

bool SetBattou(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return false;
    if (call.ArgInt32(0) != 0)
        player->DrawWeaponNow(0);
    else
        player->SheatheWeaponNow(0);
    return true;
}

bool SetNoDorvinMode(ScriptCallContext& call)
{
    NoDorvinMode = call.ArgInt32(0) != 0;
    return true;
}

// A bullet (kind 0) or knife (kind 1) from the point at the player, into the list of objects the scripts
// throw; other kinds fire nothing.
bool SetThroughTobidogu2Pc(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    QELsTask* thrower = QELsTask::Instance();
    if (player == nullptr || thrower == nullptr)
        return true;
    // The navel is the point the player offers others to aim at.
    thrower->FireThrownObject({call.ArgFloat(0), call.ArgFloat(1), call.ArgFloat(2)}, *player->GetNavelPositionRef(),
                              call.ArgInt32(3));
    return true;
}

// Polled during the bike's wire-pull take-off: 1 once the motion has reached the given share of its length.
bool mGetWiryStart(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    const bool pulled = player != nullptr && player->bike != nullptr && player->bike->SetJumpPower(call.ArgFloat(0), kWirePull);
    call.SetResultInt32(Truth(pulled));
    return true;
}

bool Ignored(ScriptCallContext&)
{
    return true;
}

// --- move restrictions: each a byte of the player, cleared by a missing argument ---

template <uint8_t Player::*Field>
bool SetRestriction(ScriptCallContext& call)
{
    if (Player* player = ScriptPlayer())
        player->*Field = uint8_t(Truth(call.ArgInt32(0) != 0));
    return true;
}

bool SetAlwaysEmptyBattery(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return false;
    player->batteryAlwaysEmpty = uint8_t(Truth(call.ArgInt32(0) != 0));
    return true;
}

// --- polling the fight ---

// The answer of a question on the player; 0 without one.
template <int32_t (*Question)(Player&)>
bool Poll(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    call.SetResultInt32(player != nullptr ? Question(*player) : 0);
    return true;
}

int32_t BatteryChargeMotion(Player& p)
{
    return Truth(p.IsChargeMotion(-1));
}

int32_t GuardMotion(Player& p)
{
    return Truth(p.IsGuardMotion(true));
}

int32_t EscapeMotion(Player& p)
{
    return Truth(p.motionId == 32 || p.motionId == 33);
}

int32_t SideStepMotion(Player& p)
{
    return Truth(p.motionId >= 28 && p.motionId <= 31);
}

int32_t DamageMotion(Player& p)
{
    const int32_t m = p.motionId;
    const bool damage = (m >= 17 && m <= 19) || (m >= 45 && m <= 68) || m == 75 || m == 76 || m == 790 || m == 791;
    return Truth(damage || p.mainState == kDyingState || p.enemyHitsIgnored != 0);
}

int32_t BladeLock(Player& p)
{
    return Truth(p.IsBoundMotion());
}

int32_t BladeLockAttack(Player& p)
{
    for (int32_t motion : kBladeLockAttacks)
        if (p.motionId == motion)
            return 1;
    return 0;
}

int32_t FinisherPrepare(Player& p)
{
    return p.finisherPrepare;
}

int32_t ClearFinisherPrepare(Player& p)
{
    p.finisherPrepare = 0;
    return 1;
}

int32_t ThrowPrepare(Player& p)
{
    return p.throwPrepare;
}

int32_t ThrowMotion(Player& p)
{
    return Truth(p.IsThrowMotion());
}

int32_t ThrowInputResult(Player& p)
{
    return p.throwInputResult;
}

int32_t FinishInputAnswered(Player& p)
{
    return p.finisherAnswered;
}

int32_t FinishAttackMotion(Player& p)
{
    return Truth(p.IsFinishAttackMotion());
}

int32_t SpecialModeRuns(Player& p)
{
    return Truth(p.bonusModeTimer > 0);
}

// The draw show has not ended and the blade is lit.
int32_t BattouButton(Player& p)
{
    return Truth(p.igniteReleased != -1 && p.bladeLit != 0);
}

bool GetSlowMotionTick(ScriptCallContext& call)
{
    const ActorManager* manager = ActorManager::Instance();
    call.SetResultInt32(Truth(manager != nullptr && manager->slowMotionLeft > 0));
    return true;
}

bool ClearDarkSideMode(ScriptCallContext&)
{
    if (Player* player = ScriptPlayer())
        player->EndDarkSideMode();
    return true;
}

bool CheckTameDamageClear(ScriptCallContext&)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->flags &= ~kChargedHitBit;
    return true;
}

constexpr uint8_t kThrow[] = {F, F, F, I};

constexpr ScriptCommandInfo kPlayerStateRows[] = {
    {I, 1, "SetPcOperatesm", kOneInt, SetPcOperatesm},
    {I, 1, "SetPCVisible", kOneInt, SetPCVisible},
    {I, 0, "ClearDarkSideMode", nullptr, ClearDarkSideMode},
    {I, 0, "CheckDarkSideMode", nullptr, Poll<SpecialModeRuns>},
    {I, 1, "SetPcOperate", kOneInt, SetPcOperate},
    {I, 1, "SetBattou", kOneInt, SetBattou},
    {I, 1, "SetAlwaysEmptyBattery", kOneInt, SetAlwaysEmptyBattery},
    {I, 1, "SetCosChangeTimingForSM", kOneInt, Ignored},
    {I, 1, "SetPcThrowModeOnly", kOneInt, SetRestriction<&Player::throwModeOnly>},
    {I, 1, "SetPcSlashModeOnly", kOneInt, SetRestriction<&Player::slashModeOnly>},
    {I, 1, "SetPcCatchModeDisEnable", kOneInt, SetRestriction<&Player::catchDisabled>},
    {I, 1, "SetPcCatchModeDisEnable", kOneInt, SetRestriction<&Player::catchDisabled>},
    {I, 0, "CheckTameDamageClear", nullptr, CheckTameDamageClear},
    {I, 1, "mGetWiryStart", kOneFloat, mGetWiryStart},
    {I, 1, "SetPuppetMode", kOneInt, SetReportedFlag<&Player::puppetMode>},
    {I, 1, "SetUseWeaponEffect", kOneInt, SetReportedFlag<&Player::useWeaponEffect>},
    {I, 0, "CheckBattryCharge", nullptr, Poll<BatteryChargeMotion>},
    {I, 0, "CheckGuardMotion", nullptr, Poll<GuardMotion>},
    {I, 0, "CheckEscape", nullptr, Poll<EscapeMotion>},
    {I, 0, "CheckSideStep", nullptr, Poll<SideStepMotion>},
    {I, 0, "CheckDamageMotion", nullptr, Poll<DamageMotion>},
    {I, 0, "CheckTsubazeriai", nullptr, Poll<BladeLock>},
    {I, 0, "CheckTodomePrepareMode", nullptr, Poll<FinisherPrepare>},
    {I, 0, "ClearTodomePrepareMode", nullptr, Poll<ClearFinisherPrepare>},
    {I, 0, "CheckThrowPrepareMode", nullptr, Poll<ThrowPrepare>},
    {I, 0, "CheckThrowAttack", nullptr, Poll<ThrowMotion>},
    {I, 0, "CheckThrowInputResult", nullptr, Poll<ThrowInputResult>},
    {I, 1, "SetPcFightTameDisEnable", kOneInt, SetRestriction<&Player::chargedPunchDisabled>},
    {I, 1, "SetPcSlashTameDisEnable", kOneInt, SetRestriction<&Player::chargedSlashDisabled>},
    {I, 1, "SetPcTsubaDisEnable", kOneInt, SetRestriction<&Player::bladeLockDisabled>},
    {I, 1, "SetMoneyFarTooLittle", kOneInt, Ignored},
    {I, 0, "CheckTsubaAttack", nullptr, Poll<BladeLockAttack>},
    {I, 0, "CheckSuccessInputFinish", nullptr, Poll<FinishInputAnswered>},
    {I, 0, "GetSlowMotionTick", nullptr, GetSlowMotionTick},
    {I, 0, "CheckFinishAttack", nullptr, Poll<FinishAttackMotion>},
    {I, 1, "SetCantChargeBattery", kOneInt, SetRestriction<&Player::chargeForbidden>},
    {I, 1, "SetDontSubBattery", kOneInt, SetRestriction<&Player::noBatteryDrain>},
    {I, 1, "SetAutoSubBatteryDisEnable", kOneInt, SetRestriction<&Player::noAutoBatteryGain>},
    {I, 1, "SetJustGuardDisEnable", kOneInt, SetRestriction<&Player::perfectGuardDisabled>},
    {I, 1, "SetDashAtkDisEnable", kOneInt, SetRestriction<&Player::dashAttackDisabled>},
    {I, 1, "SetJustEscapeDisEnable", kOneInt, SetRestriction<&Player::perfectDodgeDisabled>},
    {I, 0, "TestBattouButton", nullptr, Poll<BattouButton>},
    {I, 4, "SetThroughTobidogu2Pc", kThrow, SetThroughTobidogu2Pc},
    {I, 1, "SetNoDorvinMode", kOneInt, SetNoDorvinMode},
};

} // namespace

ScriptCommandRows ScriptPlayerStateCommands()
{
    return kPlayerStateRows;
}
