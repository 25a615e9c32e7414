/*
 * Connects the cut effects to the code that asks for them. Two makers without state of their own
 * pass each request on to the matching effect class. InstallCutEffects registers their addresses,
 * so requests reach these effects once it has run.
 */
#include "game2/effect/CutEffectsInstall.h"

#include "game2/effect/CloseCloset.h"
#include "game2/effect/CutMark.h"
#include "game2/effect/DanmenFlash.h"
#include "game2/effect/EnemyDamage.h"
#include "game2/effect/HitLight.h"

namespace {

// Static objects, because the setters below are handed their addresses.
GameCutEffects g_cutEffects;
GameSectionFlashes g_sectionFlashes;

} // namespace

Task* GameCutEffects::SpawnCutMark(Model* model, Actor* owner, const Vec3 triangle[3], uint32_t colour, int32_t kind,
                                   bool plain, float size)
{
    return CutMark::Spawn(model, owner, triangle, colour, kind, plain, size);
}

Task* GameCutEffects::StartHitLight(const Vec3& at, int32_t kind, uint32_t colour)
{
    // HitLight takes the colour before the kind, the reverse of this interface's order.
    return HitLight::Create(at, colour, kind);
}

Task* GameCutEffects::CreateDamageTint(Actor* owner, Model* model, int32_t frames, uint32_t colour)
{
    return EnemyDamage::Create(owner, model, frames, colour);
}

ClashGlowEffect* GameCutEffects::CreateClashGlow(const Vec3& at)
{
    return CloseCloset::Create(at);
}

Task* GameSectionFlashes::Spawn(Model* body, const Vec3& direction, uint32_t colour, Actor* owner)
{
    return DanmenFlash::Spawn(body, direction, kFanType, colour, owner);
}

void InstallCutEffects()
{
    // Both lists are emptied before the makers are registered, so the first spawn cannot try to
    // end a task from an earlier run.
    CutMark::ForgetRecent();
    DanmenFlash::ForgetRecent();
    SetCutEffectMaker(&g_cutEffects);
    SetSectionFlashMaker(&g_sectionFlashes);
}
