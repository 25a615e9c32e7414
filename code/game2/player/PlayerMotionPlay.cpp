// How the player starts motions: the hero's default blend times, the stance steps that only take the motion
// number, the set motions that wait for their set, the counters a started motion feeds, and the per-frame
// bookkeeping of the current motion's name, blade-tip source and finishing-blow edge.
#include <climits>
#include <cstring>
#include <initializer_list>

#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/Missions.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kEventMotion = 126;
constexpr int32_t kLastCommonMotion = 125;
constexpr float kHeroImmediateBlend = 100.0f;
constexpr float kSlashGauge = 0.0015f;

// The hero's default blends as runs: every motion up to `last` (after the previous run) takes `blend`.
struct BlendRun {
    int16_t last;
    float blend;
};

constexpr BlendRun kBlendRuns[] = {
    {2, 0.2f},   {3, 0.3f},   {4, 0.2f},   {6, 0.3f},   {7, 0.2f},   {8, 1.0f},   {9, 0.2f},   {10, 0.3f},
    {11, 1.0f},  {12, 0.2f},  {13, 0.3f},  {14, 1.0f},  {15, 0.2f},  {20, 1.0f},  {21, 0.2f},  {25, 1.0f},
    {27, 0.2f},  {34, 1.0f},  {35, 0.5f},  {36, 0.2f},  {37, 0.5f},  {38, 0.2f},  {39, 0.5f},  {40, 0.2f},
    {41, 0.5f},  {44, 0.2f},  {52, 0.5f},  {56, 0.3f},  {66, 1.0f},  {68, 0.3f},  {84, 1.0f},  {91, 0.5f},
    {110, 1.0f}, {111, 0.3f}, {116, 1.0f}, {117, 0.3f}, {126, 1.0f}, {142, 0.2f}, {143, 0.5f}, {151, 0.3f},
    {161, 1.0f}, {168, 0.2f}, {220, 1.0f}, {221, 0.3f}, {247, 1.0f}, {250, 0.2f}, {262, 1.0f}, {263, 0.2f},
    {264, 0.5f}, {272, 0.3f}, {282, 1.0f}, {289, 0.2f}, {341, 1.0f}, {342, 0.3f}, {370, 1.0f}, {373, 0.2f},
    {385, 1.0f}, {386, 0.2f}, {387, 0.5f}, {395, 0.3f}, {409, 1.0f}, {412, 0.2f}, {464, 1.0f}, {465, 0.3f},
    {493, 1.0f}, {496, 0.2f}, {508, 1.0f}, {509, 0.2f}, {510, 0.5f}, {518, 0.3f}, {528, 1.0f}, {535, 0.2f},
    {587, 1.0f}, {588, 0.3f}, {636, 1.0f},
};

// The twelve motions of motion set 3 whose blade tip is the second blade's record.
const char* const kAltTipMotions[] = {"KELA70210", "KELA70221", "KELA70241", "KELA70300",
                                      "KELA70311", "KELA70321", "KELA70330", "KELA70341",
                                      "KELA70343", "KELA70402", "KELA70352", "KELA70353"};

int32_t MotionCharacterIndex()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->playerCharacter : 0;
}

// Entry names may carry the file's extension: the name is compared up to its first '.'.
bool UsesAltTip(const char* name)
{
    if (name == nullptr)
        return false;
    const char* dot = std::strchr(name, '.');
    const size_t length = dot != nullptr ? size_t(dot - name) : std::strlen(name);
    for (const char* motion : kAltTipMotions)
        if (std::strlen(motion) == length && std::strncmp(name, motion, length) == 0)
            return true;
    return false;
}

} // namespace

float Player::DefaultBlend(int32_t motion)
{
    if (motion < 0)
        return 1.0f;
    for (const BlendRun& run : kBlendRuns)
        if (motion <= run.last)
            return run.blend;
    return 1.0f;
}

void Player::ClearOneShotMarks()
{
    std::memset(oneShotMarks, 0, sizeof oneShotMarks);
    oneShotWord = 0;
}

bool Player::PlayMotion(int32_t motion, bool loop, int32_t startFrame, bool keepBlend, float blend)
{
    const bool hero = MotionCharacterIndex() == 0;
    if (hero && blend == kHeroImmediateBlend)
        blend = 1.0f;
    else if (hero && !keepBlend)
        blend = DefaultBlend(motion);
    if (motion > kEventMotion && setMotionState != 4)
        return false;

    const bool stanceStep = motion == GetSetMotionNumber(130) || motion == GetSetMotionNumber(133) ||
                            motion == GetSetMotionNumber(136) || motion == GetSetMotionNumber(139);
    if (stanceStep) {
        if (motion == motionId)
            return false;
        // Outside a bonus mode the stance update plays the step itself; here only the number changes and any
        // tween-driven move stops where the player stands.
        if (bonusModeTimer <= 0) {
            for (GcTween* tween : {&moveTween[0], &moveTween[2]}) {
                const float at = tween == &moveTween[0] ? position.x : position.z;
                tween->value = tween->target = tween->start = at;
            }
            flags &= ~kActorMotionStarted;
            motionId = motion;
            motionSpeedFactor = 1.0f;
            motionLayers = 0;
            return false;
        }
    }

    const Motion* resource = motion > kLastCommonMotion ? GetSetMotion(motion) : GetMotion(motion);
    if (resource == nullptr)
        return false;
    const bool started = Actor::PlayMotion(motion, loop, startFrame, keepBlend, blend);
    if (started && IsBusyMotion()) {
        motionStarted = 1;
        if (GetMainMissionIndex() != -1 && !IsSpecialAttackMotion() && swingCount < INT32_MAX)
            ++swingCount;
        if (IsSlashAttackMotion())
            AddGauge(kSlashGauge);
    }
    if (started)
        ClearOneShotMarks();
    return started;
}

bool Player::PlayMotionRange(int32_t firstMotion, int32_t count, bool loop, bool keepLayers)
{
    const bool started = Actor::PlayMotionRange(firstMotion, count, loop, keepLayers);
    if (started)
        ClearOneShotMarks();
    return started;
}

bool Player::PlayMotionByName(Motion* motion, const char* name, bool loop, int32_t startFrame, float blend)
{
    std::memset(externalMotionName, 0, sizeof externalMotionName);
    if (name != nullptr)
        std::strncpy(externalMotionName, name, sizeof externalMotionName - 1);
    return PlayEventMotion(motion, loop, startFrame, false, blend);
}

void Player::UpdateMotionBookkeeping()
{
    // The current motion's name: the entry of the list it was built from, or the external motion's.
    const char* name = nullptr;
    if (motionId != kEventMotion && motionId != kMotionLayered && motionId >= 0 && IsEquipmentReady()) {
        if (motionId <= kLastCommonMotion) {
            RslTable* common = resourceTable != nullptr ? resourceTable->FindTable("MOTION") : nullptr;
            name = common != nullptr ? common->GetItemName(motionId) : nullptr;
        } else if (setMotionTable != nullptr) {
            name = setMotionTable->GetItemName(motionId - SetMotionBase(GetMotionSet()));
        }
    }
    if (name != nullptr) {
        motionNamePtr = name;
        externalMotionName[0] = '\0';
    } else {
        motionNamePtr = externalMotionName;
    }

    bladeTipSource = GetMotionSet() == 3 && UsesAltTip(motionNamePtr) ? altBladeTip : bladeTip;

    const uint8_t finishing = IsFinishAttackMotion() ? 1 : 0;
    finishEdge = finishing == 1 && finishSeen != 1 ? 1 : 0;
    finishSeen = finishing;
}
