/*
 * Builds a wall of hexagons ahead of a given origin and throws one burst of rays and sparks from
 * the wall's centre. SetUp fixes position and yaw, then fills the three quad layers; Update slows
 * and moves the burst while the wall stands still. Alpha doubles as the state: a ray or spark at
 * 255 begins to fade out and one at 0 is switched off. End fades everything, and the first hexagon
 * reaching alpha 0 is what requests the kill.
 */
#include "game2/chrfx/DestMunt.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/chrfx/EffectTurns.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kMuntAhead = 12.0f;
constexpr float kMuntHexHalf = 2.0f;
constexpr float kMuntBurstSpeed = 2.5f;
constexpr float kMuntNeedleHalfWidth = 0.1f;
constexpr float kMuntSparkHalf = 0.2f;
constexpr uint16_t kMuntWallFadeIn = 20;
constexpr uint16_t kMuntBurstFadeIn = 10;
constexpr uint16_t kMuntBurstFadeOut = 20;
constexpr uint16_t kMuntWallFadeOut = 40;
constexpr uint16_t kMuntEndBurstFade = 10;

// The rows of the wall from the top: hexagons in the row and height above the centre. Rows of 4 sit at
// -6, -2, 2, 6 along the wall, rows of 5 at -8, -4, 0, 4, 8.
constexpr struct {
    int32_t count;
    float height;
} kMuntRows[] = {{4, 10.0f}, {5, 7.5f}, {4, 5.0f}, {5, 2.5f}, {4, 0.0f}, {5, -2.5f}, {4, -5.0f}};

void PlayMuntSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

float RandomMuntDegrees()
{
    return float(GameRandom::Below(361));
}

// The enabled flag also marks a quad as in use: the emitters fill only quads without it, and the
// movers skip those.
bool MuntQuadActive(const EffectQuad& quad)
{
    return (quad.flags & EffectPrim::kEnabled) != 0;
}

void SetMuntQuadActive(EffectQuad& quad, bool active)
{
    quad.flags = active ? quad.flags | EffectPrim::kEnabled : quad.flags & ~EffectPrim::kEnabled;
}

} // namespace

DestMunt* DestMunt::Create(const Vec3& origin, float yaw)
{
    DestMunt* munt = new DestMunt();
    munt->SetUp(origin, yaw);
    return munt;
}

bool DestMunt::SetUp(const Vec3& origin, float facing)
{
    ended = 0;
    yaw = facing;
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', yaw);
    const Vec3 ahead = TurnVector(turn, {0.0f, 0.0f, kMuntAhead});
    position = {origin.x + ahead.x, origin.y + ahead.y, origin.z + ahead.z};
    hexagons.BindImage(FindEffectImage("counter-hexagon01.BIN"), 0);
    if (!hexagons.SetUpBatch(&hexagons.texture))
        return false;
    hexagons.LinkAll(false, false);
    rays.BindImage(FindEffectImage("counter-flash02.BIN"), 0);
    sparks.BindImage(FindEffectImage("counter-flash01.BIN"), 0);
    if (!rays.SetUpBatch(&rays.texture) || !sparks.SetUpBatch(&sparks.texture))
        return false;
    rays.LinkAll(false, false);
    for (int32_t i = 0; i < kSparks; ++i) {
        sparks.Link(i, false, true);
        EffectQuad& quad = sparks.quads[i];
        // The image holds two pictures side by side: even sparks take u from 0 to 0.5, odd ones
        // from 0.5 to 1.
        const float left = (i & 1) == 0 ? 0.0f : 0.5f;
        quad.SetUv(0, left, 1.0f);
        quad.SetUv(1, left, 0.0f);
        quad.SetUv(2, left + 0.5f, 0.0f);
        quad.SetUv(3, left + 0.5f, 1.0f);
    }
    // These three read position, and the wall also yaw, so both must be set by now.
    LayoutHexagons();
    EmitRays();
    EmitSparks();
    clock.flags |= EffectClock::kRunning;
    PlayMuntSound(kFirstSound);
    PlayMuntSound(kSecondSound);
    return true;
}

