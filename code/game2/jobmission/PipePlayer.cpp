/*
 * Moves a worker about the board and lets it lift, turn and put down pipe pieces. Update first
 * steps the texture state until it is live, then runs the current action: standing and walking
 * read the pad, while lifting and lowering run to their end without it. Each walking step ends in
 * Collide, which keeps the worker on the board, pushes it out of pieces and brings the held piece
 * along. holding, heldPiece and the piece's carried mark all describe the same load, so a change
 * to one action must keep them in agreement.
 */
#include "game2/jobmission/PipePlayer.h"

#include <cmath>

#include "game2/jobmission/PestRoom.h"
#include "game2/jobmission/PipeJob.h"
#include "game2/jobmission/PipePiece.h"
#include "game2/system/minigame/PadQueries.h"

namespace {

constexpr int32_t kWorkerUp = 0, kWorkerDown = 1, kWorkerRight = 2, kWorkerLeft = 3, kWorkerTurn = 4, kWorkerLift = 5;

// The two 16 x 16 boxes share more than margin pixels on both axes.
bool WorkerBoxesOverlap(float ax, float ay, float bx, float by, float margin)
{
    // For 16-pixel boxes this means a distance below 16 - margin on each axis: with margin 6,
    // boxes 9 pixels apart pass and boxes 10 apart don't.
    return std::fmin(ax, bx) + 16.0f - std::fmax(ax, bx) > margin && std::fmin(ay, by) + 16.0f - std::fmax(ay, by) > margin;
}

void WorkerStep(int32_t facing, float distance, float& x, float& y)
{
    switch (facing) {
    case JobSprite::kUp: y -= distance; break;
    case JobSprite::kDown: y += distance; break;
    case JobSprite::kRight: x += distance; break;
    case JobSprite::kLeft: x -= distance; break;
    default: break;
    }
}

} // namespace

PipePlayer::PipePlayer(PipeJob& owner, float atX, float atY, const Sheets& playerSheets) : job(owner), sheets(playerSheets)
{
    kind = kKind;
    x = atX;
    y = atY;
    width = height = 16.0f;
    direction = kDown;
    speed = 1.0f;
    lastFrame = 3;
    textureState = PipePiece::kStateMade;
}

bool PipePlayer::Update()
{
    if (textureState != PipePiece::kStateLive) {
        textureState = textureState == PipePiece::kStateMade    ? PipePiece::kStateFirst
                       : textureState == PipePiece::kStateFirst ? PipePiece::kStateSecond
                                                                : PipePiece::kStateLive;
        return true;
    }
    switch (action) {
    case kStanding:
        ReadPad();
        break;
    case kWalking:
        // ReadPad walks again if a direction is still held, so holding one moves the worker two
        // half steps a call, and a last half step follows its release.
        Walk();
        ReadPad();
        break;
    case kLifting:
        Lift();
        break;
    case kLowering:
        Lower();
        break;
    default:
        break;
    }
    // Runs after the action, so a turn begun by ReadPad in this call already counts its first 100
    // here.
    if (turning != 0)
        Turn();
    return true;
}

void PipePlayer::ReadPad()
{
    // 0 stands for no direction, so none of the four direction values may be 0. The chain takes
    // one direction at a time, right first, so there are no diagonals.
    int32_t facing = 0;
    if (PadHeld(kWorkerRight))
        facing = kRight;
    else if (PadHeld(kWorkerLeft))
        facing = kLeft;
    else if (PadHeld(kWorkerDown))
        facing = kDown;
    else if (PadHeld(kWorkerUp))
        facing = kUp;
    if (facing != 0) {
        direction = facing;
        action = kWalking;
        speed = 1.0f;
        Walk();
    } else {
        action = kStanding;
        animCount = animFrame = 0.0f;
    }
    if (PadPressed(kWorkerLift)) {
        actionStep = 0;
        if (holding == 0) {
            // Set before Lift has found a piece, just as holding is cleared below before Lower has
            // found room; each puts it back if its step 0 fails.
            holding = 1;
            action = kLifting;
            Lift();
        } else {
            holding = 0;
            action = kLowering;
            Lower();
        }
    } else if (PadPressed(kWorkerTurn) && holding != 0 && turning == 0) {
        Turn();
    }
}

