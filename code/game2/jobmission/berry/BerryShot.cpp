/*
 * Moves and draws the shots and the respawn shield as actors of the stage's list. Each Update
 * moves its actor and at most marks actors as removed; the stage drops the marked ones after the
 * whole update pass, so the shield can walk the list while marking. A shot is aimed and sized at
 * construction and then runs on its own, while the shield copies the ship's position every frame.
 */
#include "game2/jobmission/berry/BerryShot.h"

#include <algorithm>
#include <numbers>

#include "game2/jobmission/berry/BerryWorld.h"

BerryShot::BerryShot(int32_t owner, const Vec3& start, const Vec3& direction, float speed, int32_t texture,
                     float size)
    : owner(owner), direction(direction), minSpeed(speed), maxSpeed(speed), texture(texture)
{
    // Minimum and maximum both start at the given speed, so acceleration changes nothing until the
    // limits are moved apart.
    type = kShot;
    position = start;
    this->speed = speed;
    width = height = size;
    hitPoints = kDamage;
    radius = 1.0f;
}

void BerryShot::Update()
{
    speed = std::clamp(speed + acceleration * 0.5f, minSpeed, maxSpeed);
    position.x += direction.x * speed * 0.5f;
    position.y += direction.y * speed * 0.5f;
    position.z += direction.z * speed * 0.5f;
    pulse += pulseStep;
    // The 0.001 margins absorb float rounding: adding 0.02 eight times to 1.0 may stop just short
    // of 1.16.
    if (pulse >= 1.16f - 0.001f)
        pulseStep = -0.02f;
    else if (pulse <= 1.0f + 0.001f)
        pulseStep = 0.02f;
    if (spin != 0.0f) {
        angle += spin;
        if (angle > std::numbers::pi_v<float> / 2.0f)
            angle -= std::numbers::pi_v<float>;
    }
    ++frame;
    if (!GetBerryWorld().InView(position))
        MarkRemoved();
}

void BerryShot::Draw()
{
    const float scale = owner == kByEnemy && texture == 1 ? pulse : 1.0f;
    GetBerryWorld().DrawFlatSquare(list != nullptr ? list->Texture(texture) : nullptr, position, width * scale, angle, 0xFFFFFFFFu);
}

// The shield keeps a reference to the ship, which must outlive it.
BerryShield::BerryShield(const BerryActor& ship, int32_t duration) : ship(ship), duration(duration)
{
    type = kShield;
    radius = kRadius;
    position = ship.position;
}

void BerryShield::Update()
{
    position = ship.position;
    const int32_t left = duration - frame;
    // Integer fade: with 15 frames left alpha is 15 * 255 / 30 = 127.
    alpha = left < 30 ? std::max(0, left * 255 / 30) : 255;
    for (BerryActor* actor = list->First(); actor != nullptr; actor = actor->next)
        if (actor->type == kShot && static_cast<BerryShot*>(actor)->owner == BerryShot::kByEnemy && Touches(*actor))
            actor->MarkRemoved();
    if (++frame >= duration)
        MarkRemoved();
}

void BerryShield::Draw()
{
    GetBerryWorld().DrawFlatSquare(list != nullptr ? list->Texture(kTexture) : nullptr, position, 2.0f * kRadius, 0.0f, 0xFFFFFF00u | uint32_t(alpha));
}
