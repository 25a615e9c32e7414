// Cuts that an enemy's or boss's blade leaves on the player: the cut marks on the clothing (or on the body
// of the other playable characters), a short darkening of the body and a light at the struck place. The
// damage itself comes separately through ReceiveDamage.
#include "game2/effect/CutEffectMaker.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/system/actors/ActorManager.h"

namespace {

constexpr int32_t kClothingSlots[2] = {2, 6};
constexpr int32_t kOverlayFadeStep = 18;
constexpr uint32_t kOverlayColour = 0x323232FFu; // (50, 50, 50, 255)
constexpr float kLightRange = 13.0f;
constexpr int32_t kLightDuration = 1920;         // 0.32 s
constexpr float kLightStrength = 0.8f;
constexpr int32_t kLightPriority = 1;

} // namespace

bool Player::ReceiveBladeCut(const Vec3 triangle[3], uint32_t colour)
{
    ApplyBladeCut(triangle, colour, true);
    return true;
}

bool Player::ReceiveBladeCutNoFlag(const Vec3 triangle[3], uint32_t colour)
{
    ApplyBladeCut(triangle, colour, false);
    return true;
}

void Player::ApplyBladeCut(const Vec3 triangle[3], uint32_t colour, bool flag)
{
    // The blade that swung belongs to the attacker; the cut always lands on the player in play.
    auto* managed = dynamic_cast<Player*>(Actor::Player());
    Player& player = managed != nullptr ? *managed : *this;

    const Vec3* reference = player.GetNavelPositionRef();
    const Vec3 centre = reference != nullptr ? *reference : player.position;
    const Vec3 centroid = {(triangle[0].x + triangle[1].x + triangle[2].x) / 3.0f,
                           (triangle[0].y + triangle[1].y + triangle[2].y) / 3.0f,
                           (triangle[0].z + triangle[1].z + triangle[2].z) / 3.0f};
    Vec3 moved[3];
    for (int32_t i = 0; i < 3; ++i)
        moved[i] = {triangle[i].x + centre.x - centroid.x, triangle[i].y + centre.y - centroid.y,
                    triangle[i].z + centre.z - centroid.z};

    CutEffectMaker& effects = GetCutEffectMaker();
    PlayerHitWorld& world = GetPlayerHitWorld();
    Model* body = player.GetModel();
    const bool mainCharacter = PlayerFrame::Character() == 0;
    if (mainCharacter) {
        for (int32_t slot : kClothingSlots) {
            if (player.equipSlots[slot].model != nullptr)
                effects.SpawnCutMark(player.equipSlots[slot].model, &player, moved, colour, 0, flag, 1.0f);
        }
        bool anyPart = false;
        for (const PlayerEquipSlot& slot : player.equipSlots)
            anyPart = anyPart || slot.model != nullptr;
        if (anyPart && !player.damageOverlay.IsValid())
            player.damageOverlay =
                TaskHandle(world.CreateDamageOverlay(player, body, kOverlayFadeStep, kOverlayColour));
    } else {
        effects.SpawnCutMark(body, &player, moved, colour, 0, flag, 1.0f);
        if (!flag) {
            // The flagless cut marks the other characters' body twice and always lays a fresh darkening.
            effects.SpawnCutMark(body, &player, moved, colour, 0, flag, 1.0f);
            player.damageOverlay.Kill();
            player.damageOverlay =
                TaskHandle(world.CreateDamageOverlay(player, body, kOverlayFadeStep, kOverlayColour));
        } else if (!player.damageOverlay.IsValid()) {
            player.damageOverlay =
                TaskHandle(world.CreateDamageOverlay(player, body, kOverlayFadeStep, kOverlayColour));
        }
    }

    Vec3 at;
    player.GetHitPoint(&at, centre, false);
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(kLightRange, at, colour | 0xFFu, kLightDuration, kLightStrength, kLightPriority);
}
