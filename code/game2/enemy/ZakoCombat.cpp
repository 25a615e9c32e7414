// The grunt's fighting decisions: its combat ranges, patience and reaction counters, the guard, evade and
// attack starters, the hit test of its attack on the player, the blade lock and its voices. The states ask
// these; the counters draw from the C runtime's generator.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoCombatTables.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameScalar.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kCombatFocusAngle = 0.40142572f;
constexpr float kGrabAttackAngle = kPi / 3.0f;
constexpr float kGrabHitScale = 2.5f;
constexpr float kImpactAhead = 3.0f;
constexpr int32_t kBladeLockShortest = 9000;
constexpr int32_t kBladeLockLongest = 30000;
constexpr float kBladeLockScale = 30000.0f;
constexpr float kCloseBehind = 45.0f;

// A drawn counter doubled; the never-guarding draw (-2) stays as it is.
int32_t Doubled(int32_t draw)
{
    return draw < 0 ? draw : draw * 2;
}

int32_t Difficulty()
{
    return ProgressOptions::GameLevel();
}

float PlayerMotionTime(Actor* body)
{
    return body != nullptr && body->model != nullptr ? body->model->GetMotionFrame(0) : 0.0f;
}

} // namespace

// A negative motionId is ruled out first because ResolveMotion can itself return a negative
// number, and two missing motions would otherwise compare as equal.
bool Zako::IsBoundToPlayer()
{
    return motionId >= 0 &&
           (motionId == ResolveMotion(3) || motionId == ResolveMotion(4) || motionId == ResolveMotion(5));
}

// Reads the end offset stored in the motion that action 4 resolves to. If the action has no
// motion, or its id finds none, the offset is zero, so the output is written in every case.
void Zako::GetExtraOffset(Vec3* out)
{
    const int32_t motion = ResolveMotion(4);
    const Motion* stored = motion >= 0 ? FindMotionById(motion) : nullptr;
    *out = stored != nullptr ? stored->GetEndOffset() : Vec3{0.0f, 0.0f, 0.0f};
}

bool Zako::QueryD()
{
    return !(motionId >= 0 && (motionId == ResolveMotion(40) || motionId == ResolveMotion(41)));
}

bool Zako::QueryM()
{
    return facingAngle > kPi / 2.0f && playerDistance < kCloseBehind && IsInWeaponAttackMotion();
}

// Channel 0 of the model's frame info serves as the attack phase; kNoPhaseModel marks a grunt
// without a model, so callers must not treat it as a phase.
int32_t Zako::AttackPhase()
{
    return model != nullptr ? model->GetFrameInfoChannel(0) : kNoPhaseModel;
}

// Filters out only kNoPhaseModel, so another negative phase still counts as below the bound.
// IsPhase is stricter and rejects every negative reading.
bool Zako::IsPhaseBelow(int32_t bound)
{
    const int32_t phase = AttackPhase();
    return phase != kNoPhaseModel && phase < bound;
}

bool Zako::IsPhase(int32_t value)
{
    const int32_t phase = AttackPhase();
    return phase >= 0 && phase == value;
}

