/*
 * Takes the coconut job from its title and stage card through play and hands the catch to the
 * result. UpdateGame moves playState from kSetUp, where SetUpStage builds the figures from the
 * stage text, by way of kStarting to kPlaying, where the end conditions and the clock are worked.
 * The figures live in the sprite list, and their drawing finds the job's textures through
 * Current(). StepCamera sets goalReached, which stops the clock and keeps StepMusic quiet.
 */
#include "game2/jobmission/CocollectJob.h"

#include <cstdio>
#include <new>

#include "game2/jobmission/CocoPlayer.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/PestRoom.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/data/AdjParamText.h"
#include "game2/system/minigame/PadQueries.h"

namespace {

// Read in the order of Stage's fields: the first stage gives 90 seconds, 50 a coconut, 1000 for
// clearing and 3000 for a perfect catch. Each time limit lies above kCocoAlarmSeconds, so play
// opens with the normal music.
constexpr CocollectJob::Stage kCocoStages[CocollectJob::kStages] = {
    {90, 50, 1000, 3000, 1.8f, 97, 99},
    {120, 150, 1500, 5000, 5.6f, 98, 100},
    {150, 300, 3000, 10000, 9.0f, 97, 99},
    {120, 1000, 4000, 20000, 12.5f, 98, 100},
};

constexpr int32_t kCocoConfirm = 4;
constexpr int32_t kCocoStartDelay = 96, kCocoAlarmSeconds = 60, kCocoBeepSeconds = 10;

CocollectJob* g_cocollectJob = nullptr;

int32_t CocoStageIndex(int32_t stage)
{
    return stage < 0 ? 0 : stage >= CocollectJob::kStages ? CocollectJob::kStages - 1 : stage;
}

} // namespace

const CocollectJob::Stage& CocollectJob::StageOf(int32_t stage)
{
    return kCocoStages[CocoStageIndex(stage)];
}

CocollectJob* CocollectJob::Current()
{
    return g_cocollectJob;
}

JobGame* CocollectJob::Make()
{
    return new (std::nothrow) CocollectJob();
}

void InstallCocollectJob()
{
    SetJobMaker(CocollectJob::kJobType, &CocollectJob::Make);
}

CocollectJob::CocollectJob()
{
    levelCount = kStages;
    reader = new AdjParamText();
    g_cocollectJob = this;
}

CocollectJob::~CocollectJob()
{
    ReleaseLevel();
    PestSound::Stop(titleMusic);
    // Another job may have registered itself since, and its pointer must survive this one's
    // destruction.
    if (g_cocollectJob == this)
        g_cocollectJob = nullptr;
    JobFont::SetIconVariant(false);
    AdjParamText::Delete(reader);
}

bool CocollectJob::Prepare()
{
    textures.Bind(*this);
    loadState = kLoaded;
    playState = kSetUp;
    goalReached = 0;
    musicState = kNoMusic;
    return true;
}

void CocollectJob::DeleteSprites()
{
    for (GcNode* node = JobSprite::List()->Next(); node != nullptr;) {
        // The successor is read first because the node may be deleted; sprites that are not a
        // CocoSprite stay in the list.
        GcNode* next = node->Next();
        if (dynamic_cast<CocoSprite*>(node) != nullptr)
            delete node;
        node = next;
    }
}

bool CocollectJob::ReleaseLevel()
{
    textures.Release();
    PestSound::Stop(music);
    DeleteSprites();
    // DeleteSprites has just freed the player, so the pointer must not be kept.
    player = nullptr;
    return true;
}

void CocollectJob::ChangeSubPhase(int32_t n)
{
    if (n == kCard)
        PestSound::Play(kSoundCard);
    JobGame::ChangeSubPhase(n);
}