void PipePlayer::Walk()
{
    WorkerStep(direction, 0.5f * speed, x, y);
    animCount += 1.0f;
    if (animCount > 10.0f) {
        animCount = 0.0f;
        animFrame = animFrame >= 3.0f ? 0.0f : animFrame + 1.0f;
    }
    Collide(true);
}

void PipePlayer::Collide(bool slide)
{
    if (textureState != PipePiece::kStateLive)
        return;
    const int32_t cols = job.boardCols, odd = PipeJob::Odd(cols);
    // For 6 columns and 10 rows, leaving odd aside, x runs from 160 - 48 = 112 to 48 + 144 = 192,
    // and y from 64 to 13 * 16 = 208.
    const float left = float(160 - cols / 2 * 16 - odd), right = float(cols / 2 * 16 + 144 + odd);
    const float bottom = float((job.boardRows + 3) * 16);
    x = x < left ? left : x > right ? right : x;
    y = y < 64.0f ? 64.0f : y > bottom ? bottom : y;
    bool pushed = false;
    for (PipePiece* piece : job.Pieces()) {
        if (piece == heldPiece || !Overlaps(*this, *piece))
            continue;
        // Sets the worker back against its direction, leaving 1 pixel of overlap: going up into a
        // piece at y 96 puts it at y 111.
        switch (direction) {
        case kUp: y = piece->y + 16.0f - 1.0f; break;
        case kDown: y = piece->y - 16.0f + 1.0f; break;
        case kRight: x = piece->x - 16.0f + 1.0f; break;
        case kLeft: x = piece->x + 16.0f - 1.0f; break;
        default: break;
        }
        const bool first = !pushed;
        pushed = true;
        // Only the first piece met can start a slide. The nested call passes false and so can't
        // slide again, which ends the recursion after one level.
        if (!first || !slide)
            continue;
        // Round a corner met by less than 10 pixels, facing the way of the slide.
        bool slid = true;
        if (direction == kRight || direction == kLeft) {
            // A worker at y 84 beside a piece at y 96 has its lower edge at 100, less than 106, so
            // they share 4 pixels and it slips upwards.
            if (y + 16.0f < piece->y + 10.0f) {
                direction = kUp;
                y -= 0.5f;
            } else if (y > piece->y + 16.0f - 10.0f) {
                direction = kDown;
                y += 0.5f;
            } else {
                slid = false;
            }
        } else {
            if (x + 16.0f < piece->x + 10.0f) {
                direction = kLeft;
                x -= 0.5f;
            } else if (x > piece->x + 16.0f - 10.0f) {
                direction = kRight;
                x += 0.5f;
            } else {
                slid = false;
            }
        }
        if (slid)
            Collide(false);
    }
    // A call that pushed leaves the piece where it is; the next call without a push brings it along.
    if (slide && !pushed && holding != 0 && heldPiece != nullptr) {
        heldPiece->x = x;
        heldPiece->y = y - 16.0f + (turning != 0 ? 3.0f : 0.0f);
    }
}

void PipePlayer::Lift()
{
    switch (actionStep) {
    case 0: {
        float probeX = x, probeY = y;
        WorkerStep(direction, 16.0f, probeX, probeY);
        for (PipePiece* piece : job.Pieces()) {
            if (!WorkerBoxesOverlap(probeX, probeY, piece->x, piece->y, 1.0f))
                continue;
            // Marked pieces, the source, the goal and pieces with water in them are refused. The
            // search then goes on, because the box ahead may touch a second piece that can be
            // lifted.
            if (piece->Movable() && piece->filled == 0) {
                PestSound::Play(kSoundLift);
                animCount = animFrame = 0.0f;
                actionStep = 1;
                piece->carried = 1;
                heldPiece = piece;
                return;
            }
            PestSound::Play(kSoundRefuse);
        }
        holding = 0;
        action = kStanding;
        break;
    }
    case 1:
        animCount += 1.0f;
        if (animCount > 2.0f) {
            animCount = 0.0f;
            animFrame += 1.0f;
        }
        // A frame takes three calls, so the count passes 3 on the twelfth; it is held at the last
        // picture and the next call ends the lift.
        if (animFrame > 3.0f) {
            animFrame = 3.0f;
            actionStep = 2;
        }
        break;
    case 2:
        action = kStanding;
        break;
    default:
        break;
    }
}

