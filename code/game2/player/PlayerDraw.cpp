// The player's draw: its foot shadows (the tiger's four feet while the tiger is out), the body, the blade
// effects, the carried character and the tiger; and the fade that keeps the body from filling the picture
// when the camera comes right up to it.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/BossReports.h"
#include "game2/effect/BattleItem.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorServices.h"

namespace {

constexpr int32_t kFootShadowDrawState = 1677;
constexpr int32_t kFadeTime = 1800;
constexpr int32_t kPlayerCameraMode = 1;
constexpr int32_t kCameraMotionMode = 2;
constexpr float kFadeRadius = 5.0f;
constexpr float kBossFadeRadius = 8.5f;
// Stages whose bosses take the camera right up to the player in their camera motions.
constexpr int32_t kCloseBossStages[] = {13, 16, 25, 28, 31, 33, 37, 39, 40, 42, 45, 47, 51, 55, 56, 57};

bool IsCloseBossStage(int32_t stage)
{
    for (int32_t id : kCloseBossStages) {
        if (id == stage)
            return true;
    }
    return false;
}

bool BossNearCamera()
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!Actor::IsBossKind(actor->kind))
            continue;
        const auto* report = dynamic_cast<const NearCameraReport*>(actor);
        if (report != nullptr && report->IsNearCamera())
            return true;
    }
    return false;
}

} // namespace

bool Player::Draw()
{
    DrawFootShadows();
    const bool tigerOut = IsTigerOut();
    if (model != nullptr && (((flags & kActorVisible) != 0 && !tigerOut) || (tigerOut && tigerActive == 0)))
        model->Draw(false, false, nullptr);
    if ((flags & kActorWeaponsVisible) != 0 && IsEquipmentReady() && equipSlots[0].model != nullptr)
        Actor::SetBladeEffectsVisible((flags & kActorBladeEffectsVisible) != 0);
    if (hugWalk != 0 && huggedModel != nullptr)
        huggedModel->Draw(false, false, nullptr);
    if (tigerOut && tigerModel != nullptr)
        tigerModel->Draw(false, false, nullptr);
    BattleItem::DrawAll();
    return true;
}

bool Player::DrawFootShadows()
{
    if (!IsTigerOut())
        return Actor::DrawFootShadows();
    if (tigerFeet == nullptr)
        return true;
    DropShadowDrawer& effects = GetDropShadowDrawer();
    effects.SetShadowDrawState(kFootShadowDrawState);
    for (int32_t i = kTigerFeet - 1; i >= 0; --i) {
        FootShadowRecord& foot = tigerFeet[i];
        foot.plane = Vec4{-groundContact.plane[0], -groundContact.plane[1], -groundContact.plane[2],
                          -groundContact.plane[3]};
        effects.DrawDropShadow(foot, tigerModel);
    }
    effects.SetShadowDrawState(0);
    return true;
}

bool Player::UpdateCameraFade()
{
    alphaTween.Update();
    const GameCameraLink* camera = ActorPortSet.camera;
    const int32_t mode = camera != nullptr ? camera->Mode() : -1;
    const int32_t stage = DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
    float radius = kFadeRadius;
    bool fades = mode == kPlayerCameraMode;
    if (!fades && mode == kCameraMotionMode && IsCloseBossStage(stage) && BossNearCamera()) {
        fades = true;
        radius = kBossFadeRadius;
    }
    if (fades) {
        const Vec3 eye = camera->Position();
        const float dx = eye.x - position.x, dy = eye.y - position.y, dz = eye.z - position.z;
        // A player thrown about stays seen however close the camera is.
        const bool shaken = IsBoundMotion() || IsKnockdownMotion() || IsHitReactionMotion();
        const float target = !shaken && std::sqrt(dx * dx + dy * dy + dz * dz) < radius ? 0.0f : 255.0f;
        // A fade already heading there runs on rather than starting over.
        if (alphaTween.target != target)
            alphaTween.SetTarget(target, kFadeTime);
    } else {
        alphaTween.Set(255.0f);
    }
    if (model != nullptr)
        model->alphaScale = alphaTween.value / 255.0f;
    return true;
}
