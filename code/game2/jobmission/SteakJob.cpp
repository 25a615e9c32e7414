/*
 * Runs the steak job from its title to its pay sheet. In play, each frame steps the cook, the
 * flames, the customer and the steak, and then StepPlay reads their states and decides what comes
 * next. The player's part is one held button: the frames it is held are the grilling time, which
 * Rate compares with the order. Ratings collect in counts, which feed the gauge, the choice
 * between success and failure, and the result rows. Prepare must run before the updates, and
 * ReleaseLevel undoes it.
 */
#include "game2/jobmission/SteakJob.h"

#include <new>

#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/PestRoom.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/minigame/PadQueries.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr SteakJob::Stage kSteakStages[SteakJob::kStages] = {
    {6, 5, 800, 400, 1000, 2000, 1999998, 2549},
    {9, 8, 1800, 800, 5000, 8000, 480, 2550},
    {12, 12, 4000, 2000, 8000, 10000, 120, 2552},
};

constexpr SteakJob::Doneness kSteakDoneness[SteakJob::kStages] = {
    {{0.0f, 1.5f, 5.0f, 10.0f, 12.0f}, 0.33f, 1.0f},
    {{0.0f, 1.0f, 3.5f, 7.0f, 9.0f}, 0.22f, 0.75f},
    {{0.0f, 0.7f, 2.5f, 5.0f, 8.0f}, 0.147f, 0.5f},
};

constexpr int32_t kSteakConfirm = 4;
constexpr float kSteakGravity = 0.79f, kSteakServeSpeed = -5.5f;

// Holds a stage number to the table, so -1 reads the first row and a number past the end reads the
// last.
int32_t SteakIndex(int32_t stage)
{
    return stage < 0 ? 0 : stage >= SteakJob::kStages ? SteakJob::kStages - 1 : stage;
}

} // namespace

const SteakJob::Stage& SteakJob::StageOf(int32_t stage)
{
    return kSteakStages[SteakIndex(stage)];
}

const SteakJob::Doneness& SteakJob::DonenessOf(int32_t stage)
{
    return kSteakDoneness[SteakIndex(stage)];
}

// Turns the grilled frames into seconds and measures them against the order's mark; the + 1 skips
// the first mark. The narrow window is tested before the wide one, which contains it. For stage 0
// and order 0 the mark is 1.5 seconds: 90 frames are delicious, 140 frames (2.33 s) are nice and
// 151 are bad and over. The over flag is written only for a bad rating, so callers preset it or
// check the rating first.
int32_t SteakJob::Rate(int32_t stage, int32_t order, int32_t frames, int32_t* over)
{
    const Doneness& d = DonenessOf(stage);
    const float t = float(frames) / 60.0f;
    const float target = d.marks[(order < 0 ? 0 : order > 2 ? 2 : order) + 1];
    if (t > target - d.deliciousWindow && t < target + d.deliciousWindow)
        return kDelicious;
    if (t > target - d.niceWindow && t < target + d.niceWindow)
        return kNice;
    // A time on the window's upper edge is outside it but not yet past it.
    if (over != nullptr)
        *over = t > target + d.niceWindow ? 1 : 0;
    return kBad;
}

JobGame* SteakJob::Make()
{
    return new (std::nothrow) SteakJob();
}

void InstallSteakJob()
{
    SetJobMaker(SteakJob::kJobType, &SteakJob::Make);
}

SteakJob::SteakJob()
{
    levelCount = kStages;
}

SteakJob::~SteakJob()
{
    // Inside a destructor this virtual call runs SteakJob's own version, so the sounds and
    // textures go even if the job is destroyed in the middle of a level.
    ReleaseLevel();
}

bool SteakJob::Prepare()
{
    steakState = kSteakWaiting;
    steakX = kGrillX;
    steakY = kGrillY;
    steakSpeed = 0.0f;
    flightPitch = 1.0f;
    landTimer = 0;
    for (int32_t& count : counts)
        count = 0;
    served = 0;
    grillFrames = 0;
    lastRating = overSide = -1;
    gaugeFull = warned = grilling = customerHidden = jinglePlayed = 0;
    musicStarted = ambienceStarted = 0;
    successJingle = failureJingle = 0;
    jobState = 0;
    playState = kNewCustomer;
    arrival = 0;
    steaksLeft = StageOf(CurrentStage()).steaks;
    textures.Bind(*this);
    customer.Setup(-100.0f, 86.0f, 80.0f, 128.0f, 0.0f, 0.0f, Texture(6), 0xFFFFFFFFu);
    cook.Setup(162.0f, 72.0f, 96.0f, 128.0f, 96.0f, 0.0f, Texture(5), 0xFFFFFFFFu);
    // SetPose ignores a pose that is already set. Clearing it first makes the idle animation start
    // again when the job is prepared a second time.
    cook.pose = -1;
    cook.request = SteakCook::kNoRequest;
    cook.SetPose(SteakCook::kIdle);
    // Only a first setting: the opening frame of play builds the kitchen again with the stage's
    // own background and burner count.
    kitchen.Build(Texture(0), Texture(4), 1);
    for (int32_t i = 0; i < 2; ++i) {
        flames[i].Setup(float(136 + 24 * i), 136.0f, 24.0f, 24.0f, 0.0f, 232.0f, Texture(4), 0xFFFFFFFFu);
        // The two flames get periods of 4 and 6, so they do not flicker in step.
        flames[i].Start(0.0f, 232.0f, 3, 4 + 2 * i, true, false);
    }
    return true;
}

