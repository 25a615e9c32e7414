#pragma once
// The motel cat's five play activities, as the room's cat care makes and steps them: the foxtail (kind 0),
// the string (1), the lap (2), stroking (3) and feeding (4). Kinds 0..3 are timed games of 30 seconds that
// hand the care a count and points when the time is up (the care then takes the points off the cat's
// weight value); feeding raises the cat's mood. The care calls Load (the activity's entry, once), Update
// (the activity's own update, then its end and abandon buttons), Draw, and Unload (its leave) before
// deleting it. Everything the activities move of the game goes through CatPlayWorld. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/menu/CatCare.h"
#include "game2/menu/CatStrokeInput.h"

class CatPlayWorld;

class CatPlayActivity : public CatActivity {
public:
    static constexpr float kPlaceBlend = 8.0f;

    CatPlayActivity(CatCare& care, int32_t kind);
    bool Load() override;
    // The leave, once, and only after the entry.
    bool Unload() override;
    void Update() override;
    void Draw() override;

    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Tick() = 0;
    virtual void DrawActivity() = 0;
    // The end and abandon buttons; nothing for feeding.
    virtual void Input() {}

    int32_t Kind() const { return kind; }

protected:
    // The kind's camera view written into the game camera.
    void HoldCamera();
    // What every kind's entry and leave share: the player held and placed, the cat's values.
    void CommonEnter();
    void CommonLeave();
    bool ResultShown() const { return care.result != nullptr; }
    // The care's guide icon (-1 none), its animation from the start.
    void ShowGuide(int32_t icon)
    {
        care.SetPromptKind(icon);
        care.prompt.timer = 0;
    }

    CatCare& care;
    CatPlayWorld& world;
    int32_t kind;
    bool entered = false;
    bool left = false;
};

class CatTimedActivity : public CatPlayActivity {
public:
    static constexpr int32_t kTimeLimit = 1800; // frames
    static constexpr int32_t kEndButton = 29;
    static constexpr int32_t kAbandonButton = 25;
    static constexpr int32_t kConfirmButton = 19;

    CatTimedActivity(CatCare& care, int32_t kind) : CatPlayActivity(care, kind) {}
    void Input() override;
    void DrawActivity() override;
    // count and points from the kind's counted value.
    void ComputeScore();
    // The count on the score panel; -1 for the string game, which shows heights.
    virtual int32_t GetCount() const = 0;
    // The counted value the points come from (the string game: total height x 10).
    virtual float CountedValue() const { return float(GetCount()); }

    int32_t timeLeft = 600;
    uint8_t done = 0;
    int32_t count = 0;
    int32_t points = 0;

protected:
    // Every update's first step: the player held and the time counted down; at 0 the result handed over.
    void StepTimer();
    void SetMarkerShown(bool shown) { care.SetPromptVisible(shown); }
    void DrawClock();
    virtual void DrawScore();
};

class CatFoxtailPlay final : public CatTimedActivity {
public:
    explicit CatFoxtailPlay(CatCare& care) : CatTimedActivity(care, 0) {}
    void Enter() override;
    void Leave() override;
    void Tick() override;
    int32_t GetCount() const override { return pounces; }
    // The left stick's swings.
    void Step();

    float excitement = 0.0f;
    int32_t side = -1; // -1 none, 0 left, 1 right
    int32_t holdTime = 0;
    int32_t pounces = 0;
    Vec3 tip = {};
    int32_t subState = 0;
    uint8_t active = 0;
    uint8_t pounceLanding = 0; // the player's answer to the pounce has started

private:
    void Swing(int32_t toSide);
};

class CatStringPlay final : public CatTimedActivity {
public:
    static constexpr float kCrouchTension = 0.7f;
    explicit CatStringPlay(CatCare& care) : CatTimedActivity(care, 1) {}
    void Enter() override;
    void Leave() override;
    void Tick() override;
    void DrawActivity() override;
    int32_t GetCount() const override { return -1; }
    float CountedValue() const override { return totalHeight * 10.0f; }
    // The held button's pull and the release.
    void Step();

    float tension = 1.0f;
    int32_t subState = 0;
    float jumpPower = 0.0f;
    float lastHeight = 0.0f;
    float totalHeight = 0.0f;
    float swingAngle = 0.0f;
    float push = 0.0f;
    int32_t prompt = 1; // 1 pull, 2 let go
    uint8_t lowTensionSound = 0;
    int32_t jiggleTimer = 0;
    Vec3 tip = {};
    uint8_t hanging = 0;
    // A release counts only after the button was held in the pull: an idle button is no release.
    uint8_t pulling = 0;

private:
    void DrawScore() override;
    void Pull(float amount);
    void Release();
    void JumpOnRelease();
    void TakeHeight();
    void StepReleased();
    void StepSelfJump();
};

class CatLapPlay final : public CatTimedActivity {
public:
    explicit CatLapPlay(CatCare& care) : CatTimedActivity(care, 2) {}
    void Enter() override;
    void Leave() override;
    void Tick() override;
    int32_t GetCount() const override { return tickles; }
    // A press's share of a full tickle for a cat of that weight value and mood.
    static float PressGain(int32_t weight, int32_t mood);
    void Step();

    int32_t subState = -1;
    float progress = 0.0f;
    int32_t tickles = 0;
    uint8_t halfWay = 0;
};

class CatStrokePlay final : public CatTimedActivity {
public:
    explicit CatStrokePlay(CatCare& care) : CatTimedActivity(care, 3) {}
    void Enter() override;
    void Leave() override;
    void Tick() override;
    int32_t GetCount() const override { return successes; }
    void Step();

    int32_t subState = -1;
    int32_t direction = -1;
    int32_t previousDirection = -1;
    int32_t target = 0;
    int32_t successes = 0;
    uint8_t hard = 0;
    CatStrokeInput stroke;
};

class CatFeeding final : public CatPlayActivity {
public:
    static constexpr int32_t kPortions[3] = {10, 30, 50};
    static constexpr int32_t kFeedFrames = 90;

    CatFeeding(CatCare& care, int32_t portionIndex);
    void Enter() override;
    void Leave() override;
    void Tick() override;
    void DrawActivity() override;

    int32_t portionIndex;
    int32_t portionLeft = 0;
    int32_t frameCounter = 0;
    int32_t subState = 0;
};

// The care's maker: the activity of a kind (4 feeding with the portion index); null for other kinds.
CatActivity* MakeCatActivity(CatCare& care, int32_t kind, int32_t portionIndex);
// Installs the maker in the cat care.
void InstallCatActivities();
