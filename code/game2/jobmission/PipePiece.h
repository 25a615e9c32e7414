#pragma once
// A piece of pipe on the pipe-laying board: a 16 x 16 job figure (kind 2) at a cell's top-left corner in
// job-screen pixels. Its kind comes from the layout code less 100: 0..5 movable, 10..15 marked (fixed),
// 30..35 the source and the goal; the kind's units are the shape (0 and 1 straights, 2 to 5 elbows, 6 to 9
// tees), turned by quarter turns. Water enters a piece through one open side and leaves through another;
// the flow type names the pair. Main thread only.
#include <cstdint>

#include "game2/jobmission/JobSprite.h"

struct GameTexture;

class PipePiece final : public JobSprite {
public:
    static constexpr int32_t kKind = 2;
    enum Side : int32_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
    enum Role : uint8_t { kOrdinary = 0, kSource = 1, kGoal = 2 };
    enum Edge : uint8_t { kEdgeTop = 0, kEdgeLeft = 1, kEdgeRight = 2, kEdgeBottom = 3, kEdgeNone = 255 };
    // The texture states a new figure passes, one a call: made, two steps, live.
    static constexpr int32_t kStateMade = 3, kStateFirst = 1, kStateSecond = 2, kStateLive = 4;

    // Side (0 left, 1 right, 2 top, 3 bottom) of shape 0..9 in rotation 0..3 is open; false outside.
    static bool Open(int32_t shape, int32_t rotation, int32_t side);
    // The flow type 0..11 from an entry side to an exit side, -1 for a pair that is none.
    static int32_t FlowType(int32_t entry, int32_t exit);
    // The exit side of a flow type, -1 outside.
    static int32_t ExitSide(int32_t flowType);
    // The row of a flow type's water picture and the picture's turn in radians; 0 outside.
    static int32_t WaterRow(int32_t flowType);
    static float WaterAngle(int32_t flowType);
    // The flow type the source starts with, by its shape.
    static int32_t SourceFlow(int32_t shape);
    // The side facing back from the neighbour beyond side.
    static int32_t Facing(int32_t side);

    // Made at (x, y) from the layout, texture state 3; the sheet is the job's and stays its.
    PipePiece(float atX, float atY, int32_t kindOfPiece, uint8_t pieceRole, uint8_t edge, GameTexture* pieceSheet);

    // The sheet is the job's: nothing to give back.
    bool Finalize() override { return true; }
    // Steps the texture state 3 -> 1 -> 2 -> 4.
    bool Update() override;
    bool Draw() override;
    // The piece, then its water, then its source or goal fitting.
    void DrawWithWater(GameTexture* water, GameTexture* fittings, int32_t fillStep, int32_t fillLimit, int32_t blinkStep);

    int32_t Shape() const { return pieceKind % 10; }
    bool Movable() const { return pieceKind >= 0 && pieceKind <= 5; }
    bool Marked() const { return pieceKind >= 10 && pieceKind <= 15; }
    bool OpenAt(int32_t side) const { return Open(Shape(), rotation, side); }
    // The frame of the water picture: 8 once full, else it rises by two a fill step and shimmers between.
    int32_t FillFrame(int32_t fillStep, int32_t fillLimit, int32_t blinkStep) const;

    uint8_t carried = 0;
    int32_t pieceKind = 0;
    uint8_t rotation = 0;
    uint8_t role = kOrdinary;
    uint8_t edgeSide = kEdgeNone;
    uint8_t filled = 0;
    uint8_t passed = 0;
    int32_t flowType = 0;
    int32_t fillCount = 0;
    GameTexture* sheet = nullptr; // the job's
};
