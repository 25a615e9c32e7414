// The missile's flames in the program: its trail is the effects' flame emitter, which the missile moves onto
// itself and feeds one particle a step, and a water hit makes the effects' ripple.
#include "game2/chrfx/MissileEffects.h"
#include "game2/effect/FixFire.h"
#include "game2/effect/Ripple.h"

namespace {

class EffectMissileFlames final : public MissileFlames {
public:
    Task* CreateFlame(const Vec3& position, uint32_t colour, float speed, float size, int32_t frames) override
    {
        return FixFire::Spawn(position, {0.0f, 0.0f, 0.0f}, colour, speed, size, frames);
    }
    // The emitting switch is the emitter's active flag.
    void SetFlameEmitting(Task* flame, bool emitting) override
    {
        auto* fire = static_cast<FixFire*>(flame);
        fire->flags = emitting ? uint8_t(fire->flags | FixFire::kActive) : uint8_t(fire->flags & ~FixFire::kActive);
    }
    void EmitFlame(Task* flame, const Vec3& position, const Vec3& direction) override
    {
        auto* fire = static_cast<FixFire*>(flame);
        fire->MoveTo(position, direction);
        fire->Emit();
    }
    void SpawnRipple(const Vec3& position) override { Ripple::Spawn(position); }
};

EffectMissileFlames g_effectFlames;

} // namespace

void InstallMissileFlames()
{
    SetMissileFlames(&g_effectFlames);
}