void SteakJob::StopPlaySounds()
{
    // The list holds pointers, so Stop is given the members themselves and not copies of the
    // handles.
    for (uint32_t* handle : {&music, &sizzle, &ambience, &flightSound})
        PestSound::Stop(*handle);
}

bool SteakJob::ReleaseLevel()
{
    textures.Release();
    StopPlaySounds();
    PestSound::Stop(titleMusic);
    for (SpriteAnim* sprite : {static_cast<SpriteAnim*>(&customer), static_cast<SpriteAnim*>(&cook),
                               static_cast<SpriteAnim*>(&kitchen), &kitchen.pot, &kitchen.pan, &flames[0], &flames[1]}) {
        sprite->Reset();
        sprite->active = 0;
    }
    // With this pointer cleared, DrawKitchen returns before it reaches the burner strip and the
    // pots, whose sheet has just been released.
    kitchen.steakSheet = nullptr;
    return true;
}

void SteakJob::ChangeSubPhase(int32_t n)
{
    if (n == kCard)
        PestSound::Play(kSoundCard);
    JobGame::ChangeSubPhase(n);
}

void SteakJob::Pause()
{
    for (uint32_t handle : {music, sizzle, ambience})
        PestSound::Pause(handle, true);
}

void SteakJob::Resume()
{
    for (uint32_t handle : {music, sizzle, ambience})
        PestSound::Pause(handle, false);
}

void SteakJob::UpdateTitle()
{
    if (titleStarted == 0) {
        titleStarted = 1;
        titleMusic = PestSound::Play(kMusicTitle, 1);
    }
    ++titleFrames;
    // While the title is still sliding, a press only ends the slide. The return below keeps that
    // same press from also starting the job, so it takes a second one.
    if (titleOffset > 0) {
        if (PadPressed(kSteakConfirm)) {
            titleOffset = 0;
            PestSound::Play(kSoundTitleSkip);
        } else if (--titleOffset == 0) {
            PestSound::Play(kSoundTitleShown);
        }
        return;
    }
    if (PadPressed(kSteakConfirm)) {
        PestSound::Play(kSoundStart);
        ChangeSubPhase(kCard);
        PestSound::Stop(titleMusic);
    }
}

void SteakJob::UpdateCard()
{
    // The stage card lasts 61 updates.
    cardTimer -= 300;
    // Reaching exactly 0 does not end the card; it takes one more update to go below.
    if (cardTimer < 0) {
        cardTimer = 0;
        ChangeSubPhase(kPlay);
    }
}

void SteakJob::UpdateGame()
{
    // A flag is tested here instead of the handle, so a sound that could not start is not tried
    // again on every frame. The ambience below works the same way.
    if (musicStarted == 0) {
        musicStarted = 1;
        music = PestSound::Play(kMusicPlay, 1);
    }
    if (ambienceStarted == 0) {
        ambienceStarted = 1;
        ambience = PestSound::Play(StageOf(CurrentStage()).ambience);
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && ambience != 0)
            slots->SetVolume(ambience, 0, 0.5f);
    }
    switch (jobState) {
    case 0:
        kitchen.Build(Texture(CurrentStage()), Texture(4), CurrentStage() + 1);
        playFrames = 0;
        jobState = 1;
        break;
    case 1:
        // This sets the play state to kArrival before StepPlay first runs, so the kNewCustomer
        // left by Prepare does not bring in a second customer.
        NewCustomer();
        jobState = 2;
        steaksLeft = StageOf(CurrentStage()).steaks;
        break;
    default:
        StepGrill();
        break;
    }
}

