/*
 * Shows a widening split in the picture along a slash, using two quads that sample the frame copy
 * in opposite directions. SetUp derives the slash's axes and screen angle, builds the quads and
 * starts the companion effects. Update enlarges the shift, rewrites the copy coordinates and, once
 * the opening time is over, starts the fade that leads to the kill request. OnKill also ends the
 * bolt task if it still exists.
 */
#include "game2/chrfx/SpaceSlash.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/HitSlash.h"
#include "game2/effect/MetalElect.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kSlashNearZero = 0.0001f;
constexpr float kSlashHalfWidth = 1.5f;
constexpr float kSlashHalfLength = 20.0f;

Vec3 SlashSub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 SlashCross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The unit vector of v; fallback when v is nearly zero.
Vec3 SlashUnit(const Vec3& v, const Vec3& fallback)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The negated comparison sends a length that is not a number to the fallback as well.
    if (!(length > kSlashNearZero))
        return fallback;
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

SpaceSlash* SpaceSlash::Create(const Vec3& at, const Vec3& p0, const Vec3& p1, const Vec3& p2, int32_t value)
{
    SpaceSlash* slash = new SpaceSlash();
    if (!slash->SetUp(at, p0, p1, p2, value)) {
        slash->Kill();
        return nullptr;
    }
    return slash;
}

// The angle is measured from the screen's positive y axis, with the sign of dx choosing the side:
// a step of (10, 0) gives a quarter turn, and (-10, 0) gives minus a quarter turn.
float SpaceSlash::ScreenAngle(const Vec3& p1, const Vec3& p2)
{
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, depth = 0.0f;
    GcWorldToScreen(p1, &x1, &y1, &depth);
    GcWorldToScreen(p2, &x2, &y2, &depth);
    const float dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) < kSlashNearZero && std::fabs(dy) < kSlashNearZero)
        return 0.0f;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Rounding can push the quotient just past 1 in size, where acos has no result, so it is
    // clamped first.
    float a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dy / length)));
    if (dx < 0.0f)
        a = -a;
    // A step along negative y gives exactly half a turn; it is folded to the negative end so that
    // the range stays half open.
    if (a >= kPi)
        a -= kTwoPi;
    return a;
}

bool SpaceSlash::SetUp(const Vec3& at, const Vec3& p0, const Vec3& p1, const Vec3& p2, int32_t value)
{
    points[0] = p0;
    points[1] = p1;
    points[2] = p2;
    slashDirection = SlashUnit(SlashSub(p2, p1), {1, 0, 0});
    // If the three points lie on one line the cross product vanishes and the vertical axis stands
    // in. The side vector has its own fallback, in case that axis runs along the slash.
    planeNormal = SlashUnit(SlashCross(SlashSub(p1, p0), SlashSub(p2, p0)), {0, 1, 0});
    side = SlashUnit(SlashCross(planeNormal, slashDirection), {0, 0, 1});
    planeDistance = planeNormal.x * p0.x + planeNormal.y * p0.y + planeNormal.z * p0.z;
    centre = at;
    hitValue = value;
    // A failure leaves before the hit slash and the bolts are started, so no companion effect
    // outlives a tear that was never shown.
    if (!layer.SetUp("Effect\\SwordLaser.BIN"))
        return false;
    angle = ScreenAngle(p1, p2);
    // The halves meet at x = 0, each 1.5 wide and 40 long. Their u ranges meet at 0.5 too, so the
    // sword texture runs unbroken across the seam.
    static constexpr float kCorners[2][4][2] = {
        {{-kSlashHalfWidth, -kSlashHalfLength}, {-kSlashHalfWidth, kSlashHalfLength}, {0, kSlashHalfLength},
         {0, -kSlashHalfLength}},
        {{0, -kSlashHalfLength}, {0, kSlashHalfLength}, {kSlashHalfWidth, kSlashHalfLength},
         {kSlashHalfWidth, -kSlashHalfLength}}};
    static constexpr float kU[2][2] = {{1.0f, 0.5f}, {0.5f, 0.0f}};
    static constexpr float kV[4] = {1, 0, 0, 1};
    for (int32_t q = 0; q < 2; ++q) {
        EffectQuad2Uv& quad = layer.quads[q];
        quad.SetPosition(centre);
        quad.color = {255, 255, 255, 255};
        quad.SetRotation(0.0f, 0.0f, angle / kRadiansPerDegree);
        for (uint8_t c = 0; c < 4; ++c) {
            quad.SetCorner(c, kCorners[q][c][0], kCorners[q][c][1], 0.0f);
            quad.SetUv(c, c < 2 ? kU[q][0] : kU[q][1], kV[c]);
        }
    }
    // This reads each quad's position, corners and rotation, so it must follow the loop that sets
    // them. A zero shift starts the tear closed.
    PlaceCopyCoordinates(0.0f, 0.0f);
    clock.flags |= EffectClock::kRunning;
    scale = kStartScale;
    // The unsigned copy keeps a set top bit from being extended by the shifts: 0xFF804020 becomes
    // 255, 128, 64, 32.
    const uint32_t word = uint32_t(value);
    const uint8_t colour[4] = {uint8_t(word >> 24), uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)};
    HitSlash::Spawn(centre, p1, p0, p2, p0, colour);
    bolts = MetalElect::Create();
    // The bolt task can end on its own, so the handle is kept beside the pointer and asked before
    // the pointer is used.
    boltsHandle = TaskHandle(bolts);
    return true;
}

void SpaceSlash::PlaceCopyCoordinates(float shiftU, float shiftV)
{
    for (int32_t q = 0; q < 2; ++q) {
        EffectQuad2Uv& quad = layer.quads[q];
        const float sign = q == 0 ? 1.0f : -1.0f;
        for (uint8_t c = 0; c < 4; ++c) {
            const EffectUv at = FrameCopyCoordinate(FacingCornerPosition(quad.position, quad.corners[c], quad.rotation.z));
            quad.SetUv2(c, at.u + sign * shiftU, at.v + sign * shiftV);
        }
    }
}

void SpaceSlash::Update()
{
    if (HandleKillRequest() || (clock.flags & EffectClock::kPaused) != 0)
        return;
    clock.Advance();
    EffectQuad2Uv& lead = layer.quads[0];
    // Fades are started on the whole layer, so the alpha of quad 0 stands for both.
    if (lead.GetAlpha() == 0.0f) {
        killRequest = 1;
        return;
    }
    // Twenty updates multiply the scale by 1.35 to the tenth power, about 20, taking it from 0.001
    // to roughly 0.02. It keeps growing during the fade.
    scale *= kGrowth;
    // The step is turned by the quad's roll, so the halves part across the slash whatever its
    // angle on the screen.
    const Vec3 shift = FacingCornerPosition({0, 0, 0}, {scale, 0, 0}, lead.rotation.z);
    PlaceCopyCoordinates(shift.x, shift.y);
    // Requiring full alpha starts the fade once; as soon as alpha has dropped, later updates do
    // not restart it.
    if (lead.GetAlpha() == 255.0f && clock.counter >= kOpenUntil)
        layer.FadeOut(kFadeFrames);
    layer.Update();
}

void SpaceSlash::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    layer.Draw();
    EffectDrawEnd();
}

void SpaceSlash::OnKill()
{
    layer.ReleaseTexture();
    if (boltsHandle.IsValid())
        bolts->Kill();
    bolts = nullptr;
    boltsHandle = TaskHandle();
}
