#pragma once
// What the town counters (the weapon lab, the gym) and the motel room's menus change of the running game
// beyond the menus' common view (WmMenuWorld), the shop's (ShopWorld) and the talk points' (NpcTalkWorld):
// the heads-up display, the player's battle-mode flag, weapon rack and motions, the stage model's motion,
// the camera, the stage music, the screen fade, the system message window and the
// player's magazine read marks. Motions are the owner's (its "PC_MOTION" list); the world never keeps them.
// The program installs its own at start-up; until then nothing moves and every question answers "no".
// Main thread only.
#include <cstdint>

class Motion;

class CounterWorld {
public:
    // Every element of the heads-up display closed.
    virtual void CloseHud() = 0;
    // The player's battle-mode flag: cleared while a counter or a menu holds the player, set to let it go.
    virtual void SetBattleMode(bool on) = 0;
    // The player's weapon rack rebuilt from its locker.
    virtual void RefreshWeaponRack() = 0;
    // The code taken out of the player's item locker; false when it was not there.
    virtual bool RemoveFromLocker(uint32_t code) = 0;
    // The game camera's normal mode (0), unless the camera is locked.
    virtual void ResetCameraMode() = 0;
    // The actor manager's talk-scene flag (bit 6 of its flag word) cleared.
    virtual void ClearTalkSceneFlag() = 0;
    // The player's event motion, once or looping (null plays nothing); blend 0 cuts straight to it.
    virtual void PlayPlayerMotion(Motion* motion, bool loop) = 0;
    // One of the player's own motions with its blend parameter.
    virtual void PlayPlayerOwnMotion(int32_t motion, float blend) = 0;
    // The motion's camera animation placed where the player stands, once or looping; null plays nothing.
    virtual void PlayCameraCut(Motion* motion, bool loop) = 0;
    virtual void StopCameraCut() = 0;
    // The stage model's motion with a blend; null stops the model's motion.
    virtual void PlayStageModelMotion(Motion* motion, bool loop, float blend) = 0;
    // Starts a system message of the label from the stage's "SYS_MESSAGE" list item; false when none opened.
    virtual bool StartSystemMessage(const char* label, const char* item) = 0;
    // A system message window lives.
    virtual bool SystemMessageLive() = 0;
    // The stage music's handle (0 none), and the stage's music started again (its new handle).
    virtual uint32_t StageMusicHandle() = 0;
    virtual uint32_t RestartStageMusic() = 0;
    // The main task's screen fade has finished.
    virtual bool ScreenFadeDone() = 0;
    // Magazine 1..10 has been read (its byte in the player's data); false for any other number.
    virtual bool MagazineRead(int32_t magazine) = 0;
    virtual void MarkMagazineRead(int32_t magazine) = 0;

protected:
    ~CounterWorld() = default;
};

CounterWorld& GetCounterWorld();
// Null puts the default back.
void SetCounterWorld(CounterWorld* world);
// The running game's world.
CounterWorld& CounterWorldOfPlay();
