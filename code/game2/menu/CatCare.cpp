#include "game2/menu/CatCare.h"

#include "game2/menu/CatCareRules.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/flow/GameProgress.h"

namespace {

CatActivityMaker g_catActivityMaker = nullptr;

constexpr int32_t kFadeHoldAfterLoad = 6;
constexpr int32_t kFadeHoldAfterUnload = 14;
constexpr float kResultBannerY = 90.0f;

uint32_t PlayKeptSound(int32_t sound)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play(sound, 0) : 0;
}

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
    delete activity;
    delete result;
}

void CatCare::LoadCatValues()
{
    if (saveRecord == nullptr)
        return;
    catWeight = saveRecord->LoadedWeight();
    catMood = saveRecord->LoadedMood();
}

void CatCare::StoreCatValues()
{
    if (saveRecord == nullptr)
        return;
    saveRecord->weight = catWeight;
    saveRecord->mood = catMood;
}

void CatCare::MakeActivity(int32_t kind, int32_t foodIndex)
{
    delete activity;
    activity = g_catActivityMaker != nullptr ? g_catActivityMaker(*this, kind, foodIndex) : nullptr;
    if (saveRecord != nullptr)
        saveRecord->doneFlags[kind] = 1;
    state = kPlaying;
    playStep = 0;
}

void CatCare::StartActivity(int32_t kind)
{
    if (kind < 0 || kind >= CatSaveRecord::kFeedAction)
        return;
    MakeActivity(kind, 0);
    selectedKind = kind;
}

void CatCare::StartFeeding(int32_t foodIndex)
{
    MakeActivity(CatSaveRecord::kFeedAction, foodIndex);
}

void CatCare::EndActivity()
{
    playStep = 4;
    StoreCatValues();
    selectedKind = -1;
    fade.state = 1;
}

void CatCare::StartResult(int32_t count, int32_t loss)
{
    delete result;
    result = new CatActivityResult();
    result->count = count;
    result->loss = loss;
}

void CatCare::Update(int32_t frames, bool confirmPressed)
{
    if (state == kReset)
        state = kLoading;
    else if (state == kPlaying)
        StepPlay();
    if (result != nullptr)
        StepResult();
    prompt.Advance(frames);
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
        if (slots->IsLoadIdle() && !slots->IsLoadBusy() && slots->RequestLoadGroup(kSoundGroup, false))
            soundGroupState = 1;
        break;
    case 1:
        if (!slots->IsLoadBusy())
            soundGroupState = 2;
        break;
    case 3:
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
        savedMusicId = slots != nullptr && slots->IsValid(StageMusic().handle) ? StageMusic().number : -1;
        StopStageBgm(kMusicFade);
        musicState = 2;
        break;
    case 2:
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
        if (activity != nullptr && !activity->Unload())
            break;
        delete activity;
        activity = nullptr;
        fade.hold = kFadeHoldAfterUnload;
        fade.state = 3;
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
        result->newWeight = CatCareRules::ResultOutcome(catWeight, catMood, result->loss).weight;
        result->newMood = catMood - CatCareRules::kMoodCost;
        result->sound = PlayKeptSound(kSoundResult);
        result->step = 1;
        break;
    case 1: {
        if (!SoundEnded(result->sound))
            break;
        CatCareRules::Outcome outcome = CatCareRules::ResultOutcome(catWeight, catMood, result->loss);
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
    default:
        delete result;
        result = nullptr;
        EndActivity();
        break;
    }
}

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
    if (activity != nullptr && state == kPlaying && playStep == 3)
        activity->Draw();
}
