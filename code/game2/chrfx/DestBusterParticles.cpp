// The particle layers of the charged shot: set-up of every layer, the emitters the task's update calls and
// the rules that move each layer every update.
#include <cmath>
#include <initializer_list>

#include "console/mtx/Mtx34.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Applied to both sides of the centre line, so smoke rings and arcs are bands 12 units wide.
constexpr float kBusterRingThickness = 6.0f;
constexpr float kBusterRingShrink = 0.8f;
constexpr float kBusterRingSmallest = 3.2f;
// Added once per update: the starting size of new rings climbs from 4.5 past 70 in 292 updates.
constexpr float kBusterRingSizeStep = 0.225f;
constexpr float kBusterRingSizeLargest = 70.0f;
constexpr float kBusterBandTurn = 5.0f;
constexpr float kBusterInflowReach = 80.0f;
constexpr float kBusterInflowLift = 4.0f;
constexpr float kBusterInflowTurn = 2.5f;
constexpr float kBusterStrandScroll = 0.175f;
constexpr float kBusterRadiansPerDegree = 3.14159265f / 180.0f;

// Corner texture coordinates of the cell from (u0, v0) to (u1, v1), in the quads' corner order.
void BusterCellUv(EffectQuad& quad, float u0, float v0, float u1, float v1)
{
    quad.SetUv(0, u0, v1);
    quad.SetUv(1, u0, v0);
    quad.SetUv(2, u1, v0);
    quad.SetUv(3, u1, v1);
}

void BusterLight(EffectQuad& quad, const Vec3& at, uint16_t fadeIn)
{
    // The enabled flag takes the slot. Corners and rotation are left from the quad's last use, so
    // an emitter whose shape or turn matters has to set them itself.
    quad.flags |= EffectPrim::kEnabled;
    quad.SetPosition(at);
    quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
    quad.FadeTo(fadeIn, 255);
}

bool BusterActive(const EffectQuad& quad)
{
    // The flag doubles as the in-use mark: emitters look for a quad without it, and the update
    // rules clear it to give the slot back.
    return (quad.flags & EffectPrim::kEnabled) != 0;
}

// Fades in to full, then at once out over 20 frames, then goes out.
void BusterFlare(EffectQuad& quad)
{
    // The comparison is exact because the fade-in aims at 255. Between 255 and 0 neither branch
    // applies, so a running fade is left alone. The quad must have been lit with an alpha above 0,
    // or it would go out at once.
    if (quad.GetAlpha() == 255.0f)
        quad.FadeTo(20, 0);
    else if (quad.GetAlpha() == 0.0f)
        quad.flags &= ~EffectPrim::kEnabled;
}

Vec3 BusterTurn(const Vec3& v, char axis, float degrees)
{
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, axis, degrees * kBusterRadiansPerDegree);
    Vec3 out;
    Mtx34MultVec(&turn, &v, &out);
    return out;
}

