#pragma once
// The space debris job, job type 4, "GETTING" / "TRASHED": the player floats in space below a ship and moves
// only by short bursts of a jet booster, with a limited air supply and a slight pull toward the bottom. He
// fetches each piece of garbage floating in the field and carries it, one at a time, into the ship's hatch
// before the time runs out, while drifting debris knocks him about and costs air and the bottom band burns
// him if he lingers. Three lives a stage; a lost life restarts the stage with full time and the pieces
// already delivered kept. Four stages with more garbage, more debris and more time.
//
// Time counts in units of 1/6000 s, 100 a frame. Positions are job coordinates (the 256 x 224 field at
// (32, 8) of the 320 x 240 job screen) unless blitted in screen pixels. Pad inputs: 0 to 3 (held) aim the
// booster, 5 (pressed) fires it, 4 (held) releases a carried piece, 8 pauses. Random values come from the
// game generator. Main thread only.
#include <cstdint>
#include <vector>

#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/PestRoom.h"

struct TrashPiece {
    float x = 0, y = 0;
    float phase = 0; // drift phase, radians
    uint8_t held = 0;
    uint8_t alive = 1;
};

struct TrashDebris {
    uint8_t alive = 0;
    float x = 0, y = 0, dx = 0, dy = 0;
    float speed = 1.5f;
    float u = 0; // 0 moving right, 48 moving left
    int32_t frame = 0, frameTimer = 0;
};

struct TrashPuff {
    uint8_t shown = 0;
    int32_t life = 0;
    float x = 0, y = 0, vx = 0, vy = 0, v = 0;
};

struct TrashPlayer {
    enum State : int32_t { kDocked = 0, kEntering = 1, kRising = 2, kLaunching = 3, kFloating = 4, kOutOfAir = 5, kBurned = 6 };
    static constexpr int32_t kPuffs = 10;
    static constexpr int32_t kFullAir = 150;
    int32_t state = kDocked;
    float x = 126, y = 16;
    int32_t facing = 0; // 0 right, 1 left; 2 and 3 carrying on the right or left
    float thrustX = 0, thrustY = 0, power = 0;
    uint8_t burst = 0;
    float vx = 0, vy = 0;
    int32_t air = kFullAir;
    int32_t delivered = 0;
    int32_t carried = -1; // the piece carried, -1 for none
    int32_t launchTimer = 10;
    int32_t endTimer = -1; // -1 until the out-of-air or burn animation has played
    int32_t zoneTimer = 0;
    uint8_t blink = 0, airWarning = 0, dead = 0, shown = 1;
    // The sprite's animation: images of 4 frames (the burst) or 8 (the end), not looping.
    uint8_t animating = 0;
    int32_t animImages = 0, animFrame = 0, animTimer = 0, animDuration = 4;
    float spriteV = 0;
    TrashPuff puffs[kPuffs];
    uint8_t fireShown = 0;
    float zoneVolume = 0;
    uint32_t zoneSounds[2] = {};

    bool Right() const { return facing == 0 || facing == 2; }
    // The player's span, widened by 14 on the side of a carried piece.
    float SpanLeft() const { return facing == 3 ? x - 14.0f : x; }
    float SpanRight() const { return facing == 2 ? x + 30.0f : x + 16.0f; }
};