// The wall is turned by computing turned corners and a turned sideways axis, not through the
// quads' rotation. A turn about Y leaves that axis level, so only x and z take the offset and the
// row alone decides the height.
void DestMunt::LayoutHexagons()
{
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', yaw);
    const Vec3 along = TurnVector(turn, {1.0f, 0.0f, 0.0f});
    const float h = kMuntHexHalf;
    const Vec3 corners[4] = {TurnVector(turn, {-h, -h, 0}), TurnVector(turn, {-h, h, 0}), TurnVector(turn, {h, h, 0}),
                             TurnVector(turn, {h, -h, 0})};
    // Runs on across the rows: 4 + 5 + 4 + 5 + 4 + 5 + 4 uses quads 0 to 30, so the layer must
    // hold at least 31. Changing kMuntRows changes that need.
    int32_t n = 0;
    for (const auto& row : kMuntRows) {
        const float first = row.count == 4 ? -6.0f : -8.0f;
        for (int32_t j = 0; j < row.count; ++j, ++n) {
            EffectQuad& quad = hexagons.quads[n];
            const float offset = first + 4.0f * float(j);
            SetMuntQuadActive(quad, true);
            quad.SetPosition({position.x + along.x * offset, position.y + row.height, position.z + along.z * offset});
            for (uint8_t c = 0; c < 4; ++c)
                quad.SetCorner(c, corners[c].x, corners[c].y, corners[c].z);
            // Alpha begins at 1, not 0, because Update takes alpha 0 on the first hexagon as the
            // end of the effect and would request the kill at once.
            quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
            // A random target of 60 to 255 gives the panels uneven brightness; 60 + 195 just fits
            // the byte.
            quad.FadeTo(kMuntWallFadeIn, uint8_t(60 + GameRandom::Below(196)));
        }
    }
}

// Ray k owns quads 2k and 2k + 1 and the velocity rayVelocity[k]. The two quads are switched,
// moved and faded together, so checking the first is enough to know whether the pair is free.
void DestMunt::EmitRays()
{
    const float t0 = kMuntNeedleHalfWidth;
    for (int32_t k = 0; k < kRays; ++k) {
        if (MuntQuadActive(rays.quads[2 * k]))
            continue;
        Vec3 angles;
        angles.x = RandomMuntDegrees();
        angles.y = RandomMuntDegrees();
        angles.z = RandomMuntDegrees();
        // The needle lies along its own Z axis and the velocity is that axis turned by the same
        // angles, so it flies lengthwise.
        rayVelocity[k] = TurnVector(TurnXyzDegrees(angles), {0.0f, 0.0f, kMuntBurstSpeed});
        // Half the needle's length, 6.1 to 6.2, against a half width of 0.1.
        const float t = 6.0f + float(100 + GameRandom::Below(101)) * 0.001f;
        for (int32_t q = 0; q < 2; ++q) {
            EffectQuad& quad = rays.quads[2 * k + q];
            SetMuntQuadActive(quad, true);
            quad.SetPosition(position);
            quad.rotation = angles;
            quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
            quad.FadeTo(kMuntBurstFadeIn, 255);
        }
        // One quad lies in the XZ plane and the other in YZ, crossing along Z, so the needle does
        // not vanish when one of them is seen edge-on.
        EffectQuad& flat = rays.quads[2 * k];
        flat.SetCorner(0, t0, 0, -t);
        flat.SetCorner(1, -t0, 0, -t);
        flat.SetCorner(2, -t0, 0, t);
        flat.SetCorner(3, t0, 0, t);
        EffectQuad& upright = rays.quads[2 * k + 1];
        upright.SetCorner(0, 0, -t0, -t);
        upright.SetCorner(1, 0, t0, -t);
        upright.SetCorner(2, 0, t0, t);
        upright.SetCorner(3, 0, -t0, t);
    }
}

