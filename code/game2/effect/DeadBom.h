#pragma once
// One burst of an exploding death: camera-facing flesh chunks that fly out of a small sphere, slow down to
// a terminal speed and fade, and smoke puffs that rise, fall back and vanish. The chunks that started
// slower than the inner speed are drawn pulled toward the centre as the spread factor falls, so they slide
// back in while the fast ones keep their own motion. All records are allocated at the spawn; the task ends
// itself once its last chunk and puff have died. While a monochrome filter is active it is drawn over the
// grey overlay, in colour. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

struct DeadBomParams {
    float chunkSpeedMax, chunkSpeedMin; // scaled by the spawn's speed scale
    float unused;
    float chunkSizeMax, chunkSizeMin; // scaled by the spawn's size scale
    uint32_t chunkColours[8];         // 0xRRGGBBAA, by the chunk's speed on screen, slowest first
    float terminalSpeed;
    float drag; // per frame, while above the terminal speed
    int32_t holdMax, holdMin;
    int32_t innerAlphaFall;
    int32_t chunkCount; // attempts; those outside the sphere or the speed range are dropped
    int32_t spinMax, spinMin; // 4096ths of a turn a frame
    float diameter;
    float smokeSpeedMax, smokeSpeedMin;
    float smokeGravity;
    int32_t smokeCount;
    float smokeSizeMax, smokeSizeMin;
    uint32_t smokeColour;
    int32_t smokeLife; // frames
    int32_t startDelay; // frames before the spread factor starts to fall
    float spreadAcceleration;
    float innerSpeed;
    int32_t otherAlphaFall;
};
static_assert(sizeof(DeadBomParams) == 34 * 4, "the block is 34 words");

// The integer form of the block: 70 values in their own order (hundredths, thousandths, tenths of degrees,
// colours as four integers).
constexpr int32_t kDeadBomRecordValues = 70;

struct DeadBomChunk {
    uint8_t live;
    uint8_t inner;
    uint8_t hold;
    uint8_t alpha;
    Vec3 position; // from the centre
    Vec3 velocity;
    float speed;
    float size;
    uint16_t angle; // 4096 a turn
    int16_t spin;
    uint32_t colour;
};

struct DeadBomPuff {
    uint8_t live;
    uint8_t life;
    Vec3 position;
    Vec3 velocity;
    float size;
    uint16_t angle;
    int16_t spin;
    float u, v; // the puff's quarter of the texture
};

class DeadBom final : public Task {
public:
    static constexpr int32_t kClassIndex = 62;
    static constexpr int32_t kSmokeImage = 0;
    static constexpr int32_t kChunkImage = 1;
    // The record every piece of a common enemy's death bursts with.
    static const int32_t kCommonEnemyRecord[kDeadBomRecordValues];

    // Null when the records cannot be had.
    static DeadBom* Spawn(const Vec3& position, const DeadBomParams& params, float speedScale, float sizeScale);
    static DeadBom* SpawnFromRecord(const Vec3& position, const int32_t* record, float speedScale, float sizeScale);
    static DeadBomParams ParamsFromRecord(const int32_t* record);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    DeadBomParams params = {};
    Vec3 centre = {0, 0, 0};
    float speedScale = 1.0f;
    float sizeScale = 1.0f;
    void* block = nullptr;
    DeadBomPuff* puffs = nullptr;
    int32_t puffCount = 0;
    DeadBomChunk* chunks = nullptr;
    int32_t chunkCount = 0;
    int32_t livePuffs = 0;
    int32_t liveChunks = 0;
    int32_t startDelay = 0;
    float fall = 0.0f;
    float spread = 1.0f;

private:
    DeadBom();
    void Scatter();
};
