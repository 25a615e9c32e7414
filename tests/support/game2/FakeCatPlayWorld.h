/*
 * Stands in for the game while a cat activity runs: queries are answered from public fields that
 * the test writes, and commands are stored in fields or appended to lists that it reads back. A
 * few commands also change later answers, so starting a player motion, a cat motion or a jump
 * makes the matching query report it as under way. Nothing advances by itself; the test must end
 * motions and jumps by setting the fields.
 */
#pragma once
// The cat activities' view of the game, kept by the test: the stick and buttons it sets, the frames per
// tick, whether the player's forced motion and the cat's motion still play, the cat's jump and its neck.
// It remembers the sounds played in order, the cat's motions (the last is its motion state), the player's
// forced motions, the guide places and the toy's life. Installs itself while it lives.
#include <algorithm>
#include <string>
#include <vector>

#include "game2/jobmission/CatPlayWorld.h"

class FakeCatPlayWorld final : public CatPlayWorld {
public:
    FakeCatPlayWorld() { SetCatPlayWorld(this); }
    ~FakeCatPlayWorld() { SetCatPlayWorld(nullptr); }
    FakeCatPlayWorld(const FakeCatPlayWorld&) = delete;
    FakeCatPlayWorld& operator=(const FakeCatPlayWorld&) = delete;

    float StickX() override { return stickX; }
    float StickY() override { return stickY; }
    // Pressed and held are separate lists, so a button that is to count as both must be put in
    // both. An entry keeps being reported on each call until the test removes it.
    bool ButtonPressed(int32_t record) override { return Has(pressed, record); }
    bool ButtonHeld(int32_t record) override { return Has(held, record); }
    int32_t FramesElapsed() override { return frames; }
    void PlaySound(int32_t sound) override { sounds.push_back(sound); }
    void SetCameraView(const Vec3& eye, const Vec3&) override { cameraEye = eye; }
    void HoldPlayer(bool on) override { playerHeld = on; }
    void PlacePlayer(const Vec3& at, const Vec3&) override { playerAt = at; }
    void PlacePlayerAtCat(Actor*) override { playerAtCat = true; }
    void PlaceCatAtPlayer(Actor*) override { catAtPlayer = true; }
    void PlayPlayerCatMotion(Actor*, int32_t motion) override
    {
        playerMotions.push_back(motion);
        // Stays true until ClearPlayerEventMotion or the test resets it, so an activity waiting
        // for the motion keeps waiting meanwhile.
        playerMotionPlaying = true;
    }
    bool PlayerEventMotionPlaying() override { return playerMotionPlaying; }
    void ClearPlayerEventMotion() override { playerMotionPlaying = false; }
    void SetPlayerWeaponsShown(bool shown) override { weaponsShown = shown; }
    void SetMotionSpeeds(Actor*, float speed) override { motionSpeed = speed; }
    void SetMotionFrames(Actor*, float frame) override { motionFrame = frame; }
    void BlendLapMotions(Actor*, float w13, float w12, float w11) override
    {
        // Stored in argument order: index 0 holds w13, 1 holds w12 and 2 holds w11.
        lapWeights[0] = w13;
        lapWeights[1] = w12;
        lapWeights[2] = w11;
    }
    void PlayCatMotion(Actor*, int32_t motion, bool) override
    {
        catMotions.push_back(motion);
        // A new motion cancels an end the test set for the previous one; otherwise the new motion
        // would look finished at once.
        catMotionEnded = false;
    }
    // Gives -1 until a first motion has been played. After motions 4 and then 7 it gives 7,
    // whether or not 7 has ended.
    int32_t CatMotionState(Actor*) override { return catMotions.empty() ? -1 : catMotions.back(); }
    bool CatMotionEnded(Actor*) override { return catMotionEnded; }
    float CatMotionFrame(Actor*) override { return catFrame; }
    void SetCatValues(Actor*, int32_t weight, int32_t mood) override
    {
        catWeight = weight;
        catMood = mood;
    }
    void PlaceCat(Actor*, const Vec3& at, const Vec3&) override { catAt = at; }
    // Keeps the pointer, not the point, so the test may read through it only while the caller's
    // vector lives. Null is stored as well.
    void SetCatWatch(Actor*, const Vec3* tip) override { watched = tip; }
    void CatJump(Actor*, float strength, float) override
    {
        jumps.push_back(strength);
        // No landing is simulated: the test clears jumping, and sets jumpTop separately for the
        // top of the jump.
        jumping = true;
    }
    bool CatJumping(Actor*) override { return jumping; }
    bool CatAtJumpTop(Actor*) override { return jumpTop; }
    float CatNeckY(Actor*) override { return neckY; }
    void SetCatHanging(Actor*, bool on) override { hanging = on; }
    bool MakeToy(int32_t kind) override
    {
        toy = kind;
        return true;
    }
    void PlayToyMotion(Actor*, int32_t motion) override { toyMotions.push_back(motion); }
    // A given position comes back unchanged; for null the fixed point (1, 2, 3) is returned, which
    // a test can recognise as the toy's own place.
    Vec3 StepToy(const Vec3* at, float, float) override { return at != nullptr ? *at : Vec3{1.0f, 2.0f, 3.0f}; }
    void GiveCatString(Actor*, bool given) override { stringGiven = given; }
    void DrawToy() override {}
    // Back to -1, the value before any MakeToy, so a test can tell a released toy from a live one
    // of kind 0 or above.
    void ReleaseToy() override { toy = -1; }

    // How many times a sound was played.
    int32_t Played(int32_t sound) const { return int32_t(std::count(sounds.begin(), sounds.end(), sound)); }

    float stickX = 0.0f;
    float stickY = 0.0f;
    std::vector<int32_t> pressed;
    std::vector<int32_t> held;
    int32_t frames = 1;
    std::vector<int32_t> sounds;
    Vec3 cameraEye = {};
    bool playerHeld = false;
    Vec3 playerAt = {};
    bool playerAtCat = false;
    bool catAtPlayer = false;
    std::vector<int32_t> playerMotions;
    bool playerMotionPlaying = false;
    bool weaponsShown = true;
    float motionSpeed = 1.0f;
    float motionFrame = 0.0f;
    float lapWeights[3] = {};
    std::vector<int32_t> catMotions;
    bool catMotionEnded = false;
    float catFrame = 0.0f;
    int32_t catWeight = 0;
    int32_t catMood = 0;
    Vec3 catAt = {};
    const Vec3* watched = nullptr;
    std::vector<float> jumps;
    bool jumping = false;
    bool jumpTop = false;
    float neckY = 0.0f;
    bool hanging = false;
    int32_t toy = -1;
    std::vector<int32_t> toyMotions;
    bool stringGiven = false;

private:
    static bool Has(const std::vector<int32_t>& list, int32_t record)
    {
        return std::find(list.begin(), list.end(), record) != list.end();
    }
};
