// The blade's effect objects: the beam between the blade's two ends, the sword trail behind it, the auras,
// the beam's colour and length and the glow of the blade model's nodes. The post-move update drives them
// every frame; the set-motion loader makes them once the blade and its set are in.
#include <cmath>

#include "game2/effect/EffectServices.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/player/AttackData.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kLeftBladeSlot = 8;
constexpr int32_t kUntexturedSet = 4;
// The trail remembers as many blade positions as the player's other sword trail.
constexpr int32_t kTrailHistory = 20;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBeamAlpha = 64;
// The beam colour of motion sets 0 to 5, red in the top byte.
constexpr uint32_t kSetColours[6] = {0x5AFF5A40u, 0x5A5AFF40u, 0xFA1E1440u, 0xFF5A5A40u, 0xC880FF40u, 0xE632E640u};

// The trail step's hand numbers: 3 the right blade, 2 the left.
constexpr int32_t kLeftHand = 2;
constexpr int32_t kLowAttack = 1;
// Frame-info channel 0 of the body's motion: the slash's widest phase, and its long one.
constexpr int32_t kWidePhase = 2;
constexpr int32_t kLongPhase = 3;
// The weapon's bone effect that glows inside the hit window.
constexpr int32_t kGlowEffect = 35;
constexpr float kGlowStep = 1.0f / 30.0f;

Vec3 NodeWorld(Model& model, ModelNode* node)
{
    const Mtx34& world = model.GetNodeMatrix(node, true);
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

// Slot 8's effects sit at index 1, everything else at index 0.
int32_t EffectIndexOfSlot(int32_t slot)
{
    return slot == kLeftBladeSlot ? 1 : 0;
}

} // namespace

void Player::CreateBladeEffects(int32_t slot)
{
    if (slot != 0 && slot != kLeftBladeSlot)
        return;
    const int32_t index = EffectIndexOfSlot(slot);
    Model* weapon = equipSlots[slot].model;
    const int32_t set = GetMotionSet();
    const bool hasEnds =
        weapon != nullptr && weapon->FindNodeByName("LASERT") != nullptr && weapon->FindNodeByName("LASERB") != nullptr;
    if (PlayerFrame::Character() != kSecondCharacter && hasEnds && bladeTrails[index] == nullptr) {
        bladeTrails[index] = GetBladeEffectMaker().CreateSwordLaser(nullptr);
        if (bladeTrails[index] != nullptr) {
            const bool bound = set == 0 || set == 3 || set == 5;
            bladeTrails[index]->Attach(weapon, "LASERT", "LASERB", bound ? "LASER" : nullptr);
            // A new beam starts dark; the lit state is given again by the frames that follow.
            SetBladeLit(false);
        }
    }
    if (bladeTracks[index] != nullptr)
        return;
    SwordTrailEffect* trail = GetBladeEffectMaker().CreateSwordTrail(kTrailHistory);
    bladeTracks[index] = trail;
    if (trail == nullptr)
        return;
    trail->SetFlags(SwordTrailEffect::kRollingHistory | SwordTrailEffect::kAlphaGradient | SwordTrailEffect::kTailErase,
                    SwordTrailEffect::kDistortion);
    trail->SetColourAlpha(kWhite, 255);
    GcTexture::Release(&trailTexture);
    trailTexture = GcTexture();
    if (set == kUntexturedSet || setMotionFile == nullptr) {
        trail->SetTexture(nullptr);
        return;
    }
    // The set's list (the second character's own) carries the trail's image beside its motions.
    RslTable* list = RslTable::Open(setMotionFile, setMotionLength);
    const int32_t item = list != nullptr ? list->IndexOfItem("TEXTURE") : -1;
    const uint32_t size = item >= 0 ? list->GetItemSize(item) : 0;
    if (size >= kGcTextureHeaderSize)
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(list->GetItemData(item)), &trailTexture, 0, 1, 0, false,
                                 size);
    // Without its image the trail keeps the untextured look: white at full alpha under additive blending, it
    // would otherwise draw a solid sheet where the fade along its length and the tail erase give a streak.
    if (trailTexture.image == nullptr) {
        trail->SetTexture(nullptr);
        return;
    }
    trail->SetTexture(&trailTexture);
    // The textured look neither fades in along its length nor erases its tail: its image does.
    trail->SetFlags(0, SwordTrailEffect::kAlphaGradient | SwordTrailEffect::kTailErase);
}

