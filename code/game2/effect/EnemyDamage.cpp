#include "game2/effect/EnemyDamage.h"

#include <algorithm>

#include "game2/actor/Actor.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/main/GameSystem.h"

EnemyDamage::EnemyDamage() : Task(kClassIndex) {}

// A frame count past 127 would give rate 0, a tint that never fades and a task that never ends: the rate
// is at least 1.
EnemyDamage* EnemyDamage::Create(Actor* owner, Model* model, int32_t frames, uint32_t colour)
{
    return CreateAtRate(owner, model, std::max(127 / std::max(frames, 1), 1), colour);
}

EnemyDamage* EnemyDamage::CreateAtRate(Actor* owner, Model* model, int32_t rate, uint32_t colour)
{
    EnemyDamage* tint = new EnemyDamage();
    tint->owner = owner;
    tint->model = model;
    tint->rate = std::max(rate, 1);
    tint->colour = colour;
    return tint;
}

uint32_t EnemyDamage::TintAt(uint32_t colour, int32_t level)
{
    uint32_t tint = 0xFFu;
    for (int32_t shift = 24; shift >= 8; shift -= 8) {
        const int32_t c = int32_t(colour >> shift & 0xFFu);
        tint |= uint32_t((c * (kWhite - level) + kWhite * level) / kWhite) << shift;
    }
    return tint;
}

void EnemyDamage::Update()
{
    ManagedPlayer* player = Actor::Player();
    if (player != nullptr && player->IsWorldFrozen())
        return;
    if (killRequest == 1) {
        End();
        return;
    }
    // Whole levels a frame; the rate and frame step are small, so the sum stays far from overflow.
    level = std::min(level + rate * GameFrame.frames, int32_t(kWhite));
    if (model != nullptr)
        model->SetColor(TintAt(colour, level));
    if (level >= kWhite)
        End();
}

// The owner's field is cleared only when it records this tint (a newer tint of the same owner stays); the
// task ends in any case, so a tint its owner forgot does not linger.
void EnemyDamage::End()
{
    if (owner != nullptr && owner->damageTint == this)
        owner->damageTint = nullptr;
    Kill();
}
