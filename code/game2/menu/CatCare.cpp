/*
 * Runs the cat care as a set of small state machines that Update steps once per call. The main
 * state picks load, intro, play or goal scene; result, banner, fade, sound group and music then
 * step beside it, whatever the state. They steer each other through shared fields: playing sets
 * the fade's state and waits until it reads dark, a result waits for the banner to finish and then
 * ends the action, and the music waits for its sound group. Drawing is only queued here and runs
 * later from callbacks.
 */
#include "game2/menu/CatCare.h"

#include "engine/core/ServiceCensus.h"
#include "game2/actor/ActorList.h"
#include "game2/menu/CatCareRules.h"
#include "game2/menu/CatCareWorld.h"
#include "game2/menu/CatWeightText.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/widgets/SpriteCell.h"

namespace {

// While this is null MakeActivity leaves no activity, and StepPlay runs the whole cycle through
// without one.
CatActivityMaker g_catActivityMaker = nullptr;
const CensusEntry g_censusCatActivities{"CatActivityMaker", [] { return g_catActivityMaker != nullptr; }};

// Both holds count updates, not frames: StepFade takes one off per call, while the fade's alpha
// moves by the frames passed.
constexpr int32_t kFadeHoldAfterLoad = 6;
constexpr int32_t kFadeHoldAfterUnload = 14;
constexpr float kResultBannerY = 90.0f;
constexpr Vec3 kIntroEye = {21.1f, 1.9f, 26.7f};
constexpr Vec3 kIntroTarget = {33.2f, 2.4f, 35.5f};
constexpr Vec3 kGoalEye = {13.6f, 0.8f, 9.6f};
constexpr Vec3 kGoalTarget = {21.0f, 2.3f, 22.5f};
constexpr Vec3 kGoalCatSpot = {20.4f, 0.0f, 20.2f};
constexpr Vec3 kGoalCatTurn = {0.0f, -2.208f, 0.0f};
// In grams and exclusive: at load a cat of 4999 gets the slim body, one of 5000 does not.
constexpr int32_t kSlimWeight = 5000;
constexpr int32_t kFadeDrawPriority = 254;
constexpr int32_t kCareDrawPriority = 253;
constexpr float kFadeScreenHeight = 480.0f;

// The fade's fill over the whole screen, black at the fade's alpha.
void DrawCatFade(void* argument)
{
    const auto* care = static_cast<const CatCare*>(argument);
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    draw->SetDrawState(1, 3, 1, 0, 1);
    draw->FillRect2D(uint32_t(care->fade.alpha) & 0xFFu, 0.0f, 0.0f, ScreenWidth(), kFadeScreenHeight);
}

// Gives back the handle so that the caller can wait for the sound's end; 0 when there are no sound
// slots.
uint32_t PlayKeptSound(int32_t sound)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play(sound, 0) : 0;
}

// Without sound slots a sound counts as ended, so a result waiting on it still moves on.
bool SoundEnded(uint32_t handle)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots == nullptr || !slots->IsValid(handle);
}

} // namespace

void SetCatActivityMaker(CatActivityMaker maker)
{
    g_catActivityMaker = maker;
}

CatCare::~CatCare()
{
    DropActivity();
    delete result;
}

void CatCare::DropActivity()
{
    if (activity == nullptr)
        return;
    // A room torn down with its stage may outlive the cat's actor: the leave then works without the cat.
    if (catActor != nullptr && !ActorList::Contains(catActor))
        catActor = nullptr;
    // Unload is called once here and the activity deleted whatever it answers, unlike step 5 of
    // StepPlay, which repeats the call until it returns true.
    activity->Unload();
    delete activity;
    activity = nullptr;
}

// Copies the record's weight and mood into the care and hands the same values to the world's cat.
// Without a record the current values stay.
void CatCare::LoadCatValues()
{
    if (saveRecord == nullptr)
        return;
    catWeight = saveRecord->LoadedWeight();
    catMood = saveRecord->LoadedMood();
    GetCatCareWorld().SetCatValues(catActor, catWeight, catMood);
}

void CatCare::StoreCatValues()
{
    if (saveRecord == nullptr)
        return;
    saveRecord->weight = catWeight;
    saveRecord->mood = catMood;
}

// Replaces any current activity and restarts the play steps from the first fade. kind indexes the
// done flags unchecked, so callers must pass a valid one.
void CatCare::MakeActivity(int32_t kind, int32_t foodIndex)
{
    DropActivity();
    activity = g_catActivityMaker != nullptr ? g_catActivityMaker(*this, kind, foodIndex) : nullptr;
    // Marked at the start, so an action that is cancelled later still counts as done.
    if (saveRecord != nullptr)
        saveRecord->doneFlags[kind] = 1;
    state = kPlaying;
    playStep = 0;
}

