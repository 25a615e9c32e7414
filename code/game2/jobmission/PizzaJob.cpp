/*
 * Runs a scooter race one frame at a time as a state machine: countdown, race, goal run and
 * arrival, or time-out. In the race the pad changes speed and lateral, speed adds to distance, and
 * distance decides which bend starts, where the road objects stand and when the goal is reached.
 * Race works in a fixed order, goal and bends first, then the clock, the rider, the running bend
 * and the objects, so several steps use values left by the frame before. UpdateGame then lays the
 * stripes and road lines from the new speed, lateral and bend. Prepare resets the ride, while
 * SetLevel picks the course, its pictures and the clock.
 */
#include "game2/jobmission/PizzaJob.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/PestRoom.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kPizzaRight = 2, kPizzaLeft = 3, kPizzaBrake = 4, kPizzaAccelerate = 5, kPizzaGear = 6;
// Shares input 4 with the brake; the title screen reads it as confirm, the ride as brake.
constexpr int32_t kPizzaConfirm = 4;
// In frames, and SetupResult pays by 60 frames a second: 5400 is 90 seconds.
constexpr int32_t kPizzaTimes[kPizzaStages] = {5400, 6300, 7200, 7200};
constexpr PizzaJob::StagePay kPizzaPays[kPizzaStages] = {{50, 1000, 1000}, {100, 2000, 3000}, {300, 4000, 6000}, {500, 8000, 10000}};

// Texture entries; the road set of stages 2 and 3 lies four entries further on.
enum PizzaEntry : int32_t {
    // Background to arrival are entries 4 to 7 and their second set is 8 to 11, which is why the
    // banner starts at 12.
    kPzRiderSheet = 0, kPzCrashSheet = 1, kPzObjectSheet = 2, kPzNitroSheet = 3, kPzBackground = 4, kPzRoad = 5, kPzStripes = 6,
    kPzArrival = 7, kPzBanner = 12, kPzHud = 13,
};

struct PizzaObjectKind {
    float approach; // per frame while in view
    float hitWidth;
    bool inclusive; // the hit half-width itself still touches
    float column;
};
// Indexed by object type. The first three come towards the rider and the rest stand still; type 7
// has column 0 because it is cut from the nitro sheet.
constexpr PizzaObjectKind kPizzaKinds[8] = {
    {0.05f, 32, true, 0},  {0.125f, 27, false, 80}, {0.1f, 27, false, 160}, {0, 24, false, 240},
    {0, 28, false, 320},   {0, 19, false, 400},     {0, 29, false, 480},    {0, 22, false, 0},
};
constexpr int32_t kPizzaSkidHazard = 3, kPizzaNitroItem = 7;

// The distance bands of a road object: size, source row and the projection constants o, g, h.
struct PizzaObjectBand {
    // o is the band's drop below row 129, g its depth in distance units, and 18 - h the distance
    // of its near edge.
    float size, v, o, g, h;
};
constexpr PizzaObjectBand kPizzaBands[5] = {
    {16, 0, 0, 8.5f, 8.5f}, {16, 16, 14, 6, 14.5f}, {32, 32, 28, 2.5f, 17}, {48, 64, 42, 0.7f, 17.7f}, {80, 112, 56, 0.7f, 17.7f},
};
// Pixels added to x by lane, then by band. Lanes 0 and 1, and 2 and 3, mirror each other.
constexpr float kPizzaLaneCorrection[4][5] = {
    {-3, -2, -3, -8, -20}, {3, 2, 3, 8, 20}, {-11, -16, -25, -39, -75}, {11, 16, 25, 39, 75},
};

int32_t PizzaLanguageNow()
{
    return GameSystem.gameLanguage;
}

uint32_t PizzaPlay(int32_t id, int32_t category = 0)
{
    return PestSound::Play(id, category);
}

// Stops a live sound and keeps its handle, so that resuming can start it again.
void PizzaSilence(uint32_t handle)
{
    // The handle comes in by value, so the caller's copy stays non-zero and Resume can tell that
    // the sound was on.
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
        slots->Stop(handle, 0);
}

int32_t PizzaTrunc(float value)
{
    // Rounds toward zero, so offsets left and right of the centre shrink alike: 2.7 gives 2 and
    // -2.7 gives -2.
    return int32_t(value);
}

} // namespace

JobGame* PizzaJob::Make()
{
    // Gives null when memory runs out instead of throwing.
    return new (std::nothrow) PizzaJob();
}

void InstallPizzaJob()
{
    SetJobMaker(PizzaJob::kJobType, &PizzaJob::Make);
}

