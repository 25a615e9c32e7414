#pragma once
// The heads-up display's three-reel slot machine: the reels slide in, stop one after another with their
// sounds, and a winning spin plays a full-width bonus banner for 85 frames. The display starts the spin
// (symbols, stop timers 8, 16 and 32, phase 1, flags and result code); this is the record's per-frame
// update, the clearing of its flags and the drawing. Main thread only.
#include <cstdint>

class GameDraw2D;
struct GameTexture;

class SlotReel {
public:
    static constexpr int32_t kReelSounds[3] = {433, 436, 435};
    static constexpr int32_t kWinSound = 434;
    static constexpr int32_t kReachSound = 437;
    static constexpr int32_t kBannerSound = 438;
    static constexpr int32_t kBannerFrames = 84; // the counter ends once it exceeds this

    // The initial values; owner is the display's array of slot images.
    int32_t Init(GameTexture** owner);
    // Once per tick: UpdateReels, then UpdateBanner.
    void Update();
    void UpdateReels();
    void UpdateBanner();
    // The reels while the phase is not 0, then the banner while the bonus counter runs, on the screen
    // width of the current aspect mode; true when either was drawn. Images the owner lacks are left out.
    bool Draw();
    // Kind 1 clears 0x02, 2 nothing, 3 0x08, 4 0x01, any other kind 0x04.
    void ClearBonusFlag(int32_t kind);
    void ClearBannerEnded(int32_t) { bannerEnded = 0; }
    int16_t GetResultCode() const { return resultCode; }

    GameTexture** owner = nullptr;
    uint8_t symbols[3] = {2, 2, 2};
    int16_t stopTimers[3] = {0, 0, 0};
    int16_t phase = 0; // 0 idle; 1-6 sliding in; from 6 spinning and showing; negative sliding out
    int32_t bonusCounter = -1;
    uint8_t bonusPending = 0;
    uint8_t reach = 0;
    uint8_t win = 0;
    uint8_t bannerFlags[2] = {0, 0};
    uint8_t bannerEnded = 0;
    int16_t resultCode = 0;
    int32_t countdown = 0;
    uint32_t spinSound = 0;
    uint32_t bonusFlags = 0;

private:
    void Play(int32_t sound);
    void DrawReels(GameDraw2D& draw, int32_t width);
    void DrawBanner(GameDraw2D& draw, int32_t width);
    GameTexture* Image(int32_t index) const { return owner[index]; }
};
