#pragma once
// What the front-end screens (title, game over, first title, difficulty choice) read and change of the
// game around them besides the pad, the pointer buttons, the system-text task and the 2D draws: their
// sounds, the languages, the MAIN task's save header, flow step, requests, main mission and event bits, the
// running cut-scene, the
// stage's screen filters, the player's world freeze and screen effect, the heads-up display's notices, the
// save system's load menu and the difficulty in the progress record. The running game's view is installed
// by the program's start-up (InstallFrontScreens); until then a world answers as if no game ran: no sound,
// language 1, no MAIN task, no cut-scene, no player, no load menu. Main thread only.
#include <cstdint>

class RslTable;

class FrontEndWorld {
public:
    // --- sounds ---
    // A 2D sound of a category; its handle, -1 when none plays.
    virtual int32_t PlaySound(int32_t sound, int32_t category) = 0;
    // Any live sound plays that id.
    virtual bool IsSoundPlayingId(int32_t sound) = 0;
    // The handle still names a live sound.
    virtual bool IsSoundLive(int32_t handle) = 0;
    // Stops it at once.
    virtual void StopSound(int32_t handle) = 0;
    // The sound's volume (0 to 1) at once; nothing for -1 or a stale handle.
    virtual void SetSoundVolume(int32_t handle, float volume) = 0;

    // --- languages ---
    // The game's current language number (0 to 7).
    virtual int32_t GameLanguage() = 0;
    // The language the application chose for the game.
    virtual int32_t SelectedLanguage() = 0;

    // --- the MAIN task ---
    // The word at offset of the MAIN task's save header; 0 without one.
    virtual uint32_t SaveHeaderWord(uint32_t offset) = 0;
    // The MAIN task exists with its boss-rematch flag set.
    virtual bool RematchMode() = 0;
    // The game flow's step; -1 without a MAIN task.
    virtual int32_t FlowStep() = 0;
    virtual void SetFlowStep(int32_t step) = 0;
    virtual void SetTransitionsEnabled(bool on) = 0;
    // The opening's time-out: the flow fades out, takes the stage down and waits in its step 44.
    virtual void SetOpeningTimeOut(bool on) = 0;
    // The screen fader clear at once with nothing left to do.
    virtual void ClearScreenFader() = 0;
    // The difficulty in the progress record and the MAIN task's own field; nothing without a MAIN task.
    virtual void StoreDifficulty(int32_t level) = 0;
    // The selected main mission, 0 to 15; -1 for none or without a MAIN task.
    virtual int32_t MainMission() = 0;
    // Clears event bit n (0 to 1023) of the MAIN task's progress record; nothing without a MAIN task.
    virtual void ClearEventBit(int32_t n) = 0;

    // --- the running cut-scene (each does nothing without one) ---
    virtual void PauseCutscene() = 0;
    virtual void ResumeCutscene() = 0;
    virtual void SkipCutscene() = 0;

    // --- stage, effects and player ---
    // The stage's far-bloom, threshold-bloom and colour-blend switches and the film-noise filter off, so
    // that no filter of an earlier scene stays on behind a screen.
    virtual void ClearScreenFilters() = 0;
    // The actor manager's playable character number; -1 without one.
    virtual int32_t PlayableCharacter() = 0;
    // The player's world-freeze switch (effects stop updating while it is on).
    virtual void SetWorldFrozen(bool frozen) = 0;
    // The player-driven screen blur ended and its strength back to nothing.
    virtual void ResetPlayerScreenEffect() = 0;
    // The heads-up display's notice list freed.
    virtual void FreeHudNotices() = 0;

    // --- the save system's load menu ---
    // Makes the load menu over its resources (null: no set-up, the menu runs without it); false when none
    // can be made.
    virtual bool OpenLoadMenu(RslTable* resources) = 0;
    virtual void UpdateLoadMenu() = 0;
    // 2 a slot was loaded, 3, 4 and 6 left without loading, other values running.
    virtual int32_t LoadMenuResult() = 0;
    // The loaded slot's progress record installed (the player's snapshot taken by the actor manager);
    // false when there is none.
    virtual bool InstallLoadedProgress() = 0;
    virtual void QueueLoadMenuDraw() = 0;
    // Frees the menu and what it loaded; nothing without one.
    virtual void CloseLoadMenu() = 0;

protected:
    ~FrontEndWorld() = default;
};

FrontEndWorld& GetFrontEndWorld();
// Null puts the default back.
void SetFrontEndWorld(FrontEndWorld* world);
