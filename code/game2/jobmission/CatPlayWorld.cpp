/*
 * Carries out what the cat activities ask of the game: input, camera, sound, and the motions and
 * places of player, cat and toy. Activities reach it through GetCatPlayWorld, which returns the
 * built-in backend unless another world was set. Between calls the backend remembers the toy, its
 * tip node, its kind and the last cat motion asked for. MakeToy has to come before the calls that
 * move, step or give the toy, and ReleaseToy ends its use. Calls that find no player, cat or toy
 * do nothing or return a neutral value, so a game keeps running without them.
 */
#include "game2/jobmission/CatPlayWorld.h"

#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorParts.h"
#include "game2/camera/GameCamera.h"
#include "game2/enemy/simple/PetCat.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/ServiceSlot.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kCatPlayBlend = 8.0f;
constexpr float kToyBlend = 0.2f;
constexpr int32_t kCatPlaySlots = 3;
// The string's largest lean for a push of 1.
constexpr float kStringTipSwing = 0.35f;

// Null when there is no manager, no player, or the player actor is of another class; callers test
// for it.
Player* PlayPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Motions for the player and the toy come from this table as well. A number outside it gives null,
// and callers then leave the current motion alone.
Motion* CatMotion(Actor* cat, int32_t motion)
{
    if (cat == nullptr || cat->motions == nullptr || motion < 0 || motion >= cat->motionCount)
        return nullptr;
    return cat->motions[motion];
}