void DestMunt::EmitSparks()
{
    for (int32_t i = 0; i < kSparks; ++i) {
        EffectQuad& quad = sparks.quads[i];
        if (MuntQuadActive(quad))
            continue;
        Vec3 d;
        d.x = float(GameRandom::Below(201) - 100);
        d.y = float(GameRandom::Below(201) - 100);
        d.z = float(GameRandom::Below(201) - 100);
        const Vec3 unit = UnitOrPlusX(d);
        sparkVelocity[i] = {unit.x * kMuntBurstSpeed, unit.y * kMuntBurstSpeed, unit.z * kMuntBurstSpeed};
        SetMuntQuadActive(quad, true);
        quad.SetPosition(position);
        quad.SetSquare(kMuntSparkHalf);
        // As with the rays, a start at alpha 0 would make the first move pass switch the quad off
        // before it had faded in.
        quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
        quad.FadeTo(kMuntBurstFadeIn, 255);
    }
}

// Update calls this again on every update past kEndCounter; the flag keeps the fades from being
// ordered anew each time. The burst gets 10 against the wall's 40, so it is gone before the wall
// is.
void DestMunt::End()
{
    if (ended != 0)
        return;
    ended = 1;
    hexagons.FadeOut(kMuntWallFadeOut);
    rays.FadeOut(kMuntEndBurstFade);
    sparks.FadeOut(kMuntEndBurstFade);
}

void DestMunt::MoveRays()
{
    // About 0.922 per update, which makes 0.85 over two: a speed of 2.5 falls to about 2.30 and
    // then 2.125.
    const float slow = std::sqrt(0.85f);
    for (int32_t k = 0; k < kRays; ++k) {
        EffectQuad& first = rays.quads[2 * k];
        EffectQuad& second = rays.quads[2 * k + 1];
        if (!MuntQuadActive(first))
            continue;
        Vec3& v = rayVelocity[k];
        v = {v.x * slow, v.y * slow, v.z * slow};
        first.Move(v);
        second.Move(v);
        // The exact comparisons rely on a fade landing precisely on its target. Values in between
        // match neither branch, so a fade under way is left to run.
        if (first.GetAlpha() == 255.0f) {
            first.FadeTo(kMuntBurstFadeOut, 0);
            second.FadeTo(kMuntBurstFadeOut, 0);
        } else if (first.GetAlpha() == 0.0f) {
            SetMuntQuadActive(first, false);
            SetMuntQuadActive(second, false);
        }
    }
    rays.Update();
}

// Same slowing and fade steps as MoveRays, but with one quad and one velocity per spark. The
// layer's own update follows the loop, so a fade ordered here starts in the same pass.
void DestMunt::MoveSparks()
{
    const float slow = std::sqrt(0.85f);
    for (int32_t i = 0; i < kSparks; ++i) {
        EffectQuad& quad = sparks.quads[i];
        if (!MuntQuadActive(quad))
            continue;
        Vec3& v = sparkVelocity[i];
        v = {v.x * slow, v.y * slow, v.z * slow};
        quad.Move(v);
        if (quad.GetAlpha() == 255.0f)
            quad.FadeTo(kMuntBurstFadeOut, 0);
        else if (quad.GetAlpha() == 0.0f)
            SetMuntQuadActive(quad, false);
    }
    sparks.Update();
}

void DestMunt::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    // One hexagon can speak for the wall because End fades the whole layer over one length. The
    // test comes before the layer's update, so the kill is requested on the update after alpha has
    // reached 0.
    if (hexagons.quads[0].GetAlpha() == 0.0f) {
        killRequest = 1;
        return;
    }
    if (clock.counter >= kEndCounter)
        End();
    hexagons.Update();
    MoveRays();
    MoveSparks();
}

void DestMunt::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    BeginStandardDraw();
    hexagons.Draw();
    rays.Draw();
    sparks.Draw();
    EndStandardDraw();
}

void DestMunt::OnKill()
{
    hexagons.ReleaseTexture();
    rays.ReleaseTexture();
    sparks.ReleaseTexture();
}
