#pragma once
// What the conversation and system message windows read and change of the game around them: sounds and the
// stage music, the sound layer's option volumes, the actor manager's flag word, the player's message lock,
// the heads-up display's option copies and mini map, and the stage's resource list. CurrentMessageWindowWorld
// answers the program's own view of those objects, or the world a test installed. Every query answers a
// neutral value (false, 0, null) while the object behind it does not exist, and every change is then
// dropped. Main thread only.
#include <cstdint>

#include "game2/sound/GameSoundControl.h"

class RslTable;

class MessageWindowWorld {
public:
    // --- sounds ---
    // Plays a sound of category 0; its handle, 0 for none.
    virtual uint32_t PlaySound(int32_t sound) = 0;
    // Stops a sound at once (no fade); nothing for 0 or an ended sound.
    virtual void StopSound(uint32_t handle) = 0;

    // --- the stage music ---
    // The stage music's handle is valid.
    virtual bool MusicPlaying() = 0;
    // The stage music's own volume (its slot volume).
    virtual float MusicVolume() = 0;
    // Ramps the stage music to volume over time (1/6000 s).
    virtual void RequestMusicVolume(int32_t time, float volume) = 0;

    // --- the sound layer's option volumes (128 full) ---
    virtual int32_t OptionVolume(SoundOption option) = 0;
    // Stores the count; the volumes are applied again when it changed.
    virtual void SetOptionVolume(SoundOption option, int32_t count) = 0;

    // --- the actor manager ---
    // Bit 1 of its flag word: a system message may lower the stage music.
    virtual bool MusicLoweringAllowed() = 0;

    // --- the player ---
    // The message lock byte: set while a window holds the player; 0 without a player.
    virtual uint8_t PlayerMessageLock() = 0;
    virtual void SetPlayerMessageLock(uint8_t lock) = 0;

    // --- the heads-up display ---
    virtual bool HudExists() = 0;
    // Its state, its copy of the music option (0..128) and its mini-map option.
    virtual int32_t HudState() = 0;
    virtual int32_t HudMusicVolume() = 0;
    virtual bool HudMiniMapOption() = 0;
    // Puts the mini map up as a closing notice does: the map's own show in its heads-up mode when it opens
    // animated, else the element's show count unless it is shown; the display's state becomes busy.
    virtual void ShowHudMiniMap() = 0;

    // --- the stage ---
    // The stage's resource list and its number; null and -1 without a stage.
    virtual RslTable* StageList() = 0;
    virtual int32_t StageNumber() = 0;

protected:
    ~MessageWindowWorld() = default;
};

MessageWindowWorld& CurrentMessageWindowWorld();
// A test's world in place of the program's; null puts the program's back.
void SetMessageWindowWorld(MessageWindowWorld* world);
