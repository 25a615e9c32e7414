#pragma once
// The named event tracks of a cut-scene part or a mini-demo motion (the children of its "KEYEVENT" node),
// evaluated once per frame: bone-effect resets and switches, the input window of a key event with its
// charge sounds, playback speed and slow rate, shadows, mirroring, the weapon rack, breakable damage,
// fog, blooms, the film-noise filter, skipping, and the one-shot title, difficulty and staff-roll screens.
// Cut-scene mode addresses the cut-scene objects, mini-demo mode the mini-demo's elements; a track with
// children addresses the objects named by them, one without children every object. A channel that is
// absent is not 0: most tracks act only on channels that are there. Main thread only.
#include <cstdint>

class DemoEventObjects;
class DemoEventServices;
class DemoEventTimeline;
class Motion;

class DemoEventTracks {
public:
    static constexpr int32_t kChargeSound = 483;
    static constexpr int32_t kRiseSound = 484;
    static constexpr int32_t kInputMadeSound = 485;

    // The tracks read the timeline and write the services; both outlive the tracks.
    DemoEventTracks(DemoEventTimeline& timeline, DemoEventServices& services);
    // Destroys the animation; the film-noise filter is left on for the game's next user.
    ~DemoEventTracks();
    DemoEventTracks(const DemoEventTracks&) = delete;
    DemoEventTracks& operator=(const DemoEventTracks&) = delete;

    // False without a part, a list or the part's "KEYEVENT" node (nothing changes then). Otherwise a new
    // animation replaces the old one, the sounds, charge timer and one-shot marks are cleared (an open
    // input window stays open), and true.
    bool Bind(Motion* part, DemoEventObjects* objects, bool cutsceneMode);
    // Time in hundredths of a frame; unpauses.
    void Seek(float time);
    void SetStep(float step);
    void Evaluate();
    // Destroys the animation and stops both window sounds at once.
    void Destroy();

    bool IsPlaying() const;
    int32_t TimeAsInt() const;
    float TimeFraction() const;

    // After the awaited input was made: the window's later reads take channel 7 of the speed track.
    void MarkInputDone() { inputDone = 1; }
    // Jumps the animation (and every track) to time, as a made key event does.
    void JumpTo(float time);

    DemoEventObjects* objects = nullptr;
    Motion* part = nullptr;
    uint8_t paused = 0;
    uint8_t cutsceneMode = 0;
    uint8_t inputWindowOpen = 0;
    uint8_t inputDone = 0;
    int32_t inputCode = 0;
    uint32_t chargeSound = 0;
    uint32_t riseSound = 0;
    int32_t chargeTimer = 0; // 1/6000 s since the window opened
    uint8_t titleShown = 0;
    uint8_t selectShown = 0;
    uint8_t staffRollShown = 0;

private:
    bool EvenFrame() const;
    void StepWarp();
    void StepShake();
    void StepInputWindow();
    void StepChargeSounds();
    void StepSpeed();
    void StepSlowRate();
    void StepShadow();
    void StepMirror();
    void StepWeaponRack();
    void StepDamage();
    void StepFog();
    void StepBlooms();
    void StepNoiseFilter();
    void StepSkip();
    void StepScreens();
    // The input-made sound, and both window sounds stopped at once.
    void CloseWindowSounds();
    void StopWindowSounds();

    DemoEventTimeline& timeline;
    DemoEventServices& services;
};
