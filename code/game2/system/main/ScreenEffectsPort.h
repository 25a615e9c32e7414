#pragma once
// The screen effects that the game step runs around the task system: the film-noise filter (set up once
// at start-up, stepped every tick once loaded, captured and drawn from two draw callbacks) and the
// disc-access icon. The effects subsystem stands behind it once it exists; without one installed those
// steps do nothing.
class ScreenEffectsPort {
public:
    // The filter's two 640 x 480 targets, its noise images from the global archive and its defaults.
    virtual void SetupFilmNoise() = 0;
    virtual bool FilmNoiseLoaded() = 0;
    virtual void StepFilmNoise() = 0;
    virtual void CaptureFilmNoise() = 0;
    virtual void DrawFilmNoise() = 0;
    virtual void LoadLoadingIcon() = 0;
    // The icon's fade and spin for this tick.
    virtual void StepLoadingIcon() = 0;
    virtual void DrawLoadingIcon() = 0;

protected:
    ~ScreenEffectsPort() = default;
};