void SteakJob::NewCustomer()
{
    arrival = 0;
    playState = kArrival;
    steakState = kSteakWaiting;
    flightPitch = 1.0f;
    landTimer = 0;
    steakSpeed = 0.0f;
    cook.request = SteakCook::kNoRequest;
    cook.SetPose(SteakCook::kIdle);
    // The 0 is only a placeholder. The real order is drawn below and must be copied into the
    // customer before he speaks, because his order sound is chosen by it.
    customer.Arrive(0);
    customerHidden = 0;
    grilling = 0;
    order = CrtRand() % 3;
    customer.order = order;
    grillFrames = 0;
    lastRating = -1;
    // The overdone warning is given once for each steak, also after a steak that burnt.
    warned = 0;
}

float SteakJob::Gauge() const
{
    // A delicious steak is worth two points and a nice one a single point. With a target of 5, two
    // delicious and one nice fill the gauge: (2 * 2 + 1) / 5 = 1. Bad steaks take nothing away, so
    // the value cannot fall during a level.
    const float value = float(2 * counts[kDelicious] + counts[kNice]) / float(StageOf(CurrentStage()).gaugeTarget);
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

int32_t SteakJob::Judge()
{
    lastRating = Rate(CurrentStage(), order, grillFrames, &overSide);
    return lastRating;
}

void SteakJob::StepSteak()
{
    switch (steakState) {
    case kSteakWaiting:
        landTimer = 0;
        customer.eaten = 0.0f;
        steakX = kGrillX;
        steakY = kGrillY;
        break;
    case kSteakFlying: {
        // The pitch is exactly 1 only on the first frame of a flight, so the sound is started once
        // and not retried if it fails. NewCustomer restores the pitch for the next steak.
        if (flightSound == 0 && flightPitch == 1.0f)
            flightSound = PestSound::Play(kSoundFlight);
        steakX -= 4.0f;
        // The height moves before gravity is added: the steps are -5.5, -4.71 and so on, upward
        // for seven frames and downward after that.
        steakY += steakSpeed;
        steakSpeed += kSteakGravity;
        flightPitch = flightPitch - 0.05f < 0.0f ? 0.0f : flightPitch - 0.05f;
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && flightSound != 0)
            slots->SetPitch(flightSound, flightPitch);
        // Only the sideways movement ends the flight. The height is then set to the plate's, so
        // changing the gravity or the serving speed alters the arc but not the landing place or
        // time.
        if (steakX < kPlateX) {
            steakX = kPlateX;
            steakY = kPlateY;
            steakState = kSteakLanded;
            PestSound::Stop(flightSound);
            PestSound::Play(kSoundLand);
        }
        break;
    }
    case kSteakLanded:
        // The customer takes his bites during this wait, and the rating comes only after it.
        // Shortening it can cut the meal off.
        if (++landTimer > kLandFrames)
            steakState = kSteakEaten;
        break;
    default:
        break;
    }
}

// The order matters: the cook, customer and steak move before StepPlay, which therefore sees this
// frame's states, while the states it writes take effect on the next frame. The gauge is also read
// before it, so a new rating fills the gauge one frame later, long before the customer has left
// and Finish needs the answer.
void SteakJob::StepGrill()
{
    ++playFrames;
    ++burnerFrames;
    kitchen.Step();
    if (cook.Step())
        steakState = kSteakRaw;
    for (SpriteAnim& flame : flames) {
        flame.active = grilling;
        flame.Update();
    }
    customer.Step(cook, StageOf(CurrentStage()).orderShown);
    StepSteak();
    if (Gauge() >= 1.0f)
        gaugeFull = 1;
    StepPlay();
}

