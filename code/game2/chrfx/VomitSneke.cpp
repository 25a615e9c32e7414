/*
 * Runs a falling ribbon and the snakes that crawl from its landing point, both kept in fixed
 * arrays whose entries are reused through an alive flag. Each update takes the mouth position,
 * adds a ribbon segment, lowers the segments, perhaps starts a snake and then steps the live ones.
 * Landing segments set the flag that lets snakes start. Update also leaves two totals,
 * liveSegments and snakePoints, which Draw uses to size its quad streams, so they must agree with
 * the live entries.
 */
#include "game2/chrfx/VomitSneke.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectQuadStream.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/SmokeCloud.h"
#include "game2/model/GameUtility.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr float kVomitEdge = 0.4f;
constexpr float kVomitRibbonFade = 4.0f;
constexpr float kSnakeSpeed = 1.5f;
// Ages are held in hundredths of a frame, so this is 120 frames; at 0.02 per frame the fade then
// takes another 50.
constexpr int32_t kSnakeFullAge = 12000;
constexpr float kSnakeFadeStep = 0.02f;
constexpr float kSnakePhaseStep = 0.3f;
// A third of a turn between neighbouring trail points, so the wave itself repeats every three
// points and only the decay tells them apart.
constexpr float kSnakePhaseApart = 2.0943952f;
constexpr float kSnakeDecay = 0.79f;
constexpr float kSnakeCutLength = 0.7f;
constexpr float kSnakeTwoPi = 6.2831855f;
constexpr float kSnakePi = 3.1415927f;
constexpr int32_t kVomitSubtractive = 1;
constexpr int32_t kVomitAlphaBlend = 3;
// The smoke of a landing segment: a slow upward puff that spreads wide, grows and turns a little.
constexpr float kVomitSmokeSpread = 2.443461f;
constexpr float kVomitSmokeSpeed = 0.5f;
constexpr float kVomitSmokeAcceleration = -0.002f;
constexpr float kVomitSmokeSize = 3.2f;
constexpr float kVomitSmokeGrowth = 0.02f;
constexpr float kVomitSmokeSpin = 0.005f;
constexpr int32_t kVomitSmokeCount = 5;
constexpr int32_t kVomitSmokeHold = 10;
constexpr int32_t kVomitSmokeFade = 10;

Vec3 VomitAdd(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

} // namespace

// The result of SetUp is not passed on: the caller gets a task even for a null mouth, and Update
// tests mouth itself.
VomitSneke* VomitSneke::Create(ModelNode* mouthNode, const Vec3& aim)
{
    VomitSneke* vomit = new VomitSneke();
    vomit->SetUp(mouthNode, aim);
    return vomit;
}

Vec3 VomitSneke::MouthPosition() const
{
    return {mouth->world.m[0][3], mouth->world.m[1][3], mouth->world.m[2][3]};
}

bool VomitSneke::SetUp(ModelNode* node, const Vec3& aim)
{
    if (node == nullptr)
        return false;
    mouth = node;
    target = aim;
    start = MouthPosition();
    const float dx = target.x - start.x, dz = target.z - start.z;
    // An aim straight above or below the mouth has no horizontal direction, so +X is taken and the
    // division by a length near zero is avoided.
    if (std::fabs(dx) < 0.0001f && std::fabs(dz) < 0.0001f) {
        direction = {1.0f, 0.0f, 0.0f};
    } else {
        const float n = std::sqrt(dx * dx + dz * dz);
        direction = {dx / n, 0.0f, dz / n};
    }
    yaw = Vec2ToYaw(Vec4{direction.x, 0.0f, direction.z, 0.0f});
    Mtx34MakeAxisRotation(&turn, 'Y', yaw);
    BindEffectTexture(&snakeTexture, FindEffectImage("poison-vomit-uneune.BIN"), 0);
    BindEffectTexture(&ribbonTexture, FindEffectImage("poison-vomit.BIN"), 0);
    for (Segment& segment : segments)
        segment.alive = 0;
    for (PoisonSnake& snake : snakes)
        snake.alive = 0;
    lastOffset = {0, 0, 0};
    // The two half edges are turned once here and reused for each segment, which makes the ribbon
    // 0.8 wide and fixes its facing for the whole life of the task, even if the mouth turns later.
    const Vec3 leftEdge = {-kVomitEdge, 0.0f, 0.0f}, rightEdge = {kVomitEdge, 0.0f, 0.0f};
    Mtx34MultVecSR(&turn, &leftEdge, &left);
    Mtx34MultVecSR(&turn, &rightEdge, &right);
    // The owner-written fields spoutOver, countdown and ground are reset here, so the owner has to
    // write them after Create has returned.
    spoutOver = stopping = 0;
    countdown = 0;
    ground = 0.0f;
    liveSegments = 0;
    landed = 0;
    snakePoints = 0;
    ribbonAlpha = 255.0f;
    smoke.Take(SmokeCloud::Create(kSmokePuffs));
    return true;
}

