#pragma once
// What the timed side mission and its score board read and move of the running game: the mission's models
// and motions from the stage list, the common-object table that makes its creatures and cure spots, the
// creatures' own operations (come out, strike, held, dropped, reset), the player, the pad, the heads-up
// display's banner and button guide, sounds and music, event bits, money and the best total, and the screen
// fade. The program's backend works on the real services; tests install their own. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class ManagedActor;
class WildCreature;

class SideMissionWorld {
public:
    // --- the mission's own models and motions ("SideMission" in the stage list) ---
    // Builds the back, hand and spot-marker models and the six player motions, hangs the back model on the
    // player's "SpineB" and the hand model on "WPN_R". False, with an error logged and nothing kept, when the
    // list, a table, an item or a motion name is missing or bad.
    virtual bool LoadAssets() = 0;
    // The hand model back on "WPN_R" (a stage's set-up may have put the blade there).
    virtual void ReattachHand() = 0;
    // Both models off the player (the blade back in the hand), the three models released, the motions
    // released through the frame-delayed queue. Harmless when nothing is loaded.
    virtual void ReleaseAssets() = 0;
    virtual void DrawSpotMarker(const Vec3& at) = 0;

    // --- common objects and creatures ---
    // An entry of the common-object table (appearing at once, flag 1), or -1 when the table is full.
    virtual int32_t AddCommonObject(int32_t variant, int32_t objectClass, const Vec3& at, const Vec3& rotation) = 0;
    // The entry's actor, null while it has none.
    virtual ManagedActor* CommonObjectActor(int32_t entry) = 0;
    // The stage runs (its readiness word).
    virtual bool StageReady() = 0;
    // The tick's game time scale (1.0 a frame in normal play).
    virtual float TimeScale() = 0;
    virtual void SpawnCreature(WildCreature& creature, int32_t kind) = 0;
    // Resolves a pending strike once its motion has come far enough: whether it reached the player.
    virtual bool CreatureStrikes(WildCreature& creature) = 0;
    // Held (state 6) with its model on the hand model's "Trash" node.
    virtual void HoldCreature(WildCreature& creature) = 0;
    // Inactive and off the "Trash" node.
    virtual void DropCreature(WildCreature& creature) = 0;
    // Off the "Trash" node, its first motion looping, state 7 (no update).
    virtual void ResetCreature(WildCreature& creature) = 0;

    // --- the player ---
    virtual Vec3 PlayerPosition() = 0;
    virtual float PlayerYaw() = 0;
    virtual void SetPlayerYaw(float yaw) = 0;
    // Mission motion 0..5 as a forced motion, or played by its name.
    virtual void PlayPlayerMotion(int32_t motion, bool byName) = 0;
    virtual bool PlayerMotionEnded() = 0;
    // The player's slot-0 motion frame value (100 per frame).
    virtual float PlayerMotionFrame() = 0;
    virtual void ClearPlayerEventMotion() = 0;
    virtual void SetPlayerControl(bool on) = 0;
    virtual void SetAltStance(bool on) = 0;
    // The look-at control on the point, or off for null.
    virtual void SetLookAt(const Vec3* target) = 0;
    // money += amount, kept within 0 and the player's limit.
    virtual void AddMoney(int32_t amount) = 0;
    virtual int32_t Money() = 0;
    virtual void StopBladeHum() = 0;

    // --- the pad ---
    virtual bool ActionPressed() = 0;
    virtual bool ConfirmPressed() = 0;
    // Either stick made a flick this tick.
    virtual bool FlickMade() = 0;

    // --- the heads-up display ---
    virtual void OpenGuide(int32_t layout) = 0;
    virtual void CloseGuide(int32_t layout) = 0;
    virtual void HideGuide() = 0;
    virtual void ShowAllElements() = 0;
    virtual void ClearNotices() = 0;
    // The mission result banner of that kind (4 start, 0 poisoned out, 6 time up).
    virtual void StartResult(int32_t kind) = 0;
    virtual void EndResult() = 0;

    // --- sound and music ---
    virtual uint32_t PlaySound(int32_t sound, int32_t category) = 0;
    virtual void StopSound(uint32_t handle) = 0;
    virtual bool SoundPlaying(uint32_t handle) = 0;
    virtual void StopStageMusic() = 0;
    // The stage music back (sound 162), its volume ramping up to full.
    virtual void RestartStageMusic() = 0;

    // --- progress and the screen ---
    virtual bool EventBit(int32_t n) = 0;
    virtual void SetEventBit(int32_t n, bool on) = 0;
    virtual int32_t BestTotal() = 0;
    // Kept only when larger than the stored one.
    virtual void OfferBestTotal(int32_t total) = 0;
    // The screen fades out by 1/60 a frame.
    virtual void StartFadeOut() = 0;

protected:
    ~SideMissionWorld() = default;
};

SideMissionWorld& GetSideMissionWorld();
// Null puts the program's backend back.
void SetSideMissionWorld(SideMissionWorld* world);

// A MOTION item's name less its four-character extension into out, terminator included. False, out empty,
// for a null name or one outside 4..31 characters.
bool SideMissionMotionName(const char* itemName, char (&out)[32]);
