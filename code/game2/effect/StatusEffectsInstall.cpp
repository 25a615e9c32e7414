#include "game2/effect/StatusEffectsInstall.h"

#include "game2/actor/Actor.h"
#include "game2/effect/DizzyStar.h"
#include "game2/effect/NoGuard.h"
#include "game2/effect/PowerFlash.h"
#include "game2/effect/Question.h"
#include "game2/effect/ShockWave.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

GameCharacterEffects g_characterEffects;
GameZakoEffects g_zakoEffects;

// The mark a grunt keeps, or null for anything else.
Question* AsQuestion(Task* task)
{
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
    SetCharacterEffectMaker(&g_characterEffects);
    SetZakoEffects(&g_zakoEffects);
}