// Scales the stored range by the current situation, so the same index can give a different
// distance each frame. An index outside 0 to 7 gives 0.
float Zako::GetCombatRange(int32_t i)
{
    if (i < 0 || i > 7)
        return 0.0f;
    EnemyPlayer& player = GetEnemyPlayer();
    float factor = 0.9f;
    if (player.MainState() == 13)
        factor *= 0.7f;
    // The range shrinks steadily as viewAngle grows. At a viewAngle of pi the factor falls from
    // 0.9 to 0.63 for kZakoKakuto (0.9 * 0.7) and to 0.675 for the other kinds (0.9 * 0.75).
    factor *= 1.0f - viewAngle / kPi * (weaponKind == kZakoKakuto ? 0.3f : 0.25f);
    Actor* body = player.Body();
    if (body != nullptr && body->IsBusyMotion()) {
        // With viewAngle under 90 degrees, a busy player shortens the range during the hit window
        // and lengthens it outside it. At wider angles the range shrinks whatever the window.
        if (viewAngle < kPi / 2.0f)
            factor *= player.IsAttackHitWindow() ? 0.7f : 1.5f;
        else
            factor *= weaponKind == kZakoKakuto ? 0.6f : 0.7f;
    }
    if (temperament == 0)
        factor *= 1.7f;
    switch (i) {
    case 4:
        return (ranges[4] + 0.2f * rearClearance) * factor;
    case 5:
        return (ranges[5] + 0.4f * rearClearance) * factor;
    case 6:
    // These two ranges stretch with the player's distance. With ranges[6] = 40, distance 50,
    // rearClearance 4 and temperament 1, reach is 50 + 4 * 0.5 = 52, which beats 40. The factor
    // comes after the comparison, so at 0.9 the result is 46.8, less than the actual distance.
    case 7: {
        const float share = i == 6 ? (temperament == 1 ? 0.5f : 0.7f) : (temperament == 1 ? 0.7f : 0.9f);
        const float reach = playerDistance + rearClearance * share;
        return (ranges[i] > reach ? ranges[i] : reach) * factor;
    }
    default:
        return ranges[i] * factor;
    }
}

int32_t Zako::ResetPatience()
{
    static constexpr float kRankFactors[5] = {0.7f, 0.5f, 0.4f, 0.3f, 0.2f};
    static constexpr float kDifficultyFactors[3] = {1.0f, 0.8f, 0.5f};
    counterArmed = 0;
    const ZakoReactionRow* row = ZakoReactionRowOf(weaponKind);
    const int32_t rank = Rank();
    const int32_t difficulty = Difficulty();
    const float rankFactor = rank >= 0 && rank <= 4 ? kRankFactors[rank] : 1.0f;
    const float difficultyFactor = difficulty >= 0 && difficulty <= 2 ? kDifficultyFactors[difficulty] : 1.0f;
    int32_t value = int32_t(float(row != nullptr ? row->patienceBase : 0) * rankFactor * difficultyFactor);
    // A product that truncates to 0, or a kind without a row, becomes 2, so patience never starts
    // at zero. A base of 5 at rank 4 and difficulty 2 gives 0.5, then 0, then 2.
    if (value < 1)
        value = 2;
    patience = patienceMax = value;
    return value;
}

// Draws both counters that CanCounterAttack reads. A kind without a row keeps its old values, as
// in the other row-based rolls below.
void Zako::RollReactions()
{
    if (const ZakoReactionRow* row = ZakoReactionRowOf(weaponKind)) {
        reactCount = Doubled(ZakoDraw(row->react));
        reactCycle = Doubled(ZakoDraw(row->reactCycle));
    }
}

void Zako::RollAnswerCount()
{
    if (const ZakoReactionRow* row = ZakoReactionRowOf(weaponKind))
        answerCount = Doubled(ZakoDraw(row->answer));
}

void Zako::RollHeavyResist()
{
    if (const ZakoReactionRow* row = ZakoReactionRowOf(weaponKind))
        heavyHitResist = Doubled(ZakoDraw(row->heavyResist));
}

void Zako::RollDurability()
{
    // Scaled by 30 instead of going through Doubled: a draw of 3 gives 90.
    if (const ZakoReactionRow* row = ZakoReactionRowOf(weaponKind))
        guardDurability = ZakoDraw(row->durability) * 30;
}

void Zako::RollGuardHold()
{
    if (const ZakoGuardRow* row = ZakoGuardRowOf(weaponKind, Rank()))
        guardHold = Doubled(ZakoDraw(row->hold));
}

void Zako::RollGuardCycle()
{
    if (const ZakoGuardRow* row = ZakoGuardRowOf(weaponKind, Rank())) {
        blockCount = Doubled(ZakoDraw(row->block));
        guardCycle = Doubled(ZakoDraw(row->cycle));
    }
}

