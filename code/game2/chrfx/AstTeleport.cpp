/*
 * Drives a teleport flash from one strength value t that climbs to 1, holds and falls back to 0.
 * Update derives t from the phase and its frame counter, then applies it to the model's alpha and
 * scale and passes it to AddBolts for the reach and colour of the lightning. The bolts belong to a
 * separate task made in Create, which is reached only while its handle is valid and is killed in
 * OnKill.
 */
#include "game2/chrfx/AstTeleport.h"

#include <algorithm>
#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/MetalElect.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kTeleportParked = 10000.0f;
constexpr int32_t kTeleportBoltFade = 4;
constexpr float kTeleportBoltDensity = 2.0f;

// A fraction 0 to 1 of the C library's generator.
float TeleportRandUnit()
{
    return float(CrtRand()) / float(kCrtRandMax);
}

} // namespace

AstTeleport* AstTeleport::Create(const Vec3& position)
{
    AstTeleport* flash = new AstTeleport();
    flash->centre = position;
    flash->model = CreateProjectileModelByName(ProjectileResourceTable("EFFECT_TELEPORT"), "TP.GM2", 0);
    if (flash->model != nullptr)
        flash->model->SetVisible(false);
    flash->bolts = MetalElect::Create();
    flash->boltsHandle = TaskHandle(flash->bolts);
    // Keeps the model far from the scene until the first update moves it to the centre.
    PlaceProjectileModel(flash->model, {kTeleportParked, kTeleportParked, kTeleportParked}, {0.0f, 0.0f, 0.0f});
    return flash;
}

void AstTeleport::Update()
{
    if (HandleKillRequest() || !EffectCanUpdate())
        return;
    started = 1;
    frameCounter += GameFrame.frames;
    float t = 0.0f;
    switch (phase) {
    case kSwell:
        // Taken before the counter is reset, so the tick that ends a phase still shows that
        // phase's final strength. Halfway through the swell t is 0.5, which gives alpha 127, scale
        // 0.5 and bolt colour (60, 100, 127).
        t = float(frameCounter) / float(kSwellFrames);
        if (frameCounter > kSwellFrames) {
            frameCounter = 0;
            phase = kHold;
        }
        break;
    case kHold:
        t = 1.0f;
        if (frameCounter > kHoldFrames) {
            frameCounter = 0;
            phase = kShrink;
        }
        break;
    case kShrink:
        t = 1.0f - float(frameCounter) / float(kShrinkFrames);
        if (frameCounter > kShrinkFrames) {
            frameCounter = 0;
            phase = kEnd;
        }
        break;
    // kEnd arrives here on the update after the shrink, and the return leaves that update without
    // new bolts.
    default:
        Kill();
        return;
    }
    // A phase's counter runs past its length on its last tick, by up to a tick's frames: the strength stays
    // within 0 .. 1, where it would wrap the model's alpha and turn its scale and the bolts' colours over.
    t = std::clamp(t, 0.0f, 1.0f);
    strength = t;
    AddBolts(t);
    if (model != nullptr) {
        model->SetPosition(centre.x, centre.y, centre.z);
        const float alpha = 255.0f * t;
        // The alpha takes the low byte and the colour above it stays white. The fraction is cut
        // off, so 127.5 becomes 127.
        model->SetColor(0xFFFFFF00u | (uint32_t(int32_t(alpha)) & 0xFFu));
        model->SetScale(t, t, t);
        model->UpdateMatrices(nullptr, false);
    }
}

void AstTeleport::AddBolts(float t)
{
    // The turned forward vector keeps its unit length, so each bolt ends exactly this far from the
    // centre, apart from rounding.
    const float r = kBoltReach * t;
    for (int32_t n = 0; n < 2; ++n) {
        const float yaw = float(CrtRand()) * kTwoPi / float(kCrtRandMax);
        const float pitch = float(CrtRand()) * kTwoPi / float(kCrtRandMax);
        Mtx34 turnY;
        Mtx34 turnX;
        Mtx34 turn;
        Mtx34MakeAxisRotation(&turnY, 'Y', yaw);
        Mtx34MakeAxisRotation(&turnX, 'X', pitch);
        Mtx34Concat(&turnX, &turnY, &turn);
        const Vec3 forward = {0.0f, 0.0f, 1.0f};
        Vec3 direction{};
        Mtx34MultVecSR(&turn, &forward, &direction);
        const Vec3 end = {centre.x + r * direction.x, centre.y + r * direction.y, centre.z + r * direction.z};
        // At strength 0 the end falls on the centre, and a bolt without length is not added.
        if (end.x == centre.x && end.y == centre.y && end.z == centre.z)
            continue;
        if (bolts == nullptr || !boltsHandle.IsValid())
            continue;
        const uint8_t colour[3] = {uint8_t(int32_t(120.0f * t)), uint8_t(int32_t(200.0f * t)),
                                   uint8_t(int32_t(255.0f * t))};
        // Gives widths from 1.0 down to 0.1, so no bolt is drawn with zero width.
        const float width = 1.0f - 0.9f * TeleportRandUnit();
        bolts->AddBolt(centre, end, colour, width, kTeleportBoltFade, kTeleportBoltDensity);
    }
}

void AstTeleport::Draw()
{
    if (started == 0 && model != nullptr)
        model->SetVisible(false);
}

void AstTeleport::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    // The bolt task can end before the flash does, so the handle is asked before the pointer is
    // used.
    if (bolts != nullptr && boltsHandle.IsValid())
        bolts->Kill();
    bolts = nullptr;
    boltsHandle = TaskHandle();
}
