#pragma once
// The shop's view of the player and the camera, kept by the test: money limit, item locker, the worn piece
// of each equipment slot (the player's own slot table decides a code's slot), pieces that take a number of
// tries to put on, the shop's seen marks, and the camera's cut and view. Each call that moves something is
// recorded as a line: "warp X Y Z", "event-motion N" (N the index among motions, -1 for another),
// "motion N", "cut N", "fixed-view". Installs itself while it lives.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game2/menu/ShopWorld.h"
#include "game2/player/Player.h"

class FakeShopWorld final : public ShopWorld {
public:
    FakeShopWorld() { SetShopWorld(this); }
    ~FakeShopWorld() { SetShopWorld(nullptr); }
    FakeShopWorld(const FakeShopWorld&) = delete;
    FakeShopWorld& operator=(const FakeShopWorld&) = delete;

    // Four distinct motion handles for the counter (never looked into).
    Motion* const* Motions() const { return motions; }

    bool HasPlayer() override { return true; }
    int32_t MoneyMax() override { return moneyMax; }
    void SetMoney(int32_t value) override { money = value; }
    bool LockerHas(uint32_t code) override { return locker.count(code) != 0; }
    void AddToLocker(uint32_t code) override { locker.insert(code); }
    int32_t WornInSlot(int32_t slot) override
    {
        auto it = worn.find(slot);
        return it != worn.end() ? it->second : -1;
    }
    int32_t WornInSlotOf(uint32_t code) override { return WornInSlot(Player::GetEquipSlotOfItem(int32_t(code))); }
    bool Equip(uint32_t code) override
    {
        const int32_t slot = Player::GetEquipSlotOfItem(int32_t(code));
        if (slot < 0 || WornInSlot(slot) == int32_t(code))
            return false;
        if (refusals > 0) {
            --refusals;
            return false;
        }
        worn[slot] = int32_t(code);
        ++equips;
        return true;
    }
    bool Seen(uint32_t code) override { return seen.count(code) != 0; }
    void MarkSeen(uint32_t code) override { seen.insert(code); }
    void WarpPlayer(const Vec3& at, float) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "warp %.3f %.3f %.3f", at.x, at.y, at.z);
        calls.push_back(line);
    }
    void SetPlayerYaw(float yaw) override { playerYaw = yaw; }
    void PlayPlayerEventMotion(Motion* motion) override { calls.push_back("event-motion " + std::to_string(Index(motion))); }
    void PlayPlayerMotion(int32_t motion) override { calls.push_back("motion " + std::to_string(motion)); }
    bool PlayerMotionPlaying() override { return playerMotionPlaying; }
    void PlayCameraCut(Motion* motion, const Vec3&, float) override { calls.push_back("cut " + std::to_string(Index(motion))); }
    bool CameraCutPlaying() override { return cutPlaying; }
    void CameraView(Vec3* eye_, Vec3* target_) override
    {
        *eye_ = eye;
        *target_ = target;
    }
    void SetFixedView(const Vec3& eye_, const Vec3& target_) override
    {
        fixedEye = eye_;
        fixedTarget = target_;
        ++fixedViews;
    }

    std::vector<std::string> Take(const std::string& prefix = "")
    {
        std::vector<std::string> taken;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                taken.push_back(call);
        calls.clear();
        return taken;
    }

    int32_t money = -1; // what the shop last set
    int32_t moneyMax = 99999999;
    std::set<uint32_t> locker;
    std::map<int32_t, int32_t> worn;
    int32_t refusals = 0; // the next puts-on that fail
    int32_t equips = 0;
    std::set<uint32_t> seen;
    float playerYaw = 0.0f;
    bool playerMotionPlaying = false;
    bool cutPlaying = false;
    Vec3 eye = {1, 2, 3};
    Vec3 target = {4, 5, 6};
    Vec3 fixedEye = {};
    Vec3 fixedTarget = {};
    int32_t fixedViews = 0;
    std::vector<std::string> calls;

private:
    int32_t Index(Motion* motion) const
    {
        for (int32_t i = 0; i < 4; ++i)
            if (motions[i] == motion)
                return i;
        return -1;
    }

    long storage[4] = {};
    Motion* const motions[4] = {reinterpret_cast<Motion*>(&storage[0]), reinterpret_cast<Motion*>(&storage[1]),
                                reinterpret_cast<Motion*>(&storage[2]), reinterpret_cast<Motion*>(&storage[3])};
};
