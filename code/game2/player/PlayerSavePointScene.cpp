/*
 * Carries out the save-point scene's requests on the running game. Player, stage and sound layer
 * are looked up afresh on every call that needs them, so no pointer to them is held between calls;
 * what the object does keep is the prop, the model it hangs on and the player's set-aside model.
 * BuildProp comes first, since the prop operations do nothing without a prop. The prop then either
 * joins the player's model as a child or takes its place, and ReleaseProp undoes both before it
 * frees the prop.
 */
#include "game2/player/PlayerSavePointScene.h"

#include <cstring>

#include "game2/actor/ActorParts.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/SavePointScenePort.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// The part the first character's prop stands in for while it is shown; the prop wears that part's texture.
constexpr int32_t kSavePropPart = 4;
// The second character's prop carries the player's motions in its place.
constexpr int32_t kSavePropSlots = 3;
constexpr float kSaveGroundDrop = 8.0f;
constexpr int32_t kSaveSoundCategory = 0;

// The cast yields null when the manager holds no player as well as when its actor is not a Player,
// so callers have a single case to test.
Player* SaveScenePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

Model* PartModel(Player& player, int32_t part)
{
    // The count comes from the array itself: 612 bytes over 68 gives 9, so parts 0 to 8 are looked
    // up, while -1 or 9 answers null instead of reading past the slots.
    constexpr int32_t parts = int32_t(sizeof player.equipSlots / sizeof player.equipSlots[0]);
    return part >= 0 && part < parts ? player.equipSlots[part].model : nullptr;
}

class GameSavePointScene final : public SavePointScenePort {
public:
    RslTable* SaveResources() override
    {
        StageManager* stage = StageManager::Instance();
        return stage != nullptr ? stage->FindResourceEntry("SAVERSL") : nullptr;
    }
    int32_t Character() override
    {
        ActorManager* manager = ActorManager::Instance();
        // -1 stands for no manager, which keeps it apart from character 0.
        return manager != nullptr ? manager->playerCharacter : -1;
    }
    void ClearInteractionTarget() override
    {
        if (Player* player = SaveScenePlayer())
            player->ClearTargetSlot();
    }
    void SetVibration(bool on) override { GcPad::SetRumbleEnabled(on); }

    bool BuildProp(RslTable* resources, int32_t item) override
    {
        // An earlier prop goes first, so a second build neither loses the old model nor leaves the
        // player wearing it.
        ReleaseProp();
        const ActorResourceItem image = ActorResourceItem::Of(resources, "MODEL", item);
        prop = image.MakeModel(kSavePropSlots);
        std::memset(propName, 0, sizeof propName);
        // At most 11 characters are copied into the 12 cleared bytes, so the last one stays zero
        // and a longer name is cut off but still terminated.
        if (prop != nullptr && image.name != nullptr)
            std::strncpy(propName, image.name, sizeof propName - 1);
        return prop != nullptr;
    }
    void ReleaseProp() override
    {
        if (prop == nullptr)
            return;
        // Both steps need the prop alive: one takes it out of its parent, the other compares it
        // with the player's model. Freeing it before them would leave the game drawing a dead
        // model.
        DetachProp();
        RestorePlayerModel();
        Model::Release(prop);
        prop = nullptr;
    }
    void AttachPropToPlayer() override
    {
        Player* player = SaveScenePlayer();
        // A prop that already hangs somewhere is not added again, so one detach is enough to undo
        // the attach.
        if (prop == nullptr || player == nullptr || player->model == nullptr || attachedTo != nullptr)
            return;
        // While the part has no texture loaded, the prop keeps its own.
        if (GcTexture* texture = player->partLoads[kSavePropPart].texture)
            prop->ReplaceTexture("PIX0000", texture);
        player->model->AddChildModel(prop);
        // The parent is remembered here because the player may wear another model by the time the
        // prop is detached.
        attachedTo = player->model;
    }
    void DetachProp() override
    {
        // The remembered parent may have been freed in the meantime, so it is touched only after
        // IsLive confirms it. The pointer is cleared either way, which lets a later attach go
        // ahead.
        if (attachedTo != nullptr && Model::IsLive(attachedTo))
            attachedTo->RemoveChildModel(prop);
        attachedTo = nullptr;
    }
    void SetPropVisible(bool visible) override
    {
        if (prop != nullptr)
            prop->SetVisible(visible);
    }
    bool PropVisible() override { return prop != nullptr && prop->IsVisible(); }
    void ReplacePlayerModel() override
    {
        Player* player = SaveScenePlayer();
        // A second call while a model is set aside would store the prop as the player's own model
        // and lose the real one.
        if (prop == nullptr || player == nullptr || keptModel != nullptr)
            return;
        // Model and name are saved before SetModel is handed the prop's.
        keptModel = player->model;
        std::memcpy(keptName, player->name, sizeof keptName);
        player->SetModel(prop, propName);
    }
    void RestorePlayerModel() override
    {
        Player* player = SaveScenePlayer();
        if (keptModel == nullptr)
            return;
        // The old model goes back only while the player still wears the prop; a model set by other
        // code since then stays.
        if (player != nullptr && player->model == prop)
            player->SetModel(keptModel, keptName);
        keptModel = nullptr;
    }
    void SetPlayerPartVisible(int32_t part, bool visible) override
    {
        Player* player = SaveScenePlayer();
        if (Model* model = player != nullptr ? PartModel(*player, part) : nullptr)
            model->SetVisible(visible);
    }
    // A part without a model hides nothing.
    bool PlayerPartVisible(int32_t part) override
    {
        Player* player = SaveScenePlayer();
        Model* model = player != nullptr ? PartModel(*player, part) : nullptr;
        return model == nullptr || model->IsVisible();
    }

