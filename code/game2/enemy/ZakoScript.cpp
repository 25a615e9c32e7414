// What scripts and the placement ask of a grunt: script control, the appearance kinds and the question mark.
#include "game2/enemy/Zako.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/Model.h"

namespace {

constexpr float kQuestionHeight = 20.0f;
constexpr int32_t kQuestionTime = 12000;
constexpr int32_t kQuestionMotion = 6;
constexpr int32_t kQuestionFadeFrames = 20;
constexpr float kDropHeight = 50.0f;
// The second flag word's protected bit: the grunt cannot die.
constexpr uint32_t kActor2Protected = 1u << 4;

} // namespace

bool Zako::IsInWeaponAttackMotion()
{
    const int32_t commonCount = GetCommonMotionCount();
    return commonCount >= 0 && motionId >= commonCount && MapAttackSlot(motionId) != -1;
}

bool Zako::ScriptTakeControl()
{
    ChangeState(kZakoStateUnderCtrlMove);
    SetMotionSpeed(1.0f);
    return true;
}

bool Zako::ScriptReleaseControl()
{
    ChangeState(3);
    return true;
}

bool Zako::ScriptAttack()
{
    if (stateIndex != kZakoStateUnderCtrlAttack) {
        ChangeState(kZakoStateUnderCtrlAttack);
        return true;
    }
    // A request past the blow's third phase comes too late; before it the scripted combo goes on with its
    // next blow at the link phase (the request flag is comboStop).
    const bool late = AttackPhase() > 3;
    if (!late && (comboIndex == 1 || comboIndex == 2))
        comboStop = 1;
    return true;
}

void Zako::ApplyAppearance(int32_t appearance)
{
    switch (appearance) {
    case 0:
        PlayMotion(GetKindMotion(0), false, 0, false, kEnemyMotionBlend);
        break;
    case 1:
        PlayMotion(51, false, 0, false, kEnemyMotionBlend);
        break;
    case 2:
        PlayMotion(53, false, 0, false, kEnemyMotionBlend);
        position.y += kDropHeight;
        fallState = 1;
        break;
    case 9:
    case 10:
    case 11:
        ChangeState(37 + (appearance - 9));
        break;
    case 12:
    case 15:
        ChangeState(40);
        break;
    case 13:
    case 14:
        ChangeState(41 + (appearance - 13));
        break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        ChangeState(43 + (appearance - 16));
        break;
    case 21:
        turretFlag = 1;
        ChangeState(kZakoStateFixTurret);
        break;
    case 22:
    case 23:
    case 24: {
        static constexpr int32_t kSides[3] = {0, 2, 1};
        appearanceVariant = kSides[appearance - 22];
        // Only the knife kind has a state at this entry; for the others the switch leaves no state current.
        if (StateAt(kZakoStateAmbush) != nullptr)
            ChangeState(kZakoStateAmbush);
        break;
    }
    case 25:
    case 26:
        PlayMotion(GetKindMotion(0), false, 0, false, kEnemyMotionBlend);
        startFlag = 1;
        if (appearance == 26)
            ChangeState(kZakoStateReleaseWaitIdle);
        break;
    default:
        break;
    }
    // The placement's motion position is a fraction of the motion's length.
    if (placementMotion >= 0 && model != nullptr) {
        const float end = model->GetMotionEndFrame(0);
        model->SetMotionFrame(0, end * float(placementMotion) / 100.0f, false);
    }
}

bool Zako::ShowQuestionMark()
{
    if (questionShown != 0)
        return false;
    questionShown = 1;
    questionMark = GetZakoEffects().CreateQuestionMark({position.x, position.y + kQuestionHeight, position.z});
    questionTimer = kQuestionTime;
    PlayMotion(kQuestionMotion, true, 0, false, kEnemyMotionBlend);
    ChangeState(kZakoStateDamage);
    if (life < 0.0f && (flags2 & kActor2Protected) == 0)
        life = 0.1f;
    return true;
}

void Zako::RemoveQuestionMark()
{
    GetZakoEffects().FadeQuestionMark(questionMark, kQuestionFadeFrames);
    questionMark = nullptr;
    questionShown = 0;
    questionTimer = 0;
    ChangeState(kZakoStateDefence);
}