void CatCare::StartActivity(int32_t kind)
{
    // Only the exercises pass. Feeding has its own entry because it needs a food index, and it
    // leaves selectedKind alone.
    if (kind < 0 || kind >= CatSaveRecord::kFeedAction)
        return;
    MakeActivity(kind, 0);
    selectedKind = kind;
}

void CatCare::StartFeeding(int32_t foodIndex)
{
    MakeActivity(CatSaveRecord::kFeedAction, foodIndex);
}

// Callable from an activity's own Update: it deletes nothing, it only moves the cycle to step 4
// and starts the darkening. The unload follows in StepPlay once the screen is dark.
void CatCare::EndActivity()
{
    playStep = 4;
    StoreCatValues();
    selectedKind = -1;
    fade.state = 1;
}

// Called during an activity's Update, the new result gets its first step in the same care update,
// because Update steps the result after the play. A result still there is replaced.
void CatCare::StartResult(int32_t count, int32_t loss)
{
    delete result;
    resultKind = selectedKind;
    result = new CatActivityResult();
    result->count = count;
    result->loss = loss;
}

void CatCare::Release()
{
    prompt.Release();
    banner.Release();
    StoreCatValues();
}

bool CatCare::UsesPounds()
{
    return GetWmMenuWorld().Language() == kCatPoundsLanguage;
}

void CatCare::OpenMenu()
{
    if (host != nullptr)
        host->OpenCatMenu();
}

void CatCare::ResetCatPose()
{
    GetCatCareWorld().ResetCatPose(catActor, kCatHome, kCatHomeTurn);
}

// Resumable: loadStep keeps the place between calls. From the start, the first call runs up to the
// cat's values, the second sets body and pose, and the third returns true. It stays at 6, so later
// calls return true without spawning another cat.
bool CatCare::StepLoad()
{
    CatCareWorld& world = GetCatCareWorld();
    if (loadStep < 0)
        loadStep = 0;
    // Steps 0 to 4 fall through into each other; the cat's body and pose wait for the next update.
    if (loadStep == 0) {
        prompt.Load();
        loadStep = 1;
    }
    if (loadStep == 1) {
        banner.Load();
        loadStep = 3;
    }
    if (loadStep == 3) {
        catActor = world.SpawnCat(kCatHome, kCatHomeTurn);
        loadStep = 4;
    }
    if (loadStep == 4) {
        // A record given through SetRecord wins; the world's is taken only when none is set.
        if (saveRecord == nullptr)
            saveRecord = world.Record();
        LoadCatValues();
        loadStep = 5;
        return false;
    }
    if (loadStep == 5) {
        if (catWeight < kSlimWeight)
            world.SetCatSlim(catActor);
        ResetCatPose();
        loadStep = 6;
        return false;
    }
    return loadStep == 6;
}

void CatCare::StepIntro()
{
    CatCareWorld& world = GetCatCareWorld();
    switch (introStep) {
    case 0:
        world.SetPlayerControl(false, true);
        world.SetPlayerVisible(false);
        introStep = 1;
        break;
    case 1:
        world.StartMessage("CAT_01");
        introStep = 2;
        break;
    case 2:
        if (!world.MessageActive())
            introStep = 3;
        break;
    case 3:
        // Loading rather than idle: a load not yet finished carries on from its step, and a
        // finished one turns idle at the next update.
        introStep = 0;
        state = kLoading;
        world.SetPlayerControl(true, true);
        world.SetPlayerVisible(true);
        OpenMenu();
        // Returns past the camera call below, so the intro's view is not set again once the menu
        // has been asked for.
        return;
    default:
        break;
    }
    world.SetCameraView(kIntroEye, kIntroTarget, true);
}