Vec3 BusterScaled(const Vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

Vec3 BusterSum(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The two edge offsets of strand k of a hand turned by yaw.
void BusterStrandEdges(int32_t k, float handYaw, Vec3* a, Vec3* b)
{
    // Strand 0 is an upright ribbon 2 units wide; the others are a level one 6 units wide and two
    // on the diagonals. Crossed like this, the beam shows some width from the side as well as from
    // above.
    static const Vec3 kEdges[DestBuster::kStrands][2] = {{{0, -1, 0}, {0, 1, 0}},
                                                         {{3, 0, 0}, {-3, 0, 0}},
                                                         {{3, 3, 0}, {-3, -3, 0}},
                                                         {{-3, 3, 0}, {3, -3, 0}}};
    // Strand 0 runs along y, and a turn about y would leave it unchanged, so no matrix is built.
    if (k == 0) {
        *a = kEdges[0][0];
        *b = kEdges[0][1];
        return;
    }
    Mtx34 turn;
    // Hand yaws are in radians and go in directly, unlike the degrees that BusterTurn takes.
    Mtx34MakeAxisRotation(&turn, 'y', handYaw);
    Mtx34MultVec(&turn, &kEdges[k][0], a);
    Mtx34MultVec(&turn, &kEdges[k][1], b);
}

} // namespace

bool DestBuster::SetUpLayers()
{
    smokeRings.BindImage(FindEffectImage("buster-smoke01.BIN"), 0);
    if (!smokeRings.SetUpBatch(&smokeRings.texture))
        return false;
    for (int32_t q = 0; q < kRings * kRingQuads; ++q) {
        // Throughout this method a last argument of false goes with the layers whose corners are
        // set one by one, and true with those sized by SetSquare.
        smokeRings.Link(q, false, false);
        const int32_t k = q % kRingQuads;
        // The image is cut into eight rows, one per quad, so it runs once along the whole band:
        // quad 3 takes v from 0.375 to 0.5.
        BusterCellUv(smokeRings.quads[q], 0.0f, float(k) / 8.0f, 1.0f, float(k + 1) / 8.0f);
    }
    arcs.BindImage(FindEffectImage("buster-biribiri01.BIN"), 0);
    if (!arcs.SetUpBatch(&arcs.texture))
        return false;
    for (int32_t i = 0; i < kArcs; ++i) {
        // The image holds four columns in two halves, and each arc slot draws one of the eight
        // pictures here. The choice is made once, so a slot shows the same picture whenever it is
        // lit again. Column 2, half 1 and k = 3 give u from 0.5 to 0.75 and v from 0.875 to 1.
        const float column = float(GameRandom::Below(4));
        const float half = float(GameRandom::Below(2));
        for (int32_t k = 0; k < kArcQuads; ++k) {
            const int32_t q = i * kArcQuads + k;
            arcs.Link(q, false, false);
            BusterCellUv(arcs.quads[q], column / 4.0f, half / 2.0f + float(k) / 8.0f, (column + 1.0f) / 4.0f,
                         half / 2.0f + float(k + 1) / 8.0f);
        }
    }
    BindEffectArchiveImage("Effect\\smoke01.BIN", &inflow.texture);
    if (!inflow.SetUpBatch(&inflow.texture))
        return false;
    for (int32_t i = 0; i < kPuffs; ++i) {
        inflow.Link(i, false, true);
        const float u = 0.25f * float(GameRandom::Below(4));
        // Cells are a quarter of the image each way, taken from the first three rows; v never
        // starts at 0.75.
        const float v = 0.25f * float(GameRandom::Below(3));
        BusterCellUv(inflow.quads[i], u, v, u + 0.25f, v + 0.25f);
    }
    ball.BindImage(FindEffectImage("buster-circle01.BIN"), 0);
    if (!ball.SetUpBatch(&ball.texture))
        return false;
    ball.LinkAll(false, true);
    shrinkRings.BindImage(FindEffectImage("buster-circle02.BIN"), 0);
    if (!shrinkRings.SetUpBatch(&shrinkRings.texture))
        return false;
    shrinkRings.LinkAll(false, true);
    halos.BindImage(FindEffectImage("buster-circle03.BIN"), 0);
    if (!halos.SetUpBatch(&halos.texture))
        return false;
    halos.LinkAll(false, true);
    handGlows.BindImage(FindEffectImage("buster-flash02.BIN"), 0);
    if (!handGlows.SetUpBatch(&handGlows.texture))
        return false;
    handGlows.LinkAll(false, true);
    streaks.BindImage(FindEffectImage("buster-flash01.BIN"), 0);
    if (!streaks.SetUpBatch(&streaks.texture))
        return false;
    for (int32_t i = 0; i < 2 * kStreaksPerHand; ++i) {
        streaks.Link(i, false, false);
        EffectQuad& quad = streaks.quads[i];
        // Unlike BusterCellUv, u runs from corner 0 to corner 1 here, which EmitStreak makes the
        // long side, and v runs across the width.
        quad.SetUv(0, 0.0f, 0.0f);
        quad.SetUv(1, 1.0f, 0.0f);
        quad.SetUv(2, 1.0f, 1.0f);
        quad.SetUv(3, 0.0f, 1.0f);
    }
    strands.BindImage(FindEffectImage("buster-line01.BIN"), 1);
    if (!strands.SetUpBatch(&strands.texture))
        return false;
    strands.LinkAll(false, false);
    sparks.BindImage(FindEffectImage("buster-hibana01.BIN"), 0);
    if (!sparks.SetUpBatch(&sparks.texture))
        return false;
    sparks.LinkAll(false, false);
    chips.BindImage(FindEffectImage("buster-hibana02.BIN"), 0);
    if (!chips.SetUpBatch(&chips.texture))
        return false;
    for (int32_t n = 0; n < kChips; ++n) {
        chips.Link(n, false, true);
        // Even chips show the left half of the image and odd ones the right half.
        const float u0 = 0.5f * float(n % 2);
        BusterCellUv(chips.quads[n], u0, 0.0f, u0 + 0.5f, 1.0f);
    }
    return true;
}

void DestBuster::SetBand(EffectQuad& quad, int32_t index, const Vec3& a, const Vec3& b, float r)
{
    const float t = kBusterRingThickness;
    // Corners 0 and 1 lie at direction a, corners 2 and 3 at b, so neighbouring quads share an
    // edge. For a = (0, 0, 1) and r = 10 an even band has corners 0 and 1 at (0, -6, 10) and (0,
    // 6, 10); an odd one puts the direction's z into y, giving (0, 10, -6) and (0, 10, 6).
    if (index % 2 == 0) {
        quad.SetCorner(0, a.x * r, -t, a.z * r);
        quad.SetCorner(1, a.x * r, t, a.z * r);
        quad.SetCorner(2, b.x * r, t, b.z * r);
        quad.SetCorner(3, b.x * r, -t, b.z * r);
    } else {
        quad.SetCorner(0, a.x * r, a.z * r, -t);
        quad.SetCorner(1, a.x * r, a.z * r, t);
        quad.SetCorner(2, b.x * r, b.z * r, t);
        quad.SetCorner(3, b.x * r, b.z * r, -t);
    }
}

void DestBuster::EmitBand(EffectQuad* quads, int32_t count, int32_t perBand, float* radii, float size,
                          const Vec3* directions)
{
    for (int32_t i = 0; i < count; ++i) {
        // The first quad speaks for the whole band, which holds as long as all its quads are lit
        // and put out together.
        if (BusterActive(quads[i * perBand]))
            continue;
        radii[i] = size;
        Vec3 turn = {0, 0, 0};
        if (i % 2 == 0) {
            turn.x = float(GameRandom::Below(361));
            turn.y = float(GameRandom::Below(361));
        } else {
            turn.y = float(GameRandom::Below(361));
            turn.z = float(GameRandom::Below(361));
        }
        const Vec3 at = {anchor.x, anchor.y + kBallLift, anchor.z};
        for (int32_t k = 0; k < perBand; ++k) {
            EffectQuad& band = quads[i * perBand + k];
            BusterLight(band, at, 20);
            // Reads directions[k + 1], so the table needs one entry more than there are quads in a
            // band.
            SetBand(band, i, directions[k], directions[k + 1], radii[i]);
            // All quads of a band share one turn; separate ones would tear it apart.
            band.rotation = turn;
        }
        return;
    }
}

void DestBuster::EmitSmokeRing()
{
    // ringSize grows during the charge, so later rings start farther out and close in from there.
    EmitBand(smokeRings.quads, kRings, kRingQuads, ringRadii, ringSize, ringDirections);
}

void DestBuster::EmitArc()
{
    // An arc takes the ball's size at this moment and keeps it: UpdateArcs turns the band but does
    // not lay it again.
    EmitBand(arcs.quads, kArcs, kArcQuads, arcRadii, ballSize, arcDirections);
}

void DestBuster::EmitInflow()
{
    int32_t emitted = 0;
    // Lights up to four puffs per call, fewer when fewer slots are free.
    for (int32_t i = 0; i < kPuffs && emitted < 4; ++i) {
        EffectQuad& puff = inflow.quads[i];
        if (BusterActive(puff))
            continue;
        const float a = float(GameRandom::Below(361)) * kBusterRadiansPerDegree;
        // A random point on a level circle of radius 80 around the anchor. At 90 degrees the puff
        // starts at +80 in x and its velocity is (-1, 0, 0).
        const Vec3 at = {anchor.x + kBusterInflowReach * std::sin(a), anchor.y + kBusterInflowLift,
                         anchor.z + kBusterInflowReach * std::cos(a)};
        BusterLight(puff, at, 0);
        // Gives a size between 2 and 6, from which UpdateInflow grows the puff.
        puff.SetSquare((5.0f + float(GameRandom::Below(11))) * 0.4f);
        // Replaces the fade that BusterLight has just set. The smoke stays faint, at 25 of 255,
        // and since it never reaches full alpha its end is decided by distance, not by
        // BusterFlare.
        puff.FadeTo(20, 25);
        // Straight back toward the anchor, level.
        inflowVelocities[i] = {-std::sin(a), 0.0f, -std::cos(a)};
        ++emitted;
    }
}

void DestBuster::EmitStreak()
{
    for (int32_t h = 0; h < 2; ++h) {
        for (int32_t n = 0; n < kStreaksPerHand; ++n) {
            const int32_t q = h * kStreaksPerHand + n;
            EffectQuad& streak = streaks.quads[q];
            if (BusterActive(streak))
                continue;
            // The +Z axis tilted by 40 to 60 degrees. Together with the roll g below, the streaks
            // spread over a cone around the hand's heading.
            const Vec3 w = BusterTurn({0.0f, 0.0f, 1.0f}, 'x', 40.0f + float(GameRandom::Below(21)));
            const float g = float(GameRandom::Below(361));
            const float yawDegrees = handYaws[h] / kBusterRadiansPerDegree;
            // Rolled by g and then turned by the hand's yaw, the same two angles the quad gets as
            // its rotation, so that a streak flies along its own length.
            streakVelocities[q] = BusterTurn(BusterTurn(BusterScaled(w, 0.75f), 'z', g), 'y', yawDegrees);
            // Starts behind the hand as seen from the ball, by half of glowSize: 1.5 units at a
            // size of 3.
            BusterLight(streak, BusterSum(handPositions[h], BusterScaled(handDirections[h], -0.5f * glowSize)), 10);
            streak.SetCorner(0, 3.0f, 0.0f, 0.0f);
            // The corners use w before roll and yaw, because the quad's rotation adds those;
            // applying them here too would turn the streak twice.
            streak.SetCorner(1, 3.0f, 24.0f * w.y, 24.0f * w.z);
            streak.SetCorner(2, -3.0f, 24.0f * w.y, 24.0f * w.z);
            streak.SetCorner(3, -3.0f, 0.0f, 0.0f);
            streak.rotation = {0.0f, yawDegrees, g};
            // One streak per hand and call. Streaks live about 30 frames, so two calls an update
            // use up the 32 slots of a hand, and further calls add nothing until one is free.
            break;
        }
    }
}

void DestBuster::LaySegment(int32_t h, int32_t k, int32_t j)
{
    EffectQuad& segment = Segment(h, k, j);
    const Vec3& d = handDirections[h];
    Vec3 a, b;
    BusterStrandEdges(k, handYaws[h], &a, &b);
    // Segments follow each other every 10 units, so 32 of them reach 320 units from the hand; a
    // ball farther away is not reached.
    const Vec3 start = BusterSum(handPositions[h], BusterScaled(d, float(j) * kSegmentLength));
    segment.SetPosition(start);
    float length = kSegmentLength;
    const Vec3 toBall = {position.x - start.x, position.y - start.y, position.z - start.z};
    const float ballSq = toBall.x * toBall.x + toBall.y * toBall.y + toBall.z * toBall.z;
    // With the ball 47 units from the hand, segment 4 starts at 40 and is cut to 7. Segment 5
    // starts at 50, beyond the ball, and is hidden by UpdateBeams.
    if (ballSq < kSegmentLength * kSegmentLength)
        length = std::sqrt(ballSq);
    const Vec3 reach = BusterScaled(d, length);
    segment.SetCorner(0, a.x, a.y, a.z);
    segment.SetCorner(1, b.x, b.y, b.z);
    segment.SetCorner(2, reach.x + b.x, reach.y + b.y, reach.z + b.z);
    segment.SetCorner(3, reach.x + a.x, reach.y + a.y, reach.z + a.z);
}

void DestBuster::StartBeams()
{
    for (int32_t h = 0; h < 2; ++h) {
        for (int32_t k = 0; k < kStrands; ++k) {
            for (int32_t j = 0; j < kSegments; ++j) {
                EffectQuad& segment = Segment(h, k, j);
                // The position passed is only a stand-by that SetPosition replaces below; the call
                // is there for the flag, the colour and the fade.
                BusterLight(segment, segment.position, 10);
                const Vec3& d = handDirections[h];
                Vec3 a, b;
                BusterStrandEdges(k, handYaws[h], &a, &b);
                segment.SetPosition(BusterSum(handPositions[h], BusterScaled(d, float(j) * kSegmentLength)));
                // Laid at full length here. Shortening at the ball and hiding what lies past it is
                // left to UpdateBeams.
                const Vec3 reach = BusterScaled(d, kSegmentLength);
                segment.SetCorner(0, a.x, a.y, a.z);
                segment.SetCorner(1, b.x, b.y, b.z);
                segment.SetCorner(2, reach.x + b.x, reach.y + b.y, reach.z + b.z);
                segment.SetCorner(3, reach.x + a.x, reach.y + a.y, reach.z + a.z);
                segment.rotation = {0.0f, 0.0f, 0.0f};
            }
        }
    }
}

void DestBuster::EmitSpark(const Vec3& point)
{
    for (int32_t p = 0; p < kSparkPairs; ++p) {
        EffectQuad& first = sparks.quads[2 * p];
        EffectQuad& second = sparks.quads[2 * p + 1];
        // The two quads of a pair are lit and put out together, so testing the first is enough.
        if (BusterActive(first))
            continue;
        const float ax = float(GameRandom::Below(361));
        const float ay = float(GameRandom::Below(361));
        const float az = float(GameRandom::Below(361));
        // Starts along +Z and is turned by the same three angles as the quads, whose long side is
        // also z, so the spark points the way it flies.
        sparkVelocities[p] = BusterTurn(BusterTurn(BusterTurn({0.0f, 0.0f, 1.25f}, 'x', ax), 'y', ay), 'z', az);
        // Half the length of the spark, between 6.5 and 7.
        const float t = 6.0f + (100.0f + float(GameRandom::Below(101))) * 0.005f;
        first.SetCorner(0, 0.5f, 0.0f, -t);
        first.SetCorner(1, -0.5f, 0.0f, -t);
        first.SetCorner(2, -0.5f, 0.0f, t);
        first.SetCorner(3, 0.5f, 0.0f, t);
        // The same length as the first quad but wide in y instead of x: the two cross, so the
        // spark does not vanish when one is seen edge on.
        second.SetCorner(0, 0.0f, -0.5f, -t);
        second.SetCorner(1, 0.0f, 0.5f, -t);
        second.SetCorner(2, 0.0f, 0.5f, t);
        second.SetCorner(3, 0.0f, -0.5f, t);
        for (EffectQuad* quad : {&first, &second}) {
            BusterLight(*quad, point, 10);
            quad->rotation = {ax, ay, az};
        }
        return;
    }
}

void DestBuster::EmitChip(const Vec3& point)
{
    for (int32_t n = 0; n < kChips; ++n) {
        EffectQuad& chip = chips.quads[n];
        if (BusterActive(chip))
            continue;
        Vec3 d = {float(GameRandom::Range(-100, 100)), float(GameRandom::Range(-100, 100)),
                  float(GameRandom::Range(-100, 100))};
        // Three zeros would give a length of 0 and a division by zero below.
        if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
            d.x = 1.0f;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Brings any draw to a speed of 2.5: (30, 40, 0) has length 50 and becomes (1.5, 2, 0).
        chipVelocities[n] = BusterScaled(d, 2.5f / length);
        BusterLight(chip, point, 10);
        chip.SetSquare(0.8f);
        return;
    }
}

void DestBuster::UpdateSmokeRings()
{
    const float s = clock.step;
    if (ringSize < kBusterRingSizeLargest)
        ringSize += kBusterRingSizeStep;
    for (int32_t i = 0; i < kRings; ++i) {
        if (!BusterActive(smokeRings.quads[i * kRingQuads]))
            continue;
        // Decided before the radius shrinks, so a ring that drops below the limit is still laid
        // once more. At a step of 1 a ring of 4.5 goes to 3.7 and 2.9 and is put out in the third
        // update.
        const bool shrinks = ringRadii[i] > kBusterRingSmallest;
        if (shrinks)
            ringRadii[i] -= kBusterRingShrink * s;
        for (int32_t k = 0; k < kRingQuads; ++k) {
            EffectQuad& band = smokeRings.quads[i * kRingQuads + k];
            if (!shrinks) {
                band.flags &= ~EffectPrim::kEnabled;
                continue;
            }
            SetBand(band, i, ringDirections[k], ringDirections[k + 1], ringRadii[i]);
            if (i % 2 == 0)
                band.rotation.y -= kBusterBandTurn * s;
            else
                band.rotation.z -= kBusterBandTurn * s;
        }
    }
    smokeRings.Update();
}

void DestBuster::UpdateArcs()
{
    const float s = clock.step;
    for (int32_t i = 0; i < kArcs; ++i) {
        if (!BusterActive(arcs.quads[i * kArcQuads]))
            continue;
        for (int32_t k = 0; k < kArcQuads; ++k) {
            EffectQuad& band = arcs.quads[i * kArcQuads + k];
            if (i % 2 == 0)
                band.rotation.y -= kBusterBandTurn * s;
            else
                band.rotation.z -= kBusterBandTurn * s;
            // The four quads were lit with the same fade, so they reach 255 and 0 together and the
            // slot is freed as a whole.
            BusterFlare(band);
        }
    }
    arcs.Update();
}

void DestBuster::UpdateInflow()
{
    const float s = clock.step;
    // Each frame grows a puff by the root of 1.06: a tick of many frames grows it as that many frames would,
    // where a product with the frames would blow it up many-fold on a slow host.
    const float grow = std::pow(std::sqrt(1.06f), GameFrame.framesAsFloat);
    for (int32_t i = 0; i < kPuffs; ++i) {
        EffectQuad& puff = inflow.quads[i];
        if (!BusterActive(puff))
            continue;
        puff.Move(BusterScaled(inflowVelocities[i], s));
        // Corner 2 holds the size, as for the shrinking rings. At a step of 1 a puff travels for
        // about 77 frames and ends some nine times as large as it began.
        puff.SetSquare(puff.corners[2].x * grow);
        puff.AddRotationZ(i % 2 == 0 ? kBusterInflowTurn * s : -kBusterInflowTurn * s);
        const float dx = puff.position.x - anchor.x;
        const float dz = puff.position.z - anchor.z;
        // Only the level distance counts, since puffs do not change height. The limit grows with
        // the step, as the distance covered does, so a fast clock cannot carry a puff over the
        // anchor unnoticed.
        if (std::sqrt(dx * dx + dz * dz) < 4.0f * s)
            puff.flags &= ~EffectPrim::kEnabled;
    }
    inflow.Update();
}

void DestBuster::UpdateStreaks()
{
    for (int32_t q = 0; q < 2 * kStreaksPerHand; ++q) {
        EffectQuad& streak = streaks.quads[q];
        if (!BusterActive(streak))
            continue;
        streak.Move(streakVelocities[q]);
        BusterFlare(streak);
    }
    streaks.Update();
}

void DestBuster::UpdateBeams()
{
    if (!StrandsActive())
        return;
    strandScroll -= kBusterStrandScroll;
    // Keeps the scroll from 0 up to 1: 0.1 less 0.175 is -0.075, which becomes 0.925.
    if (strandScroll < 0.0f)
        strandScroll += 1.0f;
    const float q = strandScroll;
    for (int32_t h = 0; h < 2; ++h) {
        for (int32_t k = 0; k < kStrands; ++k) {
            // Each strand has its own quarter of the image: strand 2 takes v from 0.5 to 0.75.
            const float c = float(k) * 0.25f;
            for (int32_t j = 0; j < kSegments; ++j) {
                LaySegment(h, k, j);
                EffectQuad& segment = Segment(h, k, j);
                segment.SetUv(0, q, c + 0.25f);
                segment.SetUv(1, q, c);
                // A segment spans one whole image width, so its far edge matches the near edge of
                // the next. The coordinates go beyond 1, which counts on the image repeating in u.
                segment.SetUv(2, q + 1.0f, c);
                segment.SetUv(3, q + 1.0f, c + 0.25f);
                const Vec3 fromHand = {segment.position.x - handPositions[h].x,
                                       segment.position.y - handPositions[h].y,
                                       segment.position.z - handPositions[h].z};
                const float out = fromHand.x * fromHand.x + fromHand.y * fromHand.y + fromHand.z * fromHand.z;
                // Both sides are squared distances from the hand. Only the visible flag changes: a
                // segment past the ball stays enabled, keeps its fade and shows again when the
                // ball moves away.
                if (out <= handDistances[h])
                    segment.flags |= EffectPrim::kVisible;
                else
                    segment.flags &= ~EffectPrim::kVisible;
            }
        }
    }
    strands.Update();
}

void DestBuster::UpdateSparks()
{
    // sqrt(0.9): the speed a spark keeps from one update to the next.
    const float keep = std::sqrt(0.9f);
    for (int32_t p = 0; p < kSparkPairs; ++p) {
        EffectQuad& first = sparks.quads[2 * p];
        EffectQuad& second = sparks.quads[2 * p + 1];
        if (!BusterActive(first))
            continue;
        // Slowed before the move, the steps add up to a limit: a spark starting at 1.25 gets no
        // farther than about 23 units.
        sparkVelocities[p] = BusterScaled(sparkVelocities[p], keep);
        first.Move(sparkVelocities[p]);
        second.Move(sparkVelocities[p]);
        // The same course as BusterFlare, written out because the first quad's alpha decides for
        // both.
        if (first.GetAlpha() == 255.0f) {
            first.FadeTo(20, 0);
            second.FadeTo(20, 0);
        } else if (first.GetAlpha() == 0.0f) {
            first.flags &= ~EffectPrim::kEnabled;
            second.flags &= ~EffectPrim::kEnabled;
        }
    }
    sparks.Update();
}

void DestBuster::UpdateChips()
{
    const float keep = std::sqrt(0.9f);
    for (int32_t n = 0; n < kChips; ++n) {
        EffectQuad& chip = chips.quads[n];
        if (!BusterActive(chip))
            continue;
        // The same slowing as for the sparks, but from 2.5, so a chip can drift up to about 46
        // units.
        chipVelocities[n] = BusterScaled(chipVelocities[n], keep);
        chip.Move(chipVelocities[n]);
        BusterFlare(chip);
    }
    chips.Update();
}
