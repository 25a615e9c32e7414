// The slow motion of grabs, throws and finishing blows: the player's time scale (its motion speed factor)
// and that of the enemy it holds, written every frame before the post-move update. Every motion start puts the scale back
// to 1.0, so a scale written here lasts only as long as its motion. A finishing blow's slow-down is
// answered by a stick pointing the way the prompt was answered, whether still held from the prompt or
// pushed again: the blow then lands charged, as a finish.
#include <algorithm>

#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/PowerFlash.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/Model.h"
#include "game2/player/AttackData.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/sound/GameSoundSlots.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

constexpr float kThrowSlowScale = 0.025f;
constexpr float kThrowCatchUpScale = 1.2f;
constexpr int32_t kThrowSlowTime = 1599;
constexpr int32_t kGrabSlowTime = 2400;
constexpr float kFinisherSlowScale = 0.02f;
constexpr int32_t kFinisherSlowTime = 5000;
constexpr float kFinisherZoom = 12.0f;
constexpr float kLatestTime = 9999999.0f;
// The film's pulse of each slow-down eases back over the slow-down's own length (seconds).
constexpr float kThrowPulseSeconds = 0.26666f;
constexpr float kFinisherPulseSeconds = 0.41666f;
// A grunt caught in a slow-down cries out with its slow-motion voice.
constexpr int32_t kSlowMotionVoice = 5;
// The answered slow-down: the player's white flash, its sound, the charged counter slash and the glow in
// the blade's colour on the finished enemy for the slow-down's length. The glow reads the enemy's model
// only while it fades, which ends before the blow lands; the action's end kills it.
constexpr int32_t kAnswerSound = 466;
constexpr int32_t kChargedCounter = 6000;
constexpr int32_t kAnswerGlowFrames = kFinisherSlowTime / 100;

// A grunt's slow-motion cry; other actors have none.
void CryInSlowMotion(Actor* actor)
{
    if (actor != nullptr && Actor::IsGruntKind(actor->kind))
        GetEnemyServices().ClashVoice(actor, kSlowMotionVoice, true);
}

// The blade colour (red in the top byte) as the body glow takes it (red in the low byte).
uint32_t GlowColour(uint32_t blade)
{
    return (blade >> 24) | (blade >> 16 & 0xFFu) << 8 | (blade >> 8 & 0xFFu) << 16;
}

} // namespace

void Player::UpdateTimeScale()
{
    const float time = model != nullptr ? model->GetMotionFrame(0) : 0.0f;
    const int32_t step = PlayerFrame::Step();

    const bool grab225 = motionId == GetSetMotionNumber(225);
    const bool grab227 = motionId == GetSetMotionNumber(227);
    if (!grab225 && !grab227) {
        grabSlowDone = 0;
    } else if (grabSlowDone == 0 && ((grab225 && time >= 1400.0f) || (grab227 && time >= 600.0f))) {
        if (ActorManager* manager = ActorManager::Instance()) {
            manager->slowMotionLength = kGrabSlowTime;
            manager->slowMotionLeft = kGrabSlowTime;
            manager->slowMotionKind = 0;
        }
        grabSlowDone = 1;
    }

    if (IsFinishAttackMotion()) {
        UpdateFinisherSlowDown(time, step);
        return;
    }
    finisherPrimed = finisherSlowed = finisherDone = finisherAnswered = 0;

    // A slowed throw is remembered until another motion plays; the next throw may be slowed again.
    if (throwSlowMotion != -1 && motionId != throwSlowMotion)
        throwSlowMotion = -1;
    const int32_t character = PlayerFrame::Character();
    const bool throwing = IsThrowMotion() && motionId != GetSetMotionNumber(157) && motionId != 110 &&
                          mainState != 8 && (character == 0 || character == 1);
    if (!throwing)
        return;
    auto setScale = [this](float scale) {
        motionSpeedFactor = scale;
        if (grabbedActor != nullptr)
            grabbedActor->motionSpeedFactor = scale;
    };
    if (throwSlowTimer > 0) {
        setScale(kThrowSlowScale);
        throwSlowTimer = throwSlowTimer > step ? throwSlowTimer - step : 0;
        return;
    }
    // The throw's frame information marks the moment of the slow-down: a motion without channel 4 slows at
    // once, one with the channel waits until it leaves 0.
    const bool marked = model == nullptr || model->GetFrameInfoAngle(4) != 0.0f;
    if (grappleActive == 0 && marked && throwSlowMotion == -1) {
        throwSlowMotion = motionId;
        throwSlowTimer = kThrowSlowTime;
        setScale(kThrowSlowScale);
        SetBlurRecord(3.0f, 8.0f, 5598, 1);
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play(535, 0);
        GetScreenEffectMaker().PulseFilmFilter(1.0f, kThrowPulseSeconds);
        CryInSlowMotion(grabbedActor);
        return;
    }
    if (throwSlowMotion != -1)
        setScale(kThrowCatchUpScale);
}

