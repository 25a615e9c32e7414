// The player's teardown before a stage is left: what belongs to the stage being left (effects, partners,
// lock-on, the running bonus mode, the collision entry) goes, and the camera's view angle returns to its
// default, so the next stage starts from a clean player.
#include "game2/actor/CharacterUtil.h"
#include "game2/effect/BattleItem.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "libsrc2/ravav/coll/GcCollCell.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

constexpr float kDefaultViewAngle = 55.0f;
constexpr int32_t kClashReleaseMotion = 222;
constexpr float kClashReleaseBlend = 0.1f;
constexpr int32_t kHumFade = 60;

} // namespace

void Player::ResetForStageChange()
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->SetViewAngle(kDefaultViewAngle);
    KillAttachedTasks();
    if (model != nullptr)
        model->ReleaseVertexCaches();
    if (afterImage != nullptr)
        afterImage->StopDrawing();
    StopSoundFade(bladeHumSound, kHumFade);

    if (IsThrowMotion() || IsGrabMotion())
        SetWeaponVisible(true);
    // The carried character and the six motions of the carry go with the stage.
    SetHugWalk(false);
    if (lockTarget != nullptr)
        GetEffectMaker().RemoveLockMarker(lockTarget);
    SetModelLit(false);
    DropStageBike();
    ReleaseVacuumWaves();
    GetEnemyServices().DeleteMoneyDrops();
    BattleItem::DeleteAll();
    // The running bonus mode ends with the stage; the tiger goes back behind the player.
    EndDarkSideMode();

    if (g_GcCollWorld != nullptr && bodyCapsule.cell != nullptr)
        GcCollCell::Remove(bodyCapsule.cell, &bodyCapsule);
    if (ActorPortSet.camera != nullptr)
        ActorPortSet.camera->RemoveCollisionSphere();

    // A player bound in a blade clash lets go of its partner.
    if (IsBoundMotion()) {
        PlayMotion(GetSetMotionNumber(kClashReleaseMotion), false, 0, false, kClashReleaseBlend);
        boundPartner = nullptr;
        CloseClashGlow();
        StopSoundNow(clashLoopSound);
    }

    grabbedActor = nullptr;
    throwTarget = nullptr;
    for (TaskHandle& smoke : smokes) {
        smoke.Kill();
        smoke = TaskHandle();
    }
    if (Model* shown = GetShownModel())
        shown->RequestBoneReset();
    controlBytes[5] = 0;
    controlBytes[6] = 1;
}

bool Player::RestoreStoredPlace()
{
    if (placeStored == 0)
        return false;
    placeStored = 0;
    SetPositionOnGround(storedPosition, 0);
    SetRotation(storedRotation.x, storedRotation.y, storedRotation.z);
    return true;
}