bool VomitSneke::AnySnakeAlive() const
{
    for (const PoisonSnake& snake : snakes)
        if (snake.alive != 0)
            return true;
    return false;
}

void VomitSneke::SpoutSegment(const Vec3& at)
{
    int32_t i = 0;
    while (i < kSegments && segments[i].alive != 0)
        ++i;
    // With no free slot the segment is dropped and lastOffset stays as it was, so a later segment
    // still joins on to the last one really made.
    if (i == kSegments)
        return;
    Segment& segment = segments[i];
    segment.alive = 1;
    // Sideways jitter for the upper edge: a draw of 10000 gives f = 0.5 and a draw of 5000 gives
    // 0. The height is left alone, so the fall stays even.
    const float f = float(GameRandom::Below(10001) - 5000) * 0.0001f;
    const float h = float(GameRandom::Below(12001) - 6000) * 0.0001f;
    segment.lowerLeft = segment.upperLeft = VomitAdd(at, left);
    segment.upperRight = segment.lowerRight = VomitAdd(at, right);
    // Each new segment's lower edge meets the upper edge of the one before it.
    if (liveSegments > 0) {
        segment.lowerLeft = VomitAdd(segment.lowerLeft, lastOffset);
        segment.lowerRight = VomitAdd(segment.lowerRight, lastOffset);
    }
    const Vec3 offset = {f, 0.0f, h};
    segment.upperLeft = VomitAdd(segment.upperLeft, offset);
    segment.upperRight = VomitAdd(segment.upperRight, offset);
    lastOffset = offset;
    // The lower edge starts one fall step below the upper one. The previous segment's upper edge
    // has dropped by that same 0.7 since it was made, so with a still mouth the two edges
    // coincide.
    segment.lowerLeft.y -= kFall;
    segment.lowerRight.y -= kFall;
    ++liveSegments;
}

// Lowers each live segment by one fixed step per update, without the frame delta, and retires
// those that have passed the ground. The fixed step is what keeps neighbouring segments joined,
// since SpoutSegment offsets by the same kFall.
void VomitSneke::DropSegments()
{
    for (Segment& segment : segments) {
        if (segment.alive == 0)
            continue;
        segment.lowerLeft.y -= kFall;
        segment.upperLeft.y -= kFall;
        segment.upperRight.y -= kFall;
        segment.lowerRight.y -= kFall;
        // One corner is enough: both lower corners share a height, because the edges are turned
        // about Y only and the jitter has no Y part.
        if (segment.lowerLeft.y >= ground)
            continue;
        segment.alive = 0;
        --liveSegments;
        landed = 1;
        // One random level goes into all three colour bytes, which makes the puff grey, with alpha
        // 200. It rises from the current ground point below the mouth, not from the segment's own
        // corners.
        const uint32_t c = uint32_t(GameRandom::Below(61));
        if (SmokeCloud* cloud = smoke.Get())
            cloud->Emit(groundPoint, {0.0f, 1.0f, 0.0f}, {kVomitSmokeSpread, kVomitSmokeSpread, kVomitSmokeSpread},
                        c << 24 | c << 16 | c << 8 | 200u, kVomitSmokeSpeed, kVomitSmokeAcceleration,
                        kVomitSmokeSize, kVomitSmokeGrowth, kVomitSmokeSpin, kVomitSmokeCount, kVomitSmokeHold,
                        kVomitSmokeFade);
    }
}

void VomitSneke::SpawnSnake()
{
    int32_t i = 0;
    while (i < kSnakes && snakes[i].alive != 0)
        ++i;
    if (i == kSnakes)
        return;
    PoisonSnake& snake = snakes[i];
    snake.alive = 1;
    for (Vec3& point : snake.trail)
        point = groundPoint;
    // The trail starts with one valid point and StepSnake adds one per step, so a new snake has
    // nothing to draw or touch at first.
    snake.trailCount = 1;
    // The start phase lies from pi upward; a draw of 200 gives about 5.14, still below the two pi
    // at which StepSnake wraps.
    snake.phase = kSnakePi + float(GameRandom::Below(201)) * 0.01f;
    // The heading is the aim yaw plus up to 160 degrees to either side, so snakes spread nearly
    // all round the landing point.
    const float angle = yaw + float(GameRandom::Below(321) - 160) * kRadiansPerDegree;
    Mtx34 r;
    Mtx34MakeAxisRotation(&r, 'Y', angle);
    const Vec3 ahead = {0.0f, 0.0f, kSnakeSpeed};
    Mtx34MultVecSR(&r, &ahead, &snake.velocity);
    snake.fade = 1.0f;
    snake.age = 0;
    snake.drawnCount = 0;
    snake.lastSegment = 0;
}