void Player::UpdateFinisherSlowDown(float time, int32_t step)
{
    if (holdingEnemy != 0) {
        motionSpeedFactor = 1.0f;
        return;
    }
    // The blow lands at the end of its hit window; it slows just before, once the player is ready for it.
    const float end = GetAttackData(motionId).activeEnd * AttackTable::kFrameScale;
    const float slowFrom = std::clamp(end - 5000.0f, 0.0f, kLatestTime);
    const float ready = std::clamp(end - 300.0f, 0.0f, kLatestTime);
    finisherSlowTimer = finisherSlowTimer > step ? finisherSlowTimer - step : 0;
    if (time <= end) {
        if (time >= slowFrom && finisherPrimed != 0 && finisherSlowed == 0 && finisherDone == 0) {
            finisherSlowed = 1;
            finisherSlowTimer = kFinisherSlowTime;
            motionSpeedFactor = kFinisherSlowScale;
            if (quickComboMode == 0 || bonusModeTimer <= 0)
                cameraZoom.SetTarget(kFinisherZoom, kFinisherSlowTime);
            if (speedBlurRunning == 0) {
                SetBlurRecord(3.0f, 8.0f, kFinisherSlowTime, 1);
                GetScreenEffectMaker().PulseFilmFilter(1.0f, kFinisherPulseSeconds);
                const int32_t set = GetMotionSet();
                GameSoundSlots* slots = GetGameSoundSlots();
                if (slots != nullptr && set >= 0 && set < 4)
                    slots->Play3D(888 + 13 * set, 0, position.x, position.y, position.z);
                CryInSlowMotion(finisherTarget);
            }
        } else if (time >= ready && bladeDrawn != 0 && finisherPrimed == 0) {
            finisherPrimed = 1;
            GameSoundSlots* slots = GetGameSoundSlots();
            if (slots != nullptr && PlayerFrame::Character() == 0)
                slots->Play(465, 0);
        }
    }
    if ((finisherSlowTimer <= 0 || time > end) && finisherPrimed != 0 && finisherSlowed != 0 && finisherDone == 0) {
        finisherDone = 1;
        motionSpeedFactor = 1.0f;
    }
    if (motionSpeedFactor == kFinisherSlowScale && finisherAnswered == 0 && IsFinisherInputHeld())
        AnswerSlowFinish();
}

bool Player::IsFinisherInputHeld() const
{
    const PadInput* pad = gPadInput;
    return pad != nullptr && finisherDirection != 7 &&
           (pad->directionCode[0] == finisherDirection || pad->directionCode[1] == finisherDirection);
}

void Player::AnswerSlowFinish()
{
    finisherAnswered = 1;
    StartWhiteFlash();
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(kAnswerSound, 0);
    counterCharge = kChargedCounter;
    ChargeBladeAuras(false);
    if (finishEffect == nullptr && finisherTarget != nullptr && finisherTarget->model != nullptr) {
        finishEffect = GetCharacterEffectMaker().SpawnPowerFlash(finisherTarget->model);
        if (auto* glow = dynamic_cast<PowerFlash*>(finishEffect))
            glow->Start(kAnswerGlowFrames, GlowColour(GetBladeColor()));
    }
    if (PlayerFrame::Character() == kSecondCharacter)
        SetBladeFlashVisible(true);
}
