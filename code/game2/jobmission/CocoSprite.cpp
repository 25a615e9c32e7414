/*
 * Gives the coconut figures their shared overlap test, default hit box and frame counting, and
 * implements the bees and the stars. A bee sleeps until the player is near enough, then alternates
 * between choosing the next entry of its move list and flying it, starting over at the end of the
 * list. The moves have to be listed before it first steps awake, because an empty list parks it
 * until Initialize runs again. The stars follow the player and mark themselves dead when their
 * time is up.
 */
#include "game2/jobmission/CocoSprite.h"

#include <cmath>

#include "game2/jobmission/CocoPlayer.h"
#include "game2/jobmission/CocollectJob.h"

bool CocoSprite::Box::Overlaps(const Box& o) const
{
    // Doubling the distances avoids halving odd sizes in integers. Two 12-wide boxes overlap at 11
    // apart (22 < 24) but not at 12, where they just touch.
    return std::abs(x - o.x) * 2 < w + o.w && std::abs(y - o.y) * 2 < h + o.h;
}

CocoSprite::CocoSprite(int32_t spriteKind)
{
    kind = spriteKind;
}

void CocoSprite::UpdateHitBox()
{
    box = {12, 12, int32_t(x), int32_t(y - 8.0f)};
}

void CocoSprite::AdvanceFrame()
{
    const CocollectJob* job = CocollectJob::Current();
    if (job != nullptr && job->playState == CocollectJob::kPlaying)
        ++frameCounter;
}

float CocoSprite::Camera()
{
    const CocollectJob* job = CocollectJob::Current();
    return job != nullptr ? float(job->cameraOffset) : 0.0f;
}

CocoBee::CocoBee(int32_t beeKind) : CocoSprite(beeKind) {}

bool CocoBee::Initialize()
{
    activity = 0;
    moveState = kNextStep;
    if (moveCount > kMaxMoves)
        moveCount = kMaxMoves;
    targetX = x;
    targetY = y;
    vx = vy = vz = 0.0f;
    distance = travelled = 0.0f;
    stepIndex = -1;
    return true;
}

void CocoBee::Place(float newX, float newY)
{
    x = startX = targetX = newX;
    y = startY = targetY = newY;
}

bool CocoBee::AddMove(int32_t dx, int32_t dy)
{
    // A step of no length has no direction to fly in.
    if (moveCount >= kMaxMoves || (dx == 0 && dy == 0))
        return false;
    moves[moveCount][0] = dx;
    moves[moveCount][1] = dy;
    ++moveCount;
    return true;
}

void CocoBee::Step()
{
    if (activity == 0) {
        const CocollectJob* job = CocollectJob::Current();
        // The difference is signed, so a bee anywhere to the player's left wakes too; once awake
        // it isn't tested again.
        if (job != nullptr && job->player != nullptr && x - job->player->x < 300.0f)
            activity = 1;
        return;
    }
    if (moveState == kNoSteps)
        return;
    if (moveState == kNextStep) {
        if (moveCount <= 0) {
            moveState = kNoSteps;
            return;
        }
        // Steps add to the last target, so a path closes only if its moves sum to zero. A move of
        // (3, 4) shifts the target by (48, 64): distance 80, velocity (0.3, 0.4), about 160
        // frames. Landing exactly on the target keeps rounding errors from building up.
        stepIndex = stepIndex + 1 >= moveCount ? 0 : stepIndex + 1;
        targetX += 16.0f * float(moves[stepIndex][0]);
        targetY += 16.0f * float(moves[stepIndex][1]);
        const float dx = targetX - x, dy = targetY - y;
        distance = std::sqrt(dx * dx + dy * dy);
        if (!(distance > 0.0f)) {
            x = targetX;
            y = targetY;
            return;
        }
        vx = dx / distance * 0.5f;
        vy = dy / distance * 0.5f;
        travelled = 0.0f;
        moveState = kMoving;
        return;
    }
    x += vx;
    y += vy;
    travelled += std::sqrt(vx * vx + vy * vy);
    if (travelled > distance) {
        x = targetX;
        y = targetY;
        travelled = 0.0f;
        moveState = kNextStep;
    }
}

bool CocoBee::Update()
{
    // Four cells per direction and kind: a kBeeZero flying right at frame 13 shows 2 + 8 + 4 = 14.
    cell = (frameCounter / 6) % 4 + (kind == kBeeZero ? 8 : 0) + (vx > 0.0f ? 4 : 0);
    Step();
    AdvanceFrame();
    UpdateHitBox();
    return true;
}

bool CocoBee::Draw()
{
    const CocollectJob* job = CocollectJob::Current();
    if (job != nullptr)
        DrawFrame(x - 8.0f + Camera(), y - 16.0f, cell, job->Texture(6), 16.0f, 16.0f, 0xFFFFFFFFu, 0.0f);
    return true;
}

CocoStars::CocoStars(float newX, float newY) : CocoSprite(kStars)
{
    x = newX;
    y = newY;
}

bool CocoStars::Update()
{
    // Counted directly and not through AdvanceFrame, so the stars run out even while the job isn't
    // playing.
    ++frameCounter;
    cell = (frameCounter / 6) % 4;
    if (frameCounter > kLifetime)
        dead = 1;
    return true;
}

bool CocoStars::Draw()
{
    const CocollectJob* job = CocollectJob::Current();
    if (job == nullptr || job->player == nullptr)
        return true;
    // Over the player's head wherever he is now.
    const float cx = job->player->x + Camera(), cy = job->player->y - 8.0f;
    JobSprite::DrawClipped(cx - 8.0f, cy - 8.0f, 16.0f, 16.0f, float(16 * cell), 192.0f, job->Texture(0), 0xFFFFFFFFu, 0.0f);
    return true;
}