float PizzaJob::BandValue(float value)
{
    if (value < 80.0f)
        return value;
    if (value < 135.0f)
        return 94.5f;
    if (value < 150.0f)
        return 105.0f;
    if (value < 245.0f)
        return 171.5f;
    if (value < 300.0f)
        return 210.0f;
    return 291.19998f;
}

int32_t PizzaJob::BandIndex(float value)
{
    return value < 80.0f ? 0 : value < 135.0f ? 1 : value < 150.0f ? 2 : value < 245.0f ? 3 : value < 300.0f ? 4 : 5;
}

int32_t PizzaJob::StageTime(int32_t value)
{
    // A stage below 0 reads the first entry and one past the end the last, so the table is not
    // overrun.
    return kPizzaTimes[value < 0 ? 0 : value >= kPizzaStages ? kPizzaStages - 1 : value];
}

PizzaJob::StagePay PizzaJob::Pay(int32_t value)
{
    return kPizzaPays[value < 0 ? 0 : value >= kPizzaStages ? kPizzaStages - 1 : value];
}

PizzaJob::PizzaJob()
{
    levelCount = kPizzaStages;
    // Set at once so that Course() has something to refer to before the first SetLevel;
    // ReleaseLevel also puts it back to stage 0 rather than to null.
    course = &PizzaCourseOf(0);
}

PizzaJob::~PizzaJob()
{
    ReleaseLevel();
}

// Loads a texture on first use and keeps it until ReleaseLevel. A failed load leaves null in the
// slot, so a later call tries again.
GameTexture* PizzaJob::Bind(int32_t entry)
{
    if (entry < 0 || entry >= kTextureCount)
        return nullptr;
    if (textures[entry] != nullptr)
        return textures[entry];
    RslTable* table = resources != nullptr ? resources->FindTable("TEXTURE") : nullptr;
    void* image = table != nullptr && uint32_t(entry) < table->entryCount ? table->GetItemData(entry) : nullptr;
    GameDraw2D* draw = GameDraw();
    if (image != nullptr && draw != nullptr)
        textures[entry] = draw->CreateTexture(image, table->GetItemSize(entry));
    return textures[entry];
}

bool PizzaJob::Prepare()
{
    Bind(kPzRiderSheet);
    Bind(kPzCrashSheet);
    Bind(kPzHud);
    Bind(kPzBanner);
    static constexpr float kBannerCells[8][2] = {{0, 0}, {0, 0}, {48, 0}, {48, 32}, {0, 64}, {0, 32}, {0, 0}, {0, 0}};
    // A language outside 0 to 7 uses cell 1, which keeps the index inside the table.
    const int32_t language = PizzaLanguageNow() >= 0 && PizzaLanguageNow() < 8 ? PizzaLanguageNow() : 1;
    banner = {0, 0, 48, 32, kBannerCells[language][0], kBannerCells[language][1], kPzBanner, 1};
    bannerDistance = 0.25f;
    // 104 plus half of 48 puts his centre at x 128, the column that the hit test and the road
    // objects are measured from.
    rider = {104, 170, 48, 48, 0, 0, kPzRiderSheet, 1};
    speed = lateral = distance = 0.0f;
    gear = kLow;
    riderState = kRiding;
    stateTimer = bumpCount = steerFrames = 0;
    steerSide = -1;
    noCrash = noPause = 1;
    countdown = kCountdownStart;
    countdownShown = 1;
    raceState = kCountdown;
    levelCount = kPizzaStages;
    return true;
}

// With forget the sounds end for good; without it the handles stay as marks for Resume.
void PizzaJob::StopRideSounds(bool forget)
{
    for (uint32_t* handle : {&engine, &skid, &rumble}) {
        if (forget)
            PestSound::Stop(*handle);
        else
            PizzaSilence(*handle);
    }
}

bool PizzaJob::ReleaseLevel()
{
    objects.clear();
    GameDraw2D* draw = GameDraw();
    for (GameTexture*& texture : textures) {
        if (texture != nullptr && draw != nullptr)
            draw->ReleaseTexture(texture);
        // Cleared so that Bind loads the picture afresh instead of returning a released one.
        texture = nullptr;
    }
    for (uint32_t* handle : {&titleMusic, &stageMusic, &engine, &skid, &rumble, &goalMusic})
        PestSound::Stop(*handle);
    course = &PizzaCourseOf(0);
    curveRead = 0;
    return true;
}