// Each wait for a message or motion is a step of its own, so what is started in one update is
// first checked in the next. Player control and visibility, taken in step 0, come back only in
// step 6.
void CatCare::StepGoalScene()
{
    CatCareWorld& world = GetCatCareWorld();
    if (endingStep == 0 || endingStep == 2)
        world.SetCameraView(kGoalEye, kGoalTarget, false);
    switch (endingStep) {
    case 0:
        world.SetPlayerControl(false, false);
        world.SetPlayerVisible(false);
        world.PlaceCat(catActor, kGoalCatSpot, kGoalCatTurn);
        world.SetCatSlim(catActor);
        endingStep = 1;
        break;
    case 1:
        world.StartMessage("DBNK_SUCCESS");
        PlayMenuSound(kSoundGoal);
        endingStep = 2;
        break;
    case 2:
        if (!world.MessageActive()) {
            world.PlayCatScene(catActor, kGoalMotion);
            endingStep = 3;
        }
        break;
    case 3:
        if (!world.CatMotionPlaying(catActor)) {
            PlayMenuSound(kSoundGoalSceneLine);
            world.StartMessage("CAT_02");
            endingStep = 4;
        }
        break;
    case 4:
        if (!world.MessageActive()) {
            world.StartMessage("CAT_03");
            endingStep = 5;
        }
        break;
    case 5:
        if (!world.MessageActive()) {
            world.StartMessage("CAT_04_CLASSIC");
            endingStep = 6;
        }
        break;
    case 6:
        if (world.MessageActive())
            break;
        PlayMenuSound(kSoundGoalSceneEnd);
        world.SetRewardFlag();
        world.SetPlayerControl(true, false);
        world.SetPlayerVisible(true);
        ResetCatPose();
        // Passes through loading to idle within two updates, as the load is already done. The menu
        // is not reopened after this scene.
        state = kReset;
        endingStep = 0;
        StopMusic();
        ReleaseSoundGroup();
        world.UnlockAchievement(kAchievement);
        break;
    default:
        break;
    }
}

// The order matters: play and result come before the banner and the fade, so a banner started or a
// fade state set in this call already makes its first move in it.
void CatCare::Update(int32_t frames, bool confirmPressed)
{
    switch (state) {
    case kReset:
        // The load already done reports done at once: the cat is not made twice.
        state = kLoading;
        break;
    case kLoading:
        if (StepLoad())
            state = kIdle;
        break;
    case kPlaying:
        StepPlay();
        break;
    case kGoalScene:
        StepGoalScene();
        break;
    case kIntro:
        StepIntro();
        break;
    case kReopenMenu:
        OpenMenu();
        state = kIdle;
        break;
    default:
        break;
    }
    if (result != nullptr)
        StepResult();
    prompt.Advance(frames);
    // A hidden banner does not advance, so a result in its show step would wait along with it.
    if (banner.invisible == 0)
        banner.Update(confirmPressed);
    StepFade(frames);
    StepSoundGroup();
    StepMusic();
}

void CatCare::StepSoundGroup()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots == nullptr)
        return;
    switch (soundGroupState) {
    case 0:
        // Asked again every update until the loader is idle and accepts the request.
        if (slots->IsLoadIdle() && !slots->IsLoadBusy() && slots->RequestLoadGroup(kSoundGroup, false))
            soundGroupState = 1;
        break;
    case 1:
        if (!slots->IsLoadBusy())
            soundGroupState = 2;
        break;
    case 3:
        // The release waits for an idle loader and for a music handle that is no longer valid, so
        // it can come several updates after ReleaseSoundGroup.
        if (slots->IsLoadIdle() && !slots->IsLoadBusy() && !slots->IsValid(catMusic)) {
            slots->ReleaseGroup(kSoundGroup);
            slots->CommitGroupRelease();
            soundGroupState = -1;
        }
        break;
    default:
        break;
    }
}

void CatCare::StepMusic()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    switch (musicState) {
    case 1:
        // -1 records that no stage music was sounding, so nothing is started again later.
        savedMusicId = slots != nullptr && slots->IsValid(StageMusic().handle) ? StageMusic().number : -1;
        StopStageBgm(kMusicFade);
        musicState = 2;
        break;
    case 2:
        // Waits here until the group is loaded; the stage's music has already been told to stop.
        if (soundGroupState == 2) {
            catMusic = slots != nullptr ? slots->Play(kCatMusic, 1) : 0;
            musicState = 3;
        }
        break;
    case 4:
        if (slots != nullptr)
            slots->Stop(catMusic, kMusicFade);
        musicState = 5;
        break;
    case 5:
        if ((slots == nullptr || !slots->IsValid(catMusic)) && savedMusicId >= 0)
            PlayStageBgm(savedMusicId);
        musicState = 0;
        break;
    case 0:
        catMusic = 0;
        break;
    default:
        break;
    }
}

