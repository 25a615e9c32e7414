/*
 * Gives the shop's menus one interface to the player and the camera, with two implementations
 * behind a service slot. GetShopWorld returns whichever the slot holds: the default that answers
 * as if there were no player, or the one over the running game once SetShopWorld has installed it.
 * The running game's version keeps no state; each call finds the player again and does nothing, or
 * answers zero, false or -1, when there is none.
 */
#include "game2/menu/ShopWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// Stands in until a world is installed, so callers of GetShopWorld need no null test. The answers
// match those the running game's world gives without a player.
class NoShopWorld final : public ShopWorld {
public:
    bool HasPlayer() override { return false; }
    int32_t MoneyMax() override { return 0; }
    void SetMoney(int32_t) override {}
    bool LockerHas(uint32_t) override { return false; }
    void AddToLocker(uint32_t) override {}
    int32_t WornInSlot(int32_t) override { return -1; }
    int32_t WornInSlotOf(uint32_t) override { return -1; }
    bool Equip(uint32_t) override { return false; }
    bool Seen(uint32_t) override { return false; }
    void MarkSeen(uint32_t) override {}
    void WarpPlayer(const Vec3&, float) override {}
    void SetPlayerYaw(float) override {}
    void PlayPlayerEventMotion(Motion*) override {}
    void PlayPlayerMotion(int32_t) override {}
    bool PlayerMotionPlaying() override { return false; }
    void PlayCameraCut(Motion*, const Vec3&, float) override {}
    bool CameraCutPlaying() override { return false; }
    // Both outputs are written even here, so a caller never reads an unset eye or target.
    void CameraView(Vec3* eye, Vec3* target) override { *eye = *target = Vec3{}; }
    void SetFixedView(const Vec3&, const Vec3&) override {}
};

// The cast gives null both for an empty player pointer and for an actor that is not a Player, so a
// single null test covers every case.
Player* ShopPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Every lookup is made afresh, so nothing of a player that went away is kept here.
class PlayShopWorld final : public ShopWorld {
public:
    bool HasPlayer() override { return ShopPlayer() != nullptr; }
    int32_t MoneyMax() override
    {
        const Player* player = ShopPlayer();
        return player != nullptr ? player->moneyMax : 0;
    }
    // Stores the amount as given; keeping it between zero and MoneyMax is up to the caller.
    void SetMoney(int32_t money) override
    {
        if (Player* player = ShopPlayer())
            player->money = money;
    }
    bool LockerHas(uint32_t code) override
    {
        const Player* player = ShopPlayer();
        return player != nullptr && player->HasLockerItem(int32_t(code));
    }
    void AddToLocker(uint32_t code) override
    {
        if (Player* player = ShopPlayer())
            player->AddItemToLocker(int32_t(code));
    }
    int32_t WornInSlot(int32_t slot) override
    {
        const Player* player = ShopPlayer();
        // The bound is the array's element count, taken from its size, so it follows equipSlots if
        // that grows. sizeof does not evaluate its operand, but the null test must still come
        // first for the read below.
        if (player == nullptr || slot < 0 || slot >= int32_t(sizeof player->equipSlots / sizeof player->equipSlots[0]))
            return -1;
        return player->equipSlots[slot].itemCode;
    }
    // A code whose category has no slot needs no test of its own: a slot number outside the array
    // comes back from WornInSlot as -1.
    int32_t WornInSlotOf(uint32_t code) override { return WornInSlot(Player::GetEquipSlotOfItem(int32_t(code))); }
    bool Equip(uint32_t code) override
    {
        Player* player = ShopPlayer();
        return player != nullptr && player->SetEquipItem(int32_t(code), true, true);
    }
    bool Seen(uint32_t code) override
    {
        const Player* player = ShopPlayer();
        return player != nullptr && player->IsShopItemSeen(code);
    }
    void MarkSeen(uint32_t code) override
    {
        if (Player* player = ShopPlayer())
            player->MarkShopItemSeen(code);
    }
    void WarpPlayer(const Vec3& at, float groundOffset) override
    {
        if (Player* player = ShopPlayer())
            player->SetPosition(at, 1, groundOffset);
    }
    void SetPlayerYaw(float yaw) override
    {
        if (Player* player = ShopPlayer())
            player->SetYaw(yaw);
    }
    void PlayPlayerEventMotion(Motion* motion) override
    {
        // A null motion, as from a counter motion that was not loaded, leaves the player's current
        // motion alone.
        if (Player* player = ShopPlayer(); player != nullptr && motion != nullptr)
            player->PlayEventMotion(motion, false, 0, false, 1.0f);
    }
    void PlayPlayerMotion(int32_t motion) override
    {
        if (Player* player = ShopPlayer())
            player->PlayMotion(motion, true, 0, false, 1.0f);
    }
    bool PlayerMotionPlaying() override
    {
        Player* player = ShopPlayer();
        return player != nullptr && player->IsMotionPlaying();
    }
    void PlayCameraCut(Motion* motion, const Vec3& at, float yaw) override
    {
        if (motion != nullptr)
            GameCamera::Instance().PlayRandomCameraCut(motion, 1, false, at, yaw, false);
    }
    bool CameraCutPlaying() override { return GameCamera::Instance().IsCameraCutPlaying(); }
    void CameraView(Vec3* eye, Vec3* target) override
    {
        const GameCamera& camera = GameCamera::Instance();
        *eye = camera.eye;
        *target = camera.target;
    }
    void SetFixedView(const Vec3& eye, const Vec3& target) override
    {
        GameCamera& camera = GameCamera::Instance();
        // The switch is made only when the mode is not fixed yet, so repeated calls, one per frame
        // for example, move the view without entering the mode again. With the camera locked the
        // mode stays as it is, but the fixed eye and target below are still stored.
        if (camera.modeLocked == 0 && camera.mode != kCameraFixed)
            camera.SetMode(kCameraFixed, false);
        camera.SetFixedEye(eye);
        camera.SetFixedTarget(target);
    }
};

// constinit has the slot initialised at compile time, so other files' start-up code can use it
// whatever order their globals are built in.
constinit ServiceSlot<ShopWorld, NoShopWorld> g_shopWorld;
// The lambda reads the slot when it is called, so it reports the state at that moment and not the
// one at start-up.
const CensusEntry g_censusShopWorld{"ShopWorld", [] { return g_shopWorld.Installed(); }};

} // namespace

ShopWorld& GetShopWorld()
{
    return g_shopWorld.Get();
}

void SetShopWorld(ShopWorld* world)
{
    g_shopWorld.Set(world);
}

ShopWorld& ShopWorldOfPlay()
{
    // Built on the first call and kept until the program exits, so the reference may stay in the
    // slot.
    static PlayShopWorld world;
    return world;
}