// The base gets the value as given, while stage is clamped because it indexes the time, pay and
// course tables.
bool PizzaJob::SetLevel(int32_t value)
{
    JobGame::SetLevel(value);
    stage = value < 0 ? 0 : value >= kPizzaStages ? kPizzaStages - 1 : value;
    course = &PizzaCourseOf(stage);
    curveRead = 0;
    timeLeft = StageTime(stage);
    // Stages 2 and 3 take entries 8 to 11 in place of 4 to 7.
    const int32_t set = stage < 2 ? 0 : 4;
    for (int32_t entry : {kPzBackground, kPzRoad, kPzStripes, kPzArrival})
        Bind(entry + set);
    for (int32_t i = 0; i < kRoadLines; ++i) {
        lineX[i] = -64;
        stripeShown[i] = 0;
    }
    bgScroll = 0.0f;
    bgX = 0;
    stripePhase = 0.0f;
    curveActive = 0;
    curveDir = curveStrength = 0;
    curveProgress = curveValue = 0.0f;
    BuildRoadObjects();
    titleRider = {40, 84, 48, 48, 0, 0, kPzRiderSheet, 1};
    titleScenery = {64, 104, 80, 80, 112, 0, kPzNitroSheet, 1};
    titleDrop = 220;
    titleFrames = 0;
    // -1 means that start has not been pressed; from 0 up it counts the frames until the card.
    startWait = -1;
    titleMusicStarted = 0;
    for (uint32_t* handle : {&titleMusic, &stageMusic, &engine, &skid, &rumble, &goalMusic})
        PestSound::Stop(*handle);
    beeped[0] = beeped[1] = beeped[2] = 0;
    goPlayed = engineStarted = 0;
    startBlown = startBoost = 0;
    goalStep = 0.0f;
    goalWait = arrivalStep = arrivalFrames = arrivalCounter = 0;
    // Run once here so that the road and banner have their places before the first race frame. The
    // banner needs the shown flag and the distance that Prepare sets.
    ScrollStripes();
    LayRoad();
    PlaceStartBanner();
    return true;
}

void PizzaJob::BuildRoadObjects()
{
    Bind(kPzObjectSheet);
    Bind(kPzNitroSheet);
    objects.clear();
    objects.reserve(size_t(course->objectCount));
    // Each entry goes to the head of the list: the list runs from the last entry to the first.
    for (int32_t i = course->objectCount - 1; i >= 0; --i) {
        const PizzaObjectEntry& entry = course->objects[i];
        // The type indexes kPizzaKinds later on, so an entry outside 0 to 7 is dropped here.
        if (entry.type < 0 || entry.type >= PizzaCourse::kClosingType)
            continue;
        PizzaRoadObject object;
        object.type = entry.type;
        object.distance = entry.distance;
        // The mask keeps the lane inside the four-entry lane tables.
        object.lane = entry.lane & 3;
        object.sprite = {0, 0, 16, 16, kPizzaKinds[entry.type].column, 0, entry.type == kPizzaNitroItem ? kPzNitroSheet : kPzObjectSheet, 0};
        objects.push_back(object);
    }
}

void PizzaJob::Update()
{
    // The pause input counts only from "GO" to the goal or the time-out.
    if (phase == kPhaseRunning && subPhase == kPlay && paused == 0 && noPause != 0) {
        // Steps the race without going through the base update. A job already paused still goes to
        // the base.
        UpdateGame();
        return;
    }
    JobGame::Update();
}

// Sets its own state before the base makes the change. Only level goes back to 0; stage keeps its
// value until the next SetLevel.
void PizzaJob::ChangeSubPhase(int32_t n)
{
    if (n == kCard)
        cardSoundPlayed = 0;
    // RETRY after a failed stage starts the run again from the first stage.
    if (n == kGameOver || n == kTimeOver)
        level = 0;
    JobGame::ChangeSubPhase(n);
}

void PizzaJob::Pause()
{
    // The music is held and later continues, whereas the ride sounds are stopped and started anew.
    PestSound::Pause(stageMusic, true);
    StopRideSounds(false);
}

void PizzaJob::Resume()
{
    PestSound::Pause(stageMusic, false);
    // A handle other than 0 marks a sound to start again, and the new handle replaces the old one.
    if (engine != 0)
        engine = PizzaPlay(kSoundEngine);
    if (skid != 0)
        skid = PizzaPlay(kSoundSkid);
    if (rumble != 0)
        rumble = PizzaPlay(kSoundRumble);
}

// Countdown and race go on to lay the road. The later states return early, so the road stands
// still behind them, and the handed-over state does nothing.
void PizzaJob::UpdateGame()
{
    switch (raceState) {
    case kCountdown:
        Countdown();
        break;
    case kRacing:
        Race();
        break;
    case kGoalRun:
        GoalRun();
        return;
    case kArrival:
        StepArrival();
        return;
    case kTimeOut:
        StepTimeOut();
        return;
    default:
        return;
    }
    ScrollStripes();
    LayRoad();
}

