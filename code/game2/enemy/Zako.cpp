// The grunt's object: construction and destruction, its rank, the state table and its motion look-up.
#include "game2/enemy/Zako.h"

#include "game2/enemy/AiState.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/NavPath.h"
#include "game2/enemy/WallFeelers.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/CmnObjEntry.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

// Static storage starts at zero, so a look-up before a list is loaded meets a count of 0 and
// answers null.
ZakoMotionList Zako::commonMotions[kZakoMotionGroups];
ZakoMotionList Zako::kindMotions[kZakoKinds];
Actor* Zako::wallProbeCursor = nullptr;

namespace {

// Less than the 100 that a full-speed frame takes off a timer, so one such frame brings it below
// 0; slow motion can stretch the wait over several frames.
constexpr int32_t kStateChangeTime = 4;
constexpr int32_t kMaxRank = 4;

} // namespace

// The scaled factor is cut to a whole number before it multiplies the frames: two frames at scale
// 0.25 give 2 x 25 = 50. A scale below 0.01 gives 0, and timers that lose this amount stand still.
int32_t ZakoFrameTime()
{
    return GameFrame.frames * int32_t(DaRidiziVude::gameTimeScale * 100.0f);
}

bool ZakoGruntsOperate()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->enemyActionFlag != 0.0f;
}

Zako* AsZako(Actor* actor)
{
    // The kind code only narrows the search: an actor of a grunt's kind need not be of the grunt's class (a
    // stand-in a script or a test makes may carry one), so the class decides.
    return actor != nullptr && Actor::IsGruntKind(actor->kind) ? dynamic_cast<Zako*>(actor) : nullptr;
}

const Zako* AsZako(const Actor* actor)
{
    return AsZako(const_cast<Actor*>(actor));
}

Zako::Zako()
{
    // Draws a temperament of 0 to 2 and, on the next line, 3 to 7 money drops.
    temperament = CrtRand() % 3;
    moneyDropsLeft = 3 + CrtRand() % 5;
    navPath = new NavPath();
    locomotion = new LocomotionMotion(this);
    wallFeelers = new WallFeelers(this);
    wallFeelers->sweep = 1;
}

Zako::~Zako()
{
    // Must come first: removing the mark also switches to state 10, which needs the machine and
    // the state table still in place.
    if (questionMark != nullptr)
        RemoveQuestionMark();
    delete fsm;
    fsm = nullptr;
    delete locomotion;
    delete wallFeelers;
    delete navPath;
    for (int32_t i = 0; i < kZakoStates; ++i) {
        // Entries not marked as owned belong to the roster or to the grunt's kind, so they are
        // only forgotten here.
        if (ownsState[i] != 0)
            delete stateTable[i];
        stateTable[i] = nullptr;
    }
    wayPoints.Free();
    ReleaseMotionLists();
    // The cursor is shared by all grunts and would otherwise point at freed memory.
    if (wallProbeCursor == this)
        wallProbeCursor = nullptr;
    // The coordinator must never keep a freed grunt, even one deleted without its unload.
    Attackers.RemoveGrunt(this);
}

// Rank 5 is taken as 4 with a flag set, then the game level shifts the rank. At level 0, rank 5
// ends as 3 and rank 0 stays 0; at level 2, rank 0 becomes 1 and is raised to 3, and rank 4
// becomes 5 and is cut back to 4. A group other than -1 overrides all this with rank 0, though the
// rank-five flag stays set.
void Zako::SetGroupIds(int32_t rank, int32_t group)
{
    if (rank == 5) {
        rank = kMaxRank;
        rankFiveFlag = 1;
    }
    rank = rank < 0 ? 0 : rank > kMaxRank ? kMaxRank : rank;
    switch (ProgressOptions::GameLevel()) {
    case 0:
        --rank;
        break;
    case 2:
        ++rank;
        rank = rank < 3 ? 3 : rank;
        break;
    default:
        break;
    }
    rank = rank < 0 ? 0 : rank > kMaxRank ? kMaxRank : rank;
    if (group == -1) {
        subGroupId = -1;
    } else {
        subGroupId = group;
        rank = 0;
    }
    groupId = rank;
}