// Overrides the table draws with short fixed spans: reactCount becomes 6, 8 or 10, and blockCount
// 4, 6, 8 or 10. The cycle counters are untouched, so a negative one still blocks the reaction.
void Zako::RollQuickReactions()
{
    reactCount = 6 + 2 * (CrtRand() % 3);
    blockCount = 4 + 2 * (CrtRand() % 4);
}

// One of three signs is enough: the lock-on, a narrow view angle at close distance, or being the
// grunt last hit. The distance test uses the raw ranges[2], not the scaled GetCombatRange, and the
// last sign has no distance or angle limit.
bool Zako::IsPlayerFocusedOnMe()
{
    if (GetEnemyPlayer().LockOnTarget() == this)
        return true;
    if (viewAngle < kCombatFocusAngle && ranges[2] > playerDistance)
        return true;
    return Attackers.lastHitGrunt == this;
}

bool Zako::IsGuardlessKind() const
{
    return weaponKind == kZakoHandGun || weaponKind == kZakoSubMachineGun || weaponKind == kZakoKakuto ||
           weaponKind == kZakoFiveHandGun || weaponKind == kZakoFiveMachineGun;
}

// Decides whether one incoming hit can be blocked. Flag 0x100 admits a hit that
// IsPlayerPlainAttack would refuse, but the facing and kind tests come first and apply to both.
bool Zako::CanGuardHit(uint32_t hitFlags)
{
    if (facingAngle > kPi / 2.0f || IsGuardlessKind())
        return false;
    if (!((hitFlags & 0x100u) != 0 || IsPlayerPlainAttack()) || motionId == 13)
        return false;
    // Ready means blockCount is exactly 0 and guardCycle is not negative. Doubled keeps a drawn -2
    // negative, so such a draw in either counter holds this false until the counter changes.
    const bool ready = blockCount == 0 && guardCycle >= 0;
    const bool guarding = motionId >= 0 && (motionId == ResolveMotion(7) || motionId == ResolveMotion(10));
    return ready || guarding;
}

bool Zako::ShouldGuard()
{
    EnemyPlayer& player = GetEnemyPlayer();
    // The last hit's flag 0x100 refuses a guard here, although the same flag in CanGuardHit lets
    // the current hit be blocked.
    if (IsGuardlessKind() || player.IsFinishAttackMotion() || IsInWeaponAttackMotion() || facingAngle > kPi / 2.0f ||
        player.IsGuardCounterMotion() || (lastHitFlags & (0x80u | 0x100u)) != 0 || (flags & kActorHeld) != 0)
        return false;
    if (motionId == 13 || motionId == 32 || motionId == 33)
        return false;
    const bool ready = blockCount == 0 && guardCycle >= 0;
    bool guardMotion = false;
    // Collects whether one of the guard actions 7 to 12 is playing; the motionId test in the loop
    // condition skips the search when no motion plays.
    for (int32_t action = 7; action <= 12 && motionId >= 0; ++action)
        guardMotion = guardMotion || motionId == ResolveMotion(action);
    // A grunt already in a guard motion goes on while guardHold lasts, even if it is not ready.
    // Outside those motions only the damage state can lead into a guard, and only when ready.
    if (guardMotion && (guardHold > 0 || ready))
        return true;
    return stateIndex == kZakoStateDamage && ready;
}

bool Zako::IsPlayerPlainAttack()
{
    EnemyPlayer& player = GetEnemyPlayer();
    const int32_t attackClass = player.AttackClass();
    if (!player.IsGrabMotion() && (attackClass == 0 || attackClass == 1))
        return true;
    if (player.IsFinishingStance())
        return true;
    Actor* body = player.Body();
    return body != nullptr && body->motionId >= 85 && body->motionId <= 92;
}

