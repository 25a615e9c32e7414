#pragma once
// The cat care's action cycle: an action chosen in the cat menu plays behind a fade, its result costs the
// cat weight and mood and slides in as a banner, and the cycle ends either in the goal scene (the first
// time the weight reaches the goal) or with the menu open again. The actions themselves (CatActivity) are
// made by the maker installed for them; the care only loads, steps, draws and unloads them. Main thread
// only, inside the motel room's update and draw.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/menu/CatBanner.h"
#include "game2/menu/CatPromptIcon.h"
#include "game2/menu/CatSaveRecord.h"

class Actor;
class CatCare;

// The owner of the care (the motel room): opens the cat menu when it holds no menu (the intro first, the
// first time).
class CatMenuHost {
public:
    virtual void OpenCatMenu() = 0;

protected:
    ~CatMenuHost() = default;
};

// One care action, as the care drives it.
class CatActivity {
public:
    virtual ~CatActivity() = default;
    // True once ready (or done); called every update until then.
    virtual bool Load() = 0;
    virtual bool Unload() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
};

// Makes the action of a kind (0..3 the exercises, 4 feeding with the food index); null when none.
using CatActivityMaker = CatActivity* (*)(CatCare& care, int32_t kind, int32_t foodIndex);
void SetCatActivityMaker(CatActivityMaker maker);

// What an exercise hands over when its time is up, stepped by the care every update while it exists.
struct CatActivityResult {
    int32_t step = 0; // 0 compute, 1 wait for the sound, 2 show, 3 done
    int32_t count = 0;
    int32_t loss = 0; // grams
    int32_t newWeight = 0;
    int32_t newMood = 0;
    uint32_t sound = 0;
};

class CatCare {
public:
    enum State : int32_t {
        kReset = -1,
        kLoading = 0,
        kIdle = 1,
        kPlaying = 2,
        kGoalScene = 4,
        kIntro = 5,
        kReopenMenu = 6,
    };
    static constexpr int32_t kFadeStep = 30;
    static constexpr int32_t kSoundActionReady = 2804;
    static constexpr int32_t kSoundResult = 2805;
    static constexpr int32_t kSoundResultShown1 = 2844;
    static constexpr int32_t kSoundResultShown2 = 2860;
    static constexpr int32_t kSoundGoal = 73;
    static constexpr int32_t kSoundGroup = 66;
    static constexpr int32_t kCatMusic = 69;
    static constexpr int32_t kMusicFade = 3000;
    static constexpr int32_t kSoundGoalSceneLine = 2862;
    static constexpr int32_t kSoundGoalSceneEnd = 74;
    static constexpr int32_t kGoalMotion = 25;
    static constexpr const char* kAchievement = "DER_IZAROV_IDEZAVUD";
    // Where the cat sits and how it is turned when loaded and after every action.
    static constexpr Vec3 kCatHome = {29.1f, 0.1f, 32.7f};
    static constexpr Vec3 kCatHomeTurn = {0.0f, -2.5f, 0.0f};

    CatCare() = default;
    ~CatCare();
    CatCare(const CatCare&) = delete;
    CatCare& operator=(const CatCare&) = delete;

    // The record the cat's values come from and go back to (the player's; the load takes it from the
    // world when none is set).
    void SetRecord(CatSaveRecord* record) { saveRecord = record; }
    void SetHost(CatMenuHost* owner) { host = owner; }
    // The first talk to the cat: its introduction, then the menu.
    void StartIntro()
    {
        state = kIntro;
        introStep = 0;
    }
    // The room keeps the game camera fixed while this holds: an action, the intro, the first steps of the
    // goal scene.
    bool HoldsCamera() const
    {
        return state == kPlaying || state == kIntro || (state == kGoalScene && endingStep >= 0 && endingStep <= 2);
    }
    // The room's destructor: the images and the banner's texts go, the cat's values go to the record.
    void Release();
    void LoadCatValues();
    void StoreCatValues();

    void StartActivity(int32_t kind);
    void StartFeeding(int32_t foodIndex);
    // Cancelled or finished: the action fades out and the cat's values go to the record.
    void EndActivity();
    void StartResult(int32_t count, int32_t loss);
    bool IsActivityDone(int32_t kind) const { return saveRecord != nullptr && saveRecord->IsDone(kind); }
    bool AreAllActivitiesDone() const { return saveRecord != nullptr && saveRecord->AllDone(); }
    bool IsPlaying() const { return state == kPlaying; }
    void SetPromptKind(int32_t kind) { prompt.SetKind(kind); }
    void SetPromptVisible(bool shown) { prompt.visible = shown ? 1 : 0; }

    // The cat's sound group: asked for (0), loading (1), loaded (2), released when idle (3), idle (-1).
    void LoadSoundGroup() { soundGroupState = 0; }
    void ReleaseSoundGroup() { soundGroupState = 3; }
    bool IsSoundGroupReady() const { return soundGroupState == 2; }
    // The cat's music replaces the stage's once its group is loaded; stopping it puts the stage's back.
    void StartMusic()
    {
        if (musicState != 3)
            musicState = 1;
    }
    void StopMusic()
    {
        if (musicState != 0)
            musicState = 4;
    }

    // The action cycle, the result, the prompt's timer, the banner and the fade; confirmPressed is the
    // confirm button pressed this frame.
    void Update(int32_t frames, bool confirmPressed);
    // The current action's drawing.
    void DrawActivity();
    // From the room's draw: queues the action's, the banner's, the prompt's and the result's drawing, and
    // the fade over the screen while it is not clear.
    void Draw();
    // The weight and mood panel: layout 0 in the menu, 1 after an action, 2 while feeding.
    void DrawStatusPanel(int32_t layout);
    // The cat's weight in pounds rather than grams.
    static bool UsesPounds();
    // The mood pips lit for a mood: one for each full 10.
    static int32_t LitMoodPips(int32_t mood) { return mood / 10; }

    CatPromptIcon prompt;
    CatBanner banner;
    struct Fade {
        int32_t state = 0; // 0 clear, 1 darkening, 2 dark, 3 clearing
        int32_t alpha = 0;
        int32_t hold = 0;
    } fade;
    int32_t state = kLoading;
    int32_t loadStep = 0;
    int32_t playStep = -1;
    int32_t endingStep = 0;
    int32_t introStep = 0;
    Actor* catActor = nullptr;
    int32_t catWeight = 0;
    int32_t catMood = 0;
    CatActivity* activity = nullptr;
    CatActivityResult* result = nullptr;
    CatSaveRecord* saveRecord = nullptr;
    int32_t selectedKind = -1;
    // The action whose result is shown (its total rather than a count for action 1).
    int32_t resultKind = -1;
    int32_t soundGroupState = -1;
    int32_t musicState = 0;
    int32_t savedMusicId = -1;
    uint32_t catMusic = 0;
    CatMenuHost* host = nullptr;

private:
    // True once loaded.
    bool StepLoad();
    void StepIntro();
    void StepGoalScene();
    void ResetCatPose();
    void OpenMenu();
    // While the result shows: the panel, the count box and the count.
    void DrawResult();
    // The queued draw of everything but the fade.
    static void DrawQueued(void* care);
    void MakeActivity(int32_t kind, int32_t foodIndex);
    // An activity that is still there is left (Unload) before it goes.
    void DropActivity();
    void StepPlay();
    void StepResult();
    void StepFade(int32_t frames);
    void StepSoundGroup();
    void StepMusic();
};
