#pragma once
// The worker of the pipe-laying job: a 16 x 16 job figure (kind 0) that walks the board under pad control,
// lifts a movable empty piece from the cell ahead, carries it overhead, turns it a quarter at a time and
// lowers it onto the free cell ahead, snapped to the grid. He is stopped by the pieces and slides around
// their corners. Positions are job-screen pixels of his top-left corner.
//
// Pad inputs: 0 to 3 (held) walk up, down, right and left, 5 (pressed) lifts and lowers, 4 (pressed) turns
// the piece held. Main thread only.
#include <cstdint>

#include "game2/jobmission/JobSprite.h"

class PipeJob;
class PipePiece;
struct GameTexture;

class PipePlayer final : public JobSprite {
public:
    static constexpr int32_t kKind = 0;
    enum Action : int32_t { kStanding = 0, kWalking = 1, kLifting = 9, kLowering = 10 };
    static constexpr int32_t kSoundLift = 2611, kSoundLower = 2612, kSoundTurn = 2613, kSoundRefuse = 2615;
    // A turn's two steps each last 600 time units at 100 a frame.
    static constexpr int32_t kTurnStepTime = 600;

    struct Sheets {
        GameTexture* walking = nullptr;
        GameTexture* lifting = nullptr;
        GameTexture* carrying = nullptr;
    };

    // On the start cell, facing down, standing, texture state 3; the sheets are the job's.
    PipePlayer(PipeJob& owner, float atX, float atY, const Sheets& playerSheets);

    // The sheets are the job's: nothing to give back.
    bool Finalize() override { return true; }
    // Steps the texture state to live, then runs the actions once a frame.
    bool Update() override;
    bool Draw() override;

    void ReadPad();
    void Walk();
    // Keeps him on the board and out of the pieces; slide allows one slide around a corner.
    void Collide(bool slide);
    void Lift();
    void Lower();
    void Turn();

    PipeJob& job;
    Sheets sheets;
    int32_t action = kStanding;
    int32_t actionStep = 0;
    float animCount = 0.0f, animFrame = 0.0f;
    uint8_t holding = 0;
    PipePiece* heldPiece = nullptr;
    uint8_t turning = 0;
    int32_t turnStep = 0, turnTimer = 0;
};