// Counts down from 300: 60 silent frames, then 60 for each number (239 to 180, 179 to 120, 119 to
// 60), and GO at 59. Accelerate held during the first two numbers spoils the boost.
void PizzaJob::Countdown()
{
    if (engineStarted == 0) {
        engineStarted = 1;
        engine = PizzaPlay(kSoundEngine);
    }
    --countdown;
    if (countdown >= 240)
        return;
    if (countdown >= 60) {
        const int32_t number = countdown >= 180 ? 0 : countdown >= 120 ? 1 : 2;
        if (beeped[number] == 0) {
            beeped[number] = 1;
            PizzaPlay(kSoundBeep);
        }
        if (PadHeld(kPizzaAccelerate)) {
            if (number < 2)
                startBlown = 1;
            else if (startBlown == 0) {
                // The window is the 31st to 35th frame of "1"; a boost once earned stays.
                const int32_t phaseOfOne = countdown % 60;
                // In this number countdown runs from 119 to 60, so the remainders 29 to 25 are
                // counts 89 to 85. Holding accelerate from before 89 sets startBlown and shuts the
                // window.
                if (phaseOfOne >= 25 && phaseOfOne <= 29)
                    startBoost = 1;
                else
                    startBlown = 1;
            }
        }
        return;
    }
    if (goPlayed == 0) {
        goPlayed = 1;
        PizzaPlay(kSoundGo);
        stageMusic = PizzaPlay(MusicOf(stage), 1);
        if (startBoost != 0)
            speed = 100.0f;
        // The count is still 59 here; Race runs it down to 0 and then takes the sign away.
        raceState = kRacing;
        noPause = 0;
    }
}

void PizzaJob::Race()
{
    if (countdownShown != 0 && --countdown <= 0) {
        countdown = 0;
        countdownShown = 0;
    }
    // Tests the distance of the frame before, as RideScooter adds this frame's gain further down.
    if (distance >= course->length) {
        raceState = kGoalRun;
        noPause = 1;
        PizzaPlay(kSoundGoal);
        PestSound::Stop(stageMusic);
    } else if (curveRead < course->curveCount && distance >= course->curves[curveRead].start) {
        // At most one entry is taken a frame, and a bend still running is replaced and starts from
        // 0. The count check keeps the closing entry from being read.
        const PizzaCurveEntry& entry = course->curves[curveRead++];
        curveActive = 1;
        curveDir = entry.direction;
        curveStrength = entry.strength == 0 ? 10 : entry.strength == 1 ? 20 : 30;
        curveProgress = curveValue = 0.0f;
    }
    --timeLeft;
    if (timeLeft <= 58) {
        // The time-out wins over a goal reached on the same frame.
        EnterTimeOut();
    } else {
        // Ticks at 660, 600 and so on down to 60, eleven times in all; the time-out comes at 58.
        if (timeLeft <= 660 && timeLeft % 60 == 0)
            PizzaPlay(kSoundTick);
        if (timeLeft == 1860)
            PizzaPlay(kSoundHurry);
        RideScooter();
    }
    StepCurve();
    UpdateRoadObjects();
    PlaceStartBanner();
    // The pitch value is 1 at rest and 8 at speed 300.
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && engine != 0 && slots->IsValid(engine))
        slots->SetPitch(engine, std::max(0.0f, speed / 300.0f * 7.0f + 1.0f));
}

// Called after the goal check in Race, so its state overwrites a goal run set on the same frame.
void PizzaJob::EnterTimeOut()
{
    raceState = kTimeOut;
    speed = 0.0f;
    noPause = 1;
    PestSound::Stop(stageMusic);
    StopRideSounds(true);
    rider.sheet = kPzRiderSheet;
    rider.u = rider.v = 0.0f;
    // StepTimeOut reuses the rider's state timer, so what a crash, skid or nitro left in it must
    // go.
    stateTimer = 0;
    PizzaPlay(kSoundTimeOut);
}

void PizzaJob::StepTimeOut()
{
    if (++stateTimer % 26 == 0)
        rider.u = rider.u == 0.0f ? 48.0f : 0.0f;
    if (stateTimer < kCrashFrames)
        return;
    // Makes UpdateGame idle from here on, so the change of sub-phase is asked for once.
    raceState = kHandedOver;
    PestSound::Stop(stageMusic);
    PestSound::Stop(engine);
    PestSound::Stop(skid);
    PizzaPlay(kSoundTimeOver);
    ChangeSubPhase(kTimeOver);
}