// The bound drops as difficulty rises: with 50 of 100 life, 0.5 is low at difficulty 0 (0.8) and 1
// (0.6) but not at 2 (0.3). A maxLife of zero gives false and avoids the division.
bool Zako::IsLifeLow()
{
    static constexpr float kBounds[3] = {0.8f, 0.6f, 0.3f};
    const int32_t difficulty = Difficulty();
    const float bound = difficulty >= 0 && difficulty <= 2 ? kBounds[difficulty] : 1.0f;
    return maxLife > 0.0f && life / maxLife < bound;
}

bool Zako::CanCounterAttack()
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (stateIndex == kZakoStateDying || (stateIndex == kZakoStateGuard && IsPlayerPlainAttack()) ||
        (stateIndex == kZakoStateDamage && weaponKind != kZakoKakuto))
        return false;
    if (player.SpecialStateCounter() > 0 || (motionId >= 36 && motionId <= 39) || (flags & kActorHeld) != 0)
        return false;
    if (player.IsFinishAttackMotion() || player.IsThrowMotion() || facingAngle > kPi / 2.0f)
        return false;
    const float time = PlayerMotionTime(player.Body());
    // Motions 8 and 11 wait until the player's motion has passed frame 9, while 9 and 12 close the
    // chance after frame 29. Without a player model the time reads 0, which blocks the first pair
    // and admits the second.
    if ((motionId == 8 || motionId == 11) && !(time > 9.0f))
        return false;
    if ((motionId == 9 || motionId == 12) && time > 29.0f)
        return false;
    if (motionId == 13 || motionId == 32 || motionId == 33)
        return false;
    // An attack under way must have reached phase 4 before a counter may replace it.
    return (!IsInWeaponAttackMotion() || IsPhase(4)) && reactCount == 0 && reactCycle >= 0;
}

// Refusing while already in the guard state keeps repeated calls from redrawing the counters and
// restarting the motion.
bool Zako::StartGuard(int32_t hold)
{
    if (stateIndex == kZakoStateGuard || IsGuardlessKind())
        return false;
    RollGuardCycle();
    RollGuardHold();
    // Must follow RollGuardCycle, which has just drawn a new blockCount; zero lets the readiness
    // test pass at once if guardCycle is not negative.
    blockCount = 0;
    // Only -1 keeps the drawn hold; another value, 0 included, replaces it.
    if (hold != -1)
        guardHold = hold;
    PlayMotion(ResolveMotion(7), true, 0, false, kEnemyMotionBlend);
    ChangeState(kZakoStateGuard);
    guardStarted = 1;
    return true;
}

bool Zako::StartEvade(int32_t way)
{
    if (way == 2)
        way = CrtRand() % 2;
    if (way != 0 && way != 1)
        return false;
    TurnTowardsPlayer(-1.0f);
    // Way 0 picks action 0 or 1 at random and way 1 is action 2. A random way 2 therefore gives
    // action 2 about half the time and the others about a quarter each.
    const int32_t action = way == 0 ? CrtRand() % 2 : 2;
    const int32_t motion = ResolveMotion(action);
    if (motion < 0)
        return false;
    PlayMotion(motion, false, 0, false, kEnemyMotionBlend);
    ChangeState(kZakoStateEvacuate);
    return true;
}

bool Zako::SetupCombo()
{
    comboLength = 0;
    for (int32_t i = 0; i < 4; ++i) {
        comboMotions[i] = GetKindMotion(6 + i);
        // Counts only the unbroken run from the first slot. With the third motion missing,
        // comboLength stops at 2 even if the fourth exists, so the combo never steps onto a gap.
        if (comboMotions[i] >= 0 && comboLength == i)
            ++comboLength;
    }
    comboIndex = 0;
    comboStop = 0;
    return comboLength > 0;
}

