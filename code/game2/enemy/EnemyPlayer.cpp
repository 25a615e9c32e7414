/*
 * Lets the enemies ask about and act on the player without knowing the player class.
 * GetEnemyPlayer answers whatever the slot holds: a fallback with neutral answers, or, after
 * InstallEnemyPlayer, an adapter that forwards to the actor manager's current player. The adapter
 * keeps no state of its own; each call looks the player up again through ManagersPlayer. When that
 * finds none, queries give a neutral value and commands do nothing, so enemies may call at any
 * time, also between players.
 */
#include "game2/enemy/EnemyPlayer.h"

#include "engine/core/ServiceCensus.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// Its answers match those the installed adapter gives while there is no player, FootState apart. A
// new method needs its neutral value in both classes, chosen by meaning: 0 is not neutral
// everywhere, as the attack class and the blade colour show.
class NoEnemyPlayer final : public EnemyPlayer {
public:
    Actor* Body() override { return nullptr; }
    bool IsWorldFrozen() override { return false; }
    int32_t SpecialStateCounter() override { return 0; }
    bool EnemyHitsIgnored() override { return false; }
    void SetEnemyHitFlag(uint8_t) override {}
    void MarkHitByBullet() override {}
    // Without a player there is no motion set to translate by, so the generic number comes back as
    // it is: 7 stays 7.
    int32_t SetMotionNumber(int32_t generic) override { return generic; }
    int32_t BatteryCapacity() override { return 0; }
    void DrainBattery(int32_t) override {}
    int32_t MainState() override { return 0; }
    bool IsReadyForCharacter() override { return false; }
    bool IsAttackHitWindow() override { return false; }
    bool IsGrabMotion() override { return false; }
    bool IsThrowMotion() override { return false; }
    bool IsFinishAttackMotion() override { return false; }
    int32_t GrabTimer() override { return 0; }
    const Actor* LockOnTarget() override { return nullptr; }
    // 2 means no slash; a 0 here would report a high slash that nobody makes.
    int32_t AttackClass() override { return 2; }
    int32_t ComboCount() override { return 0; }
    int32_t ComboLength() override { return 0; }
    bool IsFinishingStance() override { return false; }
    bool IsSpecialKillMotion() override { return false; }
    bool IsSpecialKillAttack(int32_t) override { return false; }
    bool IsGuardCounterMotion() override { return false; }
    float Gauge() override { return 0.0f; }
    float EquipmentCharge() override { return 0.0f; }
    // False here and in IsProtected too: with no player, neither "can be hit" nor "is protected"
    // holds, so one must not be derived by negating the other.
    bool IsAttackable() override { return false; }
    // Opaque white, a visible neutral colour; 0 would be black with no alpha.
    uint32_t BladeColor() override { return 0xFFFFFFFFu; }
    void AttackContact(int32_t, Actor*) override {}
    void StartBladeLock(int32_t, int32_t) override {}
    int32_t Money() override { return 0; }
    int32_t MoneyMax() override { return 0; }
    void SetMoney(int32_t) override {}
    void CountKill() override {}
    bool IsKnockdownMotion() override { return false; }
    bool IsChargeMotion() override { return false; }
    bool ScareModeOn() override { return false; }
    int32_t ScareModeCounter() override { return 0; }
    bool IsEquipmentReady() override { return false; }
    bool IsSlashAttackMotion() override { return false; }
    bool IsSecondCharacterSpecialMotion() override { return false; }
    uint8_t StanceFlag() override { return 0; }
    uint8_t HoldByte() override { return 0; }
    float MotionFrame() override { return 0.0f; }
    bool InSlowMotion() override { return false; }
    // Neither of the adapter's two values. The adapter answers 1, quiet, when it finds no player,
    // so test for 5 to learn that steps are heard, not for nonzero.
    int32_t FootState() override { return 0; }
    void ReceiveBladeCut(const Vec3*, uint32_t, bool) override {}
    int32_t MotionSet() override { return 0; }
    bool PlayEventMotion(Motion*, bool, float) override { return false; }
    void ClearEventMotion() override {}
    void SetInputEnabled(bool) override {}
    bool IsLockedOnEnemy() override { return false; }
    void ReleaseLockOn() override {}
    void ThrowDown() override {}
    void KnockFlat() override {}
    void ReleaseControl() override {}
    void StartBurning(float) override {}
    void EndBurning() override {}
    void SetWindowThrow(bool) override {}
    bool IsOperable() override { return false; }
    void SetLockThroughWalls(bool) override {}
    void SetFloorHeight(float) override {}
    void DrainBatteryFraction(float) override {}
    bool BladeHitPosition(Vec3*) override { return false; }
    void StartBindWith(Actor*) override {}
    bool IsSpecialGuardMotion() override { return false; }
    void SetBossProximity(uint8_t) override {}
    bool IsProtected() override { return false; }
    bool IsHitReactionMotion() override { return false; }
    void SetAltStance(bool) override {}
    void PrepareBind(bool, int32_t) override {}
    void SetBindMark(bool) override {}
    void SetFinishMark(bool) override {}
    void ClearMotionPending() override {}
    bool IsInputEnabled() override { return false; }
    bool IsSetMotionWithin(int32_t, int32_t) override { return false; }
    bool IsStanceMotion() override { return false; }
    bool PlayNamedMotion(Motion*, const char*, float) override { return false; }
    void EndBatteryCharge() override {}
    void EndSpecialMode() override {}
    Model* BladeModel() override { return nullptr; }
};