void CocollectJob::PauseSounds(bool pause)
{
    PestSound::Pause(music, pause);
    PestSound::Pause(goalSound, pause);
    if (player != nullptr)
        PestSound::Pause(player->stunSound, pause);
    ForEachCoco<CocoNut>([pause](CocoNut& nut) { PestSound::Pause(nut.fallSound, pause); });
}

void CocollectJob::Pause()
{
    PauseSounds(true);
}

void CocollectJob::Resume()
{
    PauseSounds(false);
}

void CocollectJob::UpdateTitle()
{
    if (titleStarted == 0) {
        titleStarted = 1;
        titleMusic = PestSound::Play(kMusicTitle, 1);
    }
    if (titleOffset > 0) {
        // The press that ends the slide does not start the job as well; the start is tested only
        // from the next update on.
        if (PadPressed(kCocoConfirm))
            titleOffset = 0;
        else
            --titleOffset;
        if (titleOffset == 0)
            PestSound::Play(kSoundTitleShown);
    } else if (startPressed == 0 && PadPressed(kCocoConfirm)) {
        startPressed = 1;
        startSound = PestSound::Play(kSoundStart);
        PestSound::Stop(titleMusic);
    }
    // The update of the press counts too, so the card comes on the 97th.
    if (startPressed != 0 && ++startDelay > kCocoStartDelay)
        ChangeSubPhase(kCard);
    ++titleCounter;
    if (bobRising != 0) {
        if (++titleBob >= 0)
            bobRising = 0;
    } else if (--titleBob <= -32) {
        bobRising = 1;
    }
}

void CocollectJob::UpdateCard()
{
    // The stage card lasts 61 updates.
    cardTimer -= 300;
    if (cardTimer < 0) {
        cardTimer = 0;
        ChangeSubPhase(kPlay);
    }
}

void CocollectJob::StepMusic()
{
    // Past the goal the music stays off.
    if (goalReached != 0)
        return;
    const Stage& stage = StageOf(CurrentStage());
    if (musicState == kNoMusic && music == 0) {
        // On a stage's first update this runs before SetUpStage has filled timeLeft. The else
        // below puts the alarm test off to the next update, when the full time is there.
        music = PestSound::Play(stage.music, 1);
        musicState = kNormalMusic;
    } else if (musicState == kNormalMusic && timeLeft < kCocoAlarmSeconds) {
        PestSound::Stop(music);
        PestSound::Play(kSoundBeep);
        musicState = kAlarm;
    } else if (musicState == kAlarm) {
        GameSoundSlots* slots = GetGameSoundSlots();
        // The hurry music waits for the beep to end, or comes in without waiting when there are no
        // sound slots.
        if (slots == nullptr || !slots->IsPlayingId(kSoundBeep)) {
            music = PestSound::Play(stage.hurryMusic, 1);
            musicState = kHurryMusic;
        }
    }
}

void CocollectJob::SetUpStage()
{
    DeleteSprites();
    player = new CocoPlayer();
    player->facing = 1;
    if (player->Initialize())
        player->activeState = 2;
    player->x = float(kScrollStart);
    player->y = kGroundY;
    if (!ReadStage()) {
        std::fprintf(stderr, "coconut job: the stage text \"%s\" cannot be read or is malformed; the job ends\n",
                     StageTextName(CurrentStage()));
        DeleteSprites();
        player = nullptr;
        phase = kPhaseFinished;
        return;
    }
    // This has to follow ReadStage, which makes the coconuts and sets stageLength.
    placed = CountPlaced();
    cameraOffset = 0;
    startCounter = 120;
    caught = 0;
    drawEnabled = 1;
    timeLeft = StageOf(CurrentStage()).seconds;
    playState = kStarting;
}

int32_t CocollectJob::CountPlaced() const
{
    int32_t n = 0;
    ForEachCoco<CocoNut>([&](const CocoNut& nut) { n += nut.x < float(stageLength) ? 1 : 0; });
    return n;
}