// True means a new attack state was entered. Once the checks at the top pass, modes 0 and 2
// succeed, while mode 1 still fails if the kind has no combo motion.
bool Zako::TryAttack(int32_t mode)
{
    if (mode < -1 || mode > 2)
        return false;
    EnemyPlayer& player = GetEnemyPlayer();
    if (player.Body() == nullptr || !player.IsAttackable())
        return false;
    if (Attackers.grabFlag != 0 && viewAngle > kGrabAttackAngle)
        return false;
    if (mode == -1)
        mode = CrtRand() % 3;
    switch (mode) {
    case 0:
        ChangeState(kZakoStateCloseBeforeAttack);
        return true;
    case 1:
        if (!SetupCombo())
            return false;
        ChangeState(kZakoStateComboAttack);
        return true;
    default: {
        const int32_t motion = GetStepInMotion();
        if (motion >= 0) {
            PlayMotion(motion, false, 0, false, 0.5f);
            ChangeState(kZakoStateStepInAttack);
        } else {
            // Without a step-in motion the grunt closes in as in mode 0.
            ChangeState(kZakoStateCloseBeforeAttack);
        }
        return true;
    }
    }
}

// Rank sets the odds in fifths: rank 0 never continues, rank 2 does so for draws 0 and 1, or 40
// percent. Temperament 0 also needs its last tested attack to have landed.
bool Zako::RollComboContinue()
{
    return CrtRand() % 5 < Rank() && comboLength >= comboIndex + 1 &&
           (temperament == 1 || (temperament == 0 && lastAttackResult != 0));
}

bool Zako::TryOpportunityAttack()
{
    EnemyPlayer& player = GetEnemyPlayer();
    // This branch returns whatever TryAttack says, so a refusal here does not fall through to the
    // patience test.
    if (IsPlayerFocusedOnMe() && temperament == 1 && player.IsAttackHitWindow())
        return TryAttack(playerDistance < GetCombatRange(3) ? 0 : 1);
    if (patience < 0 && attackRole != 2 && temperament == 1) {
        // Higher ranks strike earlier in the player's combo: with a length of 5 and rank 2, from a
        // count of 3.
        if (player.ComboCount() >= player.ComboLength() - Rank() || player.IsAttackHitWindow())
            return TryAttack(-1);
    }
    return false;
}

bool Zako::TryStartClose()
{
    if (!Attackers.TryTakeToken(AttackCoordinator::kCloseToken))
        return false;
    ChangeState(kZakoStateClose);
    return true;
}

bool Zako::TryPressure()
{
    // Two grunts already in the pressure state keep a third out.
    if (playerDistance < GetCombatRange(2) || motionGroup == 3 || Attackers.CountInState(kZakoStatePressure) > 1 ||
        GetEnemyPlayer().LockOnTarget() == this)
        return false;
    ChangeState(kZakoStatePressure);
    return true;
}

bool Zako::TryGetPcBehind()
{
    if (!IsMovementState(stateIndex) || Attackers.CountBehindPlayer() > 2 || Attackers.listCount <= 1 ||
        IsPlayerFocusedOnMe())
        return false;
    // Taken last, so a grunt that fails the other conditions does not use up the flank token.
    if (!Attackers.TryTakeToken(AttackCoordinator::kFlankToken))
        return false;
    ChangeState(kZakoStateGetPcBehind);
    return true;
}

float Zako::GetAttackParam(int32_t attack, int32_t column)
{
    // The base's own attacks 0 to 5; the kinds give their own tables, and the shared table of the attacks
    // from 500 on comes from data this grunt has none of.
    if (attack < 0 || attack > 5 || column < 0 || column > 5)
        return 0.0f;
    // HitTestAttack reads these as reach, half the cone's angle and damage; the last two go on to
    // ReceiveDamage. Column 5 passes the bounds check but has no entry and gives 0.
    static constexpr float kColumns[5] = {25.0f, kPi / 2.0f, 1.0f, 5.0f, 1.0f};
    if (column == 3 && attack == 5)
        return 10.0f;
    return column < 5 ? kColumns[column] : 0.0f;
}