// May run again on a grunt that already has states: the old machine and the owned states are
// deleted before their replacements are stored.
void Zako::SetupStates()
{
    delete fsm;
    fsm = new ZakoFSM(this);
    ZakoStateRoster& roster = GetZakoStateRoster();
    for (int32_t i = 0; i < kZakoStates; ++i) {
        if (ownsState[i] != 0)
            delete stateTable[i];
        bool member = false;
        stateTable[i] = roster.MakeState(*this, i, &member);
        // Only a state the roster reports as a member is the grunt's to delete; the others must
        // outlive it.
        ownsState[i] = member && stateTable[i] != nullptr ? 1 : 0;
    }
    fsm->globalState = stateTable[kZakoStateGlobal];
    // Entered as its own successor: the idle state runs Exit and Enter once and no previous index is kept.
    fsm->currentState = stateTable[kZakoStateIdle];
    stateIndex = kZakoStateIdle;
    previousIndex = -1;
    // Goes to the machine directly, because Zako::ChangeState would overwrite the previous index
    // and start the state-change timer.
    fsm->ChangeState(stateTable[kZakoStateIdle]);
}

AiState* Zako::StateAt(int32_t index) const
{
    return index >= 0 && index < kZakoStates ? stateTable[index] : nullptr;
}

void Zako::ReplaceState(int32_t index, AiState* state)
{
    if (index < 0 || index >= kZakoStates)
        return;
    AiState* old = stateTable[index];
    // Putting in the same state again must stop here: an owned one would be deleted below and then
    // stored.
    if (old == state)
        return;
    // The machine must not keep a state about to be deleted.
    if (fsm != nullptr) {
        // The swap runs neither Exit nor Enter, so a state put in while its index is current takes
        // over without being entered.
        if (fsm->currentState == old)
            fsm->currentState = state;
        if (fsm->previousState == old)
            fsm->previousState = nullptr;
        if (fsm->globalState == old)
            fsm->globalState = state;
    }
    if (ownsState[index] != 0)
        delete old;
    stateTable[index] = state;
    ownsState[index] = 0;
}

void Zako::SetGlobalState(AiState* state)
{
    if (fsm != nullptr)
        fsm->globalState = state;
}

// The indexes and the timer are written before the machine switches, so the old state's Exit and
// the new state's Enter both see the new index. Nothing is written afterwards, so a further change
// made inside Enter stands.
void Zako::ChangeState(int32_t index)
{
    previousIndex = stateIndex;
    stateIndex = index;
    stateChangeTimer = kStateChangeTime;
    if (fsm != nullptr)
        fsm->ChangeState(StateAt(index));
}

bool Zako::CanDecide() const
{
    // A timer at exactly 0 still blocks the decision.
    if (stateChangeTimer >= 0)
        return false;
    return DaRidiziVude::gameTimeScale == 1.0f || !IsModelBlending();
}

bool Zako::IsModelBlending() const
{
    return model != nullptr && model->IsMotionBlending();
}

bool Zako::IsInPinnedAppearance() const
{
    return stateIndex == 29 || stateIndex == 36 || stateIndex == 43 || stateIndex == 45 ||
           (stateIndex == 44 && (motionId == 70 || motionId == 71));
}

bool Zako::DiceAllow()
{
    // A dice value of 0 passes as soon as the timer has run out, and 3 passes one draw in four on
    // average. No random number is drawn while the timer still runs.
    return TimerAllows() && CrtRand() % (int32_t(decisionDice) + 1) == 0;
}

bool Zako::IsMotionOver()
{
    // A missing model counts as finished, so a state waiting for the motion's end does not wait
    // forever.
    return model == nullptr || !model->IsMotionPlaying(0);
}

float Zako::MotionFrame()
{
    // The model counts in hundredths of a frame: 1250 becomes 12.5.
    return model != nullptr ? model->GetMotionFrame(0) / 100.0f : 0.0f;
}

