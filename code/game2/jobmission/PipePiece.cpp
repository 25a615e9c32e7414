/*
 * Works out which sides of a pipe piece are open, which way water runs through it and how both are
 * drawn. One table gives the open sides by shape and turn; another pairs an entry side with an
 * exit side as a flow type, and that number then selects the exit, the water picture and its
 * angle. Drawing reads the piece's turn, carried mark, flow type and fill count afresh each time.
 */
#include "game2/jobmission/PipePiece.h"

#include "game2/jobmission/PestRoom.h"

namespace {

// Open sides as bits: 1 left, 2 right, 4 top, 8 bottom; by shape and quarter turn.
constexpr uint8_t kL = 1, kR = 2, kT = 4, kB = 8;
// Each column is the one before turned a quarter clockwise, in step with kPipeTurnAngles: shape 2
// goes right-bottom, left-bottom, left-top, right-top.
constexpr uint8_t kPipeOpenings[10][4] = {
    {kT | kB, kL | kR, kT | kB, kL | kR},
    {kL | kR, kT | kB, kL | kR, kT | kB},
    {kR | kB, kL | kB, kL | kT, kR | kT},
    {kL | kB, kL | kT, kR | kT, kR | kB},
    {kR | kT, kR | kB, kL | kB, kL | kT},
    {kL | kT, kR | kT, kR | kB, kL | kB},
    {kL | kT | kB, kL | kR | kT, kR | kT | kB, kL | kR | kB},
    {kL | kR | kT, kR | kT | kB, kL | kR | kB, kL | kT | kB},
    {kR | kT | kB, kL | kR | kB, kL | kT | kB, kL | kR | kT},
    {kL | kR | kB, kL | kT | kB, kL | kR | kT, kR | kT | kB},
};

// Entry and exit side of each flow type, with the row of its water picture and the picture's turn.
struct PipeFlow {
    int8_t entry, exit;
    int16_t row;
    float angle;
};
constexpr float kPipePi = 3.14159265f;
// Types 2n and 2n + 1 are one path in opposite directions. Row 0 serves straight runs, row 16
// bends where water turns to its own right, such as left to bottom, and row 32 bends to its left.
// SourceFlow holds indexes into this table, so the order matters.
constexpr PipeFlow kPipeFlows[12] = {
    {PipePiece::kTop, PipePiece::kBottom, 0, 0.0f},           {PipePiece::kBottom, PipePiece::kTop, 0, kPipePi},
    {PipePiece::kLeft, PipePiece::kRight, 0, -kPipePi / 2},   {PipePiece::kRight, PipePiece::kLeft, 0, kPipePi / 2},
    {PipePiece::kLeft, PipePiece::kTop, 32, 0.0f},            {PipePiece::kTop, PipePiece::kLeft, 16, kPipePi / 2},
    {PipePiece::kRight, PipePiece::kTop, 16, kPipePi},        {PipePiece::kTop, PipePiece::kRight, 32, kPipePi / 2},
    {PipePiece::kLeft, PipePiece::kBottom, 16, 0.0f},         {PipePiece::kBottom, PipePiece::kLeft, 32, -kPipePi / 2},
    {PipePiece::kRight, PipePiece::kBottom, 32, kPipePi},     {PipePiece::kBottom, PipePiece::kRight, 16, -kPipePi / 2},
};
constexpr float kPipeTurnAngles[4] = {0.0f, kPipePi / 2, kPipePi, -kPipePi / 2};

} // namespace

bool PipePiece::Open(int32_t shape, int32_t turns, int32_t side)
{
    if (shape < 0 || shape > 9 || turns < 0 || turns > 3 || side < 0 || side > 3)
        return false;
    // A side's number is its bit position. Shape 2 at turn 1 holds 1 + 8 = 9, so side 3 (bit 8) is
    // open and side 2 (bit 4) is closed.
    return (kPipeOpenings[shape][turns] & (1u << side)) != 0;
}

int32_t PipePiece::FlowType(int32_t entry, int32_t exit)
{
    for (int32_t type = 0; type < 12; ++type)
        if (kPipeFlows[type].entry == entry && kPipeFlows[type].exit == exit)
            return type;
    return -1;
}

