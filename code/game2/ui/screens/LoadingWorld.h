#pragma once
// What the loading screens read and ask of the game around them: the main task's transition switch, sticker
// choice and play time, the cut-scene player, the player's bonus mode and blade hum, the heads-up display's
// busy state, and the sounds and stage music. CurrentLoadingWorld answers the program's own view of those
// objects, or the world a test installed. Every query answers a neutral value (false, 0) while the object
// behind it does not exist, and every change is then dropped. Main thread only.
#include <cstdint>

class LoadingWorld {
public:
    // --- the main task ---
    virtual bool MainTaskExists() = 0;
    // Its transitions-enabled byte is exactly 1.
    virtual bool TransitionsEnabled() = 0;
    // The scripts chose the special sticker list (the loading-wall type is not 0).
    virtual bool SpecialStickers() = 0;
    virtual int32_t MainMissionIndex() = 0;
    // The game's elapsed-time counter and its copy in the progress record back to 0.
    virtual void ResetPlayTime() = 0;

    // --- the cut-scene player ---
    virtual bool CutsceneRunning() = 0;

    // --- the player ---
    // The player's bonus timer runs, or the slot reel's bonus flag 1 or 3 is set.
    virtual bool PlayerSpecialMode() = 0;
    // Stops the player's blade hum; nothing without a player.
    virtual void StopBladeHum() = 0;

    // --- the heads-up display ---
    // The display is still busy with a full-screen element: a screen capture waits.
    virtual bool HudBusy() = 0;

    // --- sounds and the stage music ---
    // A sound of category 0.
    virtual void PlaySound(int32_t sound) = 0;
    virtual void StopAllSounds() = 0;
    // Pauses (or resumes) the stage music with a fade in 1/6000 s.
    virtual void PauseStageMusic(bool pause, int32_t fade) = 0;
    // Stops the stage music at once (without music, the area sounds fade out).
    virtual void StopStageMusic() = 0;
    virtual void PlayStageMusic(int32_t music) = 0;

protected:
    ~LoadingWorld() = default;
};

LoadingWorld& CurrentLoadingWorld();
// A test's world in place of the program's; null puts the program's back.
void SetLoadingWorld(LoadingWorld* world);
