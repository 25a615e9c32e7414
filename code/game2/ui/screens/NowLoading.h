#pragma once
// The loading screen that covers a change of scene. It freezes the old scene's last frame (capture A),
// turns it into a two-tone silhouette in a style colour, may slap randomly turned stickers over it, plays an
// opening jingle and holds (state 14) until the caller ends it with BeginFadeOut; it then captures the new
// scene's first frame (capture B), shows it as a silhouette as well and fades it away, and kills itself.
// The screen transitions and the mini-demo player make it; at most one lives at a time, reached through
// Instance() from creation to its on-kill step.
//
// Class resources, made once by the registry's load request and kept for the run: the 5 MB block that each
// screen reads its sticker list into, registered as texture memory, and the two 640 x 480 capture targets.
// Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

struct GameTexture;
class ResultListFile;

// Every texel of 32 bits below the mean of their fourth bytes becomes opaque light grey to white by how far
// below (0xCC, 0xDD, 0xEE, 0xFF in every byte), every other one transparent black. width x height texels,
// rows pitch bytes apart.
void MakeSilhouette(uint8_t* texels, uint32_t pitch, int32_t width, int32_t height);

class NowLoading final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 48;
    static constexpr uint32_t kBlockSize = 5242880;
    static constexpr int32_t kCaptureWidth = 640;
    static constexpr int32_t kCaptureHeight = 480;
    static constexpr uint32_t kCaptureCopyFormat = 1;
    static constexpr int32_t kCells = 42;
    static constexpr int32_t kRecords = 81;
    static constexpr int32_t kCurtainDelay = 60;

    // Flag bits.
    static constexpr uint32_t kScreen = 1u << 0;
    static constexpr uint32_t kCurtain = 1u << 1;
    static constexpr uint32_t kStickers = 1u << 2;
    static constexpr uint32_t kNoWait = 1u << 3;
    static constexpr uint32_t kPlain = 1u << 5;
    static constexpr uint32_t kFadeMusic = 1u << 6;

    enum State : int32_t {
        kCurtainStart = 2,
        kCurtainFalling = 6,
        kStart = 7,
        kCapturingOld = 8,
        kShowingOld = 10,
        kMusicPaused = 11,
        kLoading = 12,
        kPlacing = 13,
        kUp = 14,
        kCapturingNew = 15,
        kShowingNew = 16,
        kFadingIn = 17,
        kClosing = 18,
        kClosingPicture = 19,
        kRemovingStickers = 20,
        kEnded = 21,
        kHeld = 22,
    };

    struct Sticker {
        int16_t texture = -1; // -1: none
        uint8_t cell = 0;
        uint8_t spare = 0;
        int16_t angle = 0; // degrees, 0..359
    };

    // A new screen made the one Instance() gives; an existing one is not looked for (callers do). A false
    // screen makes a plain freeze frame. musicFadeTime is in 1/6000 s.
    static NowLoading* Create(bool screen, bool curtain, bool stickers, bool noWait, int32_t musicFadeTime,
                              bool fadeMusic, bool hold, bool longer);
    // The registry's create entry: a screen with stickers, unless one exists (then null).
    static Task* CreateFromRegistry();
    static NowLoading* Instance();

    // Only while up (state 14): the fade to the new scene starts, with the music to start at its end (-1 none)
    // and whether the closing jingle plays; false and nothing changed in any other state.
    bool BeginFadeOut(int32_t musicId, bool playCloseJingle);
    // The live screen's ready byte; false without one.
    static bool IsReady();
    // The live screen is held (state 22); Release lets a held screen go on (state 4).
    static bool IsHeld();
    static void Release();

    // The class resources: the load request makes them (false when the block or a capture cannot be made,
    // with nothing kept); the poll is done at once; Unload gives them back.
    static bool LoadRequest();
    static bool LoadPoll();
    static void Unload();
    static GameTexture* CaptureA();
    static GameTexture* CaptureB();
    static uint8_t* StickerBlock();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t state = kStart;
    int16_t fadeCounter = 0;
    int16_t fadeLength = 0;
    int16_t ramp = 0;
    int16_t phaseTimer = 0;
    uint8_t ready = 0;
    ResultListFile* stickerFile = nullptr;
    GameTexture** stickerTextures = nullptr;
    int16_t stickerCount = 0;
    int16_t placedCount = 0;
    uint32_t colourA = 0; // 0xRRGGBB00
    uint32_t colourB = 0;
    int16_t placementTimer = 0;
    uint8_t cellBag[kCells] = {};
    int16_t bagCount = 0;
    Sticker placed[kRecords];
    int16_t delay = 0;
    int16_t loadStep = 0; // 0 request, 1 reading, 2 done
    uint32_t stickerListSize = 0; // the bytes being read into the block
    int32_t musicFadeTime = 0;
    int32_t musicId = -1;
    uint8_t playCloseJingle = 1;
    int32_t longer = 0;
    uint32_t flags = 0;

private:
    NowLoading();

    bool Has(uint32_t bit) const { return (flags & bit) != 0; }
    void StartScreen();
    void StepShowingOld();
    void ScreenUp();
    void StepLoad();
    void BindStickers(uint32_t size);
    void PlaceStickers();
    void CloseStep();
    void RemoveStickers();
    void ReleaseStickers();

    void DrawCurtain(float f) const;
    void DrawStickers(uint32_t alpha) const;
    void DrawMainPicture() const;
    void DrawClosingPicture() const;
    void CaptureOld();
    void CaptureNew();
};