// Ages one live snake, moves its head, lets the body follow through the head's earlier positions,
// sets the wave heights and recuts the trail into evenly spaced points for drawing. It adds its
// point count to snakePoints, which Update must have zeroed before the first snake.
void VomitSneke::StepSnake(PoisonSnake& snake, float delta)
{
    snake.age += int32_t(delta * 100.0f);
    if (snake.age > kSnakeFullAge) {
        snake.fade -= delta * kSnakeFadeStep;
        if (snake.fade < 0.0f) {
            // A snake that dies here returns before adding to snakePoints. Its old drawn points
            // stay in the array but are skipped through the alive flag, so the total still
            // matches.
            snake.alive = 0;
            return;
        }
    }
    snake.phase += delta * kSnakePhaseStep;
    if (snake.phase > kSnakeTwoPi)
        snake.phase -= kSnakeTwoPi;
    // The points are moved from the tail forward so that none is overwritten before it is copied.
    // k is unsigned, so trailCount must be at least 1, or the start value would wrap round.
    for (uint32_t k = snake.trailCount - 1; k >= 1; --k)
        snake.trail[k] = snake.trail[k - 1];
    snake.trail[0] = VomitAdd(snake.trail[0], {snake.velocity.x * delta, snake.velocity.y * delta,
                                               snake.velocity.z * delta});
    float decay = 1.0f;
    for (uint32_t i = 0; i < snake.trailCount; ++i) {
        decay *= kSnakeDecay;
        const float wave = SinTableSin(snake.phase + float(i) * kSnakePhaseApart);
        // The height is replaced, not accumulated, and the wave is mapped from -1..1 to 0..1. The
        // head reaches at most 13 * 0.79 = 10.27 and the tenth point about 1.23, so the body
        // flattens toward the tail.
        snake.trail[i].y = (wave + 1.0f) * 0.5f * kAmplitude * decay;
    }
    snake.drawnCount = 0;
    for (uint32_t k = 0; k + 1 < snake.trailCount && snake.drawnCount < PoisonSnake::kDrawn; ++k) {
        const Vec3& a = snake.trail[k];
        const Vec3 d = {snake.trail[k + 1].x - a.x, snake.trail[k + 1].y - a.y, snake.trail[k + 1].z - a.z};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A segment 2.9 long gives 4 cuts, at t = 0, 0.25, 0.5 and 0.75. The end point is left out
        // because the next segment begins there; a very short segment still gets one cut, which
        // also keeps the division by cuts valid.
        int32_t cuts = int32_t(length / kSnakeCutLength);
        if (cuts < 1)
            cuts = 1;
        snake.lastSegment = int32_t(k);
        for (int32_t j = 0; j < cuts && snake.drawnCount < PoisonSnake::kDrawn; ++j) {
            const float t = float(j) / float(cuts);
            snake.drawn[snake.drawnCount++] = {a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
        }
    }
    snakePoints += snake.drawnCount;
    const float head = snake.fade * 255.0f;
    // Strength falls evenly from the head: at full fade, four points get 255, 191.25, 127.5 and
    // 63.75. With no points the loop body never runs, so there is no division by zero.
    for (int32_t j = 0; j < snake.drawnCount; ++j)
        snake.alphas[j] = head - float(j) * (head / float(snake.drawnCount));
    if (snake.trailCount < uint32_t(PoisonSnake::kTrail))
        ++snake.trailCount;
}

void VomitSneke::Update()
{
    if (!BeginStandardUpdate() || mouth == nullptr)
        return;
    const float delta = GameFrame.framesAsFloat;
    // The ribbon fades by 4 per update, about 64 updates from full, whereas the countdown follows
    // the frame delta. The kill is requested only when the countdown is out and no snake is alive.
    if (stopping != 0) {
        ribbonAlpha -= kVomitRibbonFade;
        countdown -= int32_t(delta * 100.0f);
        if (countdown <= 0) {
            countdown = 0;
            if (!AnySnakeAlive()) {
                killRequest = 1;
                return;
            }
        }
    }
    clock.Advance();
    const Vec3 at = MouthPosition();
    // Must be set before DropSegments and SpawnSnake, which both place their effects at this
    // point.
    groundPoint = {at.x, ground, at.z};
    if (spoutOver == 0 && stopping == 0)
        SpoutSegment(at);
    DropSegments();
    // Snakes wait for the first landing, and this class clears landed only in SetUp. Dividing the
    // counter by 100 and testing parity lets 200 to 299 through but not 300 to 399.
    if (landed != 0 && spoutOver == 0 && (clock.flags & EffectClock::kFrameMark) != 0 &&
        (clock.counter / 100) % 2 == 0)
        SpawnSnake();
    snakePoints = 0;
    for (PoisonSnake& snake : snakes)
        if (snake.alive != 0)
            StepSnake(snake, delta);
    // A non-zero countdown holds this off, and it is not reduced until stopping is set; an owner
    // that wrote one starts the run-out through Stop.
    if (spoutOver != 0 && stopping == 0 && countdown == 0)
        stopping = 1;
}

bool VomitSneke::Touches(const Vec3& centre, float radius) const
{
    for (const PoisonSnake& snake : snakes) {
        if (snake.alive == 0 || snake.lastSegment <= 0)
            continue;
        // A full trail of ten points has lastSegment 8 and tests segments 0 to 7; fewer are tested
        // when the 90 drawing points ran out earlier.
        for (int32_t i = 0; i < snake.lastSegment; ++i)
            if (ProjectileHitsSphere(snake.trail[i], snake.trail[i + 1], centre, radius, nullptr))
                return true;
    }
    return false;
}

void VomitSneke::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    EffectDrawBegin();
    GcSetBlendPreset(kVomitSubtractive);
    if (liveSegments > 0) {
        const uint32_t colour = 0xFFFFFF00u | EffectColourByte(ribbonAlpha);
        EffectQuadStream stream(&ribbonTexture, liveSegments);
        for (int32_t i = 0; i < kSegments; ++i) {
            const Segment& segment = segments[i];
            if (segment.alive == 0)
                continue;
            // The array slot picks the atlas cell, so a segment keeps its cell while it falls:
            // slot 6 gives k = 2, hence l = 0 and t = 0.5.
            const int32_t k = i % 4;
            const float l = 0.5f * float(k % 2), t = 0.5f * float(k / 2);
            stream.Vertex(segment.lowerLeft, colour, l, t + 0.5f);
            stream.Vertex(segment.upperLeft, colour, l, t);
            stream.Vertex(segment.upperRight, colour, l + 0.5f, t);
            stream.Vertex(segment.lowerRight, colour, l + 0.5f, t + 0.5f);
        }
    }
    if (snakePoints > 0) {
        const Mtx34& view = GcRender.billboard;
        static constexpr float kSnakeCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        static constexpr float kSnakeUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        // The corner offsets are turned toward the camera once and then shared by all snake
        // points, as every square has the same size and facing.
        Vec3 corners[4];
        for (int32_t n = 0; n < 4; ++n) {
            const Vec3 local = {kSnakeCorners[n][0] * kSnakeScale, kSnakeCorners[n][1] * kSnakeScale, 0.0f};
            Mtx34MultVecSR(&view, &local, &corners[n]);
        }
        EffectQuadStream stream(&snakeTexture, snakePoints);
        for (const PoisonSnake& snake : snakes) {
            if (snake.alive == 0)
                continue;
            for (int32_t j = 0; j < snake.drawnCount; ++j) {
                const uint32_t a = EffectColourByte(snake.alphas[j]);
                // Snakes fade through the three colour bytes with alpha kept at 0xFF, so a level
                // of 0x80 gives 0x808080FF; the ribbon above fades through its alpha byte instead.
                const uint32_t colour = a << 24 | a << 16 | a << 8 | 0xFFu;
                for (int32_t n = 0; n < 4; ++n)
                    stream.Vertex(VomitAdd(snake.drawn[j], corners[n]), colour, kSnakeUv[n][0], kSnakeUv[n][1]);
            }
        }
    }
    GcSetBlendPreset(kVomitAlphaBlend);
    EffectDrawEnd();
}

void VomitSneke::OnKill()
{
    GcTexture::Release(&ribbonTexture);
    GcTexture::Release(&snakeTexture);
    // The smoke cloud is held as a separate effect, so it has to be ended together with its owner.
    smoke.Kill();
}