int32_t PipePiece::ExitSide(int32_t type)
{
    return type >= 0 && type < 12 ? kPipeFlows[type].exit : -1;
}

int32_t PipePiece::WaterRow(int32_t type)
{
    return type >= 0 && type < 12 ? kPipeFlows[type].row : 0;
}

float PipePiece::WaterAngle(int32_t type)
{
    return type >= 0 && type < 12 ? kPipeFlows[type].angle : 0.0f;
}

int32_t PipePiece::SourceFlow(int32_t shape)
{
    // Each type fits the openings of the unturned shape: shape 2 is open right and bottom and gets
    // type 10, right to bottom.
    static constexpr int32_t kSourceFlows[6] = {0, 2, 10, 8, 7, 5};
    return shape >= 0 && shape < 6 ? kSourceFlows[shape] : 0;
}

int32_t PipePiece::Facing(int32_t side)
{
    switch (side) {
    case kLeft: return kRight;
    case kRight: return kLeft;
    case kTop: return kBottom;
    default: return kTop;
    }
}

PipePiece::PipePiece(float atX, float atY, int32_t kindOfPiece, uint8_t pieceRole, uint8_t edge, GameTexture* pieceSheet)
    : pieceKind(kindOfPiece), role(pieceRole), edgeSide(edge), sheet(pieceSheet)
{
    kind = kKind;
    x = atX;
    y = atY;
    width = height = 16.0f;
    textureState = kStateMade;
    // A source holds water from the start. Its shape alone settles the flow, because rotation is
    // still 0 here.
    if (role == kSource) {
        filled = 1;
        flowType = SourceFlow(Shape());
    }
}

bool PipePiece::Update()
{
    textureState = textureState == kStateMade    ? kStateFirst
                   : textureState == kStateFirst ? kStateSecond
                                                 : kStateLive;
    return true;
}

int32_t PipePiece::FillFrame(int32_t fillStep, int32_t fillLimit, int32_t blinkStep) const
{
    // Besides a full piece, this catches steps of 0 or less, which would break the divisions
    // below.
    if (fillCount >= fillLimit * 2 || fillStep <= 0 || blinkStep <= 0)
        return 8;
    const int32_t k = fillCount / 2;
    // With a fillStep of 10 and a blinkStep of 5, a fillCount of 30 gives k = 15: one whole step
    // makes 2, and the remainder 5 adds 1, so the frame is 3.
    return (k / fillStep) * 2 + ((k % fillStep) / blinkStep) % 2;
}

bool PipePiece::Draw()
{
    // Carried pieces use row 2, which no defined kind takes: movable kinds give 0, marked 1,
    // source and goal 3. Kind 12 is drawn from column 32, row 16.
    const float v = 16.0f * float(carried != 0 ? 2 : pieceKind / 10);
    PestDraw(sheet, x, y, 16.0f, 16.0f, float(Shape() * 16), v, 0xFFFFFFFFu, kPipeTurnAngles[rotation & 3]);
    return true;
}

void PipePiece::DrawWithWater(GameTexture* water, GameTexture* fittings, int32_t fillStep, int32_t fillLimit, int32_t blinkStep)
{
    Draw();
    if (filled != 0)
        PestDraw(water, x, y, 16.0f, 16.0f, float(FillFrame(fillStep, fillLimit, blinkStep) * 16), float(WaterRow(flowType)),
                 0xFFFFFFFFu, WaterAngle(flowType));
    // The fitting lies outside the piece's own cell, against the side named by edgeSide; kEdgeNone
    // draws nothing.
    switch (edgeSide) {
    case kEdgeTop: PestDraw(fittings, x, y - 16.0f, 16.0f, 16.0f, 0.0f, 80.0f); break;
    case kEdgeLeft: PestDraw(fittings, x - 8.0f, y, 8.0f, 16.0f, 8.0f, 96.0f); break;
    case kEdgeRight: PestDraw(fittings, x + 16.0f, y, 8.0f, 16.0f, 0.0f, 96.0f); break;
    case kEdgeBottom: PestDraw(fittings, x, y + 16.0f, 16.0f, 8.0f, 0.0f, 112.0f); break;
    default: break;
    }
}
