#pragma once
// Puts the screen effects into the running game: the registry records' create functions of the flash,
// the shutter and the scene overlays; the stage set-up's shutter and money count; and the game step's
// screen effects (the film filter's draw and the loading icon); the sprite images' event packages. Once, at
// start-up, before the class-loader walk.
#include <cstdint>

#include "game2/effect/EffectServices.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/ScreenEffectsPort.h"
#include "game2/system/task/Task.h"

class GameStageTasks final : public StageTaskMaker {
public:
    Task* CreateShutter(int16_t openFrames, int16_t closeFrames) override;
    void SetMoneyShareCount(int32_t count) override;
};

class GameScreenEffects final : public ScreenEffectsPort {
public:
    void DrawFilmNoise() override;
    void LoadLoadingIcon() override;
    // A load is in progress while any game file has a read in flight.
    void StepLoadingIcon() override;
    void DrawLoadingIcon() override;
    void ShowLoadingIcon() override;
    void FadeOutLoadingIcon() override;
    void SetLoadingIconDimmed(bool dimmed) override;
};

class FilmNoise;
class SpeedBlur;

// The caller's hold on a film noise: the noise may die first (a cut-scene kills it), so it is reached
// through a handle. End lets a living noise fade out and frees the hold.
class FilmNoiseTint final : public ScreenTintEffect {
public:
    explicit FilmNoiseTint(FilmNoise* noise);
    void End() override;
    // The noise while it lives, else null.
    Task* Noise() const;

private:
    ~FilmNoiseTint() = default;
    TaskHandle handle;
};

// The player's blur is one SpeedBlur made on first use and made again once it has been killed; its tints
// are film noise.
class GamePlayerScreenEffects final : public ScreenEffectMaker {
public:
    // The film noise of that tint, ended (faded out) through the effect the caller keeps.
    ScreenTintEffect* CreateScreenTint(uint32_t argb) override;
    // Started when off (its next draw skipped), else its strength, size and passes changed in place.
    void SetSpeedBlur(float strength, float size, int32_t time, int32_t steps) override;
    // The film filter's own pulse.
    void PulseFilmFilter(float scale, float seconds) override;
    // The blur while it lives, else null.
    Task* Blur() const;
    // The living blur, made first when there is none.
    SpeedBlur* SharedBlur();

    TaskHandle blur;
};

// The installed player's blur (GamePlayerScreenEffects::SharedBlur): the player keeps it as its
// after-image, so its speed blur and its after-image are the one task.
SpeedBlur* PlayerSpeedBlur();

void InstallScreenEffects();
