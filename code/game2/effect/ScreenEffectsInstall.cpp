/*
 * Connects the game's ports to the screen effects through a few stateless adapters and one that
 * holds the player's shared blur. InstallScreenEffects hands out pointers to the file's static
 * objects and fills the create slots of four task classes; after that, calls arrive through the
 * ports and are passed on to the effect classes. Effects that can die by themselves are held
 * through task handles and looked up again on each use, so a killed task is never reached.
 */
#include "game2/effect/ScreenEffectsInstall.h"

#include "game2/effect/EffectShutter.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/FilmNoise.h"
#include "game2/effect/Flash.h"
#include "game2/effect/LoadingIcon.h"
#include "game2/effect/Money.h"
#include "game2/effect/SceneOverlays.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/effect/SpriteImage.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/file/GcFile.h"

namespace {

GameStageTasks g_stageTasks;
GameScreenEffects g_screenEffects;
GamePlayerScreenEffects g_playerScreenEffects;

bool AnyGameFileReading()
{
    // Stops at the first file found reading; an empty file list counts as no load.
    for (GcFile* file = GcFile::First(); file != nullptr; file = file->Next())
        if (file->State() == kGcFileReading)
            return true;
    return false;
}

// The loaded event packages are the script instances read from resource lists: the current package is the
// instance whose command runs now, its resource table that instance's list.
class ScriptEventPackages final : public EventPackageSource {
public:
    RslTable* CurrentPackageResources() override
    {
        // The id is looked up on every call, so the answer follows whichever script is running;
        // with no such instance the result is null.
        const ScriptInstance* script = ScriptInstance::FindById(CurrentScriptId);
        return script != nullptr ? script->resources : nullptr;
    }
};

ScriptEventPackages g_scriptEventPackages;

} // namespace

Task* GameStageTasks::CreateShutter(int16_t openFrames, int16_t closeFrames)
{
    EffectShutter* shutter = EffectShutter::Create();
    shutter->openTime = openFrames;
    shutter->closeTime = closeFrames;
    return shutter;
}

void GameStageTasks::SetMoneyShareCount(int32_t count)
{
    Money::effectCount = count;
}

FilmNoiseTint::FilmNoiseTint(FilmNoise* noise) : handle(noise) {}

Task* FilmNoiseTint::Noise() const
{
    // A dying task still has a valid handle, so its state is tested too; otherwise End would call
    // Stop on a noise already on its way out.
    return handle.IsValid() && handle.task->state != kTaskDying ? handle.task : nullptr;
}

void FilmNoiseTint::End()
{
    if (auto* noise = static_cast<FilmNoise*>(Noise()))
        noise->Stop();
    // The hold frees itself here whether or not the noise still lives, so the caller must drop its
    // pointer after End.
    delete this;
}

ScreenTintEffect* GamePlayerScreenEffects::CreateScreenTint(uint32_t argb)
{
    // Reorders the word to red, green, blue, alpha: 0x80FF2010 becomes {255, 32, 16, 128}.
    const uint8_t tint[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    return new FilmNoiseTint(FilmNoise::Create(tint));
}

Task* GamePlayerScreenEffects::Blur() const
{
    return blur.IsValid() && blur.task->state != kTaskDying ? blur.task : nullptr;
}

SpeedBlur* GamePlayerScreenEffects::SharedBlur()
{
    if (auto* current = static_cast<SpeedBlur*>(Blur()))
        return current;
    // Reached when no blur was made yet or the last one is dead or dying; the new handle replaces
    // the stale one.
    SpeedBlur* made = SpeedBlur::Create();
    blur = TaskHandle(made);
    return made;
}

SpeedBlur* PlayerSpeedBlur()
{
    return g_playerScreenEffects.SharedBlur();
}

void GamePlayerScreenEffects::SetSpeedBlur(float strength, float size, int32_t, int32_t steps)
{
    // Switching off goes through Blur rather than SharedBlur, so a request to stop never creates a
    // blur just to stop it. Both values must be zero: strength 0 with steps 2 still takes the path
    // below.
    if (strength == 0.0f && steps == 0) {
        if (auto* current = static_cast<SpeedBlur*>(Blur()))
            current->Stop();
        return;
    }
    SpeedBlur* current = SharedBlur();
    if (!current->IsOn()) {
        current->Start(strength, size, steps);
        return;
    }
    current->strength = strength;
    current->offset = size;
    current->passes = steps;
}

void GamePlayerScreenEffects::PulseFilmFilter(float scale, float seconds)
{
    FilmFilter::StartPulse(scale, seconds);
}

void GameScreenEffects::DrawFilmNoise()
{
    FilmFilter::Draw();
}

void GameScreenEffects::LoadLoadingIcon()
{
    LoadingIcon::Init();
}

void GameScreenEffects::StepLoadingIcon()
{
    // Written before Update so that the icon steps with this call's answer, not the previous one.
    LoadingIcon::State().loadInProgress = AnyGameFileReading() ? 1 : 0;
    LoadingIcon::Update();
}

void GameScreenEffects::DrawLoadingIcon()
{
    LoadingIcon::Draw();
}

void GameScreenEffects::ShowLoadingIcon()
{
    LoadingIcon::SetVisible(true);
}

void GameScreenEffects::FadeOutLoadingIcon()
{
    LoadingIcon::SetVisible(false);
}

void GameScreenEffects::SetLoadingIconDimmed(bool dimmed)
{
    LoadingIcon::SetDimmed(dimmed);
}

void InstallScreenEffects()
{
    // The ports keep these addresses, which is why the adapters are static objects that last as
    // long as the program.
    SetEventPackageSource(&g_scriptEventPackages);
    TaskRegistry[Flash::kClassIndex].create = &Flash::CreateDefault;
    TaskRegistry[EffectShutter::kClassIndex].create = &EffectShutter::CreateDefault;
    TaskRegistry[EffectFade::kClassIndex].create = &EffectFade::Create;
    TaskRegistry[EfDemo2D::kClassIndex].create = &EfDemo2D::Create;
    ActorPortSet.stageTasks = &g_stageTasks;
    GamePortSet.effects = &g_screenEffects;
    SetScreenEffectMaker(&g_playerScreenEffects);
}