void SteakJob::StepPlay()
{
    switch (playState) {
    case kNewCustomer:
        NewCustomer();
        break;
    case kArrival:
        // The arrival runs in stages: send the customer in, wait for his order, let one frame
        // pass, then wait until the cook has the steak out.
        if (arrival == 0) {
            customer.state = SteakCustomer::kEnter;
            arrival = 1;
        } else if (arrival == 1) {
            if (customer.state == SteakCustomer::kOrdered) {
                cook.request = SteakCook::kFetchRequest;
                arrival = 2;
            }
        } else if (arrival == 2) {
            arrival = 3;
        } else if (cook.request == SteakCook::kSteakOut) {
            playState = kReadyToFry;
        }
        break;
    case kReadyToFry:
        // The button is tested as held, not as newly pressed, so a player already holding it
        // starts grilling at once.
        if (PadHeld(kFry)) {
            playState = kGrilling;
            steakState = kSteakGrilling;
            cook.SetPose(SteakCook::kGrill);
            if (!PestSound::Alive(sizzle))
                sizzle = PestSound::Play(kSoundSizzle);
            grilling = 1;
            PestSound::Play(kSoundGrillOn);
        }
        break;
    case kGrilling: {
        ++grillFrames;
        int32_t over = 0;
        // An underdone steak is rated bad too, but its over flag stays 0, so there is no warning.
        // For stage 0 and order 0 the warning comes on frame 151, the first one past 2.5 seconds.
        if (Rate(CurrentStage(), order, grillFrames, &over) == kBad && over == 1 && warned == 0) {
            warned = 1;
            PestSound::Play(kSoundWarning + order);
        }
        // Burning is tested before the release, so letting go on this very frame no longer saves
        // the steak. It skips serving and eating, and is counted as bad here because Judge is not
        // reached.
        if (grillFrames > kBurnFrames) {
            playState = kReacting;
            // Also restarts the customer's timer, which the plate throw in his angry state counts
            // from.
            customer.Rate(kBad);
            lastRating = kBad;
            ++counts[kBad];
            customer.state = SteakCustomer::kAngry;
            PestSound::Stop(sizzle);
            // The grill goes out with its sizzle: no flames under the burnt steak while the customer storms off.
            grilling = 0;
        } else if (!PadHeld(kFry)) {
            cook.SetPose(SteakCook::kServe);
            PestSound::Stop(sizzle);
            playState = kServed;
            steakState = kSteakFlying;
            steakSpeed = kSteakServeSpeed;
            grilling = 0;
        }
        break;
    }
    case kServed:
        if (steakState == kSteakLanded) {
            playState = kEating;
            customer.state = SteakCustomer::kEating;
            cook.SetPose(SteakCook::kServe);
        }
        break;
    case kEating:
        if (steakState == kSteakEaten) {
            // The grilled frames have stood still since the button was released, so neither the
            // flight nor the meal affects the rating. The rating doubles as the index into counts.
            const int32_t rating = Judge();
            ++counts[rating];
            ++served;
            customer.Rate(rating);
            playState = kReacting;
            customer.state = SteakCustomer::kRated;
            PestSound::Play(rating == kDelicious ? kSoundDelicious : rating == kNice ? kSoundNice : kSoundBad);
            warned = 0;
        }
        break;
    case kReacting:
        if (customer.state == SteakCustomer::kLeaving) {
            // Served and burnt steaks both pass through here, so each customer is taken off once.
            --steaksLeft;
            playState = kLeaving;
        }
        break;
    case kLeaving:
        if (customer.state == SteakCustomer::kGone)
            playState = kNext;
        break;
    case kNext:
        if (steaksLeft > 0)
            playState = kNewCustomer;
        else
            Finish();
        break;
    default:
        break;
    }
}

// Called on every frame once the last customer has gone. The first call silences the level and
// starts a jingle, later calls wait for it to end, and then the phase changes.
void SteakJob::Finish()
{
    PestSound::Stop(sizzle);
    PestSound::Stop(ambience);
    PestSound::Stop(music);
    // A reference, so the handle is kept in the member between calls. The counts no longer change
    // at this point, so each call picks the same jingle.
    uint32_t& jingle = gaugeFull != 0 ? successJingle : failureJingle;
    if (jinglePlayed == 0) {
        jinglePlayed = 1;
        customerHidden = gaugeFull;
        jingle = PestSound::Play(gaugeFull != 0 ? kSoundSuccess : kSoundFailure);
        return;
    }
    if (PestSound::Alive(jingle))
        return;
    jingle = 0;
    ChangeSubPhase(gaugeFull != 0 ? kResult : kGameOver);
}

void SteakJob::SetupResult()
{
    const Stage& stage = StageOf(CurrentStage());
    JobResult::Row rows[3];
    static constexpr int32_t kCells[3][2] = {{5, 144}, {86, 16}, {16, 271}};
    // Rows, cells and pays are all in rating order, matching counts; a bad steak pays nothing.
    const int32_t pays[3] = {stage.deliciousPay, stage.nicePay, 0};
    for (int32_t i = 0; i < 3; ++i) {
        rows[i].icon = Texture(6);
        rows[i].iconX = -16;
        rows[i].iconY = -12;
        rows[i].iconWidth = 34;
        rows[i].iconHeight = 36;
        rows[i].iconU = kCells[i][0];
        rows[i].iconV = kCells[i][1];
        rows[i].count = counts[i];
        rows[i].unitPay = pays[i];
    }
    result.SetRows(rows, 3);
    result.rowSpacing = 14;
    result.SetStage(CurrentStage());
    // Whole seconds, so 3659 frames give 60. The frames spent waiting for the closing jingle are
    // included.
    result.SetTime(playFrames / 60);
    result.SetTimeRate(0);
    result.SetClearPay(stage.clearPay);
    // Each customer adds exactly one rating, so the sum equals the stage's steaks only when none
    // was bad or burnt.
    result.SetPerfectPay(counts[kDelicious] + counts[kNice] == stage.steaks ? stage.perfectPay : 0);
    result.RecordClear();
}
