#pragma once
// The moving figures of the job mini-games: nodes of one global list shared by all jobs, each with a
// position in job coordinates, a direction, hit points, a state, a walking animation and a texture of its
// own. The jobs derive their figures and walk the list every frame; the newest figure stands first. Also
// the 2D draws that place sheet cells in job coordinates (the 256 x 224 field at (32, 8) of the mini-game
// screen). Main thread only.
#include <cstdint>

#include "libsrc2/ravav/data/GcNode.h"

struct GameTexture;

class JobSprite : public GcNode {
public:
    static constexpr int32_t kPriority = 256;
    enum Direction : int32_t { kUp = 1, kRight = 2, kDown = 3, kLeft = 4 };
    static constexpr int32_t kStateNormal = 1;
    static constexpr int32_t kStateDead = 7;
    static constexpr int32_t kTextureNew = 3;
    static constexpr int32_t kTextureReady = 1;
    static constexpr int32_t kTextureReleased = 5;

    // The list every figure joins; never freed.
    static GcNode* List();

    // Joins the list at priority 256 in front of its equals. Leaving it is GcNode's.
    JobSprite();

    // Gives the texture back and marks it released.
    bool Finalize() override;
    // A texture marked new becomes ready.
    virtual bool Update();
    virtual bool Draw() { return true; }
    virtual void Interact() {}
    // One step of the hit sequence per call: a point lost (dead at none left), then a pause, then normal.
    virtual void Damage();

    // Moves half the speed toward the direction and steps the walking animation.
    void Move();
    // Counter + 1; past limitA it restarts and the frame + 1; past limitB the frame restarts when looping,
    // else the answer is false.
    bool StepFrameCounter(int32_t limitA, int32_t limitB, bool loop);

    // The boxes share more than a one-unit border; width and height are set by the jobs.
    static bool Overlaps(const JobSprite& a, const JobSprite& b);
    // Overlaps, for a first figure in state 0, 1, 2 or 13 against a second in state 1, 2 or 5.
    static bool OverlapsLive(const JobSprite& a, const JobSprite& b);

    // Cell (column, row) of a sheet of cellW x cellH cells, centred pivot, at (x, y) in job coordinates.
    static void DrawCell(float x, float y, int32_t column, int32_t row, GameTexture* texture, float cellW,
                         float cellH, uint32_t colour, float angle);
    // Frame n of a sheet read row by row; nothing for a sheet narrower than a cell.
    static void DrawFrame(float x, float y, int32_t frame, GameTexture* texture, float cellW, float cellH,
                          uint32_t colour, float angle);
    // The texel rectangle (u, v, width, height) at (x, y), only while the cell lies on the mini-game screen
    // by the jobs' own test (y + 8 >= 0, x + 64 <= 320, y + 16 <= 240).
    static void DrawClipped(float x, float y, float width, float height, float u, float v, GameTexture* texture,
                            uint32_t colour, float angle);

    int32_t kind = 0; // the job's own figure kind
    float x = 0.0f, y = 0.0f;
    float z = 0.0f; // a height some jobs add to their distances
    float homeX = 0.0f, homeY = 0.0f; // job-owned
    int32_t jobWord0 = 0; // job-owned
    float width = 0.0f, height = 0.0f;
    int32_t direction = kDown;
    int32_t startDirection = 0; // job-owned
    float hitPoints = 10.0f;
    float power = 0.0f; // job-owned
    int32_t state = 0;
    int32_t damageStep = 0; // also a sub-state of the jobs
    float stepCounter = 0.0f;
    float frame = 0.0f;
    float speed = 0.0f;
    float animationSpeed = 0.0f;
    int16_t lastFrame = 0;
    uint8_t jobBytes[8] = {}; // job-owned
    int32_t jobWord1 = 0; // job-owned
    int32_t jobWord2 = 0; // job-owned
    int32_t textureState = 0;
    GameTexture* texture = nullptr; // owned: released by Finalize
    int32_t jobWord3 = 0; // job-owned
};