void Zako::Stand()
{
    moveDirection = {0.0f, 0.0f, 0.0f};
    moveSpeed = 0.0f;
}

// States 5 and 6 count both here and in IsAttackState; 7 and 8 count only there.
bool Zako::IsMovementState(int32_t index)
{
    return (index >= 2 && index <= 6) || (index >= 9 && index <= 11) || (index >= 20 && index <= 22);
}

bool Zako::IsAppearanceState(int32_t index)
{
    return index == 0 || index == 29 || (index >= 36 && index <= 47);
}

Motion* Zako::FindMotionById(int32_t id)
{
    Motion** entry = GetMotionEntryRef(id);
    return entry != nullptr ? *entry : nullptr;
}

// The answer addresses a slot of a shared list, so writing through it changes the motion for every
// grunt using that list. With a common count of 50, id 49 is slot 49 of the group's list and id 52
// is slot 2 of the kind's.
Motion** Zako::GetMotionEntryRef(int32_t id)
{
    if (id < 0)
        return nullptr;
    const int32_t commonCount = GetCommonMotionCount();
    // A negative common count, the base class's answer, sends every id to the group's list. A
    // common id past that list's end gives null and does not fall through to the kind's list.
    if (id < commonCount || commonCount < 0) {
        const ZakoMotionList* list =
            motionGroup >= 0 && motionGroup < kZakoMotionGroups ? &commonMotions[motionGroup] : nullptr;
        return list != nullptr && id < list->count ? &list->motions[id] : nullptr;
    }
    const ZakoMotionList* list = weaponKind >= 0 && weaponKind < kZakoKinds ? &kindMotions[weaponKind] : nullptr;
    const int32_t index = id - commonCount;
    return list != nullptr && index < list->count ? &list->motions[index] : nullptr;
}

const char* Zako::GetMotionName()
{
    if (motionId < 0)
        return nullptr;
    const int32_t commonCount = GetCommonMotionCount();
    const ZakoMotionList* list = nullptr;
    int32_t index = motionId;
    // The same split as in GetMotionEntryRef; the two must change together, or the name would
    // belong to another motion.
    if (motionId < commonCount || commonCount < 0) {
        list = motionGroup >= 0 && motionGroup < kZakoMotionGroups ? &commonMotions[motionGroup] : nullptr;
    } else {
        list = weaponKind >= 0 && weaponKind < kZakoKinds ? &kindMotions[weaponKind] : nullptr;
        index -= commonCount;
    }
    return list != nullptr && index < list->count ? list->names[index] : nullptr;
}

int32_t Zako::ResolveMotion(int32_t action)
{
    // This remap answers 45 without checking that the motion exists, unlike the line below.
    if (motionGroup == 4 && action >= 44 && action <= 50)
        return 45;
    return FindMotionById(action) != nullptr ? action : -1;
}

bool Zako::IsSingleSpawn(const CmnObjEntry& entry) const
{
    return entry.spawnsLeft == 1 || entry.spawnsLeft == 1000;
}

bool Zako::PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend)
{
    // The attack slot of states 7 and 8 and the prepared motion of state 4 belong to the combat code.
    if (FindMotionById(motion) == nullptr)
        return false;
    // Reached only for an id that names a motion; a refused id leaves the current motion
    // untouched.
    return Actor::PlayMotion(motion, loop, frame, force, blend);
}

void Zako::SetMotionSpeed(float speed)
{
    Actor::SetMotionSpeed(speed < 0.0f ? 0.0f : speed > 1.5f ? 1.5f : speed);
}

// Only stores the placement's values. RunGruntSpawnSetUp later acts on the appearance kind, so
// this must come before it.
void Zako::TakeSpawnFields(const ActorSpawnFields& fields)
{
    kind = fields.kind;
    typeId = fields.typeId;
    cmnObjIndex = fields.cmnObjIndex;
    appearanceKind = fields.spawnStyle;
    placementMotion = fields.motionId;
    noticeDistance = fields.activityRange;
}