// Progress grows at the same rate as distance, so a bend is 10 units long and waits while the
// rider stands. With strength 20 the value is 10 at progress 1.5, 20 from 3 to 7 and 10 again at
// 8.5.
void PizzaJob::StepCurve()
{
    if (curveActive == 0)
        return;
    curveProgress += BandValue(speed) * 0.0005f;
    if (curveProgress > 10.0f) {
        curveActive = 0;
        curveValue = 0.0f;
        return;
    }
    const float strength = float(curveStrength);
    if (curveProgress < 3.0f)
        curveValue = strength * (curveProgress / 3.0f);
    else if (curveProgress < 7.0f)
        curveValue = strength;
    else
        curveValue = strength * (10.0f - curveProgress) / 3.0f;
    if (curveDir == 1)
        curveValue = -curveValue;
}

void PizzaJob::RideScooter()
{
    // Nothing below runs while he is down, so pad input, bend push and distance all stop. After
    // 158 frames he rides on from the same place with the engine sound started anew.
    if (riderState == kCrashed) {
        speed = 0.0f;
        if (++stateTimer % 26 == 0)
            rider.u = rider.u == 0.0f ? 48.0f : 0.0f;
        if (stateTimer >= kCrashFrames) {
            rider.sheet = kPzRiderSheet;
            rider.u = rider.v = 0.0f;
            riderState = kRiding;
            engine = PizzaPlay(kSoundEngine);
        }
        return;
    }
    // Leaving the road matters only in stages 0 and 1; the other two let him ride out to the 210
    // limit without drag. It is tested before this frame's steering.
    const bool offRoad = stage < 2 && std::fabs(lateral) > 110.0f;
    if (PadPressed(kPizzaGear)) {
        gear = gear == kLow ? kHigh : kLow;
        PizzaPlay(gear == kLow ? kSoundLow : kSoundHigh);
    }
    // With no input the speed falls by 0.25 a frame, since half of a is added.
    float a = -0.5f;
    if (PadHeld(kPizzaAccelerate)) {
        static constexpr float kHighGear[6] = {0.1f, 0.2f, 0.4f, 0.5f, 0.3f, 0.3f};
        static constexpr float kLowGear[6] = {0.7f, 0.5f, 0.2f, 0.0f, 0.0f, 0.0f};
        const int32_t band = BandIndex(speed);
        // Nitro pulls equally in both gears. The low gear pulls hard at first but gives nothing
        // from 150 up, where the high gear is needed.
        a = riderState == kNitro ? 2.5f : gear == kHigh ? kHighGear[band] : kLowGear[band];
        if (offRoad)
            a *= 2.4f;
    }
    // Taken off whatever accelerate gave, so both may be held; the brake alone slows by 1 a frame.
    if (PadHeld(kPizzaBrake))
        a -= 1.5f;
    speed += a * 0.5f;
    if (!offRoad) {
        const float limit = riderState == kNitro ? 416.0f : gear == kHigh ? 300.0f : 150.0f;
        // A soft limit that lets speed run down instead of cutting it. Shifting to low at 300 with
        // accelerate held takes 200 frames to reach 150.
        if (speed > limit)
            speed -= 0.75f;
    } else if (speed > 45.0f) {
        // Off the road the drag acts above 45 in place of the gear limit.
        speed -= 1.5f;
    }
    if (speed < 0.0f)
        speed = 0.0f;

    const int32_t band = BandIndex(speed);
    // One bob takes 40 counts, and a faster band adds more of them: 1 a frame in the lowest band,
    // 6 in the highest, so the scooter shakes faster with speed.
    bumpCount += band == 0 ? (speed > 0.0f ? 1 : 0) : band + 1;
    rider.y = bumpCount > 19 ? 171.0f : 170.0f;
    if (bumpCount > 39)
        bumpCount -= 40;
    distance += BandValue(speed) * 0.0005f;

    if (curveActive != 0 && speed > 0.0f) {
        // At speed 245 a full bend of strength 20 pushes 4 a frame, just under the 4.5 that
        // steering gives there. Strength 30 pushes 6, so he must slow down to hold the road. The
        // background moves the opposite way.
        const float push = speed / 245.0f * curveValue * 0.2f;
        lateral += push;
        bgScroll -= push;
    }

    // A skid takes the steering away while the bend goes on pushing him.
    if (riderState != kSkidding) {
        const bool left = PadHeld(kPizzaLeft), right = PadHeld(kPizzaRight);
        if (speed > 0.0f && (left || right)) {
            static constexpr float kSteer[6] = {6.5f, 6.0f, 5.5f, 5.0f, 4.5f, 4.0f};
            if (left)
                lateral += kSteer[band];
            if (right)
                lateral -= kSteer[band];
            // With both inputs held the two shifts cancel out and the picture leans left.
            const int32_t side = left ? kPizzaLeft : kPizzaRight;
            if (side != steerSide)
                steerFrames = 0;
            steerSide = side;
            ++steerFrames;
            // A slight lean for the first 11 frames on one side, then the full one.
            rider.u = steerFrames <= 11 ? 48.0f : 96.0f;
            rider.v = left ? 48.0f : 0.0f;
            // Kept for a skid, which swings the picture from the row last steered.
            steerRow = rider.v;
        } else {
            steerSide = -1;
            rider.u = rider.v = 0.0f;
        }
        lateral = std::clamp(lateral, -210.0f, 210.0f);
    }

    if (offRoad && speed > 0.0f) {
        static constexpr float kShake[4] = {168, 169, 171, 172};
        // Draws 0 to 3 pick a shaken height; any other draw keeps the height of the bob.
        const int32_t r = GameRandom::Below(5);
        if (r < 4)
            rider.y = kShake[r];
        if (!PestSound::Alive(rumble))
            rumble = PizzaPlay(kSoundRumble);
    } else {
        PestSound::Stop(rumble);
    }

    if (riderState == kSkidding) {
        if (++stateTimer >= kSkidFrames) {
            riderState = kRiding;
            PestSound::Stop(skid);
        } else {
            rider.u = 96.0f;
            // Changes row every 10 frames: with steerRow 0 the rows are 0, 48 and 0 until the skid
            // ends at 30.
            rider.v = (stateTimer / 10) % 2 != 0 ? 48.0f : steerRow;
        }
    } else if (riderState == kNitro && ++stateTimer >= kNitroFrames) {
        riderState = kRiding;
    }
}