// Steps 0 and 1 darken the screen, 2 loads behind it, 3 runs the activity, 4 waits for dark again
// and 5 unloads. playStep is -1 between actions.
void CatCare::StepPlay()
{
    switch (playStep) {
    case 0:
        fade.state = 1;
        playStep = 1;
        break;
    case 1:
        if (fade.state == 2)
            playStep = 2;
        break;
    case 2:
        // A missing activity counts as loaded; step 3 then ends the cycle at the next update.
        if (activity == nullptr || activity->Load()) {
            fade.hold = kFadeHoldAfterLoad;
            fade.state = 3;
            playStep = 3;
            PlayMenuSound(kSoundActionReady);
        }
        break;
    case 3:
        if (activity != nullptr)
            activity->Update();
        else
            EndActivity();
        break;
    case 4:
        if (fade.state == 2)
            playStep = 5;
        break;
    case 5:
        // Tried again every update until it returns true; meanwhile the fade stays in its dark
        // state and hides the wait.
        if (activity != nullptr && !activity->Unload())
            break;
        delete activity;
        activity = nullptr;
        ResetCatPose();
        fade.hold = kFadeHoldAfterUnload;
        fade.state = 3;
        // The bit is read before it is set below, so the rule is given whether the goal had been
        // reached earlier.
        if (CatCareRules::GoalScene(EventBits::Check(CatCareRules::kGoalReachedBit), catWeight)) {
            PlayMenuSound(kSoundGoal);
            EventBits::Set(CatCareRules::kGoalReachedBit);
            state = kGoalScene;
        } else {
            state = kReopenMenu;
        }
        playStep = -1;
        break;
    default:
        break;
    }
}

void CatCare::StepResult()
{
    switch (result->step) {
    case 0:
        // Only a forecast kept in the result: the cat's own weight and mood change in step 1,
        // after the sound.
        result->newWeight = CatCareRules::ResultOutcome(catWeight, catMood, result->loss).weight;
        result->newMood = catMood - CatCareRules::kMoodCost;
        result->sound = PlayKeptSound(kSoundResult);
        result->step = 1;
        break;
    case 1: {
        if (!SoundEnded(result->sound))
            break;
        // Worked out from the old weight and mood before they are overwritten below. This step
        // must pass only once per result, or the loss would be taken twice.
        CatCareRules::Outcome outcome = CatCareRules::ResultOutcome(catWeight, catMood, result->loss);
        // Start also replaces a finished state left by an earlier banner, which step 2 would
        // otherwise take for the end of this one.
        banner.Start();
        PlayMenuSound(kSoundResultShown1);
        PlayMenuSound(kSoundResultShown2);
        PlayMenuSound(outcome.lossSound);
        if (outcome.moodSound >= 0)
            PlayMenuSound(outcome.moodSound);
        result->newWeight = outcome.weight;
        result->newMood = outcome.mood;
        catWeight = outcome.weight;
        catMood = outcome.mood;
        GetCatCareWorld().SetCatValues(catActor, catWeight, catMood);
        result->step = 2;
        break;
    }
    case 2:
        banner.kind = CatBanner::kWeightLoss;
        banner.loss = result->loss;
        banner.y = kResultBannerY;
        if (banner.state == CatBanner::kFinished) {
            result->step = 3;
            banner.kind = CatBanner::kNone;
        }
        break;
    // Reached one update after the banner has finished. The result goes first, then the action
    // starts to fade out.
    default:
        delete result;
        result = nullptr;
        EndActivity();
        break;
    }
}

// With one frame per update the darkening takes nine calls: eight reach 240, the ninth gives 270
// and is cut to 255. StepPlay waits for state 2, which is set only at full black.
void CatCare::StepFade(int32_t frames)
{
    switch (fade.state) {
    case 1:
        fade.alpha += kFadeStep * frames;
        if (fade.alpha > 254) {
            fade.alpha = 255;
            fade.state = 2;
        }
        break;
    case 2:
        fade.alpha = 255;
        break;
    case 3:
        if (fade.hold > 0) {
            --fade.hold;
            break;
        }
        fade.alpha -= kFadeStep * frames;
        if (fade.alpha <= 0) {
            fade.alpha = 0;
            fade.state = 0;
        }
        break;
    default:
        fade.alpha = 0;
        break;
    }
}

void CatCare::DrawActivity()
{
    // Only step 3 draws: the activity is not yet loaded before it, and after EndActivity its
    // drawing stops while the screen darkens.
    if (activity != nullptr && state == kPlaying && playStep == 3)
        activity->Draw();
}

void CatCare::DrawQueued(void* argument)
{
    auto* care = static_cast<CatCare*>(argument);
    care->DrawActivity();
    care->banner.Draw(GetWmMenuWorld().Language());
    care->prompt.Draw();
    care->DrawResult();
}

// The callbacks receive this object as a plain pointer, so it must still exist when the queue is
// drawn.
void CatCare::Draw()
{
    TaskManager::QueueDrawCallback(kCareDrawPriority, DrawQueued, this);
    if (fade.alpha > 0)
        TaskManager::QueueDrawCallback(kFadeDrawPriority, DrawCatFade, this);
}