Vec3 NodeWorldPosition(Model* model, ModelNode* node, const Vec3& fallback)
{
    if (model == nullptr || node == nullptr)
        return fallback;
    // The translation is the last column of the 3x4 matrix.
    const Mtx34& world = model->GetNodeMatrix(node, true);
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

// The backend over the real player, the room's cat, the game camera, the pad and the sound slots. The toy
// is the one model it owns; the player and the cat are looked up afresh on every call.
class PlayCatPlayWorld final : public CatPlayWorld {
public:
    float StickX() override { return GcPad::State().leftX; }
    float StickY() override { return GcPad::State().leftY; }
    // Reads the trigger, where ButtonHeld reads the hold; a record outside the pad's table counts
    // as not pressed.
    bool ButtonPressed(int32_t record) override
    {
        return record >= 0 && record < kGcPadButtonCount && GcPad::State().buttons[record].trigger != 0;
    }
    bool ButtonHeld(int32_t record) override
    {
        return record >= 0 && record < kGcPadButtonCount && GcPad::State().buttons[record].hold != 0;
    }
    // May be more than 1, so callers count time in frames and test for passed values, not met
    // ones.
    int32_t FramesElapsed() override { return GameFrame.frames; }
    void PlaySound(int32_t sound) override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play(sound, 0);
    }
    void SetCameraView(const Vec3& eye, const Vec3& target) override
    {
        GameCamera& camera = GameCamera::Instance();
        camera.SetFixedEye(eye);
        camera.SetFixedTarget(target);
    }
    void HoldPlayer(bool held) override
    {
        Player* player = PlayPlayer();
        if (player == nullptr)
            return;
        // Control and the solid flag change together. Letting go sets both outright and does not
        // bring back an earlier state, so calling this every tick with the same value is harmless.
        player->controlOn = held ? 0 : 1;
        player->flags = held ? player->flags & ~uint32_t(kActorSolid) : player->flags | kActorSolid;
    }
    void PlacePlayer(const Vec3& at, const Vec3& rotation) override
    {
        if (Player* player = PlayPlayer()) {
            player->SetPosition(at, 1, kCatPlayBlend);
            player->SetRotation(rotation.x, rotation.y, rotation.z);
        }
    }
    // Player and cat share one position and turn here, the reverse of PlaceCatAtPlayer; the lap
    // game places the player first and then brings the cat to him.
    void PlacePlayerAtCat(Actor* cat) override
    {
        if (cat != nullptr)
            PlacePlayer(cat->position, cat->rotation);
    }
    void PlaceCatAtPlayer(Actor* cat) override
    {
        if (Player* player = PlayPlayer())
            PlaceCat(cat, player->position, player->rotation);
    }
    void PlayPlayerCatMotion(Actor* cat, int32_t motion) override
    {
        Player* player = PlayPlayer();
        Motion* played = CatMotion(cat, motion);
        if (player != nullptr && played != nullptr)
            player->PlayEventMotion(played, false, 0, false, kToyBlend);
    }
    // Without a player this is false, so an activity waiting for a motion to end goes on.
    bool PlayerEventMotionPlaying() override
    {
        Player* player = PlayPlayer();
        return player != nullptr && player->IsMotionPlaying();
    }
    void ClearPlayerEventMotion() override
    {
        if (Player* player = PlayPlayer())
            player->ClearEventMotion(false);
    }
    void SetPlayerWeaponsShown(bool shown) override
    {
        if (Player* player = PlayPlayer())
            player->SetWeaponVisible(shown);
    }
    // Cat and player get the same speed, and in SetMotionFrames the same frame, which keeps their
    // paired motions in step.
    void SetMotionSpeeds(Actor* cat, float speed) override
    {
        for (Model* model : {ModelOf(cat), ModelOf(PlayPlayer())}) {
            if (model != nullptr)
                model->SetMotionSpeed(speed, 0);
        }
    }
    void SetMotionFrames(Actor* cat, float frame) override
    {
        for (Model* model : {ModelOf(cat), ModelOf(PlayPlayer())}) {
            if (model != nullptr)
                model->SetMotionFrame(0, frame, false);
        }
    }
    // The weights follow motions 13, 12 and 11. The lap game fades from one to the next as its
    // progress rises: 0.25 gives 0.5, 0.5, 0 and 0.75 gives 0, 0.5, 0.5. If one of the three
    // motions is missing, nothing is blended.
    void BlendLapMotions(Actor* cat, float w13, float w12, float w11) override
    {
        Motion* const lap[3] = {CatMotion(cat, 13), CatMotion(cat, 12), CatMotion(cat, 11)};
        const float weights[3] = {w13, w12, w11};
        if (lap[0] == nullptr || lap[1] == nullptr || lap[2] == nullptr)
            return;
        // Laid on as the actors' own motion layers, so that their next motion clears them again.
        for (Actor* actor : {cat, static_cast<Actor*>(PlayPlayer())}) {
            if (actor == nullptr || actor->model == nullptr)
                continue;
            // The layers are laid on once; later ticks change only their weights, so the motions
            // are not started over each time.
            if (actor->motionId != Actor::kMotionLayered)
                actor->PlayMotionLayers(lap, 3);
            for (int32_t slot = 0; slot < 3; ++slot)
                actor->model->SetLayerWeight(slot, weights[slot]);
        }
    }
    void PlayCatMotion(Actor* cat, int32_t motion, bool loop) override
    {
        // Noted even without a cat. CatMotionState returns this number, not the actor's own state,
        // and BlendLapMotions leaves it as it was.
        catMotion = motion;
        if (cat != nullptr)
            cat->PlayMotion(motion, loop, 0, true, kToyBlend);
    }
    int32_t CatMotionState(Actor*) override { return catMotion; }
    // A missing cat counts as ended, so no one waits for it forever.
    bool CatMotionEnded(Actor* cat) override { return cat == nullptr || !cat->IsMotionPlaying(); }
    float CatMotionFrame(Actor* cat) override
    {
        Model* model = ModelOf(cat);
        return model != nullptr ? model->GetMotionFrame(0) : 0.0f;
    }
    void SetCatValues(Actor* cat, int32_t weight, int32_t mood) override
    {
        if (PetCat* pet = dynamic_cast<PetCat*>(cat)) {
            pet->weight = weight;
            // The mood is kept in the pet's fitness field.
            pet->fitness = mood;
        }
    }
    void PlaceCat(Actor* cat, const Vec3& at, const Vec3& rotation) override
    {
        if (cat == nullptr)
            return;
        cat->SetPosition(at, 1, kCatPlayBlend);
        cat->SetRotation(rotation.x, rotation.y, rotation.z);
    }
    // The cat keeps the pointer, not a copy, so it follows the tip as the activity updates it. The
    // target must stay alive until this is called again with null.
    void SetCatWatch(Actor* cat, const Vec3* tip) override
    {
        if (PetCat* pet = dynamic_cast<PetCat*>(cat)) {
            pet->lookAtOn = tip != nullptr ? 1 : 0;
            pet->lookAtTarget = tip;
        }
    }
    // The jump is a knockback along the cat's facing: a turn of 0 sends it along +z, a quarter
    // turn along +x. Zero or negative power starts no jump, and CatJumping then reads the
    // knockback's speed.
    void CatJump(Actor* cat, float strength, float power) override
    {
        if (cat == nullptr || power <= 0.0f)
            return;
        const Vec3 facing = {std::sin(cat->rotation.y), 0.0f, std::cos(cat->rotation.y)};
        cat->StartKnockback(strength, power, facing);
    }
    bool CatJumping(Actor* cat) override { return cat != nullptr && cat->knockback.kbSpeed != 0.0f; }
    bool CatAtJumpTop(Actor* cat) override
    {
        PetCat* pet = dynamic_cast<PetCat*>(cat);
        // A nonzero hurt value on the pet is what counts as the top of the jump.
        return pet != nullptr && pet->hurt != 0;
    }
    float CatNeckY(Actor* cat) override
    {
        PetCat* pet = dynamic_cast<PetCat*>(cat);
        return pet != nullptr ? pet->GetNeckPosition().y : 0.0f;
    }
    void SetCatHanging(Actor* cat, bool on) override
    {
        if (PetCat* pet = dynamic_cast<PetCat*>(cat))
            pet->SetHeld(on);
    }
    bool MakeToy(int32_t kind) override
    {
        // Any earlier toy goes first, so there is never more than one and the hand gets its
        // equipment back before a new foxtail is attached.
        ReleaseToy();
        const ActorResourceItem item = ActorResourceItem::Of(GetWmMenuWorld().StageEntry("DEBU_NEKO"), "TOY", 0);
        toy = item.data != nullptr ? item.MakeModel(kCatPlaySlots) : nullptr;
        if (toy == nullptr)
            return false;
        // Set only once the model exists; ReleaseToy, GiveCatString and DrawToy choose by it.
        toyKind = kind;
        if (kind == 1) {
            toy->SetModelType("OBJ3010");
            tipNode = toy->FindNodeByName("StringE");
        } else {
            tipNode = toy->FindNodeByName("FoxtailF");
            if (Player* player = PlayPlayer())
                player->AttachModelToNode(toy, "WPN_R");
        }
        return true;
    }
    // Starts the toy's motion from frame 0, so that it runs along with the player's swing begun in
    // the same call of Swing.
    void PlayToyMotion(Actor* cat, int32_t motion) override
    {
        Motion* played = CatMotion(cat, motion);
        if (toy == nullptr || played == nullptr)
            return;
        toy->PlayMotion(kToyBlend, played, 0, false);
        toy->SetMotionFrame(0, 0.0f, false);
    }
    // With a position the toy is set there and leaned, as for the string. With null it stays where
    // the player's hand holds it, and only its motion and matrices advance.
    Vec3 StepToy(const Vec3* at, float swingAngle, float push) override
    {
        if (toy == nullptr)
            return at != nullptr ? *at : Vec3{};
        if (at != nullptr) {
            toy->SetPosition(at->x, at->y, at->z);
            // The string leans with its swing, the harder the push.
            toy->SetRotation(std::sin(swingAngle) * push * kStringTipSwing, 0.0f, 0.0f);
        }
        // Motion first, then matrices: the tip position returned below is read from them and would
        // otherwise lag a tick behind.
        toy->UpdateMotion(-1.0f, nullptr);
        toy->UpdateMatrices(nullptr, true);
        return NodeWorldPosition(toy, tipNode, at != nullptr ? *at : Vec3{});
    }
    // The node belongs to the toy's model, so the cat has to be made to let go before ReleaseToy.
    void GiveCatString(Actor* cat, bool given) override
    {
        if (PetCat* pet = dynamic_cast<PetCat*>(cat))
            pet->holderNode = given && toyKind == 1 ? tipNode : nullptr;
    }
    void DrawToy() override
    {
        // The foxtail is attached to the player's model, so only the string is drawn here.
        if (toy != nullptr && toyKind == 1)
            toy->Draw(false, false, nullptr);
    }
    // Does nothing without a toy, so MakeToy can call it every time. The kind has to be tested
    // before it is reset to -1 below.
    void ReleaseToy() override
    {
        if (toy == nullptr)
            return;
        Model::Release(toy);
        // The foxtail took the blade's place in the hand.
        if (toyKind == 0) {
            if (Player* player = PlayPlayer())
                player->AttachEquipmentToHand(0);
        }
        toy = nullptr;
        tipNode = nullptr;
        toyKind = -1;
    }

private:
    static Model* ModelOf(Actor* actor) { return actor != nullptr ? actor->model : nullptr; }

    Model* toy = nullptr;
    ModelNode* tipNode = nullptr;
    int32_t toyKind = -1;
    int32_t catMotion = -1;
};

PlayCatPlayWorld g_playCatPlayWorld;
// Never null, which lets GetCatPlayWorld dereference it unchecked.
CatPlayWorld* g_catPlayWorld = &g_playCatPlayWorld;

} // namespace

CatPlayWorld& GetCatPlayWorld()
{
    return *g_catPlayWorld;
}

// Null brings the built-in backend back. Only the pointer is kept, so the given world must outlive
// its use here and in activities already bound to it.
void SetCatPlayWorld(CatPlayWorld* world)
{
    g_catPlayWorld = world != nullptr ? world : &g_playCatPlayWorld;
}