// Replaces a skid or nitro ride, as they share the state and its timer. The speed drops to 0 on
// the next frame, in RideScooter, and the lost noCrash flag costs the perfect bonus.
void PizzaJob::Crash()
{
    rider.sheet = kPzCrashSheet;
    rider.u = rider.v = 0.0f;
    riderState = kCrashed;
    stateTimer = 0;
    noCrash = 0;
    StopRideSounds(true);
    PizzaPlay(kSoundCrash);
}

void PizzaJob::UpdateRoadObjects()
{
    // Objects are only marked dead in the loop below and removed here a frame later, so the loop
    // never erases from the list it walks.
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const PizzaRoadObject& o) { return o.alive == 0; }),
                  objects.end());
    for (PizzaRoadObject& object : objects) {
        const PizzaObjectKind& kind = kPizzaKinds[object.type];
        // Positive is ahead of the rider. An object shows from 18 units ahead to 1.5 behind.
        const float diff = object.distance - distance;
        object.inView = diff > -1.5f && diff < 18.0f ? 1 : 0;
        object.sprite.shown = object.inView;
        if (diff < -1.5f) {
            object.alive = 0;
            if (object.type <= 2)
                PizzaPlay(speed < 80.0f ? 2703 : speed < 135.0f ? 2704 : 2705);
            continue;
        }
        if (object.inView == 0)
            continue;
        const int32_t bandIndex = diff > 9.5f ? 0 : diff > 3.5f ? 1 : diff > 1.0f ? 2 : diff > 0.2999992f ? 3 : 4;
        const PizzaObjectBand& band = kPizzaBands[bandIndex];

        if (diff < 0.25f) {
            // Uses the x and size placed on the frame before, since this frame's come further
            // down. The rider stays at column 128 and the objects shift instead. At a gap of
            // exactly 32 type 0 still hits, while at 27 type 1 just misses.
            const float gap = std::fabs(128.0f - (object.sprite.x + object.sprite.w / 2.0f));
            if (kind.inclusive ? gap <= kind.hitWidth : gap < kind.hitWidth) {
                if (object.type == kPizzaSkidHazard) {
                    riderState = kSkidding;
                    stateTimer = 0;
                    if (!PestSound::Alive(skid))
                        skid = PizzaPlay(kSoundSkid);
                } else if (object.type == kPizzaNitroItem) {
                    riderState = kNitro;
                    stateTimer = 0;
                    PestSound::Stop(skid);
                    PizzaPlay(kSoundNitro);
                    PizzaPlay(kSoundNitroVoice);
                } else {
                    Crash();
                }
                object.alive = 0;
                object.sprite.shown = 0;
                continue;
            }
        }
        // Moves only while in view, so an oncoming object waits at its table distance until the
        // rider is within 18 units.
        object.distance -= kind.approach;

        const float size = band.size;
        // 1 at the far end and 0 at the rider, so the lane offset spreads as the object nears:
        // lane 3 goes from 0 to 40 pixels.
        const float w = diff / 18.0f;
        float x = 128.0f - size / 2.0f;
        static constexpr float kLaneScale[4] = {-15.0f, 15.0f, -40.0f, 40.0f};
        x += float(PizzaTrunc((1.0f - w) * kLaneScale[object.lane])) + kPizzaLaneCorrection[object.lane][bandIndex];
        // Shifts against his steering and more when near: lateral 95 moves an object 10 pixels at
        // the far end and 45 at the rider, before the extra of the two nearest bands.
        x += float(PizzaTrunc((w * 3.5f - 4.5f) * (lateral / -9.5f)));
        if (bandIndex == 3)
            x += float(PizzaTrunc(lateral / 5.0f * 0.5f));
        else if (bandIndex == 4)
            x += float(PizzaTrunc(lateral / 5.0f));
        // The bend shows most far away: a curveValue of 20 shifts by nearly 40 pixels at 18 units
        // but by about 5 at 3.5. Nearer objects are left alone.
        if (curveActive != 0 && diff > 3.5f)
            x = float(PizzaTrunc(2.0f * curveValue / ((1.0f - (diff - 3.5f) / 14.5f) * 7.0f + 1.0f) + x));
        // The bottom edge slides down within a band: the farthest runs from row 129 at 18 units to
        // 144 at 9.5, where the next takes over at 143.
        const float y = band.o - float(PizzaTrunc(((diff - (18.0f - band.h)) / band.g - 1.0f) * 15.0f)) - size + 129.0f;
        object.sprite.x = x;
        object.sprite.y = y;
        object.sprite.w = object.sprite.h = size;
        object.sprite.u = kind.column;
        object.sprite.v = band.v;
    }
}