class TrashJob : public JobGame {
public:
    static constexpr int32_t kJobType = 4;
    static constexpr int32_t kSoundGroup = 74;
    static constexpr int32_t kLives = 3;
    static constexpr int32_t kStars = 192;
    static constexpr int32_t kGridRows = 12, kGridColumns = 16;
    static constexpr int32_t kSpawnTime = 4000;
    enum DoorState : int32_t { kDoorIdle = 0, kDoorClosed = 1, kDoorOpen = 2 };
    static constexpr int32_t kMusicTitle = 101;
    static constexpr int32_t kSoundPickUp = 2643, kSoundRelease = 2644, kSoundBurst = 2645, kSoundClose = 2646;
    static constexpr int32_t kSoundOpen = 2647, kSoundZoneA = 2648, kSoundZoneB = 2665, kSoundLeaveZoneA = 2649;
    static constexpr int32_t kSoundLeaveZoneB = 2666, kSoundDebris = 2650, kSoundLowAir = 2651, kSoundLowAirVoice = 2668;
    static constexpr int32_t kSoundOutOfAirEnd = 2652, kSoundBurn = 2653, kSoundBurnVoice = 2667, kSoundBurnEnd = 2654;
    static constexpr int32_t kSoundLaunch = 2655, kSoundDelivered = 2660, kSoundClear = 2661, kSoundFloat = 2662;
    static constexpr int32_t kSoundHatch = 2663, kSoundOutOfAir = 2669, kSoundCard = 2658, kSoundFailed = 2659;
    static constexpr int32_t kSoundTimeOver = 2507, kSoundTitleShown = 2656, kSoundTitleStart = 2657, kSoundBeep = 2506;

    struct Stage {
        int32_t pieces, debris, time, perSecond, clear, perfect;
    };
    static const Stage& StageOf(int32_t stage);
    // The stage's garbage grid: 1 marks a piece at x = column x 16, y = row x 16 + 32.
    static uint8_t GridCell(int32_t stage, int32_t row, int32_t column);
    static int32_t MusicOf(int32_t stage) { return stage < 2 ? 102 : 103; }

    static JobGame* Make();

    TrashJob();
    ~TrashJob() override;

    int32_t GetSoundGroup() override { return kSoundGroup; }
    bool Prepare() override;
    bool ReleaseLevel() override;
    bool SetLevel(int32_t value) override;
    void UpdateTitle() override;
    void DrawTitle() override;
    void DrawCard() override;
    void UpdateGame() override;
    void DrawGame() override;
    void SetupResult() override;
    void ChangeSubPhase(int32_t n) override;
    void Pause() override;
    void Resume() override;

    void SpawnDebris();
    void Collide();
    void StepPlayer();
    void ReadPad();
    void DrawPanel();
    int32_t Total() const { return int32_t(pieces.size()); }

    int32_t stage = -1;
    int32_t lives = kLives;
    uint8_t retry = 0;
    int32_t timeLeft = 0;
    int32_t spawnTimer = kSpawnTime;
    int32_t clearTimer = 0;
    uint32_t jingle = 0, music = 0, titleMusic = 0, startSound = 0;
    uint8_t musicStarted = 0, jinglePlayed = 0, titleStarted = 0;
    std::vector<TrashPiece> pieces;
    std::vector<TrashDebris> debris;
    struct Star {
        float x, y;
        uint32_t colour;
        int32_t timer;
        uint8_t big;
    };
    Star stars[kStars] = {};
    uint8_t doorsShown[4] = {1, 1, 1, 1};
    int32_t doorState = kDoorIdle, doorTimer = 0;
    TrashPlayer player;
    int32_t shownSeconds = -1;
    // The title's blink: the countdown of the first half, the count of the second.
    int32_t blinkCountdown = 32, blinkCount = 0;

    GameTexture* Background() { return sheets.Get("SM04_BG.BIN"); }
    GameTexture* Info() { return sheets.Get("SM04_INFO.BIN"); }
    GameTexture* Walker() { return sheets.Get("SM04_CORBIN_WALK.BIN"); }

private:
    void CloseHatch();
    void OpenHatch();
    void StepDoors();
    void DropPiece(float offset);
    void StepPieces();
    void StepDebris();
    void Burst();
    void StartAnimation(int32_t images, int32_t duration);
    void StepAnimation();
    void StopZoneSounds();
    void DrawPlayer();

    PestSheets sheets{*this};
};

// Registers the job's maker with the job factory.
void InstallTrashJob();
