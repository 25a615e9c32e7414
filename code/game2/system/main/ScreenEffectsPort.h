#pragma once
// The screen effects that the game step draws around the task system: the film-noise filter's picture
// (drawn from the film filter's state, which the game step sets up, steps and captures itself) and the
// disc-access icon. The effects subsystem stands behind it once it exists; without one installed those
// steps do nothing.
class ScreenEffectsPort {
public:
    virtual void DrawFilmNoise() = 0;
    virtual void LoadLoadingIcon() = 0;
    // The icon's fade and spin for this tick.
    virtual void StepLoadingIcon() = 0;
    virtual void DrawLoadingIcon() = 0;
    // The screen transitions' use of the icon: shown (and no fade-out asked), faded out, and drawn grey
    // instead of white while dimmed.
    virtual void ShowLoadingIcon() = 0;
    virtual void FadeOutLoadingIcon() = 0;
    virtual void SetLoadingIconDimmed(bool dimmed) = 0;

protected:
    ~ScreenEffectsPort() = default;
};