    bool StageNode(const char* node, Vec3* position, float* yaw) override
    {
        StageManager* stage = StageManager::Instance();
        Model* model = stage != nullptr ? stage->StageModel() : nullptr;
        ModelNode* found = model != nullptr ? model->FindNodeByName(node) : nullptr;
        // On failure position and yaw are left as the caller had them.
        if (found == nullptr)
            return false;
        // The matrices are brought up to date first, so the node's place matches the stage model's
        // present pose.
        model->UpdateMatrices(nullptr, false);
        // The position is the matrix's fourth column. The yaw is not taken from the matrix but is
        // the sum of the model's and the node's own y rotation, so turns of nodes between the two
        // do not count.
        const Mtx34& world = model->GetNodeMatrix(found, true);
        *position = {world.m[0][3], world.m[1][3], world.m[2][3]};
        *yaw = model->rotation.y + found->rotation[1];
        return true;
    }
    void PlacePlayer(const Vec3& position, float yaw) override
    {
        if (Player* player = SaveScenePlayer()) {
            player->SetPosition(position, 1, kSaveGroundDrop);
            player->SetYaw(yaw);
        }
    }

    bool PlayPlayerMotion(Motion* motion, const char* name, float blend) override
    {
        Player* player = SaveScenePlayer();
        return player != nullptr && player->PlayMotionByName(motion, name, false, 0, blend);
    }
    void PlayStageModelMotion(Motion* motion) override
    {
        if (StageManager* stage = StageManager::Instance())
            stage->PlayStageModelMotion(motion, false);
    }
    // The model's slot counts in hundredths of a frame.
    float MotionFrame() override
    {
        Player* player = SaveScenePlayer();
        // A slot value of 2550 is answered as 25.5.
        return player != nullptr && player->model != nullptr ? player->model->GetMotionFrame(0) / 100.0f : 0.0f;
    }
    bool MotionEnded() override
    {
        Player* player = SaveScenePlayer();
        // With no player or model the motion counts as ended, so a scene waiting for the end is
        // not held up.
        return player == nullptr || player->model == nullptr || !player->model->IsMotionPlaying(0);
    }
    void EndPlayerMotion() override
    {
        if (Player* player = SaveScenePlayer())
            player->ClearEventMotion(false);
    }
    // The player's own model posed at its place again before it is next drawn.
    void RestoreDrawModel() override
    {
        Player* player = SaveScenePlayer();
        if (player != nullptr && player->model != nullptr)
            player->model->UpdateMatrices(nullptr, true);
    }

    int32_t CameraMode() override { return GameCamera::Instance().mode; }
    void SetCameraMode(int32_t mode) override { GameCamera::Instance().SetMode(mode, true); }
    void PlayCameraCut(Motion* motion, float yaw) override
    {
        Player* player = SaveScenePlayer();
        if (player != nullptr)
            GameCamera::Instance().PlayRandomCameraCut(motion, 1, false, player->position, yaw, false);
    }
    void StopCameraCut() override { GameCamera::Instance().StopCameraCut(); }

    int32_t PlaySound(int32_t sound) override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        const uint32_t handle = slots != nullptr ? slots->Play(sound, kSaveSoundCategory) : 0;
        // The sound layer's 0 for "nothing started" becomes -1 here, the value SoundPlaying and
        // StopSound turn away. Other handles pass through the signed type and are cast back there.
        return handle != 0 ? int32_t(handle) : -1;
    }
    bool SoundPlaying(int32_t handle) override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        return handle != -1 && slots != nullptr && slots->IsValid(uint32_t(handle));
    }
    void StopSound(int32_t handle) override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != -1)
            slots->Stop(uint32_t(handle), 0);
    }

private:
    // Owned from BuildProp to ReleaseProp.
    Model* prop = nullptr;
    char propName[12] = {};
    // The model the prop hangs on, while it does.
    Model* attachedTo = nullptr;
    // The player's own model and name while the prop stands in for it.
    Model* keptModel = nullptr;
    char keptName[12] = {};
};

} // namespace

SavePointScenePort& PlayerSavePointScene()
{
    // Built on the first call and shared by all later ones, so the prop and the set-aside model
    // last from one call to the next.
    static GameSavePointScene scene;
    return scene;
}