void PizzaJob::PlaceStartBanner()
{
    if (banner.shown == 0)
        return;
    const float diff = bannerDistance - distance;
    if (!(diff > -1.5f && diff < 18.0f)) {
        // Once passed it stays hidden until Prepare shows it again.
        banner.shown = 0;
        return;
    }
    // On the start line, with distance and lateral 0, this gives x 6 and y 173.
    banner.x = float(PizzaTrunc((1.0f - diff / 18.0f) * -40.0f) - PizzaTrunc((diff / 18.0f * 3.5f - 4.5f) * (lateral / 9.5f)) - 24 -
                     PizzaTrunc(lateral / -5.0f) + 69);
    banner.y = float(189 - PizzaTrunc(((diff - 0.2999992f) / 0.7f - 1.0f) * 15.0f) - 32);
}

// Builds alternating stripes from row 129 down, longer towards the rider: 15 rows at i 19, 74 at i
// 94. The phase skips a share of each stripe's rows, which makes the pattern move; skipped rows
// keep their last value.
void PizzaJob::ScrollStripes()
{
    stripePhase += BandValue(speed) / 750.0f * 0.5f;
    while (stripePhase >= 0.9f)
        stripePhase -= 0.9f;
    bool on = true;
    int32_t start = 129, length = 0, counter = 0;
    for (int32_t i = 0; i < 95; ++i) {
        const int32_t y = 129 + i;
        const int32_t gap = PizzaTrunc(stripePhase * float(length));
        if (y - start <= gap)
            continue;
        // i ends at 94, so the index stops at 111, the last road line.
        stripeShown[17 + i] = on ? 1 : 0;
        if (++counter > gap + length) {
            counter = 0;
            on = !on;
            start = y;
            length = PizzaTrunc(float(i) * 5.0f / 95.0f * 15.0f);
        }
    }
}

void PizzaJob::LayRoad()
{
    const float bend = curveActive != 0 ? curveValue : 0.0f;
    for (int32_t k = 1; k < kRoadLines; ++k)
        lineX[k] = PizzaTrunc(float(k) / 129.0f * lateral + bend * 20.0f / float(k)) - 64;
    const int32_t whole = PizzaTrunc(bgScroll);
    // The fraction stays behind, so pushes under one pixel add up instead of being lost.
    bgScroll -= float(whole);
    bgX += whole;
    // Wraps into -256 to 255. The second remainder is needed because % can be negative: -257
    // becomes 255.
    bgX = ((bgX + 256) % 512 + 512) % 512 - 256;
}

