#pragma once
// The steak grilling job, job type 7, "MAN THE MEAT": customers walk into a restaurant one after another and
// order a steak rare, medium or well done; the player holds fry to grill the steak and lets go to serve it.
// The customer eats it and rates it "DELICIOUS!", "NICE" or "BAD" by how close the grilling time came to the
// order, and the ratings fill a gauge. A stage is cleared when the gauge is full after the last customer;
// three stages, each with more customers, a fuller gauge to fill and narrower windows.
//
// Positions are job coordinates (the 256 x 224 field at (32, 8) of the 320 x 240 job screen). Counters count
// frames. Pad inputs: 4 confirm (title), 5 fry (held). Customer colours and orders come from the C runtime's
// generator. Main thread only.
#include <cstdint>

#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/JobTextureSet.h"
#include "game2/jobmission/SteakCook.h"
#include "game2/jobmission/SteakCustomer.h"

class SteakJob final : public JobGame {
public:
    static constexpr int32_t kJobType = 7;
    static constexpr int32_t kSoundGroup = 77;
    static constexpr int32_t kStages = 3;
    static constexpr int32_t kTextureCount = 9;
    static constexpr int32_t kFry = 5;
    enum Rating : int32_t { kDelicious = 0, kNice = 1, kBad = 2 };
    enum Order : int32_t { kRare = 0, kMedium = 1, kWellDone = 2 };
    enum SteakState : int32_t { kSteakWaiting = 0, kSteakRaw = 1, kSteakGrilling = 2, kSteakFlying = 3, kSteakLanded = 4, kSteakEaten = 5 };
    enum PlayState : int32_t {
        kNewCustomer = 0,
        kArrival = 1,
        kReadyToFry = 2,
        kGrilling = 3,
        kServed = 5,
        kEating = 6,
        kReacting = 7,
        kLeaving = 8,
        kNext = 9,
    };
    // Frames on the grill past which the steak is burnt.
    static constexpr int32_t kBurnFrames = 900;
    static constexpr int32_t kLandFrames = 81;
    // Where the steak lies on the grill and lands on the plate.
    static constexpr float kGrillX = 140.0f, kGrillY = 130.0f, kPlateX = 74.0f, kPlateY = 144.0f;
    static constexpr int32_t kMusicTitle = 113, kMusicPlay = 114;
    static constexpr int32_t kSoundCard = 2563, kSoundTitleShown = 2564, kSoundTitleSkip = 2565, kSoundStart = 2629;
    static constexpr int32_t kSoundSizzle = 2553, kSoundGrillOn = 2559, kSoundWarning = 2556;
    static constexpr int32_t kSoundFlight = 2560, kSoundLand = 2561;
    static constexpr int32_t kSoundNice = 2573, kSoundDelicious = 2574, kSoundBad = 2575;
    static constexpr int32_t kSoundFailure = 2566, kSoundSuccess = 2567;

    struct Stage {
        int32_t steaks, gaugeTarget, deliciousPay, nicePay, clearPay, perfectPay, orderShown, ambience;
    };
    // Seconds of grilling: raw, rare, medium, well done, burnt; then the two rating windows (plus or minus).
    struct Doneness {
        float marks[5];
        float deliciousWindow, niceWindow;
    };
    static const Stage& StageOf(int32_t stage);
    static const Doneness& DonenessOf(int32_t stage);
    // The rating of a steak grilled for frames at the stage for the order; over (when given) is 0 when the
    // time fell short of the order, 1 when it went past the "NICE" window.
    static int32_t Rate(int32_t stage, int32_t order, int32_t frames, int32_t* over = nullptr);

    static JobGame* Make();

    SteakJob();
    ~SteakJob() override;

    int32_t GetSoundGroup() override { return kSoundGroup; }
    bool Prepare() override;
    bool ReleaseLevel() override;
    void UpdateTitle() override;
    void DrawTitle() override;
    void UpdateCard() override;
    void UpdateGame() override;
    void DrawGame() override;
    void SetupResult() override;
    void ChangeSubPhase(int32_t n) override;
    void Pause() override;
    void Resume() override;

    // Rates the steak on the grill now, setting the overdone side.
    int32_t Judge();
    void NewCustomer();
    // One frame of play in job state 2.
    void StepGrill();
    // The gauge, 0 to 1.
    float Gauge() const;
    int32_t CurrentStage() const { return level < 0 ? 0 : level >= kStages ? kStages - 1 : level; }
    GameTexture* Texture(int32_t n) const { return textures.Get(n); }

    JobTextureSet textures{kTextureCount};
    SteakCustomer customer;
    SteakCook cook;
    SteakKitchen kitchen;
    SpriteAnim flames[2];

    int32_t steakState = kSteakWaiting;
    float steakX = 140.0f, steakY = 130.0f, steakSpeed = 0.0f;
    uint32_t flightSound = 0;
    float flightPitch = 1.0f;
    int32_t landTimer = 0;

    int32_t jobState = 0, playState = kNewCustomer, arrival = 0;
    int32_t grillFrames = 0, order = kRare, lastRating = -1, overSide = -1;
    int32_t steaksLeft = 0, served = 0;
    int32_t counts[3] = {};

    uint32_t music = 0, sizzle = 0, ambience = 0, titleMusic = 0, successJingle = 0, failureJingle = 0;
    uint8_t titleStarted = 0, musicStarted = 0, ambienceStarted = 0;
    int32_t playFrames = 0, burnerFrames = 0, titleFrames = 0;
    uint8_t gaugeFull = 0, warned = 0, grilling = 0, customerHidden = 0, jinglePlayed = 0;

private:
    void StepSteak();
    void StepPlay();
    void Finish();
    void StopPlaySounds();
    void DrawSteak() const;
    void DrawCustomer() const;
    void DrawGauge() const;
};

// Registers the job's maker with the job factory.
void InstallSteakJob();