void Player::CreateBladeAura(int32_t slot)
{
    if (PlayerFrame::Character() == kSecondCharacter) {
        KillBladeAura(0);
        KillBladeAura(1);
        SetBladeFlashVisible(true);
        return;
    }
    if (slot != 0 && slot != kLeftBladeSlot)
        return;
    const int32_t index = EffectIndexOfSlot(slot);
    Model* weapon = equipSlots[slot].model;
    const bool wanted = slot == 0 || GetMotionSet() == 3;
    if (bladeAuras[index] == nullptr && wanted && weapon != nullptr)
        bladeAuras[index] = GetEffectMaker().CreateBladeAura(weapon);
    if (BladeAuraEffect* aura = bladeAuras[index]) {
        aura->StartAura();
        aura->SetAuraShown(true);
    }
}

void Player::KillBladeAura(int32_t index)
{
    if (index < 0 || index > 1 || bladeAuras[index] == nullptr)
        return;
    bladeAuras[index]->Kill();
    bladeAuras[index] = nullptr;
}

void Player::ChargeBladeAuras(bool rekindle)
{
    for (int32_t index = 0; index < 2; ++index) {
        BladeAuraEffect* aura = bladeAuras[index];
        if (aura == nullptr)
            continue;
        aura->SetChargedLook(true);
        Model* weapon = equipSlots[index == 1 ? kLeftBladeSlot : 0].model;
        ModelNode* tip = weapon != nullptr ? weapon->FindNodeByName("LASERT") : nullptr;
        if (rekindle && tip != nullptr)
            aura->Rekindle(NodeWorld(*weapon, tip));
        aura->SetAuraShown(true);
        aura->SetAuraActive(true);
    }
}

void Player::RestartBladeAuras()
{
    for (BladeAuraEffect* aura : bladeAuras) {
        if (aura == nullptr)
            continue;
        aura->StartAura();
        aura->SetAuraShown(true);
        aura->SetAuraActive(false);
        aura->SetChargedLook(false);
    }
}

void Player::DimBladeAuras()
{
    for (BladeAuraEffect* aura : bladeAuras) {
        if (aura == nullptr)
            continue;
        aura->SetAuraShown(false);
        aura->SetAuraActive(false);
        aura->SetChargedLook(false);
    }
}

ModelNode* Player::SetBladeFlashVisible(bool visible)
{
    Model* weapon = equipSlots[0].model;
    ModelNode* flash = weapon != nullptr ? weapon->FindNodeByName("flash_ef") : nullptr;
    if (flash == nullptr)
        return nullptr;
    // A node is built with both flags from its one visible bit: both follow it here too.
    const bool subtree = flash->firstChild != nullptr;
    ModelNode::SetVisible(flash, visible, subtree, false);
    ModelNode::SetEnabled(flash, visible, subtree, false);
    return flash;
}

uint32_t Player::GetBladeColor() const
{
    const int32_t set = GetMotionSet();
    return set >= 0 && set < 6 ? kSetColours[set] : 0;
}

void Player::SetLaserColor(int32_t red, int32_t green, int32_t blue)
{
    const uint32_t colour = (uint32_t(red & 0xFF) << 24) | (uint32_t(green & 0xFF) << 16) |
                            (uint32_t(blue & 0xFF) << 8) | kBeamAlpha;
    for (SwordLaserEffect* beam : bladeTrails)
        if (beam != nullptr)
            beam->SetColour(colour);
}

void Player::SetLaserLength(float scale)
{
    for (SwordLaserEffect* beam : bladeTrails)
        if (beam != nullptr)
            beam->SetLengthScale(scale);
}

void Player::SetLaserPulse(bool on)
{
    for (SwordLaserEffect* beam : bladeTrails)
        if (beam != nullptr)
            beam->SetPulse(on);
}