void PizzaJob::GoalRun()
{
    speed = 0.0f;
    StopRideSounds(true);
    if (rider.shown != 0 && rider.y + rider.h > 128.0f) {
        // Height of his lower edge below row 129; at the start it is 170 + 48 - 129 = 89, which
        // picks the last row of the table.
        const float d = rider.y + rider.h - 129.0f;
        struct Step {
            float limit, step, size, u, v;
        };
        static constexpr Step kSteps[5] = {
            {15, 0.125f, 16, 16, 128}, {30, 0.25f, 16, 32, 128}, {45, 0.625f, 16, 48, 128}, {60, 1.25f, 32, 64, 112},
            {1e9f, 2.5f, 48, 96, 96},
        };
        const Step* step = kSteps;
        // Ends at the latest on the last row, whose limit is out of reach.
        while (d >= step->limit)
            ++step;
        rider.sheet = kPzRiderSheet;
        rider.w = rider.h = step->size;
        rider.u = step->u;
        rider.v = step->v;
        goalStep += step->step;
        // Moves whole pixels and carries the rest: 2.5 moves him 2 and leaves 0.5.
        while (goalStep > 1.0f) {
            goalStep -= 1.0f;
            rider.y -= 1.0f;
        }
        rider.x = 128.0f - step->size / 2.0f;
        return;
    }
    rider.shown = 0;
    if (++goalWait < 60)
        return;
    // He comes back as a small figure off the left edge after 60 empty frames.
    rider = {-30, 158, 16, 16, 0, 96, kPzRiderSheet, 1};
    raceState = kArrival;
    arrivalStep = 1;
    arrivalFrames = arrivalCounter = 0;
    goalMusic = PizzaPlay(kMusicGoal, 1);
}

void PizzaJob::StepArrival()
{
    ++arrivalFrames;
    arrivalCounter = (arrivalCounter + 1) % 48;
    // Four cells of 16 pixels, 12 frames each.
    rider.u = float(arrivalCounter / 12 * 16);
    if (arrivalStep == 1) {
        rider.shown = 1;
        rider.v = 96.0f;
        // One pixel every second frame, so the way from -30 to 120 takes 300 frames.
        if (arrivalFrames % 2 == 0)
            rider.x += 1.0f;
        if (rider.x + 9.0f > 128.0f) {
            rider.x = 120.0f;
            arrivalStep = 2;
        }
    } else if (arrivalStep == 2) {
        rider.v = 112.0f;
        if (arrivalFrames % 2 == 0 && rider.y > 137.0f)
            rider.y -= 1.0f;
        if (rider.y <= 137.0f) {
            rider.shown = 0;
            PizzaPlay(kSoundArrived);
            arrivalStep = 3;
            // Counts anew for the wait of 81 frames before the pay screen.
            arrivalFrames = 0;
        }
    } else if (arrivalFrames >= 81) {
        raceState = kHandedOver;
        ChangeSubPhase(kResult);
    }
}

void PizzaJob::SetupResult()
{
    const StagePay pay = Pay(stage);
    result.SetRows(nullptr, 0);
    result.SetStage(stage);
    // Whole seconds only: 3599 frames left pay as 59.
    result.SetTime(timeLeft > 0 ? timeLeft / 60 : 0);
    result.SetTimeRate(pay.perSecond);
    result.SetClearPay(pay.clear);
    result.SetPerfectPay(noCrash != 0 ? pay.perfect : 0);
    result.RecordClear();
}

void PizzaJob::StepTitleRider()
{
    // 60 upright frames bobbing, a lean to one side and back, to the other side and back, 60 still frames.
    const int32_t f = titleFrames % 280;
    titleRider.y = 85.0f;
    titleRider.u = titleRider.v = 0.0f;
    if (f < 60) {
        if (f % 12 < 3)
            titleRider.y = 84.0f;
        return;
    }
    if (f >= 220)
        return;
    const int32_t lean = (f - 60) % 80;
    // Rises from 0 to 39 and falls back, so the slight lean shows for the first and last 10 of the
    // 80 frames and the full one for the 60 between.
    const int32_t into = lean < 40 ? lean : 79 - lean;
    titleRider.u = into < 10 ? 48.0f : 96.0f;
    titleRider.v = f < 140 ? 0.0f : 48.0f;
}

void PizzaJob::UpdateTitle()
{
    if (titleMusicStarted == 0) {
        titleMusicStarted = 1;
        titleMusic = PizzaPlay(kMusicTitle, 1);
    }
    StepTitleRider();
    ++titleFrames;
    if (startWait >= 0) {
        if (++startWait >= 96)
            ChangeSubPhase(kCard);
        return;
    }
    // The first confirm only ends the drop and returns, so starting takes another press.
    if (titleDrop > 0) {
        --titleDrop;
        if (PadPressed(kPizzaConfirm))
            titleDrop = 0;
        if (titleDrop == 0)
            PizzaPlay(kSoundTitleShown);
        return;
    }
    if (PadPressed(kPizzaConfirm)) {
        PizzaPlay(kSoundTitleStart);
        PestSound::Stop(titleMusic);
        startWait = 0;
    }
}

void PizzaJob::UpdateCard()
{
    // Plays once per card; ChangeSubPhase clears the flag on entry.
    if (cardSoundPlayed == 0) {
        cardSoundPlayed = 1;
        PizzaPlay(kSoundCard);
    }
    JobGame::UpdateCard();
}
