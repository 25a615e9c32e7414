#pragma once
// Vertex animation: nodes named "VTXANM" (two characters after it give the amplitude in percent) sway
// their vertices above y = 0 sideways along x. Every animation shares one table of 20 sine waves that the
// game step advances once per tick; each draw of the node writes the displaced x of its moving vertices
// into the node's big-endian position array in the image, so all instances of an image share the last
// written positions. A vertex without a wave stays at its rest x. Main thread only.
#include <cstdint>

struct ModelNode;

struct VertexWaveRecord {
    int32_t vertex = -1;
    float restX = 0.0f;
    // 0 to 19; -1 while unassigned.
    int32_t wave = -1;
};

// The base wave speed of the game and of every stage: 80 degrees per second, in radians.
constexpr float kVertexWaveSpeed = 1.3962634f;

class VertexAnim {
public:
    static constexpr int32_t kWaves = 20;
    struct Wave {
        float speed; // radians per second
        float phase; // radians, never wrapped
        float value; // sin(phase)
    };

    // Speeds drawn within 15 % either side of baseSpeed, phases i/20 of a turn.
    static void InitWaveTable(float baseSpeed);
    // One tick of step seconds.
    static void AdvanceWaves(float step);
    static const Wave* Waves();

    // Fills the node's animation from its first mesh's positions; false, moving nothing, for a node
    // without meshes or positions or with positions that are not 32-bit floats.
    static bool Init(ModelNode& node);
    // Writes the displaced x of every moving vertex into the position array.
    void Apply() const;
    uint8_t* GetPositions() const { return positions; }
    // Frees the node's animation and clears its pointer.
    static void Release(ModelNode& node);

    ~VertexAnim() { delete[] records; }

    uint8_t* positions = nullptr;
    int32_t recordCapacity = 0;
    int32_t recordCount = 0;
    VertexWaveRecord* records = nullptr;
    float amplitude = 0.0f;
};
