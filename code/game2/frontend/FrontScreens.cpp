/*
 * Keeps a table of creator functions, one slot per screen kind, and a port that makes, polls and
 * kills screens through it. SetFrontScreenCreator fills a slot, Create calls the function and
 * keeps the returned task in a handle, and the port's other calls reach that task through Live,
 * which checks the handle afresh each time. A call for a kind without a live screen does nothing
 * or answers a fixed value. A kind's creator has to be set before Create is asked for it.
 */
#include "game2/frontend/FrontScreens.h"

#include "engine/core/ServiceCensus.h"
#include "game2/frontend/BwDeathMatch.h"

namespace {

// Zeroed before any dynamic initialiser runs, so start-up code in other files can set creators
// whatever the initialisation order.
FrontScreenCreate g_frontCreators[kFrontScreenCount] = {};

// Indexes without a range check, so the screen must already be valid: the census passes constants
// and Create tests ValidScreen first.
bool CreatorSet(FrontScreen screen)
{
    return g_frontCreators[int32_t(screen)] != nullptr;
}

// The lambda reads the table when it is called, so a creator set after this entry was built still
// counts.
const CensusEntry g_censusFrontTitle{"FrontScreen.Title", [] { return CreatorSet(FrontScreen::Title); }};
const CensusEntry g_censusFrontRematch{"FrontScreen.Rematch", [] { return CreatorSet(FrontScreen::Rematch); }};
const CensusEntry g_censusFrontGameOver{"FrontScreen.GameOver", [] { return CreatorSet(FrontScreen::GameOver); }};
const CensusEntry g_censusFrontRankUp{"FrontScreen.RankUp", [] { return CreatorSet(FrontScreen::RankUp); }};
const CensusEntry g_censusFrontDifficulty{"FrontScreen.Difficulty",
                                          [] { return CreatorSet(FrontScreen::Difficulty); }};
const CensusEntry g_censusFrontStaffRoll{"FrontScreen.StaffRoll", [] { return CreatorSet(FrontScreen::StaffRoll); }};
const CensusEntry g_censusFrontFirstTitle{"FrontScreen.FirstTitle",
                                          [] { return CreatorSet(FrontScreen::FirstTitle); }};

bool ValidScreen(FrontScreen screen)
{
    return int32_t(screen) >= 0 && int32_t(screen) < kFrontScreenCount;
}

class CreatorFrontScreens final : public FrontScreensPort {
public:
    bool Create(FrontScreen screen) override
    {
        if (!ValidScreen(screen) || !CreatorSet(screen))
            return false;
        // The old screen goes before the new one is made, so a creator that returns null leaves
        // the kind with no screen.
        Kill(screen);
        FrontScreenTask* task = g_frontCreators[int32_t(screen)]();
        if (task == nullptr)
            return false;
        live[int32_t(screen)] = TaskHandle(task);
        return true;
    }
    bool Exists(FrontScreen screen) override { return Live(screen) != nullptr; }
    void Kill(FrontScreen screen) override
    {
        // Live is null for a screen that is already dying, so it is not killed again; its handle
        // is still emptied below.
        if (FrontScreenTask* task = Live(screen))
            task->Kill();
        if (ValidScreen(screen))
            live[int32_t(screen)] = TaskHandle();
    }
    int32_t Result(FrontScreen screen) override
    {
        const FrontScreenTask* task = Live(screen);
        // 0 stands both for no live screen and for a live one whose result is 0; Exists tells the
        // two apart.
        return task != nullptr ? task->GetResult() : 0;
    }
    // The rematch screen's own operations; nothing (or -1) without a live one.
    int32_t RematchChosenFight() override
    {
        const BwDeathMatch* rematch = Rematch();
        return rematch != nullptr ? rematch->GetSelectedBoss() : -1;
    }
    void RematchSetOutcome(int32_t outcome) override
    {
        if (BwDeathMatch* rematch = Rematch())
            rematch->OnGameOverChoice(outcome);
    }
    void RematchFightLost() override
    {
        if (BwDeathMatch* rematch = Rematch())
            rematch->ClearTimeDisplay();
    }
    void RematchEnd() override
    {
        if (BwDeathMatch* rematch = Rematch())
            rematch->StartGameOver(false);
    }
    void RematchResetForNextFight() override
    {
        if (BwDeathMatch* rematch = Rematch())
            rematch->Resume();
    }
    void RematchStopTimer() override
    {
        if (BwDeathMatch* rematch = Rematch())
            rematch->SetClockRunning(false);
    }
    void RematchStartIntro() override
    {
        if (BwDeathMatch* rematch = Rematch())
            rematch->StartBattleIntro();
    }

    FrontScreenTask* Live(FrontScreen screen)
    {
        if (!ValidScreen(screen))
            return nullptr;
        // Validity is tested before the task's state is read, because the handle can outlast its
        // task.
        const TaskHandle& handle = live[int32_t(screen)];
        // A screen that ended itself (the cut-scenes' ones do) is dying until the next flush.
        if (!handle.IsValid() || handle.task->state == kTaskDying)
            return nullptr;
        return static_cast<FrontScreenTask*>(handle.task);
    }

private:
    // Only the rematch kind's creator makes this class.
    BwDeathMatch* Rematch() { return static_cast<BwDeathMatch*>(Live(FrontScreen::Rematch)); }

    TaskHandle live[kFrontScreenCount];
};

CreatorFrontScreens g_frontScreens;

} // namespace

void SetFrontScreenCreator(FrontScreen screen, FrontScreenCreate create)
{
    if (ValidScreen(screen))
        g_frontCreators[int32_t(screen)] = create;
}

FrontScreenCreate FrontScreenCreator(FrontScreen screen)
{
    return ValidScreen(screen) ? g_frontCreators[int32_t(screen)] : nullptr;
}

FrontScreensPort& ProgramFrontScreens()
{
    return g_frontScreens;
}

FrontScreenTask* LiveFrontScreen(FrontScreen screen)
{
    return g_frontScreens.Live(screen);
}