void PipePlayer::Lower()
{
    switch (actionStep) {
    case 0: {
        float targetX = float(int32_t(x)), targetY = float(int32_t(y));
        WorkerStep(direction, 16.0f, targetX, targetY);
        const float rows = float(job.boardRows);
        // The target may hang over the board's edge by less than 6 pixels, as it is snapped to a
        // cell afterwards: 58 is 64 - 6, and with 10 rows the lower edge must stay under 230.
        bool refused = !(targetX > job.BoardLeft() - 6.0f && targetX + 16.0f < job.BoardRight() + 6.0f && targetY > 58.0f &&
                         targetY + 16.0f < rows * 16.0f + 70.0f);
        for (PipePiece* piece : job.Pieces())
            refused = refused || (piece != heldPiece && WorkerBoxesOverlap(targetX, targetY, piece->x, piece->y, 6.0f));
        refused = refused || WorkerBoxesOverlap(targetX, targetY, x, y, 6.0f);
        if (refused || heldPiece == nullptr) {
            holding = 1;
            PestSound::Play(kSoundRefuse);
            action = kStanding;
            return;
        }
        heldPiece->x = float(PipeJob::Snap(int32_t(targetX), PipeJob::ColumnOrigin(job.boardCols)));
        heldPiece->y = float(PipeJob::Snap(int32_t(targetY), 64));
        PestSound::Play(kSoundLower);
        actionStep = 1;
        animCount = 0.0f;
        animFrame = 3.0f;
        break;
    }
    case 1:
        animCount += 1.0f;
        if (animCount > 1.0f) {
            animCount = 0.0f;
            animFrame -= 1.0f;
        }
        if (animFrame <= 0.0f) {
            animFrame = 0.0f;
            actionStep = 2;
        }
        break;
    case 2:
        // The carried mark stays until the lowering pictures are done, so the piece keeps its
        // carried look up to this call.
        if (heldPiece != nullptr)
            heldPiece->carried = 0;
        holding = 0;
        heldPiece = nullptr;
        action = kStanding;
        break;
    default:
        break;
    }
}

void PipePlayer::Turn()
{
    // The quarter turn takes effect at once, with 3 wrapping to 0. The two timed steps after it
    // hold off the next turn and keep the piece 3 pixels lower while the worker walks. If
    // kTurnStepTime were 300, each would last three calls.
    if (turnStep == 0) {
        if (heldPiece != nullptr)
            heldPiece->rotation = uint8_t((heldPiece->rotation + 1) & 3);
        PestSound::Play(kSoundTurn);
        turning = 1;
        turnStep = 1;
        turnTimer = 0;
        return;
    }
    turnTimer += 100;
    if (turnTimer < kTurnStepTime)
        return;
    turnTimer = 0;
    if (turnStep == 1) {
        turnStep = 2;
    } else {
        turning = 0;
        turnStep = 0;
    }
}

bool PipePlayer::Draw()
{
    GameTexture* sheet = sheets.walking;
    // Tested before holding, because ReadPad has already cleared holding when the lowering
    // pictures are shown.
    if ((action == kLifting || action == kLowering) && (actionStep == 1 || actionStep == 2))
        sheet = sheets.lifting;
    else if (holding != 0)
        sheet = sheets.carrying;
    const float row = direction == kUp ? 16.0f : direction == kLeft ? 32.0f : direction == kRight ? 48.0f : 0.0f;
    PestDraw(sheet, x, y, 16.0f, 16.0f, float(int32_t(animFrame)) * 16.0f, row);
    return true;
}
