#pragma once
// What the pause menu reads and changes of the game around it: the menu sounds, the player's options
// (volumes, subtitles, vibration, the mini-map switch, the camera inversions), the heads-up display that
// holds the menu, the mini map's own texture and clip, the running mini-demo, the main task's requests and
// progress, and the figures of the STATUS and DATA pages. The running game's view is installed by the
// program's start-up (InstallPauseMenu); until then a world answers as if no game ran: no sound, options
// at their defaults, no display, no player. Main thread only.
#include <cstdint>

// The player's figures the STATUS page shows. Life and tension come from the common object with key 35
// while it exists (the player is standing in for it), else from the player.
struct PauseMenuStatus {
    int32_t character = 0; // 0 the main character, 1 and 2 the two others
    bool standIn = false;  // the common object with key 35 exists
    float life = 0.0f;
    float maxLife = 0.0f;
    float tension = 0.0f; // 0..1
    float battery = 0.0f;
    float batteryCapacity = 0.0f;
    int32_t bladeType = 0;
    // The player's own maximum life, which the stamina row counts.
    float playerMaxLife = 0.0f;
    // The heads-up display's strength value (1 without a display).
    float strength = 1.0f;
};

class PauseMenuWorld {
public:
    virtual void PlaySound(int32_t sound) = 0;

    // --- options ---
    // The option volumes, 0..128.
    virtual int32_t MusicOptionVolume() = 0;
    virtual int32_t EffectOptionVolume() = 0;
    // Stores the option volume, applies it to the sound layer and gives the heads-up display its copy.
    virtual void SetMusicOptionVolume(int32_t volume) = 0;
    virtual void SetEffectOptionVolume(int32_t volume) = 0;
    // The level the music plays at while a menu is open (the sound layer's music menu volume).
    virtual void SetMusicMenuVolume(int32_t volume) = 0;
    virtual bool Subtitles() = 0;
    virtual void SetSubtitles(bool on) = 0;
    // The progress record's vibration byte.
    virtual bool Vibration() = 0;
    virtual void SetVibration(bool on) = 0;
    // The global mini-map switch and the heads-up display's copy.
    virtual bool MiniMapSwitch() = 0;
    virtual void SetMiniMapSwitch(bool on) = 0;
    virtual bool InvertX() = 0;
    virtual bool InvertY() = 0;
    virtual void SetInvertX(bool on) = 0;
    virtual void SetInvertY(bool on) = 0;
    // When the main task holds a progress backup: the option fields of the current record copied into it.
    virtual void CopyOptionsToBackup() = 0;
    virtual int32_t Language() = 0;
    // The mouse wheel's turn this frame: negative down, positive up, 0 without a pointer device.
    virtual float PointerWheel() = 0;

    // --- the heads-up display ---
    // A display exists with status 3 or more.
    virtual bool HudActive() = 0;
    // The display's status becomes 5 (busy).
    virtual void SetHudBusy() = 0;
    // Element 4 (the money counter) un-hidden, opened and marked shown (the display busy); nothing unless
    // the display is active.
    virtual void ShowMoneyCounter() = 0;
    virtual void SetHudElementShown(int32_t element, int32_t flag) = 0;
    // Every element closes, fading.
    virtual void CloseAllHudElements() = 0;
    // The zoom level the display opens its map with.
    virtual int32_t HudZoomLevel() = 0;
    // Element 3's show counter and shown bit.
    virtual int32_t MiniMapCounter() = 0;
    virtual void SetMiniMapCounter(int32_t value) = 0;
    virtual bool MiniMapElementShown() = 0;

    // --- the mini map's own parts (the map itself is the display's, GetHudMiniMap) ---
    // The width of the map's common texture 10, which places the help bar (0 without it).
    virtual float MiniMapTextureWidth() = 0;
    // The rectangle (left, top, right, bottom) the map clips itself to while the menu shows it.
    virtual void SetMiniMapClip(const float (&rect)[4]) = 0;

    // --- the mini-demo, the main task and progress ---
    // A running mini-demo's own and its elements' hold flags set; the release resets its elements.
    virtual void HoldMiniDemo() = 0;
    virtual void ReleaseMiniDemo() = 0;
    // The main task's return-to-title request raised, its phase and countdown cleared.
    virtual void RequestReturnToTitle() = 0;
    // The scripts chose the special sticker list (the DATA page and the ranking are then withheld).
    virtual bool SpecialStickers() = 0;
    // 0..15, -1 when none.
    virtual int32_t MainMissionIndex() = 0;
    virtual bool EventBit(int32_t bit) = 0;
    // Side job 0..7's value of the progress record.
    virtual int32_t JobValue(int32_t job) = 0;
    // Clothing items in the player's locker plus the equipment slots that hold an item.
    virtual int32_t CostumeCount() = 0;
    // False without a player (the page then shows nothing of it).
    virtual bool Status(PauseMenuStatus* status) = 0;

protected:
    ~PauseMenuWorld() = default;
};

PauseMenuWorld& GetPauseMenuWorld();
// Null puts the default back.
void SetPauseMenuWorld(PauseMenuWorld* world);
