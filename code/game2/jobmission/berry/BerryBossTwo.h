#pragma once
// The second boss of the shooting mini-game (kind 8): a swaying body with two pods that fade in and out and
// fly straight to a target, bounce about the playfield or circle the body, through eight attack phases that
// repeat; below 700 hit points the pods go and the body fires rings until it falls, then the boss end. Each
// pod is drawn as a flat picture of the game's "TEXTURE" sheet where it is, turned by its spin and faded by
// its alpha.
#include <cstdint>

#include "game2/jobmission/berry/BerryEnemy.h"

class BerryBossTwo final : public BerryEnemy {
public:
    enum Phase : int32_t {
        kEnter = 0,
        kSwing = 1,
        kPodsOut = 2,
        kPodFire = 3,
        kPodsIn = 4,
        kCircling = 5,
        kRest = 6,
        kBouncing = 7,
        kRestAgain = 8,
        kRings = 9,
        kDying = 10,
    };
    enum Movement : int32_t { kStill = 0, kStraight = 1, kBounce = 2, kCircle = 3 };
    // The pods' picture on the game's sheet and its side in the playfield.
    static constexpr int32_t kPodTexture = 31;
    static constexpr float kPodSize = 12.0f;

    struct Pod {
        Vec3 position = {0.0f, 0.0f, 0.0f};
        float spin = 0.0f;
        float alpha = 0.0f;
        int32_t fade = 0; // +1 fading in, -1 fading out
        int32_t movement = kStill;
        Vec3 start = {0.0f, 0.0f, 0.0f};
        Vec3 target = {0.0f, 0.0f, 0.0f};
        int32_t travelFrames = 0;
        int32_t travelled = 0;
        Vec3 velocity = {0.0f, 0.0f, 0.0f};
        float circleAngle = 0.0f;

        bool Hidden() const { return alpha <= 0.0f && fade <= 0; }
        bool Arrived() const { return movement != kStraight || travelled >= travelFrames; }
    };

    BerryBossTwo();
    void Update() override;
    // The body, then each pod that is not fully faded out.
    void Draw() override;
    void DrawOverlay() override;

    Pod pods[2];
    int32_t bossPhase = kEnter;
    int32_t phaseFrames = 0;
    Vec3 base = {0.0f, 0.0f, 0.0f};
    float swayA = 0.0f;
    float swayB = 0.0f;
    float swing = -1.5f;
    float swingStep = 0.15f;
    float swingSpeed = 1.0f;
    float swingSpeedStep = 0.1f;

private:
    void StepPods();
    void ShowPods(bool shown);
    void SendPod(Pod& pod, const Vec3& target, int32_t frames);
    void UpdatePhase();
};
