#include "game2/menu/CatCareWorld.h"

#include "engine/app/StoreClient.h"
#include "engine/core/ServiceCensus.h"
#include "game2/camera/GameCamera.h"
#include "game2/enemy/simple/PetCat.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/ServiceSlot.h"
#include "game2/ui/messages/SysMessage.h"

namespace {

constexpr int32_t kCatKind = 43;
constexpr float kCatPlaceDrop = 8.0f;
constexpr const char* kCatMessages = "DEBUNEKO";

// The answers are chosen so that a waiting caller moves on: no motion is playing and no message is
// open, so a loop polling either one ends at once.
class NoCatCareWorld final : public CatCareWorld {
public:
    CatSaveRecord* Record() override { return nullptr; }
    void SetPlayerControl(bool, bool) override {}
    void SetPlayerVisible(bool) override {}
    void SetRewardFlag() override {}
    void SetCameraView(const Vec3&, const Vec3&, bool) override {}
    Actor* SpawnCat(const Vec3&, const Vec3&) override { return nullptr; }
    void SetCatSlim(Actor*) override {}
    void ResetCatPose(Actor*, const Vec3&, const Vec3&) override {}
    void PlaceCat(Actor*, const Vec3&, const Vec3&) override {}
    void PlayCatScene(Actor*, int32_t) override {}
    bool CatMotionPlaying(Actor*) override { return false; }
    void SetCatValues(Actor*, int32_t, int32_t) override {}
    void StartMessage(const char*) override {}
    bool MessageActive() override { return false; }
    void UnlockAchievement(const char*) override {}
};

// Null both before the manager exists and when its player slot holds nothing or something other
// than a Player, since dynamic_cast passes null through. One null test at the caller covers all
// these cases.
Player* CarePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Gives null for a null handle as well as for an actor of another class, so callers need no check
// of their own before it.
PetCat* AsCat(Actor* cat)
{
    return dynamic_cast<PetCat*>(cat);
}

// Every lookup is made afresh, so nothing of a player that went away is kept here.
class PlayCatCareWorld final : public CatCareWorld {
public:
    // Points into the player itself, not at a copy: writes change the persistent data directly,
    // and the pointer must not be kept beyond that player's life.
    CatSaveRecord* Record() override
    {
        Player* player = CarePlayer();
        return player != nullptr ? &player->persistent.catRecord : nullptr;
    }
    // The solid flag is touched only when solidToo is set. A hold taken with solidToo therefore
    // has to be released with it too, or the player stays without the flag.
    void SetPlayerControl(bool on, bool solidToo) override
    {
        Player* player = CarePlayer();
        if (player == nullptr)
            return;
        player->controlOn = on ? 1 : 0;
        if (solidToo)
            player->flags = on ? player->flags | kActorSolid : player->flags & ~uint32_t(kActorSolid);
    }
    void SetPlayerVisible(bool visible) override
    {
        if (Player* player = CarePlayer())
            player->SetVisible(visible);
    }
    void SetRewardFlag() override
    {
        if (Player* player = CarePlayer())
            player->persistent.catRewardFlag = 1;
    }
    // Eye and target are both stored before the optional step, so that step never mixes a new eye
    // with an old target.
    void SetCameraView(const Vec3& eye, const Vec3& target, bool update) override
    {
        GameCamera& camera = GameCamera::Instance();
        camera.SetFixedEye(eye);
        camera.SetFixedTarget(target);
        if (update)
            camera.Update();
    }
    Actor* SpawnCat(const Vec3& at, const Vec3& rotation) override
    {
        ActorManager* manager = ActorManager::Instance();
        return manager != nullptr ? dynamic_cast<Actor*>(manager->CreateCmnObjNow(kCatKind, at, rotation)) : nullptr;
    }
    void SetCatSlim(Actor* cat) override
    {
        if (PetCat* pet = AsCat(cat))
            pet->SelectBody(1);
    }
    // Letting go comes before placing, so the place and turn given here are the ones that last,
    // whatever the release did to them. SetHeld is called only for a cat that is held.
    void ResetCatPose(Actor* cat, const Vec3& at, const Vec3& rotation) override
    {
        PetCat* pet = AsCat(cat);
        if (pet == nullptr)
            return;
        if (pet->held != 0)
            pet->SetHeld(false);
        pet->hurt = 0;
        PlaceCat(cat, at, rotation);
        pet->PlayMotion(0, true, 0, false, 1.0f);
    }
    void PlaceCat(Actor* cat, const Vec3& at, const Vec3& rotation) override
    {
        if (cat == nullptr)
            return;
        cat->SetPosition(at, 1, kCatPlaceDrop);
        cat->SetRotation(rotation.x, rotation.y, rotation.z);
    }
    void PlayCatScene(Actor* cat, int32_t motion) override
    {
        if (cat == nullptr)
            return;
        cat->PlayMotion(motion, false, 0, false, 1.0f);
        cat->PlayMotionCamera(motion, 1, false, 0, false);
    }
    bool CatMotionPlaying(Actor* cat) override { return cat != nullptr && cat->IsMotionPlaying(); }
    // The mood is kept in the cat's fitness field. Both values are written as given, so any
    // limiting to the record's ranges has to happen before the call.
    void SetCatValues(Actor* cat, int32_t weight, int32_t mood) override
    {
        if (PetCat* pet = AsCat(cat)) {
            pet->weight = weight;
            pet->fitness = mood;
        }
    }
    void StartMessage(const char* label) override { SysMessage::StartFromStage(label, kCatMessages); }
    bool MessageActive() override { return !SysMessage::IsEnded(); }
    void UnlockAchievement(const char* key) override { StoreClient::UnlockAchievement(key); }
};

// constinit makes the slot ready before any run-time initialiser, so start-up code in other files
// may use it in any order.
constinit ServiceSlot<CatCareWorld, NoCatCareWorld> g_catCareWorld;
const CensusEntry g_censusCatCareWorld{"CatCareWorld", [] { return g_catCareWorld.Installed(); }};

} // namespace

CatCareWorld& GetCatCareWorld()
{
    return g_catCareWorld.Get();
}

void SetCatCareWorld(CatCareWorld* world)
{
    g_catCareWorld.Set(world);
}

// Built on the first call and kept until the program ends, so the pointer given to the slot does
// not dangle during play.
CatCareWorld& CatCareWorldOfPlay()
{
    static PlayCatCareWorld world;
    return world;
}
