// The lighting's side of the graphics state: the per-tick view-space update of the table, the light
// assignment and light objects, the base state of model drawing and its end.
#include <cmath>

#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Lighting.h"
#include "game2/model/Matrix44.h"
#include "game2/model/ModelDrawState.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"

namespace Lighting {
namespace {

// Character lights keep within these of level and of the camera's heading.
constexpr float kCharacterElevation = 0.69813174f; // 40 degrees
constexpr float kCharacterHeading = 0.34906587f;   // 20 degrees
// Lights at infinity stand this far out along their direction.
constexpr float kSpecularDistance = -1.0e18f;
// Negative, so that the light stands opposite to where it shines: direction (0, 0, -1) puts it at
// z = 1.0e14, behind the camera.
constexpr float kSecondChannelDistance = -1.0e14f;

// Graphics constants of the channel controls, depth and alpha tests.
constexpr uint32_t kSourceRegister = 0;
constexpr uint32_t kDiffuseNone = 0;
constexpr uint32_t kDiffuseClamp = 2;
constexpr uint32_t kAttenuationSpot = 1;
constexpr uint32_t kAttenuationNone = 2;
constexpr uint32_t kCompareGreaterEqual = 6;
constexpr uint32_t kCompareAlways = 7;
constexpr uint32_t kDepthTestLessEqualWrite = 0x10301;
constexpr uint32_t kDepthTestLessEqual = 0x301;

// Indexed by light id. Bits 2 and 4 are left out; 4 belongs to the point light.
constexpr int32_t kLightBits[kAssignable] = {1, 8, 16, 32, 64, 128};

float Clamp(float v, float limit)
{
    return v > limit ? limit : v < -limit ? -limit : v;
}

// v must not be zero, since its length is the divisor. UpdateLightTable replaces zero directions
// before the call.
Vec3 Normalised(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

// Turns a character light toward the view: its elevation stays within 40 degrees of level and its heading
// within 20 degrees of the camera's, so the character stays lit from the front whatever way it faces.
Vec3 TurnTowardView(const Vec3& direction)
{
    const Vec3& eye = GcRender.cameraEye;
    const Vec3& target = GcRender.cameraTarget;
    Vec4 light, view;
    DirectionToEuler(light, {direction.x, direction.y, direction.z, 0.0f});
    DirectionToEuler(view, {target.x - eye.x, target.y - eye.y, target.z - eye.z, 0.0f});
    // The difference is brought back into -pi to pi before clamping, so that the turn goes the
    // short way. A light at 170 degrees and a view at -160 differ by 330, which becomes -30 and is
    // clamped to -20.
    float heading = light.x - view.x;
    if (heading >= kPi)
        heading -= 2.0f * kPi;
    else if (heading < -kPi)
        heading += 2.0f * kPi;
    const Vec4 angles = {view.x + Clamp(heading, kCharacterHeading), Clamp(light.y, kCharacterElevation), 0.0f,
                         0.0f};
    Matrix44 turned;
    Matrix44::RotateXYZ(turned, angles, kMatrix44Identity);
    return {turned.m[2][0], turned.m[2][1], turned.m[2][2]};
}

// Hands the six graphics lights to enabled entries in table order, so lower groups come first and
// a seventh enabled entry goes without. Ids, bits, character mask and key are rebuilt together
// before the assignment is marked valid.
void Assign()
{
    State& s = GetState();
    s.key = 0;
    s.characterMask = 0;
    int32_t given = 0;
    for (int32_t e = 0; e < kEntries; ++e) {
        LightEntry& entry = s.entries[e];
        const int32_t group = e / kPerGroup;
        if (entry.enabled == 0 || given == kAssignable) {
            entry.lightId = -1;
            entry.lightBit = -1;
            continue;
        }
        entry.lightId = given;
        entry.lightBit = kLightBits[given];
        if (group <= 2)
            s.characterMask |= uint32_t(entry.lightBit);
        // Each code fits in 5 bits, and six of them in 30. Entry 5 with only stgCancel set gives
        // (8 | 1) x 2 | 1 = 19, and as the second light it is shifted by 5 to 608.
        const uint32_t code = (uint32_t(entry.stgCancel != 0 ? 8 : 0) | uint32_t(entry.chrCancel != 0 ? 4 : 0) |
                               uint32_t(e % kPerGroup)) * 2 | uint32_t(group);
        s.key |= code << (5 * given);
        ++given;
    }
    s.assignmentValid = 1;
}

void BuildAmbientTable()
{
    State& s = GetState();
    for (int32_t e = 0; e < 16; ++e)
        for (int c = 0; c < 4; ++c) {
            // A set bit of e leaves that slot out. With red 64 in slot 0 and 32 in slot 1 as the
            // only slots on, entry 0 holds 96, entry 1 holds 32 and entry 3 holds 0.
            uint32_t sum = 0;
            for (int32_t slot = 0; slot < 4; ++slot)
                if (s.ambient[slot].enabled != 0 && (e & (1 << slot)) == 0)
                    sum += s.ambient[slot].rgba[c];
            s.ambientTable[e][c] = uint8_t(sum > 255 ? 255 : sum);
        }
}

void BuildLightObject(LightEntry& entry, int32_t group)
{
    GxLightObj& light = entry.lightObject;
    const Vec3& d = entry.viewDirection;
    if (group == 3) {
        GxInitSpecularDirection(light, d.x, d.y, d.z);
        // The constant and quadratic distance terms add up to 1 whatever the shininess: 32 gives
        // 16, 0 and -15.
        GxInitLightAttenuation(light, 0.0f, 0.0f, 1.0f, entry.shininess / 2.0f, 0.0f, 1.0f - entry.shininess / 2.0f);
        return;
    }
    const Vec3& p = entry.viewPosition;
    GxInitLightPosition(light, p.x, p.y, p.z);
    GxInitLightDirection(light, d.x, d.y, d.z);
    // The cone is taken in radians: its cosine bounds the lit angle.
    GxInitLightSpot(light, entry.coneAngle, uint32_t(entry.spotFunction));
    GxInitLightDistAttenuation(light, entry.distance, entry.brightness, uint32_t(entry.distanceFunction));
}

// The average lit colour of the directional lights that tint characters, white without any.
uint32_t CharacterTint()
{
    const State& s = GetState();
    const bool specialScene = DaRidiziVude::demo != nullptr && DaRidiziVude::demo->DataKind() == 9;
    uint32_t sum[3] = {}, count = 0;
    for (int32_t index = 0; index < kPerGroup; ++index) {
        const LightEntry& entry = s.entries[index];
        // Entry 3 counts whenever it is on. The others need characterLight, and with data kind 9
        // they do not count at all.
        if (entry.enabled == 0 || !(index == 3 || (entry.characterLight != 0 && !specialScene)))
            continue;
        uint8_t lit[4];
        entry.ComputeLitColour(lit);
        for (int c = 0; c < 3; ++c)
            sum[c] += lit[c];
        ++count;
    }
    if (count == 0)
        return 0xFFFFFFFFu;
    // The sums are of bytes, so an average stays within 255 and cannot spill into the next
    // component: 255 and 128 give 191.
    return (sum[0] / count) << 24 | (sum[1] / count) << 16 | (sum[2] / count) << 8 | 0xFF;
}

void ApplyBaseState(bool withCull)
{
    GcCache.force = 0;
    GcDropStateCaches();
    GcSetDrawState(0, 3, 1, 0, 1);
    if (GcZModeLock == 0)
        GcSetZMode(kDepthTestLessEqualWrite);
    if (withCull && GcModelCullLock == 0)
        GcSetCullMode(0);
    GxMarkTexMatrixState();
    const uint32_t mask = GetState().characterMask;
    GcSetChanCtrl(0, false, kSourceRegister, kSourceRegister, mask, kDiffuseClamp, kAttenuationSpot);
    GcSetChanCtrl(2, false, kSourceRegister, kSourceRegister, mask, kDiffuseNone, kAttenuationNone);
    GcSetChanAmbColor(4, 0x000000FF);
    GcSetChanMatColor(4, 0x808080FF);
    // Pixels with an alpha below 32 are dropped; the second comparison passes at any value.
    GcSetAlphaCompare(kCompareGreaterEqual, 32, 0, kCompareAlways, 0);
}

} // namespace

// Prepares the view-space values from which BuildLightObject makes the light objects, so it has to
// run before ApplyLightSet whenever the camera or a light has moved. Entries without a graphics
// light are passed over.
void UpdateLightTable()
{
    State& s = GetState();
    const Mtx34& view = GcRender.view;
    for (int32_t e = 0; e < kEntries; ++e) {
        LightEntry& entry = s.entries[e];
        if (entry.lightId < 0)
            continue;
        const int32_t group = e / kPerGroup;
        Vec3& d = entry.direction;
        if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
            d = group == 3 ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
        // d refers to the table, so the normalised or turned direction replaces the stored one,
        // and the next call starts from it.
        d = Normalised(d);
        if (group == 0 && entry.characterLight != 0)
            d = TurnTowardView(d);
        if (group == 4) {
            // Second-channel lights are fixed to the camera: their direction is already a view direction.
            entry.viewDirection = d;
            entry.viewPosition = {kSecondChannelDistance * d.x, kSecondChannelDistance * d.y,
                                  kSecondChannelDistance * d.z};
        } else {
            Mtx34MultVec(&view, &entry.position, &entry.viewPosition);
            // The direction goes through the matrix without its translation, which must shift
            // positions only.
            Mtx34MultVecSR(&view, &d, &entry.viewDirection);
        }
        entry.ComputeLitColour(entry.litColour);
    }
}

void ApplyLightSet()
{
    ApplyBaseState(true);
    State& s = GetState();
    if (s.assignmentValid == 0)
        Assign();
    BuildAmbientTable();
    for (int32_t e = 0; e < kEntries; ++e)
        if (s.entries[e].lightId >= 0)
            BuildLightObject(s.entries[e], e / kPerGroup);
    // The rebuilt light objects are not loaded yet; 0 makes the next LoadLights with mode 1 or 2
    // load them.
    s.loadedMode = 0;
    SetTintSlot(0, true, CharacterTint());
}

void LoadLights(int32_t mode)
{
    State& s = GetState();
    if (mode == s.loadedMode)
        return;
    for (const LightEntry& entry : s.entries) {
        if (entry.lightId < 0)
            continue;
        GxLightObj light = entry.lightObject;
        // A character light is loaded white; CharacterTint is what reads its colour.
        if (entry.characterLight != 0)
            GxInitLightColor(light, {255, 255, 255, 255});
        else
            GxInitLightColor(light, {entry.litColour[0], entry.litColour[1], entry.litColour[2], entry.litColour[3]});
        GxLoadLightObj(light, uint32_t(entry.lightBit));
    }
    s.loadedMode = mode;
}

void LoadPointLight()
{
    const PointLight& point = GetState().point;
    GxLightObj light{};
    Vec3 position;
    // Uses the view matrix of this moment, so a camera change needs a new load.
    Mtx34MultVec(&GcRender.view, &point.position, &position);
    GxInitLightPosition(light, position.x, position.y, position.z);
    GxInitLightColor(light, {point.rgba[0], point.rgba[1], point.rgba[2], point.rgba[3]});
    // Gives a falloff of 1 / (1 + (distance / radius) squared), half strength at the radius; a
    // radius of 100 makes k2 0.0001. A radius of 0 or less leaves the light without falloff and
    // avoids the division by zero.
    const float k2 = point.radius > 0.0f ? 1.0f / (point.radius * point.radius) : 0.0f;
    GxInitLightAttenuation(light, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, k2);
    GxLoadLightObj(light, kPointLightBit);
}

void ApplyPointLightOnly()
{
    ApplyBaseState(false);
    if (GetState().point.enabled != 0)
        LoadPointLight();
}

void Disable()
{
    ModelDraw.ClearMeshMemory();
    GcSetZMode(kDepthTestLessEqual);
    GcSetAlphaCompare(kCompareAlways, 0, 0, kCompareAlways, 0);
    if (GcModelCullLock == 0)
        GcSetCullMode(0);
    GcSetDrawState(0, 3, 1, 0, 1);
    GcCache.force = 1;
}

void EnableHeld()
{
    ApplyLightSet();
    ApplyPointLightOnly();
    // Loaded without the enabled test that ApplyPointLightOnly makes, so the graphics light is set
    // up in either case. Only then is the flag set that makes later colour or switch changes
    // reload it at once.
    LoadPointLight();
    ModelDraw.shadowTextureRender = 1;
}

void DisableHeld()
{
    Disable();
    ModelDraw.shadowTextureRender = 0;
}

} // namespace Lighting