void Player::UpdateBladeTrail(bool on, int32_t fadeFrames, int32_t hand)
{
    const int32_t index = hand == kLeftHand ? 1 : 0;
    SwordTrailEffect* trail = bladeTracks[index];
    // A dark blade leaves no trail, whatever the motion asks for.
    const bool wanted = on && (flags & kActorBladeEffectsVisible) != 0;
    if (wanted && bladeTrailRunning[index] == 0) {
        if (trail != nullptr)
            trail->Start();
        bladeTrailRunning[index] = 1;
    } else if (!wanted && bladeTrailRunning[index] != 0) {
        if (trail != nullptr)
            trail->FadeOut(fadeFrames);
        bladeTrailRunning[index] = 0;
    }
    Model* weapon = equipSlots[index == 1 ? kLeftBladeSlot : 0].model;
    ModelNode* tipNode = weapon != nullptr ? weapon->FindNodeByName("LASERT") : nullptr;
    ModelNode* baseNode = weapon != nullptr ? weapon->FindNodeByName("LASERB") : nullptr;
    if (tipNode == nullptr || baseNode == nullptr)
        return;
    Vec3 tip = NodeWorld(*weapon, tipNode);
    const Vec3 base = NodeWorld(*weapon, baseNode);
    if (bladeTrailRunning[index] != 0 && GetAttackHeight(-1) == kLowAttack) {
        // Low sweeps reach past the blade's tip, farthest in their widest phase.
        const float stretch = model != nullptr && model->GetFrameInfoChannel(0) == kWidePhase ? 2.5f : 1.5f;
        tip = {base.x + (tip.x - base.x) * stretch, base.y + (tip.y - base.y) * stretch,
               base.z + (tip.z - base.z) * stretch};
    }
    if (trail != nullptr)
        trail->AddPoints(tip, base);
}

void Player::UpdateLaserLength()
{
    const float base = GetMotionSet() == 2 ? 1.7f : 1.0f;
    float length = base;
    if (counterCharge > 0) {
        length = float(counterCharge) / 2000.0f + base;
    } else if (IsSlashAttackMotion()) {
        float factor = GetAttackHeight(-1) == kLowAttack ? 2.0f : 0.95f;
        const int32_t phase = model != nullptr ? model->GetFrameInfoChannel(0) : -1;
        if (phase == kWidePhase)
            factor *= 3.0f;
        else if (phase == kLongPhase)
            factor *= 1.1f;
        length = factor * base;
    }
    SetLaserLength(length);
}

void Player::UpdateBladeGlowNodes(Model* weaponModel)
{
    if (weaponModel == nullptr || weaponModel->boneEffects == nullptr)
        return;
    const int32_t row = GetAttackDataIndex(motionId, false);
    // The window's end in model time; a motion without a window is always past it.
    const float end = row >= 0 ? GetAttackData(motionId).activeEnd * AttackTable::kFrameScale : -1.0f;
    const bool inside = model != nullptr && model->GetMotionFrame(0) < end;
    weaponModel->boneEffects->Controllers().SetKind1Enabled(inside ? 1 : 0, kGlowEffect);
    const float glowTarget = inside ? 0.3f : 1.5f;
    float glowValue = glowRatio * glowTarget;
    glowValue = inside ? std::fmin(glowValue + kGlowStep, glowTarget) : std::fmax(glowValue - kGlowStep, 0.0f);
    glowRatio = std::fmin(std::fmax(glowValue / glowTarget, 0.0f), 1.0f);
    if (glowRatio <= 0.0f)
        return;
    const float eased = glowRatio < 1.0f ? 0.5f - 0.5f * std::cos(kPi * glowRatio) : glowRatio;
    const float scale = 1.0f + 2.0f * eased;
    for (const char* name : {"glowB", "glowC", "glowD", "glowE"}) {
        ModelNode* node = weaponModel->FindNodeByName(name);
        if (node == nullptr)
            continue;
        for (auto& line : node->world.m)
            line[0] *= scale;
        // The widened matrix is rebuilt from the pose at the next update rather than widened again.
        node->matrixCurrent = 0;
    }
}

void Player::UpdateWeaponModels()
{
    if (Model* right = equipSlots[0].model) {
        right->UpdateMotion(-1.0f, nullptr);
        right->UpdateMatrices(nullptr, false);
        UpdateBladeGlowNodes(right);
    }
    if (Model* left = equipSlots[kLeftBladeSlot].model) {
        left->UpdateMotion(-1.0f, nullptr);
        left->UpdateMatrices(nullptr, false);
    }
}
