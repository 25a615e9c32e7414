// The blade's effect objects: the beam between the blade's two ends, the sword trail behind it, the auras,
// the beam's colour and length and the glow of the blade model's nodes. The post-move update drives them
// every frame; the set-motion loader makes them once the blade and its set are in.
#include <cmath>

#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kLeftBladeSlot = 8;
constexpr int32_t kSecondCharacter = 1;
constexpr int32_t kUntexturedSet = 4;
// The trail remembers as many blade positions as the player's other sword trail.
constexpr int32_t kTrailHistory = 20;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBeamAlpha = 64;
// The beam colour of motion sets 0 to 5, red in the top byte.
constexpr uint32_t kSetColours[6] = {0x5AFF5A40u, 0x5A5AFF40u, 0xFA1E1440u, 0xFF5A5A40u, 0xC880FF40u, 0xE632E640u};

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
    EffectMaker& effects = GetEffectMaker();
    const int32_t set = GetMotionSet();
    const bool hasEnds =
        weapon != nullptr && weapon->FindNodeByName("LASERT") != nullptr && weapon->FindNodeByName("LASERB") != nullptr;
    if (PlayerFrame::Character() != kSecondCharacter && hasEnds && bladeTrails[index] == nullptr) {
        bladeTrails[index] = effects.CreateSwordLaser(nullptr);
        if (bladeTrails[index] != nullptr) {
            const bool bound = set == 0 || set == 3 || set == 5;
            bladeTrails[index]->Attach(weapon, "LASERT", "LASERB", bound ? "LASER" : nullptr);
            // A new beam starts dark; the lit state is given again by the frames that follow.
            SetBladeLit(false);
        }
    }
    if (bladeTracks[index] != nullptr)
        return;
    SwordTrailEffect* trail = effects.CreateSwordTrail(kTrailHistory);
    bladeTracks[index] = trail;
    if (trail == nullptr)
        return;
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
    trail->SetTexture(trailTexture.image != nullptr ? &trailTexture : nullptr);
}

void Player::CreateBladeAura(int32_t slot)
{
    if (PlayerFrame::Character() == kSecondCharacter) {
        KillBladeAura(0);
        KillBladeAura(1);
        GetPlayerThinkParts().StartCharacterBladeEffect(*this);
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