// The actor manager's player, when it is the player class.
Player* ManagersPlayer()
{
    // Looked up on each call and not kept, since the manager or its player may be absent or
    // replaced between calls. The dynamic_cast gives null for an actor of another class, and also
    // when AsActor itself answers null, so callers have a single null to test for all of these
    // cases.
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->player == nullptr)
        return nullptr;
    return dynamic_cast<Player*>(manager->player->AsActor());
}

constexpr int32_t kNoisyFootState = 5;
constexpr int32_t kQuietFootState = 1;

class EnemyPlayerOfPlay final : public EnemyPlayer {
public:
    // The conversion from Player to Actor keeps null as null, so a caller can test Body alone to
    // learn whether there is a player.
    Actor* Body() override { return ManagersPlayer(); }
    bool IsWorldFrozen() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsWorldFrozen();
    }
    int32_t SpecialStateCounter() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->SpecialModeValue() : 0;
    }
    bool EnemyHitsIgnored() override
    {
        Player* player = ManagersPlayer();
        // The field is a number, and any value but 0 counts as set; the null test comes first
        // because && stops at a false left side.
        return player != nullptr && player->enemyHitsIgnored != 0;
    }
    void SetEnemyHitFlag(uint8_t flag) override
    {
        if (Player* player = ManagersPlayer())
            player->enemyHitFlag = flag;
    }
    void MarkHitByBullet() override
    {
        if (Player* player = ManagersPlayer())
            player->hitByBullet = 1;
    }
    int32_t SetMotionNumber(int32_t generic) override
    {
        Player* player = ManagersPlayer();
        // Translates through the player's current motion set, so the result can change when the
        // set does. Ask again instead of storing the number.
        return player != nullptr ? player->GetSetMotionNumber(generic) : generic;
    }
    int32_t BatteryCapacity() override
    {
        Player* player = ManagersPlayer();
        // The -1 stands in place of a particular record's number, so the choice of record is left
        // to the player; GetBatteryRatio and GetAttackHeight are called in the same way.
        return player != nullptr ? player->GetBatteryMax(-1) : 0;
    }
    void DrainBattery(int32_t amount) override
    {
        if (Player* player = ManagersPlayer())
            player->DrainBattery(amount);
    }
    int32_t MainState() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->mainState : 0;
    }
    bool IsReadyForCharacter() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsReadyForCharacter();
    }
    bool IsAttackHitWindow() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsAttackHitWindow();
    }
    bool IsGrabMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsGrabMotion();
    }
    bool IsThrowMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsThrowMotion();
    }
    bool IsFinishAttackMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsFinishAttackMotion();
    }
    int32_t GrabTimer() override
    {
        Player* player = ManagersPlayer();
        // 0 covers both no player and no running hold, so a caller that must tell them apart tests
        // Body.
        return player != nullptr ? player->throwPromptTimer : 0;
    }
    const Actor* LockOnTarget() override
    {
        Player* player = ManagersPlayer();
        // The pointer is the player's own field read at this moment. It is for use at once, not
        // for keeping, as the lock can move to another actor or end.
        return player != nullptr ? player->lockTarget : nullptr;
    }
    int32_t AttackClass() override
    {
        Player* player = ManagersPlayer();
        // The fallback value has to be 2, as 0 and 1 are real slash heights that would make
        // enemies answer an attack.
        return player != nullptr ? player->GetAttackHeight(-1) : 2;
    }
    int32_t ComboCount() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->comboStep : 0;
    }
    int32_t ComboLength() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->GetComboLength() : 0;
    }
    bool IsFinishingStance() override
    {
        Player* player = ManagersPlayer();
        // The interface's names and the player's differ in places, as here and in the special-kill
        // tests below; the player's method decides what counts.
        return player != nullptr && player->IsFinishStyleMotion();
    }
    bool IsSpecialKillMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsSpecialAttackMotion();
    }
    bool IsSpecialKillAttack(int32_t motion) override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsSpecialAttackNumber(motion);
    }
    bool IsGuardCounterMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsGuardCounterMotion(true);
    }
    float Gauge() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->gauge : 0.0f;
    }
    float EquipmentCharge() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->GetBatteryRatio(-1) : 0.0f;
    }
    bool IsAttackable() override
    {
        Player* player = ManagersPlayer();
        // Reads the same byte as IsProtected in the opposite sense. With a player just one of the
        // two is true: byte 0 gives attackable, byte 1 protected. Without a player both are false,
        // so keep the null test in each when changing either.
        return player != nullptr && player->controlBytes[1] == 0;
    }
    uint32_t BladeColor() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->GetBladeColor() : 0xFFFFFFFFu;
    }
    void AttackContact(int32_t kind, Actor* enemy) override
    {
        if (Player* player = ManagersPlayer())
            player->OnAttackContact(kind, enemy, true);
    }
    void StartBladeLock(int32_t length, int32_t strength) override
    {
        if (Player* player = ManagersPlayer())
            player->SetClashDifficulty(length, strength);
    }
    int32_t Money() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->money : 0;
    }
    int32_t MoneyMax() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->moneyMax : 0;
    }
    void SetMoney(int32_t money) override
    {
        // Stores the amount as the new total, neither adding to the old one nor limiting it by
        // moneyMax. A caller that pays out reads Money and MoneyMax first and passes the finished
        // sum.
        if (Player* player = ManagersPlayer())
            player->money = money;
    }
    void CountKill() override
    {
        if (Player* player = ManagersPlayer()) {
            // The chain is raised before the comparison so that this kill already counts towards
            // the best. With chain 4 and best 5 the first kill gives 5 and 5, the next 6 and 6; a
            // chain that restarts lower leaves the best alone.
            ++player->killChain;
            player->killChainBest = player->killChain > player->killChainBest ? player->killChain : player->killChainBest;
        }
    }
    bool IsKnockdownMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsKnockdownMotion();
    }
    bool IsChargeMotion() override
    {
        Player* player = ManagersPlayer();
        // The player's test takes a motion number, so the current one is handed in; the
        // neighbouring tests take none.
        return player != nullptr && player->IsChargeMotion(player->motionId);
    }
    // The tiger form is what frightens them.
    bool ScareModeOn() override
    {
        Player* player = ManagersPlayer();
        // The mode flag and the time left are separate values of the player, so this does not look
        // at the counter: the mode is on for as long as the flag is not 0.
        return player != nullptr && player->tigerMode != 0;
    }
    int32_t ScareModeCounter() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->GetTigerTimer() : 0;
    }
    bool IsEquipmentReady() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsEquipmentReady();
    }
    bool IsSlashAttackMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsSlashAttackMotion();
    }
    bool IsSecondCharacterSpecialMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsSecondCharacterSpecial();
    }
    uint8_t StanceFlag() override
    {
        Player* player = ManagersPlayer();
        // Handed on as the stored byte, not turned into a bool, so callers see the same value the
        // player holds; HoldByte does likewise.
        return player != nullptr ? player->altStance : 0;
    }
    uint8_t HoldByte() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->eventHold : 0;
    }
    float MotionFrame() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->ModelMotionFrame() : 0.0f;
    }
    bool InSlowMotion() override
    {
        Player* player = ManagersPlayer();
        // Compares with exactly 1, so another nonzero value of the byte does not count as slow
        // motion.
        return player != nullptr && player->SlowByte() == 1;
    }
    // The player's steps are loud while it runs (its running motions), quiet otherwise.
    int32_t FootState() override
    {
        Player* player = ManagersPlayer();
        // && binds tighter than ?:, so the whole test picks the value: a missing player falls to
        // the quiet state, as a player in any other motion does.
        return player != nullptr && player->IsSpecialMotion() ? kNoisyFootState : kQuietFootState;
    }
    // An array parameter is a plain pointer in C++, which is why this overrides the same method
    // that the fallback writes with const Vec3*. The 3 is not checked, so the caller must supply
    // three points in the order tip, previous tip, base.
    void ReceiveBladeCut(const Vec3 triangle[3], uint32_t colour, bool tinted) override
    {
        Player* player = ManagersPlayer();
        if (player == nullptr)
            return;
        // The two calls differ in the clothing's cut flag, not in the triangle or colour passed.
        // Choosing the wrong branch would leave a real cut unmarked, or mark a tinted one.
        if (tinted)
            player->ReceiveBladeCutNoFlag(triangle, colour);
        else
            player->ReceiveBladeCut(triangle, colour);
    }
    int32_t MotionSet() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr ? player->GetMotionSet() : 0;
    }
    bool PlayEventMotion(Motion* motion, bool loop, float blend) override
    {
        Player* player = ManagersPlayer();
        // False may mean no player or a refusal by the player; in both cases no paired motion
        // should be assumed to be running.
        return player != nullptr && player->PlayEventMotion(motion, loop, 0, false, blend);
    }
    void ClearEventMotion() override
    {
        if (Player* player = ManagersPlayer())
            player->ClearEventMotion(false);
    }
    void SetInputEnabled(bool on) override
    {
        // This one field is shared with ReleaseControl, IsInputEnabled and IsOperable. It is a
        // flag, not a count: if two enemies clear it, the first to set it gives the pad back for
        // both.
        if (Player* player = ManagersPlayer())
            player->controlOn = on ? 1 : 0;
    }
    bool IsLockedOnEnemy() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsLockedOnEnemy();
    }
    void ReleaseLockOn() override
    {
        if (Player* player = ManagersPlayer())
            player->ReleaseLockOn();
    }
    void ThrowDown() override
    {
        // The first argument tells the two falls apart: 1 for being thrown, 0 for being knocked
        // flat in KnockFlat. The rest of the call is the same.
        if (Player* player = ManagersPlayer())
            player->EnterKnockdown(1, true);
    }
    void KnockFlat() override
    {
        if (Player* player = ManagersPlayer())
            player->EnterKnockdown(0, true);
    }
    void ReleaseControl() override
    {
        // Has the same effect as SetInputEnabled(false), and a later SetInputEnabled(true) undoes
        // it.
        if (Player* player = ManagersPlayer())
            player->controlOn = 0;
    }
    void StartBurning(float value) override
    {
        if (Player* player = ManagersPlayer())
            player->SetOnFire(value);
    }
    void EndBurning() override
    {
        // The counterpart of StartBurning: the fire ends through the player's release of its
        // attached object, not through a second call of SetOnFire.
        if (Player* player = ManagersPlayer())
            player->ReleaseAttachedObject();
    }
    void SetWindowThrow(bool on) override
    {
        // Stays as set until another call changes it, so the boss that turns it on is also the one
        // to turn it off.
        if (Player* player = ManagersPlayer())
            player->windowThrow = on ? 1 : 0;
    }
    void DrainBatteryFraction(float fraction) override
    {
        if (Player* player = ManagersPlayer())
            player->DrainBatteryFraction(fraction);
    }
    bool BladeHitPosition(Vec3* out) override
    {
        Player* player = ManagersPlayer();
        // The blade model comes from the player at the moment of the call. Without a player out is
        // not written, so read it just when the result is true.
        return player != nullptr && Player::GetHitPos(player->BladeModel(), out);
    }
    bool IsSpecialGuardMotion() override
    {
        Player* player = ManagersPlayer();
        // The second character's guard has no test of its own here: its air-motion test answers
        // for it.
        return player != nullptr && player->IsAirMotion();
    }
    void StartBindWith(Actor* enemy) override
    {
        if (Player* player = ManagersPlayer())
            player->StartClash(enemy);
    }
    void SetBossProximity(uint8_t on) override
    {
        // Stored as given, and nothing in this class clears it, so the boss passes 0 once the
        // player has moved away.
        if (Player* player = ManagersPlayer())
            player->bossProximity = on;
    }
    // Its death's invulnerable byte, which the entry into play clears again. (The byte beside it, which the
    // death also sets, starts at 1 and nothing clears it: read, it would keep every shot off a living player.)
    bool IsProtected() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->controlBytes[1] != 0;
    }
    bool IsHitReactionMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsHitReactionMotion();
    }
    void SetAltStance(bool on) override
    {
        if (Player* player = ManagersPlayer())
            player->SetAltStance(on);
    }
    void PrepareBind(bool on, int32_t motion) override
    {
        // Switching off replaces whatever motion was passed by -1, so no stale number is left
        // behind: (true, 12) becomes 1 and 12, (false, 12) becomes 0 and -1.
        if (Player* player = ManagersPlayer())
            player->SetClashMotions(on ? 1 : 0, on ? motion : -1);
    }
    void SetBindMark(bool on) override
    {
        if (Player* player = ManagersPlayer())
            player->clashMarker = on ? 1 : 0;
    }
    void SetFinishMark(bool on) override
    {
        // Writes a single entry of the mark array; the other one-shot marks keep their values.
        if (Player* player = ManagersPlayer())
            player->oneShotMarks[Player::kFinishContactMark] = on ? 1 : 0;
    }
    void ClearMotionPending() override
    {
        if (Player* player = ManagersPlayer())
            player->motionStarted = 0;
    }
    bool IsInputEnabled() override
    {
        Player* player = ManagersPlayer();
        // The same test as IsOperable, on the same field. A change of meaning in one has to be
        // made in the other or be a deliberate split.
        return player != nullptr && player->controlOn != 0;
    }
    bool IsOperable() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->controlOn != 0;
    }
    bool IsSetMotionWithin(int32_t first, int32_t last) override
    {
        Player* player = ManagersPlayer();
        if (player == nullptr)
            return false;
        // Both ends count: 3 to 5 tests generic motions 3, 4 and 5, and a first above last tests
        // none and answers false. Each number is translated before the comparison because motionId
        // holds the set's own number; translated numbers need not lie in one run, so comparing
        // motionId with the two translated ends would not do.
        for (int32_t generic = first; generic <= last; ++generic)
            if (player->motionId == player->GetSetMotionNumber(generic))
                return true;
        return false;
    }
    bool IsStanceMotion() override
    {
        Player* player = ManagersPlayer();
        return player != nullptr && player->IsMotionSetCurrent();
    }
    bool PlayNamedMotion(Motion* motion, const char* name, float blend) override
    {
        Player* player = ManagersPlayer();
        // A null motion is turned away here before the player's method runs, so that method is
        // called just with a motion to play.
        return player != nullptr && motion != nullptr && player->PlayMotionByName(motion, name, false, 0, blend);
    }
    void SetLockThroughWalls(bool on) override
    {
        if (Player* player = ManagersPlayer())
            player->lockIgnoresWalls = on ? 1 : 0;
    }
    void EndBatteryCharge() override
    {
        // Called without asking whether a charge is running, so that decision is the player's.
        if (Player* player = ManagersPlayer())
            player->EndBatteryCharge();
    }
    void EndSpecialMode() override
    {
        if (Player* player = ManagersPlayer())
            player->EndDarkSideMode();
    }
    Model* BladeModel() override
    {
        Player* player = ManagersPlayer();
        // Null for a missing player as well as for a missing blade. The model stays the player's,
        // so callers neither delete it nor keep it past a change of blade.
        return player != nullptr ? player->BladeModel() : nullptr;
    }
    void SetFloorHeight(float height) override
    {
        // 0 is the value for no override, so pass 0 when the moving floor lets go; a floor at
        // height 0 exactly therefore cannot be forced this way.
        if (Player* player = ManagersPlayer())
            player->floorHeightOverride = height;
    }
};

// constinit has the slot initialised before any run-time initialiser, so GetEnemyPlayer can be
// called during start-up and finds at least the fallback.
constinit ServiceSlot<EnemyPlayer, NoEnemyPlayer> g_enemyPlayerSlot;
// The lambda asks the slot when the census calls it, so it reports the state of that moment and
// not that of static initialisation.
const CensusEntry g_enemyPlayerCensus("EnemyPlayer", [] { return g_enemyPlayerSlot.Installed(); });

} // namespace

EnemyPlayer& GetEnemyPlayer()
{
    // Get the reference at the point of use: one kept from before an installation would still lead
    // to the earlier object.
    return g_enemyPlayerSlot.Get();
}

void SetEnemyPlayer(EnemyPlayer* player)
{
    g_enemyPlayerSlot.Set(player);
}

void InstallEnemyPlayer()
{
    // A function-local static is made once and outlives the call, which the slot needs since it
    // gets the address alone. Calling again installs the same object, replacing any other that was
    // set in between. The interface's destructor is protected, so nobody can delete the object
    // through an EnemyPlayer pointer.
    static EnemyPlayerOfPlay player;
    SetEnemyPlayer(&player);
}