// Tests and delivers the hit in one call, cheap checks first: phase 2 of a known attack slot, then
// distance, cone and a clear line through the stage. An early return leaves lastAttackResult as it
// was, so RollComboContinue still sees the previous outcome.
bool Zako::HitTestAttack()
{
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (body == nullptr || !body->CanBeHit(motionId, QueryK() ? 1 : 0, QueryL()))
        return false;
    const int32_t slot = GetAttackSlotOfMotion(motionId);
    if (slot < 0 || !IsPhase(2))
        return false;
    const float reach = GetAttackParam(slot, 0);
    const float dx = body->position.x - position.x, dy = body->position.y - position.y,
                dz = body->position.z - position.z;
    // Compares squares to avoid a root: a reach of 25 means a squared distance below 625.
    if (!(dx * dx + dy * dy + dz * dz < reach * reach))
        return false;
    if (!DirectionWithinCone(position, body->position, 2.0f * GetAttackParam(slot, 1), rotation.y) ||
        TestLineAgainstStageWithoutBodies(position, body->position, false, false, nullptr, 0.0f))
        return false;
    const float damage = GetAttackParam(slot, 2);
    const float time = model != nullptr ? model->GetMotionFrame(0) : 0.0f;
    const Vec3 facingNow{std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    bool landed = false;
    // During a grab the hit is posted to the coordinator instead of the player and counts as
    // landed at once. A base damage of 1 is posted as 2.5.
    if (Attackers.grabFlag != 0) {
        Attackers.PostGrabHit(damage * kGrabHitScale, TruncToInt32(time));
        PlayAttackVoice(0);
        landed = true;
    } else {
        landed = body->ReceiveDamage(damage, TruncToInt32(time), TruncToInt32(time / 100.0f), motionId,
                                     GetAttackParam(slot, 3), uint32_t(int32_t(GetAttackParam(slot, 4))), facingNow,
                                     false, this);
        // A hit the player does not take restarts the grunt's patience.
        if (landed)
            PlayAttackVoice(0);
        else
            ResetPatience();
    }
    lastAttackResult = landed ? 1 : 0;
    if (!landed)
        return false;
    switch (weaponKind) {
    case kZakoPipe:
    case kZakoBat:
    case kZakoKakuto: {
        // The effect sits 3 units past the player's position along the grunt's facing, at the
        // player's own height.
        const Vec3 at{body->position.x + facingNow.x * kImpactAhead, body->position.y,
                      body->position.z + facingNow.z * kImpactAhead};
        GetEffectMaker().SpawnBlowDamage(at, facingNow, 0);
        break;
    }
    case kZakoKnife:
    case kZakoNihonto:
    case kZakoWarPick:
    case kZakoChainSaw:
    case kZakoFiveNata:
    case kZakoBeamKatana:
        // The beam katana's trail keeps the colour of its left blade's; the others flash orange.
        for (SwordTrailEffect* trail : bladeTracks) {
            if (trail == nullptr)
                continue;
            if (weaponKind == kZakoBeamKatana)
                trail->SetColour(255, 160, 160);
            else
                trail->SetColour(255, 200, 120);
        }
        break;
    default:
        break;
    }
    return true;
}

// Needs life at 30 percent or less and an attack in phase 1. Motion group 1 skips the draw; other
// groups pass it about one time in six.
bool Zako::CanStartBladeLock()
{
    if (!(maxLife > 0.0f) || life / maxLife > 0.3f || !IsInWeaponAttackMotion() || !IsPhase(1))
        return false;
    if (motionGroup != 1 && CrtRand() % 6 != 0)
        return false;
    return viewAngle < kPi / 3.0f;
}

int32_t Zako::ClashStrength()
{
    const float ratio = maxLife > 0.0f ? life / maxLife : 0.0f;
    const int32_t strength = TruncToInt32(float(ZakoBladeLockStrength(weaponKind)) * ratio);
    // At least 1, even with no life left: a kind strength of 10 at a quarter life gives 2.5, cut
    // to 2.
    return strength < 1 ? 1 : strength;
}

bool Zako::IsStunned()
{
    return HasDizzyStars() || motionId == 24 || motionId == 25;
}

void Zako::SetStaggerCounter(int32_t frames)
{
    constexpr int32_t kFrameTime = 100;
    // Clamping before the multiplication keeps the timer within 0 to 10,000,000, well inside 32
    // bits; 20 frames become 2000.
    const int32_t clamped = frames < 0 ? 0 : frames > 100000 ? 100000 : frames;
    decisionTimer = clamped * kFrameTime;
}

void Zako::StartBladeLock()
{
    EnemyPlayer& player = GetEnemyPlayer();
    const int32_t strength = ClashStrength();
    const float wanted = player.Gauge() * kBladeLockScale * ZakoBladeLockLengthFactor(weaponKind);
    // Holds the length between 9000 and 30000. With a factor of 1, a gauge of 0.5 gives 15000,
    // while 0.2 gives 6000 and is raised to 9000. The negated test also sends a NaN to the
    // shortest length, so it never reaches the integer cast.
    const int32_t length = !(wanted > float(kBladeLockShortest))  ? kBladeLockShortest
                           : wanted > float(kBladeLockLongest) ? kBladeLockLongest
                                                                : int32_t(wanted);
    player.StartBladeLock(length, strength);
    PlayMotion(ResolveMotion(3), false, 0, false, kEnemyMotionBlend);
    locomotion->SetMode(kLocoGuard);
    ChangeState(kZakoStateNoProc);
}

// Prefers a combo; a kind without one falls back to the step-in, which in turn falls back to
// closing in.
void Zako::BreakBladeLock()
{
    if (!TryAttack(1))
        TryAttack(2);
}

// Motions 25, 29, 30 and 31 end through action 21, the rest of 24 to 31 through action 18.
// tauntMotion is cleared even if none of them is playing.
void Zako::EndTaunt()
{
    if (motionId >= 24 && motionId <= 31) {
        const bool fromSide = motionId == 25 || motionId == 29 || motionId == 30 || motionId == 31;
        PlayMotion(ResolveMotion(fromSide ? 21 : 18), false, 0, false, kEnemyMotionBlend);
    }
    tauntMotion = 0;
}

int32_t Zako::ChooseTauntMotion()
{
    static constexpr int32_t kTaunts[5] = {34, 35, 38, 39, 23};
    return ResolveMotion(kTaunts[CrtRand() % 5]);
}

// Answers only event 110, and only during motions 36 to 39; -1 tells the caller there is no motion
// for it.
int32_t Zako::GetEventMotion(int32_t event)
{
    if (event != 110)
        return -1;
    if (motionId == 36 || motionId == 38)
        return ResolveMotion(42);
    if (motionId == 37 || motionId == 39)
        return ResolveMotion(43);
    return -1;
}

void Zako::PlayVoice(int32_t voiceKind, bool force)
{
    GetZakoVoices().PlayVoice(*this, voiceKind, force);
}

void Zako::PlayAttackVoice(int32_t variant)
{
    const int32_t voice = ZakoAttackVoiceId(weaponKind, variant);
    GameSoundSlots* sound = GetGameSoundSlots();
    // Voice id 0 is playable here, while PlayGuardVoice treats 0 as no voice.
    if (voice >= 0 && sound != nullptr)
        sound->Play3D(voice, 0, position.x, position.y, position.z);
}

void Zako::PlayGuardVoice()
{
    const int32_t voice = ZakoGuardVoiceId(weaponKind);
    GameSoundSlots* sound = GetGameSoundSlots();
    if (voice > 0 && sound != nullptr)
        sound->Play3D(voice, 0, position.x, position.y, position.z);
}
