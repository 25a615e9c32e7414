/*
 * Connects the character and grunt code to the concrete status effects. InstallStatusEffects fills
 * the create functions in the task registry and hands over two factory objects; from then on
 * callers ask those objects for effects and hold them as tasks or through small interfaces. Marks
 * and streaks come back as plain tasks, so their class index is checked before they are used as
 * their own type.
 */
#include "game2/effect/StatusEffectsInstall.h"

#include "game2/actor/Actor.h"
#include "game2/effect/DizzyStar.h"
#include "game2/effect/NoGuard.h"
#include "game2/effect/PowerFlash.h"
#include "game2/effect/Question.h"
#include "game2/effect/ShockWave.h"
#include "game2/effect/VacuumWave.h"
#include "game2/effect/WaveBlow.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

GameCharacterEffects g_characterEffects;
GameZakoEffects g_zakoEffects;

// The player's hold on a wave: the wave's task may end and be freed while the player still holds this, so
// it is reached through a handle. Made per wave, deleted by its release.
class VacuumWaveLink final : public BladeWaveEffect {
public:
    // Place and angle are copied while the wave is there to read. Yaw keeps answering with this
    // copy, and Position falls back to its own once the wave has ended.
    explicit VacuumWaveLink(VacuumWave* wave) : handle(wave), last(wave->position), yaw(wave->angle) {}

    Vec3 Position() const override { return Live() != nullptr ? Live()->position : last; }
    float Yaw() const override { return yaw; }
    bool Ended() const override { return Live() == nullptr; }
    void Release() override { delete this; }

private:
    // Private, so a holder cannot delete the link directly and has to go through Release.
    ~VacuumWaveLink() = default;
    // The wave while its task lives and is not dying.
    VacuumWave* Live() const
    {
        // A dying task counts as gone even while its handle is still valid, so Ended can turn true
        // before the handle does become invalid.
        return handle.IsValid() && handle.task->state != kTaskDying ? static_cast<VacuumWave*>(handle.task) : nullptr;
    }

    TaskHandle handle;
    Vec3 last;
    float yaw;
};

// The mark a grunt keeps, or null for anything else.
Question* AsQuestion(Task* task)
{
    // The class index stands in for a type check; a null task or one of another class gives null,
    // and the move and fade calls then do nothing.
    return task != nullptr && task->classIndex == Question::kClassIndex ? static_cast<Question*>(task) : nullptr;
}

} // namespace

DizzyStarEffect* GameCharacterEffects::CreateDizzyStar(const Vec3& centre, float size, float radius)
{
    return DizzyStar::Spawn(centre, size, radius);
}

float GameCharacterEffects::DizzyStarHeight(const Actor& actor)
{
    return DizzyStar::HeightFor(actor.kind);
}

Task* GameCharacterEffects::CreateNoGuard(Actor* actor)
{
    // The effect is given the address of the actor's position, not a value.
    return actor != nullptr ? NoGuard::Create(&actor->position) : nullptr;
}

Task* GameCharacterEffects::SpawnPowerFlash(Model* model)
{
    return PowerFlash::Spawn(model);
}

Task* GameCharacterEffects::SpawnShockWave(const Vec3& at, const Vec3& direction, float growth, float scale,
                                           int32_t fadeFrames)
{
    return ShockWave::Spawn(at, direction, growth, scale, fadeFrames);
}

BladeWaveEffect* GameCharacterEffects::CreateBladeWave(const Vec3& at, float yaw, float speed, int32_t lifetime)
{
    return new VacuumWaveLink(VacuumWave::Spawn(at, lifetime, yaw, speed));
}

ShotEffect* GameCharacterEffects::CreateWaveShot(RslTable* effects, uint8_t collision, int32_t startFrame)
{
    // Started at the origin; the owner's start puts it where it belongs.
    return WaveBlow::Spawn(effects, collision, startFrame, 0.0f, {0, 0, 0}, 0.0f);
}

Task* GameZakoEffects::CreateQuestionMark(const Vec3& at)
{
    Question* mark = Question::Spawn(at);
    mark->flags |= Question::kActive | Question::kDrawn;
    return mark;
}

void GameZakoEffects::MoveQuestionMark(Task* mark, const Vec3& at)
{
    if (Question* question = AsQuestion(mark))
        question->base = at;
}

void GameZakoEffects::FadeQuestionMark(Task* mark, int32_t frames)
{
    if (Question* question = AsQuestion(mark))
        question->Stop(frames);
}

void GameZakoEffects::EmitNoGuard(Actor& actor)
{
    // The slot may be empty or hold an effect of another class; in both cases nothing is emitted.
    if (actor.navelEffect != nullptr && actor.navelEffect->classIndex == NoGuard::kClassIndex)
        static_cast<NoGuard*>(actor.navelEffect)->Emit();
}

void GameZakoEffects::StartGlow(Actor& actor, int32_t frames, uint32_t colour)
{
    StartNoGuardGlow(actor, frames, colour);
}

void InstallStatusEffects()
{
    TaskRegistry[DizzyStar::kClassIndex].create = &DizzyStar::CreateDefault;
    TaskRegistry[Question::kClassIndex].create = &Question::CreateDefault;
    TaskRegistry[PowerFlash::kClassIndex].create = &PowerFlash::CreateDefault;
    TaskRegistry[VacuumWave::kClassIndex].create = &VacuumWave::CreateDefault;
    TaskRegistry[WaveBlow::kClassIndex].create = &WaveBlow::CreateDefault;
    // Both objects have static storage, so the pointers handed over stay good while the game runs.
    SetCharacterEffectMaker(&g_characterEffects);
    SetZakoEffects(&g_zakoEffects);
}
