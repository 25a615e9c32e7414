#pragma once
// What the boss-rematch screen reads and changes of the game around it besides the pad, the pointer
// buttons, the system-text task, the 2D draws, the status window and the film-noise filter switch: its
// sounds and sound groups, the language, the MAIN task's save header, the film-noise task, the heads-up
// display, the stage's draw switches, the player and the other actors at the end of a won fight, the save
// system's header write-back and the store's statistic and achievement. The running game's view is
// installed by the program's start-up (InstallRematchWorld); until then a world answers as if no game ran:
// no sound, language 1, no save header, no heads-up display, no save, no store. Main thread only.
#include <cstdint>

class RslTable;
class Task;

class RematchWorld {
public:
    // --- sounds ---
    // A 2D sound of a category; its handle, -1 when none plays.
    virtual int32_t PlaySound(int32_t sound, int32_t category) = 0;
    // fade in 1/6000 s (0 at once); nothing for -1.
    virtual void StopSound(int32_t handle, int32_t fade) = 0;
    virtual void StopAllSounds() = 0;
    // True once the group is loaded or its load was handed to the sound loader.
    virtual bool RequestSoundGroup(int32_t group) = 0;
    virtual bool SoundLoadBusy() = 0;
    // Marks the group released; true when it was loaded.
    virtual bool ReleaseSoundGroup(int32_t group) = 0;
    // The pending releases put into effect (the sound layer reloads the groups above them).
    virtual void CommitSoundGroupRelease() = 0;

    // The game's current language number.
    virtual int32_t GameLanguage() = 0;
    // The MAIN task's save header in memory (kSaveHeaderSize bytes); null without a MAIN task.
    virtual uint8_t* SaveHeader() = 0;

    // --- the film-noise task ---
    // A new film-noise task with the tint word; null when none can be made.
    virtual Task* CreateFilmNoise(uint32_t tint) = 0;
    // Lets the film noise fade out and end itself.
    virtual void StopFilmNoise(Task* noise) = 0;

    // --- heads-up display ---
    // The display exists and no in-game menu is open on it.
    virtual bool HudRunsWithoutMenu() = 0;
    // Asks the display to close its elements 0 to 3 (life, tension, battery, mini map); nothing without one.
    virtual void CloseHudGauges() = 0;
    // The display's notice list freed and the actor manager's flag bit 2 cleared.
    virtual void ClearBattleNotices() = 0;

    // --- stage, player and actors ---
    // The stage manager's area-drawing and far-bloom switches and the shown bit of the player's attached
    // effect task, set or cleared together.
    virtual void SetBattleScene(bool on) = 0;
    // The end of a won fight: the stage's five draw switches off, the boss of kind 35 hidden whole, every
    // other boss's shadow off, its models tinted red and its attached tasks killed, every other actor
    // hidden, the player hidden with its effect task's shown bit cleared.
    virtual void FreezeWonFight() = 0;
    // The flower field of the rematch's eleventh boss: the stage's spawner stops, every actor it spawned
    // is deleted and its cell emptied, and the actors of kind 1000 are hidden and stilled.
    virtual void ClearSpawnedField() = 0;

    // --- the save system's header write-back ---
    // Makes the save object and starts its header write-back over resources (may be null).
    virtual bool OpenSave(RslTable* resources) = 0;
    // The header the save writes.
    virtual void SetSaveHeader(uint8_t* header) = 0;
    virtual void UpdateSave() = 0;
    // 2 saved, 4 or 5 failed, other values running.
    virtual int32_t SaveStatus() = 0;
    virtual void QueueSaveDraw() = 0;
    // Frees the save object's buffers and model and deletes it; nothing without one.
    virtual void CloseSave() = 0;
    // The save layer's two mode flags: (1, 0) while saving, (0, 1) after.
    virtual void SetSavingFlags(bool saving) = 0;

    // --- store ---
    // False when there is no store client.
    virtual bool ReadStat(const char* name, int32_t& value) = 0;
    virtual void WriteStat(const char* name, int32_t value) = 0;
    virtual void IndicateProgress(const char* key, uint32_t current, uint32_t maximum) = 0;
    virtual void UnlockAchievement(const char* key) = 0;

protected:
    ~RematchWorld() = default;
};

RematchWorld& GetRematchWorld();
// Null puts the default back.
void SetRematchWorld(RematchWorld* world);
