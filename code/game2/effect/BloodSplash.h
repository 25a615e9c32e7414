#pragma once
// Blood spraying from a part of a character's model. The part is a model node named "BLD" and two or three
// digits; the number selects a parameter record, and the node's own triangles are the surface the drops
// leave from, in proportion to each triangle's area, along its normal with a random spread. The emitter
// runs a burst at full rate, a wobbling sustain that sinks slowly, a fading release and a constant tail, and
// hands its drops to a SimpleObj2, which moves, lands and draws them; it draws nothing itself. Once the
// phases are over it waits for its drops (at most 1800 frames after the sustain) and ends with them.
// Main thread only.
#include <array>
#include <cstdint>

#include "game2/model/VertexCache.h"
#include "game2/system/task/Task.h"

class SimpleObj2;
struct ModelNode;

// One record of the blood table: 25 values.
struct BloodSplashParams {
    int32_t burstEnd;      // frames at full rate
    int32_t sustainLength; // frames
    float speedMax, speedMin;
    float streakMax, streakMin;
    float streakScale;
    float sizeScale;
    float splatScale, splatShrink;
    float rate; // drops per unit of triangle area and frame at full level, before the factor 0.3
    int32_t poolSize;
    float unused;
    int32_t splatHold;
    float floorLevel; // the floor the sustain level sinks to
    float levelBias;
    float pull; // of each emission point toward the node's centre
    float sustainDecay, releaseDecay;
    float wobble;
    float spread; // radians
    float tailRate, tailSpeed;
    float tailLength; // frames
    uint32_t colour;  // 0xRRGGBBAA
};
static_assert(sizeof(BloodSplashParams) == 25 * 4, "a record is 25 words");

constexpr int32_t kBloodSplashRecords = 98;
// The records the names number: the rows the game's art settled, each shared by a run of numbers.
extern const std::array<BloodSplashParams, kBloodSplashRecords> BloodSplashTable;

class BloodSplash final : public Task {
public:
    static constexpr int32_t kClassIndex = 38;
    static constexpr uint32_t kCacheKind = 1;
    static constexpr float kDrag = 0.99f;
    static constexpr float kGravity = 0.02f;
    static constexpr float kSizeMax = 0.59f;
    static constexpr float kSizeMin = 0.23f;
    // How long after the sustain the emitter waits at most for its drops.
    static constexpr float kDropWait = 1800.0f;

    // The record of a node name: "BLD" and exactly two or three decimal digits numbering a record (0 to 97);
    // null for any other name.
    static const BloodSplashParams* RecordOfName(const char* name);

    // Blood at a "BLD" node by the record its name selects; null for any other name or when the spawn
    // fails. owner is kept and not used.
    static BloodSplash* SpawnAtNode(ModelNode* node, float floorHeight, float speedScale, float spreadAdd,
                                    float rateScale, uint8_t vanish, void* owner);
    // Null, leaving no cache built, when the node's caches or the drop pool cannot be had.
    static BloodSplash* Spawn(ModelNode* node, const BloodSplashParams& record, float floorHeight, float speedScale,
                              float spreadAdd, float rateScale, uint8_t vanish);

    // No more drops; the node is forgotten. The emitter waits for its drops and ends.
    void Detach();
    void SetDropSplatDepthBias(float bias);
    void SetDropAdditive(uint8_t flag);

    // The level f and speed factor M of time t, stepping the sustain and release levels as it goes.
    void Levels(float& f, float& m);
    // One drop from the triangle p0, p1, p2 (its normal n, not yet unit), pulled toward centre, at speed
    // factor m.
    void EmitDrop(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& n, const Vec3& centre, float m);

    void Update() override;
    void OnKill() override;

    float accumulator = 0.0f;
    ModelNode* node = nullptr;
    SimpleObj2* drops = nullptr;
    VertexCacheList caches;
    float speedMax = 0.0f, speedMin = 0.0f;
    float sizeMax = kSizeMax, sizeMin = kSizeMin;
    float streakMax = 0.0f, streakMin = 0.0f;
    float streakScale = 0.0f, sizeScale = 0.0f;
    float rate = 0.0f;
    float time = 0.0f;
    float burstEnd = 0.0f, sustainLength = 0.0f;
    float sustainLevel = 1.0f, releaseLevel = 1.0f;
    int32_t wobblePhase = 0, wobbleSpeed = 0, wobbleCountdown = 0;
    float floorLevel = 0.0f;
    float levelBias = 0.0f;
    float pull = 0.0f;
    float sustainDecay = 0.0f, releaseDecay = 0.0f;
    float wobble = 0.0f;
    float spread = 0.0f;
    float tailRate = 0.0f, tailSpeed = 0.0f;
    float tailLength = 0.0f;
    uint8_t stopped = 0;
    void* owner = nullptr;

private:
    BloodSplash();
};
