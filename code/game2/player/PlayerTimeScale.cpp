// The slow motion of grabs and throws: the player's time scale (its motion speed factor) and that of the
// enemy it holds, written every frame before the post-move update. Every motion start puts the scale back
// to 1.0, so a scale written here lasts only as long as its motion.
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr float kThrowSlowScale = 0.025f;
constexpr float kThrowCatchUpScale = 1.2f;
constexpr int32_t kThrowSlowTime = 1599;
constexpr int32_t kGrabSlowTime = 2400;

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
        return;
    }
    if (throwSlowMotion != -1)
        setScale(kThrowCatchUpScale);
}
