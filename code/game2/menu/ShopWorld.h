#pragma once
// What the clothing shop and the closet read and change of the player and the camera beyond the menus'
// common view (WmMenuWorld): the money limit, the item locker, the pieces worn and put on, the bit set of
// pieces the shop has shown, the player's place, turn and motions, the camera cuts of the counter's motions
// and the game camera's fixed view. Motions are the counter's own (its "PC_MOTION" list); the world never
// keeps them. The program installs its own at start-up; until then there is no player and nothing moves.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Motion;

class ShopWorld {
public:
    virtual bool HasPlayer() = 0;
    virtual int32_t MoneyMax() = 0;
    virtual void SetMoney(int32_t money) = 0;
    virtual bool LockerHas(uint32_t code) = 0;
    virtual void AddToLocker(uint32_t code) = 0;
    // The code worn in an equipment slot; -1 when none or no such slot.
    virtual int32_t WornInSlot(int32_t slot) = 0;
    // The code worn in the equipment slot that the code's category occupies; -1 when none or no slot.
    virtual int32_t WornInSlotOf(uint32_t code) = 0;
    // Puts the piece on; true once it is done.
    virtual bool Equip(uint32_t code) = 0;
    // The shop's bit of the code: (code & 1023) - 4; codes below 4 have none.
    virtual bool Seen(uint32_t code) = 0;
    virtual void MarkSeen(uint32_t code) = 0;
    // Placed at once (its previous place too), its ground reference lowered by groundOffset.
    virtual void WarpPlayer(const Vec3& at, float groundOffset) = 0;
    // The yaw angle and the orientation about the vertical axis.
    virtual void SetPlayerYaw(float yaw) = 0;
    virtual void PlayPlayerEventMotion(Motion* motion) = 0;
    // One of the player's own motions, looping.
    virtual void PlayPlayerMotion(int32_t motion) = 0;
    // The player's motion slot 0 plays.
    virtual bool PlayerMotionPlaying() = 0;
    // The motion's camera animation (one take) placed at the point, turned by yaw.
    virtual void PlayCameraCut(Motion* motion, const Vec3& at, float yaw) = 0;
    virtual bool CameraCutPlaying() = 0;
    // The game camera's eye and look-at point.
    virtual void CameraView(Vec3* eye, Vec3* target) = 0;
    // Unless the camera is locked, its fixed mode (the mode left kept as the previous one); the fixed eye and
    // look-at point.
    virtual void SetFixedView(const Vec3& eye, const Vec3& target) = 0;

protected:
    ~ShopWorld() = default;
};

ShopWorld& GetShopWorld();
// Null puts the default back.
void SetShopWorld(ShopWorld* world);
// The running game's world, installed by InstallTownCounters.
ShopWorld& ShopWorldOfPlay();
