#pragma once
// What the motel cat's play activities read and move of the running game: the pad, the frame step, the
// sounds, the camera's fixed view, the player (held, placed, playing the cat's motions as forced motions),
// the cat (motions, the toy it watches, its jumps and its hanging on the string) and the toy model in play.
// The cat is a handle the activities hand back, never look into. The program's backend works on the real
// player, cat and camera; tests install their own. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;

class CatPlayWorld {
public:
    // The left stick, -127..127, right and up positive.
    virtual float StickX() = 0;
    virtual float StickY() = 0;
    // A pad button record pressed this frame, or held.
    virtual bool ButtonPressed(int32_t record) = 0;
    virtual bool ButtonHeld(int32_t record) = 0;
    // The whole frames this tick stands for.
    virtual int32_t FramesElapsed() = 0;
    virtual void PlaySound(int32_t sound) = 0;
    // The game camera's fixed eye and target.
    virtual void SetCameraView(const Vec3& eye, const Vec3& target) = 0;

    // Held: the player's flag 0x40 cleared and its control off; released: both given back.
    virtual void HoldPlayer(bool held) = 0;
    // Placed with a blend of 8.0 and turned.
    virtual void PlacePlayer(const Vec3& at, const Vec3& rotation) = 0;
    // The player at the cat's place and turn, or the cat at the player's.
    virtual void PlacePlayerAtCat(Actor* cat) = 0;
    virtual void PlaceCatAtPlayer(Actor* cat) = 0;
    // The cat's motion n played by the player as a forced (event) motion, once.
    virtual void PlayPlayerCatMotion(Actor* cat, int32_t motion) = 0;
    virtual bool PlayerEventMotionPlaying() = 0;
    virtual void ClearPlayerEventMotion() = 0;
    virtual void SetPlayerWeaponsShown(bool shown) = 0;
    // Both the cat's and the player's motion slot 0: speed, and frame (hundredths of a frame).
    virtual void SetMotionSpeeds(Actor* cat, float speed) = 0;
    virtual void SetMotionFrames(Actor* cat, float frame) = 0;
    // The cat's and the player's three lap motions (13, 12, 11) weighted.
    virtual void BlendLapMotions(Actor* cat, float w13, float w12, float w11) = 0;

    // The cat plays motion n; its motion state is the motion last played this way.
    virtual void PlayCatMotion(Actor* cat, int32_t motion, bool loop) = 0;
    virtual int32_t CatMotionState(Actor* cat) = 0;
    // The cat's motion of slot 0 has ended (a looping one never does).
    virtual bool CatMotionEnded(Actor* cat) = 0;
    // The cat's slot-0 motion frame value (100 per frame).
    virtual float CatMotionFrame(Actor* cat) = 0;
    // The cat's mood and weight value as the room keeps them in it.
    virtual void SetCatValues(Actor* cat, int32_t weight, int32_t mood) = 0;
    // Placed with a blend of 8.0 and turned.
    virtual void PlaceCat(Actor* cat, const Vec3& at, const Vec3& rotation) = 0;
    // The toy is present and its tip is what the cat watches; null takes the toy away.
    virtual void SetCatWatch(Actor* cat, const Vec3* tip) = 0;
    // A jump along the cat's facing: the strength weighs the push of that power.
    virtual void CatJump(Actor* cat, float strength, float power) = 0;
    // The jump still runs; the jump reached its top this frame.
    virtual bool CatJumping(Actor* cat) = 0;
    virtual bool CatAtJumpTop(Actor* cat) = 0;
    // The world y of the cat's "Neck" node.
    virtual float CatNeckY(Actor* cat) = 0;
    // Hanging on the string toy (its own place and turn kept aside) or let go (given back).
    virtual void SetCatHanging(Actor* cat, bool on) = 0;

    // The toy of a game: kind 0 the foxtail in the player's hand, kind 1 the string toy. False when the
    // toy's model is missing; the game then plays without it.
    virtual bool MakeToy(int32_t kind) = 0;
    // The toy plays the cat's motion n from frame 0 (blend 0.2).
    virtual void PlayToyMotion(Actor* cat, int32_t motion) = 0;
    // The string toy's stand (null: the toy stays where it is held), its string's swing, its motion and
    // matrices stepped; the tip node's world position ("FoxtailF" or "StringE").
    virtual Vec3 StepToy(const Vec3* at, float swingAngle, float push) = 0;
    // The string toy's tip node handed to the cat (null takes it away).
    virtual void GiveCatString(Actor* cat, bool given) = 0;
    virtual void DrawToy() = 0;
    virtual void ReleaseToy() = 0;

protected:
    ~CatPlayWorld() = default;
};

CatPlayWorld& GetCatPlayWorld();
// Null puts the program's backend back.
void SetCatPlayWorld(CatPlayWorld* world);
