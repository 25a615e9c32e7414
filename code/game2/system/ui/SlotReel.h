#pragma once
// The heads-up display's three-reel slot machine: the reels slide in, stop one after another with their
// sounds, and a winning spin plays a full-width bonus banner for 85 frames. Player code starts a spin with
// a count and an outcome (Start chooses the symbols, the flags and the bonus kind it grants); the display
// steps and draws the record. Field names by their use in a spin: bonusPending is the jackpot (a bonus
// banner will play), reach the tease and win the near miss of the second reel's sound, bannerFlags[0] the
// running fanfare and bannerFlags[1] the busy signal that a granted bonus still shows. Main thread only.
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
    // Starts a spin of min(count, 5): false, with nothing changed, when that is 0 or less or a spin runs.
    // Outcome -1 is a miss (never three equal symbols), 0..50 three equal symbols by the count, 51..55 a bonus
    // kind (granted unless it already is, when the spin shows the symbols of outcome 2), 56 and above a
    // bonus banner without a kind. Draws from the game generator and the C runtime's rand.
    bool Start(int32_t count, int32_t outcome);
    // Granted bonus kind: 0 bit 2, 1 bit 1, 2 never, 3 bit 3, 4 bit 0; any other kind reads bit 2.
    bool GetBonusFlag(int32_t kind) const;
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
