#pragma once
// The figures of the coconut job: a common base over the job sprite with a hit box, a frame counter that
// runs while the job plays, and a dead flag the job collects at the end of a frame; the palm trees that sway
// and shed coconuts when kicked, the coconuts that shake, fall, bounce and are caught, the bees that patrol
// their paths, and the stars over a stunned player. The player is in CocoPlayer.h.
//
// World x runs right from 0 and the job's camera offset (0 or negative) is added for drawing; y runs down
// to the ground line 208. Positions are job coordinates. Every figure reaches the job through
// CocollectJob::Current(). Main thread only.
#include <cstdint>

#include "game2/jobmission/JobSprite.h"

class CocoSprite : public JobSprite {
public:
    enum Kind : int32_t { kPlayer = 0, kTree = 1, kNut = 2, kBeeOne = 3, kBeeZero = 4, kStars = 5 };
    // A box: width, height and centre.
    struct Box {
        int32_t w = 0, h = 0, x = 0, y = 0;
        // Centres closer than half the summed sizes on both axes.
        bool Overlaps(const Box& o) const;
    };

    explicit CocoSprite(int32_t kind);
    // The default box: 12 x 12 centred at (x, y - 8).
    virtual void UpdateHitBox();
    // Counts one frame while the job plays.
    void AdvanceFrame();
    // The job's camera offset, 0 without a job.
    static float Camera();

    Box box;
    int32_t frameCounter = 0;
    uint8_t dead = 0;
};

class CocoNut;

class CocoTree final : public CocoSprite {
public:
    static constexpr int32_t kSoundKicked = 2642;
    // A stage text's height is held to -1 .. kMaxHeight: a taller trunk runs past the top of the play field,
    // and every segment is drawn each frame.
    static constexpr int32_t kMaxHeight = 16;
    CocoTree(float x, float y, int32_t height, int32_t type);

    // A kick by a kicker moving at speed (not negative): the tree sways, and the coconut of the highest
    // place still hanging takes the damage: it falls once its hit points are gone, else it shakes.
    void Kick(float speed);
    bool Update() override;
    bool Draw() override;
    void UpdateHitBox() override;

    int32_t treeHeight = 0;
    int32_t type = 0;
    CocoNut* nuts[4] = {}; // places 0 to 3; the nuts belong to the sprite list
    float amplitude = 0.0f;
    uint8_t swaying = 0;
};

class CocoNut final : public CocoSprite {
public:
    enum State : int32_t { kHanging = 0, kShaking = 1, kFalling = 2, kGone = 5 };
    static constexpr int32_t kSoundFall = 2635, kSoundFallFast = 2636, kSoundBounce = 2638;
    static constexpr float kGroundY = 204.0f;
    CocoNut(float x, float y, int32_t side);
    ~CocoNut() override;

    // A hit on the ground, the basket rim or the head: the fall sound stops and the first two bounces throw
    // it back up with the bounce sound, each bounce at most once in 20 frames (a hit inside that time does
    // nothing more).
    void Bounce();
    // Starts the fall with the horizontal speed and the fall sound.
    void Fall(float speed, int32_t sound);
    void StopFallSound();
    bool Update() override;
    bool Draw() override;
    void UpdateHitBox() override;

    int32_t nutState = kHanging;
    int32_t side = 0;
    uint8_t handled = 0;
    float angle = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    int32_t shakeTimer = 0, bounceCount = 0, bounceCooldown = 0, fallCounter = 0;
    uint32_t fallSound = 0;
    float fallPitch = 1.0f;
};

class CocoBee final : public CocoSprite {
public:
    static constexpr int32_t kMaxMoves = 10;
    enum MoveState : int32_t { kMoving = 0, kNextStep = 1, kNoSteps = 2 };
    explicit CocoBee(int32_t kind);

    // Asleep, about to choose its first step, travel cleared; the moves already listed stay.
    bool Initialize() override;
    // Places the bee and starts its patrol there.
    void Place(float startX, float startY);
    // Appends a step of (dx, dy) 16-pixel units; false when the list is full or the step has no length.
    bool AddMove(int32_t dx, int32_t dy);
    void Step();
    bool Update() override;
    bool Draw() override;

    int32_t activity = 0;
    int32_t moveState = kNextStep;
    float startX = 0.0f, startY = 0.0f;
    float targetX = 0.0f, targetY = 0.0f, targetZ = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    float distance = 0.0f, travelled = 0.0f;
    int32_t stepIndex = -1;
    int32_t moves[kMaxMoves][2] = {};
    int32_t moveCount = 0;
    int32_t cell = 0;
};

class CocoStars final : public CocoSprite {
public:
    static constexpr int32_t kLifetime = 90;
    CocoStars(float x, float y);
    bool Update() override;
    bool Draw() override;

    int32_t cell = 0;
};

// Calls visit(figure) for every coconut-job figure of type T in list order; a visit may not delete figures.
template <typename T, typename Visit>
void ForEachCoco(Visit&& visit)
{
    for (GcNode* node = JobSprite::List()->Next(); node != nullptr;) {
        GcNode* next = node->Next();
        if (T* figure = dynamic_cast<T*>(node))
            visit(*figure);
        node = next;
    }
}
