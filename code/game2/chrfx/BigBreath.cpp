/*
 * Keeps a pool of puffs and moves them. Puff i is quad i in all three layers, with its age and
 * velocity at the same index, and layer 0 stands for the whole puff when a free slot is looked for
 * or a fade-out is due. Emit claims a slot and starts the fade-in; Update moves the puff, later
 * starts its fade-out and gives the slot back at alpha 0.
 */
#include "game2/chrfx/BigBreath.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "game2/model/ModelNode.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr const char* kBreathImages[BigBreath::kLayers] = {"big_breath01.BIN", "big_breath02.BIN",
                                                           "big_breath03.BIN"};
// Two updates together cost 1 percent of the speed: 3.25 falls to 3.2175.
const float kBreathDrag = std::sqrt(0.99f);
constexpr float kBreathSpin = 0.5f;
constexpr uint8_t kBreathInAlpha = 20;
constexpr uint16_t kBreathInFrames = 4;
constexpr uint16_t kBreathOutFrames = 60;

// One draw of -50 to 50 degrees, in radians.
float BreathSpreadAngle()
{
    return float(GameRandom::Below(101) - 50) * kRadiansPerDegree;
}

} // namespace

BigBreath* BigBreath::Create(ModelNode* node)
{
    BigBreath* breath = new BigBreath();
    breath->SetUp(node);
    return breath;
}

bool BigBreath::SetUp(ModelNode* node)
{
    ownerNode = node;
    for (int32_t l = 0; l < kLayers; ++l)
        layers[l].sprites.BindImage(FindEffectImage(kBreathImages[l]), 0);
    for (Layer& layer : layers)
        if (!layer.sprites.SetUpBatch(&layer.sprites.texture))
            return false;
    for (Layer& layer : layers) {
        layer.sprites.LinkAll(false, true);
        for (int32_t& age : layer.age)
            age = 0;
    }
    clock.flags |= EffectClock::kRunning;
    return true;
}

void BigBreath::Emit()
{
    int32_t i = 0;
    while (i < kPuffs && (layers[0].sprites.quads[i].flags & EffectPrim::kEnabled) != 0)
        ++i;
    if (i == kPuffs)
        return;
    // Without an owner node the identity stays, so the puff starts at the origin and heads roughly
    // along +Z.
    Mtx34 m{};
    Mtx34SetIdentity(&m);
    if (ownerNode != nullptr)
        ownerNode->GetMatrix(m);
    const Vec3 p = {m.m[0][3], m.m[1][3], m.m[2][3]};
    m.m[0][3] = m.m[1][3] = m.m[2][3] = 0.0f;
    const Vec3 forward = {0.0f, 0.0f, 1.0f};
    Vec3 ahead{};
    Mtx34MultVecSR(&m, &forward, &ahead);
    for (Layer& layer : layers) {
        EffectQuad& quad = layer.sprites.quads[i];
        quad.flags |= EffectPrim::kEnabled;
        quad.position = p;
        quad.SetSquare(kStartHalf);
        // Alpha starts at 1 because Update frees a quad it finds at alpha 0, which would end the
        // puff before its fade-in had begun.
        quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
        quad.FadeTo(kBreathInFrames, kBreathInAlpha);
        layer.age[i] = 0;
        const float a = BreathSpreadAngle();
        const float b = BreathSpreadAngle();
        const float c = BreathSpreadAngle();
        Mtx34 rx;
        Mtx34 ry;
        Mtx34 rz;
        Mtx34MakeAxisRotation(&rx, 'X', a);
        Mtx34MakeAxisRotation(&ry, 'Y', b);
        Mtx34MakeAxisRotation(&rz, 'Z', c);
        Mtx34 turn;
        // The turn applies X, then Y, then Z, about fixed axes rather than the node's own, because
        // ahead already points in the node's direction. Normalising the result afterwards keeps
        // any scale in the node's matrix out of the speed.
        Mtx34Concat(&rz, &ry, &turn);
        Mtx34Concat(&turn, &rx, &turn);
        Vec3 v{};
        Mtx34MultVecSR(&turn, &ahead, &v);
        const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        layer.velocity[i] = n > 0.0f ? Vec3{v.x / n * kSpeed, v.y / n * kSpeed, v.z / n * kSpeed} : Vec3{0, 0, 0};
    }
}

void BigBreath::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    for (int32_t i = 0; i < kPuffs; ++i) {
        if ((layers[0].sprites.quads[i].flags & EffectPrim::kEnabled) == 0)
            continue;
        for (Layer& layer : layers) {
            EffectQuad& quad = layer.sprites.quads[i];
            // Corner 2 doubles as the store of the current half size: 15 at the start, 21 after
            // ten updates.
            quad.SetSquare(quad.corners[2].x + kGrowth);
            Vec3& v = layer.velocity[i];
            v = {v.x * kBreathDrag, v.y * kBreathDrag, v.z * kBreathDrag};
            quad.Move(v);
            quad.AddRotationZ((i & 1) == 0 ? kBreathSpin : -kBreathSpin);
            layer.age[i] += 1;
        }
        for (Layer& layer : layers) {
            EffectQuad& quad = layer.sprites.quads[i];
            if (quad.color.a == 0.0f)
                quad.flags &= ~EffectPrim::kEnabled;
        }
        const EffectQuad& lead = layers[0].sprites.quads[i];
        // The age has just been raised, so this first holds in the puff's 40th update. Without the
        // fading test, each later update would start the 60 frames over.
        if (layers[0].age[i] > kDriftUpdates && (lead.flags & EffectPrim::kFading) == 0)
            for (Layer& layer : layers)
                layer.sprites.quads[i].FadeTo(kBreathOutFrames, 0);
    }
    for (Layer& layer : layers)
        layer.sprites.Update();
}

void BigBreath::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    BeginStandardDraw();
    for (Layer& layer : layers)
        layer.sprites.Draw();
    EndStandardDraw();
}

void BigBreath::OnKill()
{
    for (Layer& layer : layers)
        layer.sprites.ReleaseTexture();
}
