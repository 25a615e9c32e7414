#pragma once
// A poison boss's vomit: a ribbon of poison falls from the mouth node to the ground one segment per update
// (at most 30 in the air); each segment that lands raises a burst of grey smoke in a child smoke cloud, and
// once the ribbon has landed a wriggling poison snake crawls away over the ground every other frame (at most
// 90). A snake lives 120 frames at full strength and fades over 50. Everything draws subtractively, so the
// poison darkens the scene: the ribbon from cells of a 2 x 2 atlas ("poison-vomit.BIN"), the snakes as
// camera-facing squares ("poison-vomit-uneune.BIN").
//
// The boss ends the spout (spout over), or calls Stop; a stopping vomit fades its ribbon, runs its countdown
// out and ends itself once no snake is left. The countdown only runs while stopping. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/effect/SmokeCloud.h"

struct ModelNode;

// One crawling snake: a trail of up to 10 points (0 the head), cut into up to 90 points for drawing.
struct PoisonSnake {
    static constexpr int32_t kTrail = 10;
    static constexpr int32_t kDrawn = 90;

    uint8_t alive = 0;
    Vec3 velocity = {0, 0, 0}; // head speed per frame
    uint32_t trailCount = 0;   // 1 to 10
    float phase = 0.0f;        // wave phase, radians, 0 to 2 pi
    Vec3 trail[kTrail] = {};
    Vec3 drawn[kDrawn] = {};
    float alphas[kDrawn] = {};
    float fade = 0.0f;         // 1 at birth, down to 0
    int32_t drawnCount = 0;
    int32_t lastSegment = 0;   // the last trail segment the latest update cut for drawing
    int32_t age = 0;           // 1/100 frame
};

class VomitSneke final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 89;
    static constexpr int32_t kSegments = 30;
    static constexpr int32_t kSnakes = 90;
    static constexpr float kVomitScale = 0.8f;
    static constexpr float kAmplitude = 13.0f;
    static constexpr float kSnakeScale = 1.4f;
    static constexpr float kFall = 0.7f;
    static constexpr int32_t kSmokePuffs = 100;

    // Corners in drawing order.
    struct Segment {
        uint8_t alive = 0;
        Vec3 lowerLeft = {0, 0, 0}, upperLeft = {0, 0, 0}, upperRight = {0, 0, 0}, lowerRight = {0, 0, 0};
    };

    // A vomit from mouth (kept alive by the owner) toward target. Without a mouth the set-up stops after the
    // textures are cleared: the task then does nothing until its owner ends it.
    static VomitSneke* Create(ModelNode* mouth, const Vec3& target);

    void Stop() { stopping = 1; }
    // Whether the sphere meets a trail segment of a live snake: segments 0 to last segment - 1 of each snake
    // whose last segment is positive, as rays from point i toward point i + 1 whose entry lies within the
    // segment. A snake of fewer than three trail points touches nothing, and its tail segment is never tested.
    bool Touches(const Vec3& centre, float radius) const;
    bool KillIfEnded() { return HandleKillRequest(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectHold<SmokeCloud> smoke; // the landing smoke, 100 puffs, made at set-up
    ModelNode* mouth = nullptr;
    GcTexture ribbonTexture;
    GcTexture snakeTexture;
    Vec3 start = {0, 0, 0};
    Vec3 target = {0, 0, 0};
    Vec3 direction = {1, 0, 0}; // unit, horizontal
    float yaw = 0.0f;
    Mtx34 turn{};
    float ground = 0.0f; // owner-written ground height
    Vec3 groundPoint = {0, 0, 0};
    uint8_t spoutOver = 0; // owner-written: no more ribbon segments or snakes
    uint8_t stopping = 0;
    int32_t countdown = 0; // 1/100 frame; owner-written, runs down while stopping
    float ribbonAlpha = 255.0f;
    Segment segments[kSegments];
    Vec3 lastOffset = {0, 0, 0};
    Vec3 left = {0, 0, 0}, right = {0, 0, 0};
    int32_t liveSegments = 0;
    uint8_t landed = 0;
    PoisonSnake snakes[kSnakes];
    int32_t snakePoints = 0;

private:
    VomitSneke() : CharEffectTask(kClassIndex) {}
    bool SetUp(ModelNode* node, const Vec3& aim);
    Vec3 MouthPosition() const;
    void SpoutSegment(const Vec3& at);
    void DropSegments();
    void SpawnSnake();
    void StepSnake(PoisonSnake& snake, float delta);
    bool AnySnakeAlive() const;
};