void CocollectJob::UpdateGame()
{
    if (loadState != kLoaded)
        return;
    StepMusic();
    switch (playState) {
    case kSetUp:
        SetUpStage();
        // A refused text leaves no player and no figures to update.
        if (phase == kPhaseFinished)
            return;
        break;
    case kStarting:
        --startCounter;
        playState = kPlaying;
        break;
    case kPlaying:
        if (timeLeft == 0) {
            PestSound::Play(kSoundTimeUp);
            PestSound::Stop(music);
            if (player != nullptr)
                player->StopStunSound();
            // The game-over menu stops the figures: nothing of theirs plays on under it.
            ForEachCoco<CocoNut>([](CocoNut& nut) { nut.StopFallSound(); });
            ChangeSubPhase(kGameOver);
        } else if (player != nullptr && player->x + float(cameraOffset) > 256.0f) {
            PestSound::Stop(music);
            // The camera stands still past the goal line, so the player walks out of the 256 pixel
            // wide field; the result then waits until the goal sound has ended.
            if (!PestSound::Alive(goalSound))
                ChangeSubPhase(kResult);
        }
        break;
    default:
        break;
    }
    ++frameCounter;
    // The clock must stop at 0, because the time-up test above compares with exactly 0 and sees it
    // one update after the tick. The closing beeps run from 10 down to 0, eleven in all.
    if (playState == kPlaying && frameCounter % 60 == 0 && goalReached == 0 && timeLeft > 0) {
        --timeLeft;
        if (timeLeft <= kCocoBeepSeconds)
            PestSound::Play(kSoundBeep);
    }
    // The figures move before StepCamera so that the view follows this frame's position. Dead ones
    // are deleted in a walk of their own, after every figure has been updated.
    ForEachCoco<CocoSprite>([](CocoSprite& figure) { figure.Update(); });
    StepCamera();
    for (GcNode* node = JobSprite::List()->Next(); node != nullptr;) {
        GcNode* next = node->Next();
        if (auto* figure = dynamic_cast<CocoSprite*>(node); figure != nullptr && figure->dead != 0)
            delete figure;
        node = next;
    }
}

void CocollectJob::StepCamera()
{
    if (player == nullptr)
        return;
    if (player->x > float(stageLength)) {
        // The player stays beyond the line for many updates; the flag lets the goal sound start
        // only once.
        if (goalReached == 0) {
            goalReached = 1;
            goalSound = PestSound::Play(kSoundGoal);
            PestSound::Stop(music);
        }
        return;
    }
    if (player->x < float(kScrollStart))
        return;
    // The offset falls as the player walks right: x 300 with offset -150 gives 150, which is 14
    // over kWindowRight, so the offset becomes -164 and he stands at 136.
    const int32_t d = int32_t(player->x) + cameraOffset;
    if (d < kWindowLeft)
        cameraOffset -= d - kWindowLeft;
    else if (d > kWindowRight)
        cameraOffset -= d - kWindowRight;
}

void CocollectJob::SetupResult()
{
    const Stage& stage = StageOf(CurrentStage());
    JobResult::Row row;
    row.icon = Texture(0);
    row.iconWidth = row.iconHeight = 16;
    row.iconU = 0;
    row.iconV = 144;
    row.count = caught;
    row.unitPay = stage.perNut;
    result.SetRows(&row, 1);
    result.SetStage(CurrentStage());
    result.SetTime(timeLeft);
    // The fraction is dropped: 3 coconuts at 1.8 give 5. With the factors in kCocoStages the
    // minimum of 1 below never comes into play.
    int32_t rate = int32_t(float(caught) * stage.timeFactor);
    if (caught > 0 && rate < 1)
        rate = 1;
    result.SetTimeRate(rate);
    result.SetClearPay(stage.clearPay);
    // A strip without coconuts has nothing to catch perfectly.
    result.SetPerfectPay(placed > 0 && caught == placed ? stage.perfectPay : 0);
    result.RecordClear();
}
